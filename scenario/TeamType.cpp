/*
 * Parses one [TeamTypes] record line into a TTeamType and writes one back. The parsing constructor
 * reads the fields left to right: a rule table for positions 1..8, then the members, the order
 * count and the orders. It raises ErrorCode before each field, so a failure returns with that
 * field's code. Nothing is assigned to the object until the last order parses, and IniLine
 * rebuilds the line from the held values.
 */
#include "scenario/TeamType.h"

#include <limits>

#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "ini/IniNumber.h"

namespace {

constexpr int64_t AnyLo = std::numeric_limits<int32_t>::min();
constexpr int64_t AnyHi = std::numeric_limits<int32_t>::max();
constexpr int32_t LastHouse = 19;
constexpr int32_t LastOptions = 31;
constexpr int32_t LastByte = 255;
constexpr int32_t LastWaypoint = 99;
// Position of the member count N; members start right after it.
constexpr int32_t MemberCountPos = 8;

// "left:right" split at the first colon; false when there is no colon.
bool SplitPair(const std::string& field, std::string& left, std::string& right) {
  const size_t colon = field.find(':');
  if (colon == std::string::npos) return false;
  left = field.substr(0, colon);
  right = field.substr(colon + 1);
  return true;
}

}  // namespace

// Traced: owner 1, options 0, priority 7, max 0, num 0, waypoint -1, trigger -1, N 1 with the
// single pair E1:1, then order count M 0.
const char* const TTeamType::DefaultValue = "1,0,7,0,0,-1,-1,1,E1:1,0";

TTeamType::TTeamType() : TIniObject(TObjectKind::TeamType) {
  SortKey = TObjectKind::TeamType;
  SearchKey = -1;
}

// Delegating first means a line that fails leaves an empty team type, with ErrorCode naming the
// failed field.
TTeamType::TTeamType(const std::string& line) : TTeamType() {
  const TRecordFields record(line);
  ErrorCode = TParseError::Name;
  const std::string name = CutTo(record.Name(), ObjectNameMax);
  if (name.empty()) return;

  struct TRule {
    int32_t* target;
    int64_t lo;
    int64_t hi;
    int32_t code;
  };
  int32_t owner = 0, options = 0, priority = 0, max = 0, num = 0, waypoint = 0, trigger = 0, memberCount = 0;
  const TRule rules[MemberCountPos] = {
      {&owner, 0, LastHouse, TParseError::Owner}, {&options, 0, LastOptions, 102},
      {&priority, 0, LastByte, 103},              {&max, 0, LastByte, 104},
      {&num, 0, LastByte, 105},                   {&waypoint, -1, LastWaypoint, 106},
      {&trigger, AnyLo, AnyHi, 107},              {&memberCount, 0, MemberSlots, 108},
  };
  // rules[i] reads position i + 1.
  for (int32_t i = 0; i < MemberCountPos; ++i) {
    const TRule& rule = rules[i];
    // Set before the read, so a failed NumberIn returns with this field's code.
    ErrorCode = rule.code;
    if (!NumberIn(record.Field(i + 1), rule.lo, rule.hi, *rule.target)) return;
  }

  std::array<int32_t, MemberSlots> members{};
  int32_t position = MemberCountPos;
  for (int32_t i = 0; i < memberCount; ++i) {
    ++position;
    // ErrorCode leaves the rules loop at 108, so member k (counting from 0) sits at position 9 + k
    // and reports 109 + k.
    ++ErrorCode;
    std::string id, countText;
    int32_t count = 0;
    if (!SplitPair(record.Field(position), id, countText) || id.empty()) return;
    const int32_t index = TechnoTypes.IndexByID(id);
    // Members is indexed by the TechnoTypes index, so an ID found beyond the 62 slots is refused
    // like an unknown one.
    if (index < 0 || index >= MemberSlots) return;
    if (!NumberIn(countText, 1, MaxMemberCount, count)) return;
    members[static_cast<size_t>(index)] = count;
  }

  ++position;
  // This reads the order count. With N = 2 it sits at position 11 and fails with code 111.
  ++ErrorCode;
  int32_t orderCount = 0;
  if (!NumberIn(record.Field(position), 0, OrderSlots, orderCount)) return;

  std::array<TTeamOrder, OrderSlots> orders{};
  for (int32_t i = 0; i < orderCount; ++i) {
    ++position;
    ++ErrorCode;
    std::string orderText, argumentText;
    TTeamOrder order;
    if (!SplitPair(record.Field(position), orderText, argumentText)) return;
    if (!NumberIn(orderText, 0, LastOrder, order.Order)) return;
    if (!ParseIniNumber(argumentText, order.Argument)) return;
    orders[static_cast<size_t>(i)] = order;
  }

  Name = name;
  Owner = owner;
  Options = options;
  Priority = priority;
  Max = max;
  Num = num;
  Waypoint = waypoint;
  Trigger = trigger;
  Members = members;
  Orders = orders;
  ErrorCode = TParseError::None;
}

void TTeamType::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  std::string text;
  for (const int32_t v : {Owner, Options, Priority, Max, Num, Waypoint, Trigger}) text += IntText(v) + ",";
  std::string members;
  int32_t memberCount = 0;
  for (int32_t i = 0; i < MemberSlots; ++i) {
    const int32_t count = Members[static_cast<size_t>(i)];
    // Zero counts are neither written nor counted in N, so the written N always matches the pairs
    // that follow it.
    if (count <= 0) continue;
    ++memberCount;
    members += TechnoTypes.ID(i) + ":" + IntText(count) + ",";
  }
  text += IntText(memberCount) + "," + members;
  std::string orders;
  int32_t orderCount = 0;
  for (const TTeamOrder& order : Orders) {
    // Free slots are skipped wherever they fall, so gaps close up and M counts only the used
    // slots. With M 0 the line ends at the count.
    if (order.Order == -1) continue;
    ++orderCount;
    orders += "," + IntText(order.Order) + ":" + IntText(order.Argument);
  }
  text += IntText(orderCount) + orders;
  SetRecordLine(name, nameCapacity, valueCapacity, value, Name, text);
}

std::string TTeamType::GetName() const { return Name; }
