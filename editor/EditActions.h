#pragma once
// The Edit menu: undo and redo on the current scenario, each named after the step it takes back or
// does again. Ctrl+Z is Zoom, so undo is Ctrl+Alt+Z and Alt+Backspace; redo Ctrl+Y and Ctrl+Shift+Z.

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TOpenScenarios;

class TEditActions : public QObject {
  Q_OBJECT
public:
  TEditActions(TOpenScenarios& scenarios, QWidget* window);
  QMenu* Menu() const { return menu_; }

private:
  void ShowHistory();

  TOpenScenarios& scenarios_;
  QMenu* menu_ = nullptr;
  QAction* undoItem_ = nullptr;
  QAction* redoItem_ = nullptr;
};
