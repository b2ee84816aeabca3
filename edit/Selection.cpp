/*
 * Keeps a scenario document's selection as a set of object addresses, and calls its listeners
 * after each change. Apply is the one path by which selecting changes the set; it checks every
 * address against the scenario's object list before dereferencing it. SelectAt, SelectBox,
 * SelectAll and Invert find their candidates with ObjectAt and ObjectsIn and hand them to Apply.
 * As the history's follower, Mark copies the set into an opaque snapshot, Restore puts one back,
 * and Settle drops addresses that left the scenario or can no longer be selected. Counts and Text
 * word the selected kinds for the status bar.
 */
#include "edit/Selection.h"

#include <algorithm>
#include <atomic>

#include "scenario/HouseObjects.h"
#include "scenario/Scenario.h"

namespace {

// Shared by all selections and atomic, so each selection made in this run takes a different
// serial, starting at 1.
std::atomic<uint64_t> nextSerial{1};

using TMarked = std::vector<const TIniObject*>;

// The position of a kind given as one of the low ten bits: kind 8 gives 3, and a value with
// several bits set or none gives -1.
int KindBitIndex(int32_t kind) {
  for (int i = 0; i < 10; ++i)
    if (kind == (1 << i)) return i;
  return -1;
}

// The kinds in the order the status bar names them.
constexpr int32_t CountOrder[] = {TObjectKind::Building, TObjectKind::Base,    TObjectKind::Unit,
                                  TObjectKind::Vessel,   TObjectKind::Infantry, TObjectKind::Terrain,
                                  TObjectKind::Overlay,  TObjectKind::Smudge,  TObjectKind::WayPoint,
                                  TObjectKind::CellTrigger};

}  // namespace

TCellRect TCellRect::Normalized() const {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

TCellRect TCellRect::Map() { return {0, 0, ScenarioMapSize - 1, ScenarioMapSize - 1}; }

bool Overlaps(const TMapObject& o, const TCellRect& r) {
  // Inclusive on every edge: an object at X 5 with SpanX 1 covers columns 5 and 6, so it overlaps
  // a rectangle whose X1 is 6.
  return o.X <= r.X2 && o.Y <= r.Y2 && o.X + o.SpanX >= r.X1 && o.Y + o.SpanY >= r.Y1;
}

bool IsSelectable(const TIniObject& object) {
  // The bit-index test rejects a value with several selectable bits, which the mask test alone
  // would pass; objects that are not TMapObject or are unplaced (Cell < 0) are refused too.
  if ((object.Kind & SelectableKinds) == 0 || KindBitIndex(object.Kind) < 0) return false;
  const auto* m = dynamic_cast<const TMapObject*>(&object);
  return m && m->Cell >= 0;
}

int32_t TKindCounts::Of(int32_t kind) const {
  const int i = KindBitIndex(kind);
  return i < 0 ? 0 : ByBit[static_cast<size_t>(i)];
}

int32_t TKindCounts::Total() const {
  int32_t total = 0;
  for (int32_t n : ByBit) total += n;
  return total;
}

std::string KindName(int32_t kind, bool plural) {
  switch (kind) {
    case TObjectKind::Overlay: return plural ? "overlays" : "overlay";
    case TObjectKind::Smudge: return plural ? "smudges" : "smudge";
    case TObjectKind::Terrain: return plural ? "terrain objects" : "terrain object";
    case TObjectKind::Base: return plural ? "base entries" : "base entry";
    case TObjectKind::Building: return plural ? "structures" : "structure";
    case TObjectKind::Unit: return plural ? "units" : "unit";
    case TObjectKind::Vessel: return plural ? "ships" : "ship";
    case TObjectKind::Infantry: return "infantry";
    case TObjectKind::WayPoint: return plural ? "waypoints" : "waypoint";
    case TObjectKind::CellTrigger: return plural ? "cell triggers" : "cell trigger";
    default: return plural ? "objects" : "object";
  }
}

std::string TKindCounts::Text() const {
  std::vector<std::string> parts;
  for (int32_t kind : CountOrder)
    if (const int32_t n = Of(kind)) parts.push_back(std::to_string(n) + " " + KindName(kind, n != 1));
  if (parts.empty()) return "nothing";
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    // The parts are joined with commas and " and " before the last, so three parts give "a, b and
    // c".
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

TSelection::TSelection(const TScenario& scenario, TEditHistory& history)
    : scenario_(scenario), history_(history), serial_(nextSerial++) {
  // Registered for undo and redo from construction on; the destructor unregisters it.
  history_.SetFollower(this);
}

TSelection::~TSelection() { history_.SetFollower(nullptr); }

std::vector<TMapObject*> TSelection::Objects() const {
  std::vector<TMapObject*> found;
  if (objects_.empty()) return found;
  found.reserve(objects_.size());
  const TScenario& s = scenario_;
  // Walks the scenario's order, not the set's, so the result is in drawing order; it stops once
  // every selected object has been found.
  for (int32_t i = 0; i < s.Objects.Count() && found.size() < objects_.size(); ++i) {
    TIniObject* o = s.Objects.Object(i);
    if (objects_.count(o)) found.push_back(static_cast<TMapObject*>(o));
  }
  return found;
}

TKindCounts TSelection::Counts() const {
  TKindCounts counts;
  // Each member passed IsSelectable when Apply took it and Settle checks again, so its kind has a
  // bit index here.
  for (const TIniObject* o : objects_) ++counts.ByBit[static_cast<size_t>(KindBitIndex(o->Kind))];
  return counts;
}

bool TSelection::Apply(const std::vector<TMapObject*>& objects, TSelectHow how) {
  // Only objects the scenario holds: an address is compared before the object is looked at.
  std::unordered_set<const TIniObject*> held;
  const TScenario& s = scenario_;
  held.reserve(static_cast<size_t>(s.Objects.Count()));
  // The held set is built first so that an address the scenario does not hold is never
  // dereferenced by IsSelectable.
  for (int32_t i = 0; i < s.Objects.Count(); ++i) held.insert(s.Objects.Object(i));
  // Replace starts from an empty set; Add, Remove and Toggle start from the current one.
  std::unordered_set<const TIniObject*> next = how == TSelectHow::Replace ? std::unordered_set<const TIniObject*>{} : objects_;
  for (TMapObject* o : objects) {
    if (!o || !held.count(o) || !IsSelectable(*o)) continue;
    switch (how) {
      case TSelectHow::Replace:
      case TSelectHow::Add: next.insert(o); break;
      case TSelectHow::Remove: next.erase(o); break;
      case TSelectHow::Toggle:
        // erase returns 0 when the object was not selected, and then it is inserted.
        if (!next.erase(o)) next.insert(o);
        break;
    }
  }
  // No change, no listener call.
  if (next == objects_) return false;
  objects_ = std::move(next);
  Changed();
  return true;
}

bool TSelection::Clear() {
  if (objects_.empty()) return false;
  objects_.clear();
  Changed();
  return true;
}

bool TSelection::SelectBox(const TCellRect& rect, int32_t visibleMask, TSelectHow how) {
  return Apply(ObjectsIn(scenario_, rect, visibleMask), how);
}

bool TSelection::SelectAt(int32_t cell, int32_t sub, int32_t visibleMask, TSelectHow how) {
  TMapObject* o = ObjectAt(scenario_, cell, sub, visibleMask);
  // With nothing under the pointer, Replace empties the selection and the other modes leave it as
  // it is.
  if (!o) return how == TSelectHow::Replace ? Clear() : false;
  return Apply({o}, how);
}

bool TSelection::SelectAll(int32_t visibleMask) {
  return Apply(ObjectsIn(scenario_, TCellRect::Map(), visibleMask), TSelectHow::Replace);
}

bool TSelection::Invert(int32_t visibleMask) {
  std::vector<TMapObject*> others;
  for (TMapObject* o : ObjectsIn(scenario_, TCellRect::Map(), visibleMask))
    if (!Contains(o)) others.push_back(o);
  return Apply(others, TSelectHow::Replace);
}

int TSelection::AddListener(std::function<void()> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void TSelection::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void TSelection::Changed() {
  // Listeners are called on a copy, so a listener may add or remove listeners while it runs.
  auto copy = listeners_;
  for (auto& l : copy) l.second();
}

std::shared_ptr<const void> TSelection::Mark() const {
  // An empty selection is marked as null, which Restore reads back as empty.
  if (objects_.empty()) return nullptr;
  return std::make_shared<const TMarked>(objects_.begin(), objects_.end());
}

void TSelection::Restore(const std::shared_ptr<const void>& mark) {
  std::unordered_set<const TIniObject*> next;
  if (mark) {
    // A mark that is not null is read as the vector of addresses Mark makes.
    const auto& marked = *static_cast<const TMarked*>(mark.get());
    next.insert(marked.begin(), marked.end());
  }
  // Restoring the same set calls no listener.
  if (next == objects_) return;
  objects_ = std::move(next);
  Changed();
}

void TSelection::Settle() {
  if (objects_.empty()) return;
  std::unordered_set<const TIniObject*> held;
  const TScenario& s = scenario_;
  held.reserve(static_cast<size_t>(s.Objects.Count()));
  for (int32_t i = 0; i < s.Objects.Count(); ++i) held.insert(s.Objects.Object(i));
  bool dropped = false;
  for (auto it = objects_.begin(); it != objects_.end();) {
    // An object that left may be gone already: its address is compared first.
    if (held.count(*it) && IsSelectable(**it)) {
      ++it;
    } else {
      it = objects_.erase(it);
      dropped = true;
    }
  }
  if (dropped) Changed();
}

TMapObject* ObjectAt(const TScenario& s, int32_t cell, int32_t sub, int32_t visibleMask) {
  if (cell < 0 || cell >= ScenarioCellCount) return nullptr;
  // A cell number is y * ScenarioMapSize + x, so the remainder and quotient give column and row;
  // this rectangle is that one cell.
  const TCellRect at{cell % ScenarioMapSize, cell / ScenarioMapSize, cell % ScenarioMapSize, cell / ScenarioMapSize};
  const int32_t kinds = visibleMask & SelectableKinds;
  // Walked backwards, so the object drawn last, on top, is found first.
  for (int32_t i = s.Objects.Count() - 1; i >= 0; --i) {
    TIniObject* o = s.Objects.Object(i);
    if ((o->Kind & kinds) == 0 || !IsSelectable(*o)) continue;
    auto* m = static_cast<TMapObject*>(o);
    if (!Overlaps(*m, at)) continue;
    // Infantry at another sub-position of the same cell is passed over.
    if (o->Kind == TObjectKind::Infantry && static_cast<const TInfantry*>(m)->SubPosition != sub) continue;
    return m;
  }
  return nullptr;
}

std::vector<TMapObject*> ObjectsIn(const TScenario& s, const TCellRect& rect, int32_t visibleMask) {
  const TCellRect r = rect.Normalized();
  const int32_t kinds = visibleMask & SelectableKinds;
  std::vector<TMapObject*> found;
  int32_t i = -1;
  // NextObject steps i on through the objects of the given kinds and returns null at the end.
  while (TIniObject* o = s.NextObject(kinds, i)) {
    if (!IsSelectable(*o)) continue;
    auto* m = static_cast<TMapObject*>(o);
    if (Overlaps(*m, r)) found.push_back(m);
  }
  return found;
}
