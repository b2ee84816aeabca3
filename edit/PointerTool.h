#pragma once
// Placing, moving and deleting with the pointer on the map, without a window.
//
// The left button places the type selected in the object list: overlays, smudges, waypoints and
// cell triggers at once (a stroke with the button held paints one per cell and is one undo step);
// templates, terrain objects, base entries, structures, units, ships and infantry first as a
// tentative placement that follows the pointer while the button is held and is taken back on
// release (leaving no undo step), and for good with a double click. The right button picks the
// object under the pointer, switching to its mode, and moves it while held (one undo step). Clear
// mode (locked, or while Ctrl is held) makes the left button delete. Alt selects a block, Shift
// drags the view.
//
// Every change goes through the edit layer: a press opens a transaction of the scenario's history;
// taking a tentative placement back is a rollback of it.
//
// The window is reached through TPointerHost, so that gesture tables run against a fake host.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TextUtil.h"

class TIniObject;
class TMapObject;
class TScenarioDocument;
class TTemplateShapes;
class TWayPoint;

// The pointers the map shows.
enum class TCursorKind { Default, Cross, Hand, Block, Move };

class TPointerHost {
public:
  virtual ~TPointerHost() = default;
  // The current scenario, or none.
  virtual TScenarioDocument* Document() = 0;
  virtual const TTemplateShapes& Shapes() = 0;
  virtual int Mode() const = 0;
  virtual void SetMode(int mode) = 0;
  // The catalogue index selected in the current mode's list (-1 for none).
  virtual int32_t SelectedType() const = 0;
  virtual int32_t VisibleMask() const = 0;
  virtual bool FixedMode() const = 0;
  // The map's zoom level in percent (25, 50, 100, 200 or 400; anything else counts as 100).
  virtual int32_t ZoomPercent() const = 0;
  // The scroll bars' positions: the map pixel at the top-left of the view.
  virtual TPoint ScrollPosition() const = 0;
  // The text selected in the waypoint list (empty for none).
  virtual std::string SelectedWaypointEntry() const = 0;
  // Selects the entry with this text in the list of `mode` (no entry when it is not there), then
  // updates the preview.
  virtual void SelectListEntry(int mode, const std::string& text) = 0;
  // Shows the kinds popup at the control position with only these modes' items; returns the mode
  // chosen, or 0 when it was dismissed.
  virtual int ChooseKind(const std::vector<int>& modes, TPoint at) = 0;
  // Opens the property dialog of a base entry, structure, unit, ship or infantry object; the host
  // applies a confirmed dialog as an edit of its own.
  virtual void EditObject(TMapObject* object) = 0;
  // The waypoint list's entry for this waypoint shows its new position.
  virtual void RefreshWaypointEntry(const TWayPoint& waypoint) = 0;
  virtual void RequestScreenRedraw() = 0;
  virtual void RequestRadarRedraw() = 0;
  virtual void DrawScreen() = 0;
  virtual void DrawRadar() = 0;
  // Shift drag scrolling with the pointer at this map pixel (shift false ends a drag).
  virtual void DragScroll(TPoint mapPixel, bool shift) = 0;
  virtual void SetCursor(TCursorKind cursor) = 0;
  // Alt with a button: a block corner at a cell, or (right button) the block deselected.
  virtual void BlockCorner(int32_t column, int32_t row) = 0;
  virtual void BlockDeselect() = 0;
};

// One pointer event on the map control.
struct TPointerEvent {
  int32_t x = 0, y = 0;                          // control position
  bool left = false, right = false, middle = false;  // press/release: the button; move: the buttons held
  bool shift = false, ctrl = false, alt = false;
};

class TPointerTool {
public:
  enum class TPending { None, Pick, Delete };
  // The house, facing and mission of new objects (the property dialogs set them).
  int32_t DefaultHouse = 2;
  int32_t DefaultFacing = 0;
  int32_t DefaultMission = 0;

  explicit TPointerTool(TPointerHost& host);
  ~TPointerTool();

  void MouseDown(const TPointerEvent& e);
  void MouseMove(const TPointerEvent& e);
  void MouseUp(const TPointerEvent& e);
  // A double click; the control then delivers it as a press too.
  void DoubleClick(const TPointerEvent& e);

  // The clear-mode switch of the menu and button.
  void ToggleClearLocked();
  bool ClearLocked() const { return clearLocked_; }
  bool ClearMode() const { return clearMode_; }

  // The pending pick or delete after the mode was chosen (from the mode menus too).
  void PerformPendingAction();
  void SetPendingAction(TPending p) { pending_ = p; }

  // Takes back a tentative placement; true when one was showing.
  bool UndoTentative();
  // Re-places a tentative placement held on the map with the newly selected type.
  void ReplaceTentative();
  // Ends whatever a gesture holds (a move, a tentative placement, a stroke), before a command
  // switches, closes or changes the scenario.
  void EndGestures();
  // Forgets the gesture state without touching the scenario (it is being released).
  void Forget();

  bool Tentative() const { return tentative_; }
  bool Moving() const { return moved_ != nullptr; }
  TPoint PointerCell() const { return cell_; }
  int32_t PointerSubPosition() const { return sub_; }

  // The sub-position of an infantry soldier at map pixel (x, y).
  static int32_t SubPositionAt(int32_t x, int32_t y);
  // Map pixels from the control's left or top edge to a control position at a zoom level (rounded
  // down, so that positions left of or above the control land on the cells there).
  static int32_t ControlToMapPixels(int32_t at, int32_t percent);
  // The map pixel under control position (x, y) of a view scrolled to `scroll` at a zoom level, and
  // the map's cell holding a map pixel (clamped to the map).
  static TPoint MapPixelAt(int32_t x, int32_t y, TPoint scroll, int32_t percent);
  static TPoint CellOfPixel(TPoint pixel);

private:
  void Geometry(const TPointerEvent& e);
  void UpdatePointer(const TPointerEvent& e);
  void ChooseModeAt();
  void Place(bool click);
  void PlaceTemplateOrTerrain(TScenarioDocument& d, int mode);
  void PaintOverlayOrSmudge(TScenarioDocument& d, int mode);
  void PlaceObject(TScenarioDocument& d, int mode, bool click);
  void MoveWaypoint(TScenarioDocument& d);
  void PaintCellTrigger(TScenarioDocument& d);
  void PlaceTentative(TMapObject* object, int32_t sub);
  bool DeleteAt(int32_t cell, int32_t sub);
  TMapObject* NewObject();
  void BeginStroke(const std::string& name);
  void EndStroke();
  void MoveTo();
  void EndMove();
  bool TransactionOpen() const;

  TPointerHost& host_;
  TPoint screen_{0, 0}, pixel_{0, 0}, cell_{0, 0};
  int32_t cellNumber_ = 0, sub_ = 0;
  bool clearMode_ = false, clearLocked_ = false;
  TPending pending_ = TPending::None;
  bool tentative_ = false;
  int32_t lastPlacedCell_ = -1, lastPlacedSub_ = 0;
  bool stroke_ = false;  // this tool opened the history's transaction
  bool afterPopup_ = false;  // the kinds popup took the button's release: moves do nothing until the next press
  TCursorKind cursor_ = TCursorKind::Default;
  TMapObject* moved_ = nullptr;
  TMapObject* moveDisplaced_ = nullptr;
  std::unique_ptr<TIniObject> moveBefore_;  // the moved object's state before the move
  TPoint grabOffset_{0, 0};
  TScenarioDocument* moveDocument_ = nullptr;
  TScenarioDocument* strokeDocument_ = nullptr;
};
