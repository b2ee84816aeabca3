#pragma once
// One record of an INI section: a name and a value, as first spelled and last set.

#include <string>
#include <utility>

#include "core/Object.h"

class TIniRecord : public TObject {
public:
  TIniRecord() = default;
  TIniRecord(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}

  void SetValue(const std::string& value) { Value = value; }

  std::string Name;
  std::string Value;  // never empty while the record is in a section
};
