// The editor window's editing: the pointer on the map (through TPointerTool), the kinds popup, the
// property dialogs, the Block menu and the map's cursors.
#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <cstdlib>

#include "core/Messages.h"
#include "core/TextUtil.h"
#include "dialogs/ObjectForms.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "editor/EditForm.h"
#include "editor/ImageControl.h"
#include "graphics/GrData.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"

namespace {

// The image cache's template shapes, as the stamping of templates asks for them.
class TCacheShapes : public TTemplateShapes {
public:
  // Passes the image cache's template shapes to the stamping code. It keeps a reference, so the
  // cache must outlive it.
  explicit TCacheShapes(const TGrData& cache) : cache_(cache) {}
  bool GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const override {
    return cache_.GetTemplateInfo(type, width, height, map);
  }

private:
  const TGrData& cache_;
};

// The map's pointers, 32 x 32, drawn for this program: white strokes with a black rim.
QCursor MakeCursor(TCursorKind kind) {
  // Both bitmaps start fully clear; only the pixels painted below become part of the cursor.
  QBitmap shape(32, 32), mask(32, 32);
  shape.fill(Qt::color0);
  mask.fill(Qt::color0);
  // paint runs twice: once into the mask with pen width rim, then into the shape with width rim -
  // 2. The shape's stroke therefore sits inside a one-pixel band on each side. With rim 2 the
  // inner pen has width 0, which QPainter draws as a one-pixel cosmetic line.
  auto draw = [&](const std::function<void(QPainter&)>& paint, int rim) {
    QPainter m(&mask);
    // Antialiasing is off because a bitmap has only two colours, and blended edges would make
    // stray pixels.
    m.setRenderHint(QPainter::Antialiasing, false);
    m.setPen(QPen(Qt::color1, rim, Qt::SolidLine, Qt::RoundCap));
    m.setBrush(Qt::color1);
    paint(m);
    QPainter s(&shape);
    s.setPen(QPen(Qt::color1, rim - 2, Qt::SolidLine, Qt::RoundCap));
    s.setBrush(Qt::color1);
    paint(s);
  };
  // The hot spot (9,9) is the centre of the roughly 18-by-18 area the shapes are drawn in; the
  // hand moves it to (7,7).
  int hx = 9, hy = 9;
  switch (kind) {
    case TCursorKind::Cross:  // a diagonal cross: this click deletes
      draw([](QPainter& p) {
        p.drawLine(2, 2, 16, 16);
        p.drawLine(16, 2, 2, 16);
      }, 4);
      break;
    case TCursorKind::Hand:  // an open hand: the map follows the pointer
      hx = hy = 7;
      draw([](QPainter& p) {
        p.drawRoundedRect(3, 7, 10, 9, 3, 3);
        // Four fingers rise from the palm's top at y 7, at x 4, 7, 10 and 13; the outer two stop
        // at y 3 and the middle two reach y 1.
        for (int f = 0; f < 4; ++f) p.drawLine(4 + 3 * f, 7, 4 + 3 * f, 1 + (f == 0 || f == 3 ? 2 : 0));
        p.drawLine(13, 11, 15, 8);
      }, 3);
      break;
    case TCursorKind::Block:  // four triangles pointing at the centre: a block corner
      draw([](QPainter& p) {
        const QPoint tris[4][3] = {{{9, 6}, {5, 1}, {13, 1}},
                                   {{9, 12}, {5, 17}, {13, 17}},
                                   {{6, 9}, {1, 5}, {1, 13}},
                                   {{12, 9}, {17, 5}, {17, 13}}};
        for (const auto& t : tris) p.drawPolygon(t, 3);
      }, 2);
      break;
    case TCursorKind::Move:  // four arrows out of the centre: the object follows the pointer
      draw([](QPainter& p) {
        p.drawLine(9, 1, 9, 17);
        p.drawLine(1, 9, 17, 9);
        const QPoint heads[4][3] = {{{9, 0}, {6, 4}, {12, 4}},
                                    {{9, 18}, {6, 14}, {12, 14}},
                                    {{0, 9}, {4, 6}, {4, 12}},
                                    {{18, 9}, {14, 6}, {14, 12}}};
        for (const auto& h : heads) p.drawPolygon(h, 3);
      }, 3);
      break;
    case TCursorKind::Default:
      // Default is the system arrow and is returned before the bitmaps are used.
      return QCursor(Qt::ArrowCursor);
  }
  return QCursor(shape, mask, hx, hy);
}

// Turns a Qt mouse event into the pointer tool's event. A press or release reports the single
// button that changed (button()). A move reports the buttons held (buttons()), because a move has
// no single button.
TPointerEvent PointerEvent(const QMouseEvent* e, bool press) {
  TPointerEvent p;
  const QPoint at = e->position().toPoint();
  p.x = at.x();
  p.y = at.y();
  // After a release, buttons() no longer contains the released button, so releases are caught by
  // the event type even when press is false.
  const Qt::MouseButtons b = press || e->type() == QEvent::MouseButtonRelease ? Qt::MouseButtons(e->button()) : e->buttons();
  p.left = b & Qt::LeftButton;
  p.right = b & Qt::RightButton;
  p.middle = b & Qt::MiddleButton;
  p.shift = e->modifiers() & Qt::ShiftModifier;
  p.ctrl = e->modifiers() & Qt::ControlModifier;
  p.alt = e->modifiers() & Qt::AltModifier;
  return p;
}

}  // namespace

// The adapter is made on first use and kept, so every block command shares one.
const TTemplateShapes& TEditForm::Shapes() {
  if (!shapes_) shapes_ = std::make_unique<TCacheShapes>(cache_);
  return *shapes_;
}

TPoint TEditForm::ScrollPosition() const { return {hScrollBar_->value(), vScrollBar_->value()}; }

// Gives the name of the waypoint whose Type matches the list's selection. It is empty when no
// scenario is open, nothing is selected (-1), or nothing matches.
std::string TEditForm::SelectedWaypointEntry() const {
  // The name a placement finds the chosen waypoint by.
  const int number = SelectedWaypoint();
  if (!current_ || number < 0) return {};
  const TScenario& s = current_->Scenario();
  int32_t i = -1;
  while (const TIniObject* o = s.NextObject(TObjectKind::WayPoint, i))
    if (static_cast<const TWayPoint*>(o)->Type == number) return o->GetName();
  return {};
}

// Selects an entry that was picked on the map. Signals are blocked so that only the direct
// UpdatePreview call at the end reacts.
void TEditForm::SelectListEntry(int mode, const std::string& text) {
  QListWidget* list = ModeListBox(mode);
  if (list && mode == TEditMode::Waypoints) {
    // A waypoint taken from the map: its line by its number (the text before the blanks).
    QSignalBlocker block(list);
    // atoi skips leading blanks and stops at the first non-digit, so "12  name" gives 12; with no
    // matching item, WaypointItem gives nullptr and the current item is cleared.
    list->setCurrentItem(WaypointItem(std::atoi(text.c_str())));
  } else if (list) {
    QSignalBlocker block(list);
    // Unlike SelectText, a text that is not found clears the selection (row -1) instead of falling
    // back to the first entry.
    const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    if (!found.isEmpty()) list->setCurrentItem(found.first());
    else list->setCurrentRow(-1);
  }
  UpdatePreview();
}

// Offers only the kinds in modes by hiding the other popup items, then runs the popup modally at
// the map point turned into screen coordinates. Afterwards every item is shown again for the
// popup's other uses. Gives the chosen item's mode tag, or 0 when the popup is dismissed.
int TEditForm::ChooseKind(const std::vector<int>& modes, TPoint at) {
  for (QAction* item : popupItems_) {
    const int tag = item->data().toInt();
    item->setVisible(std::find(modes.begin(), modes.end(), tag) != modes.end());
  }
  QAction* chosen = popupMenu1_->exec(screen_->mapToGlobal(QPoint(at.x, at.y)));
  for (QAction* item : popupItems_) item->setVisible(true);
  return chosen ? chosen->data().toInt() : 0;
}

TEFObject* TEditForm::ObjectDialog(int32_t kind) const {
  // objectDialogs_ must follow this order: structure, base, unit, vessel, infantry. The size check
  // stops early if there are fewer dialogs. Any other kind gives nullptr, and EditObject then does
  // nothing.
  static const int32_t kinds[] = {TObjectKind::Building, TObjectKind::Base, TObjectKind::Unit, TObjectKind::Vessel,
                                  TObjectKind::Infantry};
  for (size_t i = 0; i < 5 && i < objectDialogs_.size(); ++i)
    if (kinds[i] == kind) return objectDialogs_[i];
  return nullptr;
}

// Fills the kind's dialog from the object. On OK, the edited copy replaces the original through
// the edit layer as one named change.
void TEditForm::EditObject(TMapObject* object) {
  if (!current_ || !object) return;
  TEFObject* dialog = ObjectDialog(object->Kind);
  if (!dialog) return;
  dialog->Fill(*object, current_->Scenario(), cache_);
  // current_ is checked again because exec() runs an event loop while the dialog is open.
  if (dialog->exec() != QDialog::Accepted || !current_) return;
  std::unique_ptr<TMapObject> edited = dialog->Edited();
  if (!edited) return;
  static const char* const names[] = {"Edit structure", "Edit base entry", "Edit unit", "Edit ship", "Edit infantry"};
  // The change's name is picked by the dialog's kind as an index, so names must follow
  // TEFObject::TKind's order.
  const std::string name = names[static_cast<int>(dialog->Kind())];
  if (dialog->Kind() == TEFObject::TKind::Base) {
    edits::EditBaseEntry(*current_, name, object, std::move(edited), dialog->Priority());
  } else {
    // Structure, unit, ship and infantry edits also become the pointer's defaults for new
    // placements: the house always, and facing and mission for all but structures, which are read
    // through TUnit.
    const auto& h = static_cast<const THouseMapObject&>(*edited);
    pointer_->DefaultHouse = h.House;
    if (dialog->Kind() != TEFObject::TKind::Building) {
      pointer_->DefaultFacing = h.Facing;
      pointer_->DefaultMission = static_cast<const TUnit&>(*edited).Mission;
    }
    edits::ReplaceObject(*current_, name, object, std::move(edited));
  }
  // Both redraws go through the timers, so edits made close together are painted once.
  RequestScreenRedraw();
  RequestRadarRedraw();
}

void TEditForm::RefreshWaypointEntry(const TWayPoint& waypoint) {
  // The list is refilled in its new order when the change is announced; until then the waypoint's
  // own line shows where it is now.
  QListWidgetItem* item = WaypointItem(waypoint.Type);
  // An unplaced waypoint (Cell -1) shows only its number padded to two characters; a placed one
  // shows its GetName text.
  if (item) item->setText(QString::fromStdString(waypoint.Cell == -1 ? PadLeft(IntText(waypoint.Type), 2) : waypoint.GetName()));
}

// Shift-drag scrolling: the first move with Shift held records the anchor, and each later move
// moves the bars against the pointer's distance from it. For example, with the anchor at x 100 and
// the pointer at 110, the bar's value drops by 10. Moving without Shift ends the drag, so the next
// one takes a new anchor.
void TEditForm::DragScroll(TPoint p, bool shift) {
  if (!shift) {
    dragScrolling_ = false;
    return;
  }
  if (!dragScrolling_) {
    dragAnchor_ = QPoint(p.x, p.y);
    dragScrolling_ = true;
  }
  SetScrollPositions(hScrollBar_->value() - (p.x - dragAnchor_.x()), vScrollBar_->value() - (p.y - dragAnchor_.y()));
}

void TEditForm::SetCursor(TCursorKind cursor) {
  // The cursors are built once, on the first call, and picked by the kind's numeric value, so this
  // array must follow TCursorKind's order.
  static const QCursor cursors[] = {MakeCursor(TCursorKind::Default), MakeCursor(TCursorKind::Cross),
                                    MakeCursor(TCursorKind::Hand), MakeCursor(TCursorKind::Block),
                                    MakeCursor(TCursorKind::Move)};
  screen_->setCursor(cursors[static_cast<int>(cursor)]);
}

void TEditForm::ScreenMouseDown(QMouseEvent* e) {
  // Mouse events reach the pointer only while a scenario is open.
  if (current_) pointer_->MouseDown(PointerEvent(e, true));
}

void TEditForm::ScreenMouseMove(QMouseEvent* e) {
  if (current_) pointer_->MouseMove(PointerEvent(e, false));
}

void TEditForm::ScreenMouseUp(QMouseEvent* e) {
  // press is false here, but PointerEvent recognizes a release by its event type and reports the
  // released button.
  if (current_) pointer_->MouseUp(PointerEvent(e, false));
}

void TEditForm::ScreenDblClick(QMouseEvent* e) {
  // A double-click is reported like a press: by the button that caused it.
  if (current_) pointer_->DoubleClick(PointerEvent(e, true));
}

void TEditForm::Clear1Click() {
  // Toggles the lock, then sets only the two controls that show it, rather than calling the full
  // UpdateModeChecks.
  pointer_->ToggleClearLocked();
  clearItem_->setChecked(pointer_->ClearLocked());
  buttons_[2]->setChecked(pointer_->ClearLocked());
}

// --- blocks

void TEditForm::BlockCorner(int32_t column, int32_t row) {
  if (!current_) return;
  // A map click sets one corner of the block, and the map is drawn at once, not through the timer.
  block::SelectCorner(current_->Scenario(), column, row);
  DrawScreen();
}

void TEditForm::BlockDeselect() {
  // Redraws only when Deselect reports that a block was actually deselected.
  if (current_ && block::Deselect(current_->Scenario())) DrawScreen();
}

void TEditForm::BuildBlockMenu() {
  blockMenu_ = menuBar()->addMenu("&Block");
  blockMenu_->setObjectName("Block1");
  // The items' enabled states are worked out each time the menu opens, rather than kept up to
  // date.
  connect(blockMenu_, &QMenu::aboutToShow, this, [this] { Block1Click(); });
  blockItems_ = {
      AddItem(blockMenu_, "Clearland1", "Clear (&Land)", QKeySequence(Qt::CTRL | Qt::Key_L), [this] { ClearlandClick(0); }),
      AddItem(blockMenu_, "Clearwater1", "Clear (&Water)", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { ClearlandClick(1); }),
      AddItem(blockMenu_, "ClearTemplate1", "Clear (&Template)", QKeySequence(Qt::CTRL | Qt::Key_M),
              [this] { ClearTemplate1Click(); }),
      AddItem(blockMenu_, "FillOverlay1", "&Fill (Overlay)", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { FillOverlayClick(); }),
      AddItem(blockMenu_, "Setbounds1", "&Set bounds", QKeySequence(Qt::CTRL | Qt::Key_B), [this] { Setbounds1Click(); }),
  };
  blockMenu_->addSeparator();
  // The items' order in blockItems_ (five commands, then copy, paste, paste clip) is the order of
  // the flags in Block1Click.
  blockItems_.push_back(AddItem(blockMenu_, "CopyBlock1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_Insert),
                                [this] { CopyBlockClick(); }));
  blockItems_.push_back(AddItem(blockMenu_, "PasteBlock1", "&Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                                [this] { PasteBlockClick(); }));
  blockItems_.push_back(AddItem(blockMenu_, "Pasteclip1", "P&aste clip", QKeySequence(Qt::CTRL | Qt::Key_P),
                                [this] { Pasteclip1Click(); }));
}

void TEditForm::Block1Click() {
  // Without a scenario the items keep whatever enabled state they last had.
  if (!current_) return;
  const TScenario& s = current_->Scenario();
  const bool b = s.BlockSelected;
  // The eight flags, in blockItems_ order: land, water, template, overlay, bounds, copy, paste,
  // paste clip. Template and overlay also need the preview in that mode, because they use
  // selectedType_.
  const bool enabled[] = {b, block::CanClearWater(s), b && previewMode_ == TEditMode::Templates,
                          b && previewMode_ == TEditMode::Overlay, b, b, block::CanPaste(s, copyBuffer_),
                          block::CanPaste(s, copyBuffer_)};
  for (size_t i = 0; i < blockItems_.size(); ++i) blockItems_[i]->setEnabled(enabled[i]);
}

void TEditForm::AfterBlockCommand() {
  // Block commands draw the map and radar at once rather than through the timers.
  DrawScreen();
  DrawRadar();
}

void TEditForm::ClearlandClick(int tag) {
  if (!current_) return;
  EndGestures();
  const TScenario& s = current_->Scenario();
  // Checked again because a shortcut can run this command without the menu having opened, so the
  // enabled states may be stale.
  if (!s.BlockSelected || (tag == 1 && !block::CanClearWater(s))) return;
  // Tag 0 clears with ClearLandTemplate and tag 1 with ClearWaterTemplate; the visible mask goes
  // along with the command.
  block::Clear(*current_, Shapes(), tag == 1 ? ClearWaterTemplate : ClearLandTemplate, view_.VisibleMask);
  AfterBlockCommand();
}

void TEditForm::ClearTemplate1Click() {
  // Needs selectedType_ of 0 or more: a template type that the preview has shown.
  if (!current_ || !current_->Scenario().BlockSelected || previewMode_ != TEditMode::Templates || selectedType_ < 0)
    return;
  EndGestures();
  block::Clear(*current_, Shapes(), selectedType_, view_.VisibleMask);
  AfterBlockCommand();
}

void TEditForm::FillOverlayClick() {
  if (!current_ || !current_->Scenario().BlockSelected || previewMode_ != TEditMode::Overlay) return;
  EndGestures();
  // Fills with selectedType_, the overlay type the preview last showed.
  block::FillOverlay(*current_, selectedType_);
  AfterBlockCommand();
}

void TEditForm::Setbounds1Click() {
  if (!current_ || !current_->Scenario().BlockSelected) return;
  EndGestures();
  block::SetBounds(*current_);
  AfterBlockCommand();
  // Setting bounds can change the map's size, so CheckMapSize runs after the redraw.
  CheckMapSize();
}

void TEditForm::CopyBlockClick() {
  if (!current_ || !current_->Scenario().BlockSelected) return;
  EndGestures();
  // Copying leaves the scenario unchanged, so nothing is redrawn.
  block::Copy(current_->Scenario(), view_.VisibleMask, copyBuffer_);
}

void TEditForm::PasteBlockClick() {
  if (!current_ || !block::CanPaste(current_->Scenario(), copyBuffer_)) return;
  EndGestures();
  // false is a plain paste; Pasteclip1Click passes true for paste clip.
  block::Paste(*current_, copyBuffer_, false);
  AfterBlockCommand();
}

void TEditForm::Pasteclip1Click() {
  if (!current_ || !block::CanPaste(current_->Scenario(), copyBuffer_)) return;
  EndGestures();
  block::Paste(*current_, copyBuffer_, true);
  AfterBlockCommand();
}
