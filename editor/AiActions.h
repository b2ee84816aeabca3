#pragma once
// The AI menu: the TeamTypes and Triggers loops (picker, then editor, until Cancel), and the logic
// graph window. Every confirmed New, Edit or Delete is one edit of the current scenario
// (edit/AiEdits.h); so is an OK in the editor of a trigger or team type clicked in the graph.

#include <QObject>

class QMenu;
class QWidget;
class TAiWindows;
class TIniObject;
class TLogicGraphWindow;
class TOpenScenarios;
class TScenarioDocument;

class TAiActions : public QObject {
  Q_OBJECT
public:
  TAiActions(TOpenScenarios& scenarios, TAiWindows& windows, TLogicGraphWindow& graph, QWidget* window);

  QMenu* Menu() const { return menu_; }
  void EditTriggers();
  void EditTeamTypes();
  // Opens the editor of one trigger or team type of an open scenario (made current); OK is the edit.
  void EditOne(TScenarioDocument* document, const TIniObject* object);

private:
  TOpenScenarios& scenarios_;
  TAiWindows& windows_;
  QMenu* menu_ = nullptr;
};
