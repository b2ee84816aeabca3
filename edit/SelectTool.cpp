/*
 * Turns pointer events into Select-mode gestures. A press starts either a box or, on an already
 * selected object without Ctrl, a drag of the selection through TSelectionDrag. Moves follow the
 * cell under the pointer and the drag's offset, and the release turns the gesture into a selection
 * change. Geometry runs on each handled event and fills cell_ and sub_, which Box and PointerCell
 * report. document_ holds the document a gesture began in, so events that arrive after the host
 * switched documents change nothing in the new one.
 */
#include "edit/SelectTool.h"

#include <algorithm>

#include "edit/ScenarioDocument.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObject.h"
#include "scenario/Scenario.h"

TPixelRect ObjectFrame(const TMapObject& o) {
  const int32_t x = o.X * CellPixels, y = o.Y * CellPixels;
  if (o.Kind == TObjectKind::Infantry) {
    // Centre, then the four corners of the cell.
    static constexpr TPixelRect Parts[5] = {
        {6, 6, 17, 17}, {0, 0, 11, 11}, {12, 0, 23, 11}, {0, 12, 11, 23}, {12, 12, 23, 23}};
    const int32_t sub = static_cast<const TInfantry&>(o).SubPosition;
    // A sub-position outside 0..4 falls back to the centre part, so the table is never read out of
    // range; sub 2 gives the part from 12,0 to 23,11 past the cell's pixel origin.
    const TPixelRect& p = Parts[sub >= 0 && sub <= 4 ? sub : 0];
    return {x + p.X1, y + p.Y1, x + p.X2, y + p.Y2};
  }
  // A footprint of SpanX + 1 by SpanY + 1 cells with its corners included, hence the -1 on the far
  // edges.
  return {x, y, x + (o.SpanX + 1) * CellPixels - 1, y + (o.SpanY + 1) * CellPixels - 1};
}

TPixelRect CellsFrame(const TCellRect& rect) {
  const TCellRect r = rect.Normalized();
  return {r.X1 * CellPixels, r.Y1 * CellPixels, (r.X2 + 1) * CellPixels - 1, (r.Y2 + 1) * CellPixels - 1};
}

TSelectTool::TSelectTool(TPointerHost& host) : host_(host) {}
TSelectTool::~TSelectTool() = default;

void TSelectTool::Geometry(const TPointerEvent& e) {
  const TPoint pixel = TPointerTool::MapPixelAt(e.x, e.y, host_.ScrollPosition(), host_.ZoomPercent());
  cell_ = TPointerTool::CellOfPixel(pixel);
  // Pixels left of or above the map are clamped to 0 before the sub-position is taken.
  sub_ = TPointerTool::SubPositionAt(std::max(pixel.x, 0), std::max(pixel.y, 0));
}

void TSelectTool::MouseDown(const TPointerEvent& e) {
  TScenarioDocument* d = host_.Document();
  if (!d || !e.left) return;
  // A gesture still open, whose release was missed, is finished first (a drag is committed where
  // it is), so only one gesture is ever under way.
  EndGestures();
  Geometry(e);
  anchor_ = cell_;
  anchorSub_ = sub_;
  toggle_ = e.ctrl;
  document_ = d;
  const int32_t cell = cell_.y * ScenarioMapSize + cell_.x;
  TMapObject* under = ObjectAt(d->Scenario(), cell, sub_, host_.VisibleMask());
  // Begin refuses when the history cannot open a transaction; the press then falls back to drawing
  // a box.
  if (!toggle_ && under && d->Selection().Contains(under) && drag_.Begin(*d)) {
    gesture_ = TGesture::Drag;
    host_.SetCursor(TCursorKind::Move);
    return;
  }
  gesture_ = TGesture::Box;
  host_.RequestScreenRedraw();
}

void TSelectTool::MouseMove(const TPointerEvent& e) {
  // Ignored once the host shows another document than the one the gesture started in.
  if (gesture_ == TGesture::None || host_.Document() != document_) return;
  const TPoint before = cell_;
  Geometry(e);
  // Only a change of cell matters; moving within a cell redraws nothing.
  if (before.x == cell_.x && before.y == cell_.y) return;
  if (gesture_ == TGesture::Drag) {
    // The offset is always from the anchor, not from the previous cell, because To rolls back and
    // applies the whole offset again.
    drag_.To(cell_.x - anchor_.x, cell_.y - anchor_.y);
    host_.RequestRadarRedraw();
  }
  host_.RequestScreenRedraw();
}

void TSelectTool::MouseUp(const TPointerEvent& e) {
  if (gesture_ == TGesture::None || !e.left) return;
  TScenarioDocument* d = host_.Document();
  const TGesture gesture = gesture_;
  // Cleared before any early return, so a gesture never outlives its release.
  gesture_ = TGesture::None;
  // The document changed during the gesture: the selection is left alone.
  if (!d || d != document_) {
    EndGestures();
    return;
  }
  Geometry(e);
  // A click is a release in the same cell as the press, whatever the pixels moved inside it.
  const bool click = cell_.x == anchor_.x && cell_.y == anchor_.y;
  const int32_t mask = host_.VisibleMask();
  TSelection& selection = d->Selection();
  if (gesture == TGesture::Drag) {
    drag_.End();
    host_.SetCursor(TCursorKind::Default);
    // A click on a selected object, without moving it, selects it alone.
    if (click) selection.SelectAt(anchor_.y * ScenarioMapSize + anchor_.x, anchorSub_, mask, TSelectHow::Replace);
  } else if (click) {
    selection.SelectAt(anchor_.y * ScenarioMapSize + anchor_.x, anchorSub_, mask,
                       toggle_ ? TSelectHow::Toggle : TSelectHow::Replace);
  } else {
    // The rectangle may have its corners in any order; ObjectsIn normalizes it.
    selection.SelectBox({anchor_.x, anchor_.y, cell_.x, cell_.y}, mask,
                        toggle_ ? TSelectHow::Toggle : TSelectHow::Replace);
  }
  document_ = nullptr;
  host_.RequestScreenRedraw();
}

bool TSelectTool::Escape() {
  if (gesture_ == TGesture::Drag) {
    drag_.Cancel();
    host_.SetCursor(TCursorKind::Default);
  }
  // Reached after a drag was taken back as well as for a box, so the radar is redrawn in both
  // cases.
  if (gesture_ != TGesture::None) {
    gesture_ = TGesture::None;
    document_ = nullptr;
    host_.RequestScreenRedraw();
    host_.RequestRadarRedraw();
    return true;
  }
  TScenarioDocument* d = host_.Document();
  // Clear returns false when nothing was selected, which makes Escape report that it did nothing.
  if (!d || !d->Selection().Clear()) return false;
  host_.RequestScreenRedraw();
  return true;
}

void TSelectTool::EndGestures() {
  if (gesture_ == TGesture::Drag) {
    drag_.End();
    host_.SetCursor(TCursorKind::Default);
  }
  if (gesture_ == TGesture::Box) host_.RequestScreenRedraw();
  gesture_ = TGesture::None;
  document_ = nullptr;
}

void TSelectTool::Forget() {
  // The drag's document is going: its open entry goes with it, nothing is closed.
  drag_.Forget();
  gesture_ = TGesture::None;
  document_ = nullptr;
}

std::optional<TCellRect> TSelectTool::Box() const {
  if (gesture_ != TGesture::Box) return std::nullopt;
  // Normalized, so the anchor may be any corner of the box.
  return TCellRect{anchor_.x, anchor_.y, cell_.x, cell_.y}.Normalized();
}
