// The selection of map objects: box, point, all, none, invert, counts; and how it follows undo, redo,
// rollback, saving, text mode and other scenarios.
#include <gtest/gtest.h>

#include "SelectionHarness.h"
#include "edit/IniEdits.h"
#include "edit/ScenarioEdits.h"
#include "edit/Selection.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "testutil/TestUtil.h"

using namespace edittest;

// The small scenario's objects: SelectionHarness.h.
using Doc = TSmallDoc;

TEST(Selection, BoxPointAllNoneAndInvertTakeTheVisibleObjects) {
  struct Case {
    const char* what;
    TCellRect box;
    int32_t mask;
    const char* expected;
  };
  const Case cases[] = {
      {"every kind", {0, 0, 20, 10}, 0x3FF, "unit@10,5 unit@15,5 infantry@4,7 terrain object@20,10"},
      {"corners in any order", {20, 10, 0, 0}, 0x3FF, "unit@10,5 unit@15,5 infantry@4,7 terrain object@20,10"},
      {"units hidden", {0, 0, 20, 10}, 0x3FF & ~TObjectKind::Unit, "infantry@4,7 terrain object@20,10"},
      {"the trigger-name bit is no kind", {0, 0, 20, 10}, TObjectKind::TriggerNames, ""},
      {"base entry and structure share a cell", {120, 10, 127, 11}, 0x3FF, "base entry@120,10 structure@120,10"},
      {"waypoints and cell triggers", {80, 0, 127, 15}, TObjectKind::WayPoint | TObjectKind::CellTrigger,
       "cell trigger@104,7 waypoint@80,15 waypoint@90,15"},
      {"an empty box", {30, 30, 40, 40}, 0x3FF, ""},
  };
  for (const Case& c : cases) {
    Doc d;
    d.sel().SelectBox(c.box, c.mask, TSelectHow::Replace);
    EXPECT_EQ(d.Names(), c.expected) << c.what;
  }

  Doc d;
  // A click selects what is drawn on top; infantry only at its own sub-position.
  EXPECT_TRUE(d.sel().SelectAt(10 * 128 + 120, 0, 0x3FF, TSelectHow::Replace));
  EXPECT_EQ(d.Names(), "structure@120,10");
  EXPECT_TRUE(d.sel().SelectAt(7 * 128 + 4, 1, 0x3FF, TSelectHow::Add));
  EXPECT_EQ(d.Names(), "infantry@4,7 structure@120,10") << "in drawing order";
  EXPECT_FALSE(d.sel().SelectAt(7 * 128 + 4, 4, 0x3FF, TSelectHow::Add));
  EXPECT_TRUE(d.sel().SelectAt(10 * 128 + 120, 0, 0x3FF, TSelectHow::Toggle));
  EXPECT_EQ(d.Names(), "infantry@4,7");
  EXPECT_TRUE(d.sel().SelectAt(10 * 128 + 120, 0, 0x3FF & ~TObjectKind::Building, TSelectHow::Toggle));
  EXPECT_EQ(d.Names(), "infantry@4,7 base entry@120,10");
  EXPECT_TRUE(d.sel().SelectAt(40 * 128 + 40, 0, 0x3FF, TSelectHow::Replace)) << "a click on nothing selects nothing";
  EXPECT_TRUE(d.sel().Empty());

  EXPECT_TRUE(d.sel().SelectAll(0x3FF));
  EXPECT_EQ(d.sel().Count(), 10);
  EXPECT_EQ(d.sel().Counts().Text(),
            "1 structure, 2 base entries, 2 units, 1 infantry, 1 terrain object, 2 waypoints and 1 cell trigger");
  EXPECT_FALSE(d.sel().SelectAll(0x3FF)) << "nothing changed";
  d.sel().Remove(d.At(TObjectKind::Unit, 10, 5));
  d.sel().Remove(d.At(TObjectKind::WayPoint, 80, 15));
  EXPECT_TRUE(d.sel().Invert(TObjectKind::Unit | TObjectKind::WayPoint));
  EXPECT_EQ(d.Names(), "unit@10,5 waypoint@80,15") << "invert keeps only visible objects that were not selected";
  EXPECT_EQ(d.sel().Counts().Of(TObjectKind::Unit), 1);
  EXPECT_EQ(d.sel().Counts().Text(), "1 unit and 1 waypoint");
  EXPECT_TRUE(d.sel().Clear());
  EXPECT_FALSE(d.sel().Clear());
  EXPECT_EQ(d.sel().Counts().Text(), "nothing");
}

TEST(Selection, OnlyPlacedMapObjectsOfTheScenarioAreTaken) {
  Doc d;
  Doc other;
  TMapObject* waypoint = d.At(TObjectKind::WayPoint, 80, 15);
  edits::ChangeObject(*d.doc, "Delete waypoint", waypoint, [](TIniObject& x) {
    auto& w = static_cast<TWayPoint&>(x);
    w.Cell = -1;
    w.UpdateVars();
    w.UpdateKey();
  });
  TUnit stray(300, 0, 0, "None", 256, 1, 0);
  EXPECT_FALSE(d.sel().Set({waypoint, &stray, other.At(TObjectKind::Unit, 10, 5), nullptr}));
  EXPECT_TRUE(d.sel().Empty());
  // Waypoints that were never placed are not on the map either.
  d.sel().SelectAll(TObjectKind::WayPoint);
  EXPECT_EQ(d.Names(), "waypoint@90,15");
}

TEST(Selection, ListenersHearEveryChangeAndNoneForNothing) {
  Doc d;
  int heard = 0;
  const int id = d.sel().AddListener([&heard] { ++heard; });
  d.sel().SelectAll(0x3FF);
  d.sel().SelectAll(0x3FF);
  d.sel().Toggle(d.At(TObjectKind::Unit, 10, 5));
  d.sel().Clear();
  d.sel().Clear();
  EXPECT_EQ(heard, 3);
  d.sel().RemoveListener(id);
  d.sel().SelectAll(0x3FF);
  EXPECT_EQ(heard, 3);
}

TEST(Selection, FollowsUndoRedoAndRollback) {
  Doc d;
  TMapObject* tank = d.At(TObjectKind::Unit, 10, 5);
  TMapObject* other = d.At(TObjectKind::Unit, 15, 5);
  d.sel().Set({tank, other});
  // An edit that takes a selected object away drops it; undo brings it back selected.
  edits::RemoveObject(*d.doc, "Delete unit", tank);
  EXPECT_EQ(d.Names(), "unit@15,5");
  d.sel().Clear();
  ASSERT_TRUE(d.doc->Undo());
  EXPECT_EQ(d.Names(), "unit@10,5 unit@15,5");
  ASSERT_TRUE(d.doc->Redo());
  EXPECT_EQ(d.Names(), "unit@15,5");

  // A rollback gives back the selection the transaction began with.
  ASSERT_TRUE(d.doc->History().Begin("Place unit"));
  auto* placed = new TUnit(40 * 128 + 40, 0, 0, "None", 256, 1, 0);
  edits::InsertObject(*d.doc, "Place unit", placed);
  d.sel().Add(placed);
  EXPECT_EQ(d.sel().Count(), 2);
  d.doc->History().Cancel(d.s());
  EXPECT_EQ(d.Names(), "unit@15,5");

  // An object placed, selected and undone is dropped; redo brings it back with the selection it
  // had when its entry closed.
  {
    TEditScope scope(*d.doc, "Place unit");
    auto* unit = new TUnit(50 * 128 + 50, 0, 0, "None", 256, 1, 0);
    edits::InsertObject(*d.doc, "Place unit", unit);
    d.sel().Set({unit});
  }
  EXPECT_EQ(d.Names(), "unit@50,50");
  ASSERT_TRUE(d.doc->Undo());
  EXPECT_EQ(d.Names(), "unit@15,5");
  ASSERT_TRUE(d.doc->Redo());
  EXPECT_EQ(d.Names(), "unit@50,50");
  ASSERT_TRUE(d.doc->Undo());
  // A new entry drops the one that could be redone, with its object: nothing selected refers to it.
  edits::RemoveObject(*d.doc, "Delete unit", other);
  EXPECT_FALSE(d.doc->History().CanRedo());
  EXPECT_TRUE(d.sel().Empty());
  ASSERT_TRUE(d.doc->Undo());
  EXPECT_EQ(d.Names(), "unit@15,5");
}

TEST(Selection, SurvivesSavingTextModeAndOtherScenarios) {
  Doc d;
  Doc e;
  EXPECT_NE(d.sel().Serial(), e.sel().Serial());
  d.sel().SelectAll(TObjectKind::Unit);
  e.sel().SelectAll(TObjectKind::Infantry);
  const std::string before = d.Names();
  // Saving numbers and re-sorts the objects and puts them back: the same objects stay selected.
  testutil::TempDir dir;
  ASSERT_TRUE(d.doc->Save(dir.path().string() + "/"));
  EXPECT_EQ(d.Names(), before);
  EXPECT_EQ(d.sel().Count(), 2);
  EXPECT_EQ(e.Names(), "infantry@4,7") << "each scenario keeps its own";

  // Text mode rebuilds every object: nothing stays selected; undo brings the old ones back.
  const std::string shown = d.doc->SavedText();
  std::string text = shown;
  text.replace(text.find("Name=Small"), 10, "Name=Other");
  ASSERT_TRUE(edits::ApplyScenarioText(*d.doc, shown, text));
  EXPECT_TRUE(d.sel().Empty());
  ASSERT_TRUE(d.doc->Undo());
  EXPECT_EQ(d.Names(), before);
  ASSERT_TRUE(d.doc->Redo());
  EXPECT_TRUE(d.sel().Empty());
}
