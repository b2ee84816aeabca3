/*
 * Parses one [Trigs] record line into a TTrigger and writes one back. Positions 1..18 are checked
 * in order against the PositionRules table, and a failure returns with that position's code. The
 * name and values are committed only once all 18 are in range. IniLine writes Values as they
 * stand.
 */
#include "scenario/Trigger.h"

#include <limits>

#include "core/TextUtil.h"

namespace {

struct TPositionRule {
  int64_t lo;
  int64_t hi;
  int32_t code;
};

// The full int32 range, held as int64, marks positions whose value gets no range check.
constexpr int64_t AnyLo = std::numeric_limits<int32_t>::min();
constexpr int64_t AnyHi = std::numeric_limits<int32_t>::max();
constexpr int64_t LastHouse = 19;
constexpr int64_t LastEvent = 32;
constexpr int64_t LastAction = 36;
// The event team positions 6 and 9 accept -1..1000, while the action team positions 12 and 16 take
// any integer.
constexpr int64_t LastTeamNumber = 1000;

// Accepted range and error code of positions 1..18.
constexpr TPositionRule PositionRules[TTrigger::ValueCount] = {
    {0, 2, TParseError::TriggerType},           // 1 existence
    {0, LastHouse, TParseError::Owner},         // 2 owner
    {0, 3, 103},                                // 3 event operator
    {0, 1, 104},                                // 4 action 2 present
    {0, LastEvent, 105},                        // 5 event 1
    {-1, LastTeamNumber, 106},                  // 6 event 1 team
    {AnyLo, AnyHi, 107},                        // 7 event 1 value
    {0, LastEvent, 108},                        // 8 event 2
    {-1, LastTeamNumber, 109},                  // 9 event 2 team
    {AnyLo, AnyHi, 110},                        // 10 event 2 value
    {0, LastAction, 111},                       // 11 action 1
    {AnyLo, AnyHi, 112},                        // 12 action 1 team
    {AnyLo, AnyHi, 113},                        // 13 action 1 trigger
    {AnyLo, AnyHi, 114},                        // 14 action 1 value
    {0, LastAction, 115},                       // 15 action 2
    {AnyLo, AnyHi, 116},                        // 16 action 2 team
    {AnyLo, AnyHi, 117},                        // 17 action 2 trigger
    {AnyLo, AnyHi, 118},                        // 18 action 2 value
};

}  // namespace

// Exactly 18 values: owner 2, every team and trigger reference -1, and both action values -1.
const char* const TTrigger::DefaultValue = "0,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1";

TTrigger::TTrigger() : TIniObject(TObjectKind::Trigger) {
  SortKey = TObjectKind::Trigger;
  SearchKey = -1;
}

TTrigger::TTrigger(const std::string& line) : TTrigger() {
  const TRecordFields record(line);
  // Starts at the name's code, so an empty name returns with it. The default constructor ran
  // first, so any failure leaves an empty trigger.
  ErrorCode = TParseError::Name;
  const std::string name = CutTo(record.Name(), ObjectNameMax);
  if (name.empty()) return;
  std::array<int32_t, ValueCount> values{};
  for (int32_t p = 1; p <= ValueCount; ++p) {
    const TPositionRule& rule = PositionRules[p - 1];
    ErrorCode = rule.code;
    if (!NumberIn(record.Field(p), rule.lo, rule.hi, values[static_cast<size_t>(p - 1)])) return;
  }
  Name = name;
  Values = values;
  Number = 0;
  ErrorCode = TParseError::None;
}

void TTrigger::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  std::string text;
  for (int32_t p = 1; p <= ValueCount; ++p) {
    // Commas go only between values, so the line has no trailing comma.
    if (p > 1) text += ",";
    text += IntText(Value(p));
  }
  SetRecordLine(name, nameCapacity, valueCapacity, value, Name, text);
}

std::string TTrigger::GetName() const { return Name; }
