#include "core/Collect.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/RunError.h"

TCollect::TCollect(int32_t limit, int32_t delta) : delta_(delta < 1 ? 1 : delta) {
  // A step below 1 would never make room: SetLimit(Count + Delta) would stay at Count.
  SetLimit(limit);
}

TCollect::~TCollect() {
  FreeAll();
  SetLimit(0);
}

TObject* TCollect::At(int32_t index) const {
  if (index < 0 || index >= count_) RunError(RunErrorRangeCheck, "collection index out of range");
  return items_[static_cast<size_t>(index)];
}

void TCollect::AtDelete(int32_t index) {
  if (index < 0 || index >= count_) RunError(RunErrorRangeCheck, "collection index out of range");
  items_.erase(items_.begin() + index);
  --count_;
}

void TCollect::AtFree(int32_t index) {
  TObject* item = At(index);
  AtDelete(index);
  FreeItem(item);
}

bool TCollect::AtInsert(int32_t index, TObject* item) {
  if (index < 0 || index > count_) RunError(RunErrorRangeCheck, "collection index out of range");
  if (count_ == limit_) SetLimit(count_ + delta_);
  if (count_ == limit_) return false;  // MaxCollectSize reached
  items_.insert(items_.begin() + index, item);
  ++count_;
  return true;
}

void TCollect::AtPut(int32_t index, TObject* item) {
  if (index < 0 || index >= count_) RunError(RunErrorRangeCheck, "collection index out of range");
  items_[static_cast<size_t>(index)] = item;
}

void TCollect::Delete(TObject* item) { AtDelete(IndexOf(item)); }

void TCollect::DeleteAll() {
  items_.clear();
  count_ = 0;
}

void TCollect::Error(int32_t code) { RunError(RunErrorCollectBase - code, "collection error"); }

void TCollect::Free_(TObject* item) {
  Delete(item);
  FreeItem(item);
}

void TCollect::FreeAll() {
  for (int32_t i = 0; i < count_; ++i) FreeItem(items_[static_cast<size_t>(i)]);
  items_.clear();
  count_ = 0;
}

void TCollect::FreeItem(TObject* item) { delete item; }

int32_t TCollect::IndexOf(const TObject* item) const {
  int32_t found = -1;
  for (int32_t i = 0; i < count_; ++i)
    if (items_[static_cast<size_t>(i)] == item) found = i;
  return found;
}

bool TCollect::Insert(TObject* item) { return AtInsert(count_, item); }

void TCollect::SetLimit(int32_t limit) {
  if (limit < count_) limit = count_;
  if (limit > maxSize_) limit = maxSize_;
  if (limit == limit_) return;
  // Limit is the capacity the collection promises; the slots themselves grow with the items (the
  // vector's growth is geometric), so a list growing by a small Delta to millions of items is not
  // copied once per step, and an almost empty list takes almost no memory.
  if (limit == 0) items_.shrink_to_fit();
  limit_ = limit;
}

void TCollect::SetMaxSize(int32_t maxSize) {
  if (maxSize < 1) maxSize = 1;
  if (maxSize > LargeCollectSize) maxSize = LargeCollectSize;
  if (maxSize < count_) maxSize = count_;
  maxSize_ = maxSize;
  if (limit_ > maxSize_) SetLimit(maxSize_);
}

TSortedCollect::TSortedCollect(int32_t limit, int32_t delta) : TCollect(limit, delta) { Duplicates = true; }

int TSortedCollect::Compare(TKey, TKey) const { RunError(RunErrorAbstractCompare, "sorted collection without a comparison"); }

TSortedCollect::TKey TSortedCollect::KeyOf(const TObject* item) const { return item; }

bool TSortedCollect::Search(TKey key, int32_t& index) const {
  int32_t lo = 0;
  int32_t hi = count_ - 1;
  bool found = false;
  while (lo <= hi) {
    const int32_t mid = static_cast<int32_t>(static_cast<uint32_t>(lo + hi) >> 1);
    const int c = Compare(KeyOf(items_[static_cast<size_t>(mid)]), key);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        if (!Duplicates) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

bool TSortedCollect::Insert(TObject* item) {
  int32_t index = 0;
  if (!Search(KeyOf(item), index) || Duplicates) return AtInsert(index, item);
  return false;
}

void TSortedCollect::InsertAll(std::vector<TObject*>& items, std::vector<TObject*>& rejected) {
  rejected.clear();
  const size_t room = static_cast<size_t>(maxSize_ - count_);
  if (items.size() > room) {
    rejected.assign(items.begin() + static_cast<std::ptrdiff_t>(room), items.end());
    items.resize(room);
  }
  // Inserted one by one, each item goes in front of the equal keys already there: among equal keys
  // the last inserted comes first. A stable sort of the reversed batch gives that order within the
  // batch, and a merge that takes the batch's item first on equal keys puts it in front of the
  // items stored before.
  std::reverse(items.begin(), items.end());
  auto less = [this](const TObject* a, const TObject* b) { return Compare(KeyOf(a), KeyOf(b)) < 0; };
  std::stable_sort(items.begin(), items.end(), less);
  std::vector<TObject*> merged;
  merged.reserve(static_cast<size_t>(count_) + items.size());
  std::merge(items.begin(), items.end(), items_.begin(), items_.begin() + count_, std::back_inserter(merged), less);
  const int32_t total = static_cast<int32_t>(merged.size());
  if (total > limit_) SetLimit(total);
  items_.swap(merged);
  count_ = total;
  items.clear();
}

int32_t TSortedCollect::IndexOf(const TObject* item) const {
  int32_t i = 0;
  if (!Search(KeyOf(item), i)) return -1;
  if (Duplicates)
    while (i < count_ && items_[static_cast<size_t>(i)] != item) ++i;
  return i < count_ ? i : -1;
}

void TSortedCollect::ReOrder() {
  if (count_ > 1) SortRange(0, count_ - 1);
}

// The quicksort whose permutation of equal keys the scenario's output order depends on. Two
// departures from the textbook recursion that leave every result unchanged:
//  - the left part is queued instead of recursed into: the parts are disjoint and each is sorted
//    from its own contents only, so the order of work does not matter, and a bad split cannot
//    exhaust the stack;
//  - the two scans are bounded by the range. With a consistent Compare they stop inside it anyway;
//    a Compare that answers -1 to everything (the record list's) would otherwise run off the array.
void TSortedCollect::SortRange(int32_t left, int32_t right) {
  std::vector<std::pair<int32_t, int32_t>> pending{{left, right}};
  auto item = [this](int32_t i) { return items_[static_cast<size_t>(i)]; };
  while (!pending.empty()) {
    int32_t l = pending.back().first;
    const int32_t r = pending.back().second;
    pending.pop_back();
    int32_t i = 0;
    do {
      i = l;
      int32_t j = r;
      const TKey pivot = KeyOf(item((l + r) / 2));
      do {
        while (i < r && Compare(KeyOf(item(i)), pivot) == -1) ++i;
        while (j > l && Compare(pivot, KeyOf(item(j))) == -1) --j;
        if (i <= j) {
          if (i < j) std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
          ++i;
          --j;
        }
      } while (i <= j);
      if (l < j) pending.emplace_back(l, j);
      l = i;
    } while (i < r);
  }
}

bool TStringUnsorted::Insert(const std::string& text) {
  auto* item = new TStringItem(text);
  if (Insert(static_cast<TObject*>(item))) return true;
  delete item;
  return false;
}

const std::string& TStringUnsorted::Str(int32_t index) const {
  static const std::string empty;
  const auto* item = AtAs<TStringItem>(index);
  return item ? item->Text : empty;
}
