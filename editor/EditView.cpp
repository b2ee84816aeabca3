// The editor window's view: map picture, radar, scroll bars, keyboard and drag scrolling, zoom, grid
// and the visible layers.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "dialogs/SetVisibleForm.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/EditForm.h"
#include "editor/ImageControl.h"
#include "graphics/GrData.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"

// Records the view origin, and requests redraws only when the origin or size differs from what was
// last drawn, so repeated scroll events with the same value cost nothing.
void TEditForm::MoveView(int x, int y) {
  view_.ViewOrigin = {x, y};
  const QPoint origin(x, y);
  const QSize size(view_.ViewSize.x, view_.ViewSize.y);
  if (origin != drawnOrigin_ || size != drawnSize_) {
    RequestScreenRedraw();
    RequestRadarRedraw();
  }
  drawnOrigin_ = origin;
  drawnSize_ = size;
}

// Each call restarts the timer, so the draw waits until requests stop for refreshDelay ms; with 25
// ms, requests at 0 and 10 ms draw once, at about 35 ms.
void TEditForm::RequestScreenRedraw() {
  screenTimer_->stop();
  screenTimer_->setInterval(options_.refreshDelay);
  screenTimer_->start();
}

void TEditForm::RequestRadarRedraw() {
  radarTimer_->stop();
  radarTimer_->setInterval(options_.refreshDelay);
  radarTimer_->start();
}

// Draws now whatever a timer is waiting to draw; each Draw call stops its own timer.
void TEditForm::FlushRedraws() {
  if (screenTimer_->isActive()) DrawScreen();
  if (radarTimer_->isActive()) DrawRadar();
}

bool TEditForm::RedrawPending() const { return screenTimer_->isActive() || radarTimer_->isActive(); }

void TEditForm::DrawScreen() {
  // Stopping first means this draw satisfies any pending request; a view under two pixels tall is
  // not drawn.
  screenTimer_->stop();
  if (!CurrentDocument() || view_.ViewSize.y < 2) return;
  if (view_.DrawScreen(CurrentDocument()->Scenario(), cache_) && view_.ScreenBuffer())
    screen_->ShowRawImage(*view_.ScreenBuffer());
}

void TEditForm::DrawRadar() {
  radarTimer_->stop();
  if (!CurrentDocument() || view_.ViewSize.y < 2) return;
  if (view_.DrawRadar(CurrentDocument()->Scenario())) radar_->ShowRawImage(view_.RadarPicture());
}

void TEditForm::UpdateViewSize() {
  if (!screen_ || !hScrollBar_) return;
  const int w = screen_->width(), h = screen_->height();
  view_.SetImageSize(w, h);
  // Views larger than the map keep the bars at 0.
  vScrollBar_->setMaximum(std::max(0, MapPixels - view_.ViewSize.y));
  hScrollBar_->setMaximum(std::max(0, MapPixels - view_.ViewSize.x));
  // The page step is a third of the view and the single step a ninth, the same as ScrollKey uses;
  // each is at least 1.
  vScrollBar_->setPageStep(std::max(1, view_.ViewSize.y / 3));
  hScrollBar_->setPageStep(std::max(1, view_.ViewSize.x / 3));
  vScrollBar_->setSingleStep(std::max(1, view_.ViewSize.y / 9));
  hScrollBar_->setSingleStep(std::max(1, view_.ViewSize.x / 9));
  MoveView(hScrollBar_->value(), vScrollBar_->value());
}

void TEditForm::HScrollBarChange() {
  // scrollEventsEnabled_ is off during SetScrollPositions, so setting both bars gives one MoveView
  // with both new values.
  if (scrollEventsEnabled_) MoveView(hScrollBar_->value(), vScrollBar_->value());
}

void TEditForm::VScrollBarChange() {
  if (scrollEventsEnabled_) MoveView(hScrollBar_->value(), vScrollBar_->value());
}

void TEditForm::SetScrollPositions(int x, int y) {
  scrollEventsEnabled_ = false;
  hScrollBar_->setValue(x);  // the bars clamp
  vScrollBar_->setValue(y);
  MoveView(hScrollBar_->value(), vScrollBar_->value());
  scrollEventsEnabled_ = true;
}

void TEditForm::CenterViewOn(int column, int row) {
  // Column and row times CellPixels give a map pixel; subtracting half the view puts that pixel in
  // the centre, and the bars clamp at the map's edges.
  SetScrollPositions(column * CellPixels - view_.ViewSize.x / 2, row * CellPixels - view_.ViewSize.y / 2);
}

void TEditForm::RadarMouse(QMouseEvent* e, bool press) {
  const bool held = e->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
  // The radar point is passed as column and row; this happens on a press, or on a move with any
  // button held, so dragging keeps the view following.
  if (press || held) CenterViewOn(e->position().toPoint().x(), e->position().toPoint().y());
}

void TEditForm::Zoom1Click() {
  view_.Zoom = !view_.Zoom;
  UpdateModeChecks();
  // Zoom changes how much map the view holds, so UpdateViewSize recomputes the bars and redraws.
  UpdateViewSize();
}

void TEditForm::Grid1Click() {
  view_.Grid = !view_.Grid;
  UpdateModeChecks();
  RequestScreenRedraw();
}

void TEditForm::SetVisible(int32_t bits, bool on) {
  view_.SetVisible(bits, on);
  UpdateVisibleMenu();
  RequestScreenRedraw();
  DrawRadar();
}

void TEditForm::UpdateVisibleMenu() {
  for (QAction* item : visibleItems_) item->setChecked((view_.VisibleMask & item->data().toInt()) != 0);
}

void TEditForm::ChangeVisibility(QAction* item) {
  // The item's check mark has already flipped; the layer follows it.
  SetVisible(item->data().toInt(), item->isChecked());
}

void TEditForm::Set1Click() {
  if (!CurrentDocument()) return;
  visibleForm_->SetMask(view_.VisibleMask);
  if (visibleForm_->exec() != QDialog::Accepted) return;
  // The dialog's mask, plus the trigger-name bit when ShowTriggerNames is set. SetVisible then
  // refreshes the menu's marks and draws.
  const int32_t mask = visibleForm_->Mask() + (ShowTriggerNames ? TObjectKind::TriggerNames : 0);
  view_.VisibleMask = mask;
  SetVisible(mask, true);
}

bool TEditForm::ScrollKey(int key, Qt::KeyboardModifiers modifiers) {
  // Arrows, Home, End, PageUp and PageDown scroll only with Ctrl, Shift or Alt held; otherwise it
  // returns false so the key goes elsewhere.
  if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))) return false;
  int dx = 0, dy = 0;
  switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    // Home moves up-left, PageUp up-right, End down-left and PageDown down-right, each by a ninth
    // of the view; a view 900 pixels wide moves 100.
    case Qt::Key_Home: dx = -1; dy = -1; break;
    case Qt::Key_PageUp: dx = 1; dy = -1; break;
    case Qt::Key_End: dx = -1; dy = 1; break;
    case Qt::Key_PageDown: dx = 1; dy = 1; break;
    default: return false;
  }
  // Each bar's change goes through its change event, so the view follows.
  if (dx) hScrollBar_->setValue(hScrollBar_->value() + dx * (view_.ViewSize.x / 9));
  if (dy) vScrollBar_->setValue(vScrollBar_->value() + dy * (view_.ViewSize.y / 9));
  return true;
}
