#include "tools/demodata/DemoPictures.h"

#include "catalogue/MapObjectTypes.h"
#include "tools/demodata/DrawFamilies.h"

TLook TheaterLook(int theater) {
  switch (theater) {
    case 0: return TLook::Desert;
    case 1: return TLook::Snow;
    default: return TLook::Indoor;
  }
}

TDemoFiles DemoTheaterFiles(int theater) {
  TDemoFiles files;
  if (theater < 0 || theater > 2) return files;
  AddTemplates(files, theater);
  return files;
}

TDemoFiles DemoConquerFiles() {
  TDemoFiles files;
  return files;
}

TDemoFiles DemoHiresFiles() {
  TDemoFiles files;
  return files;
}

TDemoFiles DemoExpansionFiles() {
  TDemoFiles files;
  for (int theater = 0; theater < 3; ++theater) files.push_back(HillTemplate(theater));
  return files;
}

TDemoFiles DemoExpansionHiresFiles() {
  TDemoFiles files;
  return files;
}
