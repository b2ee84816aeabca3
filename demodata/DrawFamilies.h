#pragma once
// The families of demo pictures, each drawn by its own generator file; DemoPictures.cpp puts them
// into the archives. Every function appends finished files (name and bytes) to `files`.

#include <string>
#include <vector>

#include "demodata/DemoPictures.h"

// The look a picture is drawn in: the general pictures are drawn for a green temperate land; the
// theaters re-draw the items that differ between them.
enum class TLook { General, Desert, Snow, Indoor };

// The look of a theater (0 desert, 1 snow, 2 the indoor set).
TLook TheaterLook(int theater);

// Terrain (DemoTerrainPictures.cpp, DemoIndoorPictures.cpp).
// Every template of the theater, named ID.EXT: the outdoor rows in desert and snow, the indoor rows
// (and CLEAR1 as floor) in the indoor set. HILL01 is not among them (the expansion holds it).
void AddTemplates(TDemoFiles& files, int theater);
// The HILL01 template drawn for the theater.
TDemoFile HillTemplate(int theater);
// An indoor template file (CLEAR1 as floor and the indoor rows); empty for any other ID.
std::vector<uint8_t> IndoorTemplateFile(const std::string& id);
// The indoor HILL01: a raised platform.
std::vector<uint8_t> IndoorHillFile();
// Terrain objects of the theater: trees, tree clumps and the ore mine outdoors, ice floes in snow,
// boxes indoors.
void AddTerrainObjects(TDemoFiles& files, int theater);
// Craters, scorch marks and the three bibs (cell frames, two lines); none indoors.
void AddSmudges(TDemoFiles& files, int theater);

// Overlays (DemoOverlayPictures.cpp): walls and fences with their 16 connection frames, ore and
// gems in growth stages, crates, the flag stand, and the fields V12..V18 in the look given
// (general: .SHP, theaters: the extension given).
void AddWalls(TDemoFiles& files);
void AddOreAndGems(TDemoFiles& files);
void AddCrates(TDemoFiles& files);
void AddFields(TDemoFiles& files, TLook look, const std::string& extension);

// Structures (DemoStructurePictures.cpp, DemoCivilianPictures.cpp).
// The military structures of the base game (rows 0..36 and 43, 44, 82, 83) and WEAP2.SHP.
void AddStructures(TDemoFiles& files);
// QUEE, LAR1, LAR2.
void AddExpansionStructures(TDemoFiles& files);
// The civilian buildings V01..V37 except the fields, in the look given, named ID + "." + extension.
void AddCivilians(TDemoFiles& files, TLook look, const std::string& extension);

// Vehicles (DemoVehiclePictures.cpp): the base game's 0..13 with their turret frames; the
// expansion's ants and vehicles (all but `left out`, see DemoPictures.cpp).
void AddVehicles(TDemoFiles& files);
void AddExpansionVehicles(TDemoFiles& files);

// Ships (DemoShipPictures.cpp): the base game's SS, DD, CA, LST, PT and the turret sprites SSAM,
// TURR, MGUN; the expansion's MSUB and CARR.
void AddShips(TDemoFiles& files);
void AddExpansionShips(TDemoFiles& files);

// Aircraft (DemoAircraftPictures.cpp): the seven aircraft types in 32 directions.
void AddAircraft(TDemoFiles& files);

// Infantry (DemoInfantryPictures.cpp), by ID list.
void AddInfantry(TDemoFiles& files, const std::vector<std::string>& ids);
