#pragma once
// The Block menu: the commands on the block selected on the map (Alt with the pointer) and the copy
// buffer: clear to land, water or the selected template, fill with the selected overlay, set the map
// bounds to the block, copy, paste and paste clipped. The items are enabled as the menu opens, by
// what the current scenario and the selected type allow.

#include <QObject>
#include <vector>

#include "edit/BlockCommands.h"

class QAction;
class QMenu;
class QWidget;
class TMapEditing;
class TMapPane;
class TModePanel;
class TOpenScenarios;

class TBlockActions : public QObject {
  Q_OBJECT
public:
  TBlockActions(TOpenScenarios& scenarios, TMapPane& pane, TModePanel& modes, TMapEditing& editing, QWidget* window);

  QMenu* Menu() const { return menu_; }
  // Enables the items by what the current scenario's block and the copy buffer allow.
  void EnableBlockItems();

  void ClearToLand();
  void ClearToWater();
  void ClearToTemplate();
  void FillWithOverlay();
  void SetBoundsToBlock();
  void CopyBlock();
  // Copies the block, then clears it to land (one undo step).
  void CutBlock();
  void PasteBlock(bool clip);

private:
  bool BlockSelected() const;
  bool CanPaste() const;
  void DrawChanges();

  TOpenScenarios& scenarios_;
  TMapPane& pane_;
  TModePanel& modes_;
  TMapEditing& editing_;
  TCopyBuffer copyBuffer_;
  QMenu* menu_ = nullptr;
  std::vector<QAction*> items_;
};
