/*
 * Lays out the map control, two scroll bars and the radar, and draws the shown scenario into them.
 * The scroll bars hold the view origin in map pixels. Their changes reach MoveView, which requests
 * redraws only when the origin or the size moved; SetScrollPositions sets both bars with following
 * off, then moves the view once. Redraw requests go through single-shot timers, so a burst of
 * requests gives one draw, and a direct DrawScreen or DrawRadar cancels the pending one. Mouse
 * moves over the map are turned into cells and announced, and the wheel scrolls or, with Ctrl,
 * zooms.
 */
#include "editor/MapPane.h"

#include <QBitmap>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "edit/EditHistory.h"
#include "edit/PointerTool.h"
#include "edit/ScenarioDocument.h"
#include "editor/ImageControl.h"
#include "editor/MapScrollBar.h"
#include "graphics/GrData.h"
#include "scenario/Scenario.h"

namespace {

// The map's pointers, 32 x 32, drawn for this program: white strokes with a black rim.
QCursor MakeCursor(TCursorKind kind) {
  QBitmap shape(32, 32), mask(32, 32);
  shape.fill(Qt::color0);
  mask.fill(Qt::color0);
  // The mask is drawn at the full rim width and the shape with a pen 2 pixels narrower, so the
  // mask stands one pixel beyond the shape on each side.
  auto draw = [&](const std::function<void(QPainter&)>& paint, int rim) {
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing, false);
    m.setPen(QPen(Qt::color1, rim, Qt::SolidLine, Qt::RoundCap));
    m.setBrush(Qt::color1);
    paint(m);
    QPainter s(&shape);
    s.setPen(QPen(Qt::color1, rim - 2, Qt::SolidLine, Qt::RoundCap));
    s.setBrush(Qt::color1);
    paint(s);
  };
  // The hot spot is the centre of the 18 x 18 drawings; the hand's is (7, 7).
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
      return QCursor(Qt::ArrowCursor);
  }
  return QCursor(shape, mask, hx, hy);
}

// Single-shot: start() on a running timer restarts it, so requests within the delay give one draw
// after the last of them.
QTimer* RedrawTimer(QObject* owner, int delay, std::function<void()> draw) {
  auto* timer = new QTimer(owner);
  timer->setSingleShot(true);
  timer->setInterval(delay);
  QObject::connect(timer, &QTimer::timeout, owner, std::move(draw));
  return timer;
}

}  // namespace

TMapPane::TMapPane(TGrData& cache, int refreshDelay, QWidget* area, QWidget* radarParent)
    : QObject(area), cache_(cache), refreshDelay_(refreshDelay), area_(area) {
  setObjectName("MapPane");
  area_->setObjectName("MapArea");
  // Watches the area's resizes (for Layout) and, below, the screen's moves, leaves and wheel
  // turns.
  area_->installEventFilter(this);
  screen_ = new TImageControl("Screen", area_);
  screen_->onResize = [this] { UpdateViewSize(); };
  screen_->installEventFilter(this);
  hScrollBar_ = new TMapScrollBar(Qt::Horizontal, "HScrollBar", area_);
  vScrollBar_ = new TMapScrollBar(Qt::Vertical, "VScrollBar", area_);
  for (QScrollBar* bar : {hScrollBar_, vScrollBar_}) {
    bar->setFocusPolicy(Qt::NoFocus);
    connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(); });
  }
  radar_ = new TImageControl("Radar", radarParent);
  // Fixed at 128 x 128 pixels at (19, 3) in its parent.
  radar_->setGeometry(19, 3, 128, 128);
  radar_->onPress = [this](QMouseEvent* e) { RadarMouse(e, true); };
  radar_->onMove = [this](QMouseEvent* e) { RadarMouse(e, false); };
  // The timers are made before the UpdateViewSize below, because it reaches MoveView, which starts
  // them.
  screenTimer_ = RedrawTimer(this, refreshDelay_, [this] { DrawScreen(); });
  radarTimer_ = RedrawTimer(this, refreshDelay_, [this] { DrawRadar(); });
  view_.SetVisible(0, true);  // trigger names follow the mask from the start
  UpdateViewSize();
}

// Stopped so that no pending draw fires during destruction.
TMapPane::~TMapPane() { StopRedraws(); }

void TMapPane::StopRedraws() {
  screenTimer_->stop();
  radarTimer_->stop();
}

void TMapPane::ShowEdits(int32_t changes) {
  // Other changes leave the map and the radar as they are.
  if (changes & (TChange::Ground | TChange::Objects)) {
    RequestScreenRedraw();
    RequestRadarRedraw();
  }
}

bool TMapPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_ && event->type() == QEvent::Resize) Layout();
  if (watched == screen_) {
    switch (event->type()) {
      case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const TPoint map = view_.ScreenToMap({at.x(), at.y()});
        // Rounds toward minus infinity: pixel -1 gives cell -1, not the 0 that plain division
        // gives. Pixel -CellPixels also gives -1, and one less gives -2.
        auto cell = [](int pixel) { return pixel >= 0 ? pixel / CellPixels : -((-pixel + CellPixels - 1) / CellPixels); };
        // Announced only while a scenario is shown; a leave is announced always.
        if (shown_) emit pointerMoved(cell(map.x), cell(map.y));
        break;
      }
      case QEvent::Leave:
        emit pointerLeft();
        break;
      case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        Wheel(wheel->angleDelta(), wheel->position().toPoint(), wheel->modifiers());
        wheel->accept();
        // The wheel is consumed here, so the control does no handling of its own.
        return true;
      }
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TMapPane::Layout() {
  const int w = area_->width(), h = area_->height();
  // For an area of 800 x 600, the screen is 783 x 582 at (0, 2), the vertical bar sits at x 784
  // and the horizontal bar at y 584, the row just after the screen's last.
  screen_->setGeometry(0, 2, std::max(0, w - 17), std::max(0, h - 18));
  vScrollBar_->setGeometry(w - 16, 2, 16, std::max(0, h - 18));
  // The horizontal bar lies below the map control, not over its last row: a bar that overlaps the
  // control is repainted with every repaint of the map.
  hScrollBar_->setGeometry(0, h - 16, std::max(0, w - 17), 16);
}

void TMapPane::Show(TScenarioDocument* document) {
  // The scenario shown before keeps its view position for when it is shown again.
  if (shown_) shown_->View().ViewOrigin = {view_.ViewOrigin.x, view_.ViewOrigin.y};
  shown_ = document;
  if (!document) {
    StopRedraws();
    return;
  }
  // Layout and view size come first, so the bars' maxima fit the new screen before the saved
  // origin is clamped to them.
  Layout();
  UpdateViewSize();
  // -1 matches no real origin or size, so the MoveView reached through SetScrollPositions always
  // redraws the newly shown scenario.
  drawnOrigin_ = QPoint(-1, -1);
  drawnSize_ = QSize(-1, -1);
  const TPoint origin = document->View().ViewOrigin;
  SetScrollPositions(origin.x, origin.y);
}

void TMapPane::Forget(TScenarioDocument* document) {
  if (shown_ == document) shown_ = nullptr;
}

void TMapPane::MoveView(int x, int y) {
  view_.ViewOrigin = {x, y};
  const QPoint origin(x, y);
  const QSize size(view_.ViewSize.x, view_.ViewSize.y);
  // An unchanged origin and size request nothing, so repeated bar events cost no draws.
  if (origin != drawnOrigin_ || size != drawnSize_) {
    RequestScreenRedraw();
    RequestRadarRedraw();
  }
  drawnOrigin_ = origin;
  drawnSize_ = size;
}

void TMapPane::RequestScreenRedraw() { screenTimer_->start(refreshDelay_); }

void TMapPane::RequestRadarRedraw() { radarTimer_->start(refreshDelay_); }

void TMapPane::FlushRedraws() {
  // Only the pending draws run, and they run at once.
  if (screenTimer_->isActive()) DrawScreen();
  if (radarTimer_->isActive()) DrawRadar();
}

bool TMapPane::RedrawPending() const { return screenTimer_->isActive() || radarTimer_->isActive(); }

void TMapPane::DrawScreen() {
  // Stopped first, so a direct call cancels the pending draw. Nothing is drawn without a scenario
  // or for a view under 2 pixels high.
  screenTimer_->stop();
  if (!shown_ || view_.ViewSize.y < 2) return;
  // The frames are rebuilt at every draw from the selection and the select box.
  view_.Frames.clear();
  for (const TMapObject* o : shown_->Selection().Objects()) {
    const TPixelRect r = ObjectFrame(*o);
    view_.Frames.push_back({r.X1, r.Y1, r.X2, r.Y2, TMapView::SelectionColour});
  }
  if (selectBox_) view_.Frames.push_back({selectBox_->X1, selectBox_->Y1, selectBox_->X2, selectBox_->Y2, TMapView::SelectBoxColour});
  // The image reaches the control only when the view reports a draw and has a buffer; screenDrawn
  // is emitted either way.
  if (view_.DrawScreen(shown_->Scenario(), shown_->View(), cache_) && view_.ScreenBuffer()) screen_->ShowRawImage(*view_.ScreenBuffer());
  emit screenDrawn();
}

void TMapPane::ShowSelectBox(const std::optional<TPixelRect>& box) {
  // An unchanged box, as on most moves, requests no redraw.
  if (box == selectBox_) return;
  selectBox_ = box;
  RequestScreenRedraw();
}

void TMapPane::DrawRadar() {
  radarTimer_->stop();
  if (!shown_ || view_.ViewSize.y < 2) return;
  if (view_.DrawRadar(shown_->Scenario(), shown_->View())) radar_->ShowRawImage(view_.RadarPicture());
}

void TMapPane::UpdateViewSize() {
  view_.SetImageSize(screen_->width(), screen_->height());
  // Views larger than the map keep the bars at 0.
  vScrollBar_->setMaximum(std::max(0, MapPixels - view_.ViewSize.y));
  hScrollBar_->setMaximum(std::max(0, MapPixels - view_.ViewSize.x));
  vScrollBar_->setPageStep(std::max(1, view_.ViewSize.y / 3));
  hScrollBar_->setPageStep(std::max(1, view_.ViewSize.x / 3));
  vScrollBar_->setSingleStep(std::max(1, view_.ViewSize.y / 9));
  hScrollBar_->setSingleStep(std::max(1, view_.ViewSize.x / 9));
  MoveView(hScrollBar_->value(), vScrollBar_->value());
}

void TMapPane::ScrollBarMoved() {
  // Off while SetScrollPositions sets the bars, so the first setValue does not move the view with
  // the other bar's old value.
  if (followBars_) MoveView(hScrollBar_->value(), vScrollBar_->value());
}

void TMapPane::SetScrollPositions(int x, int y) {
  followBars_ = false;
  hScrollBar_->setValue(x);  // the bars clamp
  vScrollBar_->setValue(y);
  // One move, with both values as the bars clamped them.
  MoveView(hScrollBar_->value(), vScrollBar_->value());
  followBars_ = true;
}

TPoint TMapPane::ScrollPosition() const { return {hScrollBar_->value(), vScrollBar_->value()}; }

void TMapPane::CenterViewOn(int column, int row) {
  // For column 10 and a view W pixels wide, the bar is set to 10 * CellPixels - W / 2, which
  // centres the cell. The bars clamp a negative value to 0.
  SetScrollPositions(column * CellPixels - view_.ViewSize.x / 2, row * CellPixels - view_.ViewSize.y / 2);
}

void TMapPane::RadarMouse(QMouseEvent* e, bool press) {
  const bool held = e->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
  // The radar pixel is taken as the column and row. A press always centres the view; a move
  // centres it only while a button is held.
  if (press || held) CenterViewOn(e->position().toPoint().x(), e->position().toPoint().y());
}

void TMapPane::ToggleZoom() {
  // Any level other than 200 goes to 200.
  view_.SetZoomPercent(view_.ZoomPercent() == 200 ? 100 : 200);
  emit viewSettingsChanged();
  UpdateViewSize();
}

void TMapPane::ApplyZoom(TPoint origin) {
  // The bars are recomputed for the new zoom before the origin is set. The redraws are requested
  // even when the origin stays, since the zoom changed the picture.
  UpdateViewSize();
  SetScrollPositions(origin.x, origin.y);
  RequestScreenRedraw();
  RequestRadarRedraw();
  emit viewSettingsChanged();
}

void TMapPane::ZoomAround(int percent, QPoint around) {
  // Does nothing when the level is unchanged or the view refuses it.
  if (percent == view_.ZoomPercent() || !view_.ZoomAround(percent, {around.x(), around.y()})) return;
  ApplyZoom(view_.ViewOrigin);
}

void TMapPane::StepZoom(int steps) {
  // Zooms around the screen's centre.
  ZoomAround(TMapView::StepZoomLevel(view_.ZoomPercent(), steps), QPoint(screen_->width() / 2, screen_->height() / 2));
}

void TMapPane::ShowWholeMap() {
  // Keeps the last level, in ZoomLevels' order, whose view covers the whole map in both
  // directions, or the first level if none does. Each probe is a throwaway view.
  int chosen = TMapView::ZoomLevels.front();
  for (int percent : TMapView::ZoomLevels) {
    TMapView probe;
    probe.SetZoomPercent(percent);
    probe.SetImageSize(screen_->width(), screen_->height());
    if (probe.ViewSize.x >= MapPixels && probe.ViewSize.y >= MapPixels) chosen = percent;
  }
  view_.SetZoomPercent(chosen);
  ApplyZoom({0, 0});
}

void TMapPane::Wheel(QPoint delta, QPoint at, Qt::KeyboardModifiers modifiers) {
  // A mouse turned with Shift may come as a sideways turn already (some systems swap it).
  const int turn = delta.y() != 0 ? delta.y() : delta.x();
  if (turn == 0) return;
  if (modifiers & Qt::ControlModifier) {
    // Turns add up in units of 120 per notch: two half-notches of 60 make one step. A turn of -180
    // gives -1 step and keeps -60, since the division truncates toward zero.
    wheelZoomRest_ += turn;
    const int steps = wheelZoomRest_ / 120;
    if (steps == 0) return;
    wheelZoomRest_ -= steps * 120;
    ZoomAround(TMapView::StepZoomLevel(view_.ZoomPercent(), steps), at);
    return;
  }
  // A notch scrolls a ninth of the view, as the scroll keys do; turning away from you goes down.
  const bool sideways = (modifiers & Qt::ShiftModifier) || delta.y() == 0;
  // Shift, or a purely sideways turn, scrolls horizontally.
  QScrollBar* bar = sideways ? hScrollBar_ : vScrollBar_;
  const int extent = sideways ? view_.ViewSize.x : view_.ViewSize.y;
  const int step = std::max(1, extent / 9);
  // For a view 900 pixels high the step is 100: a turn of +120 lowers the value by 100, and a
  // half-notch of 60 by 50.
  bar->setValue(bar->value() - turn * step / 120);
}

void TMapPane::SetGridLines(bool on) {
  view_.GridLines = on;
  emit viewSettingsChanged();
  RequestScreenRedraw();
}

void TMapPane::SetOutlineLabels(bool on) {
  view_.OutlineLabels = on;
  emit viewSettingsChanged();
  RequestScreenRedraw();
}

void TMapPane::ToggleGrid() {
  view_.Grid = !view_.Grid;
  emit viewSettingsChanged();
  RequestScreenRedraw();
}

void TMapPane::SetVisible(int32_t bits, bool on) {
  view_.SetVisible(bits, on);
  emit viewSettingsChanged();
  RequestScreenRedraw();
  DrawRadar();
}

bool TMapPane::ScrollKey(int key, Qt::KeyboardModifiers modifiers) {
  // Without Ctrl, Shift or Alt the key is left to others (false).
  if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))) return false;
  int dx = 0, dy = 0;
  switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    // The four corner keys scroll diagonally: Home up-left, PageUp up-right, End down-left,
    // PageDown down-right.
    case Qt::Key_Home: dx = -1; dy = -1; break;
    case Qt::Key_PageUp: dx = 1; dy = -1; break;
    case Qt::Key_End: dx = -1; dy = 1; break;
    case Qt::Key_PageDown: dx = 1; dy = 1; break;
    default: return false;
  }
  // Each bar's change goes through its change event, so the view follows.
  if (dx) hScrollBar_->setValue(hScrollBar_->value() + dx * (view_.ViewSize.x / 9));
  // A view 900 pixels high moves 100 pixels per press; a view under 9 pixels gets a step of 0.
  if (dy) vScrollBar_->setValue(vScrollBar_->value() + dy * (view_.ViewSize.y / 9));
  return true;
}

void TMapPane::DragScroll(TPoint p, bool shift) {
  // Without Shift the drag ends, and the next move with Shift sets a new anchor.
  if (!shift) {
    dragScrolling_ = false;
    return;
  }
  if (!dragScrolling_) {
    dragAnchor_ = QPoint(p.x, p.y);
    dragScrolling_ = true;
  }
  // The bars shift by how far the pointer's map pixel moved from the anchor: a move from 500 to
  // 520 lowers the horizontal value by 20.
  SetScrollPositions(hScrollBar_->value() - (p.x - dragAnchor_.x()), vScrollBar_->value() - (p.y - dragAnchor_.y()));
}

void TMapPane::SetCursor(TCursorKind cursor) {
  // Built once, on the first call, and indexed by the enum's value, so the entries follow
  // TCursorKind's order: Default, Cross, Hand, Block, Move.
  static const QCursor cursors[] = {MakeCursor(TCursorKind::Default), MakeCursor(TCursorKind::Cross),
                                    MakeCursor(TCursorKind::Hand), MakeCursor(TCursorKind::Block),
                                    MakeCursor(TCursorKind::Move)};
  screen_->setCursor(cursors[static_cast<int>(cursor)]);
}
