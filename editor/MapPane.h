#pragma once
// The map pane: the map picture of the shown scenario with its scroll bars, the radar picture, the
// view (position, size, zoom, grid, visible kinds) and its debounced redraws, scrolling by keys and
// by dragging, and the map's pointer shapes.
//
// Redraws are requested, not made: two one-shot timers (screen and radar) with the refresh delay
// gather the requests; DrawScreen and DrawRadar draw at once and absorb a pending request. The pane
// shows the scenario it is given (Show); each scenario keeps its view position for when it is shown
// again.

#include <QObject>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <optional>

#include "core/TextUtil.h"
#include "edit/SelectTool.h"
#include "scenario/MapView.h"

class QEvent;
class QMouseEvent;
class QScrollBar;
class QTimer;
class QWidget;
class TGrData;
class TImageControl;
class TScenarioDocument;
enum class TCursorKind;

class TMapPane : public QObject {
  Q_OBJECT
public:
  // The map's extent in map pixels, each way.
  static constexpr int MapPixels = 3072;

  // `area`: the widget the map picture and its scroll bars fill; the radar goes into `radarParent`.
  TMapPane(TGrData& cache, int refreshDelay, QWidget* area, QWidget* radarParent);
  ~TMapPane() override;

  QWidget* Area() const { return area_; }
  TImageControl* Screen() const { return screen_; }
  TImageControl* Radar() const { return radar_; }
  TMapView& View() { return view_; }
  const TMapView& View() const { return view_; }
  // The shown scenario (null for none).
  TScenarioDocument* Shown() const { return shown_; }

  // Shows a scenario (or none) at the position it had when it was last shown.
  void Show(TScenarioDocument* document);
  // The scenario is going: nothing of it is kept.
  void Forget(TScenarioDocument* document);

  // The current scenario changed in these TChange bits: its ground and objects are drawn anew.
  void ShowEdits(int32_t changes);
  // Drops pending redraws (nothing is to be shown any more).
  void StopRedraws();

  // The box a selection is being drawn with (none: no box), framed over the map with the frames of
  // the shown scenario's selected objects.
  void ShowSelectBox(const std::optional<TPixelRect>& box);

  void MoveView(int x, int y);
  // The delay of the redraw timers in milliseconds.
  void SetRefreshDelay(int milliseconds) { refreshDelay_ = milliseconds; }
  void RequestScreenRedraw();
  void RequestRadarRedraw();
  void DrawScreen();
  void DrawRadar();
  // Draws now whatever redraw is pending.
  void FlushRedraws();
  // A screen or radar redraw is requested and not yet drawn.
  bool RedrawPending() const;
  // The view follows the map control's size.
  void UpdateViewSize();
  void CenterViewOn(int column, int row);
  // The scroll bars' positions (the bars clamp), and the view with them.
  void SetScrollPositions(int x, int y);
  // The map pixel at the top-left of the view, as the scroll bars hold it.
  TPoint ScrollPosition() const;

  // The Z button and Ctrl+Z: 200 % from any other level, 100 % from 200 %; the view keeps its
  // top-left map pixel.
  void ToggleZoom();
  // Sets a zoom level (one of TMapView::ZoomLevels; others are ignored) keeping the map pixel under
  // control position `around` where it is.
  void ZoomAround(int percent, QPoint around);
  // One level up (steps > 0) or down, around the middle of the map picture.
  void StepZoom(int steps);
  // The largest level at which the whole map fits the picture (25 % when none does), from the
  // map's top-left corner.
  void ShowWholeMap();
  // A wheel turn on the map picture: scrolls up and down, sideways with Shift, zooms around the
  // pointer with Ctrl. `delta`: the turn in eighths of a degree (120 a notch).
  void Wheel(QPoint delta, QPoint at, Qt::KeyboardModifiers modifiers);
  void ToggleGrid();
  void SetGridLines(bool on);
  void SetOutlineLabels(bool on);
  // Adds (on) or removes (off) kinds of the visible set.
  void SetVisible(int32_t bits, bool on);

  // Ctrl, Shift or Alt with an arrow, Home, End, PageUp or PageDown scrolls by a ninth of the view;
  // true when the key was one of these.
  bool ScrollKey(int key, Qt::KeyboardModifiers modifiers);
  // Shift drag scrolling with the pointer at this map pixel (shift false ends a drag).
  void DragScroll(TPoint mapPixel, bool shift);
  bool DragScrolling() const { return dragScrolling_; }
  void SetCursor(TCursorKind cursor);

  // Places the picture and the bars in the area (after the area was given its size).
  void Layout();

signals:
  // Zoom, grid or the visible kinds changed.
  void viewSettingsChanged();
  // The pointer moved over the map picture to this cell (column, row; off the map too), or left it.
  void pointerMoved(int column, int row);
  void pointerLeft();
  // The map picture was drawn anew (the block or anything else it shows may have changed).
  void screenDrawn();

private:
  void ScrollBarMoved();
  void RadarMouse(QMouseEvent* e, bool press);
  // The view at its new zoom level with this map pixel at its top-left (the bars clamp).
  void ApplyZoom(TPoint origin);
  bool eventFilter(QObject* watched, QEvent* event) override;

  TGrData& cache_;
  int refreshDelay_;
  TMapView view_;
  TScenarioDocument* shown_ = nullptr;
  std::optional<TPixelRect> selectBox_;
  QPoint drawnOrigin_{-1, -1};
  QSize drawnSize_{-1, -1};
  // Off while the pane sets both bars itself, so that the view moves once.
  bool followBars_ = true;
  bool dragScrolling_ = false;
  // Wheel turns not yet worth a whole zoom level (touchpads send small steps).
  int wheelZoomRest_ = 0;
  QPoint dragAnchor_{0, 0};

  QWidget* area_;
  TImageControl* screen_ = nullptr;
  TImageControl* radar_ = nullptr;
  QScrollBar* hScrollBar_ = nullptr;
  QScrollBar* vScrollBar_ = nullptr;
  QTimer* screenTimer_ = nullptr;
  QTimer* radarTimer_ = nullptr;
};
