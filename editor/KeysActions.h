#pragma once
// The keys: the choice between the classic and the modern keymap (editor/Keymap.h; Tools "Modern
// keys"), and the Help menu with "Keyboard shortcuts", which lists the keys in force.

#include <QObject>

#include "editor/Keymap.h"

class QAction;
class QMenu;
class QWidget;
class TMapEditing;

class TKeysActions : public QObject {
  Q_OBJECT
public:
  TKeysActions(TMapEditing& editing, QWidget* window);

  QMenu* HelpMenu() const { return helpMenu_; }
  QAction* ModernItem() const { return modernItem_; }
  TKeymap Keymap() const { return keymap_; }
  // Applies a keymap over every action of the window (call once the window's actions are all made).
  void SetKeymap(TKeymap keymap);
  // Shows the keys in force in a dialog.
  void ShowShortcuts();

signals:
  // The user chose another keymap.
  void keymapChosen(TKeymap keymap);

private:
  TMapEditing& editing_;
  QWidget* window_;
  TKeymap keymap_ = TKeymap::Classic;
  QMenu* helpMenu_ = nullptr;
  QAction* modernItem_ = nullptr;
};
