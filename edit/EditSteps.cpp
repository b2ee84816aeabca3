/*
 * Applies and reverts the concrete steps, each writing one piece of scenario state back and then
 * flagging what must be rebuilt: RadarChanged for ground, and RadarChanged with FencesDirty for
 * objects. Object steps move objects in and out of the lists through InsertObject and
 * ExcludeObject. TObjectStep tracks whether it holds a removed object, so the object is deleted
 * only if the step is destroyed while holding it.
 */
#include "edit/EditSteps.h"

#include <unordered_map>

#include "edit/ObjectCopy.h"
#include "scenario/HouseObjects.h"
#include "scenario/Scenario.h"

void MarkObjectsChanged(TScenario& scenario) {
  scenario.RadarChanged();
  scenario.FencesDirty = true;
}

void TCellsStep::Undo(TScenario& scenario) {
  // Walking newest first means that when a cell occurs more than once, its first recorded "before"
  // is the one left in place.
  for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
    scenario.Templates[static_cast<size_t>(it->cell)] = it->beforeTemplate;
    scenario.Icons[static_cast<size_t>(it->cell)] = it->beforeIcon;
  }
  scenario.RadarChanged();
}

void TCellsStep::Redo(TScenario& scenario) {
  for (const TCell& c : cells_) {
    scenario.Templates[static_cast<size_t>(c.cell)] = c.afterTemplate;
    scenario.Icons[static_cast<size_t>(c.cell)] = c.afterIcon;
  }
  scenario.RadarChanged();
}

bool TCellsStep::Merge(TEditStep& later) {
  auto* other = dynamic_cast<TCellsStep*>(&later);
  if (!other) return false;
  std::unordered_map<int32_t, size_t> at;
  at.reserve(cells_.size() + other->cells_.size());
  // Indexing the cells already held lets each later cell be found directly. A new cell is appended
  // with its before and after, while a known cell only takes the later after. Example: cell 10
  // went A to B, then B to C; merged, it holds A to C.
  for (size_t i = 0; i < cells_.size(); ++i) at[cells_[i].cell] = i;
  for (const TCell& c : other->cells_) {
    auto found = at.find(c.cell);
    if (found == at.end()) {
      at[c.cell] = cells_.size();
      cells_.push_back(c);
    } else {
      cells_[found->second].afterTemplate = c.afterTemplate;
      cells_[found->second].afterIcon = c.afterIcon;
    }
  }
  // Every cell of the later step has been taken in, so the history can drop that step.
  return true;
}

TObjectStep::TObjectStep(TIniObject* object, bool removed)
    : object_(object), removed_(removed), owned_(removed) {}

TObjectStep::~TObjectStep() {
  if (owned_) delete object_;
}

void TObjectStep::Put(TScenario& scenario) {
  scenario.InsertObject(object_);
  // Once InsertObject has run, the scenario holds the object and the step must not delete it; Take
  // hands ownership back.
  owned_ = false;
  MarkObjectsChanged(scenario);
}

void TObjectStep::Take(TScenario& scenario) {
  scenario.ExcludeObject(object_);
  owned_ = true;
  MarkObjectsChanged(scenario);
}

void TObjectStep::Undo(TScenario& scenario) {
  if (removed_) Put(scenario);
  else Take(scenario);
}

void TObjectStep::Redo(TScenario& scenario) {
  if (removed_) Take(scenario);
  else Put(scenario);
}

int32_t TObjectStep::Changes() const {
  if (object_->Kind == TObjectKind::WayPoint) return TChange::Objects | TChange::Waypoints;
  if (object_->Kind == TObjectKind::Trigger || object_->Kind == TObjectKind::TeamType) return TChange::Ai;
  return TChange::Objects;
}

void TMapRectStep::Set(TScenario& scenario, const TRect& r) {
  scenario.MapX = r.x;
  scenario.MapY = r.y;
  scenario.MapWidth = r.width;
  scenario.MapHeight = r.height;
  scenario.RadarChanged();
}

TObjectStateStep::TObjectStateStep(TIniObject* object, std::unique_ptr<TIniObject> other)
    : object_(object), other_(std::move(other)) {}

TObjectStateStep::~TObjectStateStep() = default;

void TObjectStateStep::Swap(TScenario& scenario) {
  // The object leaves the lists under its current keys before its fields are swapped, and goes
  // back in under the new ones so that it is sorted again.
  scenario.ExcludeObject(object_);
  SwapObjects(*object_, *other_);
  scenario.InsertObject(object_);
  MarkObjectsChanged(scenario);
}

int32_t TObjectStateStep::Changes() const {
  if (object_->Kind == TObjectKind::WayPoint) return TChange::Objects | TChange::Waypoints;
  if (object_->Kind == TObjectKind::Trigger || object_->Kind == TObjectKind::TeamType) return TChange::Ai;
  return TChange::Objects;
}

void TOrderStep::Put(TScenario& scenario, const TOrder& order) {
  PutListOrder(scenario, order);
  MarkObjectsChanged(scenario);
}

void TBaseNumbersStep::Undo(TScenario& scenario) {
  // Base numbers do not take part in the list order, so they are written directly; the saved order
  // then puts the lists back as the renumbering left them.
  for (const TNumber& n : numbers_) static_cast<THouseMapObject*>(n.entry)->Number = n.before;
  order_.Undo(scenario);
}

void TBaseNumbersStep::Redo(TScenario& scenario) {
  for (const TNumber& n : numbers_) static_cast<THouseMapObject*>(n.entry)->Number = n.after;
  order_.Redo(scenario);
}
