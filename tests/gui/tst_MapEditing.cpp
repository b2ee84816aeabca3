// Editing on the map through the real map control: presses, moves, releases and double clicks at
// cell positions with Shift, Ctrl and Alt, the property dialogs, the Block menu, and undo and redo
// from the Edit menu and its shortcuts.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "dialogs/ObjectForms.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "editor/DocsActions.h"
#include "editor/ImageControl.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"

using guitest::EditorRun;

namespace {

// Mouse events on the map control at the centre of a cell (or at an offset inside it).
struct Map {
  EditorRun& run;
  // Converts a cell to control coordinates: 24 pixels per cell plus the offset, minus the view
  // origin, and doubled when Zoom is set. For example, cell (4, 4) with origin (0, 0) gives (108,
  // 108), or (216, 216) when zoomed.
  QPoint At(int cx, int cy, QPoint offset = {12, 12}) {
    const TPoint o = run.form().Pane().View().ViewOrigin;
    QPoint p(cx * 24 + offset.x() - o.x, cy * 24 + offset.y() - o.y);
    return run.form().Pane().View().Zoom ? p * 2 : p;
  }
  // The global position is taken from the control's own mapping, and sendEvent delivers the event
  // synchronously, so the map has handled it by the time Send returns.
  void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
    TImageControl& screen = run.screen();
    QMouseEvent e(type, p, screen.mapToGlobal(p), button, held, mods);
    QApplication::sendEvent(&screen, &e);
  }
  void Press(int cx, int cy, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // The pressed button is also reported as held during its own press.
    Send(QEvent::MouseButtonPress, At(cx, cy), b, b, m);
  }
  void Move(int cx, int cy, Qt::MouseButtons held, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // A move changes no button; held tells the control which buttons are down, and that is what
    // lets a move act as a drag.
    Send(QEvent::MouseMove, At(cx, cy), Qt::NoButton, held, m);
  }
  void Release(int cx, int cy, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // After a release no button is held any more.
    Send(QEvent::MouseButtonRelease, At(cx, cy), b, Qt::NoButton, m);
  }
  void Click(int cx, int cy, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Press(cx, cy, b, m);
    Release(cx, cy, b, m);
  }
  // As the window system delivers a double click: press, release, double click, release.
  void DoubleClick(int cx, int cy) {
    Click(cx, cy);
    // The double click event reports the left button as held, as it would be for a second press.
    Send(QEvent::MouseButtonDblClick, At(cx, cy), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Release(cx, cy);
  }
  void Drag(int fromX, int fromY, int toX, int toY, Qt::MouseButton b = Qt::LeftButton) {
    Press(fromX, fromY, b);
    // Moving the larger of the column and row distances moves at most one cell per step. From (4,
    // 4) to (10, 6) there are 6 steps, and integer division gives rows 4, 4, 5, 5, 5, 6. When the
    // two ends are the same there are no steps, and only the press and release are sent.
    const int steps = std::max(std::abs(toX - fromX), std::abs(toY - fromY));
    for (int k = 1; k <= steps; ++k) Move(fromX + (toX - fromX) * k / steps, fromY + (toY - fromY) * k / steps, b);
    Release(toX, toY, b);
  }
};

// Switches the mode list to mode and makes the item whose text matches entry exactly the current
// one. A failed ASSERT here returns from this helper only, though the failure is still recorded on
// the test.
void SelectType(TEditForm& f, int mode, const std::string& entry) {
  f.Modes().SetMode(mode);
  QListWidget* list = f.Modes().ListBox(ModeList(mode));
  const auto found = list->findItems(QString::fromStdString(entry), Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << entry;
  list->setCurrentItem(found.first());
}

int Count(TScenario& s, int32_t kind) {
  int n = 0;
  // -1 is the start position for the walk, which ends when NextObject returns no object.
  int32_t i = -1;
  while (s.NextObject(kind, i)) ++n;
  return n;
}

// An empty stretch of the busy demo map to work in: the map's top-left corner area.
constexpr int WorkX = 4, WorkY = 4;

}  // namespace

// Each sequence is undone to the exact text it started from and redone to the exact text it made.
TEST(MapEditing, EditSequencesUndoAndRedoExactly) {
  // One sequence: a name for the trace, the edit to perform, and how many history entries it must
  // leave behind.
  struct Row {
    const char* name;
    std::function<void(EditorRun&, Map&)> edit;
    // This count is also how many times Undo and then Redo are triggered.
    size_t entries;
  };
  const Row rows[] = {
      {"template double click",
       [](EditorRun& r, Map& m) {
         SelectType(r.form(), TEditMode::Templates, "SH01");
         m.DoubleClick(WorkX, WorkY);
       },
       1},
      {"template stroke stays tentative",
       [](EditorRun& r, Map& m) {
         SelectType(r.form(), TEditMode::Templates, "SH02");
         m.Drag(WorkX, WorkY, WorkX + 6, WorkY + 2);
       },
       0},
      {"overlay stroke",
       [](EditorRun& r, Map& m) {
         SelectType(r.form(), TEditMode::Overlay, "BRIK");
         m.Drag(WorkX, WorkY + 1, WorkX + 5, WorkY + 1);
       },
       1},
      {"smudge",
       [](EditorRun& r, Map& m) {
         SelectType(r.form(), TEditMode::Smudge, SmudgeTypes.ID(0));
         m.Click(WorkX + 1, WorkY + 2);
       },
       1},
      {"terrain and structure double clicks",
       [](EditorRun& r, Map& m) {
         SelectType(r.form(), TEditMode::Terrain, TerrainTypes.ID(1));
         m.DoubleClick(WorkX, WorkY);
         SelectType(r.form(), TEditMode::Structures, BuildingTypes.Name(BuildingTypes.IndexByID("POWR")));
         // The answer is queued before the double click; the structure's second press opens the
         // dialog, and rejecting it keeps the placement as its only entry.
         guitest::AnswerModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });  // the second press
         m.DoubleClick(WorkX + 3, WorkY + 3);
       },
       2},
      {"units, ships, infantry",
       [](EditorRun& r, Map& m) {
         // Each mode takes row 1 of its list. Its column is offset by the mode's value, and each
         // rejected dialog leaves one entry, four in all.
         for (int mode : {TEditMode::Units, TEditMode::Ships, TEditMode::Infantry, TEditMode::Base}) {
           r.form().Modes().SetMode(mode);
           r.form().Modes().ListBox(ModeList(mode))->setCurrentRow(1);
           guitest::AnswerModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
           m.DoubleClick(WorkX + mode, WorkY + 1);
         }
       },
       4},
      {"delete with Ctrl",
       [](EditorRun& r, Map& m) {
         SelectType(r.form(), TEditMode::Overlay, "BRIK");
         m.Click(WorkX + 2, WorkY);
         // The Ctrl click removes the brick the plain click placed, so each of the two is an
         // entry.
         m.Click(WorkX + 2, WorkY, Qt::LeftButton, Qt::ControlModifier);
       },
       2},
      {"block fill, clear and paste",
       [](EditorRun& r, Map& m) {
         SelectType(r.form(), TEditMode::Overlay, "GOLD01");
         // Two Alt clicks set the block corners at (4, 4) and (7, 6); the count of 3 means the
         // corners and the copy add no entry, while fill, clear and paste add one each.
         m.Click(WorkX, WorkY, Qt::LeftButton, Qt::AltModifier);
         m.Click(WorkX + 3, WorkY + 2, Qt::LeftButton, Qt::AltModifier);
         r.Trigger("FillOverlay1");
         r.Trigger("CopyBlock1");
         r.Trigger("Clearland1");
         // A single Alt click at (14, 14) comes just before the paste.
         m.Click(WorkX + 10, WorkY + 10, Qt::LeftButton, Qt::AltModifier);
         r.Trigger("PasteBlock1");
       },
       3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh run per row keeps every history and document separate.
    EditorRun run;
    ASSERT_TRUE(run.Open("scg01ea.ini"));
    Map map{run};
    TScenarioDocument& d = *run.form().Scenarios().Current();
    const std::string before = d.SavedText();
    row.edit(run, map);
    // Every queued answer must have been used, so each expected dialog did open.
    EXPECT_TRUE(guitest::AllModalAnswersRan());
    const std::string after = d.SavedText();
    EXPECT_EQ(d.History().Count(), row.entries);
    if (row.entries == 0) {
      EXPECT_EQ(after, before);
    }
    // Undoing every entry must restore the starting text and clear the modified mark; redoing them
    // all must give back the edited text.
    for (size_t i = 0; i < row.entries; ++i) run.Trigger("Undo1");
    EXPECT_EQ(d.SavedText(), before);
    EXPECT_FALSE(d.Modified());
    for (size_t i = 0; i < row.entries; ++i) run.Trigger("Redo1");
    EXPECT_EQ(d.SavedText(), after);
  }
}

TEST(MapEditing, PressShowsATentativeStructureAndReleaseTakesItBack) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  Map map{run};
  TEditForm& f = run.form();
  SelectType(f, TEditMode::Structures, BuildingTypes.Name(BuildingTypes.IndexByID("POWR")));
  TScenario& s = *f.Scenarios().CurrentScenario();
  const int before = Count(s, TObjectKind::Building);
  // The press alone already adds a tentative building.
  map.Press(WorkX, WorkY);
  EXPECT_EQ(Count(s, TObjectKind::Building), before + 1);
  map.Move(WorkX + 2, WorkY + 1, Qt::LeftButton);
  // The cell index is row × 128 + column: (6, 5) gives 5 × 128 + 6 = 646. The held building
  // follows the pointer there.
  EXPECT_NE(edits::FindAt(s, (WorkY + 1) * 128 + WorkX + 2, 0, TObjectKind::Building), nullptr);
  // The list's selection changes while the button is held: the held structure changes type.
  f.Modes().ListBox(5)->setCurrentRow(0);
  TMapObject* held = edits::FindAt(s, (WorkY + 1) * 128 + WorkX + 2, 0, TObjectKind::Building);
  ASSERT_NE(held, nullptr);
  // The held building now has the name shown on row 0.
  EXPECT_EQ(held->GetName(), f.Modes().ListBox(5)->item(0)->text().toStdString());
  map.Release(WorkX + 2, WorkY + 1);
  // Releasing takes the tentative building back, so the count is restored and the document stays
  // unmodified.
  EXPECT_EQ(Count(s, TObjectKind::Building), before);
  EXPECT_FALSE(f.Scenarios().Current()->Modified());
}

TEST(MapEditing, DialogConfirmationIsOneStepAndSetsTheDefaults) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  Map map{run};
  TEditForm& f = run.form();
  SelectType(f, TEditMode::Units, UnitTypes.Name(UnitTypes.IndexByID("JEEP")));
  guitest::AnswerModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  map.DoubleClick(WorkX, WorkY);  // placed; the second press opens the dialog: cancelled
  TScenario& s = *f.Scenarios().CurrentScenario();
  TMapObject* jeep = edits::FindAt(s, WorkY * 128 + WorkX, 0, TObjectKind::Unit);
  ASSERT_NE(jeep, nullptr);
  // This baseline already includes the placed jeep, so the undo below only has to remove the
  // dialog's edit.
  const std::string before = f.Scenarios().Current()->SavedText();
  guitest::AnswerModal([](QWidget* w) {
    auto* d = qobject_cast<TEFObject*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Unit properties");
    d->House->setCurrentIndex(4);
    d->Health->setValue(300);  // beyond the range: the spin keeps 256
    d->Direction->setValue(96);
    // An empty trigger is stored as "None", as the check further down shows.
    d->Trigger->setEditText("");
    // Raising X by one moves the unit one column right, to cell 4 × 128 + 5 = 517.
    d->X->setValue(WorkX + 1);
    d->accept();
  });
  // A single click on the placed unit opens its properties dialog.
  map.Click(WorkX, WorkY);
  ASSERT_TRUE(guitest::AllModalAnswersRan());
  TMapObject* moved = edits::FindAt(s, WorkY * 128 + WorkX + 1, 0, TObjectKind::Unit);
  ASSERT_NE(moved, nullptr);
  const auto& u = static_cast<const TUnit&>(*moved);
  EXPECT_EQ(u.House, 4);
  EXPECT_EQ(u.Strength, 256);
  EXPECT_EQ(u.Facing, 96);
  EXPECT_EQ(u.Trigger, "None");
  // The accepted house and facing also become the defaults for later placements.
  EXPECT_EQ(f.Editing().Pointer().DefaultHouse, 4);
  EXPECT_EQ(f.Editing().Pointer().DefaultFacing, 96);
  EXPECT_EQ(f.findChild<QAction*>("Undo1")->text(), "&Undo Edit unit");
  // One undo reverts every field and the move together.
  run.Trigger("Undo1");
  EXPECT_EQ(f.Scenarios().Current()->SavedText(), before);
  // Cancel changes nothing.
  guitest::AnswerModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  map.Click(WorkX, WorkY);
  EXPECT_EQ(f.Scenarios().Current()->SavedText(), before);
}

TEST(MapEditing, RightDragMovesAndAltSelectsABlock) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  Map map{run};
  TEditForm& f = run.form();
  SelectType(f, TEditMode::Units, UnitTypes.Name(UnitTypes.IndexByID("JEEP")));
  guitest::AnswerModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  map.DoubleClick(WorkX, WorkY);
  // The mode is switched away from Units on purpose: a right drag on the unit switches back to
  // Units.
  f.Modes().SetMode(TEditMode::Overlay);
  map.Drag(WorkX, WorkY, WorkX + 3, WorkY + 2, Qt::RightButton);
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Units);
  // The unit now stands at (7, 6), cell 6 × 128 + 7 = 775.
  EXPECT_NE(edits::FindAt(*f.Scenarios().CurrentScenario(), (WorkY + 2) * 128 + WorkX + 3, 0, TObjectKind::Unit), nullptr);
  EXPECT_EQ(f.findChild<QAction*>("Undo1")->text(), "&Undo Move unit");

  map.Click(10, 10, Qt::LeftButton, Qt::AltModifier);
  map.Click(20, 15, Qt::LeftButton, Qt::AltModifier);
  TScenario& s = *f.Scenarios().CurrentScenario();
  const TScenarioView& v = f.Scenarios().Current()->View();
  EXPECT_TRUE(v.BlockSelected);
  EXPECT_EQ(v.BlockStart.x, 10);
  EXPECT_EQ(v.BlockEnd.x, 20);
  EXPECT_EQ(v.BlockEnd.y, 15);
  // The block's labels are drawn at once.
  const TPoint o = f.Pane().View().ViewOrigin;
  // The pixel at the block's top-left corner is checked right after the second Alt click, with no
  // explicit redraw; the expected index depends on whether Theater is 1.
  EXPECT_EQ(run.ScreenPixel(10 * 24 - o.x, 10 * 24 - o.y), s.Theater == 1 ? 0 : 208);
  // An Alt right click clears the block.
  map.Click(12, 12, Qt::RightButton, Qt::AltModifier);
  EXPECT_FALSE(v.BlockSelected);
  // Block menu: commands need a block.
  auto* blockMenu = f.findChild<QMenu*>("Block1");
  // The items are refreshed after the block is gone, so Clearland1 must be disabled.
  f.BlockActions().EnableBlockItems();
  EXPECT_FALSE(f.findChild<QAction*>("Clearland1")->isEnabled());
  EXPECT_NE(blockMenu, nullptr);
}

TEST(MapEditing, UndoAndRedoShortcutsAndHistoryPerScenario) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  ASSERT_TRUE(run.Open("scm01ea.ini"));
  Map map{run};
  TEditForm& f = run.form();
  // The keyboard shortcuts only reach the form once its window is active.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f, guitest::EventWaitMs));
  SelectType(f, TEditMode::Overlay, "BRIK");
  map.Click(WorkX, WorkY);
  // The scenario opened last is current and gets one brick.
  TScenarioDocument* second = f.Scenarios().Current();
  // N11 switches to the first scenario, which then gets two bricks.
  run.Trigger("N11");
  SelectType(f, TEditMode::Overlay, "BRIK");
  map.Click(WorkX, WorkY);
  map.Click(WorkX + 1, WorkY);
  TScenarioDocument* first = f.Scenarios().Current();
  ASSERT_EQ(first->History().Count(), 2u);
  struct Key {
    QKeySequence keys;
    size_t index;  // the first scenario's history position afterwards
  };
  // Undo by Ctrl+Alt+Z and Alt+Backspace, then redo by Ctrl+Y and Ctrl+Shift+Z; each step moves
  // the first scenario's index by one.
  const Key keys[] = {{QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), 1},
                      {QKeySequence(Qt::ALT | Qt::Key_Backspace), 0},
                      {QKeySequence(Qt::CTRL | Qt::Key_Y), 1},
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), 2}};
  for (const Key& k : keys) {
    QTest::keySequence(&f, k.keys);
    EXPECT_EQ(first->History().Index(), k.index) << k.keys.toString().toStdString();
  }
  const bool zoom = f.Pane().View().Zoom;
  QTest::keySequence(&f, QKeySequence(Qt::CTRL | Qt::Key_Z));  // Ctrl+Z is Zoom
  EXPECT_NE(f.Pane().View().Zoom, zoom);
  // Zooming leaves the history where it was.
  EXPECT_EQ(first->History().Index(), 2u);
  // The other scenario kept its own history.
  run.Trigger("N21");
  EXPECT_EQ(second->History().Count(), 1u);
  EXPECT_EQ(f.findChild<QAction*>("Undo1")->text(), "&Undo Paint overlay");
  // Saving keeps the history; undoing back to the saved state clears the mark.
  run.messages.answers = {TModalResult::Ok};
  run.Trigger("Savescenario1");
  EXPECT_FALSE(second->Modified());
  // Undoing past the saved state marks the document modified; redoing back to it clears the mark
  // again.
  run.Trigger("Undo1");
  EXPECT_TRUE(second->Modified());
  run.Trigger("Redo1");
  EXPECT_FALSE(second->Modified());
}

// The waypoint list is in the scenario's order, not by number: the selection, the highlight and a
// placement all concern the waypoint on the chosen line, also after a placement re-sorts the list.
// A waypoint that is not on the map shows its number alone.
TEST(MapEditing, WaypointListFollowsTheWaypointNotTheRow) {
  EditorRun run;
  TEditForm& f = run.form();
  // The example opens as the only scenario.
  f.DocsActions().OpenExample(1);
  ASSERT_EQ(f.Scenarios().Count(), 1);
  TScenario& s = *f.Scenarios().CurrentScenario();
  const TScenarioView& v = f.Scenarios().Current()->View();
  f.Modes().SetMode(TEditMode::Waypoints);
  QListWidget* list = f.Modes().ListBox(ModeList(TEditMode::Waypoints));
  ASSERT_EQ(list->count(), 100);
  // The number is read from the item text's leading digits; a null item reads as -1.
  auto numberOf = [](const QListWidgetItem* item) { return item ? std::atoi(item->text().toLatin1().constData()) : -1; };
  // Finds a waypoint by its Type, walking every waypoint object from the start.
  auto waypoint = [&s](int number) -> TWayPoint* {
    int32_t i = -1;
    while (TIniObject* o = s.NextObject(TObjectKind::WayPoint, i))
      if (static_cast<TWayPoint*>(o)->Type == number) return static_cast<TWayPoint*>(o);
    return nullptr;
  };
  bool rowIsNotNumber = false;
  int unplaced = -1;
  for (int row = 0; row < list->count(); ++row) {
    SCOPED_TRACE(row);
    const int number = numberOf(list->item(row));
    // Set as soon as any row's number differs from its row index.
    rowIsNotNumber |= number != row;
    list->setCurrentRow(row);
    EXPECT_EQ(v.SelectedWaypoint, number);
    const TWayPoint* w = waypoint(number);
    ASSERT_NE(w, nullptr);
    // A Cell of -1 means the waypoint is off the map; its text is then its number padded to width
    // 2.
    if (w->Cell == -1) {
      // This keeps the first unplaced waypoint in list order.
      if (unplaced < 0) unplaced = number;
      EXPECT_EQ(list->item(row)->text().toStdString(), PadLeft(IntText(number), 2));
    } else {
      EXPECT_EQ(list->item(row)->text().toStdString(), w->GetName());
    }
  }
  ASSERT_TRUE(rowIsNotNumber) << "the example's list puts its placed waypoints first";
  ASSERT_GE(unplaced, 0);

  // A snapshot of every waypoint's cell; after each click only the placed waypoint's entry is
  // updated, so any other change fails the check.
  std::map<int, int32_t> cells;
  for (int n = 0; n < 100; ++n) cells[n] = waypoint(n)->Cell;
  // If no item matches, value(0) is null and numberOf reads -1, which fails the ASSERT.
  list->setCurrentItem(list->findItems(QString::fromStdString(PadLeft(IntText(unplaced), 2)), Qt::MatchExactly).value(0));
  ASSERT_EQ(numberOf(list->currentItem()), unplaced);
  Map m{run};
  // Cells inside the map area: 3 columns and 2 rows in from its corner, then 4 further right and 1
  // further down.
  const int cx = s.MapX + 3, cy = s.MapY + 2;
  for (const QPoint& at : {QPoint(cx, cy), QPoint(cx + 4, cy + 1)}) {
    SCOPED_TRACE(at.x());
    m.Click(at.x(), at.y());
    // The second click moves the same waypoint, since the selection stays on it.
    cells[unplaced] = at.y() * ScenarioMapSize + at.x();
    for (int n = 0; n < 100; ++n) EXPECT_EQ(waypoint(n)->Cell, cells[n]) << "waypoint " << n;
    // After a re-sort the current item is still the waypoint itself, not the row it used to be on,
    // and its text is now the waypoint's name.
    EXPECT_EQ(numberOf(list->currentItem()), unplaced);
    EXPECT_EQ(list->currentItem()->text().toStdString(), waypoint(unplaced)->GetName());
    EXPECT_EQ(v.SelectedWaypoint, unplaced);
  }
}
