/*
 * Turns mouse presses, moves, releases and double-clicks on the map view into scenario edits: each
 * event is converted to a map pixel, cell and sub-position, and then places, paints, deletes,
 * picks or drags objects of the host's current mode. A gesture runs inside one undo transaction (a
 * stroke) that is opened on the press and committed on the release. Templates and objects of the
 * tentative modes are only previewed while the left button is held: the preview is rolled back on
 * every cell change and on release, and a double-click places it for good. A right-button pick
 * starts a drag that changes the scenario outside the history and records it as steps when it
 * ends. The host supplies the document, mode, selection and redraws; pending_ carries a pick or
 * delete across the kind-choice popup.
 */
#include "edit/PointerTool.h"

#include <algorithm>
#include <memory>

#include "catalogue/MapObjectTypes.h"
#include "edit/EditSteps.h"
#include "edit/ModeLists.h"
#include "edit/ObjectCopy.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"

namespace {

// The word for a mode's things in the names of undo steps.
std::string KindWord(int mode) {
  // Indexed by mode number; slot 0 is empty so words[mode] lines up, and modes 12 and 13 and any
  // other number get "object".
  static const char* const words[] = {"",          "template",  "overlay", "smudge",   "terrain",
                                      "base entry", "structure", "unit",    "ship",     "infantry",
                                      "waypoint",  "cell trigger"};
  return mode >= 1 && mode <= 11 ? words[mode] : "object";
}

// Maps an object kind bit through the mode that edits it, so both functions give the same word.
std::string KindWordOf(int32_t kind) {
  switch (kind) {
    case TObjectKind::Overlay: return KindWord(TEditMode::Overlay);
    case TObjectKind::Smudge: return KindWord(TEditMode::Smudge);
    case TObjectKind::Terrain: return KindWord(TEditMode::Terrain);
    case TObjectKind::Base: return KindWord(TEditMode::Base);
    case TObjectKind::Building: return KindWord(TEditMode::Structures);
    case TObjectKind::Unit: return KindWord(TEditMode::Units);
    case TObjectKind::Vessel: return KindWord(TEditMode::Ships);
    case TObjectKind::Infantry: return KindWord(TEditMode::Infantry);
    case TObjectKind::WayPoint: return KindWord(TEditMode::Waypoints);
    case TObjectKind::CellTrigger: return KindWord(TEditMode::CellTriggers);
    default: return "object";
  }
}

// The mode that edits a kind.
int ModeOfKind(int32_t kind) {
  // Returns the first of modes 2..11 whose kind bit equals the one given, and templates when none
  // does.
  for (int m = TEditMode::Overlay; m <= TEditMode::CellTriggers; ++m)
    if (ModeKind(m) == kind) return m;
  return TEditMode::Templates;
}

// Modes 1 and 4..9, whose placements are previews that are undone on each move and on release.
bool TentativeMode(int mode) {
  return mode == TEditMode::Templates || (mode >= TEditMode::Terrain && mode <= TEditMode::Infantry);
}

// Overlay or building types that have a wall group; moving, painting or deleting one sets
// FencesDirty.
bool IsWall(const TMapObject& o) {
  if (o.Kind == TObjectKind::Overlay) return OverlayWallGroup(o.Type) >= 0;
  if (o.Kind == TObjectKind::Building) return BuildingWallGroup(o.Type) >= 0;
  return false;
}

}  // namespace

// Map pixels from the control's left or top edge to a control position at a zoom level: a map pixel
// is k x k control pixels at 200 and 400 %, a control pixel k x k map pixels at 50 and 25 %. Rounded
// down, so that positions left of or above the control land on the cells there.
int32_t TPointerTool::ControlToMapPixels(int32_t at, int32_t percent) {
  // Any zoom other than 25, 50, 200 and 400 counts as 100 %. Example: at = 5 at 200 % gives 5 / 2
  // = 2; at = -3 gives -((3 + 1) / 2) = -2, the floor of -1.5.
  const int64_t up = percent == 200 ? 2 : percent == 400 ? 4 : 1;
  const int64_t down = percent == 50 ? 2 : percent == 25 ? 4 : 1;
  // Widened to 64 bits so that multiplying by 4 cannot overflow.
  const int64_t scaled = int64_t{at} * down;
  return static_cast<int32_t>(scaled >= 0 ? scaled / up : -((-scaled + up - 1) / up));
}

TPointerTool::TPointerTool(TPointerHost& host) : host_(host) {}
TPointerTool::~TPointerTool() = default;

int32_t TPointerTool::SubPositionAt(int32_t x, int32_t y) {
  // Expects non-negative x and y, since % of a negative value is negative. The middle square gives
  // 0, and the quadrants give 1 top-left, 2 top-right, 3 bottom-left and 4 bottom-right. Example:
  // a = 3, b = 14 is outside the middle, left and lower, so the result is 3.
  const int32_t a = x % CellPixels, b = y % CellPixels;
  if (a >= 7 && a <= 16 && b >= 7 && b <= 16) return 0;
  if (a <= 11) return b <= 11 ? 1 : 3;
  return b <= 11 ? 2 : 4;
}

TPoint TPointerTool::MapPixelAt(int32_t x, int32_t y, TPoint scroll, int32_t percent) {
  return {scroll.x + ControlToMapPixels(x, percent), scroll.y + ControlToMapPixels(y, percent)};
}

TPoint TPointerTool::CellOfPixel(TPoint pixel) {
  // A pixel beyond an edge of the map clamps to the edge cell.
  return {std::clamp(pixel.x / CellPixels, 0, ScenarioMapSize - 1), std::clamp(pixel.y / CellPixels, 0, ScenarioMapSize - 1)};
}

void TPointerTool::Geometry(const TPointerEvent& e) {
  screen_ = {e.x, e.y};
  const TPoint scroll = host_.ScrollPosition();
  pixel_ = MapPixelAt(e.x, e.y, scroll, host_.ZoomPercent());
  cell_ = CellOfPixel(pixel_);
  // Row-major cell number, the index used for Templates and for object cells.
  cellNumber_ = cell_.y * ScenarioMapSize + cell_.x;
  // Clamped at 0 so that a pointer left of or above the map still gets a sub-position from 0 to 4.
  sub_ = SubPositionAt(std::max(pixel_.x, 0), std::max(pixel_.y, 0));
}

void TPointerTool::UpdatePointer(const TPointerEvent& e) {
  TCursorKind cursor = TCursorKind::Default;
  if (e.shift) {
    // Shift drags the view; the second argument tells the host whether the drag is held.
    host_.DragScroll(pixel_, true);
    cursor = TCursorKind::Hand;
  } else {
    host_.DragScroll(pixel_, false);
    // Clear mode follows Ctrl unless ToggleClearLocked has locked it on.
    if (!clearLocked_) clearMode_ = e.ctrl;
    if (clearLocked_ || clearMode_) cursor = TCursorKind::Cross;
    else if (moved_) cursor = TCursorKind::Move;
  }
  // Alt wins over the other cursors because an Alt press works on the block instead.
  if (e.alt) cursor = TCursorKind::Block;
  // The host is told only about a change of cursor.
  if (cursor != cursor_) {
    cursor_ = cursor;
    host_.SetCursor(cursor);
  }
}

bool TPointerTool::TransactionOpen() const {
  TScenarioDocument* d = host_.Document();
  return d && d->History().InTransaction();
}

void TPointerTool::BeginStroke(const std::string& name) {
  TScenarioDocument* d = host_.Document();
  // Only one stroke is open at a time; strokeDocument_ lets EndStroke commit on the document that
  // opened the stroke even if the host's document has changed since.
  if (!d || stroke_) return;
  stroke_ = d->History().Begin(name);
  if (stroke_) strokeDocument_ = d;
}

void TPointerTool::EndStroke() {
  TScenarioDocument* d = strokeDocument_;
  const bool open = stroke_;
  // The stroke fields are cleared before the commit, so the tool is idle even when there was
  // nothing to commit.
  stroke_ = false;
  strokeDocument_ = nullptr;
  if (!open || !d) return;
  const int32_t changes = d->History().Commit();
  if (changes) d->Announce(changes);
}

void TPointerTool::MouseDown(const TPointerEvent& e) {
  TScenarioDocument* d = host_.Document();
  if (!d) return;
  Geometry(e);
  // Alt: the right button clears the block, the left sets a corner at the cell, and no stroke is
  // opened.
  if (e.alt) {
    if (e.right) host_.BlockDeselect();
    else host_.BlockCorner(cell_.x, cell_.y);
    return;
  }
  UpdatePointer(e);
  afterPopup_ = false;
  // A Shift press only scrolls.
  if (e.shift) return;
  // A stroke left open (its release went elsewhere, to a popup) ends before a new one starts.
  EndMove();
  // The preview must be rolled back before EndStroke, or it would be committed as a real
  // placement.
  if (tentative_) UndoTentative();
  EndStroke();
  if (e.left) {
    if (clearMode_) {
      // The delete goes through ChooseModeAt, so the kind under the pointer can pick the mode
      // first.
      BeginStroke("Delete");
      pending_ = TPending::Delete;
      ChooseModeAt();
    } else {
      const int mode = host_.Mode();
      // Produces names such as "Place template" or "Paint overlay".
      BeginStroke((TentativeMode(mode) || mode == TEditMode::Waypoints ? "Place " : "Paint ") + KindWord(mode));
      Place(true);
    }
  } else if (e.right || e.middle) {
    pending_ = TPending::Pick;
    ChooseModeAt();
  }
}

void TPointerTool::ChooseModeAt() {
  TScenarioDocument* d = host_.Document();
  if (!d) return;
  // With a fixed mode the action runs in the current mode without looking under the pointer.
  if (!host_.FixedMode()) {
    std::vector<int> modes;
    int32_t bits = host_.VisibleMask() & 0x3FF;
    // Each found object clears its kind bit, so the next search finds another kind, and the loop
    // ends when nothing covers the cell. Example: a unit standing on an overlay yields two modes,
    // which brings up the popup.
    while (TMapObject* o = edits::FindCovering(d->Scenario(), bits, cellNumber_, sub_)) {
      modes.push_back(ModeOfKind(o->Kind));
      bits &= ~o->Kind;
    }
    if (modes.size() >= 2) {
      // pending_ is kept across ChooseKind and restored after it returns.
      const TPending saved = pending_;
      const int chosen = host_.ChooseKind(modes, {screen_.x - 10, screen_.y - 5});
      pending_ = saved;
      if (chosen) {
        host_.SetMode(chosen);
        PerformPendingAction();
      } else {
        pending_ = TPending::None;
      }
      // The release went to the popup: the gesture ends here, and a delete made from it with it.
      EndStroke();
      // afterPopup_ makes MouseMove ignore the rest of this gesture until the next press.
      afterPopup_ = true;
      return;
    }
    // With one kind under the pointer the mode switches without asking; with none it goes to
    // templates.
    host_.SetMode(modes.empty() ? TEditMode::Templates : modes.front());
  }
  PerformPendingAction();
}

void TPointerTool::PerformPendingAction() {
  TScenarioDocument* d = host_.Document();
  if (!d) {
    pending_ = TPending::None;
    return;
  }
  TScenario& s = d->Scenario();
  const int mode = host_.Mode();
  if (pending_ == TPending::Pick) {
    pending_ = TPending::None;
    if (mode == TEditMode::Templates) {
      uint16_t t = s.Templates[static_cast<size_t>(cellNumber_)];
      // 0xFFFF marks a cell without a template, which DeleteAt writes; a pick of such a cell
      // selects template 0.
      if (t == 0xFFFF) t = 0;
      host_.SelectListEntry(mode, TemplateTypes.ID(t));
      return;
    }
    TMapObject* o = edits::FindCovering(s, ModeKind(mode), cellNumber_, sub_);
    if (!o) return;
    host_.SelectListEntry(mode, o->GetName());
    // A pick also starts a drag: the clone is the "before" state recorded at EndMove, and
    // grabOffset_ keeps the object at the same distance from the pointer.
    moved_ = o;
    moveDisplaced_ = nullptr;
    moveBefore_ = CloneObject(*o);
    moveDocument_ = d;
    grabOffset_ = {o->X - cell_.x, o->Y - cell_.y};
    BeginStroke("Move " + KindWordOf(o->Kind));
  } else if (pending_ == TPending::Delete) {
    pending_ = TPending::None;
    // Needed when the popup's EndStroke has already closed the press's "Delete" stroke.
    if (!TransactionOpen()) BeginStroke("Delete");
    if (DeleteAt(cellNumber_, sub_)) {
      host_.RequestScreenRedraw();
      host_.RequestRadarRedraw();
    }
    if (!stroke_) EndStroke();
  }
}

bool TPointerTool::DeleteAt(int32_t cell, int32_t sub) {
  TScenarioDocument* d = host_.Document();
  if (!d) return false;
  TScenario& s = d->Scenario();
  const int mode = host_.Mode();
  const std::string name = "Delete " + KindWord(mode);
  if (mode == TEditMode::Templates) {
    // A deleted template becomes 0xFFFF, the no-template value.
    edits::SetGround(*d, name, {{cell, 0xFFFF, 0}});
    s.RadarChanged();
    return true;
  }
  TMapObject* o = edits::FindCovering(s, ModeKind(mode), cell, sub);
  if (!o) return false;
  if (IsWall(*o)) s.FencesDirty = true;
  // Waypoints are not removed but moved off the map (cell -1), and their list entry is refreshed
  // to show the number alone.
  if (o->Kind == TObjectKind::WayPoint) {
    auto* w = static_cast<TWayPoint*>(o);
    edits::ChangeObject(*d, name, w, [](TIniObject& x) {
      auto& wp = static_cast<TWayPoint&>(x);
      wp.Cell = -1;
      wp.UpdateVars();
      wp.UpdateKey();
    });
    host_.RefreshWaypointEntry(*w);
  } else {
    edits::RemoveObject(*d, name, o);
    s.RadarChanged();
  }
  return true;
}

TMapObject* TPointerTool::NewObject() {
  const int32_t t = host_.SelectedType();
  const int32_t c = cellNumber_;
  switch (host_.Mode()) {
    case TEditMode::Terrain: return new TTerrain(c, t);
    // A new object has strength 256, trigger "None" and the default house; a building gets 0 for
    // rebuild, sellable and facing, the order BlockCopy passes them in.
    case TEditMode::Structures: return new TBuilding(c, 0, 0, 0, "None", 256, DefaultHouse, t);
    case TEditMode::Units: return new TUnit(c, DefaultMission, DefaultFacing, "None", 256, DefaultHouse, t);
    case TEditMode::Ships: return new TVessel(c, DefaultMission, DefaultFacing, "None", 256, DefaultHouse, t);
    case TEditMode::Infantry:
      return new TInfantry(c, sub_, DefaultMission, DefaultFacing, "None", 256, DefaultHouse, t);
    // Base entries are built in PlaceObject with their number; templates, overlay and the other
    // modes get null.
    default: return nullptr;
  }
}

void TPointerTool::PlaceTentative(TMapObject* object, int32_t sub) {
  TScenarioDocument* d = host_.Document();
  const int mode = host_.Mode();
  // Replaces what is already there of the mode's kind, recorded in the open stroke.
  edits::PlaceReplacing(*d, "Place " + KindWord(mode), object, cellNumber_, sub, ModeKind(mode));
  d->Scenario().RadarChanged();
}

// A press or a held move in the current mode places, paints or moves what the mode's list has
// selected at the pointer's cell.
void TPointerTool::Place(bool click) {
  TScenarioDocument* d = host_.Document();
  if (!d) return;
  const int mode = host_.Mode();
  switch (mode) {
    case TEditMode::Templates:
    case TEditMode::Terrain: PlaceTemplateOrTerrain(*d, mode); return;
    case TEditMode::Overlay:
    case TEditMode::Smudge: PaintOverlayOrSmudge(*d, mode); return;
    case TEditMode::Base:
    case TEditMode::Structures:
    case TEditMode::Units:
    case TEditMode::Ships:
    case TEditMode::Infantry: PlaceObject(*d, mode, click); return;
    case TEditMode::Waypoints: MoveWaypoint(*d); return;
    case TEditMode::CellTriggers: PaintCellTrigger(*d); return;
    default: return;
  }
}

// A template or a terrain object, held tentatively while the button is down.
void TPointerTool::PlaceTemplateOrTerrain(TScenarioDocument& d, int mode) {
  const int32_t t = host_.SelectedType();
  // Nothing happens when the list has no selection (-1).
  if (t < 0) return;
  if (mode == TEditMode::Templates) edits::SetTemplate(d, "Place " + KindWord(mode), host_.Shapes(), cell_.x, cell_.y, t);
  else PlaceTentative(NewObject(), 0);
  tentative_ = true;
  // MouseMove compares against lastPlacedCell_ and redoes the preview only when the cell changes.
  lastPlacedCell_ = cellNumber_;
  host_.RequestScreenRedraw();
  host_.RequestRadarRedraw();
}

// Overlay and smudge are painted: the cell's one of that kind takes the selected type.
void TPointerTool::PaintOverlayOrSmudge(TScenarioDocument& d, int mode) {
  const int32_t t = host_.SelectedType();
  if (t < 0) return;
  TScenario& s = d.Scenario();
  const int32_t c = cellNumber_;
  const std::string paint = "Paint " + KindWord(mode);
  TMapObject* o = edits::FindAt(s, c, sub_, ModeKind(mode));
  // Fences are flagged when either the new type or the one it replaces is a wall.
  if (mode == TEditMode::Overlay && (IsWallOverlay(t) || (o && IsWall(*o)))) s.FencesDirty = true;
  // A cell keeps one object of the kind: a new one is inserted, or the existing one takes the new
  // type.
  if (!o) {
    edits::InsertObject(d, paint, mode == TEditMode::Overlay ? static_cast<TMapObject*>(new TOverlay(c, t))
                                                              : new TSmudge(c, 0, t));
  } else {
    edits::ChangeObject(d, paint, o, [t](TIniObject& x) {
      auto& m = static_cast<TMapObject&>(x);
      m.Type = t;
      m.UpdateVars();
      m.UpdateKey();
    });
  }
  if (mode == TEditMode::Overlay && IsWallOverlay(t)) s.FencesDirty = true;
  s.RadarChanged();
  host_.RequestScreenRedraw();
  host_.RequestRadarRedraw();
}

// A structure, vehicle, ship or soldier, held tentatively; a click on one of that kind opens its
// dialog instead.
void TPointerTool::PlaceObject(TScenarioDocument& d, int mode, bool click) {
  const int32_t t = host_.SelectedType();
  if (t < 0) return;
  TScenario& s = d.Scenario();
  TMapObject* existing = edits::FindCovering(s, ModeKind(mode), cellNumber_, sub_);
  // A click on an object of the mode's kind edits that object instead of placing a new one.
  if (existing && click) {
    // The dialog's confirmation is an edit of its own; this press leaves nothing behind.
    d.History().Cancel(s);
    // The stroke fields are cleared by hand after Cancel, so that a later EndStroke finds nothing
    // to commit.
    stroke_ = false;
    strokeDocument_ = nullptr;
    host_.EditObject(existing);
    return;
  }
  TMapObject* object = nullptr;
  if (mode == TEditMode::Base) {
    // UpdateBase gives the new entry's number and is recorded under the same step name.
    const int32_t n = edits::UpdateBase(d, "Place " + KindWord(mode));
    object = new TBase(cellNumber_, n, t);
  } else {
    object = NewObject();
  }
  // Only infantry use the sub-position; the other kinds place at 0.
  PlaceTentative(object, mode == TEditMode::Infantry ? sub_ : 0);
  tentative_ = true;
  lastPlacedCell_ = cellNumber_;
  // Lets an infantry preview follow the pointer between corners of the same cell.
  lastPlacedSub_ = sub_;
  host_.RequestScreenRedraw();
  host_.RequestRadarRedraw();
}

// The waypoint selected in the list moves to the pointer's cell.
void TPointerTool::MoveWaypoint(TScenarioDocument& d) {
  const std::string entry = host_.SelectedWaypointEntry();
  if (entry.empty()) return;
  TScenario& s = d.Scenario();
  const int32_t c = cellNumber_;
  int32_t i = -1;
  // Starting from -1, NextObject walks the waypoints; only the first one whose name matches the
  // entry moves.
  while (TIniObject* o = s.NextObject(TObjectKind::WayPoint, i)) {
    auto* w = static_cast<TWayPoint*>(o);
    if (w->GetName() != entry) continue;
    edits::ChangeObject(d, "Place " + KindWord(TEditMode::Waypoints), w, [c](TIniObject& x) {
      auto& wp = static_cast<TWayPoint&>(x);
      wp.Cell = c;
      wp.UpdateVars();
      wp.UpdateKey();
    });
    host_.RefreshWaypointEntry(*w);
    host_.RequestScreenRedraw();
    return;
  }
}

// The selected trigger is painted onto the pointer's cell.
void TPointerTool::PaintCellTrigger(TScenarioDocument& d) {
  TScenario& s = d.Scenario();
  // The trigger comes from the document's view state, not from the host.
  const std::string trigger = d.View().SelectedCellTrigger;
  if (trigger.empty()) return;
  const int32_t c = cellNumber_;
  const std::string paint = "Paint " + KindWord(TEditMode::CellTriggers);
  TMapObject* o = edits::FindAt(s, c, sub_, TObjectKind::CellTrigger);
  if (!o) {
    edits::InsertObject(d, paint, new TCellTrigger(c, trigger));
  } else {
    edits::ChangeObject(d, paint, o, [&trigger](TIniObject& x) {
      static_cast<TCellTrigger&>(x).TriggerName = CutTo(trigger, ObjectNameMax);
    });
  }
  s.RadarChanged();
  host_.RequestScreenRedraw();
  host_.RequestRadarRedraw();
}

bool TPointerTool::UndoTentative() {
  if (!tentative_) return false;
  tentative_ = false;
  // The rollback goes to the stroke's document, where the preview was placed. It still returns
  // true without a document, so callers treat the preview as gone.
  TScenarioDocument* d = strokeDocument_ ? strokeDocument_ : host_.Document();
  if (!d) return true;
  // stroke_ is left set, so a following Place records into the same stroke.
  d->History().Rollback(d->Scenario());
  d->Scenario().RadarChanged();
  return true;
}

// Places the preview again at the current cell with whatever the host now has selected.
void TPointerTool::ReplaceTentative() {
  if (!tentative_) return;
  UndoTentative();
  Place(false);
}

void TPointerTool::MouseMove(const TPointerEvent& e) {
  TScenarioDocument* d = host_.Document();
  if (!d) return;
  Geometry(e);
  UpdatePointer(e);
  // Shift only scrolls, and after a popup the gesture is over.
  if (e.shift || afterPopup_) return;
  const int mode = host_.Mode();
  if (e.left && !clearMode_) {
    if (mode == TEditMode::Overlay || mode == TEditMode::Smudge || mode == TEditMode::CellTriggers) {
      if (!stroke_) BeginStroke("Paint " + KindWord(mode));
      // Drag-painting fills only cells that lack the kind, so a cell that already holds one keeps
      // its type; only a press retypes it.
      if (!edits::FindAt(d->Scenario(), cellNumber_, sub_, ModeKind(mode))) Place(true);
    } else if (TentativeMode(mode)) {
      // The preview moves only when the cell changes, or for infantry when the corner changes.
      const bool moved = cellNumber_ != lastPlacedCell_ || (mode == TEditMode::Infantry && sub_ != lastPlacedSub_);
      if (moved && UndoTentative()) Place(false);
    }
  } else if (e.left && clearMode_) {
    if (!stroke_) BeginStroke("Delete");
    if (DeleteAt(cellNumber_, sub_)) {
      host_.RequestScreenRedraw();
      host_.RequestRadarRedraw();
    }
  } else if (e.right && moved_) {
    MoveTo();
  } else if (!e.left && !e.right && moved_) {
    EndMove();
  }
}

void TPointerTool::MoveTo() {
  TScenarioDocument* d = host_.Document();
  if (!d || d != moveDocument_) return;
  TScenario& s = d->Scenario();
  // grabOffset_ is applied and the result clamped into the map. Example: an offset of -1 columns
  // with the pointer at column 0 gives column 0.
  const int32_t column = std::max(cell_.x + grabOffset_.x, 0), row = std::max(cell_.y + grabOffset_.y, 0);
  const int32_t n = std::min(row, ScenarioMapSize - 1) * ScenarioMapSize + std::min(column, ScenarioMapSize - 1);
  const bool infantry = moved_->Kind == TObjectKind::Infantry;
  // Nothing to do on the same cell and, for infantry, the same corner.
  if (n == moved_->Cell && !(infantry && static_cast<TInfantry*>(moved_)->SubPosition != sub_)) return;
  // Not recorded step by step: the whole move becomes one step when it ends.
  if (moveDisplaced_) {
    // The object displaced at the previous position goes back when the dragged one leaves it.
    s.InsertObject(moveDisplaced_);
    moveDisplaced_ = nullptr;
  }
  // The object is out of the scenario while its cell and keys change, and is inserted again
  // afterwards.
  s.ExcludeObject(moved_);
  moved_->Cell = n;
  moved_->UpdateVars();
  moved_->UpdateKey();
  if (infantry) static_cast<TInfantry*>(moved_)->SetCorner(sub_);
  if (moved_->Kind == TObjectKind::WayPoint) {
    host_.RefreshWaypointEntry(*static_cast<TWayPoint*>(moved_));
  } else {
    // An object of the same kind at the new cell is taken out while the dragged one sits there.
    moveDisplaced_ = edits::FindAt(s, n, sub_, moved_->Kind);
    if (moveDisplaced_) s.ExcludeObject(moveDisplaced_);
  }
  s.InsertObject(moved_);
  if (IsWall(*moved_)) s.FencesDirty = true;
  // The radar follows moves too: a radar showing an object where it no longer is looks wrong.
  s.RadarChanged();
  host_.RequestScreenRedraw();
  host_.RequestRadarRedraw();
}

void TPointerTool::EndMove() {
  if (!moved_) return;
  TScenarioDocument* d = moveDocument_;
  TMapObject* moved = moved_;
  moved_ = nullptr;
  moveDocument_ = nullptr;
  if (d) {
    // The moved object's change, then the object it was dropped on, which is gone for good.
    std::unique_ptr<TIniObject> before = std::move(moveBefore_);
    if (before) {
      std::string n1, v1, n2, v2;
      moved->IniLine(n1, 255, 255, v1);
      before->IniLine(n2, 255, 255, v2);
      // Records a step only when the saved line or sort key changed, so a drag back to the start
      // leaves no step.
      if (n1 != n2 || v1 != v2 || moved->SortKey != before->SortKey)
        d->History().Record(std::make_unique<TObjectStateStep>(moved, std::move(before)));
    }
    if (moveDisplaced_) d->History().Record(std::make_unique<TObjectStep>(moveDisplaced_, true));
    moveDisplaced_ = nullptr;
    EndStroke();
  } else {
    // With no document nothing is recorded; the saved state is only dropped.
    moveBefore_.reset();
    moveDisplaced_ = nullptr;
  }
  // The cursor is reset only if it still shows Move.
  if (cursor_ == TCursorKind::Move) {
    cursor_ = TCursorKind::Default;
    host_.SetCursor(cursor_);
  }
}

void TPointerTool::MouseUp(const TPointerEvent& e) {
  // A right or middle release ends the drag and commits its stroke.
  if (e.right || e.middle) {
    EndMove();
    EndStroke();
    return;
  }
  if (e.left) {
    // A left release drops the preview and commits the rest of the stroke, such as painted cells
    // or deletions.
    if (UndoTentative()) {
      host_.RequestScreenRedraw();
      host_.DrawRadar();
    }
    EndStroke();
  }
}

void TPointerTool::DoubleClick(const TPointerEvent& e) {
  TScenarioDocument* d = host_.Document();
  if (!d) return;
  Geometry(e);
  // The press of the double-click left a preview in a stroke; it is rolled back and committed
  // before the real placement.
  if (tentative_) UndoTentative();
  EndStroke();
  const int mode = host_.Mode();
  const int32_t t = host_.SelectedType();
  // Nothing is placed without a selection.
  if (t < 0) return;
  if (mode == TEditMode::Templates) {
    edits::SetTemplate(*d, "Place template", host_.Shapes(), cell_.x, cell_.y, t);
    host_.RequestScreenRedraw();
    host_.DrawRadar();
  } else if (mode >= TEditMode::Terrain && mode <= TEditMode::Infantry) {
    // The scope groups the base-number update and the placement as one edit.
    TEditScope scope(*d, "Place " + KindWord(mode));
    TMapObject* object = nullptr;
    if (mode == TEditMode::Base) object = new TBase(cellNumber_, edits::UpdateBase(*d, "Place base entry"), t);
    else object = NewObject();
    PlaceTentative(object, mode == TEditMode::Infantry ? sub_ : 0);
  }
  // Modes 4..9 redraw here; templates redrew above.
  if (mode >= TEditMode::Terrain && mode <= TEditMode::Infantry) {
    host_.RequestScreenRedraw();
    host_.DrawRadar();
  }
}

void TPointerTool::ToggleClearLocked() {
  clearLocked_ = !clearLocked_;
  // Clear mode matches the lock, and while locked Ctrl no longer changes it.
  clearMode_ = clearLocked_;
  const TCursorKind cursor = clearMode_ ? TCursorKind::Cross : TCursorKind::Default;
  if (cursor != cursor_) {
    cursor_ = cursor;
    host_.SetCursor(cursor);
  }
}

void TPointerTool::EndGestures() {
  // Order matters: the drag is recorded, the preview is rolled back, and then the stroke is
  // committed.
  EndMove();
  if (UndoTentative()) {
    host_.RequestScreenRedraw();
    host_.RequestRadarRedraw();
  }
  EndStroke();
  pending_ = TPending::None;
}

void TPointerTool::Forget() {
  // Clears every gesture field without rolling back, recording or committing anything.
  moved_ = nullptr;
  moveDisplaced_ = nullptr;
  moveBefore_.reset();
  moveDocument_ = nullptr;
  tentative_ = false;
  stroke_ = false;
  strokeDocument_ = nullptr;
  pending_ = TPending::None;
}
