#pragma once
// The tables of the things that stand on a map, the house names and the combined team-member index.
// Every placed object, terrain cell and team member is held as an index into one of these and
// written to the scenario as the row's ID. The tables are constant for the life of the program.

#include "catalogue/BuildingTypes.h"
#include "catalogue/DisplayTypes.h"
#include "catalogue/IdTypes.h"
#include "catalogue/NameTable.h"
#include "catalogue/TechnoTypes.h"
#include "catalogue/TemplateTypes.h"
#include "catalogue/TheaterTypes.h"

extern const TTemplateTypes TemplateTypes;    // 401 terrain templates
extern const TTheaterTypes TheaterTypes;      // 3 theaters
extern const TIdTypes<25> OverlayTypes;       // IDs of at most 7 characters
extern const TIdTypes<15> SmudgeTypes;        // IDs of at most 4 characters
extern const TIdTypes<35> TerrainTypes;       // IDs of at most 7 characters
extern const TBuildingTypes BuildingTypes;    // 87 structures
extern const TDisplayTypes<22> UnitTypes;     // ID at most 4, display name at most 22 characters
extern const TDisplayTypes<26> InfantryTypes;  // ID at most 8, display name at most 18 characters
extern const TDisplayTypes<7> VesselTypes;    // ID at most 4, display name at most 16 characters
extern const TDisplayTypes<7> AircraftTypes;  // ID at most 4, display name at most 20 characters
extern const TNameTable<20> HouseNames;       // names of at most 7 characters
extern const TTechnoTypes TechnoTypes;        // combined index over infantry, vehicles, aircraft, ships

// Overlay rows 0-4 and 23 are walls and fences, rows 5-12 ore and gems.
constexpr bool IsWallOverlay(int index) { return (index >= 0 && index <= 4) || index == 23; }
constexpr bool IsOreOverlay(int index) { return index >= 5 && index <= 12; }

// The number of houses the house dialog offers (the first rows of HouseNames); owners of objects,
// triggers and team types range over all of them.
constexpr int DialogHouseCount = 12;

// The SmudgeTypes row of the bib under a structure `widthInCells` wide ("BIB1" for 4, "BIB2" for 3,
// "BIB3" for 2), or -1 for any other width.
constexpr int BibSmudgeIndex(int widthInCells) {
  return widthInCells >= 2 && widthInCells <= 4 ? 16 - widthInCells : -1;
}
