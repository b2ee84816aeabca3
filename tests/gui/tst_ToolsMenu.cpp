// The Tools menu and the image export through the real window: "Check scenario" (F7) lists what
// velkor-tool scenario lint prints for the same file; loading gathers its messages in the same
// window (or, with MessagesInList off, shows one box each); activating a finding goes to its place;
// "Export map image…" writes the PNG file velkor-tool render writes for the same options.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "ProblemRows.h"
#include "dialogs/ProblemsForm.h"
#include "dialogs/TeamPicker.h"
#include "dialogs/TriggerPicker.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "editor/AiWindows.h"
#include "editor/ImageControl.h"
#include "editor/Problems.h"
#include "scenario/HouseObjects.h"
#include "scenario/Scenario.h"
#include "testutil/DemoDataDir.h"
#include "testutil/TestUtil.h"

using guitest::EditorRun;
using guitest::ProblemRows;

namespace {

struct TProcessRun {
  int code = -1;
  std::string out, err;
};

TProcessRun RunProgram(const char* program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  TProcessRun r;
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}


// Copies a lint fixture into the run's working directory.
void CopyFixture(EditorRun& run, const std::string& name) {
  testutil::WriteFile(run.WorkFile(name), testutil::ReadFile(testutil::Fixture("lint/" + name)));
}

void Activate(TProblemsForm& window, int row) {
  QTreeWidgetItem* item = window.List->topLevelItem(row);
  ASSERT_NE(item, nullptr);
  window.List->setCurrentItem(item);
  // Qt's order for a double click: press, release, double click (in place of the second press).
  const QPoint at = window.List->visualItemRect(item).center();
  QTest::mouseClick(window.List->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(window.List->viewport(), Qt::LeftButton, {}, at);
}

int RowOf(TProblemsForm& window, const std::string& start) {
  for (int i = 0; i < window.List->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = window.List->topLevelItem(i);
    if ((item->text(0) + ": " + item->text(1) + ": " + item->text(2)).toStdString().rfind(start, 0) == 0) return i;
  }
  return -1;
}

}  // namespace

// F7 lists exactly what the command-line lint prints for the file (with the data set, as the editor
// has its pictures), what loading reported included; with a scenario that has none, "No problems".
TEST(ToolsMenu, CheckScenarioListsWhatLintPrints) {
  TEditFormOptions options;
  options.messagesInList = true;
  EditorRun run(options);
  TEditForm& f = run.form();
  // (A scenario's file name has at most 20 characters.)
  for (const auto& [fixture, name] : std::vector<std::pair<std::string, std::string>>{
           {"several_findings.ini", "several_findings.ini"},
           {"structures_footprints_overlap.ini", "overlap.ini"},
           {"clean.ini", "clean.ini"}}) {
    SCOPED_TRACE(name);
    testutil::WriteFile(run.WorkFile(name), testutil::ReadFile(testutil::Fixture("lint/" + fixture)));
    ASSERT_TRUE(run.Open(name));
    const TProcessRun lint =
        RunProgram(VELKOR_TOOL_EXE, {"scenario", "lint", "--data", Q(testutil::DemoDataDir()), Q(run.WorkFile(name))});
    ASSERT_NE(lint.code, -1) << lint.err;
    // The editor has the keyboard again once the problems window's own activation has passed.
    QTest::qWait(20);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, guitest::EventWaitMs));
    QTest::keyClick(&run.screen(), Qt::Key_F7);
    TProblemsForm& window = f.Problems().Window();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(ProblemRows(window), lint.out);
    EXPECT_EQ(window.Heading->text().toStdString(), "Check scenario: " + name);
    if (lint.out.empty()) {
      EXPECT_EQ(window.Summary->text().toStdString(), "No problems found.");
    }
  }
  EXPECT_EQ(f.Problems().Window().Summary->text().toStdString(), "No problems found.");
  for (int i = 0; i < 3; ++i) run.Trigger("Closescenario1");
  EXPECT_EQ(f.Scenarios().Count(), 0);
  EXPECT_FALSE(f.findChild<QMenu*>("Tools1")->menuAction()->isVisible());
}

// Loading puts its messages into the problems window, no box; with MessagesInList off each is a box
// as before. A failed load lists what it said and still says "Error <n>.".
TEST(ToolsMenu, LoadMessagesAreGatheredInTheProblemsWindow) {
  for (bool inList : {true, false}) {
    SCOPED_TRACE(inList ? "in the list" : "boxes");
    TEditFormOptions options;
    options.messagesInList = inList;
    EditorRun run(options);
    CopyFixture(run, "several_findings.ini");
    run.messages.Clear();
    ASSERT_TRUE(run.Open("several_findings.ini"));
    const std::string skipped = "Line skipped [UNITS]: '2=USSR,NOPE,256,387,0,Guard,None' - Invalid name.";
    TProblemsForm& window = run.form().Problems().Window();
    if (inList) {
      EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{});
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(ProblemRows(window), "error: UNITS: " + skipped + "\n");
      EXPECT_EQ(window.Heading->text().toStdString(), "Loading several_findings.ini");
    } else {
      EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{skipped});
      EXPECT_FALSE(window.isVisible());
    }

    run.messages.Clear();
    EXPECT_FALSE(run.Open("missing.ini"));
    if (inList) {
      EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{"Error 1."});
      EXPECT_EQ(ProblemRows(window), "warning: Scenario: File not found.\n");
    } else {
      EXPECT_EQ(run.messages.Texts(), (std::vector<std::string>{"File not found.", "Error 1."}));
    }
  }
}

// A finding's place: a map object is centred and selected as a pick selects it (its mode, its type in
// the list); a trigger or team type comes up in its list window; an object deleted since the check is
// not looked at, the view only goes to where it was.
TEST(ToolsMenu, ActivatingAFindingGoesToItsPlace) {
  EditorRun run;
  TEditForm& f = run.form();
  CopyFixture(run, "several_findings.ini");
  CopyFixture(run, "clean.ini");
  ASSERT_TRUE(run.Open("several_findings.ini"));
  TScenarioDocument* checked = f.Scenarios().Current();
  run.Trigger("Checkscenario1");
  ASSERT_TRUE(run.Open("clean.ini"));  // another scenario is current when a finding is activated
  TProblemsForm& window = f.Problems().Window();
  auto* h = f.findChild<QScrollBar*>("HScrollBar");
  auto* v = f.findChild<QScrollBar*>("VScrollBar");

  const int outside = RowOf(window, "warning: UNITS: Ranger at (60, 30)");
  ASSERT_GE(outside, 0);
  Activate(window, outside);
  EXPECT_EQ(f.Scenarios().Current(), checked);
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Units);
  ASSERT_NE(f.Modes().ListBox(ModeList(TEditMode::Units))->currentItem(), nullptr);
  EXPECT_EQ(f.Modes().ListBox(ModeList(TEditMode::Units))->currentItem()->text().toStdString(), "Ranger");
  EXPECT_EQ(h->value(), std::clamp(60 * 24 - f.Pane().View().ViewSize.x / 2, h->minimum(), h->maximum()));
  EXPECT_EQ(v->value(), std::clamp(30 * 24 - f.Pane().View().ViewSize.y / 2, v->minimum(), v->maximum()));

  const int trigger = RowOf(window, "note: Trigs: trigger zulu");
  ASSERT_GE(trigger, 0);
  Activate(window, trigger);
  TAiWindows& ai = f.Ai();
  EXPECT_TRUE(ai.TriggerList->isVisible());
  EXPECT_EQ(ai.TriggerList->SelectedEntry().substr(0, 4), "zulu");
  const int team = RowOf(window, "note: TeamTypes: team type nobody");
  ASSERT_GE(team, 0);
  Activate(window, team);
  EXPECT_TRUE(ai.TeamList->isVisible());
  EXPECT_EQ(ai.TeamList->SelectedEntry().substr(0, 6), "nobody");

  // The other Ranger goes: the window lists the findings anew without it, and its finding taken
  // before still points where it stood.
  TScenario& s = checked->Scenario();
  TMapObject* ranger = edits::FindAt(s, 50 * 128 + 5, 0, TObjectKind::Unit);
  ASSERT_NE(ranger, nullptr);
  const int gone = RowOf(window, "warning: UNITS: Ranger at (5, 50)");
  ASSERT_GE(gone, 0);
  const TLintFinding stale = window.Findings()[static_cast<size_t>(gone)];
  edits::RemoveObject(*checked, "Delete", ranger);
  EXPECT_EQ(RowOf(window, "warning: UNITS: Ranger at (5, 50)"), -1);
  f.Modes().SetMode(TEditMode::Templates);
  window.onActivate(stale);
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Templates);
  EXPECT_EQ(h->value(), std::clamp(5 * 24 - f.Pane().View().ViewSize.x / 2, h->minimum(), h->maximum()));
  EXPECT_EQ(v->value(), std::clamp(50 * 24 - f.Pane().View().ViewSize.y / 2, v->minimum(), v->maximum()));

  // Once the scenario is closed its findings lead nowhere.
  f.Scenarios().SetCurrent(checked);
  run.Trigger("Closescenario1");
  const TScenarioDocument* current = f.Scenarios().Current();
  Activate(window, RowOf(window, "warning: UNITS: Ranger at (60, 30)"));
  EXPECT_EQ(f.Scenarios().Current(), current);
}

// The export is velkor-tool render's picture for the same options, byte for byte: the whole map or
// the selected block (its frame not drawn), the visible layers, the grid when it shows.
TEST(ToolsMenu, ExportedImageIsTheRenderedOne) {
  EditorRun run;
  TEditForm& f = run.form();
  const std::string scenario = "scg01ea.ini";
  ASSERT_TRUE(run.Open(scenario));
  struct Row {
    const char* what;
    int32_t layers;
    bool grid;
    bool block;
  };
  const Row rows[] = {
      {"whole map, default layers", 0x13FF, false, false},
      {"whole map, structures and units only, grid", 16 | 32, true, false},
      {"block, every layer and trigger names", 0x13FF, false, true},
      {"block, terrain only, grid", 0, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    f.Pane().SetVisible(0x1FFF, false);
    f.Pane().SetVisible(r.layers, true);
    if (f.Pane().View().Grid != r.grid) run.Trigger("Grid1");
    TScenarioView& s = f.Scenarios().Current()->View();
    s.BlockSelected = r.block;
    s.BlockStart = {30, 40};
    s.BlockEnd = {45, 52};
    const std::string exported = run.WorkFile("export.png");
    f.FileActions().askExportFileName = [&](const QString& proposed) {
      EXPECT_EQ(proposed.toStdString(), "scg01ea.png");
      return Q(exported);
    };
    run.Trigger("Exportmapimage1");
    EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{});
    QStringList args = {"render", Q(run.WorkFile(scenario)), "--data", Q(testutil::DemoDataDir()), "-o",
                        Q(run.WorkFile("render.png")), "--layers", QString::number(f.Pane().View().VisibleMask)};
    if (r.grid) args << "--grid";
    if (r.block) args << "--view" << QString("%1,%2,%3,%4").arg(30 * 24).arg(40 * 24).arg(16 * 24).arg(13 * 24);
    const TProcessRun render = RunProgram(VELKOR_TOOL_EXE, args);
    ASSERT_EQ(render.code, 0) << render.err;
    const std::vector<uint8_t> png = testutil::ReadBytes(exported);
    EXPECT_EQ(png, testutil::ReadBytes(run.WorkFile("render.png")));
    const QImage picture(Q(exported));
    EXPECT_EQ(picture.size(), r.block ? QSize(16 * 24, 13 * 24) : QSize(3072, 3072));
    EXPECT_TRUE(s.BlockSelected == r.block);  // the selection stays as it was
  }
}

// An export that cannot be written says why and leaves nothing; a cancelled one writes nothing; the
// item shows only while a scenario is open.
TEST(ToolsMenu, ExportFailuresAreReported) {
  EditorRun run;
  TEditForm& f = run.form();
  QAction* item = f.findChild<QAction*>("Exportmapimage1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("Export map image\u2026"));
  EXPECT_FALSE(item->isVisible());
  ASSERT_TRUE(run.Open("scu02ea.ini"));
  EXPECT_TRUE(item->isVisible());
  f.FileActions().askExportFileName = [](const QString&) { return QString(); };
  run.Trigger("Exportmapimage1");
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{});
  const std::string target = run.WorkFile("no/such/dir/map.png");
  f.FileActions().askExportFileName = [&](const QString&) { return Q(target); };
  run.Trigger("Exportmapimage1");
  ASSERT_EQ(run.messages.Texts().size(), 1u);
  EXPECT_EQ(run.messages.Texts()[0].rfind("Cannot write " + target + ": ", 0), 0u) << run.messages.Texts()[0];
  EXPECT_FALSE(std::filesystem::exists(target));
}
