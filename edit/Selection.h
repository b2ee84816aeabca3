#pragma once
// The selection of map objects of one scenario document: structures, base entries, units, ships,
// infantry, terrain objects, overlays, smudges, placed waypoints and cell triggers. It is apart from
// the block (a rectangle of cells kept in the scenario) and is view state, not an edit: changing it
// leaves no undo entry.
//
// The selection names objects by their address. The edit layer never replaces an object to change
// it: undo and redo put the very same objects back (a removed object is kept by its step), so an
// address names the same object across undo and redo. The selection follows the history
// (THistoryFollower): every entry keeps the selection as it was when the entry's transaction opened
// and closed, undo gives back the first and redo the second, so objects that come back are selected
// again when they were selected at that point, and objects that go are dropped. A transaction that
// closes drops what left the scenario (or a waypoint that was unplaced), so the selection only ever
// names objects the scenario holds; saving changes none of them.
//
// Each document owns one selection (TScenarioDocument::Selection), so switching scenarios keeps each
// one's own.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "edit/EditHistory.h"

class TIniObject;
class TMapObject;
class TScenario;

// The kind bits of the objects a selection can hold.
constexpr int32_t SelectableKinds = 0x3FF;

// A rectangle of whole cells: columns X1..X2 and rows Y1..Y2 (the corners in any order).
struct TCellRect {
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  // The same rectangle with X1 <= X2 and Y1 <= Y2.
  TCellRect Normalized() const;
  // The whole map.
  static TCellRect Map();
};

// Whether an object's footprint (X..X + SpanX, Y..Y + SpanY) overlaps a normalized rectangle.
bool Overlaps(const TMapObject& object, const TCellRect& rect);

// A map object that can be selected: one of the selectable kinds, placed on the map.
bool IsSelectable(const TIniObject& object);

// How a set of objects combines with the selection.
enum class TSelectHow { Replace, Add, Remove, Toggle };

// Counts of selected objects per kind, for the status bar.
struct TKindCounts {
  // Indexed by the position of the kind bit (0 overlays ... 9 cell triggers).
  std::array<int32_t, 10> ByBit{};
  int32_t Of(int32_t kind) const;
  int32_t Total() const;
  // "3 units, 1 structure and 12 overlays": the kinds with a count above 0, in the order structures,
  // base entries, units, ships, infantry, terrain objects, overlays, smudges, waypoints, cell
  // triggers; "nothing" when every count is 0.
  std::string Text() const;
};

// The word for one (or several) objects of a kind: "structure", "base entries", "infantry", ...
std::string KindName(int32_t kind, bool plural = false);

class TSelection : public THistoryFollower {
public:
  // The selection of the objects of `scenario`; it follows `history` (the scenario's) from now on.
  TSelection(const TScenario& scenario, TEditHistory& history);
  ~TSelection() override;
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

  // A number no other selection of this run has: pasting tells its own scenario by it.
  uint64_t Serial() const { return serial_; }

  bool Empty() const { return objects_.empty(); }
  int32_t Count() const { return static_cast<int32_t>(objects_.size()); }
  bool Contains(const TIniObject* object) const { return objects_.count(object) != 0; }
  // The selected objects in the scenario's object order (drawing order).
  std::vector<TMapObject*> Objects() const;
  TKindCounts Counts() const;

  // Changes the selection by a set of objects; objects that cannot be selected (not in the scenario,
  // unplaced, not a selectable kind) are left out. True when the selection changed.
  bool Apply(const std::vector<TMapObject*>& objects, TSelectHow how);
  bool Set(const std::vector<TMapObject*>& objects) { return Apply(objects, TSelectHow::Replace); }
  bool Add(TMapObject* object) { return Apply({object}, TSelectHow::Add); }
  bool Remove(TMapObject* object) { return Apply({object}, TSelectHow::Remove); }
  bool Toggle(TMapObject* object) { return Apply({object}, TSelectHow::Toggle); }
  // Selects nothing.
  bool Clear();

  // The visible objects (kinds in `visibleMask`) whose footprint overlaps the rectangle, combined.
  bool SelectBox(const TCellRect& rect, int32_t visibleMask, TSelectHow how);
  // The object at a cell (ObjectAt), combined; nothing there changes nothing (Replace: selects
  // nothing). True when the selection changed.
  bool SelectAt(int32_t cell, int32_t sub, int32_t visibleMask, TSelectHow how);
  // Every visible object.
  bool SelectAll(int32_t visibleMask);
  // Every visible object that is not selected now (and nothing else).
  bool Invert(int32_t visibleMask);

  // Called after every change of the selection (not for a change made by undo or redo that left it
  // as it was). Returns an id for RemoveListener.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);

  // THistoryFollower.
  std::shared_ptr<const void> Mark() const override;
  void Restore(const std::shared_ptr<const void>& mark) override;
  void Settle() override;

private:
  void Changed();
  const TScenario& scenario_;
  TEditHistory& history_;
  uint64_t serial_;
  std::unordered_set<const TIniObject*> objects_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
};

// The object under the pointer: the visible selectable object drawn last (on top) whose footprint
// covers the cell; infantry only at sub-position `sub`. None when there is nothing there.
TMapObject* ObjectAt(const TScenario& scenario, int32_t cell, int32_t sub, int32_t visibleMask);

// The visible selectable objects whose footprint overlaps the rectangle, in object order.
std::vector<TMapObject*> ObjectsIn(const TScenario& scenario, const TCellRect& rect, int32_t visibleMask);
