#pragma once
// TTeamType: one record of [TeamTypes]:
//   name=owner,options,priority,max,num,waypoint,trigger,N,ID:count x N,M,order:argument x M
//
// Members are held as a count per TechnoTypes index and written back in that index order; orders fill
// slots 0, 1, 2, ... in line order. The trigger reference is a number in the file and a name
// (TriggerName) while the scenario is open (see TTrigger).

#include <array>
#include <cstdint>
#include <string>

#include "scenario/IniObject.h"

struct TTeamOrder {
  int32_t Order = -1;  // TeamOrderTypes index; -1 marks a free slot
  int32_t Argument = 0;
};

class TTeamType : public TIniObject {
public:
  static constexpr int32_t MemberSlots = 62;  // one per TechnoTypes index
  static constexpr int32_t OrderSlots = 30;
  static constexpr int32_t MaxMemberCount = 30;
  static constexpr int32_t LastOrder = 16;

  // The value the team type editor gives a new team type.
  static const char* const DefaultValue;

  // An empty team type: no name, every value 0, no members, every order slot free.
  TTeamType();
  // Parses a line. Codes: 2 empty name; 4 owner 0..19; 102 options 0..31; 103 priority, 104 max,
  // 105 num 0..255; 106 waypoint -1..99; 107 trigger number; 108 N 0..62; 109.. (100 + position) a
  // member (ID found, count 1..30); 109 + N the order count M 0..30; then 100 + position an order
  // (order 0..16, argument any integer). A name is cut to 20 characters; a second entry of the same
  // member replaces the first; fields after the last order are ignored.
  explicit TTeamType(const std::string& line);

  std::string Name;
  int32_t Owner = 0;
  int32_t Options = 0;  // bits 0..4
  int32_t Priority = 0;
  int32_t Max = 0;
  int32_t Num = 0;
  int32_t Waypoint = 0;  // -1 none
  int32_t Trigger = 0;   // trigger number, -1 none (stale while the scenario is open)
  std::array<int32_t, MemberSlots> Members{};
  std::array<TTeamOrder, OrderSlots> Orders{};
  std::string TriggerName;
  int32_t Number = 0;  // record index in [TeamTypes] when read, renumbered on saving

  // Positions 1..7, the members with a count in TechnoTypes order, the used order slots; the value is
  // cut to its capacity.
  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  std::string GetName() const override;  // Name
};
