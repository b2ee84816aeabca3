#pragma once
// The settings of the twelve houses a scenario can give to its sides (the house dialog), read from
// and written to the house sections of the scenario's INI document.
//
// LoadHouses reads without storing anything, except where a number is not a number: the document
// then gets the key's default in its place (the INI document's smart read). StoreHouses writes every
// key of every house, removing the keys whose value is their default.

#include <array>
#include <cstdint>
#include <string>

class TIni;

// The houses the dialog offers: the first twelve of HouseNames (Spain .. Special).
constexpr int HouseSettingsCount = 12;
// Allies are chosen among all twenty houses (Multi1 .. Multi8 too).
constexpr int HouseAllyCount = 20;

struct THouseSettings {
  bool PlayerControl = false;
  int32_t TechLevel = 0;
  int32_t MaxBuilding = 500;
  int32_t MaxUnit = 500;
  int32_t MaxInfantry = 500;
  int32_t MaxVessel = 100;
  int32_t Credits = 0;
  int32_t IQ = 0;
  // Index into EdgeNames (North, East, South, West).
  int32_t Edge = 0;
  // One flag per house of HouseNames 0..19.
  std::array<bool, HouseAllyCount> Allies{};

  bool operator==(const THouseSettings&) const = default;
};

using THouseSettingsList = std::array<THouseSettings, HouseSettingsCount>;

// The ranges of the dialog's controls; a value shown in a control is limited to them.
struct THouseRange {
  int32_t low, high;
};
constexpr THouseRange TechLevelRange{0, 99};
constexpr THouseRange MaxObjectsRange{0, 500};  // MaxBuilding, MaxUnit, MaxInfantry, MaxVessel
constexpr THouseRange CreditsRange{0, 5000};
constexpr THouseRange IqRange{0, 10};

// Reads the twelve house sections. PlayerControl is set when the text is "yes" in any letter case;
// an unknown edge reads as North; Allies starts with the house itself and adds every comma-separated
// item that is a house name, up to the first empty item (items are not trimmed).
THouseSettingsList LoadHouses(TIni& ini);

// Writes the twelve house sections in house order, each key with the INI document's smart write:
// a value equal to its default removes the key. Allies lists the allied houses other than the house
// itself, in house order, joined with "," and no blanks.
void StoreHouses(TIni& ini, const THouseSettingsList& houses);

// The name of house section h (HouseNames).
std::string HouseSectionName(int h);
