// The terrain and overlay grids and their packed sections.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "ini/Ini.h"
#include "scenario/MapPack.h"

namespace {

// Fixture shapes: a 3 x 3 template with two empty cells (icons 2 and 5 missing), and a 1 x 1 one.
class FixtureShapes : public TTemplateShapes {
public:
  bool GetTemplateInfo(int32_t type, int32_t& w, int32_t& h, const uint8_t*& map) const override {
    auto it = shapes_.find(type);
    if (it == shapes_.end()) {
      w = h = 0;
      map = nullptr;
      return false;
    }
    w = it->second.w;
    h = it->second.h;
    map = it->second.map.data();
    return true;
  }

private:
  struct Shape {
    int32_t w, h;
    std::vector<uint8_t> map;
  };
  std::map<int32_t, Shape> shapes_{{17, {3, 3, {0, 1, 255, 3, 4, 255, 6, 7, 8}}}, {5, {1, 1, {0}}}};
};

}  // namespace

TEST(MapPack, GridsRoundTripIncludingNoTemplate) {
  TTemplateGrid templates{};
  TIconGrid icons{};
  std::mt19937 rng(11);
  for (size_t c = 0; c < MapCellCount; ++c) {
    templates[c] = c % 5 == 0 ? NoTemplate : static_cast<uint16_t>(rng() % 401);
    icons[c] = static_cast<uint8_t>(rng() % 20);
  }
  TIni ini;
  EncodeMapPack(ini, templates, icons);
  TTemplateGrid t2{};
  TIconGrid i2{};
  EXPECT_EQ(DecodeMapPack(ini, t2, i2), MapPackSize);
  EXPECT_EQ(t2, templates);
  EXPECT_EQ(i2, icons);
}

TEST(MapPack, MissingOrShortPacksKeepWhatWasDecoded) {
  TIni ini;
  TTemplateGrid t;
  TIconGrid i;
  t.fill(9);
  i.fill(9);
  EXPECT_EQ(DecodeMapPack(ini, t, i), 0u);
  EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](uint16_t v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(i.begin(), i.end(), [](uint8_t v) { return v == 0; }));

  // A pack of only 4 bytes fills the first two cells' templates, zeros elsewhere.
  const uint8_t four[] = {0x34, 0x12, 0xFF, 0xFF};
  ini.EncodeSection("MapPack", four, sizeof four);
  EXPECT_EQ(DecodeMapPack(ini, t, i), 4u);
  EXPECT_EQ(t[0], 0x1234);
  EXPECT_EQ(t[1], 0xFFFF);
  EXPECT_EQ(t[2], 0);

  TOverlayGrid o;
  o.fill(0);
  EXPECT_EQ(DecodeOverlayPack(ini, o), 0u);
  EXPECT_TRUE(std::all_of(o.begin(), o.end(), [](uint8_t v) { return v == NoOverlay; }));
}

TEST(MapPack, OverlaysRoundTrip) {
  TOverlayGrid o;
  o.fill(NoOverlay);
  o[0] = 5;
  o[16383] = 23;
  o[130] = 0;
  TIni ini;
  EncodeOverlayPack(ini, o);
  TOverlayGrid back;
  EXPECT_EQ(DecodeOverlayPack(ini, back), OverlayPackSize);
  EXPECT_EQ(back, o);
}

TEST(MapPack, Template255IsClearedToNoTemplate) {
  TTemplateGrid t{};
  t[3] = 255;
  t[4] = 254;
  t[5] = 256;
  ClearTemplate255(t);
  EXPECT_EQ(t[3], NoTemplate);
  EXPECT_EQ(t[4], 254);
  EXPECT_EQ(t[5], 256);
}

TEST(MapPack, StampTemplateWritesOnlyIconCellsOnTheMap) {
  FixtureShapes shapes;
  TTemplateGrid t;
  TIconGrid i;
  t.fill(NoTemplate);
  i.fill(0);
  // At (126, 10) only columns 126 and 127 are on the map; cells without an icon stay as they were.
  ASSERT_TRUE(StampTemplate(t, i, 126, 10, 17, shapes));
  struct Cell {
    int x, y;
    uint16_t type;
    uint8_t icon;
  };
  const Cell expected[] = {
      {126, 10, 17, 0}, {127, 10, 17, 1}, {126, 11, 17, 3}, {127, 11, 17, 4},
      {126, 12, 17, 6}, {127, 12, 17, 7}, {125, 10, NoTemplate, 0}, {0, 11, NoTemplate, 0},
  };
  for (const Cell& c : expected) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(t[c.y * 128 + c.x], c.type);
    EXPECT_EQ(i[c.y * 128 + c.x], c.icon);
  }
  EXPECT_EQ(std::count(t.begin(), t.end(), 17), 6);

  // Partly above the map: only the rows on it.
  t.fill(NoTemplate);
  ASSERT_TRUE(StampTemplate(t, i, 0, -2, 17, shapes));
  EXPECT_EQ(t[0], 17);
  EXPECT_EQ(i[0], 6);
  EXPECT_EQ(std::count(t.begin(), t.end(), 17), 3);

  // Unknown templates and a shape wholly off the map change nothing.
  t.fill(NoTemplate);
  EXPECT_FALSE(StampTemplate(t, i, 5, 5, 99, shapes));
  EXPECT_FALSE(StampTemplate(t, i, 128, 5, 5, shapes));
  EXPECT_EQ(std::count(t.begin(), t.end(), NoTemplate), 16384);
}
