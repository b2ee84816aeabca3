/*
 * Builds the view's menu items and keeps their check marks in step with the map pane. Each layer
 * item carries its bit of the visible mask as data, and triggering it hands that bit and its new
 * check state to the pane. The pane's viewSettingsChanged signal makes ShowViewSettings read the
 * view again and reset every check mark. Set opens a dialog that replaces the whole mask. Zoom,
 * Grid and the Visible menu show only while a scenario is open.
 */
#include "editor/ViewActions.h"

#include <QAction>
#include <QMenu>

#include "dialogs/SetVisibleForm.h"
#include "editor/MapPane.h"
#include "editor/OpenScenarios.h"
#include "qtutil/MenuItems.h"
#include "scenario/IniObject.h"
#include "scenario/ObjectPictures.h"

namespace {

// One layer item: object name, caption with its accelerator, and its bit in VisibleMask.
struct TLayerItem {
  const char* name;
  const char* caption;
  int32_t bit;
};
// A separator goes before the item with this bit, setting Trigger Name apart from the object
// kinds.
constexpr int32_t TriggerNameBit = 4096;
constexpr TLayerItem LayerItems[] = {
    {"Overlay1", "&Overlay", 1},        {"Smudge1", "&Smudge", 2},          {"Terrain1", "&Terrain", 4},
    {"Base1", "&Base", 8},              {"Structures1", "St&ructures", 16}, {"Units1", "&Units", 32},
    {"Ships1", "S&hips", 64},           {"Infantry1", "&Infantry", 128},    {"WayPoints1", "&WayPoints", 256},
    {"CellTriggers1", "&CellTriggers", 512}, {"TriggerName1", "Trigger Name", TriggerNameBit},
};

}  // namespace

TViewActions::TViewActions(TOpenScenarios& scenarios, TMapPane& pane, QWidget* window)
    : QObject(window), scenarios_(scenarios), pane_(pane) {
  setObjectName("ViewActions");
  // No menu is passed here; callers reach Zoom and Grid through ZoomItem and GridItem.
  zoomItem_ = AddMenuItem(this, nullptr, "Zoom1", "&Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { pane_.ToggleZoom(); });
  zoomItem_->setCheckable(true);
  gridItem_ = AddMenuItem(this, nullptr, "Grid1", "&Grid", QKeySequence(Qt::CTRL | Qt::Key_G), [this] { pane_.ToggleGrid(); });
  gridItem_->setCheckable(true);

  visibleMenu_ = new QMenu("&Visible", window);
  visibleMenu_->setObjectName("Visible1");
  AddMenuItem(this, visibleMenu_, "Set1", "S&et", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { ChooseVisibleLayers(); });
  visibleMenu_->addSeparator();
  for (const TLayerItem& layer : LayerItems) {
    if (layer.bit == TriggerNameBit) visibleMenu_->addSeparator();
    QAction* item = AddMenuItem(this, visibleMenu_, layer.name, layer.caption);
    item->setCheckable(true);
    item->setData(layer.bit);
    // The item's check mark has already flipped; the layer follows it.
    connect(item, &QAction::triggered, this, [this, item] { pane_.SetVisible(item->data().toInt(), item->isChecked()); });
    layerItems_.push_back(item);
  }
  visibleMenu_->addSeparator();
  AddMenuItem(this, visibleMenu_, "ZoomIn1", "Zoom i&n", QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { pane_.StepZoom(1); })
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  AddMenuItem(this, visibleMenu_, "ZoomOut1", "Zoo&m out", QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { pane_.StepZoom(-1); });
  AddMenuItem(this, visibleMenu_, "WholeMap1", "Whole m&ap", QKeySequence(Qt::CTRL | Qt::Key_0), [this] { pane_.ShowWholeMap(); });
  gridLinesItem_ = AddMenuItem(this, visibleMenu_, "GridLines1", "&Grid lines");
  gridLinesItem_->setCheckable(true);
  // The triggered signal carries the new check state.
  connect(gridLinesItem_, &QAction::triggered, this, [this](bool on) { pane_.SetGridLines(on); });
  outlineLabelsItem_ = AddMenuItem(this, visibleMenu_, "OutlinedLabels1", "Outlined labe&ls");
  outlineLabelsItem_->setCheckable(true);
  connect(outlineLabelsItem_, &QAction::triggered, this, [this](bool on) { pane_.SetOutlineLabels(on); });
  visibleForm_ = new TSetVisibleForm(window);

  connect(&pane_, &TMapPane::viewSettingsChanged, this, [this] { ShowViewSettings(); });
  for (QAction* item : {zoomItem_, gridItem_, visibleMenu_->menuAction()}) scenarios_.ShowWhileOpen(item);
  // The marks are set once from the current view, since no signal has come yet.
  ShowViewSettings();
}

void TViewActions::ShowViewSettings() {
  const TMapView& view = pane_.View();
  zoomItem_->setChecked(view.Zoom);
  gridItem_->setChecked(view.Grid);
  gridLinesItem_->setChecked(view.GridLines);
  outlineLabelsItem_->setChecked(view.OutlineLabels);
  // An item is checked when its bit is in the mask: a mask of 33 (1 + 32) checks Overlay and
  // Units.
  for (QAction* item : layerItems_) item->setChecked((view.VisibleMask & item->data().toInt()) != 0);
}

void TViewActions::ChooseVisibleLayers() {
  // With no current scenario the dialog does not open.
  if (!scenarios_.Current()) return;
  visibleForm_->SetMask(pane_.View().VisibleMask);
  if (visibleForm_->exec() != QDialog::Accepted) return;
  // The dialog's mask is used, with TObjectKind::TriggerNames added while ShowTriggerNames is set.
  const int32_t mask = visibleForm_->Mask() + (ShowTriggerNames ? TObjectKind::TriggerNames : 0);
  // The mask is stored in the view before it goes to SetVisible.
  pane_.View().VisibleMask = mask;
  pane_.SetVisible(mask, true);
}
