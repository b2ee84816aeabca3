#pragma once
// The words of the scenario's AI and settings: missions, trigger events and actions, team orders,
// formations, target types, movies, music themes, special weapons, sounds, speech, map edges and
// the keys of the [Basic] section. Triggers and team types hold most of these as row indices.
// The lookups follow the catalogue's common rules (see catalogue/CatalogueTable.h).

#include <string>
#include <vector>

#include "catalogue/KindTable.h"
#include "catalogue/NameTable.h"
#include "catalogue/ParameterKind.h"
#include "catalogue/ThemeTypes.h"

extern const TNameTable<23> MissionNames;         // names of at most 12 characters
extern const TKindTable<33> EventTypes;           // names of at most 28 characters
extern const TKindTable<37> ActionTypes;          // names of at most 31 characters
extern const TKindTable<17> TeamOrderTypes;       // names of at most 31 characters
extern const TNameTable<9> FormationNames;        // names of at most 11 characters
extern const TNameTable<12> TargetTypes;          // names of at most 16 characters
extern const TNameTable<101> MovieNames;          // names of at most 8 characters
extern const TThemeTypes ThemeTypes;              // 39 themes
extern const TNameTable<8> SpecialWeaponNames;    // names of at most 15 characters
extern const TNameTable<165> SoundNames;          // every name exactly 8 characters, blank-filled
extern const TNameTable<116> SpeechNames;         // names of at most 8 characters, not filled
extern const TNameTable<4> EdgeNames;             // names of at most 5 characters
extern const TKindTable<22> BasicVariables;       // [Basic] keys of at most 14 characters, in order

// The number of choices a parameter kind offers from a fixed table: 8 special weapons, 20 houses,
// 101 movies, 12 target types, 165 sounds, 39 themes, 116 speeches, 23 missions, 9 formations,
// 87 structure, 22 vehicle, 26 infantry or 7 aircraft types; 0 for the kinds whose value is not
// chosen from a catalogue table (numbers, waypoints, the scenario's team types and triggers, texts,
// yes/no flags, fractions, and any value outside the kinds).
int ParameterKindChoiceCount(TParameterKind kind);
// The text a list shows for choice `index` of the kind: a name, a theme's title, or a type's display
// name. "" for an index outside the choices or a kind without a table.
std::string ParameterKindChoice(TParameterKind kind, int index);
// All the kind's choices in table order, so that a list position equals the table index.
std::vector<std::string> ParameterKindChoices(TParameterKind kind);
