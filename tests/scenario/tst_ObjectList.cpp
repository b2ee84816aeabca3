/*
 * Tests the scenario's two object lists: Objects, kept in drawing order, and Search, kept in cell
 * order, which InsertObject fills together. The tests check how ties are ordered, walking by kind
 * mask with NextObject, and removal by pointer identity, even when an object's keys went stale.
 * They also cover Reorder, base renumbering, fence connections gated by FencesDirty, and trigger
 * and team lookups by name and number. Every test builds its own Fixture, so no scenario state is
 * shared. The test deletes only objects it excluded itself or never inserted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

// Holds one scenario per test; the UpdateBase test builds a second one to get a scenario with no
// objects at all.
struct Fixture {
  TScenario scenario{"test.ini"};
};

// Objects in list order, each as its kind and cell (SearchKey).
std::vector<std::pair<int32_t, int32_t>> Order(const TSortedCollect& list) {
  // Pairs are (Kind, SearchKey), so one helper can compare both lists, which hold the same objects
  // in different orders.
  std::vector<std::pair<int32_t, int32_t>> order;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const auto* object = list.AtAs<TIniObject>(i);
    order.emplace_back(object->Kind, object->SearchKey);
  }
  return order;
}

TTrigger* NewTrigger(const std::string& name, int32_t number) {
  // The object is built from an ini line "name=<default>", and Number is set afterwards because
  // the lookup tests search by number.
  auto* t = new TTrigger(name + "=" + TTrigger::DefaultValue);
  t->Number = number;
  return t;
}

TTeamType* NewTeam(const std::string& name, int32_t number) {
  auto* t = new TTeamType(name + "=" + TTeamType::DefaultValue);
  t->Number = number;
  return t;
}

}  // namespace

TEST(ObjectList, BothListsKeepTheirOrders) {
  Fixture f;
  TScenario& s = f.scenario;
  // Both buildings share cell, kind and every argument but the last, so their sort keys tie and
  // only insertion order separates them.
  auto* late = new TBuilding(300, 0, 0, 0, "None", 256, 2, 17);
  auto* early = new TBuilding(300, 0, 0, 0, "None", 256, 2, 11);
  s.InsertObject(new TUnit(5000, 5, 0, "None", 256, 2, 0));
  s.InsertObject(early);
  s.InsertObject(new TOverlay(300, 0));
  s.InsertObject(late);
  s.InsertObject(new TSmudge(10, 0, 0));
  s.InsertObject(NewTrigger("t", 0));

  // Drawing order: row, column, kind (a trigger's key is 2048, below every cell but cell 0). Equal
  // keys: the later inserted comes first.
  EXPECT_EQ(Order(s.Objects), (std::vector<std::pair<int32_t, int32_t>>{
                                  {2048, -1}, {2, 10}, {1, 300}, {16, 300}, {16, 300}, {32, 5000}}));
  // early went in second and late fourth, so with equal keys late sits at index 3, ahead of early
  // at 4.
  EXPECT_EQ(s.Objects.Object(3), late);
  EXPECT_EQ(s.Objects.Object(4), early);
  // Cell order.
  EXPECT_EQ(Order(s.Search).front(), std::make_pair(2048, -1));
  std::vector<int32_t> cells;
  for (const auto& [kind, cell] : Order(s.Search)) cells.push_back(cell);
  // Only cells are compared here, because the three objects at cell 300 tie and their relative
  // order in Search is not checked.
  EXPECT_EQ(cells, (std::vector<int32_t>{-1, 10, 300, 300, 300, 5000}));
}

TEST(ObjectList, NextObjectWalksByMask) {
  Fixture f;
  TScenario& s = f.scenario;
  s.InsertObject(new TOverlay(1, 0));
  s.InsertObject(new TBase(2, 0, 11));
  s.InsertObject(new TOverlay(3, 0));
  s.InsertObject(NewTeam("a", 0));
  struct Row {
    int32_t mask;
    std::vector<int32_t> kinds;
  };
  const std::vector<Row> rows = {
      {0, {}},
      {1, {1, 1}},
      {8 | 1024, {1024, 8}},
      {TObjectKind::All, {1024, 1, 8, 1}},
      {2048, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mask);
    std::vector<int32_t> kinds;
    // Starting at -1 lets NextObject consider the object at index 0; each call moves index to the
    // position in Objects of the object it returns.
    int32_t index = -1;
    int32_t previous = -1;
    // Expected kinds follow drawing order: the team (1024) first, then overlay cell 1, base cell 2
    // (kind 8), overlay cell 3. Mask 2048 matches nothing because no trigger was inserted.
    while (TIniObject* o = s.NextObject(r.mask, index)) {
      EXPECT_GT(index, previous);
      EXPECT_EQ(s.Objects.Object(index), o);
      previous = index;
      kinds.push_back(o->Kind);
    }
    EXPECT_EQ(kinds, r.kinds);
  }
  int32_t index = 3;
  // Index 3 is the last of four objects, so the walk ends at once.
  EXPECT_EQ(s.NextObject(TObjectKind::All, index), nullptr);
  EXPECT_EQ(index, 3);  // unchanged when nothing follows
}

TEST(ObjectList, RemovalsFindTheObjectByIdentity) {
  Fixture f;
  TScenario& s = f.scenario;
  // All three smudges sit at cell 50 with equal keys, so removal must match by pointer, not by key
  // alone.
  auto* a = new TSmudge(50, 0, 0);
  auto* b = new TSmudge(50, 0, 1);
  auto* c = new TSmudge(50, 0, 2);
  s.InsertObject(a);
  s.InsertObject(b);
  s.InsertObject(c);

  // ExcludeObject unlinks from both lists without deleting, which is why the test deletes b itself
  // below.
  s.ExcludeObject(b);
  EXPECT_EQ(s.Objects.Count(), 2);
  EXPECT_EQ(s.Search.Count(), 2);
  EXPECT_EQ(s.Objects.IndexOf(b), -1);
  EXPECT_EQ(s.Search.IndexOf(b), -1);
  // An excluded object belongs to the caller; excluding it again, or null, changes nothing.
  s.ExcludeObject(b);
  s.ExcludeObject(nullptr);
  EXPECT_EQ(s.Objects.Count(), 2);
  delete b;

  TIniObject* victim = a;
  // DestroyObject releases the object and clears the caller's pointer.
  s.DestroyObject(victim);
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(s.Objects.Count(), 1);
  EXPECT_EQ(s.Objects.Object(0), c);
  EXPECT_EQ(s.Search.Object(0), c);
  TIniObject* none = nullptr;
  s.DestroyObject(none);
  EXPECT_EQ(s.Objects.Count(), 1);

  // An object that is not in the lists is left alone, and so is the caller's pointer.
  auto* stranger = new TSmudge(50, 0, 3);
  TIniObject* strangerRef = stranger;
  s.DestroyObject(strangerRef);
  EXPECT_EQ(strangerRef, stranger);
  EXPECT_EQ(s.Objects.Count(), 1);
  delete stranger;
}

// An object moved without a Reorder can still be removed: the lists are walked when the key search
// fails, so no list keeps a pointer to a released object.
TEST(ObjectList, ObjectsWithStaleKeysAreStillRemoved) {
  Fixture f;
  TScenario& s = f.scenario;
  for (int32_t cell : {100, 200, 300, 400, 500}) s.InsertObject(new TTerrain(cell, 1));
  // Object(1) is the terrain at cell 200. Its key changes, but the lists stay sorted by the old
  // key, so DestroyObject's key search misses.
  auto* moved = static_cast<TMapObject*>(s.Objects.Object(1));
  moved->Cell = 9000;
  moved->UpdateVars();
  moved->UpdateKey();
  TIniObject* ref = moved;
  s.DestroyObject(ref);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(s.Objects.Count(), 4);
  EXPECT_EQ(s.Search.Count(), 4);
  // No remaining entry has key 9000, which proves the moved object itself was removed.
  for (int32_t i = 0; i < 4; ++i) EXPECT_NE(s.Search.Object(i)->SearchKey, 9000);
}

TEST(ObjectList, ReorderFollowsChangedKeys) {
  Fixture f;
  TScenario& s = f.scenario;
  auto* first = new TTerrain(100, 1);
  s.InsertObject(first);
  s.InsertObject(new TTerrain(200, 1));
  // Moving to 16000 puts this object after the one at 200, so Reorder must swap it from first to
  // second in both lists.
  first->Cell = 16000;
  first->UpdateVars();
  first->UpdateKey();
  s.Reorder();
  EXPECT_EQ(s.Objects.Object(1), first);
  EXPECT_EQ(s.Search.Object(1), first);
}

TEST(ObjectList, UpdateBaseRenumbersInOrderOfTheOldNumbers) {
  Fixture f;
  TScenario& s = f.scenario;
  auto* five = new TBase(10, 5, 11);
  auto* two = new TBase(20, 2, 17);
  auto* nine = new TBase(30, 9, 12);
  s.InsertObject(five);
  s.InsertObject(new TOverlay(5, 0));
  s.InsertObject(two);
  s.InsertObject(nine);
  s.InsertObject(new TTerrain(40, 1));
  // The result counts only TBase entries. New numbers follow the old ones: 2→0, 5→1, 9→2, whatever
  // the list position.
  EXPECT_EQ(s.UpdateBase(), 3);
  EXPECT_EQ(five->Number, 1);
  EXPECT_EQ(two->Number, 0);
  EXPECT_EQ(nine->Number, 2);
  // Afterwards the list is in drawing order again.
  EXPECT_EQ(s.Objects.CompareMode, 0);
  for (int32_t i = 1; i < s.Objects.Count(); ++i)
    EXPECT_LE(s.Objects.Object(i - 1)->SortKey, s.Objects.Object(i)->SortKey);
  // No base entries: 0.
  Fixture empty;
  // A scenario with no objects yields 0.
  EXPECT_EQ(empty.scenario.UpdateBase(), 0);
}

TEST(ObjectList, UpdateFencesJoinsWallsOfOneGroup) {
  Fixture f;
  TScenario& s = f.scenario;
  // Row 64, column 64 at 128 cells per row. Neighbours are c-128 north, c+128 south, c±1
  // east/west. The expected bits are 1 north, 2 east, 4 south, 8 west.
  const int32_t c = 64 * 128 + 64;
  auto* structure = new TBuilding(c, 0, 0, 0, "None", 256, 2, 37);  // SBAG structure
  auto* north = new TOverlay(c - 128, 0);                            // SBAG overlay
  auto* east = new TOverlay(c + 1, 0);
  auto* westOther = new TOverlay(c - 1, 1);           // CYCL: another group
  auto* southFence = new TOverlay(c + 128 + 5, 23);   // FENC overlay
  auto* fenceStructure = new TBuilding(c + 128 + 6, 0, 0, 0, "None", 256, 2, 42);  // FENC structure
  auto* rowZero = new TOverlay(100, 0);
  auto* rowZeroNeighbour = new TOverlay(101, 0);
  // The preset 13 shows that row 0 is never recomputed, even though a same-group wall sits next to
  // it.
  rowZero->Connection = 13;
  auto* ore = new TOverlay(c + 128, 5);
  for (TIniObject* o : std::vector<TIniObject*>{structure, north, east, westOther, southFence, fenceStructure, rowZero,
                                                rowZeroNeighbour, ore})
    s.InsertObject(o);

  s.UpdateFences();
  EXPECT_FALSE(s.FencesDirty);
  EXPECT_EQ(structure->Connection, 1 + 2);  // north and east; the CYCL to the west and the ore do not count
  EXPECT_EQ(north->Connection, 4);
  EXPECT_EQ(east->Connection, 8);
  EXPECT_EQ(westOther->Connection, 0);
  // southFence is at c+128+5 and fenceStructure at c+128+6, east of it, so they get 2 and 8.
  EXPECT_EQ(southFence->Connection, 2);  // overlay FENC joins structure FENC
  EXPECT_EQ(fenceStructure->Connection, 8);
  EXPECT_EQ(rowZero->Connection, 13);  // row 0 keeps its connection
  EXPECT_EQ(ore->Connection, 0);

  // Not dirty: nothing is recomputed.
  s.ExcludeObject(east);
  delete east;
  // Excluding did not set FencesDirty, so this call leaves the structure at 3. Forcing the flag
  // drops the east bit and leaves 1.
  s.UpdateFences();
  EXPECT_EQ(structure->Connection, 3);
  s.FencesDirty = true;
  s.UpdateFences();
  EXPECT_EQ(structure->Connection, 1);
}

TEST(ObjectList, FindsTriggerAndTeamNamesAndNumbers) {
  Fixture f;
  TScenario& s = f.scenario;
  s.InsertObject(NewTrigger("Alpha", 0));
  s.InsertObject(NewTrigger("Bravo", 1));
  s.InsertObject(NewTeam("TeamOne", 0));
  s.InsertObject(NewTeam("a team name of twenty", 3));  // cut to 20 characters

  struct NameRow {
    bool team;
    int32_t number;
    bool found;
    std::string name;
  };
  for (const NameRow& r : std::vector<NameRow>{{false, 1, true, "Bravo"},
                                               {false, 0, true, "Alpha"},
                                               {false, -1, true, ""},
                                               {false, 2, false, ""},
                                               {true, 0, true, "TeamOne"},
                                               {true, 3, true, "a team name of twent"},
                                               {true, 1, false, ""},
                                               {true, -1, true, ""}}) {
    SCOPED_TRACE(std::to_string(r.team) + " " + std::to_string(r.number));
    // "stale" shows that the name is always overwritten: cleared on failure, and empty for number
    // -1, which counts as found.
    std::string name = "stale";
    EXPECT_EQ(r.team ? s.FindTeamName(r.number, name) : s.FindTriggerName(r.number, name), r.found);
    EXPECT_EQ(name, r.name);
  }
  std::string shortName;
  // The third argument caps the returned name, so "Bravo" becomes "Bra".
  EXPECT_TRUE(s.FindTriggerName(1, shortName, 3));
  EXPECT_EQ(shortName, "Bra");

  struct NumberRow {
    bool team;
    std::string name;
    bool found;
    int32_t number;
  };
  for (const NumberRow& r : std::vector<NumberRow>{{false, "bravo", true, 1},
                                                   {false, "ALPHA", true, 0},
                                                   {false, "", true, -1},
                                                   {false, "TeamOne", false, -1},
                                                   {true, "teamone", true, 0},
                                                   {true, "", true, -1},
                                                   {true, "Alpha", false, -1}}) {
    SCOPED_TRACE(r.name);
    // The lookup is case-insensitive and each kind sees only its own list. A miss sets -1 rather
    // than leaving 77, and an empty name is found as -1.
    int32_t number = 77;
    EXPECT_EQ(r.team ? s.FindTeamNum(r.name, number) : s.FindTriggerNum(r.name, number), r.found);
    EXPECT_EQ(number, r.number);
  }
}
