// The selection in the editor window: Select mode's box, click, Ctrl-click and Escape on the real map
// control, the Edit menu's selection commands and keys, the frames on the map, the counts on the
// status bar, select by description and find on the busy demo scenario, and "Select users" of the
// trigger picker. Edits are checked in the exact saved text, after undo and after redo.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "SmallSelectionScenario.h"
#include "GuiTestUtil.h"
#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "dialogs/FindForm.h"
#include "dialogs/FindResultsForm.h"
#include "dialogs/MassEditForm.h"
#include "dialogs/ReplaceTypeForm.h"
#include "dialogs/SelectQueryForm.h"
#include "dialogs/TriggerPicker.h"
#include "edit/FindObjects.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/Selection.h"
#include "editor/ImageControl.h"
#include "editor/SelectionActions.h"
#include "scenario/MapObject.h"
#include "scenario/MapView.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"

using guitest::EditorRun;

namespace {

using guitest::SmallSelectionText;

const char* const Units = "0=Greece,2TNK,256,650,64,Guard,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n";

// The body of a section of a saved text (its lines, each with its line break).
std::string Section(const std::string& text, const std::string& name) {
  const std::string head = "[" + name + "]\r\n";
  const size_t at = text.find(head);
  if (at == std::string::npos) return {};
  const size_t start = at + head.size();
  const size_t end = text.find("\r\n[", start);
  std::string body = text.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
  while (body.size() >= 4 && body.compare(body.size() - 4, 4, "\r\n\r\n") == 0) body.resize(body.size() - 2);
  return body;
}

// The lines of a section, split into their comma-separated fields after the "key=".
std::vector<std::vector<std::string>> Records(const std::string& text, const std::string& name) {
  std::vector<std::vector<std::string>> out;
  const std::string body = Section(text, name);
  size_t pos = 0;
  while (pos < body.size()) {
    const size_t end = body.find("\r\n", pos);
    const std::string line = body.substr(pos, end - pos);
    pos = end == std::string::npos ? body.size() : end + 2;
    const size_t eq = line.find('=');
    if (eq == std::string::npos || line.empty() || line[0] == ';') continue;
    std::vector<std::string> fields;
    std::string value = line.substr(eq + 1);
    size_t f = 0;
    for (;;) {
      const size_t comma = value.find(',', f);
      fields.push_back(value.substr(f, comma - f));
      if (comma == std::string::npos) break;
      f = comma + 1;
    }
    fields.insert(fields.begin(), line.substr(0, eq));
    out.push_back(fields);
  }
  return out;
}

// Mouse events on the map control at the centre of a cell.
struct Map {
  EditorRun& run;
  QPoint At(int cx, int cy) {
    const TPoint o = run.form().Pane().View().ViewOrigin;
    const QPoint p(cx * 24 + 12 - o.x, cy * 24 + 12 - o.y);
    return run.form().Pane().View().Zoom ? p * 2 : p;
  }
  void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
    TImageControl& screen = run.screen();
    QMouseEvent e(type, p, screen.mapToGlobal(p), button, held, mods);
    QApplication::sendEvent(&screen, &e);
  }
  void Click(int cx, int cy, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, At(cx, cy), Qt::LeftButton, Qt::LeftButton, m);
    Send(QEvent::MouseButtonRelease, At(cx, cy), Qt::LeftButton, Qt::NoButton, m);
  }
  void Hover(int cx, int cy) { Send(QEvent::MouseMove, At(cx, cy), Qt::NoButton, Qt::NoButton, Qt::NoModifier); }
  void Drag(int fromX, int fromY, int toX, int toY, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, At(fromX, fromY), Qt::LeftButton, Qt::LeftButton, m);
    const int steps = std::max(std::abs(toX - fromX), std::abs(toY - fromY));
    for (int k = 1; k <= steps; ++k)
      Send(QEvent::MouseMove, At(fromX + (toX - fromX) * k / steps, fromY + (toY - fromY) * k / steps), Qt::NoButton,
           Qt::LeftButton, m);
    Send(QEvent::MouseButtonRelease, At(toX, toY), Qt::LeftButton, Qt::NoButton, m);
  }
};

// The editor with the small scenario open, in Select mode, the view at the map's top-left.
struct SmallRun {
  EditorRun run;
  Map map{run};
  TScenarioDocument* doc = nullptr;
  SmallRun() {
    std::ofstream(run.WorkFile("small.ini"), std::ios::binary) << SmallSelectionText;
    if (!run.Open("small.ini")) {
      ADD_FAILURE() << "small.ini did not open";
      return;
    }
    doc = run.form().Scenarios().Current();
    run.form().Pane().SetScrollPositions(0, 0);
    run.Trigger("Mode13");
  }
  QString Counts() { return run.form().SelectionActions().CountsLabel()->text(); }
  void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(&run.screen(), static_cast<Qt::Key>(key), m);
  }
};

}  // namespace

// Each gesture or command through the real widgets; edits are one entry each, undone to the exact
// text before and redone to the exact text after.
TEST(SelectionWindow, GesturesAndCommandsEditExactlyAndUndo) {
  struct Row {
    const char* name;
    std::function<void(SmallRun&)> act;
    const char* counts;  // the status bar afterwards
    std::map<std::string, std::string> sections;  // expected sections of the saved text afterwards
    size_t entries;
  };
  const Row rows[] = {
      {"box drag selects what it touches", [](SmallRun& r) { r.map.Drag(9, 4, 16, 6); }, "Selected: 2 units", {}, 0},
      {"click selects the object under the pointer", [](SmallRun& r) { r.map.Click(10, 5); }, "Selected: 1 unit", {}, 0},
      {"click on the ground selects nothing",
       [](SmallRun& r) {
         r.map.Click(10, 5);
         r.map.Click(40, 30);
       },
       "", {}, 0},
      {"Ctrl-click adds and removes, then delete",
       [](SmallRun& r) {
         r.map.Click(10, 5);
         r.map.Click(15, 5, Qt::ControlModifier);
         r.map.Click(4, 7, Qt::ControlModifier);  // the soldier stands at the top left: the centre misses him
         r.map.Click(10, 5, Qt::ControlModifier);
         r.run.Trigger("DeleteSelection1");
       },
       "", {{"UNITS", "0=Greece,2TNK,256,650,64,Guard,alarm\r\n"}}, 1},
      {"Ctrl-box toggles",
       [](SmallRun& r) {
         r.map.Click(10, 5);
         r.map.Drag(9, 4, 21, 12, Qt::ControlModifier);
       },
       "Selected: 1 structure and 1 unit", {}, 0},
      {"Escape empties the selection",
       [](SmallRun& r) {
         r.map.Drag(9, 4, 16, 6);
         r.Key(Qt::Key_Escape);
       },
       "", {}, 0},
      {"select all, then none",
       [](SmallRun& r) {
         r.run.Trigger("SelectAll1");
         EXPECT_EQ(r.Counts().toStdString(),
                   "Selected: 2 structures, 2 units, 1 infantry, 1 terrain object, 1 waypoint and 1 cell trigger");
         r.run.Trigger("SelectNone1");
       },
       "", {}, 0},
      {"invert", [](SmallRun& r) {
         r.map.Drag(0, 0, 40, 40);
         r.run.Trigger("InvertSelection1");
       },
       "Selected: 1 waypoint and 1 cell trigger", {}, 0},
      {"Delete key",
       [](SmallRun& r) {
         r.map.Click(10, 5);
         r.Key(Qt::Key_Delete);
       },
       "", {{"UNITS", "0=USSR,3TNK,128,655,128,Hunt,None\r\n"}}, 1},
      {"arrow keys move a cell per press",
       [](SmallRun& r) {
         r.map.Click(15, 5);
         r.Key(Qt::Key_Right);
         r.Key(Qt::Key_Right);
         r.Key(Qt::Key_Down);
       },
       "Selected: 1 unit", {{"UNITS", "0=Greece,2TNK,256,650,64,Guard,alarm\r\n1=USSR,3TNK,128,785,128,Hunt,None\r\n"}},
       3},
      {"arrow keys stop at the map's edge",
       [](SmallRun& r) {
         r.map.Click(4, 7);  // missed: the soldier is at the top left of his cell
         r.map.Drag(3, 6, 5, 8);
         for (int i = 0; i < 6; ++i) r.Key(Qt::Key_Left);
       },
       "Selected: 1 infantry", {{"INFANTRY", "0=Greece,E1,256,896,1,Guard,0,None\r\n"}}, 4},
      {"drag moves the selection",
       [](SmallRun& r) {
         r.map.Click(10, 5);
         r.map.Drag(10, 5, 12, 7);
       },
       "Selected: 1 unit", {{"UNITS", "0=USSR,3TNK,128,655,128,Hunt,None\r\n1=Greece,2TNK,256,908,64,Guard,alarm\r\n"}},
       1},
      {"drag onto an object of the same kind replaces it",
       [](SmallRun& r) {
         r.map.Click(10, 5);
         r.map.Drag(10, 5, 15, 5);
       },
       "Selected: 1 unit", {{"UNITS", "0=Greece,2TNK,256,655,64,Guard,alarm\r\n"}}, 1},
      {"cut, then paste at the pointer",
       [](SmallRun& r) {
         r.map.Click(10, 5);
         r.run.Trigger("CutSelection1");
         r.map.Hover(40, 20);
         r.run.Trigger("PasteSelection1");
       },
       "Selected: 1 unit", {{"UNITS", "0=USSR,3TNK,128,655,128,Hunt,None\r\n1=Greece,2TNK,256,2600,64,Guard,alarm\r\n"}},
       2},
      {"copy and paste keep relative positions",
       [](SmallRun& r) {
         r.map.Drag(9, 4, 16, 6);
         r.Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
         r.map.Hover(30, 20);
         r.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
       },
       "Selected: 2 units",
       {{"UNITS", std::string(Units) + "2=Greece,2TNK,256,2590,64,Guard,alarm\r\n3=USSR,3TNK,128,2595,128,Hunt,None\r\n"}},
       1},
      {"mass edit writes the changed field only",
       [](SmallRun& r) {
         r.map.Drag(9, 4, 16, 6);
         guitest::AnswerModal([](QWidget* w) {
           auto* form = qobject_cast<TMassEditForm*>(w);
           ASSERT_NE(form, nullptr);
           EXPECT_EQ(form->House->currentText().toStdString(), "(several)");
           form->Strength->setValue(100);
           form->accept();
         });
         r.run.Trigger("MassEdit1");
       },
       "Selected: 2 units", {{"UNITS", "0=Greece,2TNK,100,650,64,Guard,alarm\r\n1=USSR,3TNK,100,655,128,Hunt,None\r\n"}},
       1},
      {"replace type",
       [](SmallRun& r) {
         r.map.Drag(9, 4, 16, 6);
         guitest::AnswerModal([](QWidget* w) {
           auto* form = qobject_cast<TReplaceTypeForm*>(w);
           ASSERT_NE(form, nullptr);
           form->TypeBox->setCurrentIndex(form->TypeBox->findData(UnitTypes.IndexByID("1TNK")));
           form->accept();
         });
         r.run.Trigger("ReplaceType1");
       },
       "Selected: 2 units", {{"UNITS", "0=Greece,1TNK,256,650,64,Guard,alarm\r\n1=USSR,1TNK,128,655,128,Hunt,None\r\n"}},
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SmallRun r;
    ASSERT_NE(r.doc, nullptr);
    const std::string before = r.doc->SavedText();
    row.act(r);
    EXPECT_TRUE(guitest::AllModalAnswersRan());
    EXPECT_EQ(r.Counts().toStdString(), row.counts);
    const std::string after = r.doc->SavedText();
    EXPECT_EQ(r.doc->History().Count(), row.entries);
    if (row.sections.empty()) {
      EXPECT_EQ(after, before);
    }
    for (const auto& [name, body] : row.sections) EXPECT_EQ(Section(after, name), body) << name;
    for (size_t i = 0; i < row.entries; ++i) r.run.Trigger("Undo1");
    EXPECT_EQ(r.doc->SavedText(), before);
    for (size_t i = 0; i < row.entries; ++i) r.run.Trigger("Redo1");
    EXPECT_EQ(r.doc->SavedText(), after);
    EXPECT_EQ(r.Counts().toStdString(), row.counts);
    for (const auto& e : r.run.messages.entries) EXPECT_FALSE(e.question) << e.text;
  }
}

// The selected objects are framed on the map picture; the frames follow the selection.
TEST(SelectionWindow, SelectedObjectsAreFramed) {
  SmallRun r;
  ASSERT_NE(r.doc, nullptr);
  TEditForm& f = r.run.form();
  const auto framed = [&r, &f] {
    f.Pane().FlushRedraws();
    const QPoint corner = r.map.At(10, 5) - QPoint(12, 12);  // the unit's cell's top-left pixel
    return r.run.ScreenPixel(corner.x(), corner.y()) == TMapView::SelectionColour;
  };
  EXPECT_FALSE(framed());
  r.map.Click(10, 5);
  EXPECT_TRUE(framed());
  r.map.Click(40, 30);
  EXPECT_FALSE(framed());
}

// Select mode is a mode of its own beside the others: the Mode menu, the "S" button and back.
TEST(SelectionWindow, SelectModeFromTheMenuAndTheButton) {
  SmallRun r;
  ASSERT_NE(r.doc, nullptr);
  TEditForm& f = r.run.form();
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Select);
  EXPECT_EQ(f.findChild<QMenu*>("Mode1")->title().toStdString(), "&Mode (select)");
  auto* button = f.findChild<QToolButton*>("SpeedButton7");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isChecked());
  button->click();
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Templates);
  EXPECT_FALSE(button->isChecked());
  r.run.Trigger("Mode7");
  button->click();
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Select);
  button->click();
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Units);
  // Outside Select mode Escape asks about quitting as ever.
  r.Key(Qt::Key_Escape);
  ASSERT_FALSE(r.run.messages.entries.empty());
  EXPECT_TRUE(r.run.messages.entries.back().question);
}

// Each scenario keeps its own selection; a paste into another scenario follows the block paste's
// rules (no trigger).
TEST(SelectionWindow, SelectionPerScenarioAndPasteElsewhere) {
  SmallRun r;
  ASSERT_NE(r.doc, nullptr);
  TEditForm& f = r.run.form();
  r.map.Click(10, 5);
  r.run.Trigger("CopySelection1");
  std::ofstream(r.run.WorkFile("other.ini"), std::ios::binary) << SmallSelectionText;
  ASSERT_TRUE(r.run.Open("other.ini"));
  TScenarioDocument* other = f.Scenarios().Current();
  ASSERT_NE(other, r.doc);
  f.Pane().SetScrollPositions(0, 0);
  EXPECT_EQ(r.Counts().toStdString(), "");
  r.map.Hover(40, 20);
  r.run.Trigger("PasteSelection1");
  EXPECT_EQ(Section(other->SavedText(), "UNITS"), std::string(Units) + "2=Greece,2TNK,256,2600,64,Guard,None\r\n");
  EXPECT_EQ(r.Counts().toStdString(), "Selected: 1 unit");
  f.Scenarios().SetCurrent(r.doc);
  EXPECT_EQ(r.Counts().toStdString(), "Selected: 1 unit");
  EXPECT_EQ(r.doc->Selection().Objects().front()->Cell, 650);
}

// Select... and Find... on the busy demo scenario, against counts taken from its saved text.
TEST(SelectionWindow, SelectByDescriptionAndFindOnTheDemoScenario) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  TScenarioDocument& d = *f.Scenarios().Current();
  const std::string text = d.SavedText();

  // The units of the house that owns the first unit.
  const auto units = Records(text, "UNITS");
  ASSERT_FALSE(units.empty());
  const std::string house = units.front()[1];
  const auto owned = std::count_if(units.begin(), units.end(), [&house](const auto& u) { return u[1] == house; });
  guitest::AnswerModal([&house](QWidget* w) {
    auto* form = qobject_cast<TSelectQueryForm*>(w);
    ASSERT_NE(form, nullptr);
    form->KindBox->setCurrentIndex(form->KindBox->findData(TObjectKind::Unit));
    form->HouseBox->setCurrentIndex(form->HouseBox->findText(Q(house)));
    form->WholeMap->setChecked(true);
    form->accept();
  });
  run.Trigger("SelectQuery1");
  EXPECT_EQ(d.Selection().Count(), owned);
  EXPECT_EQ(d.Selection().Counts().Of(TObjectKind::Unit), owned);

  // Find by the type of the first soldier: every soldier of that type, in the results window.
  const auto infantry = Records(text, "INFANTRY");
  ASSERT_FALSE(infantry.empty());
  const std::string type = infantry.front()[2];
  const auto ofType = std::count_if(infantry.begin(), infantry.end(), [&type](const auto& i) { return i[2] == type; });
  guitest::AnswerModal([&type](QWidget* w) {
    auto* form = qobject_cast<TFindForm*>(w);
    ASSERT_NE(form, nullptr);
    form->ByBox->setCurrentIndex(form->ByBox->findData(static_cast<int>(TFindBy::Type)));
    form->TextEdit->setText(Q(type));
    form->accept();
  });
  run.Trigger("Find1");
  TFindResultsForm* results = f.SelectionActions().Results();
  ASSERT_TRUE(results->isVisible());
  EXPECT_EQ(results->Results().Count(), ofType);
  EXPECT_EQ(results->List->topLevelItemCount(), ofType);

  // F6 (in the results window, which the window system activates: the offscreen one leaves the closed
  // dialog active) goes to the first match and selects it; Shift+F6 in the editor window wraps from
  // there to the last one.
  QApplication::setActiveWindow(results);
  QTest::keyClick(results->List, Qt::Key_F6);
  ASSERT_EQ(d.Selection().Count(), 1);
  EXPECT_EQ(d.Selection().Objects().front(), results->Results().Matches().front().Object);
  const int32_t cell = results->Results().Matches().front().Cell;
  const TPoint o = f.Pane().View().ViewOrigin, size = f.Pane().View().ViewSize;
  EXPECT_TRUE(cell % 128 * 24 >= o.x && cell % 128 * 24 < o.x + size.x) << "the view shows the match";
  EXPECT_TRUE(cell / 128 * 24 >= o.y && cell / 128 * 24 < o.y + size.y);
  QApplication::setActiveWindow(&f);
  QTest::keyClick(&run.screen(), Qt::Key_F6, Qt::ShiftModifier);
  ASSERT_EQ(d.Selection().Count(), 1);
  EXPECT_EQ(d.Selection().Objects().front(), results->Results().Matches().back().Object);
  // Double-clicking a row (activating it) goes there too.
  QTreeWidgetItem* second = results->List->topLevelItem(ofType > 1 ? 1 : 0);
  emit results->List->itemActivated(second, 0);
  EXPECT_EQ(d.Selection().Objects().front(), results->Results().Matches()[ofType > 1 ? 1 : 0].Object);
}

// "Select users" of the trigger picker selects the objects and cell triggers that use the trigger.
TEST(SelectionWindow, SelectUsersFromTheTriggerPicker) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  TScenarioDocument& d = *f.Scenarios().Current();
  const std::string text = d.SavedText();
  // Users by trigger name: the trigger field of structures (6th), units (7th), ships (7th), infantry
  // (8th), and the cell triggers.
  std::map<std::string, int> users;
  const std::pair<const char*, size_t> fields[] = {{"STRUCTURES", 6}, {"UNITS", 7}, {"SHIPS", 7}, {"INFANTRY", 8}};
  for (const auto& [section, field] : fields)
    for (const auto& r : Records(text, section))
      if (r.size() > field && UpperCase(r[field]) != "NONE") ++users[UpperCase(r[field])];
  for (const auto& r : Records(text, "CellTriggers")) ++users[UpperCase(r[1])];
  ASSERT_FALSE(users.empty()) << "the demo scenario has objects with triggers";
  const auto most = std::max_element(users.begin(), users.end(), [](const auto& a, const auto& b) { return a.second < b.second; });

  guitest::AnswerModal([name = most->first](QWidget* w) {
    auto* picker = qobject_cast<TFSAiPicker*>(w);
    ASSERT_NE(picker, nullptr);
    for (int i = 0; i < picker->List->count(); ++i) {
      const std::string entry = UpperCase(picker->List->item(i)->text().toStdString());
      if (entry.rfind(name, 0) == 0 && (entry.size() == name.size() || entry[name.size()] == ' '))
        picker->List->setCurrentRow(i);
    }
    picker->UsersButton->click();
  });
  run.Trigger("Triggers1");
  EXPECT_TRUE(guitest::AllModalAnswersRan());
  EXPECT_EQ(d.Selection().Count(), most->second) << most->first;
  EXPECT_EQ(d.History().Count(), 0u);
}

// The team type picker's "Select users" selects what the team type's users are (the waypoints it
// names and the objects whose trigger refers to it).
TEST(SelectionWindow, SelectUsersFromTheTeamTypePicker) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TScenarioDocument& d = *run.form().Scenarios().Current();
  const TScenario& s = d.Scenario();
  const TTeamType* team = nullptr;
  int32_t i = -1;
  while (const TIniObject* o = s.NextObject(TObjectKind::TeamType, i))
    if (!TeamMapUsers(s, *static_cast<const TTeamType*>(o)).empty()) {
      team = static_cast<const TTeamType*>(o);
      break;
    }
  ASSERT_NE(team, nullptr) << "the demo scenario has a team type with users on the map";
  const std::vector<TMapObject*> users = TeamMapUsers(s, *team);
  guitest::AnswerModal([name = UpperCase(team->Name)](QWidget* w) {
    auto* picker = qobject_cast<TFSAiPicker*>(w);
    ASSERT_NE(picker, nullptr);
    for (int row = 0; row < picker->List->count(); ++row) {
      const std::string entry = UpperCase(picker->List->item(row)->text().toStdString());
      if (entry.rfind(name, 0) == 0 && (entry.size() == name.size() || entry[name.size()] == ' '))
        picker->List->setCurrentRow(row);
    }
    picker->UsersButton->click();
  });
  run.Trigger("TeamTypes1");
  EXPECT_TRUE(guitest::AllModalAnswersRan());
  std::vector<TMapObject*> selected = d.Selection().Objects();
  std::vector<TMapObject*> expected = users;
  std::sort(selected.begin(), selected.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(selected, expected);
}
