#pragma once
// The logic graph window of the current scenario (AI › Logic graph): the graph of its triggers, team
// types, waypoints, houses, cell triggers and trigger-carrying objects, marked by the checks
// (scenario/ScenarioLint.h), laid out by Graphviz. While the window shows, it follows the current
// scenario: another one made current, an edit, an undo or a redo draws it anew.
//
// A click on a node is announced: a trigger or team type to be edited, anything else that has a
// place (a waypoint, a cell-trigger group, an object carrying a trigger) to be gone to, as a
// finding about it would be. Editing and going there are the AI and Tools menus' business.

#include <QObject>

class QWidget;
class TIniObject;
class TLogicGraphForm;
class TOpenScenarios;
class TScenarioDocument;
struct TLintFinding;

class TLogicGraphWindow : public QObject {
  Q_OBJECT
public:
  TLogicGraphWindow(TOpenScenarios& scenarios, QWidget* window);

  // Shows the window with the current scenario's graph, in front.
  void Show();
  // The window (created on first use).
  TLogicGraphForm& Window();

signals:
  // The node of this trigger or team type of an open scenario was clicked.
  void editRequested(TScenarioDocument* document, const TIniObject* object);
  // A node with a place was clicked: its object (a waypoint, a cell trigger, a map object) and cell.
  void placeRequested(TScenarioDocument* document, const TLintFinding& place);

private:
  // Draws the current scenario's graph when the window shows.
  void Follow();
  void Draw();
  void Activate(int node);

  TOpenScenarios& scenarios_;
  QWidget* window_;
  TLogicGraphForm* form_ = nullptr;
  // The scenario whose graph the window shows.
  TScenarioDocument* shown_ = nullptr;
};
