#include "ini/IniSection.h"

#include "core/TextUtil.h"

TIniSection::TIniSection(const std::string& name) : Name(name.substr(0, IniSectionNameMax)) {}

int32_t TIniSection::VarIndex(const std::string& name) const {
  for (int32_t i = 0; i < Records.Count(); ++i)
    if (SameText(Records.Record(i)->Name, name)) return i;
  return -1;
}

std::string TIniSection::GetValue(const std::string& name, const std::string& defaultValue) {
  const int32_t i = VarIndex(name);
  if (i >= 0) return Records.Record(i)->Value.substr(0, ShortStringMax);
  SetValue(name, defaultValue);
  return defaultValue;
}

void TIniSection::SetValue(const std::string& name, const std::string& value) {
  const std::string shortName = name.substr(0, ShortStringMax);
  const int32_t i = VarIndex(shortName);
  if (value.empty()) {
    if (i >= 0) Records.AtFree(i);
    return;
  }
  const std::string shortValue = value.substr(0, ShortStringMax);
  if (i >= 0) {
    Records.Record(i)->SetValue(shortValue);
    return;
  }
  auto* record = new TIniRecord(shortName, shortValue);
  if (!Records.Insert(record)) delete record;
}

void TIniSection::Forget() { Records.FreeAll(); }
