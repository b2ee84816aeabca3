#include "graphics/Palette.h"

#include <cstddef>

namespace {

// A run of palette entries shading evenly from one colour to another (6-bit components).
struct TRamp {
  int first, last;
  int r0, g0, b0;
  int r1, g1, b1;
};

// The palette, told as ramps and single colours; every index is covered exactly once.
constexpr TRamp Ramps[] = {
    {0, 0, 0, 0, 0, 0, 0, 0},             // black, transparent
    {1, 1, 0, 0, 40, 0, 0, 40},           // navy
    {2, 2, 0, 40, 0, 0, 40, 0},           // green
    {3, 3, 24, 63, 24, 24, 63, 24},       // light green: trigger names
    {4, 4, 6, 6, 6, 6, 6, 6},             // shadow
    {5, 5, 63, 20, 20, 63, 20, 20},       // highlight red: map bounds, selection marks
    {6, 6, 24, 58, 63, 24, 58, 63},       // light cyan: waypoints
    {7, 7, 42, 42, 42, 42, 42, 42},       // light grey
    {8, 8, 44, 8, 6, 44, 8, 6},           // red, inside the red house ramp
    {9, 9, 24, 24, 63, 24, 24, 63},       // light blue
    {10, 10, 42, 24, 8, 42, 24, 8},       // brown
    {11, 11, 8, 22, 44, 8, 22, 44},       // water on the radar
    {12, 12, 63, 24, 63, 63, 24, 63},     // magenta
    {13, 13, 63, 42, 0, 63, 42, 0},       // orange
    {14, 14, 46, 46, 42, 46, 46, 42},     // stone grey: walls on the radar, preview background
    {15, 15, 63, 63, 63, 63, 63, 63},     // white
    {16, 31, 60, 60, 60, 4, 4, 4},        // greys
    {32, 47, 48, 48, 28, 8, 10, 4},       // ground, olive brown
    {48, 55, 34, 50, 20, 8, 20, 4},       // grass
    {56, 63, 56, 50, 38, 26, 22, 14},     // sand, roads, shores
    {64, 64, 32, 32, 40, 32, 32, 40},     // slate
    {65, 79, 54, 56, 63, 12, 13, 20},     // base-plan ghost ramp
    {80, 95, 61, 53, 30, 10, 8, 2},       // house ramp (gold); ore
    {96, 111, 28, 44, 60, 2, 6, 20},      // water
    {112, 123, 52, 52, 50, 12, 12, 11},   // concrete
    {124, 127, 16, 30, 10, 6, 16, 4},     // forest
    {128, 128, 58, 58, 56, 58, 58, 56},   // light concrete
    {129, 142, 48, 42, 34, 14, 11, 8},    // rock and cliffs
    {143, 143, 4, 14, 4, 4, 14, 4},       // darkest green
    {144, 155, 44, 63, 36, 6, 22, 4},     // green house ramp
    {156, 159, 30, 44, 16, 12, 24, 6},    // foliage
    {160, 175, 40, 52, 63, 4, 10, 24},    // light blue house ramp
    {176, 183, 50, 36, 16, 18, 10, 4},    // earth browns
    {184, 191, 24, 30, 58, 4, 4, 18},     // navy house ramp
    {192, 199, 20, 56, 52, 8, 26, 30},    // teal
    {200, 207, 52, 38, 24, 22, 14, 6},    // brown house ramp
    {208, 223, 63, 40, 56, 14, 2, 6},     // pink to crimson: selection, gems, table 4
    {224, 226, 44, 48, 63, 32, 38, 62},   // pale blues above the navy ramp
    {227, 227, 63, 63, 40, 63, 63, 40},   // pale yellow
    {228, 228, 40, 63, 40, 40, 63, 40},   // pale green
    {229, 235, 63, 30, 24, 48, 10, 8},    // red house ramp, upper part
    {236, 239, 40, 8, 6, 34, 6, 4},       // red house ramp, lower part
    {240, 247, 63, 63, 63, 40, 48, 56},   // snow and ice
    {248, 248, 63, 63, 0, 63, 63, 0},     // yellow
    {249, 249, 0, 63, 0, 0, 63, 0},       // bright green
    {250, 250, 0, 0, 63, 0, 0, 63},       // bright blue
    {251, 251, 63, 0, 0, 63, 0, 0},       // bright red
    {252, 252, 0, 63, 63, 0, 63, 63},     // cyan
    {253, 253, 63, 0, 63, 63, 0, 63},     // bright magenta
    {254, 254, 32, 32, 32, 32, 32, 32},   // mid grey
    {255, 255, 63, 63, 63, 63, 63, 63},   // white
};

// Component i of n (0..n-1) between a and b, rounded to the nearest.
constexpr int Shade(int a, int b, int i, int n) {
  if (n <= 1) return a;
  const int steps = n - 1;
  return (2 * (a * steps + (b - a) * i) + steps) / (2 * steps);
}

constexpr TPalette BuildPalette() {
  TPalette palette{};
  int covered[PaletteColours] = {};
  for (const TRamp& ramp : Ramps) {
    const int n = ramp.last - ramp.first + 1;
    for (int i = 0; i < n; ++i) {
      const size_t at = static_cast<size_t>(ramp.first + i) * 3;
      palette[at] = static_cast<uint8_t>(Shade(ramp.r0, ramp.r1, i, n));
      palette[at + 1] = static_cast<uint8_t>(Shade(ramp.g0, ramp.g1, i, n));
      palette[at + 2] = static_cast<uint8_t>(Shade(ramp.b0, ramp.b1, i, n));
      ++covered[ramp.first + i];
    }
  }
  for (int c : covered) {
    // A gap or an overlap in the ramp table stops the build here.
    if (c != 1) throw "palette ramps must cover every index exactly once";
  }
  return palette;
}

}  // namespace

constinit const TPalette GamePalette = BuildPalette();

TBitmapPalette ConvertPalette(const TPalette& palette) {
  TBitmapPalette out{};
  for (size_t i = 0; i < PaletteColours; ++i) {
    out[i * 4] = static_cast<uint8_t>(palette[i * 3 + 2] * 4);
    out[i * 4 + 1] = static_cast<uint8_t>(palette[i * 3 + 1] * 4);
    out[i * 4 + 2] = static_cast<uint8_t>(palette[i * 3] * 4);
    out[i * 4 + 3] = 0;
  }
  return out;
}

TRgbPalette RgbPalette(const TPalette& palette) {
  TRgbPalette out{};
  auto scale = [](uint8_t v) { return static_cast<uint32_t>((static_cast<int>(v) * 255 + 31) / 63); };
  for (size_t i = 0; i < PaletteColours; ++i)
    out[i] = 0xFF000000u | scale(palette[i * 3]) << 16 | scale(palette[i * 3 + 1]) << 8 | scale(palette[i * 3 + 2]);
  return out;
}
