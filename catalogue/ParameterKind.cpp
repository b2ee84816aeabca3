/*
 * Turns a parameter kind into the list of texts a user can pick from. ParameterKindChoiceCount and
 * ParameterKindChoice switch over the same thirteen kinds, each tied to one catalogue table.
 * ParameterKindChoices calls the first for the length and the second for each index. Kinds with no
 * fixed list, such as Number, Waypoint, Trigger, Text or YesNo, give a count of 0 and so an empty
 * vector.
 */
#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"

// A kind added here must also be added to ParameterKindChoice. Otherwise its count is nonzero but
// every choice comes back as "".
int ParameterKindChoiceCount(TParameterKind kind) {
  switch (kind) {
    case TParameterKind::SpecialWeapon: return SpecialWeaponNames.Count;
    case TParameterKind::House: return HouseNames.Count;
    case TParameterKind::Movie: return MovieNames.Count;
    case TParameterKind::Target: return TargetTypes.Count;
    case TParameterKind::Sound: return SoundNames.Count;
    case TParameterKind::Theme: return ThemeTypes.Count;
    case TParameterKind::Speech: return SpeechNames.Count;
    case TParameterKind::Mission: return MissionNames.Count;
    case TParameterKind::Formation: return FormationNames.Count;
    case TParameterKind::BuildingType: return BuildingTypes.Count;
    case TParameterKind::UnitType: return UnitTypes.Count;
    case TParameterKind::InfantryType: return InfantryTypes.Count;
    case TParameterKind::AircraftType: return AircraftTypes.Count;
    default: return 0;
  }
}

std::string ParameterKindChoice(TParameterKind kind, int index) {
  switch (kind) {
    case TParameterKind::SpecialWeapon: return SpecialWeaponNames.Name(index);
    case TParameterKind::House: return HouseNames.Name(index);
    case TParameterKind::Movie: return MovieNames.Name(index);
    case TParameterKind::Target: return TargetTypes.Name(index);
    case TParameterKind::Sound: return SoundNames.Name(index);
    // Themes are the one kind whose choice text comes from Title rather than Name.
    case TParameterKind::Theme: return ThemeTypes.Title(index);
    case TParameterKind::Speech: return SpeechNames.Name(index);
    case TParameterKind::Mission: return MissionNames.Name(index);
    case TParameterKind::Formation: return FormationNames.Name(index);
    case TParameterKind::BuildingType: return BuildingTypes.Name(index);
    case TParameterKind::UnitType: return UnitTypes.Name(index);
    case TParameterKind::InfantryType: return InfantryTypes.Name(index);
    case TParameterKind::AircraftType: return AircraftTypes.Name(index);
    default: return std::string();
  }
}

// For House this gives twenty strings, "Spain" first and "Multi8" last. For a kind without a case,
// the count is 0, nothing is reserved and the vector is empty.
std::vector<std::string> ParameterKindChoices(TParameterKind kind) {
  std::vector<std::string> out;
  const int count = ParameterKindChoiceCount(kind);
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(ParameterKindChoice(kind, i));
  return out;
}
