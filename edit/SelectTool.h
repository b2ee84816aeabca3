#pragma once
// The pointer in Select mode, without a window: the left button draws a box that selects the visible
// objects it touches, a click selects the object under the pointer, and Ctrl adds and removes
// (toggles) instead of replacing. A press on a selected object (without Ctrl) drags the whole
// selection: one undo step "Move selection" at the release, none when it ends where it began (then
// the click selects that object alone). Escape ends a box or takes a drag back; with no gesture under
// way it empties the selection.
//
// The selection is the current document's (TScenarioDocument::Selection); the tool talks to the
// window through the same host as the pointer tool.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/TextUtil.h"
#include "edit/PointerTool.h"
#include "edit/Selection.h"
#include "edit/SelectionEdits.h"

// A rectangle of map pixels, corners included.
struct TPixelRect {
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool operator==(const TPixelRect&) const = default;
};

// The map pixels a selected object's frame goes around: its footprint, or for infantry the part of
// the cell its sub-position takes.
TPixelRect ObjectFrame(const TMapObject& object);
// The cells of a rectangle, in map pixels.
TPixelRect CellsFrame(const TCellRect& rect);

class TSelectTool {
public:
  explicit TSelectTool(TPointerHost& host);
  ~TSelectTool();
  TSelectTool(const TSelectTool&) = delete;
  TSelectTool& operator=(const TSelectTool&) = delete;

  void MouseDown(const TPointerEvent& e);
  void MouseMove(const TPointerEvent& e);
  void MouseUp(const TPointerEvent& e);

  // Escape: ends a box, takes a drag back, or empties the selection; false when there was nothing to
  // do (no gesture, nothing selected).
  bool Escape();
  // Ends a gesture before a command touches the scenario: a drag keeps where it is, a box is dropped.
  void EndGestures();
  // Forgets the gesture without touching the scenario (it is being released).
  void Forget();

  // The box being drawn (normalized), while the button is held.
  std::optional<TCellRect> Box() const;
  bool Dragging() const { return drag_.Active(); }
  // The cell under the pointer at the last event.
  TPoint PointerCell() const { return cell_; }

private:
  void Geometry(const TPointerEvent& e);

  TPointerHost& host_;
  TPoint cell_{0, 0};
  int32_t sub_ = 0;
  enum class TGesture { None, Box, Drag } gesture_ = TGesture::None;
  TPoint anchor_{0, 0};
  int32_t anchorSub_ = 0;
  bool toggle_ = false;
  selection::TSelectionDrag drag_;
  TScenarioDocument* document_ = nullptr;
};
