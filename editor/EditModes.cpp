// The editor window's modes: the object lists of the side panel, the preview and the Mode menus.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/EditForm.h"
#include "editor/ImageControl.h"
#include "graphics/GrData.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"

namespace {

// Gives the current item's text, or an empty string when the list has no current item, so callers
// need no null check.
std::string SelectedText(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item ? item->text().toStdString() : std::string();
}

// The blocker keeps clear() and addItem() from firing the list's change signals, so a refill never
// starts a preview update by itself.
void SetEntries(QListWidget* list, const std::vector<std::string>& entries) {
  QSignalBlocker block(list);
  list->clear();
  for (const std::string& e : entries) list->addItem(QString::fromStdString(e));
}

// Selects the entry with this text, or the first entry when it is not there.
void SelectText(QListWidget* list, const std::string& text) {
  // Blocked for the same reason as SetEntries: putting a selection back must not act like a user's
  // choice.
  QSignalBlocker block(list);
  const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
  if (!found.isEmpty()) list->setCurrentItem(found.first());
  else if (list->count() > 0) list->setCurrentRow(0);
}

// The waypoint list's items carry their waypoint's number: the list is in object order, so a row
// says nothing about which waypoint it is.
int WaypointOfItem(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : -1; }

}  // namespace

// Gives the number stored in the waypoint list's current item, or -1 when nothing is selected.
int TEditForm::SelectedWaypoint() const { return WaypointOfItem(lists_[8]->currentItem()); }

// Searches by the stored number rather than by row, because rows follow object order; gives
// nullptr when no item carries that number.
QListWidgetItem* TEditForm::WaypointItem(int number) const {
  for (int row = 0; row < lists_[8]->count(); ++row)
    if (WaypointOfItem(lists_[8]->item(row)) == number) return lists_[8]->item(row);
  return nullptr;
}

// ModeList gives a 1-based list number, or 0 for a mode without a list; so list 3 maps to
// lists_[2], and a mode without a list gives nullptr.
QListWidget* TEditForm::ModeListBox(int mode) const {
  const int list = ModeList(mode);
  return list ? lists_[static_cast<size_t>(list - 1)] : nullptr;
}

// The list number is 1-based like ModeList's. The entries come from the image cache, so what a
// list holds depends on what the cache has.
void TEditForm::FillList(int list) {
  SetEntries(lists_[static_cast<size_t>(list - 1)], ObjectListEntries(list, cache_));
}

// Sets every check mark from the state. Mode items in the menu and the popup are checked when
// their data tag equals mode_. Zoom, grid, fixed and clear are set on both the menu and the side
// buttons (0 zoom, 1 grid, 2 clear, 3 fixed), so the two never disagree.
void TEditForm::UpdateModeChecks() {
  for (QAction* item : modeItems_) item->setChecked(item->data().toInt() == mode_);
  for (QAction* item : popupItems_) item->setChecked(item->data().toInt() == mode_);
  zoomItem_->setChecked(view_.Zoom);
  gridItem_->setChecked(view_.Grid);
  fixedItem_->setChecked(fixedMode_);
  buttons_[0]->setChecked(view_.Zoom);
  buttons_[1]->setChecked(view_.Grid);
  buttons_[3]->setChecked(fixedMode_);
  buttons_[2]->setChecked(pointer_->ClearLocked());
  clearItem_->setChecked(pointer_->ClearLocked());
}

void TEditForm::SetMode(int m) {
  // A theater without smudges turns a Smudge request into Templates; this happens before the
  // equality test, so asking for Smudge while in Templates does nothing.
  if (m == TEditMode::Smudge && current_ && current_->Scenario().Theater == TheaterWithoutSmudges)
    m = TEditMode::Templates;
  if (m == mode_) return;
  // The cell-trigger list comes from the open scenario, not the cache, so it is rebuilt each time
  // this mode is entered; RefillLists forces that by setting mode_ to None first.
  if (m == TEditMode::CellTriggers && current_) SetEntries(lists_[9], CellTriggerListEntries(current_->Scenario()));
  notebook_->setCurrentIndex(ModePage(m));
  modeMenu_->setTitle(QString::fromStdString(ModeMenuTitle(m)));
  // mode_ must be set before UpdateModeChecks and UpdatePreview, because both read it.
  mode_ = m;
  UpdateModeChecks();
  // A list without a selection gets its first entry selected.
  if (QListWidget* list = ModeListBox(m); list && !list->currentItem() && list->count() > 0) {
    // Blocked so this default selection does not reach UpdatePreview through the list's signal;
    // UpdatePreview is called directly below.
    QSignalBlocker block(list);
    list->setCurrentRow(0);
  }
  UpdatePreview();
}

void TEditForm::ModeFromMenu(QAction* item) {
  // Without an open scenario the mode stays as it is, even though the menu's checkable action has
  // already flipped its own mark.
  if (!current_) {
    UpdateModeChecks();  // the check marks stay with the mode
    return;
  }
  SetMode(item->data().toInt());
  // After the switch, the pointer carries out any action it was holding, now in the new mode.
  pointer_->PerformPendingAction();
}

void TEditForm::Fixed1Click() {
  // Only the flag and the check marks change here; nothing is redrawn.
  fixedMode_ = !fixedMode_;
  UpdateModeChecks();
}

// Finds the type t to show for the mode and previews it. Waypoint and cell-trigger modes do not
// preview; they select on the map instead. When neither the mode nor the type changed, it returns
// early.
void TEditForm::UpdatePreview() {
  if (!current_) return;
  TScenario& s = current_->Scenario();
  int32_t t = -1;
  if (mode_ >= TEditMode::Templates && mode_ <= TEditMode::Infantry) {
    const QListWidget* list = ModeListBox(mode_);
    // For the list modes, t is the type of the selected entry; it stays -1 for an empty list and
    // for modes outside both ranges.
    if (list->count() > 0) t = TypeOfEntry(mode_, SelectedText(list));
  } else if (mode_ == TEditMode::Waypoints || mode_ == TEditMode::CellTriggers) {
    // This makes t differ from selectedType_ (for example 5 gives 6), so the early return below
    // never fires in these two modes and their map selection is redone on every call.
    t = selectedType_ + 1;
  }
  if (mode_ == previewMode_ && t == selectedType_) return;
  // The old map selection is cleared first. Leaving waypoint mode redraws the map; leaving
  // cell-trigger mode also marks the radar dirty and draws it at once, so the highlight goes away.
  s.SelectedWaypoint = -1;
  s.SelectedCellTrigger.clear();
  if (previewMode_ != mode_) {
    if (previewMode_ == TEditMode::Waypoints) RequestScreenRedraw();
    if (previewMode_ == TEditMode::CellTriggers) {
      s.RadarDirty = true;
      RequestScreenRedraw();
      DrawRadar();
    }
  }
  // Holds the shown type; in waypoint mode the loop below replaces it with the matching waypoint's
  // number.
  selectedType_ = t;
  previewMode_ = mode_;

  if (mode_ == TEditMode::Waypoints) {
    preview_->hide();
    const int number = SelectedWaypoint();
    int32_t i = -1;
    // NextObject moves i through the scenario's waypoints, starting from -1, and gives null at the
    // end. If no waypoint's Type matches, nothing is selected and selectedType_ keeps t.
    while (const TIniObject* o = s.NextObject(TObjectKind::WayPoint, i)) {
      const auto* w = static_cast<const TWayPoint*>(o);
      if (w->Type == number) {
        selectedType_ = w->Type;
        s.SelectedWaypoint = w->Type;
        RequestScreenRedraw();
        break;
      }
    }
    return;
  }
  if (mode_ == TEditMode::CellTriggers) {
    preview_->hide();
    // The stored name is upper-cased and cut to SelectedCellTriggerMax characters, so the
    // highlight matches the trigger however the list spells it.
    s.SelectedCellTrigger = CutTo(UpperCase(SelectedText(lists_[9])), SelectedCellTriggerMax);
    RequestScreenRedraw();
    s.RadarDirty = true;
    DrawRadar();
    return;
  }
  // The preview hides when there is no type, no picture buffer, or ComposePreview fails;
  // previewPicture_ is checked before it is used.
  if (t == -1 || !previewPicture_ || !ComposePreview(cache_, mode_, t, *previewPicture_)) {
    preview_->hide();
    return;
  }
  preview_->show();
  preview_->ShowRawImage(*previewPicture_);
  // A placement still held on the map takes the new type.
  if ((mode_ == TEditMode::Templates || (mode_ >= TEditMode::Terrain && mode_ <= TEditMode::Infantry)) &&
      pointer_->Tentative())
    pointer_->ReplaceTentative();
}

// Selects the waypoint the list names, as UpdatePreview does. A placed waypoint (Cell not -1) is
// also centred in the view; an unplaced one is only selected.
void TEditForm::ListBox8DblClick() {
  if (!current_) return;
  TScenario& s = current_->Scenario();
  const int number = SelectedWaypoint();
  int32_t i = -1;
  while (const TIniObject* o = s.NextObject(TObjectKind::WayPoint, i)) {
    const auto* w = static_cast<const TWayPoint*>(o);
    if (w->Type != number) continue;
    selectedType_ = w->Type;
    s.SelectedWaypoint = w->Type;
    if (w->Cell != -1) {
      CenterViewOn(w->X, w->Y);
      RequestScreenRedraw();
    }
    return;
  }
}

// Brings the lists up to date after a change. The waypoint list is always refilled. The five cache
// lists are refilled only when the theater differs from the one they were filled for. The mode is
// then checked again against the scenario.
void TEditForm::RefillLists() {
  if (!current_) return;
  TScenario& s = current_->Scenario();
  {
    // The selection stays with its waypoint wherever the new order puts it.
    const int number = SelectedWaypoint();
    QSignalBlocker block(lists_[8]);
    lists_[8]->clear();
    for (const TWaypointListItem& w : WaypointListItems(s)) {
      // The constructor that takes the list as parent adds the item to it; the number goes in
      // UserRole, where WaypointOfItem reads it.
      auto* item = new QListWidgetItem(QString::fromStdString(w.Text), lists_[8]);
      item->setData(Qt::UserRole, w.Number);
    }
    // If the selected waypoint is gone, no item matches and the list is left without a selection.
    if (QListWidgetItem* item = WaypointItem(number)) lists_[8]->setCurrentItem(item);
  }
  if (s.Theater != listsTheater_) {
    // Lists 1 to 5 depend on the theater. Each keeps its selected text if the new theater still
    // has it; otherwise SelectText picks the first entry.
    for (int list = 1; list <= 5; ++list) {
      QListWidget* box = lists_[static_cast<size_t>(list - 1)];
      const std::string noted = SelectedText(box);
      FillList(list);
      SelectText(box, noted);
    }
    // Clearing selectedType_ defeats UpdatePreview's early return, so the picture is redrawn for
    // the new theater even when the type number is the same.
    if (previewMode_ >= 1 && previewMode_ <= 6) selectedType_ = -1;
    UpdatePreview();
    listsTheater_ = s.Theater;
  }
  if (mode_ == TEditMode::CellTriggers) {
    // Setting mode_ to None lets SetMode pass its equality test, so the cell-trigger list is
    // rebuilt from the changed scenario.
    mode_ = TEditMode::None;
    SetMode(TEditMode::CellTriggers);
  }
  // A theater change may remove smudges, so Smudge mode falls back to Templates; a form still
  // without a mode also starts in Templates.
  if (s.Theater == TheaterWithoutSmudges && mode_ == TEditMode::Smudge) SetMode(TEditMode::Templates);
  if (mode_ == TEditMode::None) SetMode(TEditMode::Templates);
}
