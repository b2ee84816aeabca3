#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "graphics/HouseColours.h"
#include "graphics/Palette.h"

namespace {

struct TColour {
  int r, g, b;
  int Brightness() const { return r + g + b; }
  bool operator==(const TColour&) const = default;
  auto Tuple() const { return std::make_tuple(r, g, b); }
};

TColour ColourAt(int i) {
  return {GamePalette[static_cast<size_t>(i) * 3], GamePalette[static_cast<size_t>(i) * 3 + 1],
          GamePalette[static_cast<size_t>(i) * 3 + 2]};
}

}  // namespace

TEST(Palette, EveryComponentIsSixBit) {
  for (size_t i = 0; i < GamePalette.size(); ++i) ASSERT_LE(GamePalette[i], 63) << i;
}

TEST(Palette, NamedEntriesHaveTheirColours) {
  struct Row {
    int index;
    TColour colour;
  };
  const std::vector<Row> rows = {
      {0, {0, 0, 0}}, {15, {63, 63, 63}}, {80, {61, 53, 30}}, {95, {10, 8, 2}},
  };
  for (const Row& row : rows) EXPECT_EQ(ColourAt(row.index).Tuple(), row.colour.Tuple()) << row.index;
}

// The house ramp and every ramp a house colour table puts in its place run from light to dark, so
// a picture shaded with the ramp keeps its shading in every house's colours. (Table 8 maps 80 to
// the transparent colour, which is no shade.)
TEST(Palette, HouseRampsDarkenInEveryTable) {
  for (int t = 0; t < HouseColourTableCount; ++t) {
    SCOPED_TRACE("table " + std::to_string(t));
    const uint8_t* table = HouseColourTable(t);
    int previous = 1000;
    for (int i = HouseRampFirst; i <= HouseRampLast; ++i) {
      if (table[i] == 0) continue;
      const int brightness = ColourAt(table[i]).Brightness();
      EXPECT_LE(brightness, previous) << "index " << i << " -> " << int(table[i]);
      previous = brightness;
    }
  }
  // The game's own ramp strictly darkens.
  for (int i = HouseRampFirst + 1; i <= HouseRampLast; ++i) {
    EXPECT_LT(ColourAt(i).Brightness(), ColourAt(i - 1).Brightness()) << i;
  }
}

// Colours that must be told apart on the map and the radar.
TEST(Palette, ColoursThatMeetOnScreenDiffer) {
  struct Group {
    const char* name;
    std::vector<int> indices;
  };
  const std::vector<Group> groups = {
      {"radar terrain and objects",
       {PaletteIndex::Black, PaletteIndex::RadarLand, PaletteIndex::RadarWater, PaletteIndex::RadarShore,
        PaletteIndex::RadarRock, PaletteIndex::RadarTree, PaletteIndex::WallGrey, 80, 211, PaletteIndex::White}},
      {"marks drawn over the map",
       {PaletteIndex::Black, PaletteIndex::TriggerText, PaletteIndex::Highlight, PaletteIndex::WaypointText,
        PaletteIndex::White, PaletteIndex::Selection}},
  };
  for (const Group& group : groups) {
    SCOPED_TRACE(group.name);
    std::set<std::tuple<int, int, int>> seen;
    for (int i : group.indices) EXPECT_TRUE(seen.insert(ColourAt(i).Tuple()).second) << "index " << i;
  }
  // Marks drawn on the map stand out: they are bright.
  for (int i : {PaletteIndex::TriggerText, PaletteIndex::Highlight, PaletteIndex::WaypointText, PaletteIndex::Selection}) {
    EXPECT_GE(ColourAt(i).Brightness(), 100) << i;
  }
}

TEST(Palette, ConvertedForBitmapsAsBlueGreenRedZeroTimesFour) {
  TPalette palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>((i * 5 + i / 3) % 64);
  for (const TPalette* p : std::vector<const TPalette*>{&palette, &GamePalette}) {
    const TBitmapPalette out = ConvertPalette(*p);
    for (size_t i = 0; i < PaletteColours; ++i) {
      ASSERT_EQ(out[i * 4], (*p)[i * 3 + 2] * 4) << i;
      ASSERT_EQ(out[i * 4 + 1], (*p)[i * 3 + 1] * 4) << i;
      ASSERT_EQ(out[i * 4 + 2], (*p)[i * 3] * 4) << i;
      ASSERT_EQ(out[i * 4 + 3], 0) << i;
    }
  }
  const TBitmapPalette game = ConvertPalette(GamePalette);
  EXPECT_EQ(game[15 * 4], 252);
  EXPECT_EQ(game[80 * 4 + 2], 244);  // red 61 × 4
}

TEST(Palette, RgbColoursAreOpaqueAndScaledToFullRange) {
  TPalette palette{};
  palette[0] = 63;  // colour 0: red at full strength
  palette[4] = 32;  // colour 1: green, the middle of the range
  palette[8] = 1;   // colour 2: blue, the smallest step
  const TRgbPalette rgb = RgbPalette(palette);
  EXPECT_EQ(rgb[0], 0xFFFF0000u);
  EXPECT_EQ(rgb[1], 0xFF008200u);  // 32 * 255 / 63 = 129.5, rounded up
  EXPECT_EQ(rgb[2], 0xFF000004u);
  EXPECT_EQ(rgb[3], 0xFF000000u);  // black stays opaque
  EXPECT_EQ(RgbPalette(GamePalette)[15], 0xFFFFFFFFu);
}
