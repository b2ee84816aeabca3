#pragma once
// The undo history of one open scenario.
//
// Every change to a scenario is made by a named operation that records what it changed as steps of
// one transaction: Begin opens it, each change is recorded as it is made (the change is already
// applied), Commit pushes the whole transaction as one undoable entry. Rollback reverts what the open
// transaction recorded so far and leaves it open; Cancel reverts it and closes it. An empty
// transaction leaves no entry.
//
// The clean index is the position of the history at the last load or save: the scenario is modified
// while the position differs from it. Pushing an entry after undoing past the clean position makes
// that position unreachable (the clean index becomes -1).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TIniObject;
class TScenario;

// The order of a scenario's two object lists. Steps put objects back by their keys, which among
// objects with equal keys is not always the place they had; the history therefore takes the order
// when a transaction opens and when it closes, and puts it back after an undo or redo.
struct TListOrder {
  std::vector<TIniObject*> objects, search;
};
TListOrder TakeListOrder(const TScenario& scenario);
// Puts the lists into `order`, which must hold the objects the lists hold now.
void PutListOrder(TScenario& scenario, const TListOrder& order);

// What a change touched, for the views: a set of these bits, passed around as int32_t.
namespace TChange {
enum Bit : int32_t {
  Ground = 1,     // templates, icons, the map rectangle
  Objects = 2,    // map objects
  Waypoints = 4,  // waypoint objects (the waypoint list)
  Ai = 8,         // triggers and team types
  All = 16,       // anything; the views rebuild everything
  Settings = 32,  // house and [Basic] settings, the scenario's name and title
};
}  // namespace TChange

// One recorded change, already applied when it is recorded. Undo reverts it, Redo applies it again;
// the two alternate, starting with Undo.
class TEditStep {
public:
  virtual ~TEditStep() = default;
  virtual void Undo(TScenario& scenario) = 0;
  virtual void Redo(TScenario& scenario) = 0;
  // TChange bits.
  virtual int32_t Changes() const = 0;
  // Merges a later step of the same transaction into this one when it can (a stroke over cells keeps
  // each cell's first "before"); true when `later` was taken in and needs no entry of its own.
  virtual bool Merge(TEditStep& later) {
    (void)later;
    return false;
  }
};

// View state that follows the history (the map selection). The history keeps a mark of it with every
// entry, taken when the entry's transaction opens and when it closes, and hands the marks back: the
// opening one after the entry is undone or the open transaction rolled back, the closing one after
// the entry is redone. Before a transaction closes the follower settles, dropping what left the
// scenario, so that the closing mark names only objects the scenario holds in that state.
class THistoryFollower {
public:
  virtual ~THistoryFollower() = default;
  virtual std::shared_ptr<const void> Mark() const = 0;
  virtual void Restore(const std::shared_ptr<const void>& mark) = 0;
  virtual void Settle() = 0;
};

class TEditHistory {
public:
  // At least this many entries are kept; older ones are dropped.
  static constexpr size_t DefaultLimit = 1000;

  explicit TEditHistory(size_t limit = DefaultLimit) : limit_(limit < 1 ? 1 : limit) {}
  // The scenario whose list order the history keeps exact (none: not kept).
  void SetScenario(TScenario* scenario) { scenario_ = scenario; }
  // The view state that follows undo and redo (none: nothing follows). Not owned.
  void SetFollower(THistoryFollower* follower) { follower_ = follower; }

  // Opens a transaction with the given name; false (and nothing changes) when one is open already,
  // so an operation that calls others stays one entry.
  bool Begin(const std::string& name);
  bool InTransaction() const { return open_; }
  // Adds an applied change to the open transaction (opens an unnamed one if none is open).
  void Record(std::unique_ptr<TEditStep> step);
  // Closes the open transaction; a non-empty one becomes the newest entry (the entries that could be
  // redone are dropped). Returns the TChange bits of the entry (0 when nothing was pushed).
  int32_t Commit();
  // Reverts the open transaction's changes, newest first; the transaction stays open and empty.
  int32_t Rollback(TScenario& scenario);
  // Rollback, then closes the transaction.
  int32_t Cancel(TScenario& scenario);

  bool CanUndo() const { return !open_ && index_ > 0; }
  bool CanRedo() const { return !open_ && index_ < entries_.size(); }
  std::string UndoName() const { return CanUndo() ? entries_[index_ - 1]->name : std::string(); }
  std::string RedoName() const { return CanRedo() ? entries_[index_]->name : std::string(); }
  // Undo or redo the newest / next entry; the TChange bits it touched (0 when there was none).
  int32_t Undo(TScenario& scenario);
  int32_t Redo(TScenario& scenario);

  // The current position is the saved state.
  void SetClean() { clean_ = static_cast<int64_t>(index_); }
  bool IsClean() const { return !open_ && clean_ == static_cast<int64_t>(index_); }
  // No position is the saved state (a scenario recovered after a crash differs from its file).
  void MarkUnsaved() { clean_ = -1; }
  // Forgets every entry and makes the empty history clean.
  void Clear();

  size_t Count() const { return entries_.size(); }
  size_t Limit() const { return limit_; }
  // Keeps at least `limit` entries from now on (the oldest beyond it are dropped at the next push).
  void SetLimit(size_t limit) { limit_ = limit < 1 ? 1 : limit; }
  size_t Index() const { return index_; }

private:
  struct TEntry {
    std::string name;
    std::vector<std::unique_ptr<TEditStep>> steps;
    int32_t changes = 0;
    std::shared_ptr<const TListOrder> orderBefore, orderAfter;
    std::shared_ptr<const void> markBefore, markAfter;
  };
  void Open();
  void Follow(const std::shared_ptr<const void>& mark);
  static int32_t UndoSteps(TEntry& entry, TScenario& scenario);

  TScenario* scenario_ = nullptr;
  THistoryFollower* follower_ = nullptr;
  size_t limit_;
  std::vector<std::unique_ptr<TEntry>> entries_;
  size_t index_ = 0;
  int64_t clean_ = 0;
  bool open_ = false;
  TEntry pending_;
};
