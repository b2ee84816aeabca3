// The classic and the modern keys: which action each key reaches in each keymap, no key reaching two,
// Esc and the block without Alt in the modern keys, the Delete and Cut commands, and Help's list of
// the keys in force.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/ImageControl.h"
#include "editor/KeysActions.h"
#include "scenario/Scenario.h"

using guitest::EditorRun;

namespace {


// The actions of the window that a key reaches.
std::vector<QAction*> Reached(TEditForm& f, const QKeySequence& key) {
  std::vector<QAction*> out;
  for (QAction* a : f.findChildren<QAction*>())
    if (a->shortcuts().contains(key)) out.push_back(a);
  return out;
}

void UseKeymap(EditorRun& run, TKeymap keymap) {
  if (run.form().KeysActions().Keymap() != keymap) run.Trigger("Modernkeys1");
  ASSERT_EQ(run.form().KeysActions().Keymap(), keymap);
}

// A press or release on the map control at the centre of a cell counted from the view's top-left.
void MouseAt(EditorRun& run, QEvent::Type type, int cx, int cy, Qt::MouseButton b, Qt::KeyboardModifiers m) {
  TImageControl& screen = run.screen();
  const TPoint o = run.form().Pane().View().ViewOrigin;
  const QPoint p(((o.x / 24 + 1 + cx) * 24 + 12 - o.x) * (run.form().Pane().View().Zoom ? 2 : 1),
                 ((o.y / 24 + 1 + cy) * 24 + 12 - o.y) * (run.form().Pane().View().Zoom ? 2 : 1));
  QMouseEvent e(type, p, screen.mapToGlobal(p), b, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b), m);
  QApplication::sendEvent(&screen, &e);
}

TPoint CellFromView(EditorRun& run, int cx, int cy) {
  const TPoint o = run.form().Pane().View().ViewOrigin;
  return {o.x / 24 + 1 + cx, o.y / 24 + 1 + cy};
}

}  // namespace

// Each key reaches one action (or none) in each keymap, and switching back gives the classic keys again.
TEST(Keymap, KeysReachTheirActionsInBothKeymaps) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  struct Row {
    QKeySequence key;
    const char* classic;  // the action the key reaches ("" none; "A|B" the first the window has)
    const char* modern;
  };
  const Row rows[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), "Zoom1", "Undo1"},
      {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), "Undo1", ""},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "Redo1", "Redo1"},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), "Redo1", "Redo1"},
      {QKeySequence(Qt::CTRL | Qt::Key_C), "Clear1", "CopyBlock1"},
      {QKeySequence(Qt::CTRL | Qt::Key_X), "CutSelection1", "CutBlock1"},
      {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X), "", "CutSelection1"},
      {QKeySequence(Qt::CTRL | Qt::Key_V), "Set1", "PasteBlock1"},
      {QKeySequence(Qt::CTRL | Qt::Key_Insert), "CopyBlock1", "CopyBlock1"},
      {QKeySequence(Qt::SHIFT | Qt::Key_Insert), "PasteBlock1", "PasteBlock1"},
      {QKeySequence(Qt::Key_Delete), "DeleteSelection1", "Deleteobjects1"},
      {QKeySequence(Qt::CTRL | Qt::Key_Delete), "", "DeleteSelection1"},
      {QKeySequence(Qt::CTRL | Qt::Key_S), "", "Savescenario1"},
      {QKeySequence(Qt::Key_F2), "Savescenario1", "Savescenario1"},
      {QKeySequence(Qt::CTRL | Qt::Key_O), "FillOverlay1", "Openfile1"},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), "Openfile1", "FillOverlay1"},
      {QKeySequence(Qt::Key_F3), "Openscenario1", "Openscenario1"},
      {QKeySequence(Qt::Key_Plus), "", "ZoomIn1"},
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), "ZoomIn1", "ZoomIn1"},
      {QKeySequence(Qt::Key_Minus), "", "ZoomOut1"},
      {QKeySequence(Qt::CTRL | Qt::Key_Minus), "ZoomOut1", "ZoomOut1"},
      {QKeySequence(Qt::CTRL | Qt::Key_G), "Grid1", "Grid1"},
      {QKeySequence(Qt::CTRL | Qt::Key_F), "Fixed1", "Fixed1"},
  };
  for (TKeymap keymap : {TKeymap::Classic, TKeymap::Modern, TKeymap::Classic}) {
    UseKeymap(run, keymap);
    for (const Row& r : rows) {
      const char* expected = keymap == TKeymap::Modern ? r.modern : r.classic;
      SCOPED_TRACE(KeymapName(keymap).toStdString() + " " + r.key.toString().toStdString());
      const std::vector<QAction*> reached = Reached(f, r.key);
      if (!*expected) {
        EXPECT_TRUE(reached.empty()) << reached.front()->objectName().toStdString();
        continue;
      }
      ASSERT_EQ(reached.size(), 1u);
      EXPECT_EQ(reached.front(), BoundAction(&f, {expected, "", ""}));
    }
    // No key of the window reaches two actions (Qt would fire neither).
    std::map<QString, QString> owner;
    for (QAction* a : f.findChildren<QAction*>())
      for (const QKeySequence& k : a->shortcuts()) {
        const auto [at, fresh] = owner.emplace(k.toString(), a->objectName());
        EXPECT_TRUE(fresh) << k.toString().toStdString() << ": " << at->second.toStdString() << " and "
                           << a->objectName().toStdString();
      }
  }
}

// With the modern keys, Ctrl+Z from the map undoes; Delete takes the block's objects, Ctrl+X cuts the
// block (copied, then cleared, one step) and Ctrl+V pastes it back; the block is the whole map.
TEST(Keymap, ModernKeysDriveTheEditCommands) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  UseKeymap(run, TKeymap::Modern);
  TScenarioDocument& d = *f.Scenarios().Current();
  const std::string start = d.SavedText();
  // A block over the whole map has objects to delete.
  d.View().BlockSelected = true;
  d.View().BlockStart = {0, 0};
  d.View().BlockEnd = {127, 127};
  QTest::keyClick(&run.screen(), Qt::Key_Delete);
  EXPECT_EQ(f.findChild<QAction*>("Undo1")->text().toStdString(), "&Undo Delete block objects");
  EXPECT_NE(d.SavedText(), start);
  QTest::keyClick(&run.screen(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(d.SavedText(), start);

  QTest::keyClick(&run.screen(), Qt::Key_X, Qt::ControlModifier);
  const std::string cut = d.SavedText();
  EXPECT_NE(cut, start);
  EXPECT_EQ(f.findChild<QAction*>("Undo1")->text().toStdString(), "&Undo Clear block");
  QTest::keyClick(&run.screen(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_NE(d.SavedText(), cut);
  EXPECT_EQ(f.findChild<QAction*>("Undo1")->text().toStdString(), "&Undo Paste");
  QTest::keyClick(&run.screen(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(d.SavedText(), cut);
  QTest::keyClick(&run.screen(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(d.SavedText(), start);
}

// Esc: the classic keys ask to quit; the modern keys end a held placement instead and ask nothing.
// Ctrl+Shift with a button selects the block with the modern keys only.
TEST(Keymap, EscAndTheBlockWithoutAlt) {
  for (TKeymap keymap : {TKeymap::Classic, TKeymap::Modern}) {
    SCOPED_TRACE(KeymapName(keymap).toStdString());
    EditorRun run;
    ASSERT_TRUE(run.Open("scg01ea.ini"));
    TEditForm& f = run.form();
    UseKeymap(run, keymap);
    TScenarioDocument& d = *f.Scenarios().Current();
    const std::string before = d.SavedText();
    f.Modes().SetMode(TEditMode::Units);
    MouseAt(run, QEvent::MouseButtonPress, 3, 3, Qt::LeftButton, Qt::NoModifier);  // held: tentative
    ASSERT_TRUE(f.Editing().Pointer().Tentative());
    run.messages.answers.push_back(TModalResult::No);
    QTest::keyClick(&run.screen(), Qt::Key_Escape);
    EXPECT_EQ(run.Asked(EditorRun::QuitQuestion), keymap == TKeymap::Classic);
    EXPECT_EQ(f.Editing().Pointer().Tentative(), keymap == TKeymap::Classic);
    MouseAt(run, QEvent::MouseButtonRelease, 3, 3, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(d.SavedText(), before);
    EXPECT_TRUE(f.isVisible());

    d.View().BlockSelected = false;
    MouseAt(run, QEvent::MouseButtonPress, 5, 4, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    MouseAt(run, QEvent::MouseButtonRelease, 5, 4, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(d.View().BlockSelected, keymap == TKeymap::Modern);
    if (keymap == TKeymap::Modern) {
      const TPoint cell = CellFromView(run, 5, 4);
      EXPECT_EQ(d.View().BlockStart.x, cell.x);
      EXPECT_EQ(d.View().BlockStart.y, cell.y);
    }
    EXPECT_EQ(d.SavedText(), before);
  }
}

// Help, Keyboard shortcuts lists the keys in force for the keymap chosen.
TEST(Keymap, HelpListsTheActiveKeys) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  struct Row {
    TKeymap keymap;
    std::vector<std::pair<std::string, std::string>> lines;  // command, keys
  };
  const Row rows[] = {
      {TKeymap::Classic,
       {{"Undo", "Ctrl+Alt+Z, Alt+Backspace"}, {"Zoom", "Ctrl+Z"}, {"Copy", "Ctrl+Ins"}, {"Quit the editor (asks first)", "Esc"}}},
      {TKeymap::Modern,
       {{"Undo", "Ctrl+Z, Alt+Backspace"}, {"Copy", "Ctrl+C, Ctrl+Ins"}, {"Cut", "Ctrl+X, Shift+Del"},
        {"Delete objects", "Del"}, {"End the gesture under way", "Esc"}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(KeymapName(r.keymap).toStdString());
    UseKeymap(run, r.keymap);
    std::map<std::string, std::string> shown;
    std::string label;
    guitest::AnswerModal([&](QWidget* w) {
      auto* table = w->findChild<QTableWidget*>("ShortcutTable");
      label = w->findChild<QLabel*>("KeymapLabel")->text().toStdString();
      for (int row = 0; table && row < table->rowCount(); ++row)
        shown[table->item(row, 0)->text().toStdString()] = table->item(row, 1)->text().toStdString();
      qobject_cast<QDialog*>(w)->reject();
    });
    run.Trigger("KeyboardShortcuts1");
    EXPECT_NE(label.find(KeymapName(r.keymap).toStdString()), std::string::npos);
    for (const auto& [command, keys] : r.lines) EXPECT_EQ(shown[command], keys) << command;
    if (r.keymap == TKeymap::Classic) {
      EXPECT_EQ(shown.count("Delete objects"), 0u);
    }
  }
}
