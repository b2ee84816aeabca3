// The logic graph window, the problems window following edits with the counts on the status bar, and
// File › Changes since opened, through the real window: the graph the window draws is the one the
// logic library builds, a click on a node opens its editor or goes to its place, and all three follow
// edits and their undo.
#include <QAction>
#include <QGraphicsPathItem>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "ProblemRows.h"
#include "dialogs/DocForm.h"
#include "dialogs/LogicGraphForm.h"
#include "dialogs/ProblemsForm.h"
#include "dialogs/TeamForm.h"
#include "dialogs/TriggerForm.h"
#include "edit/AiEdits.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/LogicGraphWindow.h"
#include "logic/LogicGraph.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioLint.h"
#include "scenario/Trigger.h"
#include "testutil/TestUtil.h"

using guitest::EditorRun;
using guitest::ProblemRows;

namespace {

// "alarm" (entered by USSR -> reinforcement with "strike") is fired by two cell triggers, a structure
// and a unit; "chain" (after 5 -> force "alarm", create "guards"); "strike" is started by "alarm".
const char* const Mission =
    "[Basic]\r\nName=Graph test\r\n\r\n[Map]\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n\r\n"
    "[STRUCTURES]\r\n0=USSR,POWR,256,1290,0,alarm,1,0\r\n\r\n"
    "[UNITS]\r\n0=USSR,3TNK,256,1548,0,Guard,alarm\r\n\r\n"
    "[CellTriggers]\r\n2580=alarm\r\n2581=alarm\r\n\r\n"
    "[Trigs]\r\nalarm=0,2,0,0,1,-1,2,0,-1,0,7,0,-1,-1,0,-1,-1,-1\r\n"
    "chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,0,-1,4,1,-1,-1\r\n\r\n"
    "[TeamTypes]\r\nstrike=2,0,7,0,0,-1,0,1,3TNK:2,1,0:1\r\nguards=1,0,5,5,1,-1,-1,1,E1:2,0\r\n";

struct MissionRun {
  EditorRun run;
  MissionRun() {
    testutil::WriteFile(run.WorkFile("scgraph.ini"), Mission);
    EXPECT_TRUE(run.Open("scgraph.ini"));
    run.messages.Clear();
  }
  TEditForm& form() { return run.form(); }
  TScenarioDocument& document() { return *run.form().Scenarios().Current(); }
  TTrigger* trigger(const std::string& name) { return ai::ResolveTrigger(document().Scenario(), name); }
};

// The ids with their lint marks and the edges, as the logic library builds them for the scenario.
std::vector<std::string> Picture(const logic::TLogicGraph& graph) {
  std::vector<std::string> lines;
  for (const logic::TLogicNode& n : graph.Nodes) lines.push_back(n.Id + " mark " + std::to_string(static_cast<int>(n.Mark)));
  for (const logic::TLogicEdge& e : graph.Edges)
    lines.push_back(graph.Nodes[static_cast<size_t>(e.From)].Id + " -" + e.Label + "-> " +
                    graph.Nodes[static_cast<size_t>(e.To)].Id);
  return lines;
}

std::vector<std::string> EngineGraph(const TScenario& s) { return Picture(logic::BuildLogicGraph(s, LintScenario(s))); }

int NodeIndex(const TLogicGraphForm& form, const std::string& id) { return form.Graph().Find(id); }

// Brings the node into view and clicks it.
void ClickNode(TLogicGraphForm& form, const std::string& id) {
  const int node = NodeIndex(form, id);
  ASSERT_GE(node, 0) << id;
  const logic::TLogicNode& n = form.Graph().Nodes[static_cast<size_t>(node)];
  form.View->centerOn(n.Centre.X, n.Centre.Y);
  QTest::mouseClick(form.View->viewport(), Qt::LeftButton, {}, form.NodeCentre(node));
}

std::string CurrentRow(TProblemsForm& window) {
  const QTreeWidgetItem* item = window.List->currentItem();
  return item ? (item->text(0) + ": " + item->text(1) + ": " + item->text(2)).toStdString() : std::string();
}

}  // namespace

// The window draws the graph the logic library builds, with every node where a click finds it; it
// follows an edit made in the editor a node click opens, and the undo of it; a click on a place goes
// there on the map; closing the scenario empties it.
TEST(LogicGraphWindow, ShowsTheScenariosGraphAndFollowsItsEdits) {
  MissionRun m;
  TEditForm& f = m.form();
  auto* item = f.findChild<QAction*>("Logicgraph1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "&Logic graph");
  EXPECT_TRUE(f.findChild<QMenu*>("AI1")->actions().contains(item));
  m.run.Trigger("Logicgraph1");
  TLogicGraphForm& g = f.LogicGraph().Window();
  ASSERT_TRUE(g.isVisible());
  EXPECT_EQ(g.Heading->text(), "Logic graph: scgraph.ini");
  // Opened for the first time, the whole graph fills the window once the window has its size (at
  // most at 100 %).
  QApplication::processEvents();
  {
    const QRect viewport = g.View->viewport()->rect();
    const QRect drawn = g.View->mapFromScene(g.View->sceneRect()).boundingRect();
    EXPECT_TRUE(viewport.adjusted(-2, -2, 2, 2).contains(drawn));
    EXPECT_TRUE(g.Zoom() == 1.0 || drawn.width() >= viewport.width() * 8 / 10 || drawn.height() >= viewport.height() * 8 / 10)
        << g.Zoom() << " " << drawn.width() << "x" << drawn.height() << " in " << viewport.width() << "x" << viewport.height();
  }
  EXPECT_EQ(Picture(g.Graph()), EngineGraph(m.document().Scenario()));
  for (const std::string id : {"trigger alarm", "trigger chain", "team strike", "team guards"})
    EXPECT_GE(NodeIndex(g, id), 0) << id;
  // Laid out, and each node drawn where it was laid out, outlined in its mark's colour.
  EXPECT_GT(g.Graph().Width, 0);
  for (int i = 0; i < static_cast<int>(g.Graph().Nodes.size()); ++i) {
    const logic::TLogicNode& n = g.Graph().Nodes[static_cast<size_t>(i)];
    g.View->centerOn(n.Centre.X, n.Centre.Y);
    EXPECT_EQ(g.NodeAt(g.NodeCentre(i)), i) << n.Id;
    const QList<QGraphicsItem*> items = g.View->items(g.NodeCentre(i));
    const auto shape = std::find_if(items.begin(), items.end(), [](QGraphicsItem* it) { return it->data(0).isValid(); });
    ASSERT_NE(shape, items.end()) << n.Id;
    const char* mark = logic::MarkColour(n.Mark);
    EXPECT_EQ(static_cast<QGraphicsPathItem*>(*shape)->pen().color(), mark ? QColor(mark) : QColor(Qt::black)) << n.Id;
  }
  EXPECT_EQ(g.Graph().Nodes[static_cast<size_t>(NodeIndex(g, "trigger chain"))].Mark, logic::TNodeMark::Note);

  // A trigger's node opens the trigger editor; OK is one edit the graph shows, and so is its undo.
  bool answered = false;
  guitest::AnswerModal([&answered](QWidget* w) {
    auto* editor = qobject_cast<TEFTrigger*>(w);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->TriggerName->text(), "chain");
    editor->TriggerName->setText("relay");
    answered = true;
    editor->findChild<QPushButton*>("OKBtn")->click();
  });
  ClickNode(g, "trigger chain");
  ASSERT_TRUE(answered);
  EXPECT_EQ(f.Scenarios().Current()->History().UndoName(), "Edit trigger");
  EXPECT_EQ(NodeIndex(g, "trigger chain"), -1);
  EXPECT_GE(NodeIndex(g, "trigger relay"), 0);
  EXPECT_EQ(Picture(g.Graph()), EngineGraph(m.document().Scenario()));
  m.run.Trigger("Undo1");
  EXPECT_GE(NodeIndex(g, "trigger chain"), 0);
  EXPECT_EQ(NodeIndex(g, "trigger relay"), -1);

  // A team type's node opens the team type editor; Cancel changes nothing.
  const size_t steps = f.Scenarios().Current()->History().Count();
  answered = false;
  guitest::AnswerModal([&answered](QWidget* w) {
    auto* editor = qobject_cast<TEFTeam*>(w);
    ASSERT_NE(editor, nullptr);
    answered = true;
    editor->findChild<QPushButton*>("CancelBtn")->click();
  });
  ClickNode(g, "team strike");
  EXPECT_TRUE(answered);
  EXPECT_EQ(f.Scenarios().Current()->History().Count(), steps);

  // A cell-trigger group's node goes to its first cell, in cell trigger mode.
  auto* h = f.findChild<QScrollBar*>("HScrollBar");
  auto* v = f.findChild<QScrollBar*>("VScrollBar");
  const int group = std::find_if(g.Graph().Nodes.begin(), g.Graph().Nodes.end(),
                                 [](const logic::TLogicNode& n) { return n.Kind == logic::TNodeKind::CellTriggers; }) -
                    g.Graph().Nodes.begin();
  ASSERT_LT(group, static_cast<int>(g.Graph().Nodes.size()));
  EXPECT_EQ(g.Graph().Nodes[static_cast<size_t>(group)].Cell, 2580);
  ClickNode(g, g.Graph().Nodes[static_cast<size_t>(group)].Id);
  EXPECT_EQ(f.Modes().Mode(), TEditMode::CellTriggers);
  EXPECT_EQ(h->value(), std::clamp(2580 % 128 * 24 - f.Pane().View().ViewSize.x / 2, h->minimum(), h->maximum()));
  EXPECT_EQ(v->value(), std::clamp(2580 / 128 * 24 - f.Pane().View().ViewSize.y / 2, v->minimum(), v->maximum()));

  m.run.Trigger("Closescenario1");
  EXPECT_EQ(g.Heading->text(), "No scenario is open.");
  EXPECT_TRUE(g.Graph().Nodes.empty());
}

// Ctrl+wheel zooms around the pointer and the buttons step and fit; a drag pans and is no click.
TEST(LogicGraphWindow, ZoomsAndPans) {
  MissionRun m;
  m.run.Trigger("Logicgraph1");
  TLogicGraphForm& g = m.form().LogicGraph().Window();
  g.resize(400, 300);
  QApplication::processEvents();
  g.ZoomTo(2, g.View->viewport()->rect().center());
  const QPoint at(120, 90);
  const QPointF under = g.View->mapToScene(at);
  QWheelEvent wheel(at, g.View->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(g.View->viewport(), &wheel);
  EXPECT_DOUBLE_EQ(g.Zoom(), 2.5);
  EXPECT_LE(QLineF(g.View->mapFromScene(under), at).length(), 1.5);
  EXPECT_EQ(g.ZoomLabel->text(), "250 %");
  g.ZoomOutButton->click();
  EXPECT_DOUBLE_EQ(g.Zoom(), 2);
  for (int i = 0; i < 20; ++i) g.ZoomInButton->click();
  EXPECT_DOUBLE_EQ(g.Zoom(), TLogicGraphForm::MaxZoom);
  g.FitButton->click();
  const QRectF whole = g.View->mapFromScene(g.View->sceneRect()).boundingRect();
  EXPECT_TRUE(QRectF(g.View->viewport()->rect()).adjusted(-1, -1, 1, 1).contains(whole));

  // An edit draws the graph anew where the view stands.
  g.ZoomTo(2, g.View->viewport()->rect().center());
  const QPointF centre = g.View->mapToScene(g.View->viewport()->rect().center());
  ai::RenameTrigger(m.document(), "Rename", m.trigger("chain"), "relay");
  ASSERT_GE(NodeIndex(g, "trigger relay"), 0);
  EXPECT_DOUBLE_EQ(g.Zoom(), 2);
  EXPECT_LE(QLineF(g.View->mapToScene(g.View->viewport()->rect().center()), centre).length(), 1);
  // Another scenario's graph is shown whole.
  ASSERT_TRUE(m.run.Open("scg01ea.ini"));
  EXPECT_EQ(g.Heading->text(), "Logic graph: scg01ea.ini");
  EXPECT_TRUE(QRectF(g.View->viewport()->rect())
                  .adjusted(-1, -1, 1, 1)
                  .contains(g.View->mapFromScene(g.View->sceneRect()).boundingRect()));
  m.form().Scenarios().SetCurrent(m.form().Scenarios().At(0));

  // A drag from a node moves the view and opens nothing.
  g.ZoomTo(2, g.View->viewport()->rect().center());
  const int node = NodeIndex(g, "trigger alarm");
  const logic::TLogicNode& n = g.Graph().Nodes[static_cast<size_t>(node)];
  g.View->centerOn(n.Centre.X, n.Centre.Y);
  const QPoint from = g.NodeCentre(node);
  const QPointF before = g.View->mapToScene(g.View->viewport()->rect().center());
  QWidget* vp = g.View->viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, from + QPoint(60, 40), vp->mapToGlobal(from + QPoint(60, 40)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, from + QPoint(60, 40));
  const QPointF after = g.View->mapToScene(g.View->viewport()->rect().center());
  EXPECT_NEAR(after.x() - before.x(), -30, 1);
  EXPECT_NEAR(after.y() - before.y(), -20, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(m.form().Ai().TriggerForm->isVisible());
}

// The problems window lists a scenario's findings anew after each edit and undo, keeping the selected
// finding; the status bar counts the current scenario's errors and warnings and lists them on a click.
TEST(LiveProblems, TheWindowAndTheCountsFollowEdits) {
  MissionRun m;
  TEditForm& f = m.form();
  auto* counts = f.statusBar()->findChild<QToolButton*>("ProblemCounts");
  ASSERT_NE(counts, nullptr);
  EXPECT_TRUE(counts->isVisible());
  EXPECT_EQ(counts->text(), "0 errors, 0 warnings");
  counts->click();
  TProblemsForm& window = f.Problems().Window();
  ASSERT_TRUE(window.isVisible());
  EXPECT_EQ(window.Heading->text(), "Check scenario: scgraph.ini");
  const std::string clean = ProblemRows(window);
  EXPECT_EQ(clean, "note: Trigs: trigger chain: nothing refers to it\n") << clean;
  window.List->setCurrentItem(window.List->topLevelItem(0));

  // Deleting "alarm" (yes to the question about its users) leaves its users pointing at nothing.
  m.run.messages.answers.push_back(TModalResult::Yes);
  ASSERT_TRUE(ai::DeleteTrigger(m.document(), "Delete trigger", m.trigger("alarm")));
  std::vector<TLintFinding> findings = LintScenario(m.document().Scenario());
  SortFindings(findings);
  std::string lines;
  int errors = 0;
  for (const TLintFinding& finding : findings) {
    lines += FindingLine(finding) + "\n";
    errors += finding.Severity == TSeverity::Error;
  }
  const std::string broken = ProblemRows(window);
  EXPECT_EQ(broken, lines);
  EXPECT_GE(errors, 3) << broken;  // the cell triggers, the structure, the unit
  EXPECT_EQ(CurrentRow(window), "note: Trigs: trigger chain: nothing refers to it");
  EXPECT_EQ(counts->text().toStdString(), std::to_string(errors) + " errors, 0 warnings");

  m.run.Trigger("Undo1");
  EXPECT_EQ(ProblemRows(window), clean);
  EXPECT_EQ(CurrentRow(window), "note: Trigs: trigger chain: nothing refers to it");
  EXPECT_EQ(counts->text(), "0 errors, 0 warnings");

  // A closed window is not listed again; the counts go with the last scenario.
  window.close();
  m.run.Trigger("Redo1");
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ProblemRows(window), clean);
  m.run.messages.answers.push_back(TModalResult::No);  // no save
  m.run.Trigger("Closescenario1");
  EXPECT_FALSE(counts->isVisible());
}

// File › Changes since opened: the diff against the scenario's own file, as velkor-tool scenario diff
// prints it; nothing changed, and a scenario without a file of its own, say so.
TEST(ChangesSinceOpened, ListsTheChangesAgainstTheFile) {
  MissionRun m;
  TEditForm& f = m.form();
  auto* item = f.findChild<QAction*>("Changessinceopened1");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isVisible());
  EXPECT_TRUE(f.findChild<QMenu*>("File1")->actions().contains(item));
  item->trigger();
  auto* window = f.findChild<TEFDoc*>("ChangesForm");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Changes since opened: scgraph.ini");
  const std::string path = m.document().FilePath();
  EXPECT_EQ(window->Memo1->toPlainText().toStdString(), "No changes since " + path + " was written.");

  ai::RenameTrigger(m.document(), "Rename", m.trigger("chain"), "relay");
  TTrigger* alarm = m.trigger("alarm");
  TTrigger edited = *alarm;
  edited.Value(2) = 4;  // the owner
  ai::EditTrigger(m.document(), "Edit trigger", alarm, edited);
  item->trigger();
  EXPECT_EQ(window->Memo1->toPlainText().toStdString(), "Trigs: renamed: chain -> relay\nTrigs: changed: alarm: owner: USSR -> Ukraine\n");

  // Saved, the file is what it is compared with.
  m.run.Trigger("Savescenario1");
  item->trigger();
  EXPECT_EQ(window->Memo1->toPlainText().toStdString(), "No changes since " + path + " was written.");

  m.run.Trigger("Example1");
  item->trigger();
  EXPECT_EQ(window->windowTitle(), "Changes since opened: scu01ea.ini");
  EXPECT_EQ(window->Memo1->toPlainText().toStdString(), "The scenario has no file of its own yet.");
}
