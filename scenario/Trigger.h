#pragma once
// TTrigger: one record of [Trigs], name=18 comma-separated integers.
//
// References to team types (positions 6, 9, 12, 16) and to triggers (13, 17) are numbers in the file
// but names while the scenario is open: the scenario fills the reference names after loading and
// writes the numbers back from them before saving (TScenario, scenario/Scenario.h). Between the two,
// the numbers at those positions may be stale.

#include <array>
#include <cstdint>
#include <string>

#include "scenario/IniObject.h"

class TTrigger : public TIniObject {
public:
  // Number of values of a trigger line.
  static constexpr int32_t ValueCount = 18;
  // Value positions (1-based, as the scenario's messages count them).
  static constexpr int32_t ExistencePos = 1;  // 0..2
  static constexpr int32_t OwnerPos = 2;      // a house
  static constexpr int32_t EventOpPos = 3;    // how the two events combine; 0: the first alone
  static constexpr int32_t ActionCountPos = 4;  // 1: the second action is there
  static constexpr int32_t Event1TypePos = 5;
  static constexpr int32_t Event1ValuePos = 7;
  static constexpr int32_t Event2TypePos = 8;
  static constexpr int32_t Event2ValuePos = 10;
  static constexpr int32_t Action1TypePos = 11;
  static constexpr int32_t Action1ValuePos = 14;
  static constexpr int32_t Action2TypePos = 15;
  static constexpr int32_t Action2ValuePos = 18;
  // The type and value of event / action n (0 the first, 1 the second).
  static constexpr int32_t EventTypePos[2] = {Event1TypePos, Event2TypePos};
  static constexpr int32_t EventValuePos[2] = {Event1ValuePos, Event2ValuePos};
  static constexpr int32_t ActionTypePos[2] = {Action1TypePos, Action2TypePos};
  static constexpr int32_t ActionValuePos[2] = {Action1ValuePos, Action2ValuePos};
  // Positions that hold references.
  static constexpr int32_t Event1TeamPos = 6;
  static constexpr int32_t Event2TeamPos = 9;
  static constexpr int32_t Action1TeamPos = 12;
  static constexpr int32_t Action1TriggerPos = 13;
  static constexpr int32_t Action2TeamPos = 16;
  static constexpr int32_t Action2TriggerPos = 17;

  // The value the trigger editor gives a new trigger.
  static const char* const DefaultValue;

  // An empty trigger: no name, every value 0, no references.
  TTrigger();
  // Parses "name=v1,...,v18". Codes: 2 empty name; then per position its code (10 existence 0..2,
  // 4 owner 0..19, 100 + position for the others) when the field is not a number in its range.
  // A name is cut to 20 characters; fields after the 18th are ignored.
  explicit TTrigger(const std::string& line);

  std::string Name;
  std::array<int32_t, ValueCount> Values{};  // Values[p - 1] holds position p
  std::string Event1Team;
  std::string Event2Team;
  std::string Action1Team;
  std::string Action1Trigger;
  std::string Action2Team;
  std::string Action2Trigger;
  int32_t Number = 0;  // record index in [Trigs] when read, renumbered on saving

  // The value at position p (1..18).
  int32_t& Value(int32_t p) { return Values[static_cast<size_t>(p - 1)]; }
  int32_t Value(int32_t p) const { return Values[static_cast<size_t>(p - 1)]; }

  // Name and the 18 values in decimal joined by ",".
  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  std::string GetName() const override;  // Name
};
