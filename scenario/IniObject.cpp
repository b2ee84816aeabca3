/*
 * Provides helpers for reading and writing scenario INI records: error-code wording, the section
 * each kind is written to, splitting a record into a name and comma fields, range-checked number
 * parsing, and cutting texts to a capacity, plus the plain TIniObject's empty record and name.
 */
#include "scenario/IniObject.h"

#include "core/TextUtil.h"
#include "ini/IniNumber.h"

namespace {
constexpr int32_t LastCell = 16383;  // 128 x 128 cells
}

const char* const ParseErrorNames[13] = {"",           "position",    "name",    "number",       "owner",
                                         "health",     "trigger",     "orientation", "mission", "corner",
                                         "trigger type", "'sellable'", "'rebuild'"};

std::string ParseErrorReason(int32_t code) {
  // Parameter codes are checked first: 103 gives "Invalid 3 parameter", 6 gives "Invalid trigger",
  // and 0 or 13..99 fall through to "Invalid ".
  if (code >= TParseError::ParameterBase) return "Invalid " + IntText(code - TParseError::ParameterBase) + " parameter";
  if (code >= 1 && code <= 12) return std::string("Invalid ") + ParseErrorNames[code];
  return "Invalid ";
}

std::string KindSection(int32_t kind) {
  switch (kind) {
    case TObjectKind::Overlay: return "OverlayPack";
    case TObjectKind::Smudge: return "SMUDGE";
    case TObjectKind::Terrain: return "TERRAIN";
    case TObjectKind::Base: return "Base";
    case TObjectKind::Building: return "STRUCTURES";
    case TObjectKind::Unit: return "UNITS";
    case TObjectKind::Vessel: return "SHIPS";
    case TObjectKind::Infantry: return "INFANTRY";
    case TObjectKind::WayPoint: return "Waypoints";
    case TObjectKind::CellTrigger: return "CellTriggers";
    case TObjectKind::TeamType: return "TeamTypes";
    case TObjectKind::Trigger: return "Trigs";
    default: return std::string();
  }
}

TRecordFields::TRecordFields(const std::string& line) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) {
    name_ = line;
  } else {
    name_ = line.substr(0, eq);
    value_ = line.substr(eq + 1);
  }
  size_t start = 0;
  // Each comma ends a field, so "X=a,,b" gives the fields "a", "" and "b"; a text without "=" has
  // an empty value and one empty field.
  for (;;) {
    const size_t comma = value_.find(',', start);
    if (comma == std::string::npos) {
      fields_.push_back(value_.substr(start));
      break;
    }
    fields_.push_back(value_.substr(start, comma - start));
    start = comma + 1;
  }
}

const std::string& TRecordFields::Field(int32_t k) const {
  static const std::string empty;
  // An index outside 1..Count returns a reference to a static empty string, so the caller always
  // gets a usable reference.
  if (k < 1 || k > Count()) return empty;
  return fields_[static_cast<size_t>(k - 1)];
}

bool NumberIn(const std::string& text, int64_t lo, int64_t hi, int32_t& value) {
  int32_t v = 0;
  // The bounds are 64-bit, so the comparison is done widened; `value` is left untouched on
  // failure.
  if (!ParseIniNumber(text, v) || v < lo || v > hi) return false;
  value = v;
  return true;
}

bool IsCellText(const std::string& text, int32_t& cell) { return NumberIn(text, 0, LastCell, cell); }

std::string CutTo(const std::string& text, size_t capacity) {
  return text.size() > capacity ? text.substr(0, capacity) : text;
}

void SetRecordLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value,
                   const std::string& recordName, const std::string& recordValue) {
  name = CutTo(recordName, nameCapacity);
  value = CutTo(recordValue, valueCapacity);
}

void TIniObject::IniLine(std::string& name, size_t, size_t, std::string& value) const {
  name.clear();
  value.clear();
}

std::string TIniObject::GetName() const { return std::string(); }
