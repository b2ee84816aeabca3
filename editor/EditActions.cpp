/*
 * Builds the Edit menu, whose undo and redo items act on the current scenario through
 * TOpenScenarios::WithCurrent. ShowHistory keeps both items' enabled state and captions in step
 * with that scenario's edit history. It runs at construction and again whenever the current
 * scenario changes or a document reports a change.
 */
#include "editor/EditActions.h"

#include <QAction>
#include <QMenu>

#include "edit/ScenarioDocument.h"
#include "editor/OpenScenarios.h"
#include "qtutil/MenuItems.h"
#include "qtutil/Latin1.h"

TEditActions::TEditActions(TOpenScenarios& scenarios, QWidget* window) : QObject(window), scenarios_(scenarios) {
  setObjectName("EditActions");
  menu_ = new QMenu("&Edit", window);
  menu_->setObjectName("EditMenu1");
  undoItem_ = AddMenuItem(this, menu_, "Undo1", "&Undo", QKeySequence(), [this] {
    scenarios_.WithCurrent([](TScenarioDocument& d) { d.Undo(); });
  });
  // These shortcuts replace the empty key sequence given to AddMenuItem.
  undoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
  redoItem_ = AddMenuItem(this, menu_, "Redo1", "&Redo", QKeySequence(), [this] {
    scenarios_.WithCurrent([](TScenarioDocument& d) { d.Redo(); });
  });
  redoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // With the window context, the shortcuts fire whenever the window holding the actions is active,
  // not only while the menu is open.
  for (QAction* item : {undoItem_, redoItem_}) item->setShortcutContext(Qt::WindowShortcut);

  connect(&scenarios_, &TOpenScenarios::currentChanged, this, [this] { ShowHistory(); });
  connect(&scenarios_, &TOpenScenarios::documentChanged, this, [this] { ShowHistory(); });
  scenarios_.ShowWhileOpen(menu_->menuAction());
  // Called once here so the items start in the right state before any signal arrives.
  ShowHistory();
}

void TEditActions::ShowHistory() {
  const TScenarioDocument* current = scenarios_.Current();
  const TEditHistory* h = current ? &current->History() : nullptr;
  // With no current scenario h is null and both flags stay false, which gives disabled items with
  // the plain captions.
  const bool canUndo = h && h->CanUndo(), canRedo = h && h->CanRedo();
  undoItem_->setEnabled(canUndo);
  redoItem_->setEnabled(canRedo);
  // If UndoName() returns "X", the caption becomes "&Undo X".
  undoItem_->setText(canUndo ? "&Undo " + Latin1(h->UndoName()) : QString("&Undo"));
  redoItem_->setText(canRedo ? "&Redo " + Latin1(h->RedoName()) : QString("&Redo"));
}
