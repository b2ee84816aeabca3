// Select by description, users of triggers and team types, and Find, on the busy desert demo
// scenario, against counts taken from its saved text; replacing types with real footprints.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "DemoRig.h"
#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "catalogue/ParameterKind.h"
#include "edit/FindObjects.h"
#include "edit/ScenarioEdits.h"
#include "edit/SelectionEdits.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/TeamType.h"

using namespace edittest;

namespace {

// The records of a section of a saved text: name and the value's comma-separated fields.
struct TRecord {
  std::string name;
  std::vector<std::string> fields;
};
std::vector<TRecord> Records(const std::string& text, const std::string& section) {
  std::vector<TRecord> records;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    // Removes a carriage return, so text with CR LF line ends parses like LF text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // Any section header switches the state: only the exact, case-sensitive name in brackets
      // starts collecting, and any other header ends it.
      inside = line == "[" + section + "]";
      continue;
    }
    const size_t eq = line.find('=');
    // Lines outside the section and lines without an equals sign are skipped.
    if (!inside || eq == std::string::npos) continue;
    TRecord r{line.substr(0, eq), {}};
    std::istringstream value(line.substr(eq + 1));
    std::string field;
    while (std::getline(value, field, ',')) r.fields.push_back(field);
    records.push_back(r);
  }
  return records;
}

// The fields of the house object sections: the position (from 0) of house, ID, cell, mission and
// trigger; -1 for a field the section does not have.
struct THouseSection {
  const char* name;
  int32_t kind;
  int house, id, cell, mission, trigger;
};
const THouseSection HouseSections[] = {
    {"STRUCTURES", TObjectKind::Building, 0, 1, 3, -1, 5},
    {"UNITS", TObjectKind::Unit, 0, 1, 3, 5, 6},
    {"SHIPS", TObjectKind::Vessel, 0, 1, 3, 5, 6},
    {"INFANTRY", TObjectKind::Infantry, 0, 1, 3, 5, 7},
};

// How many house objects of the saved text pass the test.
template <typename F>
int CountHouseObjects(const std::string& text, int32_t kinds, F&& pass) {
  // Adds up the records of each section whose kind is in kinds; the test gets the section's field
  // positions along with the fields.
  int n = 0;
  for (const THouseSection& h : HouseSections) {
    if ((kinds & h.kind) == 0) continue;
    for (const TRecord& r : Records(text, h.name))
      if (pass(h, r.fields)) ++n;
  }
  return n;
}

// rig comes before text, so the text is taken from the scenario as loaded, before any test edits
// it; every expected count is derived from this text.
struct Busy {
  TDemoRig rig{"scg01ea.ini"};
  std::string text = rig.doc().SavedText();
  TScenario& s() { return rig.doc().Scenario(); }
};

}  // namespace

TEST(FindObjects, SelectByDescriptionMatchesTheCountsOfTheText) {
  Busy b;
  // More than a hundred infantry records make the counts below meaningful.
  ASSERT_GT(Records(b.text, "INFANTRY").size(), 100u);
  const int ussr = HouseNames.IndexByName("USSR"), greece = HouseNames.IndexByName("Greece");
  const int areaGuard = MissionNames.IndexByName("Area Guard");
  // A name that is not found would leave these indexes at -1, so the queries would describe
  // nothing.
  ASSERT_GE(ussr, 0);
  ASSERT_GE(areaGuard, 0);
  const int32_t houseKinds = TObjectKind::Building | TObjectKind::Unit | TObjectKind::Vessel | TObjectKind::Infantry;
  struct Case {
    const char* what;
    TObjectQuery query;
    int expected;
  };
  TObjectQuery ussrObjects;
  ussrObjects.House = ussr;
  TObjectQuery areaGuards;
  areaGuards.Kinds = TObjectKind::Unit | TObjectKind::Infantry;
  areaGuards.Mission = areaGuard;
  TObjectQuery greekRifles;
  greekRifles.Kinds = TObjectKind::Infantry;
  greekRifles.Type = InfantryTypes.IndexByID("E1");
  greekRifles.House = greece;
  TObjectQuery ambushers;
  ambushers.Trigger = "AMBUSH";
  TObjectQuery noTrigger;
  noTrigger.Kinds = TObjectKind::Unit;
  // The query names none in lower case while the expected count looks for None, so the trigger
  // match ignores letter case; AMBUSH against ambush in the text shows the same.
  noTrigger.Trigger = "none";
  TObjectQuery unitsInRect;
  unitsInRect.Kinds = TObjectKind::Unit | TObjectKind::Infantry;
  unitsInRect.InRect = true;
  // The rectangle is given by two corners in the order right, top, left, bottom; the expected
  // count takes columns 30 to 70 and rows 40 to 60 with both edges included, so the query puts the
  // corners in order itself.
  unitsInRect.Rect = {70, 40, 30, 60};
  TObjectQuery structuresHaveNoMission;
  structuresHaveNoMission.Kinds = TObjectKind::Building;
  // Structures have no mission field, so a mission filter on them matches nothing, and the
  // expected count is 0.
  structuresHaveNoMission.Mission = areaGuard;
  // In a cell trigger record the first field is the trigger's name and the record's name is the
  // cell.
  const std::vector<TRecord> cellTriggers = Records(b.text, "CellTriggers");
  const Case cases[] = {
      {"the USSR's objects", ussrObjects,
       CountHouseObjects(b.text, houseKinds, [](const THouseSection& h, const auto& f) { return f[h.house] == "USSR"; })},
      {"units and infantry on area guard", areaGuards,
       CountHouseObjects(b.text, areaGuards.Kinds,
                         [](const THouseSection& h, const auto& f) { return f[h.mission] == "Area Guard"; })},
      {"Greek riflemen", greekRifles,
       CountHouseObjects(b.text, TObjectKind::Infantry,
                         [](const THouseSection& h, const auto& f) { return f[h.house] == "Greece" && f[h.id] == "E1"; })},
      {"what the ambush trigger is on, cell triggers too", ambushers,
       CountHouseObjects(b.text, houseKinds, [](const THouseSection& h, const auto& f) { return f[h.trigger] == "ambush"; }) +
           static_cast<int>(std::count_if(cellTriggers.begin(), cellTriggers.end(),
                                          [](const TRecord& r) { return r.fields[0] == "ambush"; }))},
      {"units without a trigger", noTrigger,
       CountHouseObjects(b.text, TObjectKind::Unit, [](const THouseSection& h, const auto& f) { return f[h.trigger] == "None"; })},
      {"units and infantry in a rectangle given corner by corner", unitsInRect,
       CountHouseObjects(b.text, unitsInRect.Kinds,
                         [](const THouseSection& h, const auto& f) {
                           // A cell number is row * 128 + column; for example 7440 is column 16,
                           // row 58.
                           const int cell = std::stoi(f[h.cell]), x = cell % 128, y = cell / 128;
                           return x >= 30 && x <= 70 && y >= 40 && y <= 60;
                         })},
      {"a structure has no mission", structuresHaveNoMission, 0},
  };
  for (const Case& c : cases) {
    // Every description but the last finds something in this scenario.
    if (&c != &cases[std::size(cases) - 1]) {
      EXPECT_GT(c.expected, 0) << c.what;
    }
    EXPECT_EQ(static_cast<int>(MatchingObjects(b.s(), c.query).size()), c.expected) << c.what;
  }
  // The whole map's overlays, by the overlay pack: every one is a match of its kind.
  TObjectQuery overlays;
  overlays.Kinds = TObjectKind::Overlay;
  // Every overlay placed in the scenario is counted by walking the overlay objects.
  int32_t count = 0, i = -1;
  while (b.s().NextObject(TObjectKind::Overlay, i)) ++count;
  EXPECT_EQ(static_cast<int32_t>(MatchingObjects(b.s(), overlays).size()), count);
}

TEST(FindObjects, UsersOfTriggersAndTeamTypes) {
  Busy b;
  // The trigger's users: the objects and cell triggers that name it, whatever the letter case.
  const std::vector<TMapObject*> users = TriggerMapUsers(b.s(), "Ambush");
  int cellTriggers = 0;
  // The comparison adds 1 for each matching record and 0 for the others.
  for (const TRecord& r : Records(b.text, "CellTriggers")) cellTriggers += r.fields[0] == "ambush";
  const int objects = CountHouseObjects(b.text, TObjectKind::Infantry | TObjectKind::Unit | TObjectKind::Building | TObjectKind::Vessel,
                                        [](const THouseSection& h, const auto& f) { return f[h.trigger] == "ambush"; });
  ASSERT_GT(cellTriggers, 0);
  ASSERT_GT(objects, 0);
  EXPECT_EQ(static_cast<int>(users.size()), cellTriggers + objects);
  // Neither None nor an empty name finds any users.
  EXPECT_TRUE(TriggerMapUsers(b.s(), "None").empty()) << "None names no trigger";
  EXPECT_TRUE(TriggerMapUsers(b.s(), "").empty());

  // "Select users" of a trigger.
  TSelection& sel = b.rig.doc().Selection();
  // The selection counts each kind it holds, so its cell triggers must be exactly those counted
  // from the text.
  sel.Set(users);
  EXPECT_EQ(sel.Counts().Of(TObjectKind::CellTrigger), cellTriggers);

  // A team type's users: the waypoints it names, and what carries a trigger that refers to it.
  int32_t i = -1;
  const TTeamType* convoy = nullptr;
  // The team type is found by its exact name among the scenario's team types.
  while (const TIniObject* o = b.s().NextObject(TObjectKind::TeamType, i))
    if (static_cast<const TTeamType*>(o)->Name == "convoy") convoy = static_cast<const TTeamType*>(o);
  ASSERT_TRUE(convoy);
  // From the text: convoy=owner,options,priority,max,num,waypoint,trigger,N,members...,M,orders...
  std::vector<std::string> team;
  for (const TRecord& r : Records(b.text, "TeamTypes"))
    if (r.name == "convoy") team = r.fields;
  ASSERT_GT(team.size(), 8u);
  // Field 5 is the team's own waypoint.
  std::set<int> waypoints = {std::stoi(team[5])};
  // Field 7 is the member count N, the members follow from field 8, and field 8 + N holds the
  // order count; with N = 2 the count is field 10 and the orders start at field 11.
  const size_t orders = 8 + static_cast<size_t>(std::stoi(team[7]));
  for (size_t k = orders + 1; k < team.size(); ++k) {
    // Each order is type:argument; stoi reads the type and stops at the colon, and the argument is
    // read from just after it.
    const int order = std::stoi(team[k]), argument = std::stoi(team[k].substr(team[k].find(':') + 1));
    // Only orders whose parameter is a waypoint add their argument.
    if (TeamOrderTypes.Kind(order) == TParameterKind::Waypoint) waypoints.insert(argument);
  }
  std::set<int> placed;
  // Waypoint numbers the team names but that are not placed on the map are left out.
  for (const TRecord& r : Records(b.text, "Waypoints"))
    if (waypoints.count(std::stoi(r.name))) placed.insert(std::stoi(r.name));
  // The trigger "convoy" refers to the team type by its first event's team (number 4, the fifth).
  const int carriers = CountHouseObjects(b.text, TObjectKind::Unit | TObjectKind::Infantry | TObjectKind::Building | TObjectKind::Vessel,
                                         [](const THouseSection& h, const auto& f) { return f[h.trigger] == "convoy"; });
  ASSERT_GT(carriers, 0);
  ASSERT_GT(placed.size(), 1u);
  const std::vector<TMapObject*> teamUsers = TeamMapUsers(b.s(), *convoy);
  int foundWaypoints = 0;
  // Adds 1 for each waypoint among the users.
  for (const TMapObject* o : teamUsers) foundWaypoints += o->Kind == TObjectKind::WayPoint;
  EXPECT_EQ(foundWaypoints, static_cast<int>(placed.size()));
  // The users are the placed waypoints plus the objects carrying the convoy trigger, and nothing
  // else.
  EXPECT_EQ(static_cast<int>(teamUsers.size()), static_cast<int>(placed.size()) + carriers);
}

TEST(FindObjects, FindListsMatchesInCellOrderWithNextAndPrevious) {
  Busy b;
  struct Case {
    const char* what;
    TFindQuery query;
    int expected;
  };
  // Despite its name the count covers all four house object kinds owned by the USSR.
  const int ussrUnits =
      CountHouseObjects(b.text, TObjectKind::Unit | TObjectKind::Vessel | TObjectKind::Infantry | TObjectKind::Building,
                        [](const THouseSection& h, const auto& f) { return f[h.house] == "USSR"; });
  const int rifles = CountHouseObjects(b.text, TObjectKind::Infantry, [](const THouseSection& h, const auto& f) { return f[h.id] == "E1"; });
  int gems = 0;
  for (const TRecord& r : Records(b.text, "CellTriggers")) gems += r.fields[0] == "gems";
  // Cell 7440 holds four soldiers, and nothing else covers it.
  const int at7440 = CountHouseObjects(b.text, TObjectKind::Infantry | TObjectKind::Unit,
                                 [](const THouseSection& h, const auto& f) { return f[h.cell] == "7440"; });
  // The cases show that a type is found by ID or display name with surrounding spaces and any
  // letter case, that 16, 58 and 7440 name the same cell, and that column 128 lies off the map.
  const Case cases[] = {
      {"a type by ID", {TFindBy::Type, " e1 "}, rifles},
      {"a type by display name", {TFindBy::Type, InfantryTypes.Name(InfantryTypes.IndexByID("E1"))}, rifles},
      {"a house", {TFindBy::House, "ussr"}, ussrUnits},
      {"a trigger", {TFindBy::Trigger, "GEMS"}, gems},
      {"a waypoint", {TFindBy::Waypoint, "98"}, 1},
      {"a waypoint that is not placed", {TFindBy::Waypoint, "50"}, 0},
      {"a cell as column and row", {TFindBy::Cell, "16, 58"}, at7440},
      {"the same cell by number", {TFindBy::Cell, "7440"}, at7440},
      {"a cell off the map", {TFindBy::Cell, "128,3"}, 0},
      {"a house that does not exist", {TFindBy::House, "Atlantis"}, 0},
      {"a team type that does not exist", {TFindBy::TeamType, "armada"}, 0},
  };
  for (const Case& c : cases) {
    const std::vector<TFindMatch> matches = FindObjects(b.s(), c.query);
    EXPECT_EQ(static_cast<int>(matches.size()), c.expected) << c.what;
    // Matches come in non-decreasing cell order.
    for (size_t k = 1; k < matches.size(); ++k) EXPECT_LE(matches[k - 1].Cell, matches[k].Cell) << c.what;
  }
  ASSERT_EQ(at7440, 4);
  // Within a cell by sub-position.
  const std::vector<TFindMatch> soldiers = FindObjects(b.s(), {TFindBy::Cell, "7440"});
  ASSERT_EQ(soldiers.size(), 4u);
  // The four soldiers of one cell come in sub-position order 0 to 3.
  for (size_t k = 0; k < soldiers.size(); ++k)
    EXPECT_EQ(static_cast<const TInfantry*>(soldiers[k].Object)->SubPosition, static_cast<int32_t>(k));

  // The list's lines, and next and previous around it.
  TFindResults results;
  results.Run(b.s(), {TFindBy::Trigger, "gems"});
  ASSERT_EQ(results.Count(), gems);
  EXPECT_EQ(MatchLine(results.Matches().front()), "cell trigger (60, 100): trigger gems");
  // Before any move there is no current match; Previous from there wraps to the last match and
  // Next from the last wraps to the first, so the following Next is the second match, at cell
  // 12861.
  EXPECT_EQ(results.Current(), -1);
  EXPECT_EQ(results.Previous(), &results.Matches().back()) << "previous from the start wraps to the end";
  EXPECT_EQ(results.Next(), &results.Matches().front()) << "and next wraps back";
  EXPECT_EQ(results.Next()->Cell, 12861);
  // Indexes run from 0 to Count() - 1, so an index equal to the count is refused.
  EXPECT_FALSE(results.Select(gems));
  EXPECT_TRUE(results.Select(3));
  // The current match is deleted: the position stays at its index, on the next one.
  TMapObject* current = results.Matches()[3].Object;
  edits::RemoveObject(b.rig.doc(), "Delete cell trigger", current);
  results.Refresh(b.s());
  EXPECT_EQ(results.Count(), gems - 1);
  EXPECT_EQ(results.Current(), 3);
  EXPECT_EQ(results.Matches()[3].Cell, 12864);
  // Undone, it comes back, and the position follows the same match.
  ASSERT_TRUE(b.rig.doc().Undo());
  // After the undo the deleted match is back at index 3, and the position moves to index 4 to stay
  // on the cell 12864 match.
  results.Refresh(b.s());
  EXPECT_EQ(results.Count(), gems);
  EXPECT_EQ(results.Matches()[3].Cell, 12863) << "the list is the one before";
  EXPECT_EQ(results.Current(), 4) << "on the same match as before the undo";
  TFindResults none;
  none.Run(b.s(), {TFindBy::Trigger, "nothing"});
  // With no matches, Next and Previous give null instead of wrapping.
  EXPECT_EQ(none.Next(), nullptr);
  EXPECT_EQ(none.Previous(), nullptr);
}

TEST(FindObjects, ReplaceTypeChecksFootprints) {
  Busy b;
  TScenarioDocument& d = b.rig.doc();
  // The footprints of the types with the real pictures.
  const int32_t small = BuildingTypes.IndexByID("POWR"), wide = BuildingTypes.IndexByID("FACT");
  ASSERT_GE(small, 0);
  ASSERT_GE(wide, 0);
  // Probe structures built only to read the footprint each type gets from the pictures.
  const TBuilding smallProbe(0, 0, 0, 0, "None", 256, 1, small), wideProbe(0, 0, 0, 0, "None", 256, 1, wide);
  ASSERT_GT(wideProbe.SpanX, smallProbe.SpanX) << "the demo pictures give FACT a wider footprint than POWR";
  const int32_t row = 100;
  // Three small structures in a row on free ground: one at the right edge, one with a neighbour
  // just beyond its small footprint, one with room around it.
  auto place = [&](int32_t x) {
    auto* p = new TBuilding(row * 128 + x, 0, 0, 0, "None", 256, 1, small);
    edits::InsertObject(d, "Place structure", p);
    return p;
  };
  // Clears every structure covering the rows the wider footprint could reach, in every column; the
  // while loop removes all the structures that cover one cell.
  for (int32_t x = 0; x < 128; ++x)
    for (int32_t y = row; y <= row + wideProbe.SpanY; ++y)
      while (TMapObject* o = edits::FindCovering(d.Scenario(), TObjectKind::Building, y * 128 + x, 0))
        edits::RemoveObject(d, "Clear", o);
  // At the right edge the small footprint fits, but the wider one would pass column 127.
  TBuilding* edge = place(127 - smallProbe.SpanX);
  TBuilding* crowded = place(10);
  // This neighbour starts just past the small footprint at column 10, where the wider footprint
  // would overlap it.
  place(10 + smallProbe.SpanX + 1);
  TBuilding* free = place(60);
  const std::string before = d.SavedText();
  d.Selection().Set({edge, crowded, free});
  // Only the structure with room around it is replaced; the other two are refused and keep their
  // type.
  const selection::TReplaceResult r = selection::ReplaceType(d, TObjectKind::Building, wide);
  EXPECT_EQ(r.Replaced, 1);
  EXPECT_EQ(r.Refused, 2);
  EXPECT_EQ(free->Type, wide);
  EXPECT_EQ(free->SpanX, wideProbe.SpanX);
  EXPECT_EQ(edge->Type, small);
  EXPECT_EQ(crowded->Type, small);
  // One undo restores the saved text, so the whole replacement is a single entry.
  EXPECT_TRUE(d.Undo());
  EXPECT_EQ(d.SavedText(), before);
  // A type outside the table changes nothing.
  EXPECT_EQ(selection::ReplaceType(d, TObjectKind::Building, BuildingTypes.Count).Replaced, 0);
  EXPECT_EQ(selection::ReplaceType(d, TObjectKind::WayPoint, 0).Replaced, 0);
  EXPECT_EQ(d.SavedText(), before);
}
