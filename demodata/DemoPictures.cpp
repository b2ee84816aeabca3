/*
 * Assembles the demo picture files for each archive. A theater gets its templates, terrain objects
 * and smudges, plus its own civilian buildings and fields outside the indoor look. The shared set
 * holds walls, ore, crates, fields, buildings, units and the base infantry, and the expansion adds
 * its pieces and one hill template per theater. Each builder starts an empty list that the Add
 * functions append to in call order.
 */
#include "demodata/DemoPictures.h"

#include "catalogue/MapObjectTypes.h"
#include "demodata/DrawFamilies.h"

TLook TheaterLook(int theater) {
  // Theaters 0 and 1 give desert and snow; every other number, out-of-range ones included, gives
  // Indoor.
  switch (theater) {
    case 0: return TLook::Desert;
    case 1: return TLook::Snow;
    default: return TLook::Indoor;
  }
}

namespace {

// The base game's infantry in conquer.mix: all of rows 0..20; the three agents of rows 21..23 are
// in hires.mix only.
std::vector<std::string> ConquerInfantry() {
  std::vector<std::string> ids;
  // Fills in the IDs from the infantry table by row number.
  for (int row = 0; row <= 20; ++row) ids.push_back(InfantryTypes.ID(row));
  return ids;
}

}  // namespace

TDemoFiles DemoTheaterFiles(int theater) {
  TDemoFiles files;
  // Outside 0..2 the list stays empty.
  if (theater < 0 || theater > 2) return files;
  AddTemplates(files, theater);
  AddTerrainObjects(files, theater);
  AddSmudges(files, theater);
  // Civilian buildings and fields look different in the desert and the snow; indoors the general
  // pictures serve.
  const TLook look = TheaterLook(theater);
  if (look != TLook::Indoor) {
    // The theater's own extension keeps these pictures apart from the .SHP general ones.
    const std::string ext = "." + TheaterTypes.Extension(theater);
    AddCivilians(files, look, ext);
    AddFields(files, look, ext);
  }
  return files;
}

TDemoFiles DemoConquerFiles() {
  TDemoFiles files;
  AddWalls(files);
  AddOreAndGems(files);
  AddCrates(files);
  AddFields(files, TLook::General, ".SHP");
  AddStructures(files);
  AddCivilians(files, TLook::General, ".SHP");
  AddVehicles(files);
  AddShips(files);
  AddAircraft(files);
  AddInfantry(files, ConquerInfantry());
  return files;
}

TDemoFiles DemoHiresFiles() {
  TDemoFiles files;
  AddInfantry(files, {"HOLBRECK", "DELPHI", "CHAN"});
  return files;
}

TDemoFiles DemoExpansionFiles() {
  TDemoFiles files;
  AddExpansionStructures(files);
  AddExpansionVehicles(files);
  AddExpansionShips(files);
  // One hill template for each of theaters 0, 1 and 2.
  for (int theater = 0; theater < 3; ++theater) files.push_back(HillTemplate(theater));
  return files;
}

TDemoFiles DemoExpansionHiresFiles() {
  TDemoFiles files;
  AddInfantry(files, {"SHOK", "MECH"});
  return files;
}

std::vector<std::string> DemoLeftOutPictures() { return {"ANT3.SHP", "DTRK.SHP"}; }
