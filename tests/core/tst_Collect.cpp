/*
 * Tests the pointer collections: the plain list that grows by a step, the sorted list that orders
 * items by a key read through KeyOf and Compare, and the string list. TTestItem writes its Name
 * into a shared vector when destroyed, so each test can tell the operations that release items
 * (AtFree, Free_, FreeAll, the destructor) from those that only drop them (AtDelete, AtPut,
 * Delete, DeleteAll). TKeyedCollect supplies an int32 key, TIndexCollect makes release do nothing
 * so it can index items another list owns, and TAlwaysLess gives a comparison that contradicts
 * itself. Fatal misuse is checked with death tests on the runtime error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Collect.h"

namespace {

// An item that records its own release, so tests can tell freeing from deleting.
struct TTestItem : TObject {
  // Released may be null, and then the destructor records nothing; that suits items whose release
  // a test does not check.
  TTestItem(int key, char name, std::vector<char>* released = nullptr) : Key(key), Name(name), Released(released) {}
  ~TTestItem() override {
    if (Released) Released->push_back(Name);
  }
  // Kept as int32_t because KeyOf hands out its address and Compare reads it back as int32_t.
  int32_t Key;
  char Name;
  std::vector<char>* Released;
};

class TKeyedCollect : public TSortedCollect {
public:
  using TSortedCollect::TSortedCollect;
  // The key is a pointer into the item itself, so a key changed in place is seen by the next
  // comparison without reinserting the item.
  TKey KeyOf(const TObject* item) const override { return &static_cast<const TTestItem*>(item)->Key; }
  int Compare(TKey a, TKey b) const override {
    const int32_t x = *static_cast<const int32_t*>(a);
    const int32_t y = *static_cast<const int32_t*>(b);
    // Two comparisons rather than x - y, which would overflow for keys such as INT32_MIN against
    // INT32_MAX in the Search rows.
    return x < y ? -1 : (x > y ? 1 : 0);
  }
};

// Holds references to items owned elsewhere.
class TIndexCollect : public TKeyedCollect {
public:
  using TKeyedCollect::TKeyedCollect;
  // While the base destructor runs, C++ no longer dispatches to this FreeItem override, so the
  // items are dropped here first; otherwise they would be released through the base FreeItem while
  // their owner still holds them.
  ~TIndexCollect() override { DeleteAll(); }
  // Releasing nothing makes Free_, AtFree and FreeAll act as removal only.
  void FreeItem(TObject*) override {}
};

// A comparison that calls every key smaller than every other.
class TAlwaysLess : public TSortedCollect {
public:
  using TSortedCollect::TSortedCollect;
  // Answers -1 for every pair, so Insert never finds an equal and appends, and ReOrder gets an
  // order that cannot be satisfied.
  int Compare(TKey, TKey) const override { return -1; }
};

// Reads every entry as a TTestItem, so it is only called on lists without null entries.
std::string Names(const TCollect& c) {
  std::string s;
  for (int32_t i = 0; i < c.Count(); ++i) s += c.AtAs<TTestItem>(i)->Name;
  return s;
}

// Records Limit after each insert of a null item; e.g. limit 2, delta 3 gives 2, 2, 5, 5, since
// the third insert finds the list full at 2 and grows by 3.
std::vector<int32_t> LimitsWhileInserting(int32_t limit, int32_t delta, int n) {
  TCollect c(limit, delta);
  std::vector<int32_t> limits;
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(c.Insert(nullptr));
    limits.push_back(c.Limit());
  }
  return limits;
}

}  // namespace

// A delta of 0 or below becomes 1, and a negative limit acts as 0: with limit -4 and delta 2 the
// first insert grows the list to 2.
TEST(Collect, GrowsByDeltaWhenFullAndTreatsStepZeroAsOne) {
  struct Row {
    int32_t limit, delta;
    std::vector<int32_t> limits;  // Limit after each of four inserts
  };
  const std::vector<Row> rows = {
      {0, 0, {1, 2, 3, 4}},
      {0, -5, {1, 2, 3, 4}},
      {2, 3, {2, 2, 5, 5}},
      {-4, 2, {2, 2, 4, 4}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("limit " + std::to_string(r.limit) + " delta " + std::to_string(r.delta));
    EXPECT_EQ(LimitsWhileInserting(r.limit, r.delta, 4), r.limits);
  }
  // Nothing is allocated until the first insert, but Delta already reports the corrected step of
  // 1.
  TCollect zero(0, 0);
  EXPECT_EQ(zero.Delta(), 1);
  EXPECT_EQ(zero.Count(), 0);
  EXPECT_EQ(zero.Limit(), 0);
}

// SetLimit(2) with four items stops at Count, 4; a request above MaxCollectSize is cut to it;
// neither touches the items.
TEST(Collect, SetLimitStaysBetweenCountAndTheCeiling) {
  TCollect c(10, 5);
  for (int i = 0; i < 4; ++i) c.Insert(new TTestItem(i, static_cast<char>('A' + i)));
  c.SetLimit(2);
  EXPECT_EQ(c.Limit(), 4);
  EXPECT_EQ(Names(c), "ABCD");
  c.SetLimit(MaxCollectSize + 1);
  EXPECT_EQ(c.Limit(), MaxCollectSize);
  EXPECT_EQ(Names(c), "ABCD");
  // After FreeAll, Count is 0 so the limit may drop to 0; the next insert then grows by the delta
  // of 5.
  c.FreeAll();
  c.SetLimit(0);
  EXPECT_EQ(c.Limit(), 0);
  EXPECT_TRUE(c.Insert(new TTestItem(9, 'Z')));
  EXPECT_EQ(c.Limit(), 5);
}

TEST(Collect, PositionalOperationsKeepOrderAndOnlyFreeingReleases) {
  std::vector<char> released;
  auto* a = new TTestItem(0, 'A', &released);
  auto* b = new TTestItem(0, 'B', &released);
  auto* c = new TTestItem(0, 'C', &released);
  auto* d = new TTestItem(0, 'D', &released);
  auto* e = new TTestItem(0, 'E', &released);
  {
    // Limit 1 and delta 1, so nearly every insert here also grows the list.
    TCollect list(1, 1);
    list.Insert(a);
    list.Insert(c);
    list.AtInsert(1, b);
    list.AtInsert(0, d);
    EXPECT_EQ(Names(list), "DABC");
    list.AtDelete(0);  // D is only dropped
    EXPECT_EQ(Names(list), "ABC");
    list.AtPut(1, e);  // B is only replaced
    EXPECT_EQ(Names(list), "AEC");
    EXPECT_TRUE(released.empty());
    list.AtFree(1);
    EXPECT_EQ(released, std::vector<char>{'E'});
    list.Insert(b);
    // Delete finds a by pointer and drops it without release; a is inserted again later so the
    // destructor releases it.
    list.Delete(a);
    EXPECT_EQ(Names(list), "CB");
    list.Free_(c);
    EXPECT_EQ(Names(list), "B");
    EXPECT_EQ(released, (std::vector<char>{'E', 'C'}));
    list.Insert(nullptr);  // a null item is skipped by FreeItem
    list.Insert(a);
    list.Insert(d);
  }
  // The destructor released B, A and D, in order, and skipped the null item.
  EXPECT_EQ(released, (std::vector<char>{'E', 'C', 'B', 'A', 'D'}));
}

TEST(Collect, DeleteAllKeepsItemsFreeAllReleasesThem) {
  std::vector<char> released;
  TTestItem a(0, 'A', &released);
  TCollect list(2, 2);
  list.Insert(&a);
  list.Insert(&a);
  EXPECT_EQ(list.IndexOf(&a), 1);  // the last of two equal references
  EXPECT_EQ(list.IndexOf(nullptr), -1);
  // DeleteAll empties without shrinking the limit, and never releases a, which lives on the stack.
  list.DeleteAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Limit(), 2);
  EXPECT_TRUE(released.empty());

  list.Insert(new TTestItem(1, 'X', &released));
  list.Insert(new TTestItem(2, 'Y', &released));
  list.FreeAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(released, (std::vector<char>{'X', 'Y'}));
}

// A full list refuses Insert and AtInsert with false and changes nothing; the refused item stays
// the caller's, which matters since extra is on the stack.
TEST(Collect, InsertBeyondTheCeilingIsRefusedAndLeavesTheItemWithTheCaller) {
  std::vector<char> released;
  TKeyedCollect sorted(MaxCollectSize, 10);
  // Starting one below the ceiling: the growth step of 10 is cut at MaxCollectSize, as Limit then
  // shows.
  TCollect plain(MaxCollectSize - 1, 10);
  for (int32_t i = 0; i < MaxCollectSize; ++i) ASSERT_TRUE(plain.Insert(nullptr));
  EXPECT_EQ(plain.Limit(), MaxCollectSize);
  TTestItem extra(5, 'X', &released);
  EXPECT_FALSE(plain.Insert(&extra));
  EXPECT_FALSE(plain.AtInsert(0, &extra));
  EXPECT_EQ(plain.Count(), MaxCollectSize);
  EXPECT_EQ(plain.At(0), nullptr);
  EXPECT_EQ(plain.IndexOf(&extra), -1);

  // A full sorted collection refuses the same way.
  for (int32_t i = 0; i < MaxCollectSize; ++i) sorted.AtInsert(i, &extra);
  TTestItem another(1, 'Y', &released);
  // The sorted list was filled by position through AtInsert, bypassing key order; Insert still
  // refuses at the ceiling.
  EXPECT_FALSE(sorted.Insert(&another));
  EXPECT_EQ(sorted.Count(), MaxCollectSize);
  // Drops MaxCollectSize references to stack objects without releasing any.
  sorted.DeleteAll();
  EXPECT_TRUE(released.empty());
}

// Loading inserts a whole file's objects at once: the result must be exactly that of inserting them
// one by one (each in front of the equal keys before it), which fixes the order a scenario is saved
// in, whatever was in the list before.
TEST(Collect, InsertAllGivesTheOrderOfOneInsertAfterAnother) {
  // For each number of items inserted beforehand, both lists get the same items; one then takes
  // the batch item by item, all takes it through InsertAll, and the two must match pointer for
  // pointer.
  std::mt19937 random(9);
  for (const int before : {0, 1, 7, 300}) {
    SCOPED_TRACE(before);
    std::vector<std::unique_ptr<TTestItem>> items;
    // Index collections, since items owns every object and both lists hold the same pointers.
    TIndexCollect one(10, 10), all(10, 10);
    auto make = [&](int key) {
      items.push_back(std::make_unique<TTestItem>(key, static_cast<char>('a' + items.size() % 26)));
      return items.back().get();
    };
    for (int i = 0; i < before; ++i) {
      TTestItem* item = make(static_cast<int>(random() % 20));
      ASSERT_TRUE(one.Insert(item));
      ASSERT_TRUE(all.Insert(item));
    }
    // Few distinct keys: many equal ones, where the order is decided.
    std::vector<TObject*> batch;
    for (int i = 0; i < 500; ++i) {
      TTestItem* item = make(static_cast<int>(random() % 20));
      ASSERT_TRUE(one.Insert(item));
      batch.push_back(item);
    }
    // rejected starts with a null entry yet must come back empty, so stale contents must not
    // survive InsertAll; batch must also come back empty.
    std::vector<TObject*> rejected = {nullptr};
    all.InsertAll(batch, rejected);
    EXPECT_TRUE(batch.empty());
    EXPECT_TRUE(rejected.empty());
    ASSERT_EQ(all.Count(), one.Count());
    for (int32_t i = 0; i < one.Count(); ++i) ASSERT_EQ(all.At(i), one.At(i)) << i;
  }
}

// The ceiling is per collection: lists that grow with a file take far more than MaxCollectSize, and
// what still does not fit comes back to the caller in order.
TEST(Collect, MaxSizeIsTheCeilingOfInsertAndInsertAll) {
  // SetMaxSize raises this list's ceiling to LargeCollectSize so 10 items beyond MaxCollectSize
  // fit; keys 0 to 96 repeat, giving many equals.
  TKeyedCollect big(0, 1);
  big.SetMaxSize(LargeCollectSize);
  std::vector<TTestItem> keys;
  // Reserving first keeps the addresses stable, since the lists hold pointers into the vector.
  keys.reserve(MaxCollectSize + 10);
  for (int i = 0; i < MaxCollectSize + 10; ++i) keys.emplace_back(i % 97, 'k');
  for (TTestItem& k : keys) ASSERT_TRUE(big.Insert(&k));
  EXPECT_EQ(big.Count(), MaxCollectSize + 10);
  big.DeleteAll();

  TKeyedCollect small(0, 1);
  // With a ceiling of 5, InsertAll takes five of seven and hands back keys[5] and keys[6] in batch
  // order; a later Insert is refused too.
  small.SetMaxSize(5);
  EXPECT_EQ(small.MaxSize(), 5);
  std::vector<TObject*> batch, rejected;
  for (int i = 0; i < 7; ++i) batch.push_back(&keys[static_cast<size_t>(i)]);
  small.InsertAll(batch, rejected);
  EXPECT_EQ(small.Count(), 5);
  EXPECT_EQ(rejected, (std::vector<TObject*>{&keys[5], &keys[6]}));
  EXPECT_FALSE(small.Insert(&keys[7]));
  small.DeleteAll();
}

// EXPECT_DEATH runs each fault in a child process: 255 marks an index out of range or a Delete of
// an item not held, 254 the base Compare reached by a second sorted insert, and Error(2) and
// Error(-1) die with 210 and 213.
TEST(CollectDeath, ProgrammingFaultsStopWithTheirRunTimeError) {
  struct Row {
    const char* what;
    void (*fault)();
    const char* pattern;
  };
  const std::vector<Row> rows = {
      {"At below 0", [] { TCollect c(1, 1); c.Insert(nullptr); c.At(-1); }, "Runtime error 255"},
      {"At at Count", [] { TCollect c(1, 1); c.Insert(nullptr); c.At(1); }, "Runtime error 255"},
      {"AtDelete on empty", [] { TCollect c(1, 1); c.AtDelete(0); }, "Runtime error 255"},
      {"AtPut at Count", [] { TCollect c(1, 1); c.AtPut(0, nullptr); }, "Runtime error 255"},
      {"AtInsert past Count", [] { TCollect c(1, 1); c.AtInsert(1, nullptr); }, "Runtime error 255"},
      {"AtInsert below 0", [] { TCollect c(1, 1); c.AtInsert(-1, nullptr); }, "Runtime error 255"},
      {"Delete of a stranger", [] { TCollect c(1, 1); TTestItem x(0, 'X'); c.Delete(&x); }, "Runtime error 255"},
      {"base Compare", [] { TSortedCollect c(1, 1); TTestItem x(0, 'X'); TTestItem y(0, 'Y'); c.Insert(&x); c.Insert(&y); }, "Runtime error 254"},
      {"Error(2)", [] { TCollect c(1, 1); c.Error(2); }, "Runtime error 210"},
      {"Error(-1)", [] { TCollect c(1, 1); c.Error(-1); }, "Runtime error 213"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_DEATH(r.fault(), r.pattern);
  }
}

// Search reports whether the key exists and, either way, the index of the first key not less: key
// 4 in 1 3 3 3 5 is absent at 4, key 3 is found at 1, the first of three.
TEST(SortedCollect, SearchFindsTheFirstNotLessKey) {
  struct Row {
    bool duplicates;
    std::vector<int32_t> keys;
    int32_t key;
    bool found;
    int32_t index;
  };
  const std::vector<Row> rows = {
      {true, {}, 7, false, 0},
      {false, {}, 7, false, 0},
      {true, {1, 3, 3, 3, 5}, 0, false, 0},
      {true, {1, 3, 3, 3, 5}, 1, true, 0},
      {true, {1, 3, 3, 3, 5}, 2, false, 1},
      {true, {1, 3, 3, 3, 5}, 3, true, 1},
      {true, {1, 3, 3, 3, 5}, 4, false, 4},
      {true, {1, 3, 3, 3, 5}, 5, true, 4},
      {true, {1, 3, 3, 3, 5}, 6, false, 5},
      {false, {1, 3, 5, 7}, 5, true, 2},
      {false, {1, 3, 5, 7}, 6, false, 3},
      {false, {1, 3, 5, 7}, 1, true, 0},
      {false, {1, 3, 5, 7}, 8, false, 4},
      {true, {-2147483647 - 1, 0, 2147483647}, 2147483647, true, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("key " + std::to_string(r.key) + " in " + std::to_string(r.keys.size()) + " keys" +
                 (r.duplicates ? " with duplicates" : ""));
    TKeyedCollect c(4, 4);
    // Building by position puts the rows in key order without going through Search.
    for (size_t i = 0; i < r.keys.size(); ++i) c.AtInsert(static_cast<int32_t>(i), new TTestItem(r.keys[i], 'x'));
    c.Duplicates = r.duplicates;
    // -99 shows that Search writes the index even when it returns false.
    int32_t index = -99;
    EXPECT_EQ(c.Search(&r.key, index), r.found);
    EXPECT_EQ(index, r.index);
  }
}

// Each insert goes in front of its equals: the third 5, E, lands before C and A.
TEST(SortedCollect, EqualKeysGoInFrontOfTheirEquals) {
  TKeyedCollect c(2, 2);
  EXPECT_TRUE(c.Duplicates);
  const std::vector<std::pair<int32_t, char>> inserts = {{5, 'A'}, {1, 'B'}, {5, 'C'}, {9, 'D'}, {5, 'E'}, {1, 'F'}};
  for (auto [key, name] : inserts) EXPECT_TRUE(c.Insert(new TTestItem(key, name)));
  // Equal keys end up in reverse order of insertion.
  EXPECT_EQ(Names(c), "FBECAD");
}

// With Duplicates off, an equal key makes Insert return false and leaves the item with the caller;
// twin is on the stack, so it must not be released.
TEST(SortedCollect, WithoutDuplicatesAnEqualKeyIsRefusedAndNotReleased) {
  std::vector<char> released;
  TKeyedCollect c(2, 2);
  c.Duplicates = false;
  EXPECT_TRUE(c.Insert(new TTestItem(3, 'A', &released)));
  EXPECT_TRUE(c.Insert(new TTestItem(1, 'B', &released)));
  TTestItem twin(3, 'T', &released);
  EXPECT_FALSE(c.Insert(&twin));
  EXPECT_EQ(Names(c), "BA");
  EXPECT_TRUE(released.empty());
  // Without duplicates the found position is taken as is.
  EXPECT_EQ(c.IndexOf(&twin), 1);
}

// Four items share key 4, so IndexOf must step over equals to find that very pointer; a held key
// on an item not held, and an absent key, both give -1.
TEST(SortedCollect, IndexOfFindsThatVeryItemAmongEqualKeys) {
  TKeyedCollect c(4, 4);
  std::vector<TTestItem*> items;
  for (char name : std::string("ABCDE")) {
    items.push_back(new TTestItem(name == 'E' ? 9 : 4, name));
    c.Insert(items.back());
  }
  ASSERT_EQ(Names(c), "DCBAE");
  for (TTestItem* item : items) {
    SCOPED_TRACE(std::string(1, item->Name));
    const int32_t i = c.IndexOf(item);
    ASSERT_GE(i, 0);
    EXPECT_EQ(c.At(i), item);
  }
  TTestItem stranger(4, 'S');
  TTestItem absentKey(5, 'K');
  EXPECT_EQ(c.IndexOf(&stranger), -1);
  EXPECT_EQ(c.IndexOf(&absentKey), -1);
  // Delete finds its item the same way.
  c.Delete(items[1]);
  EXPECT_EQ(Names(c), "DCAE");
  // Delete only dropped it, so the test deletes it; c's destructor releases the rest.
  delete items[1];
}

// With every key equal, ReOrder still moves items in a set pattern, e.g. ABCD becomes CDAB; these
// rows pin that pattern.
TEST(SortedCollect, ReOrderPermutesEqualKeysInItsOwnFixedWay) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"A", "A"}, {"AB", "BA"}, {"ABC", "CBA"}, {"ABCD", "CDAB"}, {"ABCDE", "DECAB"}};
  for (const auto& [before, after] : rows) {
    SCOPED_TRACE(before);
    TKeyedCollect c(1, 1);
    for (size_t i = 0; i < before.size(); ++i) c.AtInsert(static_cast<int32_t>(i), new TTestItem(7, before[i]));
    c.ReOrder();
    EXPECT_EQ(Names(c), after);
  }
}

// After keys change in place, ReOrder must sort by key and keep the same pointers, compared as
// sorted pointer lists.
TEST(SortedCollect, ReOrderSortsChangedKeys) {
  std::mt19937 random(12345);
  for (int n : {2, 3, 17, 500}) {
    SCOPED_TRACE(n);
    TKeyedCollect c(n, 1);
    for (int i = 0; i < n; ++i) c.Insert(new TTestItem(static_cast<int32_t>(random() % 50), 'x'));
    std::vector<TObject*> before;
    for (int32_t i = 0; i < c.Count(); ++i) {
      c.AtAs<TTestItem>(i)->Key = static_cast<int32_t>(random() % 50) - 25;  // keys change in place
      before.push_back(c.At(i));
    }
    c.ReOrder();
    std::vector<TObject*> after;
    for (int32_t i = 0; i < c.Count(); ++i) {
      after.push_back(c.At(i));
      if (i > 0) {
        EXPECT_LE(c.AtAs<TTestItem>(i - 1)->Key, c.AtAs<TTestItem>(i)->Key);
      }
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
  }
  // A mixed case: the pivot's equals scatter around it.
  TKeyedCollect c(4, 4);
  // Keys 2 1 2 1 2 end as 1 1 2 2 2: D before B, then E, A, C.
  const std::vector<std::pair<int32_t, char>> items = {{2, 'A'}, {1, 'B'}, {2, 'C'}, {1, 'D'}, {2, 'E'}};
  for (size_t i = 0; i < items.size(); ++i)
    c.AtInsert(static_cast<int32_t>(i), new TTestItem(items[i].first, items[i].second));
  c.ReOrder();
  EXPECT_EQ(Names(c), "DBEAC");
}

// A comparison that never answers equal or greater must not drive ReOrder outside the array; only
// Count is checked, as no order exists.
TEST(SortedCollect, ReOrderWithAComparisonThatAlwaysAnswersLessStaysInTheArray) {
  for (int n : {2, 3, 8}) {
    SCOPED_TRACE(n);
    TAlwaysLess c(1, 1);
    std::vector<TTestItem> items;
    items.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) items.emplace_back(i, static_cast<char>('A' + i));
    for (TTestItem& item : items) EXPECT_TRUE(c.Insert(&item));  // always appends
    EXPECT_EQ(Names(c), std::string("ABCDEFGH").substr(0, static_cast<size_t>(n)));
    c.ReOrder();
    EXPECT_EQ(c.Count(), n);
    // The items live on the stack, so they are dropped before the destructor could release them.
    c.DeleteAll();
  }
}

// The index is destroyed before the owner, being declared later; it releases nothing, and the
// owner then releases A, B and C.
TEST(SortedCollect, AnIndexThatDoesNotOwnItsItemsLeavesThemToTheOwner) {
  std::vector<char> released;
  {
    TKeyedCollect owner(2, 2);
    TIndexCollect index(2, 2);
    for (char name : std::string("ABC")) {
      auto* item = new TTestItem(name, name, &released);
      owner.Insert(item);
      index.Insert(item);
    }
    index.Free_(owner.At(1));  // releases nothing
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(Names(index), "AC");
  }
  EXPECT_EQ(released, (std::vector<char>{'A', 'B', 'C'}));
}

TEST(StringUnsorted, HoldsCopiesInOrderAndReleasesThem) {
  // Delta 0 becomes 1, so each insert past the first grows the list by one.
  TStringUnsorted list(1, 0);
  std::string text = "first";
  EXPECT_TRUE(list.Insert(text));
  // The list holds its own copy, so Str(0) still reads first.
  text = "changed";
  EXPECT_TRUE(list.Insert(std::string()));
  EXPECT_TRUE(list.Insert("third"));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Str(0), "first");
  EXPECT_EQ(list.Str(1), "");
  EXPECT_EQ(list.Str(2), "third");
  // Removing entry 0 moves the empty string to 0; a null entry inserted there also reads back as
  // empty.
  list.AtFree(0);
  EXPECT_EQ(list.Str(0), "");
  list.AtInsert(0, nullptr);
  EXPECT_EQ(list.Str(0), "");
  // The rest is released by the destructor (the leak checker would see otherwise).
}
