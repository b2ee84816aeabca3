#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/GameDataFixture.h"
#include "graphics/GrData.h"
#include "graphics/ImageUtils.h"
#include "graphics/TextDrawing.h"
#include "scenario/HouseObjects.h"
#include "scenario/ImageCachePictures.h"
#include "scenario/MapObjects.h"
#include "scenario/MapView.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"
#include "scenario/TeamType.h"

using namespace gamedatatest;

namespace {

// Colours of the fixture's pictures: clear of the house ramp 80..95, of the shadow colour 4 and of
// the colours the view draws itself (0, 5, 15, 208).
constexpr uint8_t DesertClear = 16;  // + icon 0..15
constexpr uint8_t SnowClear = 100;   // + icon 0..15
constexpr uint8_t DesertWater = 60;  // + icon 0..3
constexpr uint8_t UnitColour = 40;
constexpr uint8_t BigUnitColour = 41;
constexpr uint8_t StructureColour = 42;
constexpr uint8_t TreeColour = 43;
constexpr uint8_t WallColour = 120;  // + connection 0..15

const int Jeep = UnitTypes.IndexByID("JEEP");
const int Tank = UnitTypes.IndexByID("1TNK");
const int Pillbox = BuildingTypes.IndexByID("PBOX");
const int Tree = TerrainTypes.IndexByID("T01");
const int Water = TemplateTypes.IndexByID("W1");
const int Shore = TemplateTypes.IndexByID("SH01");  // no file in any theater

// A picture of w x h in `colour` with a transparent first row and a shadow (colour 4) second row.
Bytes MarkedSprite(int w, int h, int frames, uint8_t colour) {
  return SpriteOf(w, h, frames, [w, colour](int, Bytes& px) {
    px.assign(px.size(), colour);
    for (int x = 0; x < w; ++x) {
      px[static_cast<size_t>(x)] = 0;
      px[static_cast<size_t>(w + x)] = 4;
    }
  });
}

// A tiny data set and its image cache, the adapter installed as the objects' pictures.
// Desert: CLEAR1 (4 x 4 cells, icon i in colour 16 + i), W1 (2 x 2, colour 60 + i), T01 (24 x 48).
// Snow: CLEAR1 in colours 100 + i. Winter: nothing. General: a 20 x 10 JEEP, a 40 x 40 1TNK, a
// 48 x 48 PBOX, sandbags in 16 connection frames of colour 120 + frame.
struct TTinySet {
  TTinySet() : scope(&sink) {
    TFiles conquer;
    conquer["JEEP.SHP"] = MarkedSprite(20, 10, 32, UnitColour);
    conquer["1TNK.SHP"] = MarkedSprite(40, 40, 64, BigUnitColour);
    conquer["PBOX.SHP"] = MarkedSprite(48, 48, 1, StructureColour);
    conquer["SBAG.SHP"] = FrameSprite(24, 24, 16, WallColour);
    data.ConquerMix = MemoryArchive(conquer);
    data.DesertMix = MemoryArchive({{"CLEAR1.DES", TemplateOf(4, 4, DesertClear)},
                                    {"W1.DES", TemplateOf(2, 2, DesertWater)},
                                    {"T01.DES", MarkedSprite(24, 48, 1, TreeColour)}});
    data.SnowMix = MemoryArchive({{"CLEAR1.SNO", TemplateOf(4, 4, SnowClear)}});
    data.WinterMix = MemoryArchive(Marked("winter"));
    cache = std::make_unique<TGrData>(data);
    pictures = std::make_unique<TImageCachePictures>(*cache);
    previous = SetObjectPictures(pictures.get());
  }
  ~TTinySet() { SetObjectPictures(previous); }
  TRecordingSink sink;
  TScopedMessageSink scope;
  TGameData data;
  std::unique_ptr<TGrData> cache;
  std::unique_ptr<TImageCachePictures> pictures;
  TObjectPictures* previous = nullptr;
};

// Keeps the program-wide trigger-name switch as it was.
struct TKeepTriggerNames {
  bool saved = ShowTriggerNames;
  ~TKeepTriggerNames() { ShowTriggerNames = saved; }
};

// A scenario of the theater given, rectangle (1, 1, 126, 126), every cell template 0.
struct TViewScenario {
  explicit TViewScenario(TTinySet& set, int theater = 0) : s("view.ini") {
    s.Theater = theater;
    set.cache->SetTheater(theater);
  }
  void SetCell(int x, int y, uint16_t t, uint8_t icon) {
    s.Templates[static_cast<size_t>(y * 128 + x)] = t;
    s.Icons[static_cast<size_t>(y * 128 + x)] = icon;
  }
  template <typename T>
  T* Add(std::unique_ptr<T> object) {
    T* raw = object.release();
    s.InsertObject(raw);
    return raw;
  }
  TScenario s;
  // What the editor keeps beside the scenario: the block, the highlights, the radar picture.
  TScenarioView state;
};

std::unique_ptr<TUnit> UnitAt(int x, int y, int type) {
  return std::make_unique<TUnit>(y * 128 + x, 0, 0, "None", 256, 0, type);
}

// The ground colour of a map pixel in the fixture's desert or snow, following the rule for plain
// ground; 0 off the map and for templates the theater lacks.
uint8_t GroundAt(const TScenario& s, int mx, int my) {
  if (mx < 0 || my < 0 || mx >= 3072 || my >= 3072 || s.Theater == 2) return 0;
  const int c = mx / 24, r = my / 24;
  const size_t cell = static_cast<size_t>(r * 128 + c);
  const int t = s.Templates[cell];
  if (t == 0 || t == 0xFFFF) return static_cast<uint8_t>((s.Theater == 1 ? SnowClear : DesertClear) + (c + 4 * r) % 16);
  if (t == Water && s.Theater == 0 && s.Icons[cell] < 4) return static_cast<uint8_t>(DesertWater + s.Icons[cell]);
  return 0;
}

// The picture of the ground alone plus the map bounds, built pixel by pixel: what the view must
// show where no object, grid or block is drawn.
TRawImage GroundWithBounds(const TScenario& s, int ox, int oy, int w, int h) {
  TRawImage expected(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) expected.At(x, y) = GroundAt(s, ox + x, oy + y);
  DrawVLine(expected, s.MapX * 24 - ox - 1, 0, h - 1, 5);
  DrawVLine(expected, (s.MapX + s.MapWidth) * 24 - ox, 0, h - 1, 5);
  DrawHLine(expected, s.MapY * 24 - oy - 1, 0, w - 1, 5);
  DrawHLine(expected, (s.MapY + s.MapHeight) * 24 - oy, 0, w - 1, 5);
  return expected;
}

// The first differing pixel, or "" when both pictures are alike.
std::string Difference(const TRawImage& expected, const TRawImage* actual) {
  if (!actual) return "no picture";
  if (actual->Width() != expected.Width() || actual->Height() != expected.Height())
    return "size " + std::to_string(actual->Width()) + "x" + std::to_string(actual->Height()) + ", expected " +
           std::to_string(expected.Width()) + "x" + std::to_string(expected.Height());
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (expected.At(x, y) != actual->At(x, y))
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(actual->At(x, y)) +
               ", expected " + std::to_string(expected.At(x, y));
  return "";
}

TMapView ViewOf(int ox, int oy, int w, int h) {
  TMapView view;
  SetPoint(view.ViewOrigin, ox, oy);
  SetPoint(view.ViewSize, w, h);
  return view;
}

}  // namespace

// Ground and bounds for views anywhere on the map: at the origin, across the bounds, at the right and
// bottom ends (the cell range clamped to 127), and reaching off the map (colour 0 there). Template
// 0xFFFF is plain ground, plain ground ignores the icon grid, a template the theater lacks is black.
TEST(MapView, GroundTilesAndBoundsForAnyView) {
  TTinySet set;
  ASSERT_EQ(set.cache->Status, TGrData::StatusOk);
  struct Row {
    int theater, ox, oy, w, h;
  };
  const std::vector<Row> rows = {
      {0, 0, 0, 100, 80},      {0, 5, 7, 61, 53},         {0, 3000, 3010, 72, 62}, {0, 2972, 3022, 100, 50},
      {1, 13, 0, 50, 50},      {0, 3060, 3060, 40, 30},   {0, -30, -7, 70, 60},    {0, 1190, 1190, 2, 2},
      {2, 0, 0, 30, 30},  // winter holds no templates: everything black but the bounds
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("theater " + std::to_string(row.theater) + " view " + std::to_string(row.ox) + "," +
                 std::to_string(row.oy) + " " + std::to_string(row.w) + "x" + std::to_string(row.h));
    TViewScenario v(set, row.theater);
    for (int i = 0; i < 128; ++i) {
      v.SetCell(i, 0, 0xFFFF, 9);
      v.SetCell(127, i, static_cast<uint16_t>(Water), static_cast<uint8_t>(i % 4));
      v.SetCell(i, 127, static_cast<uint16_t>(Shore), 0);
      v.SetCell(i, 49, 0, 13);  // the icon grid is ignored for plain ground
    }
    v.SetCell(0, 1, 500, 0);  // outside the template table: black
    v.SetCell(1, 1, static_cast<uint16_t>(Water), 200);  // an icon outside the template: black
    TMapView view = ViewOf(row.ox, row.oy, row.w, row.h);
    ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
    EXPECT_EQ(Difference(GroundWithBounds(v.s, row.ox, row.oy, row.w, row.h), view.ScreenBuffer()), "");
  }
}

// Objects: copied transparently (0 not drawn, 4 drawn as 0) at their cell plus their offset, in the
// stored order; clipped, not dropped, when the picture starts outside the view; rejected by their
// footprint even when the picture would reach into the view; hidden kinds not drawn.
TEST(MapView, ObjectsAtTheirOffsetsInStoredOrderClippedAndRejectedByFootprint) {
  TTinySet set;
  TViewScenario v(set);
  // Jeep 20 x 10 centred in cell (6, 3): offset (2, 7).
  TUnit* jeep = v.Add(UnitAt(6, 3, Jeep));
  ASSERT_EQ(jeep->OffsetX, 2);
  ASSERT_EQ(jeep->OffsetY, 7);
  // A pillbox (48 x 48, two cells each way) on cells (8..9, 2..3) and a jeep on its last cell: the
  // jeep sorts after it and is drawn over it.
  v.Add(std::make_unique<TBuilding>(2 * 128 + 8, 0, 0, 0, "None", 256, 0, Pillbox));
  v.Add(UnitAt(9, 3, Jeep));
  // A 40 x 40 tank on cell (4, 1) reaches 8 pixels into cell 5, but the view starts at column 5:
  // its footprint misses the view and it is not drawn. The tank on (5, 4) starts 5 pixels left of
  // the view and is clipped.
  v.Add(UnitAt(4, 1, Tank));
  v.Add(UnitAt(5, 4, Tank));
  // A tree (24 x 48) whose footprint is cells (7, 5) and (7, 6).
  v.Add(std::make_unique<TTerrain>(5 * 128 + 7, Tree));

  const int ox = 125, oy = 30, w = 150, h = 140;
  TRawImage expected = GroundWithBounds(v.s, ox, oy, w, h);
  // Each object by hand, in drawing order, from the description of its picture.
  auto put = [&](int mx, int my, int pw, int ph, uint8_t colour) {
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) {
        const int sx = mx + x - ox, sy = my + y - oy;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h || y == 0) continue;
        expected.At(sx, sy) = y == 1 ? 0 : colour;
      }
  };
  put(6 * 24 + 2, 3 * 24 + 7, 20, 10, UnitColour);   // row 3 first: the jeep on (6, 3)
  put(8 * 24, 2 * 24, 48, 48, StructureColour);      // then the pillbox (last row 3, column 8)
  put(9 * 24 + 2, 3 * 24 + 7, 20, 10, UnitColour);   // the jeep on (9, 3)
  put(5 * 24 - 8, 4 * 24 - 8, 40, 40, BigUnitColour);
  put(7 * 24, 5 * 24, 24, 48, TreeColour);

  TMapView view = ViewOf(ox, oy, w, h);
  ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
  EXPECT_EQ(Difference(expected, view.ScreenBuffer()), "");

  // Without the unit layer only the pillbox and the tree remain.
  TRawImage withoutUnits = GroundWithBounds(v.s, ox, oy, w, h);
  expected = withoutUnits;
  put(8 * 24, 2 * 24, 48, 48, StructureColour);
  put(7 * 24, 5 * 24, 24, 48, TreeColour);
  view.VisibleMask = TMapView::DefaultVisibleMask & ~TObjectKind::Unit;
  ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
  EXPECT_EQ(Difference(expected, view.ScreenBuffer()), "");

  // A mask with every bit, team types and triggers among them: those are not drawn.
  auto team = std::make_unique<TTeamType>();
  v.s.InsertObject(team.release());
  view.VisibleMask = TObjectKind::All;
  EXPECT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
}

// The marks of the scenario's view reach the pictures: its waypoint and the cell triggers of its
// trigger (held upper-cased) are drawn in the highlight colour, every other one as ever.
TEST(MapView, TheViewsMarksHighlightItsWaypointAndCellTriggers) {
  TTinySet set;
  TKeepTriggerNames keep;
  ShowTriggerNames = false;
  TViewScenario v(set);
  v.Add(std::make_unique<TWayPoint>(3 * 128 + 3, 7));
  v.Add(std::make_unique<TWayPoint>(3 * 128 + 5, 8));
  v.Add(std::make_unique<TCellTrigger>(3 * 128 + 7, "Go"));
  v.Add(std::make_unique<TCellTrigger>(3 * 128 + 9, "Stop"));
  const int columns[] = {3, 5, 7, 9};
  struct Row {
    int32_t waypoint;
    std::string trigger;
    std::array<bool, 4> lit;
  };
  const std::vector<Row> rows = {
      {-1, "", {false, false, false, false}}, {7, "", {true, false, false, false}},
      {8, "GO", {false, true, true, false}},  {-1, "STOP", {false, false, false, true}},
      {-1, "Go", {false, false, false, false}},
  };
  TMapView view = ViewOf(48, 48, 240, 72);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.waypoint) + " " + r.trigger);
    v.state.SelectedWaypoint = r.waypoint;
    v.state.SelectedCellTrigger = r.trigger;
    ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
    const TRawImage& screen = *view.ScreenBuffer();
    for (size_t i = 0; i < 4; ++i) {
      int highlighted = 0;  // pixels of the highlight colour in the object's cell
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) highlighted += screen.At(columns[i] * 24 - 48 + x, 3 * 24 - 48 + y) == 5;
      EXPECT_EQ(highlighted > 0, r.lit[i]) << "column " << columns[i];
    }
  }
}

// Walls are drawn with the connections UpdateFences computes before the objects are drawn.
TEST(MapView, WallsAreConnectedBeforeDrawing) {
  TTinySet set;
  TViewScenario v(set);
  v.Add(std::make_unique<TOverlay>(10 * 128 + 10, 0));  // SBAG
  v.Add(std::make_unique<TOverlay>(10 * 128 + 11, 0));
  ASSERT_TRUE(v.s.FencesDirty);
  TMapView view = ViewOf(240, 240, 48, 24);
  ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
  EXPECT_FALSE(v.s.FencesDirty);
  EXPECT_EQ(view.ScreenBuffer()->At(5, 5), WallColour + 2);   // east neighbour
  EXPECT_EQ(view.ScreenBuffer()->At(29, 5), WallColour + 8);  // west neighbour
}

// Grid dots at every cell corner inside the view, colour 15, or 0 in the snow theater; nothing else
// of the picture changes.
TEST(MapView, GridDotsAtCellCornersByTheater) {
  TTinySet set;
  struct Row {
    int theater, ox, oy;
    uint8_t colour;
  };
  const std::vector<Row> rows = {{0, 5, 7, 15}, {1, 5, 7, 0}, {2, 0, 0, 15}, {0, 48, 24, 15}};
  for (const Row& row : rows) {
    SCOPED_TRACE("theater " + std::to_string(row.theater) + " origin " + std::to_string(row.ox) + "," +
                 std::to_string(row.oy));
    TViewScenario v(set, row.theater);
    const int w = 75, h = 53;
    TRawImage expected = GroundWithBounds(v.s, row.ox, row.oy, w, h);
    for (int y = 24 - row.oy % 24; y < h; y += 24)
      for (int x = 24 - row.ox % 24; x < w; x += 24) expected.At(x, y) = row.colour;
    TMapView view = ViewOf(row.ox, row.oy, w, h);
    view.Grid = true;
    ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
    EXPECT_EQ(Difference(expected, view.ScreenBuffer()), "");
  }
}

// The map bounds: one-pixel lines just outside the playable rectangle, across the whole view.
TEST(MapView, BoundsFrameThePlayableRectangle) {
  TTinySet set;
  TViewScenario v(set);
  v.s.MapX = 2;
  v.s.MapY = 3;
  v.s.MapWidth = 10;
  v.s.MapHeight = 11;
  TMapView view = ViewOf(10, 20, 300, 340);
  ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
  const TRawImage& screen = *view.ScreenBuffer();
  for (int y = 0; y < 340; ++y) {
    EXPECT_EQ(screen.At(2 * 24 - 10 - 1, y), 5);
    EXPECT_EQ(screen.At(12 * 24 - 10, y), 5);
  }
  for (int x = 0; x < 300; ++x) {
    EXPECT_EQ(screen.At(x, 3 * 24 - 20 - 1), 5);
    EXPECT_EQ(screen.At(x, 14 * 24 - 20), 5);
  }
  EXPECT_EQ(Difference(GroundWithBounds(v.s, 10, 20, 300, 340), &screen), "");
}

// The selection block: its outline and two labels, 208 (0 in snow); a 1 x 1 block at (10, 20) reads
// 10:20 (1:1) above and below it.
TEST(MapView, SelectionBlockWithItsLabels) {
  TTinySet set;
  struct Row {
    int theater;
    TPoint start, end;
    uint8_t colour;
    std::string above, below;
  };
  const std::vector<Row> rows = {
      {0, {10, 20}, {10, 20}, 208, "10:20 (1:1)", "10:20 (1:1)"},
      {1, {10, 20}, {10, 20}, 0, "10:20 (1:1)", "10:20 (1:1)"},
      {0, {8, 19}, {12, 21}, 208, "8:19 (5:3)", "12:21 (5:3)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.above + " / " + row.below + " theater " + std::to_string(row.theater));
    TViewScenario v(set, row.theater);
    v.state.BlockSelected = true;
    v.state.BlockStart = row.start;
    v.state.BlockEnd = row.end;
    const int ox = 150, oy = 400, w = 250, h = 200;
    TRawImage expected = GroundWithBounds(v.s, ox, oy, w, h);
    // Labels drawn on a blank picture show which pixels the text sets.
    const int left = row.start.x * 24 - ox, right = (row.end.x + 1) * 24 - ox - 1;
    const int top = row.start.y * 24 - oy, bottom = (row.end.y + 1) * 24 - oy - 1;
    TRawImage labels(w, h);
    labels.Fill(1);
    DrawText(labels, left - 20, top - 18, row.above, 2);
    DrawText(labels, right - 20, bottom + 4, row.below, 2);
    int labelPixels = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool onOutline = ((x == left || x == right) && y >= top && y <= bottom) ||
                               ((y == top || y == bottom) && x >= left && x <= right);
        if (onOutline || labels.At(x, y) == 2) expected.At(x, y) = row.colour;
        labelPixels += labels.At(x, y) == 2;
      }
    ASSERT_GT(labelPixels, 40);
    TMapView view = ViewOf(ox, oy, w, h);
    ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
    EXPECT_EQ(Difference(expected, view.ScreenBuffer()), "");
  }
}

// Magnified levels: a 401 x 301 control gives a 201 x 151 view at 200 % (the classic switch or the
// level) and a 101 x 76 view at 400 %; each map pixel is a 2 x 2 or 4 x 4 square of the 100 %
// picture, grid and block included.
TEST(MapView, MagnifiedLevelsScaleThe100PercentPicture) {
  TTinySet set;
  TViewScenario v(set);
  v.Add(UnitAt(3, 3, Jeep));
  v.state.BlockSelected = true;
  v.state.BlockStart = {2, 2};
  v.state.BlockEnd = {4, 5};
  const struct {
    bool classic;
    int percent, factor, viewW, viewH;
  } rows[] = {{true, 200, 2, 201, 151}, {false, 200, 2, 201, 151}, {false, 400, 4, 101, 76}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.percent) + (row.classic ? " (Zoom)" : ""));
    TMapView zoomed = ViewOf(17, 9, 0, 0);
    if (row.classic)
      zoomed.Zoom = true;
    else
      ASSERT_TRUE(zoomed.SetZoomPercent(row.percent));
    EXPECT_EQ(zoomed.ZoomPercent(), row.percent);
    zoomed.Grid = true;
    zoomed.SetImageSize(401, 301);
    EXPECT_EQ(zoomed.ViewSize.x, row.viewW);
    EXPECT_EQ(zoomed.ViewSize.y, row.viewH);
    ASSERT_TRUE(zoomed.DrawScreen(v.s, v.state, *set.cache));

    TMapView plain = ViewOf(17, 9, row.viewW, row.viewH);
    plain.Grid = true;
    ASSERT_TRUE(plain.DrawScreen(v.s, v.state, *set.cache));
    TRawImage expected(row.viewW * row.factor, row.viewH * row.factor);
    for (int y = 0; y < expected.Height(); ++y)
      for (int x = 0; x < expected.Width(); ++x)
        expected.At(x, y) = plain.ScreenBuffer()->At(x / row.factor, y / row.factor);
    EXPECT_EQ(Difference(expected, zoomed.ScreenBuffer()), "");
  }
  TMapView back = ViewOf(17, 9, 0, 0);
  back.Zoom = true;
  back.Zoom = false;
  back.SetImageSize(401, 301);
  EXPECT_EQ(back.ViewSize.x, 401);
  EXPECT_EQ(back.ViewSize.y, 301);
}

// Below 100 %, screen pixel (X, Y) shows map pixel (origin + kX, origin + kY) of the 100 % picture's
// ground and objects: views aligned to k and not, objects clipped at the view's edges, a view of a
// size that is no multiple of k (its picture rounded up).
TEST(MapView, ShrunkLevelsSampleTheGroundAndObjectsOfThe100PercentPicture) {
  TTinySet set;
  TViewScenario v(set);
  v.SetCell(10, 6, static_cast<uint16_t>(Water), 1);
  v.Add(UnitAt(6, 3, Jeep));
  v.Add(std::make_unique<TBuilding>(2 * 128 + 8, 0, 0, 0, "None", 256, 0, Pillbox));
  v.Add(UnitAt(9, 3, Jeep));
  v.Add(UnitAt(4, 2, Tank));  // starts left of the view and is clipped
  v.Add(std::make_unique<TTerrain>(5 * 128 + 7, Tree));
  const struct {
    int percent, k, ox, oy, w, h;
  } rows[] = {{50, 2, 101, 62, 803, 601}, {25, 4, 101, 62, 803, 601}, {25, 4, 96, 48, 400, 300},
              {50, 2, 100, 51, 2, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.percent) + "% at " + std::to_string(row.ox) + "," + std::to_string(row.oy));
    TMapView plain = ViewOf(row.ox, row.oy, row.w, row.h);
    ASSERT_TRUE(plain.DrawScreen(v.s, v.state, *set.cache));
    TMapView shrunk = ViewOf(row.ox, row.oy, row.w, row.h);
    ASSERT_TRUE(shrunk.SetZoomPercent(row.percent));
    ASSERT_TRUE(shrunk.DrawScreen(v.s, v.state, *set.cache));
    TRawImage expected((row.w + row.k - 1) / row.k, (row.h + row.k - 1) / row.k);
    for (int y = 0; y < expected.Height(); ++y)
      for (int x = 0; x < expected.Width(); ++x) expected.At(x, y) = plain.ScreenBuffer()->At(x * row.k, y * row.k);
    EXPECT_EQ(Difference(expected, shrunk.ScreenBuffer()), "");
  }
}

// What is drawn over the map stays visible below 100 %: the bounds as whole lines at the screen
// pixel holding the map's edge pixel, the grid dots or lines at the cells' corners and edges, the
// block's frame and labels at the screen's scale.
TEST(MapView, BoundsGridAndBlockAreDrawnAtTheScreensScaleWhenShrunk) {
  TTinySet set;
  TViewScenario v(set);
  v.s.MapX = 2;
  v.s.MapY = 3;
  v.s.MapWidth = 20;
  v.s.MapHeight = 10;
  v.state.BlockSelected = true;
  v.state.BlockStart = {8, 8};
  v.state.BlockEnd = {12, 9};
  for (const bool lines : {false, true}) {
    SCOPED_TRACE(lines ? "grid lines" : "grid dots");
    TMapView view = ViewOf(0, 0, 0, 0);
    ASSERT_TRUE(view.SetZoomPercent(25));
    view.Grid = true;
    view.GridLines = lines;
    view.SetImageSize(200, 150);
    ASSERT_EQ(view.ViewSize.x, 800);
    ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
    const TRawImage& screen = *view.ScreenBuffer();
    ASSERT_EQ(screen.Width(), 200);
    ASSERT_EQ(screen.Height(), 150);
    // The block's labels in the large font, drawn last: the frame's corners less 20 across and 18
    // above, 4 below.
    TRawImage labels(200, 150);
    labels.Fill(255);
    DrawText(labels, 48 - 20, 48 - 18, "8:8 (5:2)", TMapView::BlockColour);
    DrawText(labels, 77 - 20, 59 + 4, "12:9 (5:2)", TMapView::BlockColour);
    // Bounds: map pixels 47 and 528 (x), 71 and 312 (y), wherever no label covers them.
    for (int y = 0; y < 150; ++y) {
      if (labels.At(11, y) == 255) { EXPECT_EQ(screen.At(11, y), TMapView::BoundsColour) << y; }
      if (labels.At(132, y) == 255) { EXPECT_EQ(screen.At(132, y), TMapView::BoundsColour) << y; }
    }
    for (int x = 0; x < 200; ++x) {
      if (labels.At(x, 17) == 255) { EXPECT_EQ(screen.At(x, 17), TMapView::BoundsColour) << x; }
      if (labels.At(x, 78) == 255) { EXPECT_EQ(screen.At(x, 78), TMapView::BoundsColour) << x; }
    }
    // Grid: a corner every 6 screen pixels; between corners a line or the ground.
    EXPECT_EQ(screen.At(30, 90), TMapView::GridColour);
    EXPECT_EQ(screen.At(30, 93), lines ? TMapView::GridColour : GroundAt(v.s, 120, 372));
    EXPECT_EQ(screen.At(33, 93), GroundAt(v.s, 132, 372));
    // Block: cells 8..12 x 8..9 are screen pixels 48..77 x 48..59.
    EXPECT_EQ(screen.At(48, 53), TMapView::BlockColour);
    EXPECT_EQ(screen.At(77, 53), TMapView::BlockColour);
    EXPECT_EQ(screen.At(60, 48), TMapView::BlockColour);
    EXPECT_EQ(screen.At(60, 59), TMapView::BlockColour);
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x)
        if (labels.At(x, y) != 255) { ASSERT_EQ(screen.At(x, y), labels.At(x, y)) << x << "," << y; }
  }
}

// Labels stay readable at every level: below 100 % (and at any level with OutlineLabels) the trigger
// name of a unit, the number of a base entry and of a waypoint and the name of a cell trigger are drawn
// in outlined text where their pictures have them, at the screen's scale when shrunk and magnified
// with the picture otherwise. At 100 % with outlines, only outline pixels differ from the plain picture.
TEST(MapView, LabelsAreOutlinedAndReadableAtEveryLevel) {
  TTinySet set;
  TKeepTriggerNames keep;
  TViewScenario v(set);
  TUnit* unit = v.Add(std::make_unique<TUnit>(4 * 128 + 5, 0, 0, "T1", 256, 0, Jeep));
  TMapObject* waypoint = v.Add(std::make_unique<TWayPoint>(8 * 128 + 9, 7));
  TMapObject* trigger = v.Add(std::make_unique<TCellTrigger>(8 * 128 + 14, "GO"));
  TBuilding* base = v.Add(std::make_unique<TBase>(12 * 128 + 6, 3, Pillbox));
  ShowTriggerNames = true;
  struct TExpected {
    const TMapObject* object;
    std::string text;
    uint8_t colour;
    bool centred;
  };
  const TExpected labels[] = {{unit, "T1", 3, false}, {base, "3", 6, false}, {waypoint, "7", 6, true},
                              {trigger, "GO", 3, true}};
  constexpr int Ox = 48, Oy = 24, W = 600, H = 400;
  TMapView plain = ViewOf(Ox, Oy, W, H);
  ASSERT_TRUE(plain.DrawScreen(v.s, v.state, *set.cache));

  for (const int percent : {25, 50, 100, 200, 400}) {
    SCOPED_TRACE(percent);
    const int up = percent >= 100 ? percent / 100 : 1, k = percent < 100 ? 100 / percent : 1;
    TMapView view = ViewOf(Ox, Oy, W, H);
    ASSERT_TRUE(view.SetZoomPercent(percent));
    view.OutlineLabels = percent >= 100;
    ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
    const TRawImage& screen = *view.ScreenBuffer();
    ASSERT_EQ(screen.Width(), W * up / k);
    // The labels alone, on the scale they are drawn at (the 100 % one when magnified).
    TRawImage stamp(W / k, H / k);
    stamp.Fill(255);
    for (const TExpected& e : labels) {
      const TRawImage* picture = e.object->GetImage();
      ASSERT_NE(picture, nullptr);
      const int mx = e.object->X * 24 - Ox + e.object->OffsetX, my = e.object->Y * 24 - Oy + e.object->OffsetY;
      const int x = mx / k + (e.centred ? (picture->Width() / k - SmallTextWidth(e.text)) / 2 + 1 : 1);
      const int y = my / k + (e.centred ? (picture->Height() / k - 5) / 2 : 1);
      DrawSmallTextOutlined(stamp, x, y, e.text, e.colour, TMapView::LabelOutlineColour);
    }
    int textPixels = 0;
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) {
        const uint8_t want = stamp.At(x / up, y / up);
        if (want == 255) continue;
        ASSERT_EQ(screen.At(x, y), want) << x << "," << y;
        textPixels += want != TMapView::LabelOutlineColour;
      }
    EXPECT_GT(textPixels, 0);
    if (percent == 100) {
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
          if (screen.At(x, y) != plain.ScreenBuffer()->At(x, y)) {
            ASSERT_EQ(screen.At(x, y), TMapView::LabelOutlineColour) << x << "," << y;
          }
    }
  }
}

// The zoom levels and the geometry the window uses with them.
TEST(MapView, ZoomLevelsAndScreenGeometry) {
  TMapView view;
  EXPECT_EQ(view.ZoomPercent(), 100);
  EXPECT_FALSE(view.SetZoomPercent(300));
  EXPECT_FALSE(view.SetZoomPercent(0));
  EXPECT_EQ(view.ZoomPercent(), 100);
  ASSERT_TRUE(view.SetZoomPercent(200));
  EXPECT_TRUE(view.Zoom);  // the classic switch shows 200 %
  ASSERT_TRUE(view.SetZoomPercent(400));
  EXPECT_FALSE(view.Zoom);
  view.ZoomLevel = 33;  // no level
  EXPECT_EQ(view.ZoomPercent(), 100);

  const struct {
    int from, steps, to;
  } steps[] = {{100, 1, 200}, {100, -1, 50}, {25, -1, 25}, {400, 1, 400}, {50, 2, 200}, {25, 9, 400}, {77, 1, 200}};
  for (const auto& s : steps) EXPECT_EQ(TMapView::StepZoomLevel(s.from, s.steps), s.to) << s.from << " " << s.steps;

  // Screen and map pixels at each level, origin (100, 50).
  const struct {
    int percent;
    TPoint screen, map, back;
  } points[] = {{25, {10, 3}, {140, 62}, {10, 3}},  {50, {10, 3}, {120, 56}, {10, 3}},
                {100, {10, 3}, {110, 53}, {10, 3}}, {200, {11, 3}, {105, 51}, {10, 2}},
                {400, {-5, 7}, {98, 51}, {-8, 4}}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.percent);
    TMapView g;
    SetPoint(g.ViewOrigin, 100, 50);
    ASSERT_TRUE(g.SetZoomPercent(p.percent));
    const TPoint map = g.ScreenToMap(p.screen);
    EXPECT_EQ(map.x, p.map.x);
    EXPECT_EQ(map.y, p.map.y);
    const TPoint back = g.MapToScreen(map);
    EXPECT_EQ(back.x, p.back.x);
    EXPECT_EQ(back.y, p.back.y);
  }

  // Zooming around a screen pixel keeps the map pixel under it.
  TMapView around;
  SetPoint(around.ViewOrigin, 300, 200);
  const TPoint pointer{150, 90};
  const TPoint before = around.ScreenToMap(pointer);
  for (const int percent : {25, 400, 50, 200}) {
    ASSERT_TRUE(around.ZoomAround(percent, pointer));
    const TPoint after = around.ScreenToMap(pointer);
    EXPECT_EQ(after.x, before.x) << percent;
    EXPECT_EQ(after.y, before.y) << percent;
  }
  EXPECT_FALSE(around.ZoomAround(150, pointer));
  EXPECT_EQ(around.ZoomPercent(), 200);
}

// The buffer grows to exactly what a view needs and never shrinks; a smaller view after a larger one
// is still drawn exactly. Views that cannot be drawn leave it alone.
TEST(MapView, TheBufferGrowsAndIsReused) {
  TTinySet set;
  TViewScenario v(set);
  TMapView view = ViewOf(0, 0, 30, 20);
  ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
  EXPECT_EQ(view.ScreenBuffer()->Capacity(), 600);
  view.Zoom = true;
  ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
  EXPECT_EQ(view.ScreenBuffer()->Capacity(), 2400);
  EXPECT_EQ(view.ScreenBuffer()->Width(), 60);
  view.Zoom = false;
  SetPoint(view.ViewSize, 11, 7);
  SetPoint(view.ViewOrigin, 40, 50);
  ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
  EXPECT_EQ(view.ScreenBuffer()->Capacity(), 2400);
  EXPECT_EQ(Difference(GroundWithBounds(v.s, 40, 50, 11, 7), view.ScreenBuffer()), "");

  const TRawImage* before = view.ScreenBuffer();
  const std::vector<uint8_t> pixels(before->Pixels(), before->Pixels() + before->Size());
  struct Row {
    int w, h;
  };
  for (const Row& row : std::vector<Row>{{100, 1}, {100, 0}, {-1, 10}, {10, -1}, {5000, 10}, {10, 5000}}) {
    SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
    SetPoint(view.ViewSize, row.w, row.h);
    EXPECT_FALSE(view.DrawScreen(v.s, v.state, *set.cache));
    EXPECT_EQ(view.ScreenBuffer(), before);
    EXPECT_EQ(view.ScreenBuffer()->Width(), 11);
    EXPECT_EQ(std::vector<uint8_t>(before->Pixels(), before->Pixels() + before->Size()), pixels);
  }
}

// Types whose pictures are missing (no sprite in the archives) draw nothing and crash nothing; the
// ground beneath shows.
TEST(MapView, ObjectsWithoutPicturesDrawNothing) {
  TTinySet set;
  TViewScenario v(set);
  v.Add(UnitAt(2, 2, UnitTypes.IndexByID("2TNK")));
  v.Add(std::make_unique<TInfantry>(2 * 128 + 3, 0, 0, 0, "None", 256, 0, 0));
  v.Add(std::make_unique<TBuilding>(2 * 128 + 4, 0, 0, 0, "None", 256, 0, BuildingTypes.IndexByID("FACT")));
  v.Add(std::make_unique<TSmudge>(2 * 128 + 5, 0, 0));
  v.Add(std::make_unique<TOverlay>(2 * 128 + 6, 7));
  TMapView view = ViewOf(0, 0, 200, 100);
  ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
  EXPECT_EQ(Difference(GroundWithBounds(v.s, 0, 0, 200, 100), view.ScreenBuffer()), "");
}

// Trigger names follow bit 4096 of the visible mask; the other bits stay as they were.
TEST(MapView, SetVisibleMirrorsTheTriggerNameBit) {
  TKeepTriggerNames keep;
  TMapView view;
  view.SetVisible(TObjectKind::TriggerNames, false);
  EXPECT_FALSE(ShowTriggerNames);
  EXPECT_EQ(view.VisibleMask, TMapView::DefaultVisibleMask & ~TObjectKind::TriggerNames);
  view.SetVisible(TObjectKind::Unit | TObjectKind::Vessel, false);
  EXPECT_EQ(view.VisibleMask, 0x3FF & ~(TObjectKind::Unit | TObjectKind::Vessel));
  EXPECT_FALSE(ShowTriggerNames);
  view.SetVisible(TObjectKind::TriggerNames | TObjectKind::Unit, true);
  EXPECT_TRUE(ShowTriggerNames);
  EXPECT_EQ(view.VisibleMask, TMapView::DefaultVisibleMask & ~TObjectKind::Vessel);
}

// The radar picture: the scenario's radar (redrawn first) with the view's rectangle in colour 15.
TEST(MapView, RadarShowsTheViewRectangle) {
  TTinySet set;
  TViewScenario v(set);
  v.s.MapX = 1;
  v.s.MapY = 1;
  struct Row {
    int ox, oy, w, h;
    int left, top, right, bottom;
  };
  const std::vector<Row> rows = {
      {0, 0, 240, 120, 0, 0, 9, 4},
      {30, 50, 48, 24, 1, 2, 3, 3},
      {3000, 3000, 72, 72, 125, 125, 127, 127},
      {3000, 3000, 200, 200, 125, 125, 133, 133},  // beyond the map: the far lines are clipped away
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.ox) + "," + std::to_string(row.oy));
    v.state.RadarDirty = true;
    TMapView view = ViewOf(row.ox, row.oy, row.w, row.h);
    ASSERT_TRUE(view.DrawRadar(v.s, v.state));
    EXPECT_FALSE(v.state.RadarDirty);
    const TRawImage& radar = view.RadarPicture();
    ASSERT_EQ(radar.Width(), 128);
    ASSERT_EQ(radar.Height(), 128);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const bool onRectangle = ((x == row.left || x == row.right) && y >= row.top && y <= row.bottom) ||
                                 ((y == row.top || y == row.bottom) && x >= row.left && x <= row.right);
        const uint8_t want = onRectangle ? 15 : v.state.RadarImage[static_cast<size_t>(y * 128 + x)];
        if (radar.At(x, y) != want) {
          ADD_FAILURE() << "radar pixel " << x << "," << y << " is " << int{radar.At(x, y)};
          return;
        }
      }
    EXPECT_NE(v.state.RadarImage[64 * 128 + 64], 0);  // the radar was drawn
  }
  TMapView flat = ViewOf(0, 0, 100, 1);
  EXPECT_FALSE(flat.DrawRadar(v.s, v.state));
}

// Loading a scenario switches the image cache to its theater, so its ground comes from there.
TEST(MapView, LoadingAScenarioSwitchesTheCacheToItsTheater) {
  TTinySet set;
  ASSERT_TRUE(set.cache->SetTheater(0));
  TScenario s("snow.ini");
  const TScenarioView state;
  // The same view drawn before and after: no desert tile may survive into the snow picture.
  TMapView view = ViewOf(0, 0, 48, 48);
  ASSERT_TRUE(view.DrawScreen(s, state, *set.cache));
  EXPECT_EQ(Difference(GroundWithBounds(s, 0, 0, 48, 48), view.ScreenBuffer()), "");
  s.GetIni(std::string("[Map]\r\nTheater=SNOW\r\n\r\n"));
  ASSERT_EQ(s.Theater, 1);
  EXPECT_EQ(set.cache->Th, set.cache->Theaters[1].get());
  ASSERT_TRUE(view.DrawScreen(s, state, *set.cache));
  EXPECT_EQ(Difference(GroundWithBounds(s, 0, 0, 48, 48), view.ScreenBuffer()), "");
}

// Frames (the editor's selection) are drawn over the picture in their colours, clipped to the view,
// at the screen's scale when shrunk and magnified with the picture otherwise; none by default.
TEST(MapView, FramesOverThePictureAtEveryLevel) {
  TTinySet set;
  TViewScenario v(set);
  const std::vector<TMapView::TFrame> frames = {
      {48, 48, 95, 71, TMapView::SelectionColour},  // inside the view
      {0, 0, 30, 30, TMapView::SelectBoxColour},     // reaching beyond its top-left corner
      {2000, 2000, 2100, 2100, TMapView::SelectionColour},  // outside it
  };
  {
    SCOPED_TRACE("100 %");
    TMapView view = ViewOf(24, 24, 200, 150);
    ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
    const TRawImage plain = *view.ScreenBuffer();
    EXPECT_EQ(Difference(GroundWithBounds(v.s, 24, 24, 200, 150), &plain), "");
    view.Frames = frames;
    ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
    TRawImage expected = plain;
    for (const auto& f : {frames[0], frames[1]}) {
      DrawVLine(expected, f.X1 - 24, f.Y1 - 24, f.Y2 - 24, f.Colour);
      DrawVLine(expected, f.X2 - 24, f.Y1 - 24, f.Y2 - 24, f.Colour);
      DrawHLine(expected, f.Y1 - 24, f.X1 - 24, f.X2 - 24, f.Colour);
      DrawHLine(expected, f.Y2 - 24, f.X1 - 24, f.X2 - 24, f.Colour);
    }
    EXPECT_EQ(Difference(expected, view.ScreenBuffer()), "");
  }
  for (const int percent : {50, 200}) {
    SCOPED_TRACE(std::to_string(percent) + " %");
    TMapView view = ViewOf(0, 0, 0, 0);
    ASSERT_TRUE(view.SetZoomPercent(percent));
    view.SetImageSize(200, 150);
    view.Frames = {frames[0]};
    ASSERT_TRUE(view.DrawScreen(v.s, v.state, *set.cache));
    const TRawImage& screen = *view.ScreenBuffer();
    // Map pixels 48..95 x 48..71: screen pixels 24..47 x 24..35 at 50 %, 96..191 x 96..143 at 200 %.
    const int left = percent == 50 ? 24 : 96, right = percent == 50 ? 47 : 191;
    const int top = percent == 50 ? 24 : 96, bottom = percent == 50 ? 35 : 143;
    for (const auto& [x, y] : {std::pair{left, (top + bottom) / 2}, std::pair{right, (top + bottom) / 2},
                               std::pair{(left + right) / 2, top}, std::pair{(left + right) / 2, bottom}})
      EXPECT_EQ(screen.At(x, y), TMapView::SelectionColour) << x << "," << y;
    EXPECT_NE(screen.At(left + 3, top + 3), TMapView::SelectionColour);
  }
}
