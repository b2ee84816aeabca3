/*
 * Converts between the twelve house sections of the INI document and an array of THouseSettings.
 * LoadHouses and StoreHouses share one key table, so reading and writing use the same key names,
 * defaults and fields in the same order. Reading goes through the document's smart getters.
 * Writing goes through the smart setters, which take each key's default so that a value equal to
 * it removes the key. The Allies flags are turned into and out of a comma-separated list of house
 * names.
 */
#include "edit/HouseSettings.h"

#include <algorithm>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "ini/Ini.h"

namespace {

const char* const PlayerControlKey = "PlayerControl";
const char* const EdgeKey = "Edge";
const char* const AlliesKey = "Allies";
const char* const DefaultEdge = "North";

// The number keys in the order they are written, with their defaults and where they live.
struct TNumberKey {
  const char* key;
  int32_t defaultValue;
  // A pointer to the THouseSettings member the key fills, used as house.*field on both the load
  // and the store side.
  int32_t THouseSettings::*field;
};
// Both functions walk this table in order, so a row's place decides the order the keys are written
// in. Each default matches the member initialiser in THouseSettings (MaxVessel 100, Credits 0), so
// a freshly built house stores no number keys.
constexpr TNumberKey NumberKeys[] = {
    {"TechLevel", 0, &THouseSettings::TechLevel},      {"MaxBuilding", 500, &THouseSettings::MaxBuilding},
    {"MaxUnit", 500, &THouseSettings::MaxUnit},        {"MaxInfantry", 500, &THouseSettings::MaxInfantry},
    {"MaxVessel", 100, &THouseSettings::MaxVessel},    {"Credits", 0, &THouseSettings::Credits},
    {"IQ", 0, &THouseSettings::IQ},
};

}  // namespace

std::string HouseSectionName(int h) { return HouseNames.Name(h); }

THouseSettingsList LoadHouses(TIni& ini) {
  THouseSettingsList houses{};
  for (int h = 0; h < HouseSettingsCount; ++h) {
    const std::string section = HouseSectionName(h);
    THouseSettings& house = houses[static_cast<size_t>(h)];
    house.PlayerControl = SameText(ini.GetSmartVariable(section, PlayerControlKey, "no"), "yes");
    for (const TNumberKey& k : NumberKeys) house.*k.field = ini.GetSmartValue(section, k.key, k.defaultValue);
    // std::max turns a negative index from an unrecognised edge name into 0, the first entry of
    // EdgeNames.
    house.Edge = std::max(0, EdgeNames.IndexByName(ini.GetSmartVariable(section, EdgeKey, DefaultEdge)));

    house.Allies.fill(false);
    // A house always counts as its own ally here; StoreHouses skips index h, so this flag is never
    // written back.
    house.Allies[static_cast<size_t>(h)] = true;
    const std::string allies = ini.GetSmartVariable(section, AlliesKey, "");
    size_t start = 0;
    // For "Greece,USSR", the first pass finds the comma at 6 and takes "Greece", then starts at 7,
    // finds no comma and takes "USSR". For "Greece,,USSR" the second item is empty and the loop
    // stops before "USSR".
    while (start < allies.size()) {
      const size_t comma = allies.find(',', start);
      const std::string item = allies.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (item.empty()) break;
      const int ally = HouseNames.IndexByName(item);
      // Names that are not houses, and houses at or past HouseAllyCount, are dropped without
      // notice.
      if (ally >= 0 && ally < HouseAllyCount) house.Allies[static_cast<size_t>(ally)] = true;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return houses;
}

void StoreHouses(TIni& ini, const THouseSettingsList& houses) {
  for (int h = 0; h < HouseSettingsCount; ++h) {
    const std::string section = HouseSectionName(h);
    const THouseSettings& house = houses[static_cast<size_t>(h)];
    ini.SetSmartVariable(section, PlayerControlKey, YesNo(house.PlayerControl), "no");
    for (const TNumberKey& k : NumberKeys) ini.SetSmartValue(section, k.key, house.*k.field, k.defaultValue);
    ini.SetSmartVariable(section, EdgeKey, EdgeNames.Name(house.Edge), DefaultEdge);
    std::string allies;
    for (int a = 0; a < HouseAllyCount; ++a) {
      // The house itself is left out and commas go only between names, so Greece and USSR allied
      // to house 0 give "Greece,USSR".
      if (a == h || !house.Allies[static_cast<size_t>(a)]) continue;
      if (!allies.empty()) allies += ',';
      allies += HouseNames.Name(a);
    }
    // An empty list equals the default "", so a house with no other allies has no Allies key.
    ini.SetSmartVariable(section, AlliesKey, allies, "");
  }
}
