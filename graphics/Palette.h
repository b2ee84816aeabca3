#pragma once
// The one fixed palette every picture of the system is drawn in: 256 colours of 6-bit red, green and
// blue (0..63), 768 bytes in that order. The named indices below are the ones the program draws with
// directly or that pictures and tables depend on; the ranges say what the rest is meant for, so that
// generated pictures pick fitting colours.

#include <array>
#include <cstdint>

constexpr int PaletteColours = 256;
constexpr int PaletteBytes = 768;     // red, green, blue per colour, each 0..63
constexpr int BitmapPaletteBytes = 1024;  // blue, green, red, 0 per colour, each 0..252

using TPalette = std::array<uint8_t, PaletteBytes>;
using TBitmapPalette = std::array<uint8_t, BitmapPaletteBytes>;

extern const TPalette GamePalette;

// The palette in the form an 8-bit bitmap needs: blue, green, red, 0 for each colour, each component
// the stored value × 4.
TBitmapPalette ConvertPalette(const TPalette& palette);

// The palette as 32-bit colours 0xFFRRGGBB (opaque, colour 0 too), each 6-bit component scaled to
// 0..255 (63 becomes 255). Every picture the program shows on screen or writes as PNG is converted
// through this one table, so a screenshot and a written PNG of the same picture have equal pixels.
using TRgbPalette = std::array<uint32_t, PaletteColours>;
TRgbPalette RgbPalette(const TPalette& palette);

// Indices with a fixed role.
namespace PaletteIndex {
constexpr uint8_t Black = 0;            // also the transparent colour of the copies
constexpr uint8_t TriggerText = 3;      // trigger names, cell trigger frames (light green)
constexpr uint8_t Shadow = 4;           // sprite shadow pixels, made holes by transparent copies
constexpr uint8_t Highlight = 5;        // map bounds, the selected waypoint or cell trigger (red)
constexpr uint8_t WaypointText = 6;     // waypoints, base-plan numbers (light cyan)
constexpr uint8_t LightGrey = 7;
constexpr uint8_t RedRampMiddle = 8;    // a red inside the red house ramp (house colour table 2)
constexpr uint8_t RadarWater = 11;      // radar colour of water templates
constexpr uint8_t WallGrey = 14;        // radar colour of walls, background of the preview
constexpr uint8_t White = 15;           // radar frame, grid dots, labels on pictures
constexpr uint8_t RadarLand = 42;       // radar colour of clear land
constexpr uint8_t RadarShore = 61;      // radar colour of shores, roads, floors
constexpr uint8_t RadarRock = 92;       // radar colour of cliffs and rock (a dark house-ramp brown)
constexpr uint8_t RadarTree = 127;      // radar colour of terrain objects
constexpr uint8_t Selection = 208;      // block selection outside the snow theater (light pink)
}  // namespace PaletteIndex

// Ranges: first and last index, inclusive.
namespace PaletteRange {
constexpr int GreyFirst = 16, GreyLast = 31;           // light to dark grey
constexpr int GroundFirst = 32, GroundLast = 47;       // earth, light to dark olive brown
constexpr int GrassFirst = 48, GrassLast = 55;         // grass and foliage greens
constexpr int SandFirst = 56, SandLast = 63;           // sand, roads and shores, beige
constexpr int BasePlanFirst = 65, BasePlanLast = 79;   // pale blue-grey: base-plan entries (table 8)
constexpr int HouseFirst = 80, HouseLast = 95;         // the house ramp, gold, light to dark; ore
constexpr int PlaceholderFirst = 82, PlaceholderLast = 88;  // the background band of placeholders
constexpr int WaterFirst = 96, WaterLast = 111;        // water, light to deep blue
constexpr int ConcreteFirst = 112, ConcreteLast = 123; // concrete greys (table 5, with 128 above)
constexpr int ForestFirst = 124, ForestLast = 127;     // dark forest greens
constexpr int RockFirst = 129, RockLast = 142;         // cliffs and rock, grey brown
constexpr int GreenHouseFirst = 144, GreenHouseLast = 155;  // green house ramp (table 3, 143 darkest)
constexpr int BlueHouseFirst = 160, BlueHouseLast = 175;    // light blue house ramp (table 1)
constexpr int EarthFirst = 176, EarthLast = 183;       // ore-field and bark browns
constexpr int NavyHouseFirst = 184, NavyHouseLast = 191;    // navy house ramp (table 6, 224..226 above)
constexpr int TealFirst = 192, TealLast = 199;         // teal ramp (table 9)
constexpr int BrownHouseFirst = 200, BrownHouseLast = 207;  // brown house ramp (table 7)
constexpr int GemFirst = 208, GemLast = 223;           // pink to dark crimson: gems, table 4
constexpr int RedHouseFirst = 229, RedHouseLast = 239; // red house ramp (table 2, with 8 inside)
constexpr int SnowFirst = 240, SnowLast = 247;         // snow and ice, white to pale blue
}  // namespace PaletteRange
