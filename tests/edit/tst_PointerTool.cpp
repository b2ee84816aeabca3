// Placing, moving and deleting with the pointer, through the pointer tool and a fake window: what
// each gesture leaves in the scenario and in its undo history.
#include <gtest/gtest.h>

#include <random>

#include "PointerHarness.h"
#include "catalogue/MapObjectTypes.h"
#include "edit/BlockCommands.h"
#include "edit/ScenarioEdits.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "scenario/HouseObjects.h"
#include "scenario/ImageCachePictures.h"
#include "scenario/MapObjects.h"
#include "scenario/ObjectPictures.h"
#include "scenario/ScenarioSources.h"
#include "testutil/DemoDataDir.h"

using namespace edittest;

namespace {

// Loads the small scenario into a fake host that owns the document, with a pointer tool driven
// against it; loading messages are recorded.
struct Rig {
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TFakeHost> host;
  std::unique_ptr<TPointerTool> tool;
  Rig() {
    auto s = std::make_unique<TScenario>("small.ini");
    s->GetIni(SmallScenarioText());
    host = std::make_unique<TFakeHost>(std::move(s));
    tool = std::make_unique<TPointerTool>(*host);
  }
  TScenario& scenario() { return host->document.Scenario(); }
  TEditHistory& history() { return host->document.History(); }
  std::string dump() { return Dump(scenario()); }
  // A press and a release on the same cell; the default buttons are the left one alone.
  void Click(int32_t c, int32_t r, TButtons b = {true}) {
    tool->MouseDown(AtCell(c, r, b));
    tool->MouseUp(AtCell(c, r, b));
  }
  // Counts a kind by walking NextObject from -1 until it returns null.
  int Count(int32_t kind) {
    int n = 0;
    int32_t i = -1;
    while (scenario().NextObject(kind, i)) ++n;
    return n;
  }
};

}  // namespace

// The numbers fit 24-pixel cells: (30, 40) falls in cell (1, 1) at offset (6, 16), which is
// sub-position 3. The static SubPositionAt must agree with what the tool reports after a move.
TEST(PointerTool, SubPositionsAndCellsFromMapPixels) {
  struct Row {
    int32_t x, y, column, row, sub;
  };
  const Row rows[] = {{30, 40, 1, 1, 3}, {36, 36, 1, 1, 0}, {44, 30, 1, 1, 2}, {0, 0, 0, 0, 1}, {23, 23, 0, 0, 4}};
  Rig rig;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
    rig.host->mode = TEditMode::Templates;
    rig.tool->MouseMove(AtPixel(r.x, r.y));
    EXPECT_EQ(rig.tool->PointerCell().x, r.column);
    EXPECT_EQ(rig.tool->PointerCell().y, r.row);
    EXPECT_EQ(rig.tool->PointerSubPosition(), r.sub);
    EXPECT_EQ(TPointerTool::SubPositionAt(r.x, r.y), r.sub);
  }
}

// The control position becomes a map pixel by the zoom level: magnified levels divide, shrunk ones
// multiply, each from the scroll position at the control's top-left.
TEST(PointerTool, CellsFromControlPositionsAtEveryZoomLevel) {
  struct Row {
    int32_t percent, x, y, column, row, sub;
  };
  // Scroll position (240, 480): cell (10, 20) at the control's top-left.
  const Row rows[] = {
      {25, 0, 0, 10, 20, 1},     {25, 6, 12, 11, 22, 1},   {25, 100, 50, 26, 28, 0},
      {50, 12, 6, 11, 20, 3},    {50, 100, 50, 18, 24, 1}, {100, 30, 40, 11, 21, 3},
      {200, 60, 80, 11, 21, 3},  {200, 47, 47, 10, 20, 4}, {400, 96, 96, 11, 21, 1},
      {400, 95, 95, 10, 20, 4},  {400, 500, 300, 15, 23, 1},
  };
  // At 100% zoom, pixel (30, 40) becomes (270, 520), which is cell (11, 21). At 200%, (47, 47)
  // halves to 23, giving (263, 503), cell (10, 20) at offset (23, 23), sub-position 4. At 25%,
  // (100, 50) times 4 gives (640, 680), cell (26, 28).
  Rig rig;
  rig.host->scroll = {240, 480};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.percent) + "% at " + std::to_string(r.x) + "," + std::to_string(r.y));
    rig.host->zoomPercent = r.percent;
    rig.tool->MouseMove(AtPixel(r.x, r.y));
    EXPECT_EQ(rig.tool->PointerCell().x, r.column);
    EXPECT_EQ(rig.tool->PointerCell().y, r.row);
    EXPECT_EQ(rig.tool->PointerSubPosition(), r.sub);
  }
}

// Tentative placements follow the pointer while the button is held and leave nothing behind.
TEST(PointerTool, TentativePlacementsLeaveNoTraceAfterRelease) {
  struct Row {
    int mode;
    int32_t type;
  };
  // Every placing mode is tried with some type; the press must show a tentative object, and after
  // dragging and releasing, the dump, the history and Modified must all be as they were.
  const Row rows[] = {{TEditMode::Templates, 5},       {TEditMode::Terrain, 2}, {TEditMode::Structures, 3},
                      {TEditMode::Units, 4},           {TEditMode::Ships, 1},   {TEditMode::Infantry, 0},
                      {TEditMode::Base, 7}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    Rig rig;
    const std::string before = rig.dump();
    rig.host->mode = r.mode;
    rig.host->selectedType = r.type;
    rig.tool->MouseDown(AtCell(20, 20, {true}));
    EXPECT_TRUE(rig.tool->Tentative());
    const std::string showing = rig.dump();
    EXPECT_NE(showing, before);
    for (int32_t c = 21; c < 26; ++c) rig.tool->MouseMove(AtCell(c, 20 + c % 3, {true}));
    rig.tool->MouseUp(AtCell(25, 22, {true}));
    EXPECT_EQ(rig.dump(), before);
    EXPECT_EQ(rig.history().Count(), 0u);
    EXPECT_FALSE(rig.host->document.Modified());
  }
}

TEST(PointerTool, DoubleClickPlacesForGoodAsOneStepAndTheSecondPressOpensTheDialog) {
  Rig rig;
  rig.host->mode = TEditMode::Units;
  rig.host->selectedType = UnitTypes.IndexByID("JEEP");
  const int units = rig.Count(TObjectKind::Unit);
  // Press, release, double click, press, release: as the map control delivers a double click.
  rig.tool->MouseDown(AtCell(30, 30, {true}));
  rig.tool->MouseUp(AtCell(30, 30, {true}));
  rig.tool->DoubleClick(AtCell(30, 30, {true}));
  rig.tool->MouseDown(AtCell(30, 30, {true}));
  rig.tool->MouseUp(AtCell(30, 30, {true}));
  EXPECT_EQ(rig.Count(TObjectKind::Unit), units + 1);
  EXPECT_EQ(rig.history().Count(), 1u);
  EXPECT_EQ(rig.history().UndoName(), "Place unit");
  ASSERT_EQ(rig.host->edited.size(), 1u);
  EXPECT_EQ(rig.host->edited[0]->Cell, 30 * 128 + 30);
  rig.host->document.Undo();
  EXPECT_EQ(rig.Count(TObjectKind::Unit), units);
}

TEST(PointerTool, PaintingOverlaysIsOneStrokeThatKeepsExistingOnes) {
  Rig rig;
  rig.host->mode = TEditMode::Overlay;
  rig.host->selectedType = OverlayTypes.IndexByID("GOLD01");
  // A single GOLD01 click is one stroke; the BRIK stroke over columns 8 to 14 is the second. It
  // fills six cells and keeps the GOLD01 at column 10, giving seven overlays.
  rig.tool->MouseDown(AtCell(10, 40, {true}));
  rig.tool->MouseUp(AtCell(10, 40, {true}));
  const std::string one = rig.dump();
  rig.host->selectedType = OverlayTypes.IndexByID("BRIK");
  rig.tool->MouseDown(AtCell(8, 40, {true}));
  for (int32_t c = 9; c <= 14; ++c) rig.tool->MouseMove(AtCell(c, 40, {true}));
  rig.tool->MouseUp(AtCell(14, 40, {true}));
  EXPECT_EQ(rig.Count(TObjectKind::Overlay), 7);
  EXPECT_EQ(edits::FindAt(rig.scenario(), 40 * 128 + 10, 0, TObjectKind::Overlay)->Type, OverlayTypes.IndexByID("GOLD01"));
  EXPECT_TRUE(rig.scenario().FencesDirty);
  EXPECT_EQ(rig.history().Count(), 2u);
  EXPECT_EQ(rig.history().UndoName(), "Paint overlay");
  // Undo removes the entire second stroke at once, leaving the single GOLD01.
  rig.host->document.Undo();
  EXPECT_EQ(rig.dump(), one);
}

TEST(PointerTool, ClickOnAnExistingStructureOpensItsDialogAndPlacesNothing) {
  Rig rig;
  rig.host->mode = TEditMode::Structures;
  rig.host->selectedType = BuildingTypes.IndexByID("POWR");
  const std::string before = rig.dump();
  // Cell 1400 is column 120, row 10. It holds a FACT, so the click opens that structure's dialog
  // instead of placing the selected POWR.
  rig.Click(1400 % 128, 1400 / 128);
  ASSERT_EQ(rig.host->edited.size(), 1u);
  EXPECT_EQ(rig.host->edited[0]->Type, BuildingTypes.IndexByID("FACT"));
  EXPECT_EQ(rig.dump(), before);
  EXPECT_EQ(rig.history().Count(), 0u);
}

TEST(PointerTool, ClearModeDeletesTheChosenKindOnly) {
  Rig rig;
  // A unit and an overlay on one cell.
  edits::InsertObject(rig.host->document, "Setup", new TOverlay(650, OverlayTypes.IndexByID("GOLD01")));
  // History is cleared so that only the click's entry is counted below.
  rig.history().Clear();
  const int units = rig.Count(TObjectKind::Unit), overlays = rig.Count(TObjectKind::Overlay);
  rig.host->popupAnswer = TEditMode::Units;
  // Cell 650 holds a unit and the new overlay. The popup offers both kinds, the answer picks
  // Units, and only one unit is deleted.
  rig.Click(650 % 128, 650 / 128, {true, false, true});  // Ctrl held: clear mode
  ASSERT_EQ(rig.host->popups.size(), 1u);
  EXPECT_EQ(rig.host->popups[0].size(), 2u);
  EXPECT_EQ(rig.host->cursor, TCursorKind::Cross);
  EXPECT_EQ(rig.Count(TObjectKind::Unit), units - 1);
  EXPECT_EQ(rig.Count(TObjectKind::Overlay), overlays);
  EXPECT_EQ(rig.history().Count(), 1u);
  // Without Ctrl the next click places again.
  rig.tool->MouseMove(AtCell(3, 3));
  EXPECT_FALSE(rig.tool->ClearMode());
  EXPECT_EQ(rig.host->cursor, TCursorKind::Default);
  // A dismissed popup deletes nothing.
  rig.host->popupAnswer = 0;
  edits::InsertObject(rig.host->document, "Setup", new TOverlay(655, 0));
  const std::string before = rig.dump();
  rig.Click(655 % 128, 655 / 128, {true, false, true});
  EXPECT_EQ(rig.dump(), before);
}

TEST(PointerTool, PickingSwitchesModeAndSelects) {
  Rig rig;
  rig.host->mode = TEditMode::Overlay;
  // An empty cell switches to template mode and selects the cell's template by its ID; a unit's
  // cell switches to unit mode and selects the unit's display name.
  rig.Click(100, 100, {false, true});  // an empty cell: templates, the cell's template selected
  EXPECT_EQ(rig.host->mode, TEditMode::Templates);
  ASSERT_FALSE(rig.host->selected.empty());
  EXPECT_EQ(rig.host->selected.back(), std::make_pair(int{TEditMode::Templates}, TemplateTypes.ID(0)));
  rig.Click(650 % 128, 650 / 128, {false, true});  // a unit
  EXPECT_EQ(rig.host->mode, TEditMode::Units);
  EXPECT_EQ(rig.host->selected.back().second, UnitTypes.Name(UnitTypes.IndexByID("2TNK")));
  // Fixed mode: a right click on the unit while in overlay mode picks an overlay there, or nothing.
  rig.host->fixedMode = true;
  rig.host->mode = TEditMode::Overlay;
  const size_t picks = rig.host->selected.size();
  rig.Click(650 % 128, 650 / 128, {false, true});
  EXPECT_EQ(rig.host->mode, TEditMode::Overlay);
  EXPECT_EQ(rig.host->selected.size(), picks);
}

TEST(PointerTool, MovingAcrossAnotherUnitRestoresItAndDroppingOnItDeletesIt) {
  Rig rig;
  TScenario& s = rig.scenario();
  TMapObject* mover = edits::FindAt(s, 650, 0, TObjectKind::Unit);
  TMapObject* other = edits::FindAt(s, 655, 0, TObjectKind::Unit);
  ASSERT_TRUE(mover && other);
  const std::string before = rig.dump();
  // A right-button drag from cell 650 (column 10, row 5) to column 17 and back to 15, where the
  // other unit stands at 655.
  rig.tool->MouseDown(AtCell(650 % 128, 5, {false, true}));
  for (int32_t c = 650 % 128 + 1; c <= 655 % 128 + 2; ++c) {
    rig.tool->MouseMove(AtCell(c, 5, {false, true}));
    EXPECT_EQ(mover->Cell, 5 * 128 + c);
    // The other unit is out of the lists only while the mover stands on it.
    EXPECT_EQ(s.Objects.IndexOf(other) >= 0, c != 655 % 128);
  }
  // Dropping on the other unit deletes it; the move and the deletion are one "Move unit" entry,
  // and undo restores both units.
  rig.tool->MouseMove(AtCell(655 % 128, 5, {false, true}));
  rig.tool->MouseUp(AtCell(655 % 128, 5, {false, true}));
  EXPECT_FALSE(rig.tool->Moving());
  EXPECT_EQ(mover->Cell, 655);
  EXPECT_LT(s.Objects.IndexOf(other), 0);
  EXPECT_EQ(rig.history().Count(), 1u);
  EXPECT_EQ(rig.history().UndoName(), "Move unit");
  rig.host->document.Undo();
  EXPECT_EQ(rig.dump(), before);
  rig.host->document.Redo();
  EXPECT_EQ(mover->Cell, 655);
}

TEST(PointerTool, AGrabbedStructureStopsAtTheLeftEdge) {
  Rig rig;
  TMapObject* fact = edits::FindAt(rig.scenario(), 1400, 0, TObjectKind::Building);
  ASSERT_NE(fact, nullptr);
  // The base plan has an entry on the same cell: fixed mode picks the structure without the popup.
  rig.host->fixedMode = true;
  rig.host->mode = TEditMode::Structures;
  // Grabbed at X+SpanX; dragging that point to column 0 would put the left edge below 0, but X
  // stops at 0.
  rig.tool->MouseDown(AtCell(fact->X + fact->SpanX, fact->Y, {false, true}));  // grabbed at its right side
  rig.tool->MouseMove(AtCell(0, fact->Y, {false, true}));
  rig.tool->MouseUp(AtCell(0, fact->Y, {false, true}));
  EXPECT_EQ(fact->X, 0);
}

TEST(PointerTool, WaypointsAreMovedAndUnplacedNeverCreated) {
  Rig rig;
  rig.host->mode = TEditMode::Waypoints;
  // Matches the name format GetName gives waypoint 1 at cell 2010, so it selects that waypoint in
  // the side list.
  rig.host->waypointEntry = " 1  (" + std::to_string(2010 % 128) + ", " + std::to_string(2010 / 128) + ")";
  int32_t i = -1;
  TWayPoint* one = nullptr;
  while (TIniObject* o = rig.scenario().NextObject(TObjectKind::WayPoint, i))
    if (static_cast<TWayPoint*>(o)->Type == 1) one = static_cast<TWayPoint*>(o);
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(one->GetName(), rig.host->waypointEntry);
  const int waypoints = rig.Count(TObjectKind::WayPoint);
  // In waypoint mode a click moves the selected waypoint there and asks for its list line to be
  // refreshed.
  rig.Click(40, 41);
  EXPECT_EQ(one->Cell, 41 * 128 + 40);
  EXPECT_EQ(rig.host->refreshedWaypoints, std::vector<int32_t>{1});
  // A Ctrl click unplaces the waypoint by setting its cell to -1 and keeps it in the list; the
  // move and the unplacing are one entry each.
  rig.Click(40, 41, {true, false, true});  // delete: unplaced, still there
  EXPECT_EQ(one->Cell, -1);
  EXPECT_EQ(rig.Count(TObjectKind::WayPoint), waypoints);
  EXPECT_EQ(rig.history().Count(), 2u);
}

TEST(PointerTool, EndingGesturesBeforeACommandLeavesAWholeScenario) {
  Rig rig;
  const std::string before = rig.dump();
  rig.host->mode = TEditMode::Structures;
  rig.host->selectedType = BuildingTypes.IndexByID("POWR");
  // EndGestures drops a tentative placement still held and leaves no transaction open.
  rig.tool->MouseDown(AtCell(50, 50, {true}));  // tentative, button still held
  rig.tool->EndGestures();
  EXPECT_EQ(rig.dump(), before);
  EXPECT_FALSE(rig.history().InTransaction());
  // A move held when a command comes: the move ends as if released.
  rig.tool->MouseDown(AtCell(650 % 128, 5, {false, true}));
  rig.tool->MouseMove(AtCell(655 % 128, 5, {false, true}));
  // A move in progress is committed as one entry, and undo restores the scenario it started from.
  rig.tool->EndGestures();
  EXPECT_FALSE(rig.tool->Moving());
  EXPECT_EQ(rig.history().Count(), 1u);
  rig.host->document.Undo();
  EXPECT_EQ(rig.dump(), before);
}
