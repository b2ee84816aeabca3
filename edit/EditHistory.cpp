/*
 * Keeps the committed entries in a list with an index that splits the done entries from the undone
 * ones, and builds a pending entry from Begin, or from the implicit open in Record, until Commit,
 * Rollback or Cancel. Undo runs an entry's steps newest first and Redo runs them oldest first.
 * Each then puts back the list order and the follower mark taken at the matching edge of the
 * transaction. The clean index is shifted or dropped whenever entries are cut at either end, so
 * IsClean keeps comparing positions of the same states.
 */
#include "edit/EditHistory.h"

#include "scenario/Scenario.h"

// Copies only the pointers of both lists in their current positions, so the snapshot means
// something only while the lists hold these same objects.
TListOrder TakeListOrder(const TScenario& scenario) {
  TListOrder order;
  order.objects.reserve(static_cast<size_t>(scenario.Objects.Count()));
  for (int32_t i = 0; i < scenario.Objects.Count(); ++i) order.objects.push_back(scenario.Objects.Object(i));
  order.search.reserve(static_cast<size_t>(scenario.Search.Count()));
  for (int32_t i = 0; i < scenario.Search.Count(); ++i) order.search.push_back(scenario.Search.Object(i));
  return order;
}

void PutListOrder(TScenario& scenario, const TListOrder& order) {
  // A size mismatch shows the lists no longer hold the snapshot's objects, so the order is left as
  // it is and no stale pointers are written.
  if (order.objects.size() != static_cast<size_t>(scenario.Objects.Count()) ||
      order.search.size() != static_cast<size_t>(scenario.Search.Count()))
    return;
  for (size_t i = 0; i < order.objects.size(); ++i) scenario.Objects.AtPut(static_cast<int32_t>(i), order.objects[i]);
  for (size_t i = 0; i < order.search.size(); ++i) scenario.Search.AtPut(static_cast<int32_t>(i), order.search[i]);
}

void TEditHistory::Open() {
  open_ = true;
  // Taking the mark here gives both Begin and the implicit open in Record an opening mark. Begin
  // has already reset pending_ before calling this.
  if (follower_) pending_.markBefore = follower_->Mark();
}

void TEditHistory::Follow(const std::shared_ptr<const void>& mark) {
  if (follower_) follower_->Restore(mark);
}

bool TEditHistory::Begin(const std::string& name) {
  if (open_) return false;
  pending_ = TEntry{};
  pending_.name = name;
  if (scenario_) pending_.orderBefore = std::make_shared<const TListOrder>(TakeListOrder(*scenario_));
  Open();
  return true;
}

void TEditHistory::Record(std::unique_ptr<TEditStep> step) {
  if (!step) return;
  // A change recorded outside a transaction opens an unnamed one (its list order is not kept).
  if (!open_) Open();
  pending_.changes |= step->Changes();
  // Only the newest step is offered the merge, so cell steps separated by another kind of step
  // stay apart. The change bits were added first, so a merged step still counts.
  if (!pending_.steps.empty() && pending_.steps.back()->Merge(*step)) return;
  pending_.steps.push_back(std::move(step));
}

int32_t TEditHistory::Commit() {
  if (!open_) return 0;
  open_ = false;
  // Settle runs before the empty check, so even a transaction that recorded nothing makes the
  // follower drop what left the scenario.
  if (follower_) follower_->Settle();
  if (pending_.steps.empty()) {
    pending_ = TEntry{};
    return 0;
  }
  // What could be redone is gone; so is a clean position among it.
  entries_.resize(index_);
  // Example: clean_ 5 and index_ 3 after two undos; cutting entries 3 and 4 makes position 5
  // unreachable.
  if (clean_ > static_cast<int64_t>(index_)) clean_ = -1;
  if (scenario_ && pending_.orderBefore) pending_.orderAfter = std::make_shared<const TListOrder>(TakeListOrder(*scenario_));
  if (follower_) pending_.markAfter = follower_->Mark();
  entries_.push_back(std::make_unique<TEntry>(std::move(pending_)));
  pending_ = TEntry{};
  ++index_;
  // Trimming the oldest entries shifts every position. Example: with limit 1000 and 1001 entries,
  // drop is 1, index_ goes from 1001 to 1000, and a clean_ of 0 becomes -1 because that state is
  // gone.
  if (entries_.size() > limit_) {
    const size_t drop = entries_.size() - limit_;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
    index_ -= drop;
    clean_ = clean_ >= static_cast<int64_t>(drop) ? clean_ - static_cast<int64_t>(drop) : -1;
  }
  return entries_.back()->changes;
}

int32_t TEditHistory::UndoSteps(TEntry& entry, TScenario& scenario) {
  for (auto it = entry.steps.rbegin(); it != entry.steps.rend(); ++it) (*it)->Undo(scenario);
  // The steps put objects back by their keys; the order snapshot then settles ties among equal
  // keys.
  if (entry.orderBefore) PutListOrder(scenario, *entry.orderBefore);
  return entry.changes;
}

int32_t TEditHistory::Rollback(TScenario& scenario) {
  if (!open_) return 0;
  const int32_t changes = UndoSteps(pending_, scenario);
  // The transaction stays open with its name, opening list order and opening mark, so later
  // recordings still belong to the same entry.
  Follow(pending_.markBefore);
  pending_.steps.clear();
  pending_.changes = 0;
  return changes;
}

int32_t TEditHistory::Cancel(TScenario& scenario) {
  const int32_t changes = Rollback(scenario);
  open_ = false;
  pending_ = TEntry{};
  return changes;
}

int32_t TEditHistory::Undo(TScenario& scenario) {
  if (!CanUndo()) return 0;
  // index_ is lowered first so it points at the entry being undone, which then becomes the first
  // one that can be redone.
  --index_;
  const int32_t changes = UndoSteps(*entries_[index_], scenario);
  Follow(entries_[index_]->markBefore);
  return changes;
}

int32_t TEditHistory::Redo(TScenario& scenario) {
  if (!CanRedo()) return 0;
  TEntry& entry = *entries_[index_];
  for (auto& step : entry.steps) step->Redo(scenario);
  if (entry.orderAfter) PutListOrder(scenario, *entry.orderAfter);
  Follow(entry.markAfter);
  ++index_;
  return entry.changes;
}

void TEditHistory::Clear() {
  entries_.clear();
  index_ = 0;
  clean_ = 0;
  open_ = false;
  pending_ = TEntry{};
}
