// The pointer in Select mode without a window: boxes, clicks, Ctrl toggling, dragging the selection
// and Escape, on the small scenario of the pointer harness, and the frames around selected objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PointerHarness.h"
#include "edit/SelectTool.h"
#include "edit/Selection.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"

using namespace edittest;

namespace {

// Each Rig is a fresh small scenario inside a fake host set to Select mode, with a select tool
// bound to that host. Messages go to the recording sink while the Rig lives.
struct Rig {
  int32_t mask = 0x13FF;
  TRecordingSink messages;
  // Members are built in declaration order and destroyed in reverse, so the scoped sink ends
  // before the sink it points to.
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TFakeHost> host;
  // Declared after host, so the tool, which was given the host, is destroyed first.
  std::unique_ptr<TSelectTool> tool;
  Rig() {
    auto s = std::make_unique<TScenario>("small.ini");
    s->GetIni(SmallScenarioText());
    host = std::make_unique<TFakeHost>(std::move(s));
    host->mode = TEditMode::Select;
    tool = std::make_unique<TSelectTool>(*host);
  }
  TScenarioDocument& doc() { return host->document; }
  void Press(TPointerEvent e) { tool->MouseDown(e); }
  // Down and up at the same cell with the same flags, so the tool sees no movement in between.
  void Click(int32_t c, int32_t r, bool ctrl = false) {
    tool->MouseDown(AtCell(c, r, {true, false, ctrl}));
    tool->MouseUp(AtCell(c, r, {true, false, ctrl}));
  }
  // A single move between press and release: the tool sees the whole gesture as one step.
  void Drag(int32_t c1, int32_t r1, int32_t c2, int32_t r2, bool ctrl = false) {
    tool->MouseDown(AtCell(c1, r1, {true, false, ctrl}));
    tool->MouseMove(AtCell(c2, r2, {true, false, ctrl}));
    tool->MouseUp(AtCell(c2, r2, {true, false, ctrl}));
  }
  // The selected objects as "kind@x,y" in object order.
  std::string Names() {
    std::string text;
    for (const TMapObject* o : doc().Selection().Objects())
      text += (text.empty() ? "" : " ") + KindName(o->Kind) + "@" + std::to_string(o->X) + "," + std::to_string(o->Y);
    return text;
  }
};

}  // namespace

// Each row runs on a fresh Rig. It checks the selection, the number of history entries, that no
// transaction stays open, that the scenario is unchanged when no entry is expected, and that the
// cursor is back to default.
TEST(SelectTool, GesturesSelectAndMove) {
  struct Row {
    const char* name;
    std::function<void(Rig&)> act;
    const char* selected;
    size_t entries;
  };
  const Row rows[] = {
      {"a box selects what it touches", [](Rig& r) { r.Drag(9, 4, 16, 6); }, "unit@10,5 unit@15,5", 0},
      {"a box drawn upwards", [](Rig& r) { r.Drag(16, 6, 9, 4); }, "unit@10,5 unit@15,5", 0},
      {"a click selects the object under the pointer", [](Rig& r) { r.Click(15, 5); }, "unit@15,5", 0},
      {"a click on bare ground selects nothing",
       [](Rig& r) {
         r.Click(15, 5);
         r.Click(40, 30);
       },
       "", 0},
      {"a soldier is found in his part of the cell",
       [](Rig& r) {
         // Pixel (99, 171) is 3 pixels into cell (4, 7) at 24 pixels a cell. It falls inside the
         // sub-position 1 frame checked in FramesCoverFootprintsAndSoldiersParts, so the hit
         // depends on the soldier's part, not only the cell.
         r.Press(AtPixel(4 * 24 + 3, 7 * 24 + 3, {true}));
         r.tool->MouseUp(AtPixel(4 * 24 + 3, 7 * 24 + 3, {true}));
       },
       "infantry@4,7", 0},
      {"Ctrl-clicks add and remove",
       [](Rig& r) {
         r.Click(10, 5);
         r.Click(15, 5, true);
         r.Click(10, 5, true);
       },
       "unit@15,5", 0},
      {"a Ctrl-box toggles, even from a selected object",
       [](Rig& r) {
         r.Click(10, 5);
         // A Ctrl-box that starts on the selected unit toggles instead of dragging. It covers
         // unit@10,5, now off, and unit@15,5 and the terrain object at 20,10, now on.
         r.Drag(10, 5, 20, 10, true);
       },
       "unit@15,5 terrain object@20,10", 0},
      {"dragging a selected object moves the selection",
       [](Rig& r) {
         r.Drag(9, 4, 16, 6);
         // The second drag starts on a selected unit, so both move by (2, 3): 10,5 goes to 12,8
         // and 15,5 to 17,8, in one history entry.
         r.Drag(10, 5, 12, 8);
       },
       "unit@12,8 unit@17,8", 1},
      {"a click on a selected object selects it alone",
       [](Rig& r) {
         r.Drag(9, 4, 16, 6);
         r.Click(15, 5);
       },
       "unit@15,5", 0},
      {"Escape takes a drag back",
       [](Rig& r) {
         r.Click(10, 5);
         r.Press(AtCell(10, 5, {true}));
         r.tool->MouseMove(AtCell(13, 9, {true}));
         // Escape in the middle of a drag puts the object back and reports that it acted; the
         // release that follows makes no entry.
         EXPECT_TRUE(r.tool->Escape());
         r.tool->MouseUp(AtCell(13, 9, {true}));
       },
       "unit@10,5", 0},
      {"Escape ends a box without selecting",
       [](Rig& r) {
         r.Click(10, 5);
         r.Press(AtCell(14, 4, {true}));
         r.tool->MouseMove(AtCell(16, 6, {true}));
         EXPECT_TRUE(r.tool->Box().has_value());
         EXPECT_TRUE(r.tool->Escape());
         EXPECT_FALSE(r.tool->Box().has_value());
         r.tool->MouseUp(AtCell(16, 6, {true}));
       },
       "unit@10,5", 0},
      {"Escape without a gesture empties the selection, then does nothing",
       [](Rig& r) {
         r.Click(10, 5);
         // The first Escape clears the selection and returns true. With nothing selected and no
         // gesture, the second returns false.
         EXPECT_TRUE(r.tool->Escape());
         EXPECT_FALSE(r.tool->Escape());
       },
       "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    const std::string before = Dump(r.doc().Scenario());
    row.act(r);
    EXPECT_EQ(r.Names(), row.selected);
    EXPECT_EQ(r.doc().History().Count(), row.entries);
    EXPECT_FALSE(r.doc().History().InTransaction());
    if (row.entries == 0) {
      EXPECT_EQ(Dump(r.doc().Scenario()), before);
    }
    EXPECT_EQ(r.host->cursor, TCursorKind::Default);
  }
}

// The box while the button is held, in cells, corners in any order.
TEST(SelectTool, BoxFollowsThePointer) {
  // Pressing at (30, 20) and moving to (25, 22) gives a box with the smaller corner first: X1 25,
  // Y1 20, X2 30, Y2 22. At 24 pixels a cell the frame is inclusive: 25*24 = 600, 20*24 = 480,
  // 31*24 - 1 = 743, 23*24 - 1 = 551.
  Rig r;
  EXPECT_FALSE(r.tool->Box().has_value());
  r.Press(AtCell(30, 20, {true}));
  r.tool->MouseMove(AtCell(25, 22, {true}));
  ASSERT_TRUE(r.tool->Box().has_value());
  const TCellRect box = *r.tool->Box();
  EXPECT_EQ(box.X1, 25);
  EXPECT_EQ(box.Y1, 20);
  EXPECT_EQ(box.X2, 30);
  EXPECT_EQ(box.Y2, 22);
  EXPECT_EQ(CellsFrame(box), (TPixelRect{600, 480, 743, 551}));
  r.tool->MouseUp(AtCell(25, 22, {true}));
  EXPECT_FALSE(r.tool->Box().has_value());
}

TEST(SelectTool, FramesCoverFootprintsAndSoldiersParts) {
  // Cell 10*128 + 5 is column 5, row 10. The expected frame 120..191 by 240..287 covers columns 5
  // to 7 and rows 10 to 11, that is SpanX + 1 columns and SpanY + 1 rows.
  TBuilding wide(10 * 128 + 5, 0, 0, 0, "None", 256, 2, 0);
  wide.SpanX = 2;
  wide.SpanY = 1;
  EXPECT_EQ(ObjectFrame(wide), (TPixelRect{120, 240, 191, 287}));
  // For cell (4, 7), whose pixel origin is (96, 168), part 0 is the 12-pixel square in the middle.
  // Parts 1 to 4 are the top-left, top-right, bottom-left and bottom-right quarters.
  const TPixelRect parts[] = {{102, 174, 113, 185}, {96, 168, 107, 179}, {108, 168, 119, 179},
                              {96, 180, 107, 191},  {108, 180, 119, 191}};
  for (int32_t sub = 0; sub <= 4; ++sub) {
    // Cell 7*128 + 4 is column 4, row 7; only the sub-position changes from one pass to the next.
    TInfantry soldier(7 * 128 + 4, sub, 0, 0, "None", 256, 2, 0);
    EXPECT_EQ(ObjectFrame(soldier), parts[sub]) << sub;
  }
}
