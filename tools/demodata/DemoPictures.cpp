/*
 * Assembles the lists of picture files for each archive by calling the family builders in a fixed
 * order: per theater, for the common archive and for the expansion.
 */
#include "tools/demodata/DemoPictures.h"

#include "catalogue/MapObjectTypes.h"
#include "tools/demodata/DrawFamilies.h"

// Only 0 and 1 have their own looks; every other value maps to Indoor, which DemoTheaterFiles uses
// for 2 after its range check.
TLook TheaterLook(int theater) {
  switch (theater) {
    case 0: return TLook::Desert;
    case 1: return TLook::Snow;
    default: return TLook::Indoor;
  }
}

TDemoFiles DemoTheaterFiles(int theater) {
  TDemoFiles files;
  // Theaters outside 0..2 give an empty list.
  if (theater < 0 || theater > 2) return files;
  AddTemplates(files, theater);
  AddTerrainObjects(files, theater);
  AddSmudges(files, theater);
  // Civilian buildings and fields look different in the desert and the snow; indoors the general
  // pictures serve.
  const TLook look = TheaterLook(theater);
  if (look != TLook::Indoor) {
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
  return files;
}

TDemoFiles DemoHiresFiles() {
  TDemoFiles files;
  return files;
}

TDemoFiles DemoExpansionFiles() {
  TDemoFiles files;
  AddExpansionStructures(files);
  // One hill template for each of the three theaters, in theater order.
  for (int theater = 0; theater < 3; ++theater) files.push_back(HillTemplate(theater));
  return files;
}

TDemoFiles DemoExpansionHiresFiles() {
  TDemoFiles files;
  return files;
}
