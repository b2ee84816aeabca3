/*
 * Builds the current scenario's logic graph from the scenario and its lint findings, lays it out
 * and hands it to a form made on first use. Clicks on the form's nodes come back through Activate
 * and leave as edit or place signals. shown_ names the scenario last drawn: it is cleared when
 * that scenario closes, compared on each draw to decide whether the view is kept, and checked as
 * still open before a click is acted on.
 */
#include "editor/LogicGraphWindow.h"

#include <string>

#include "dialogs/LogicGraphForm.h"
#include "edit/EditHistory.h"
#include "edit/ScenarioDocument.h"
#include "editor/OpenScenarios.h"
#include "logic/GraphLayout.h"
#include "logic/LogicGraph.h"
#include "qtutil/Latin1.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioLint.h"

TLogicGraphWindow::TLogicGraphWindow(TOpenScenarios& scenarios, QWidget* window)
    : QObject(window), scenarios_(scenarios), window_(window) {
  setObjectName("LogicGraphWindow");
  connect(&scenarios_, &TOpenScenarios::aboutToClose, this, [this](TScenarioDocument* d) {
    // Cleared so that a later Draw treats any scenario as new and Activate ignores clicks on the
    // closed one's graph.
    if (d == shown_) shown_ = nullptr;
  });
  connect(&scenarios_, &TOpenScenarios::currentChanged, this, [this] { Follow(); });
  // The ground alone is not in the graph.
  connect(&scenarios_, &TOpenScenarios::currentEdited, this, [this](int32_t changes) {
    if (changes & ~TChange::Ground) Follow();
  });
}

TLogicGraphForm& TLogicGraphWindow::Window() {
  if (!form_) {
    form_ = new TLogicGraphForm(window_);
    // Set once, when the form is made, so clicks reach Activate for the form's whole life.
    form_->onActivate = [this](int node) { Activate(node); };
  }
  return *form_;
}

void TLogicGraphWindow::Show() {
  Draw();
  Window().Present();
}

void TLogicGraphWindow::Follow() {
  if (form_ && form_->isVisible()) Draw();
}

void TLogicGraphWindow::Draw() {
  TLogicGraphForm& form = Window();
  // The same scenario's graph anew keeps the view; another scenario's is shown whole.
  const bool same = shown_ && shown_ == scenarios_.Current() && !form.Graph().Nodes.empty();
  shown_ = scenarios_.Current();
  if (!shown_) {
    form.ShowNothing("No scenario is open.");
    return;
  }
  const TScenario& s = shown_->Scenario();
  const QString heading = "Logic graph: " + Latin1(s.FileName);
  logic::TLogicGraph graph = logic::BuildLogicGraph(s, LintScenario(s));
  std::string error;
  // When layout fails, the form shows the heading with the error in place of a graph.
  if (!logic::LayOutGraph(graph, error)) {
    form.ShowNothing(heading + " cannot be laid out: " + Latin1(error));
    return;
  }
  form.ShowGraph(heading, std::move(graph), same);
}

void TLogicGraphWindow::Activate(int node) {
  const logic::TLogicGraph& graph = Window().Graph();
  // The graph is drawn anew with every change of its scenario, so its objects are the scenario's.
  if (node < 0 || node >= static_cast<int>(graph.Nodes.size()) || !scenarios_.IsOpen(shown_)) return;
  const logic::TLogicNode& n = graph.Nodes[static_cast<size_t>(node)];
  if (n.Missing) return;
  TScenarioDocument* document = shown_;
  if (n.Kind == logic::TNodeKind::Trigger || n.Kind == logic::TNodeKind::TeamType) {
    if (n.Object) emit editRequested(document, n.Object);
    return;
  }
  // A node with neither an object nor a cell (a cell below 0) has no place to go to.
  if (!n.Object && n.Cell < 0) return;
  TLintFinding place;
  place.Object = n.Object;
  place.Cell = n.Cell;
  emit placeRequested(document, place);
}
