#pragma once
// The growable collections every list of the program is built on.
//
// TCollect is an unsorted list of owned item references with an explicit capacity (Limit) and
// growth step (Delta). TSortedCollect keeps its items in the order of a virtual Compare on the keys
// that the virtual KeyOf gives; where equal keys go on insert and how ReOrder permutes them decide
// the order in which scenario objects are written, so both are exact, not incidental.
//
// Ownership: a collection owns its items (TObject descendants, null allowed). AtFree, Free_, FreeAll
// and the destructor release items through the virtual FreeItem; AtDelete, Delete and DeleteAll only
// drop the reference. C++ does not dispatch virtual calls from a base destructor: a subclass that
// overrides FreeItem (for example an index that does not own its items) must empty itself in its own
// destructor (FreeAll or DeleteAll), otherwise ~TCollect releases the remaining items with
// TCollect::FreeItem.
//
// Capacity: at most MaxSize() items - MaxCollectSize unless the owner sets a larger ceiling with
// SetMaxSize (lists whose length comes from file data: document sections and records, a scenario's
// objects). An insert into a full collection is refused: AtInsert and Insert return false, nothing
// is stored and the item still belongs to the caller. Growth by Delta costs amortised constant time
// per item whatever Delta is.
//
// Programming faults stop the program through RunError: an index outside the stated range in At,
// AtDelete, AtInsert or AtPut (255), the base Compare (254), Error(code) (212 - code).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Object.h"

// Capacity ceiling of a collection unless its owner sets another.
constexpr int32_t MaxCollectSize = 100000;
// The ceiling for lists that grow with the data a file holds: far more items than a file of the
// sizes this program reads can produce, and far fewer than the item count's range.
constexpr int32_t LargeCollectSize = int32_t{1} << 28;

// Run-time error numbers of the collections.
constexpr int RunErrorRangeCheck = 255;
constexpr int RunErrorAbstractCompare = 254;
constexpr int RunErrorCollectBase = 212;

class TCollect : public TObject {
public:
  // Items empty, Count 0, Limit 0, Delta = growth step (below 1 becomes 1), then SetLimit(limit).
  TCollect(int32_t limit, int32_t delta);
  ~TCollect() override;
  TCollect(const TCollect&) = delete;
  TCollect& operator=(const TCollect&) = delete;

  int32_t Count() const { return count_; }
  int32_t Limit() const { return limit_; }
  int32_t Delta() const { return delta_; }
  int32_t MaxSize() const { return maxSize_; }
  // Sets the capacity ceiling (1..LargeCollectSize; a value below Count is raised to Count).
  void SetMaxSize(int32_t maxSize);

  // REQUIRES: 0 <= index < Count.
  TObject* At(int32_t index) const;
  // At, cast to the item type the caller knows the collection holds.
  template <class T>
  T* AtAs(int32_t index) const {
    return static_cast<T*>(At(index));
  }
  // REQUIRES: 0 <= index < Count. Removes the reference, shifting later items down.
  void AtDelete(int32_t index);
  // REQUIRES: 0 <= index < Count. AtDelete, then FreeItem.
  void AtFree(int32_t index);
  // REQUIRES: 0 <= index <= Count. Grows by Delta when full; false when the collection holds
  // MaxCollectSize items already (the item is not stored).
  bool AtInsert(int32_t index, TObject* item);
  // REQUIRES: 0 <= index < Count. Replaces the reference without releasing the old item.
  void AtPut(int32_t index, TObject* item);
  // AtDelete(IndexOf(item)): an item that is not in the collection is a range fault (255).
  void Delete(TObject* item);
  // Count := 0 without releasing anything.
  void DeleteAll();
  // Stops the program with run-time error 212 - code.
  [[noreturn]] virtual void Error(int32_t code);
  // Delete(item), then FreeItem(item).
  void Free_(TObject* item);
  // FreeItem on every item from index 0 up, then Count := 0.
  void FreeAll();
  // Releases the item unless it is null.
  virtual void FreeItem(TObject* item);
  // Index of that very reference (the last one when it is held twice), or -1.
  virtual int32_t IndexOf(const TObject* item) const;
  // Appends: AtInsert(Count, item). False when the collection is full.
  virtual bool Insert(TObject* item);
  // New capacity: raised to Count, cut to MaxSize(); no change when it equals Limit.
  virtual void SetLimit(int32_t limit);

protected:
  std::vector<TObject*> items_;  // the Count items in use (never more than Limit)
  int32_t count_ = 0;
  int32_t limit_ = 0;
  int32_t delta_ = 1;
  int32_t maxSize_ = MaxCollectSize;
};

class TSortedCollect : public TCollect {
public:
  // A key is whatever KeyOf returns for an item: by default the item itself; a subclass may return
  // a pointer into the item (a field holding the key). It must stay valid while the item lives,
  // since ReOrder holds the pivot's key while it moves items.
  using TKey = const void*;

  // As TCollect, then Duplicates := true.
  TSortedCollect(int32_t limit, int32_t delta);

  // Whether items with equal keys may coexist.
  bool Duplicates = true;

  // Order of two keys: exactly -1, 0 or 1. The base version is a fault (254): every concrete sorted
  // collection overrides it.
  virtual int Compare(TKey key1, TKey key2) const;
  // The key of an item; the base version returns the item itself.
  virtual TKey KeyOf(const TObject* item) const;
  // Binary search. With Duplicates, index is the first item whose key is not less than key; without,
  // a found key gives its position. Not found: index is where the key would be inserted.
  virtual bool Search(TKey key, int32_t& index) const;
  // Sorted insert. An item whose key equals existing keys goes in front of all of them when
  // Duplicates is true and is refused (false, not released) when it is false. False also when full.
  bool Insert(TObject* item) override;
  // REQUIRES: Duplicates, and a Compare that orders keys consistently (a strict weak order).
  // The same result as Insert on each item in turn, in linear-logarithmic time instead of quadratic:
  // the items are stored in key order, each in front of the equal keys stored before it. Items that
  // do not fit under MaxSize() are not stored: they are left in `rejected`, in their order, still
  // the caller's. `items` is emptied.
  void InsertAll(std::vector<TObject*>& items, std::vector<TObject*>& rejected);
  // Position of that very reference, found by its key and then, among equal keys, by identity.
  int32_t IndexOf(const TObject* item) const override;
  // Re-sorts all items in place with the current Compare. Not stable: items with equal keys are
  // permuted in a fixed way (A B C D become C D A B) on which the scenario's output order depends.
  void ReOrder();

private:
  void SortRange(int32_t left, int32_t right);
};

// An unsorted list of strings (each item a TStringItem).
class TStringItem : public TObject {
public:
  explicit TStringItem(std::string text) : Text(std::move(text)) {}
  std::string Text;
};

class TStringUnsorted : public TCollect {
public:
  using TCollect::TCollect;
  using TCollect::Insert;
  // Appends a copy of the text. False when the collection is full.
  bool Insert(const std::string& text);
  // REQUIRES: 0 <= index < Count. The text of the item at index (empty for a null item).
  const std::string& Str(int32_t index) const;
};
