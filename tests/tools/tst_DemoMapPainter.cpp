// The demo map painter: templates chosen by their tiles along a mask, fills, stamps that respect
// taken cells and the map's edge, and the colours that tell a feature from plain ground.

#include <gtest/gtest.h>

#include "catalogue/MapObjectTypes.h"
#include "graphics/TemplateFile.h"
#include "demodata/DemoMapPainter.h"

namespace {

constexpr uint8_t Ground = 40, Road = 60, Water = 100, Rock = 130;

// A 24 x 24 tile of ground with a band of `colour`: columns x0..x1 and rows y0..y1.
std::vector<uint8_t> Tile(uint8_t colour, int x0, int x1, int y0, int y1) {
  std::vector<uint8_t> t(576, Ground);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) t[static_cast<size_t>(y * 24 + x)] = colour;
  return t;
}

TDemoFiles SmallTheater() {
  const std::vector<uint8_t> vertical = Tile(Road, 6, 17, 0, 23), horizontal = Tile(Road, 0, 23, 6, 17);
  const std::vector<uint8_t> rock = Tile(Rock, 0, 23, 0, 23);
  return {
      {"CLEAR1.DES", WriteTemplateFile(1, 1, {0}, {Tile(Ground, 0, -1, 0, -1)})},
      {"W1.DES", WriteTemplateFile(1, 1, {0}, {Tile(Water, 0, 23, 0, 23)})},
      {"D01.DES", WriteTemplateFile(1, 2, {0, 1}, {vertical, vertical})},        // road down a cell's middle
      {"D02.DES", WriteTemplateFile(2, 1, {0, 1}, {horizontal, horizontal})},    // road across
      {"S01.DES", WriteTemplateFile(2, 2, {0, 255, 1, 2}, {rock, rock, rock})},  // top-right cell empty
      {"T01.DES", {1, 2, 3}},                                                    // not a template of the set
  };
}

int32_t Type(const char* id) { return TemplateTypes.IndexByID(id); }

// A band of half a cell round the vertical line x = column + 0.5 (cells), rows y0..y1 inclusive.
TMapMask VerticalBand(int column, int y0, int y1) {
  return [=](int x, int y) { return std::abs(x - (column * 24 + 12)) < 7 && y >= y0 * 24 && y < (y1 + 1) * 24; };
}

class DemoMapPainter : public ::testing::Test {
protected:
  TDemoFiles files = SmallTheater();
  TDemoTemplateSet set{files, 0};
  TDemoMapPainter painter{set};

  int CountTemplates() const {
    int n = 0;
    for (uint16_t t : painter.Templates) n += t != NoTemplate;
    return n;
  }
};

TEST_F(DemoMapPainter, TemplateSetKeepsValidTemplatesAndFamiliesByPrefixAndDigit) {
  EXPECT_TRUE(set.Has(0));
  EXPECT_TRUE(set.Has(Type("S01")));
  EXPECT_FALSE(set.Has(Type("W2")));
  EXPECT_EQ(set.Family("D"), (std::vector<int32_t>{Type("D01"), Type("D02")}));
  EXPECT_EQ(set.Family("S"), std::vector<int32_t>{Type("S01")});  // "S" followed by a digit only
  int32_t w = 0, h = 0;
  const uint8_t* map = nullptr;
  ASSERT_TRUE(set.GetTemplateInfo(Type("S01"), w, h, map));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(map[1], TemplateLayout::EmptyCell);
  EXPECT_FALSE(set.GetTemplateInfo(Type("SH01"), w, h, map));
  EXPECT_EQ(map, nullptr);
}

TEST_F(DemoMapPainter, MaskBitsAreFourByFourBlocksRowByRow) {
  // The left half of cell (3, 2): block columns 0 and 1 of every block row.
  const TMapMask leftHalf = [](int x, int y) { return x >= 72 && x < 84 && y >= 48 && y < 72; };
  EXPECT_EQ(TDemoMapPainter::MaskBits(leftHalf, 3, 2), 0x3333);
  EXPECT_EQ(TDemoMapPainter::MaskBits(leftHalf, 4, 2), 0);
  const TMapMask topRow = [](int, int y) { return y % 24 < 6; };
  EXPECT_EQ(TDemoMapPainter::MaskBits(topRow, 0, 0), 0x000F);
}

TEST_F(DemoMapPainter, FeatureColoursAreThoseTheFamilyUsesMoreThanGround) {
  const TColourSet road = painter.FeatureColours(set.Family("D"));
  EXPECT_TRUE(road[Road]);
  EXPECT_FALSE(road[Ground]);
  EXPECT_FALSE(road[Water]);
  const TColourSet water = TDemoMapPainter::WaterColours();
  EXPECT_TRUE(water[Water]);
  EXPECT_FALSE(water[Ground]);
  EXPECT_FALSE(water[0]);
}

TEST_F(DemoMapPainter, FeaturePiecesFollowTheMaskAndNothingElseIsPainted) {
  struct TRow {
    const char* Name;
    TMapMask Mask;
    const char* Expected;
    std::vector<int> Cells;  // cell numbers that must get the expected template
  };
  std::vector<int> column, row;
  for (int y = 20; y <= 29; ++y) column.push_back(y * 128 + 40);
  for (int x = 60; x <= 69; ++x) row.push_back(50 * 128 + x);
  const std::vector<TRow> rows = {
      {"down", VerticalBand(40, 20, 29), "D01", column},
      {"across", [](int x, int y) { return std::abs(y - (50 * 24 + 12)) < 7 && x >= 60 * 24 && x < 70 * 24; }, "D02", row},
  };
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Name);
    TDemoMapPainter p(set);
    const std::vector<int32_t> family = set.Family("D");
    EXPECT_EQ(p.PaintFeature(r.Mask, family, p.FeatureColours(family), false, 0, 0, 127, 127), 5);
    int painted = 0;
    for (uint16_t t : p.Templates) painted += t != NoTemplate;
    EXPECT_EQ(painted, 10);
    for (size_t i = 0; i < r.Cells.size(); ++i) {
      const size_t c = static_cast<size_t>(r.Cells[i]);
      EXPECT_EQ(p.Templates[c], Type(r.Expected)) << "cell " << c;
      EXPECT_EQ(p.Icons[c], i % 2) << "cell " << c;  // the template's two cells in order
      EXPECT_FALSE(p.Free(r.Cells[i] % 128, r.Cells[i] / 128));
    }
  }
}

TEST_F(DemoMapPainter, PaintingKeepsOffTakenCellsAndOutsideItsRectangle) {
  const std::vector<int32_t> family = set.Family("D");
  const TColourSet colours = painter.FeatureColours(family);
  auto at = [&](int y) { return painter.Templates[static_cast<size_t>(y * 128 + 40)]; };
  // Only cells of rows 0..23 start a piece: rows 20..23 get the road, 24..29 not yet.
  EXPECT_EQ(painter.PaintFeature(VerticalBand(40, 20, 29), family, colours, false, 0, 0, 127, 23), 2);
  for (int y = 20; y <= 23; ++y) EXPECT_EQ(at(y), Type("D01")) << y;
  for (int y = 24; y <= 29; ++y) EXPECT_EQ(at(y), NoTemplate) << y;
  // A taken cell is never painted over; the pieces go round it, whole, and a piece that would lay
  // road off the mask (row 29 with row 30) is not worth laying.
  painter.Take(40, 26);
  EXPECT_EQ(painter.PaintFeature(VerticalBand(40, 20, 29), family, colours, false, 0, 0, 127, 127), 2);
  const int32_t road = Type("D01"), none = NoTemplate;
  const int32_t expected[] = {road, road, none, road, road, none, none};
  for (int y = 24; y <= 30; ++y) EXPECT_EQ(int32_t{at(y)}, expected[y - 24]) << y;
  EXPECT_EQ(painter.Icons[27 * 128 + 40], 0);
  EXPECT_EQ(painter.Icons[28 * 128 + 40], 1);
}

TEST_F(DemoMapPainter, FillCoversCellsMostlyInTheMaskAndOnlyFreeOnes) {
  painter.Take(10, 10);
  const TMapMask square = [](int x, int y) { return x >= 8 * 24 && x < 12 * 24 + 12 && y >= 8 * 24 && y < 12 * 24; };
  // Columns 8..11 whole, column 12 half (8 of 16 samples: mostly enough), rows 8..11; minus (10, 10).
  EXPECT_EQ(painter.Fill(square, Type("W1"), 0, 0, 127, 127), 5 * 4 - 1);
  EXPECT_EQ(painter.Templates[10 * 128 + 10], NoTemplate);
  EXPECT_EQ(painter.Templates[9 * 128 + 12], Type("W1"));
  EXPECT_EQ(painter.Templates[9 * 128 + 13], NoTemplate);
  EXPECT_EQ(CountTemplates(), 19);
  EXPECT_EQ(painter.Fill(square, Type("W2"), 0, 0, 127, 127), 0);  // the theater has no W2
}

TEST_F(DemoMapPainter, StampWritesWholeTemplatesOrNothing) {
  const int32_t rock = Type("S01");
  ASSERT_TRUE(painter.Stamp(5, 5, rock));
  EXPECT_EQ(painter.Templates[5 * 128 + 5], rock);
  EXPECT_EQ(painter.Icons[5 * 128 + 5], 0);
  EXPECT_EQ(painter.Templates[5 * 128 + 6], NoTemplate);  // the empty cell stays as it was, and free
  EXPECT_TRUE(painter.Free(6, 5));
  EXPECT_EQ(painter.Icons[6 * 128 + 6], 3);
  const auto before = painter.Templates;
  EXPECT_FALSE(painter.Stamp(4, 4, rock));    // its cell (5, 5) is taken
  EXPECT_FALSE(painter.Stamp(127, 0, rock));  // runs off the map's edge
  EXPECT_FALSE(painter.Stamp(0, 0, Type("SH01")));
  EXPECT_EQ(painter.Templates, before);
  EXPECT_TRUE(painter.Stamp(5, 4, Type("D01")) == false);  // (5, 5) again
  EXPECT_TRUE(painter.Stamp(6, 4, Type("D01")));           // through the rock's empty cell
}

TEST_F(DemoMapPainter, StampBestPicksTheTemplateAndPlaceThatMatch) {
  const std::vector<int32_t> family = set.Family("D");
  ASSERT_TRUE(painter.StampBest(VerticalBand(20, 30, 31), family, painter.FeatureColours(family), 18, 29, 3));
  EXPECT_EQ(painter.Templates[30 * 128 + 20], Type("D01"));
  EXPECT_EQ(painter.Templates[31 * 128 + 20], Type("D01"));
  EXPECT_EQ(CountTemplates(), 2);
  EXPECT_FALSE(painter.StampBest(VerticalBand(20, 30, 31), {Type("W2")}, TDemoMapPainter::WaterColours(), 20, 30, 1));
}

}  // namespace
