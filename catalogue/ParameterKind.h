#pragma once
// What kind of value goes with a trigger event or action, a team order or a [Basic] key.

#include <cstdint>

enum class TParameterKind : int32_t {
  None = 0,
  SpecialWeapon = 1,  // SpecialWeaponNames
  House = 2,          // HouseNames
  Number = 3,
  TeamType = 4,       // the scenario's team types, by name
  Waypoint = 5,       // a waypoint number
  Movie = 6,          // MovieNames
  Trigger = 7,        // the scenario's triggers, by name
  Target = 8,         // TargetTypes
  Sound = 9,          // SoundNames
  Theme = 10,         // ThemeTypes
  Speech = 11,        // SpeechNames
  Mission = 12,       // MissionNames
  Formation = 13,     // FormationNames
  BuildingType = 14,  // BuildingTypes
  UnitType = 15,      // UnitTypes
  InfantryType = 16,  // InfantryTypes
  AircraftType = 17,  // AircraftTypes
  Text = 18,
  YesNo = 19,
  Fraction = 20,      // a decimal fraction held as an integer number of thousandths
};
