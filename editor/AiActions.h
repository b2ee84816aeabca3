#pragma once
// The AI menu: the TeamTypes and Triggers loops (picker, then editor, until Cancel). Every confirmed
// New, Edit or Delete is one edit of the current scenario (edit/AiEdits.h).

#include <QObject>

class QMenu;
class QWidget;
class TAiWindows;
class TOpenScenarios;

class TAiActions : public QObject {
  Q_OBJECT
public:
  TAiActions(TOpenScenarios& scenarios, TAiWindows& windows, QWidget* window);

  QMenu* Menu() const { return menu_; }
  void EditTriggers();
  void EditTeamTypes();

private:
  TOpenScenarios& scenarios_;
  TAiWindows& windows_;
  QMenu* menu_ = nullptr;
};
