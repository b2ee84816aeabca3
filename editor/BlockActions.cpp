/*
 * Builds the Block menu and carries out its commands on the current document's selected block,
 * redrawing the map pane and radar after each change. items_ holds the menu actions in a fixed
 * order, which EnableBlockItems matches by index each time the menu is about to show. The copy
 * buffer is a member, so a block copied in one document can be pasted into whichever document is
 * current later.
 */
#include "editor/BlockActions.h"

#include <QAction>
#include <QMenu>

#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/MapEditing.h"
#include "editor/MapPane.h"
#include "editor/ModePanel.h"
#include "editor/OpenScenarios.h"
#include "qtutil/MenuItems.h"
#include "scenario/Scenario.h"

TBlockActions::TBlockActions(TOpenScenarios& scenarios, TMapPane& pane, TModePanel& modes, TMapEditing& editing,
                             QWidget* window)
    : QObject(window), scenarios_(scenarios), pane_(pane), modes_(modes), editing_(editing) {
  setObjectName("BlockActions");
  menu_ = new QMenu("&Block", window);
  menu_->setObjectName("Block1");
  // Enabled states are computed just before the menu opens and are not kept up to date between
  // openings.
  connect(menu_, &QMenu::aboutToShow, this, [this] { EnableBlockItems(); });
  items_ = {
      AddMenuItem(this, menu_, "Clearland1", "Clear (&Land)", QKeySequence(Qt::CTRL | Qt::Key_L), [this] { ClearToLand(); }),
      AddMenuItem(this, menu_, "Clearwater1", "Clear (&Water)", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { ClearToWater(); }),
      AddMenuItem(this, menu_, "ClearTemplate1", "Clear (&Template)", QKeySequence(Qt::CTRL | Qt::Key_M),
                  [this] { ClearToTemplate(); }),
      AddMenuItem(this, menu_, "FillOverlay1", "&Fill (Overlay)", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { FillWithOverlay(); }),
      AddMenuItem(this, menu_, "Setbounds1", "&Set bounds", QKeySequence(Qt::CTRL | Qt::Key_B), [this] { SetBoundsToBlock(); }),
  };
  menu_->addSeparator();
  items_.push_back(AddMenuItem(this, menu_, "CopyBlock1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { CopyBlock(); }));
  items_.push_back(AddMenuItem(this, menu_, "PasteBlock1", "&Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                               [this] { PasteBlock(false); }));
  items_.push_back(AddMenuItem(this, menu_, "Pasteclip1", "P&aste clip", QKeySequence(Qt::CTRL | Qt::Key_P),
                               [this] { PasteBlock(true); }));
  // Cut is created without a menu and inserted before Copy (items_[5]) in the menu, but appended
  // to items_ at index 8, so its flag is the last of the nine.
  QAction* cut = AddMenuItem(this, nullptr, "CutBlock1", "Cu&t", QKeySequence(), [this] { CutBlock(); });
  menu_->insertAction(items_[5], cut);
  items_.push_back(cut);

  scenarios_.ShowWhileOpen(menu_->menuAction());
}

bool TBlockActions::BlockSelected() const {
  const TScenarioDocument* d = scenarios_.Current();
  return d && d->View().BlockSelected;
}

bool TBlockActions::CanPaste() const {
  const TScenarioDocument* d = scenarios_.Current();
  return d && block::CanPaste(*d, copyBuffer_);
}

void TBlockActions::EnableBlockItems() {
  const TScenarioDocument* d = scenarios_.Current();
  if (!d) return;
  const bool b = d->View().BlockSelected;
  // By index: 0 land, 1 water, 2 template, 3 overlay, 4 bounds, 5 copy, 6 paste, 7 paste clip, 8
  // cut; nine entries to match items_.
  const bool enabled[] = {b, block::CanClearWater(*d), b && modes_.PreviewMode() == TEditMode::Templates,
                          b && modes_.PreviewMode() == TEditMode::Overlay, b, b, CanPaste(), CanPaste(), b};
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->setEnabled(enabled[i]);
}

// Every change is followed by both redraws, so the map and the radar stay in step.
void TBlockActions::DrawChanges() {
  pane_.DrawScreen();
  pane_.DrawRadar();
}

void TBlockActions::ClearToLand() {
  // Enabled flags are only refreshed when the menu opens, so a shortcut can reach these methods in
  // any state; each one checks its own condition again.
  if (!BlockSelected()) return;
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    block::Clear(d, editing_.Shapes(), ClearLandTemplate, pane_.View().VisibleMask);
  });
  DrawChanges();
}

void TBlockActions::ClearToWater() {
  const TScenarioDocument* current = scenarios_.Current();
  // Same three conditions as the Clear (Water) item's enable flag.
  if (!current || !current->View().BlockSelected || !block::CanClearWater(*current)) return;
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    block::Clear(d, editing_.Shapes(), ClearWaterTemplate, pane_.View().VisibleMask);
  });
  DrawChanges();
}

void TBlockActions::ClearToTemplate() {
  // Needs Templates mode and a selected type of zero or more.
  if (!BlockSelected() || modes_.PreviewMode() != TEditMode::Templates || modes_.SelectedType() < 0) return;
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    block::Clear(d, editing_.Shapes(), modes_.SelectedType(), pane_.View().VisibleMask);
  });
  DrawChanges();
}

void TBlockActions::FillWithOverlay() {
  if (!BlockSelected() || modes_.PreviewMode() != TEditMode::Overlay) return;
  scenarios_.WithCurrent([this](TScenarioDocument& d) { block::FillOverlay(d, modes_.SelectedType()); });
  DrawChanges();
}

void TBlockActions::SetBoundsToBlock() {
  if (!BlockSelected()) return;
  scenarios_.WithCurrent([](TScenarioDocument& d) { block::SetBounds(d); });
  DrawChanges();
  // The bounds may have changed, so the map size is checked after the redraw.
  scenarios_.CheckMapSize();
}

void TBlockActions::CopyBlock() {
  if (!BlockSelected()) return;
  scenarios_.WithCurrent([this](TScenarioDocument& d) { block::Copy(d, pane_.View().VisibleMask, copyBuffer_); });
}

void TBlockActions::CutBlock() {
  if (!BlockSelected()) return;
  // Copy comes first, so the buffer holds the block before it is cleared.
  CopyBlock();
  ClearToLand();
}

// Paste and Paste clip differ only in clip, which is passed on to block::Paste.
void TBlockActions::PasteBlock(bool clip) {
  if (!CanPaste()) return;
  scenarios_.WithCurrent([this, clip](TScenarioDocument& d) { block::Paste(d, copyBuffer_, clip); });
  DrawChanges();
}
