#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"
#include "scenario/TeamType.h"

namespace {

constexpr int32_t AllMapKinds = 0x3FF;
constexpr uint8_t Frame = 15;

// A scenario with a 20 x 10 rectangle at (30, 40) and no objects; every cell template 0.
struct TRadarScenario {
  TRadarScenario() : s("radar.ini") {
    s.MapX = 30;
    s.MapY = 40;
    s.MapWidth = 20;
    s.MapHeight = 10;
  }
  uint8_t At(int x, int y) const { return view.RadarImage[static_cast<size_t>(y * 128 + x)]; }
  bool Update() { return view.UpdateRadar(s, mask); }
  void SetTemplate(int x, int y, uint16_t t) { s.Templates[static_cast<size_t>(y * 128 + x)] = t; }
  // Inserts a map object with the spans given (as its picture would have set them).
  template <typename T>
  T* Add(std::unique_ptr<T> object, int spanX = 0, int spanY = 0) {
    object->SpanX = spanX;
    object->SpanY = spanY;
    object->UpdateKey();
    T* raw = object.release();
    s.InsertObject(raw);
    return raw;
  }
  int32_t mask = AllMapKinds;
  TScenario s;
  TScenarioView view;
};

int ColourOf(const char* templateId) { return TemplateTypes.RadarColor(TemplateTypes.IndexByID(templateId)); }

std::unique_ptr<TUnit> UnitAt(int x, int y, int house = 0) {
  return std::make_unique<TUnit>(y * 128 + x, 0, 0, "None", 256, house, 0);
}

}  // namespace

// Redrawing happens once per change: the view's dirty flag, a change the scenario counted or a
// changed layer mask.
TEST(Radar, RedrawsOnlyWhenDirtyOrTheMaskChanged) {
  TRadarScenario r;
  EXPECT_TRUE(r.Update());
  EXPECT_FALSE(r.view.RadarDirty);
  EXPECT_EQ(r.view.RadarLayers, AllMapKinds);
  EXPECT_FALSE(r.Update());

  // A change of terrain the scenario does not count is not seen: RadarChanged is the contract.
  const uint16_t water = static_cast<uint16_t>(TemplateTypes.IndexByID("W1"));
  r.SetTemplate(35, 45, water);
  EXPECT_FALSE(r.Update());
  EXPECT_EQ(r.At(35, 45), ColourOf("CLEAR1"));
  r.s.RadarChanged();
  EXPECT_TRUE(r.Update());
  EXPECT_EQ(r.At(35, 45), ColourOf("W1"));
  EXPECT_FALSE(r.Update());

  // The view's own flag: the highlighted trigger changed, so its cell triggers light up.
  r.Add(std::make_unique<TCellTrigger>(45 * 128 + 36, "Go"));
  r.view.SelectedCellTrigger = "GO";
  EXPECT_FALSE(r.Update());
  EXPECT_EQ(r.At(36, 45), ColourOf("CLEAR1"));
  r.view.RadarDirty = true;
  EXPECT_TRUE(r.Update());
  EXPECT_EQ(r.At(36, 45), 5);

  r.mask = AllMapKinds & ~TObjectKind::Unit;
  EXPECT_TRUE(r.Update());
  EXPECT_EQ(r.view.RadarLayers, r.mask);
  EXPECT_FALSE(r.Update());
}

// Terrain inside the rectangle by its template's radar colour; the frame of colour 15 just outside
// it; everything else 0, whatever the grid holds there.
TEST(Radar, TerrainInsideTheRectangleFramedByColour15) {
  TRadarScenario r;
  const uint16_t water = static_cast<uint16_t>(TemplateTypes.IndexByID("W1"));
  const uint16_t shore = static_cast<uint16_t>(TemplateTypes.IndexByID("SH01"));
  ASSERT_NE(ColourOf("W1"), ColourOf("CLEAR1"));
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) r.SetTemplate(x, y, water);
  r.SetTemplate(30, 40, shore);
  r.SetTemplate(31, 40, NoTemplate);
  r.SetTemplate(32, 40, 400);  // the last row of the table
  r.SetTemplate(33, 40, 401);  // outside the table
  r.SetTemplate(34, 40, 0);
  ASSERT_TRUE(r.Update());

  struct Row {
    int x, y, colour;
  };
  const std::vector<Row> rows = {
      {30, 40, ColourOf("SH01")},
      {31, 40, ColourOf("CLEAR1")},  // 65535 is template 0
      {32, 40, TemplateTypes.RadarColor(400)},
      {33, 40, 0},
      {34, 40, ColourOf("CLEAR1")},
      {49, 49, ColourOf("W1")},  // last cell of the rectangle
      {29, 39, Frame},           // the frame's corners
      {50, 39, Frame},
      {29, 50, Frame},
      {50, 50, Frame},
      {40, 39, Frame},  // its four sides
      {40, 50, Frame},
      {29, 45, Frame},
      {50, 45, Frame},
      {28, 45, 0},  // outside the frame the water is not drawn
      {51, 45, 0},
      {40, 38, 0},
      {40, 51, 0},
      {0, 0, 0},
      {127, 127, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("cell " + std::to_string(row.x) + "," + std::to_string(row.y));
    EXPECT_EQ(r.At(row.x, row.y), row.colour);
  }
}

// Objects paint their footprint clipped to the rectangle, later ones over earlier ones; objects
// without a radar colour, and objects of hidden kinds, leave the terrain.
TEST(Radar, ObjectsPaintTheirClippedFootprintInListOrder) {
  TRadarScenario r;
  const int clear = ColourOf("CLEAR1");
  // A 3 x 2 structure on the rectangle's last column 49: clipped there (column 50 is the frame's,
  // column 51 stays empty).
  auto* edge = r.Add(std::make_unique<TBuilding>(44 * 128 + 49, 0, 0, 0, "None", 256, 0, 0), 2, 1);
  // A 4 x 4 structure over the rectangle's bottom-left corner.
  r.Add(std::make_unique<TBuilding>(48 * 128 + 28, 0, 0, 0, "None", 256, 0, 0), 3, 3);
  // A unit on the first structure's last row and column sorts after it (same row and column, higher
  // kind bit), so it paints over it.
  r.Add(UnitAt(49, 45));
  r.Add(std::make_unique<TOverlay>(42 * 128 + 35, 5));  // GOLD01
  r.Add(std::make_unique<TOverlay>(42 * 128 + 36, 9));  // GEM01
  r.Add(std::make_unique<TWayPoint>(42 * 128 + 37, 3));
  r.Add(std::make_unique<TTerrain>(42 * 128 + 38, 0));
  r.Add(std::make_unique<TSmudge>(42 * 128 + 39, 0, 0));
  r.Add(UnitAt(10, 10));  // outside the rectangle: not drawn at all
  ASSERT_TRUE(r.Update());

  uint8_t building = 0, unit = 0;
  ASSERT_TRUE(edge->GetRadarColor(building, TMapMarks()));
  ASSERT_TRUE(UnitAt(0, 0)->GetRadarColor(unit, TMapMarks()));
  ASSERT_NE(building, unit);
  struct Row {
    int x, y, colour;
  };
  const std::vector<Row> rows = {
      {49, 44, building}, {50, 44, Frame},  {51, 44, 0},        {51, 45, 0},        {48, 44, clear},
      {49, 46, clear},                                    // SpanY 1: rows 44 and 45 only
      {49, 45, unit},                                     // the unit paints over the structure
      {28, 48, 0},        {29, 49, Frame},  {30, 48, building}, {31, 49, building}, {30, 50, Frame},
      {31, 51, 0},        {32, 49, clear},
      {35, 42, 83},       {36, 42, 211},                  // ore and gems by overlay type
      {37, 42, clear},                                    // waypoints are not shown
      {38, 42, 127},      {39, 42, 0},                    // terrain objects 127, smudges 0
      {10, 10, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("cell " + std::to_string(row.x) + "," + std::to_string(row.y));
    EXPECT_EQ(r.At(row.x, row.y), row.colour);
  }
}

// Hiding a layer redraws the radar without that layer; showing it again brings it back.
TEST(Radar, AChangedMaskRedrawsWithoutTheHiddenLayer) {
  TRadarScenario r;
  r.Add(UnitAt(35, 45));
  r.Add(std::make_unique<TTerrain>(45 * 128 + 36, 0));
  ASSERT_TRUE(r.Update());
  ASSERT_NE(r.At(35, 45), ColourOf("CLEAR1"));
  ASSERT_EQ(r.At(36, 45), 127);

  r.mask = AllMapKinds & ~TObjectKind::Unit;
  ASSERT_TRUE(r.Update());
  EXPECT_EQ(r.At(35, 45), ColourOf("CLEAR1"));
  EXPECT_EQ(r.At(36, 45), 127);

  r.mask = AllMapKinds;
  ASSERT_TRUE(r.Update());
  EXPECT_NE(r.At(35, 45), ColourOf("CLEAR1"));
}

// Team types share the kind mask with map objects but are no map objects: a mask naming every kind
// must not treat them as one.
TEST(Radar, AiObjectsInTheMaskAreIgnored) {
  TRadarScenario r;
  r.mask = TObjectKind::All;
  auto team = std::make_unique<TTeamType>();
  r.s.InsertObject(team.release());
  r.Add(UnitAt(35, 45));
  ASSERT_TRUE(r.Update());
  EXPECT_NE(r.At(35, 45), ColourOf("CLEAR1"));
}

// The rectangle's fields are public; values the loader never produces must not draw outside the
// picture (the sanitizers watch the writes).
TEST(Radar, OddRectanglesStayInsideThePicture) {
  struct Row {
    int x, y, w, h;
  };
  const std::vector<Row> rows = {{0, 0, 128, 128}, {-5, -5, 200, 200}, {127, 127, 10, 10}, {2000000000, 3, 2000000000, 5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y) + " " + std::to_string(row.w) + "x" +
                 std::to_string(row.h));
    TRadarScenario r;
    r.s.MapX = row.x;
    r.s.MapY = row.y;
    r.s.MapWidth = row.w;
    r.s.MapHeight = row.h;
    r.Add(UnitAt(127, 127), 3, 3);
    EXPECT_TRUE(r.Update());
  }
  // A rectangle filling the map: its frame would lie outside and is not drawn; corner cells are terrain.
  TRadarScenario r;
  r.s.MapX = 0;
  r.s.MapY = 0;
  r.s.MapWidth = 128;
  r.s.MapHeight = 128;
  ASSERT_TRUE(r.Update());
  EXPECT_EQ(r.At(0, 0), ColourOf("CLEAR1"));
  EXPECT_EQ(r.At(127, 127), ColourOf("CLEAR1"));
}
