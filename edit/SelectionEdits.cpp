/*
 * Carries out the edits made to the current selection: delete, move by an offset or by dragging,
 * copy, cut and paste through a TObjectClip, a mass edit of shared fields, and a type replacement.
 * Each edit opens a TEditScope under its step name and changes the scenario through
 * edits::RemoveObject, ChangeObject and PlaceReplacing, so one command is one undo step. Move,
 * Cut, Paste, MassEdit and ReplaceType return without changing anything while a history
 * transaction is open. A drag opens its own transaction in Begin and, on each new offset, rolls it
 * back and moves again from the start. Waypoints are never removed: deleting unplaces them and
 * pasting places an unplaced one.
 */
#include "edit/SelectionEdits.h"

#include <algorithm>
#include <typeinfo>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "edit/ObjectCopy.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "edit/Selection.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"

namespace selection {

const char* const DeleteStepName = "Delete selection";
const char* const MoveStepName = "Move selection";
const char* const CutStepName = "Cut selection";
const char* const PasteStepName = "Paste selection";
const char* const EditStepName = "Edit selection";
const char* const ReplaceStepName = "Replace type";
const char* const SeveralText = "(several)";

namespace {

constexpr int32_t LastCell = ScenarioMapSize - 1;
// Objects copied in theater 2 (winter) paste only there, and objects from elsewhere not there, as
// for the block.
constexpr int32_t WinterTheater = 2;

int32_t SubOf(const TMapObject& o) {
  // Other kinds are matched at sub-position 0.
  return o.Kind == TObjectKind::Infantry ? static_cast<const TInfantry&>(o).SubPosition : 0;
}

// The derived fields and keys after the cell, type or facing changed; infantry keeps its place in
// the cell around its picture's new centre.
void Refresh(TMapObject& o) {
  o.UpdateVars();
  if (o.Kind == TObjectKind::Infantry) {
    auto& i = static_cast<TInfantry&>(o);
    i.CentreOffsetX = i.OffsetX;
    i.CentreOffsetY = i.OffsetY;
    i.SetCorner(i.SubPosition);
  }
  o.UpdateKey();
}

// Two objects that save the same values (record names of house objects are numbers given on saving;
// overlays write no record of their own and are compared by type).
bool SameObject(const TMapObject& a, const TMapObject& b) {
  // Class, cell and type must match first; IniLine then fills a name and a value for each, and
  // only the values are compared.
  if (typeid(a) != typeid(b) || a.Cell != b.Cell || a.Type != b.Type) return false;
  std::string n1, v1, n2, v2;
  a.IniLine(n1, RecordTextMax, RecordTextMax, v1);
  b.IniLine(n2, RecordTextMax, RecordTextMax, v2);
  return v1 == v2;
}

void MoveTo(TMapObject& o, int32_t cell) {
  o.Cell = cell;
  Refresh(o);
}

// The waypoint of a number when it is not placed, or none.
TMapObject* UnplacedWaypoint(const TScenario& s, int32_t number) {
  int32_t i = -1;
  while (TIniObject* o = s.NextObject(TObjectKind::WayPoint, i)) {
    auto* m = static_cast<TMapObject*>(o);
    // A waypoint with Cell < 0 is one that is not placed.
    if (m->Type == number && m->Cell < 0) return m;
  }
  return nullptr;
}

// Moves the selection by an offset inside the open transaction (or as an entry of its own).
TPoint MoveSelected(TScenarioDocument& document, const std::string& name, int32_t dx, int32_t dy) {
  const std::vector<TMapObject*> objects = document.Selection().Objects();
  // The offset is clipped first so the whole selection keeps its shape; when nothing is left of
  // it, no scope is opened and nothing changes.
  const TPoint offset = LimitOffset(objects, dx, dy);
  if (objects.empty() || (offset.x == 0 && offset.y == 0)) return {0, 0};
  TScenario& s = document.Scenario();
  TEditScope scope(document, name);
  // What the moved objects land on, found with them out of the way (a selected object moves along):
  // the object of its kind anchored at the target cell (infantry: at its sub-position).
  for (TMapObject* o : objects) s.ExcludeObject(o);
  std::vector<TMapObject*> displaced;
  for (TMapObject* o : objects) {
    // Waypoints displace nothing: moving one removes no object at its target.
    if (o->Kind == TObjectKind::WayPoint) continue;
    const int32_t target = (o->Y + offset.y) * ScenarioMapSize + o->X + offset.x;
    TMapObject* landed = edits::FindAt(s, target, SubOf(*o), o->Kind);
    // An object landed on by several moved objects is listed once, so it is removed once.
    if (landed && std::find(displaced.begin(), displaced.end(), landed) == displaced.end()) displaced.push_back(landed);
  }
  // ExcludeObject only kept the moved objects out of FindAt's way; they go back before any edit is
  // recorded.
  for (TMapObject* o : objects) s.InsertObject(o);
  for (TMapObject* o : displaced) edits::RemoveObject(document, name, o);
  for (TMapObject* o : objects) {
    // An object at column 10, row 4 moved by (-3, 2) lands on cell 6 * ScenarioMapSize + 7.
    const int32_t target = (o->Y + offset.y) * ScenarioMapSize + o->X + offset.x;
    edits::ChangeObject(document, name, o, [target](TIniObject& x) { MoveTo(static_cast<TMapObject&>(x), target); });
  }
  return offset;
}

}  // namespace

// --- delete

void Delete(TScenarioDocument& document) {
  const std::vector<TMapObject*> objects = document.Selection().Objects();
  if (objects.empty()) return;
  TEditScope scope(document, DeleteStepName);
  for (TMapObject* o : objects) {
    // A waypoint keeps its object and is only unplaced (cell -1); every other kind is removed.
    if (o->Kind == TObjectKind::WayPoint) {
      edits::ChangeObject(document, DeleteStepName, o, [](TIniObject& x) { MoveTo(static_cast<TMapObject&>(x), -1); });
    } else {
      edits::RemoveObject(document, DeleteStepName, o);
    }
  }
  // The removed objects are gone from the scenario, so the selection is emptied with them.
  document.Selection().Clear();
}

// --- move

TPoint LimitOffset(const std::vector<TMapObject*>& objects, int32_t dx, int32_t dy) {
  if (objects.empty()) return {0, 0};
  // left and top start at LastCell and right and bottom at 0, so the first object sets them; a
  // negative span counts as 0.
  int32_t left = LastCell, top = LastCell, right = 0, bottom = 0;
  for (const TMapObject* o : objects) {
    left = std::min(left, o->X);
    top = std::min(top, o->Y);
    right = std::max(right, o->X + std::max(o->SpanX, 0));
    bottom = std::max(bottom, o->Y + std::max(o->SpanY, 0));
  }
  // Limits that would push an object that already reaches beyond the map further out become 0.
  const int32_t xLow = std::min(0, -left), xHigh = std::max(0, LastCell - right);
  const int32_t yLow = std::min(0, -top), yHigh = std::max(0, LastCell - bottom);
  // A selection over columns 2..5 allows dx from -2 up to LastCell - 5, so a dx of -7 becomes -2.
  return {std::clamp(dx, xLow, xHigh), std::clamp(dy, yLow, yHigh)};
}

TPoint Move(TScenarioDocument& document, int32_t dx, int32_t dy) {
  // Refused while a transaction is open, for example during a drag.
  if (document.History().InTransaction()) return {0, 0};
  return MoveSelected(document, MoveStepName, dx, dy);
}

TSelectionDrag::~TSelectionDrag() { End(); }

bool TSelectionDrag::Begin(TScenarioDocument& document) {
  // Refused when a drag is already open, the selection is empty or the history cannot begin; the
  // transaction then stays open until End or Cancel.
  if (document_ || document.Selection().Empty() || !document.History().Begin(MoveStepName)) return false;
  document_ = &document;
  offset_ = {0, 0};
  return true;
}

TPoint TSelectionDrag::To(int32_t dx, int32_t dy) {
  if (!document_) return {0, 0};
  // The same offset again changes nothing.
  if (dx == offset_.x && dy == offset_.y) return offset_;
  // Back to where the drag began, then the whole offset at once: what was passed over comes back.
  document_->History().Rollback(document_->Scenario());
  // offset_ holds what LimitOffset let through, which may be less than was asked.
  offset_ = MoveSelected(*document_, MoveStepName, dx, dy);
  document_->Announce(TChange::Objects);
  return offset_;
}

void TSelectionDrag::End() {
  if (!document_) return;
  TScenarioDocument& d = *document_;
  // document_ is cleared before Commit, so a second End, for example from the destructor, does
  // nothing.
  document_ = nullptr;
  const int32_t changes = d.History().Commit();
  // A commit that reports no changes announces nothing.
  if (changes) d.Announce(changes);
}

void TSelectionDrag::Cancel() {
  if (!document_) return;
  TScenarioDocument& d = *document_;
  document_ = nullptr;
  // Announces only when Cancel reports that it took something back.
  if (d.History().Cancel(d.Scenario())) d.Announce(TChange::Objects);
}

// --- copy, cut and paste

TObjectClip::TObjectClip() = default;
TObjectClip::~TObjectClip() = default;

void Copy(const TScenarioDocument& document, TObjectClip& clip) {
  const std::vector<TMapObject*> objects = document.Selection().Objects();
  if (objects.empty()) return;
  // The clip keeps positions relative to the top-left corner of the selection, so pasting at (x,
  // y) puts that corner there; Extent is the far corner of the copied footprints.
  int32_t left = LastCell, top = LastCell;
  for (const TMapObject* o : objects) {
    left = std::min(left, o->X);
    top = std::min(top, o->Y);
  }
  // Reached only when there is something to copy, so an empty selection leaves the previous clip
  // as it was.
  clip.Objects.clear();
  clip.Valid = true;
  clip.Theater = document.Scenario().Theater;
  // Lets Paste tell whether it pastes into the scenario the objects were copied from.
  clip.Source = document.Selection().Serial();
  clip.Extent = {0, 0};
  for (const TMapObject* o : objects) {
    std::unique_ptr<TIniObject> copy = CloneObject(*o);
    // An object CloneObject cannot copy is left out of the clip.
    if (!copy) continue;
    auto* m = static_cast<TMapObject*>(copy.release());
    clip.Objects.emplace_back(m);
    m->X = o->X - left;
    m->Y = o->Y - top;
    clip.Extent.x = std::max(clip.Extent.x, m->X + std::max(m->SpanX, 0));
    clip.Extent.y = std::max(clip.Extent.y, m->Y + std::max(m->SpanY, 0));
  }
}

void Cut(TScenarioDocument& document, TObjectClip& clip) {
  // Checked before Copy, so a refused cut leaves the clip as it was as well.
  if (document.Selection().Empty() || document.History().InTransaction()) return;
  Copy(document, clip);
  // Delete runs inside this scope, so the copy's removal is one undo step.
  TEditScope scope(document, CutStepName);
  Delete(document);
}

bool CanPaste(const TScenarioDocument& document, const TObjectClip& clip) {
  // Winter and other theaters do not mix: both must be winter or neither.
  return clip.Valid && !clip.Objects.empty() &&
         ((clip.Theater == WinterTheater) == (document.Scenario().Theater == WinterTheater));
}

int32_t Paste(TScenarioDocument& document, const TObjectClip& clip, int32_t x, int32_t y) {
  if (!CanPaste(document, clip) || document.History().InTransaction()) return 0;
  TScenario& s = document.Scenario();
  const bool home = clip.Source == document.Selection().Serial();
  // What comes along: into another scenario neither waypoints nor cell triggers; a waypoint only
  // where it is unplaced, so that it is never doubled.
  std::vector<std::pair<const TMapObject*, TMapObject*>> items;  // copy, and the waypoint it places
  TPoint extent{0, 0};
  for (const auto& copy : clip.Objects) {
    TMapObject* waypoint = nullptr;
    if (copy->Kind == TObjectKind::WayPoint || copy->Kind == TObjectKind::CellTrigger) {
      if (!home) continue;
      // A copied waypoint only places the waypoint of its number when that waypoint is unplaced
      // here; otherwise the copy is dropped.
      if (copy->Kind == TObjectKind::WayPoint && !(waypoint = UnplacedWaypoint(s, copy->Type))) continue;
    }
    items.emplace_back(copy.get(), waypoint);
    // The extent is taken again over the kept items only, so objects left out do not narrow where
    // the paste can go.
    extent.x = std::max(extent.x, copy->X + std::max(copy->SpanX, 0));
    extent.y = std::max(extent.y, copy->Y + std::max(copy->SpanY, 0));
  }
  if (items.empty()) return 0;
  // Clamped so the pasted footprint stays on the map: with an extent.x of 3, x goes up to LastCell
  // - 3.
  x = std::clamp(x, 0, std::max(0, LastCell - extent.x));
  y = std::clamp(y, 0, std::max(0, LastCell - extent.y));
  // Pasted base entries take numbers after the highest existing one, in clip order: with entries
  // 0..4 present, they become 5, 6 and so on.
  int32_t baseNumber = 0;
  int32_t i = -1;
  while (TIniObject* o = s.NextObject(TObjectKind::Base, i))
    baseNumber = std::max(baseNumber, static_cast<THouseMapObject*>(o)->Number + 1);
  TEditScope scope(document, PasteStepName);
  std::vector<TMapObject*> pasted;
  for (const auto& [copy, waypoint] : items) {
    const int32_t cell = (y + copy->Y) * ScenarioMapSize + x + copy->X;
    if (waypoint) {
      edits::ChangeObject(document, PasteStepName, waypoint, [cell](TIniObject& o) { MoveTo(static_cast<TMapObject&>(o), cell); });
      pasted.push_back(waypoint);
      continue;
    }
    std::unique_ptr<TMapObject> object;
    if (home) {
      object.reset(static_cast<TMapObject*>(CloneObject(*copy).release()));
      if (object) MoveTo(*object, cell);
    } else {
      // From another scenario, the object is made through BlockCopy at the target cell.
      object = BlockCopy(*copy, cell);
    }
    if (!object) continue;
    // Numbered after the copy is made, so the clip's own number is never used.
    if (object->Kind == TObjectKind::Base) static_cast<THouseMapObject&>(*object).Number = baseNumber++;
    // Pasted onto its own double, the object there stays (and is selected).
    if (TMapObject* there = edits::FindAt(s, cell, SubOf(*object), object->Kind); there && SameObject(*there, *object)) {
      pasted.push_back(there);
      continue;
    }
    TMapObject* placed = object.get();
    // object.release() hands the object over, so placed is taken before it.
    edits::PlaceReplacing(document, PasteStepName, object.release(), cell, SubOf(*placed), placed->Kind);
    pasted.push_back(placed);
  }
  // The placed objects, the doubles kept in place and the placed waypoints become the whole
  // selection.
  document.Selection().Set(pasted);
  return static_cast<int32_t>(pasted.size());
}

// --- mass edit

namespace {

template <typename T>
void Share(TSharedField<T>& field, const T& value) {
  // The first value fills the field; a later different value marks it Several, and Value keeps the
  // first.
  if (!field.Applies) {
    field.Applies = true;
    field.Value = value;
  } else if (!field.Several && !(field.Value == value)) {
    field.Several = true;
  }
}

bool IsHouseObject(int32_t kind) {
  return kind == TObjectKind::Building || kind == TObjectKind::Unit || kind == TObjectKind::Vessel ||
         kind == TObjectKind::Infantry;
}

bool IsNoneText(const std::string& text) { return text.empty() || SameText(text, NoTriggerName); }

}  // namespace

// Cell triggers share only Trigger with house objects, and other kinds add nothing. Structures add
// Sellable and Rebuild, and the other house objects add Mission.
TSharedFields SharedFields(const TScenarioDocument& document) {
  TSharedFields f;
  for (const TMapObject* o : document.Selection().Objects()) {
    if (o->Kind == TObjectKind::CellTrigger) {
      Share(f.Trigger, static_cast<const TCellTrigger*>(o)->TriggerName);
      continue;
    }
    if (!IsHouseObject(o->Kind)) continue;
    const auto* h = static_cast<const THouseMapObject*>(o);
    Share(f.House, h->House);
    Share(f.Strength, h->Strength);
    Share(f.Facing, h->Facing);
    Share(f.Trigger, h->Trigger);
    if (o->Kind == TObjectKind::Building) {
      Share(f.Sellable, static_cast<const TBuilding*>(o)->Sellable);
      Share(f.Rebuild, static_cast<const TBuilding*>(o)->Rebuild);
    } else {
      Share(f.Mission, static_cast<const TUnit*>(o)->Mission);
    }
  }
  return f;
}

bool ValidChanges(const TFieldChanges& c) {
  const auto within = [](const std::optional<int32_t>& v, int32_t lo, int32_t hi) { return !v || (*v >= lo && *v <= hi); };
  // A field that is absent always passes; house and mission must index their name tables, strength
  // lies in 1..256, facing in 0..255, sellable and rebuild in 0..1.
  return within(c.House, 0, HouseNames.Count - 1) && within(c.Strength, 1, 256) && within(c.Facing, 0, 255) &&
         within(c.Mission, 0, MissionNames.Count - 1) && within(c.Sellable, 0, 1) && within(c.Rebuild, 0, 1);
}

int32_t MassEdit(TScenarioDocument& document, const TFieldChanges& c) {
  if (!ValidChanges(c) || document.History().InTransaction()) return 0;
  // An empty trigger, or one SameText matches to NoTriggerName, is stored as NoTriggerName; any
  // other trigger is cut to ObjectNameMax.
  const std::optional<std::string> trigger =
      c.Trigger ? std::optional<std::string>(IsNoneText(*c.Trigger) ? std::string(NoTriggerName) : CutTo(*c.Trigger, ObjectNameMax))
                : std::nullopt;
  const auto differs = [](const std::optional<int32_t>& change, int32_t value) { return change && *change != value; };
  TEditScope scope(document, EditStepName);
  int32_t changed = 0;
  for (TMapObject* o : document.Selection().Objects()) {
    // Objects the changes leave as they are are not touched (their place among equal keys stays).
    std::function<void(TIniObject&)> change;
    if (o->Kind == TObjectKind::CellTrigger) {
      // A cell trigger is never set to no trigger here, and one that already carries the name is
      // skipped.
      if (!trigger || IsNoneText(*trigger) || static_cast<const TCellTrigger*>(o)->TriggerName == *trigger) continue;
      change = [&trigger](TIniObject& x) { static_cast<TCellTrigger&>(x).TriggerName = *trigger; };
    } else if (IsHouseObject(o->Kind)) {
      const auto* h = static_cast<const THouseMapObject*>(o);
      const bool building = o->Kind == TObjectKind::Building;
      // Only a requested field whose value differs counts; the trigger is compared after it was
      // cut.
      const bool changes =
          differs(c.House, h->House) || differs(c.Strength, h->Strength) || differs(c.Facing, h->Facing) ||
          (trigger && *trigger != h->Trigger) ||
          (building ? differs(c.Sellable, static_cast<const TBuilding*>(o)->Sellable) ||
                          differs(c.Rebuild, static_cast<const TBuilding*>(o)->Rebuild)
                    : differs(c.Mission, static_cast<const TUnit*>(o)->Mission));
      if (!changes) continue;
      change = [&c, &trigger, building](TIniObject& x) {
        auto& m = static_cast<THouseMapObject&>(x);
        if (c.House) m.House = *c.House;
        if (c.Strength) m.Strength = *c.Strength;
        if (c.Facing) m.Facing = *c.Facing;
        if (trigger) m.Trigger = *trigger;
        if (building) {
          if (c.Sellable) static_cast<TBuilding&>(m).Sellable = *c.Sellable;
          if (c.Rebuild) static_cast<TBuilding&>(m).Rebuild = *c.Rebuild;
        } else if (c.Mission) {
          static_cast<TUnit&>(m).Mission = *c.Mission;
        }
        Refresh(m);
      };
    } else {
      continue;
    }
    // One change per object that differs; the count is what the command reports.
    edits::ChangeObject(document, EditStepName, o, change);
    ++changed;
  }
  return changed;
}

// --- replace type

int32_t TypeCount(int32_t kind) {
  // Base entries are structures, so they count the structure types.
  switch (kind) {
    case TObjectKind::Overlay: return OverlayTypes.Count;
    case TObjectKind::Smudge: return SmudgeTypes.Count;
    case TObjectKind::Terrain: return TerrainTypes.Count;
    case TObjectKind::Base:
    case TObjectKind::Building: return BuildingTypes.Count;
    case TObjectKind::Unit: return UnitTypes.Count;
    case TObjectKind::Vessel: return VesselTypes.Count;
    case TObjectKind::Infantry: return InfantryTypes.Count;
    default: return 0;
  }
}

TReplaceResult ReplaceType(TScenarioDocument& document, int32_t kind, int32_t type) {
  TReplaceResult result;
  // The type must be an index of the kind's types; a kind with no types refuses every type.
  if (type < 0 || type >= TypeCount(kind) || document.History().InTransaction()) return result;
  TScenario& s = document.Scenario();
  // How many structures cover each cell, kept up to date as structures change their type.
  std::vector<int32_t> covered;
  const auto cover = [&covered](const TMapObject& b, int32_t by) {
    // Only cells on the map are counted: the footprint is clipped to 0..LastCell.
    for (int32_t y = std::max(b.Y, 0); y <= std::min(b.Y + b.SpanY, LastCell); ++y)
      for (int32_t x = std::max(b.X, 0); x <= std::min(b.X + b.SpanX, LastCell); ++x)
        covered[static_cast<size_t>(y * ScenarioMapSize + x)] += by;
  };
  if (kind == TObjectKind::Building) {
    // Kept only for structures; other kinds are checked only against the map's edge.
    covered.assign(static_cast<size_t>(ScenarioCellCount), 0);
    int32_t i = -1;
    while (TIniObject* o = s.NextObject(TObjectKind::Building, i)) {
      const auto* b = static_cast<const TMapObject*>(o);
      if (b->Cell >= 0) cover(*b, 1);
    }
  }
  TEditScope scope(document, ReplaceStepName);
  for (TMapObject* o : document.Selection().Objects()) {
    if (o->Kind != kind || o->Type == type) continue;
    std::unique_ptr<TIniObject> trial = CloneObject(*o);
    if (!trial) continue;
    auto& t = static_cast<TMapObject&>(*trial);
    t.Type = type;
    // Refresh gives the trial copy the span of the new type, and the object itself is left
    // untouched until the new footprint is known to fit.
    Refresh(t);
    // Refused when the new footprint runs past the map's far edge.
    bool fits = t.X + t.SpanX <= LastCell && t.Y + t.SpanY <= LastCell;
    if (fits && kind == TObjectKind::Building) {
      // The object's own cells are taken out so it does not block itself: a 2x2 structure becoming
      // 3x3 needs only its five new cells free.
      cover(*o, -1);
      for (int32_t y = t.Y; fits && y <= t.Y + t.SpanY; ++y)
        for (int32_t x = t.X; fits && x <= t.X + t.SpanX; ++x)
          fits = covered[static_cast<size_t>(y * ScenarioMapSize + x)] == 0;
      // The new footprint goes back when it fits and the old one when it does not, so later
      // structures are checked against what this one will cover.
      cover(fits ? t : *o, 1);
    }
    if (!fits) {
      // A refusal leaves the object as it was and is counted.
      ++result.Refused;
      continue;
    }
    edits::ChangeObject(document, ReplaceStepName, o, [type](TIniObject& x) {
      auto& m = static_cast<TMapObject&>(x);
      m.Type = type;
      Refresh(m);
    });
    ++result.Replaced;
  }
  return result;
}

}  // namespace selection
