#pragma once
// The pictures of the demo game data set: sprite and template files drawn by the program itself,
// named and laid out as the game's archives hold them. Deterministic: the same bytes every run.

#include <cstdint>
#include <string>
#include <vector>

struct TDemoFile {
  std::string Name;           // as stored in the archive, e.g. "CLEAR1.DES", "4TNK.SHP"
  std::vector<uint8_t> Data;  // the file's bytes
};
using TDemoFiles = std::vector<TDemoFile>;

// The theater archives (0 desert.mix, 1 snow.mix, 2 winter.mix): templates, theater overlays,
// terrain objects, smudges (none indoors) and theater-specific structures, named ID + "." + the
// theater's extension.
TDemoFiles DemoTheaterFiles(int theater);
// conquer.mix: the general pictures (overlays, structures, vehicles with their turret frames, the
// War Factory overlay WEAP2, ships and the turret sprites they use, aircraft, infantry, walls).
TDemoFiles DemoConquerFiles();
// hires.mix (inside vorn1.mix): infantry pictures that conquer.mix lacks.
TDemoFiles DemoHiresFiles();
// The pictures of the expansion archive vorn2.mix: its vehicles, ships, structures and turrets,
// and the HILL01 template for every theater that lacks it.
TDemoFiles DemoExpansionFiles();
// hires1.mix: the expansion's infantry.
TDemoFiles DemoExpansionHiresFiles();

// The sprite files the demo set leaves out on purpose, so that the image cache's labelled
// placeholder pictures show: two of the expansion's vehicles ("ANT3.SHP", "DTRK.SHP").
std::vector<std::string> DemoLeftOutPictures();
