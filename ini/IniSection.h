#pragma once
// A named section of an INI document: its bracketed name and its records in order of insertion.
// Record names are unique within the section without regard to ASCII letter case; no record has an
// empty value.

#include <cstdint>
#include <string>

#include "core/Object.h"
#include "ini/RecordCollect.h"

// Longest stored section name, brackets included.
constexpr size_t IniSectionNameMax = 50;

class TIniSection : public TObject {
public:
  // name: the name with its brackets, for example "[Basic]"; cut to IniSectionNameMax.
  explicit TIniSection(const std::string& name);

  // Index of the first record whose name equals `name` ignoring case; -1 if none.
  int32_t VarIndex(const std::string& name) const;
  // The record's value; when there is none, SetValue(name, default) and the default.
  std::string GetValue(const std::string& name, const std::string& defaultValue);
  // A non-empty value replaces the value of the existing record (in place) or appends a record;
  // an empty value removes and releases the record if there is one. Names and values are cut to
  // 255 characters. A record that cannot be appended (the list is full) is dropped.
  void SetValue(const std::string& name, const std::string& value);
  // Removes and releases all records; the section itself stays where it is.
  void Forget();

  std::string Name;
  TRecordCollect Records{50, 50};
};
