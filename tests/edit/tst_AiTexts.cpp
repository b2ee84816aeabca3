// What the trigger and team type windows show, checked without the windows: picker entries and the
// lookups of the menu loops and of show-by-name, the details pane, and the team editor's working copy.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "edit/AiEdits.h"
#include "edit/AiTexts.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

using Lines = std::vector<std::string>;

// A scenario loaded from text with no document around it, after a map header the tests need not
// repeat; its messages go to the recording sink.
struct Loaded {
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TScenario> s;
  explicit Loaded(const std::string& sections) {
    s = std::make_unique<TScenario>("ai.ini");
    s->GetIni("[Map]\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n\r\n" + sections);
  }
};

// Alarm is used by two cell triggers, a structure, a unit, chain and team strike; guards is
// created by chain.
const char* const Mission =
    "[STRUCTURES]\r\n0=USSR,POWR,256,1000,0,alarm,1,0\r\n\r\n"
    "[UNITS]\r\n0=USSR,3TNK,256,1100,0,Guard,alarm\r\n\r\n"
    "[CellTriggers]\r\n1300=alarm\r\n1301=ALARM\r\n\r\n"
    "[Trigs]\r\nalarm=0,2,0,0,1,-1,2,0,-1,0,7,0,-1,-1,0,-1,-1,-1\r\n"
    "chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,0,-1,4,1,-1,-1\r\n\r\n"
    "[TeamTypes]\r\nstrike=2,0,7,0,0,-1,0,1,3TNK:2,1,0:1\r\nguards=1,5,5,1,1,-1,-1,1,E1:2,0\r\n";

TEST(AiTexts, EntriesAreTheNameInEightCharactersAndTheHouse) {
  Loaded l("[Trigs]\r\nx=0,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n"
           "abcdefghij=0,1,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n\r\n"
           "[TeamTypes]\r\nX=1,0,7,0,0,-1,-1,1,E1:1,0\r\n");
  // An entry is the name cut or padded to eight characters followed by the owner's house: x gives
  // x, seven blanks and USSR; abcdefghij gives abcdefgh and Greece.
  EXPECT_EQ(ai::SortedEntries(ai::TriggerEntries(*l.s)), (Lines{"abcdefghGreece", "x       USSR"}));
  EXPECT_EQ(ai::TeamEntries(*l.s), Lines{"X       Greece"});
  // Details only for a name that fits the entry: the long one has none.
  EXPECT_EQ(ai::DetailsTriggerOfEntry(*l.s, "abcdefghGreece"), nullptr);
  ASSERT_NE(ai::DetailsTriggerOfEntry(*l.s, "x       USSR"), nullptr);
  // The loops find it by its first eight characters.
  ASSERT_NE(ai::TriggerOfEntry(*l.s, "abcdefghGreece"), nullptr);
  EXPECT_EQ(ai::TriggerOfEntry(*l.s, "abcdefghGreece")->Name, "abcdefghij");
  // The loops compare the first eight characters with letter case.
  EXPECT_EQ(ai::TriggerOfEntry(*l.s, "ABCDEFGHGreece"), nullptr);  // letter case counts there
}

TEST(AiTexts, TwoNamesSharingEightCharactersOpenTheFirstInObjectOrder) {
  // Whichever of the two comes first in object order is the one both entries open.
  Loaded l("[Trigs]\r\nabcdefgh1=0,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n"
           "abcdefgh2=0,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n");
  int32_t i = -1;
  const auto* first = static_cast<const TTrigger*>(l.s->NextObject(TObjectKind::Trigger, i));
  // Both entries read abcdefgh plus the house, so each resolves to the first.
  for (const std::string& entry : ai::TriggerEntries(*l.s)) EXPECT_EQ(ai::TriggerOfEntry(*l.s, entry), first);
}

TEST(AiTexts, ShowByNameAndTheLoopSelection) {
  // Sorting ignores letter case, so AB comes before abc.
  const Lines entries = ai::SortedEntries({"abc     USSR", "zed     USSR", "AB      Spain", "abcdefghUSSR"});
  ASSERT_EQ(entries, (Lines{"AB      Spain", "abc     USSR", "abcdefghUSSR", "zed     USSR"}));
  struct Row {
    const char* name;
    int width;
    int expected;
  };
  const Row rows[] = {
      {"ab", ai::TriggerShowWidth, 0},        // "AB" and two blanks qualify, "abc" does not
      {"aBc", ai::TriggerShowWidth, 1},
      {"abcdefgh", ai::TriggerShowWidth, 2},  // only the first four characters count: "abcd"
      {"abcdefgh", ai::TeamShowWidth, 2},
      {"abc", ai::TeamShowWidth, 1},
      {"q", ai::TriggerShowWidth, -1},
      {"", ai::TeamShowWidth, -1},            // an empty name selects nothing
  };
  // The name is matched against the start of each entry within the width given, ignoring letter
  // case; the first match is returned, or -1.
  for (const Row& r : rows) EXPECT_EQ(ai::EntryByName(entries, r.name, r.width), r.expected) << r.name << " " << r.width;
  // The loops come back to the entry of the current name: the first that sorts after it.
  EXPECT_EQ(ai::FirstEntryAfter(entries, ""), 0);
  EXPECT_EQ(ai::FirstEntryAfter(entries, "abc"), 1);
  EXPECT_EQ(ai::FirstEntryAfter(entries, "ZED"), 3);
  EXPECT_EQ(ai::FirstEntryAfter(entries, "zz"), -1);
}

TEST(AiTexts, TriggerDetails) {
  Loaded l(Mission);
  EXPECT_EQ(ai::TriggerDetails(*l.s, *ai::ResolveTrigger(*l.s, "alarm")),
            (Lines{"Name:      alarm", "Owner:     USSR", "Existence: temporary (any linked event -> switch, destroy)",
                   "Type:      simple (event1 => action1 [+ action2])", "", "Event 1:   Entered by...USSR", "", "",
                   "Action 1:  Reinforcement (team)... strike", "", "", "Teams:     strike", "", "Triggers:  chain", "",
                   // 1301=ALARM counts too: the editor places cell triggers with the name upper-cased
                   "Linked to: CellTriggers - 2", "           Buildings - 1", "           Units - 1"}));
  // An operator "simple" hides event 2; action 2 shows by position 4. Nothing links to chain.
  EXPECT_EQ(ai::TriggerDetails(*l.s, *ai::ResolveTrigger(*l.s, "chain")),
            (Lines{"Name:      chain", "Owner:     USSR", "Existence: temporary (any linked event -> switch, destroy)",
                   "Type:      simple (event1 => action1 [+ action2])", "", "Event 1:   Elapsed Time (1/10th min)... 5",
                   "", "", "Action 1:  Force Trigger... alarm", "Action 2:  Create Team... guards"}));
}

TEST(AiTexts, TeamDetails) {
  Loaded l(Mission);
  // Team lines show the members with counts, the order texts and, last, the triggers that name the
  // team.
  EXPECT_EQ(ai::TeamDetails(*l.s, *ai::ResolveTeam(*l.s, "strike")),
            (Lines{"Name:     strike", "Owner:    USSR", "Priority: 7", "Max:      0", "Num:      0", "WayPoint: -1",
                   "Trigger:  alarm", "", "Team:     Heavy Tank            2", "", "Orders:   0 Attack... Anything", "",
                   "Linked triggers: alarm"}));
  EXPECT_EQ(ai::TeamDetails(*l.s, *ai::ResolveTeam(*l.s, "guards")),
            (Lines{"Name:     guards", "Owner:    Greece", "Priority: 5", "Max:      1", "Num:      1", "WayPoint: -1", "",
                   "Team:     Rifle Infantry        2", "", "Options:  Use safest, possibly longer, route to target.",
                   "          Only autocreate AI uses this team type.", "", "Linked triggers: chain"}));
}

TEST(AiTexts, EventActionAndOrderTexts) {
  // A trigger is parsed from one record line; ErrorCode 0 means the line was read without error.
  TTrigger t("t=0,2,3,1,22,-1,0,12,-1,40,21,-1,-1,-253,19,-1,-1,-65535");
  ASSERT_EQ(t.ErrorCode, 0);
  EXPECT_EQ(ai::EventText(t, 1), "Build Aircraft Type...Transport Helicopter");
  EXPECT_EQ(ai::EventText(t, 2), "Credits exceed (x100)... 40");
  EXPECT_EQ(ai::ActionText(t, 1), "Play speech... CONSCMP1");
  EXPECT_EQ(ai::ActionText(t, 2), "Play sound effect... GIRLYEAH");
  // A non-negative file value is the index itself.
  t.Value(14) = 3;
  // Setting the value to 3 leaves the text the same as the stored -253, since both stand for index
  // 3.
  EXPECT_EQ(ai::ActionText(t, 1), "Play speech... CONSCMP1");
  // ActionValue and ActionIndex convert both ways between a list index and the stored value; the
  // second argument changes the encoding, as index 1 with true shows.
  EXPECT_EQ(ai::ActionValue(3, false), -253);
  EXPECT_EQ(ai::ActionIndex(-253, false), 3);
  EXPECT_EQ(ai::ActionValue(1, true), -65535);

  const struct {
    TTeamOrder order;
    const char* text;
  } orders[] = {{{0, 1}, "Attack... Anything"},       {{3, 2}, "Move to waypoint... 2"},
                {{2, 1}, "Change Formation to... Tight"}, {{11, 5}, "Do this... Guard"},
                {{8, 0}, "Unload"},                   {{5, -7}, "Guard area (1/10th min)... -7"}};
  // Where an order takes a value it shows after the name: a waypoint number, a formation or
  // mission name, or a plain number even when negative; unload shows none.
  for (const auto& o : orders) EXPECT_EQ(ai::OrderText(o.order), o.text);
}

// Orders A, B, C (attack, move to waypoint 2, guard 3) and D (unload) as in the team editor.
constexpr TTeamOrder A{0, 1}, B{3, 2}, C{5, 3}, D{8, 0};

// Fills the order slots from the first; the rest stay as a fresh TTeamWork has them.
ai::TTeamWork WithOrders(std::vector<TTeamOrder> orders) {
  ai::TTeamWork w;
  for (size_t i = 0; i < orders.size(); ++i) w.Orders[i] = orders[i];
  return w;
}

// An Order of -1 marks an empty slot, so only filled slots are listed.
std::vector<int32_t> OrderNumbers(const ai::TTeamWork& w) {
  std::vector<int32_t> n;
  for (const TTeamOrder& o : w.Orders)
    if (o.Order != -1) n.push_back(o.Order);
  return n;
}

TEST(AiTexts, TeamOrdersBeforeAfterReplaceRemove) {
  struct Row {
    const char* what;
    std::vector<TTeamOrder> start;
    std::function<bool(ai::TTeamWork&)> op;
    bool changed;
    std::vector<int32_t> orders;
    int selectedAfterFill;  // the list's selection when it was at position 1 before
  };
  // Thirty filled slots with the last one different, to check the limit.
  std::vector<TTeamOrder> full(30, A);
  full[29] = B;
  std::vector<int32_t> fullNumbers(30, 0);
  fullNumbers[29] = 3;
  std::vector<int32_t> fullLessLast(29, 0);
  const std::vector<Row> rows = {
      {"Before B puts D in its place", {A, B, C}, [](ai::TTeamWork& w) { return w.Before(1, D); }, true, {0, 8, 3, 5}, 1},
      {"After B puts D behind it and selects it", {A, B, C}, [](ai::TTeamWork& w) { return w.AfterSelected(1, D); },
       true, {0, 3, 8, 5}, 2},
      {"Before without a selection inserts at the top", {A, B}, [](ai::TTeamWork& w) { return w.Before(-1, D); }, true,
       {8, 0, 3}, 1},
      {"After without a selection inserts at the top", {}, [](ai::TTeamWork& w) { return w.AfterSelected(-1, D); },
       true, {8}, 0},
      {"Replace B", {A, B, C}, [](ai::TTeamWork& w) { return w.Replace(1, D); }, true, {0, 8, 5}, 1},
      {"Replace without a selection does nothing", {A}, [](ai::TTeamWork& w) { return w.Replace(-1, D); }, false, {0}, 0},
      {"Remove B", {A, B, C}, [](ai::TTeamWork& w) { return w.Remove(1); }, true, {0, 5}, 1},
      {"Remove the only order leaves none", {A}, [](ai::TTeamWork& w) { return w.Remove(0); }, true, {}, -1},
      {"Before on 30 orders does nothing", full, [](ai::TTeamWork& w) { return w.Before(0, D); }, false, fullNumbers, 1},
      {"After on 30 orders does nothing", full, [](ai::TTeamWork& w) { return w.AfterSelected(3, D); }, false,
       fullNumbers, 1},
      {"Remove the last of 30 leaves 29", full, [](ai::TTeamWork& w) { return w.Remove(29); }, true, fullLessLast, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ai::TTeamWork w = WithOrders(row.start);
    // Each operation reports whether it changed the list; a refused one leaves the orders as they
    // were.
    EXPECT_EQ(row.op(w), row.changed);
    EXPECT_EQ(OrderNumbers(w), row.orders);
    // One past After, clamped to the order count, is what the list selects next, -1 for an empty
    // list.
    EXPECT_EQ(ai::TTeamWork::Clamped(1 + w.After, w.OrderCount()), row.selectedAfterFill);
  }
  ai::TTeamWork w = WithOrders({A, B});
  EXPECT_EQ(w.OrderEntries(), (Lines{"0 Attack... Anything", "1 Move to waypoint... 2"}));
}

TEST(AiTexts, TeamMembersIncAndDec) {
  ai::TTeamWork w;
  // Indices into the member table: Rifle Infantry at 0, Heavy Tank at 27.
  const int rifle = 0, heavyTank = 27;
  EXPECT_TRUE(w.MemberEntries().empty());
  EXPECT_FALSE(w.Dec(rifle));
  EXPECT_TRUE(w.Inc(heavyTank));
  EXPECT_TRUE(w.Inc(rifle));
  // Entries follow the table order, not the order of Inc, each with its count right-aligned in
  // three characters.
  EXPECT_EQ(w.MemberEntries(), (Lines{"  1 Rifle Infantry", "  1 Heavy Tank"}));
  EXPECT_EQ(w.MemberOfEntry(1), heavyTank);
  // Entry 2 is past the last listed member.
  EXPECT_EQ(w.MemberOfEntry(2), -1);
  // Inc stops at 99, so the further increments are refused.
  for (int i = 0; i < 120; ++i) w.Inc(rifle);
  EXPECT_EQ(w.Members[rifle], 99);
  EXPECT_EQ(w.MemberEntries()[0], " 99 Rifle Infantry");
  // Decrementing a count of one removes the member's entry.
  EXPECT_TRUE(w.Dec(heavyTank));
  EXPECT_EQ(w.MemberEntries(), Lines{" 99 Rifle Infantry"});
  // Neither 62 nor -1 is accepted as a member index.
  EXPECT_FALSE(w.Inc(62));
  EXPECT_FALSE(w.Inc(-1));
}

}  // namespace
