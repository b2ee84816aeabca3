// Triggers and team types as named operations of the edit layer: what a save writes after each new,
// edit, rename and delete, that renaming keeps every reference, what deleting a used one asks and
// leaves, and that undo and redo give back the exact texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "edit/AiEdits.h"
#include "edit/EditSteps.h"
#include "edit/ScenarioDocument.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"
#include "testutil/TestUtil.h"

namespace {

// A small mission: "alarm" (entered by USSR -> reinforcement with team "strike") fired by two cell
// triggers, a structure and a unit; "chain" (after 5 -> force "alarm", create team "guards"); team
// "strike" is started by "alarm". Loading keeps them in the order chain, alarm and guards, strike.
const char* const Mission =
    "[Basic]\r\nName=AI test\r\n\r\n[Map]\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n\r\n"
    "[STRUCTURES]\r\n0=USSR,POWR,256,1000,0,alarm,1,0\r\n\r\n"
    "[UNITS]\r\n0=USSR,3TNK,256,1100,0,Guard,alarm\r\n\r\n"
    "[INFANTRY]\r\n0=Greece,E1,256,1200,0,Guard,0,None\r\n\r\n"
    "[CellTriggers]\r\n1300=alarm\r\n1301=ALARM\r\n\r\n"
    "[Trigs]\r\nalarm=0,2,0,0,1,-1,2,0,-1,0,7,0,-1,-1,0,-1,-1,-1\r\n"
    "chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,0,-1,4,1,-1,-1\r\n\r\n"
    "[TeamTypes]\r\nstrike=2,0,7,0,0,-1,0,1,3TNK:2,1,0:1\r\nguards=1,0,5,1,1,-1,-1,1,E1:2,0\r\n";

// A loaded mission as an open document, with the messages it shows recorded and the change flags
// of each announcement collected in order.
struct Doc {
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TScenarioDocument> doc;
  std::vector<int32_t> announced;
  explicit Doc(const std::string& text = Mission) {
    auto s = std::make_unique<TScenario>("ai.ini");
    s->GetIni(text);
    // Clearing here drops whatever loading reported, so later checks see only what the document
    // and the edits show.
    messages.Clear();
    doc = std::make_unique<TScenarioDocument>(std::move(s));
    // Every change the document announces appends its flags, which the tests check for the
    // TChange::Ai bit.
    doc->AddListener([this](int32_t c) { announced.push_back(c); });
  }
  TScenario& S() { return doc->Scenario(); }
  std::string Text() { return doc->SavedText(); }
  TTrigger* Trigger(const std::string& name) { return ai::ResolveTrigger(S(), name); }
  TTeamType* Team(const std::string& name) { return ai::ResolveTeam(S(), name); }
};

using testutil::Section;

using Lines = std::vector<std::string>;

// The sections as the loaded mission saves them; the numbers that name another trigger or team
// type are positions in the saved order, so alarm names strike as 1 because guards is saved first.
const Lines OriginalTrigs = {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,0,-1,-1",
                             "alarm=0,2,0,0,1,-1,2,0,-1,0,7,1,-1,-1,0,-1,-1,-1"};
const Lines OriginalTeams = {"guards=1,0,5,1,1,-1,-1,1,E1:2,0", "strike=2,0,7,0,0,-1,1,1,3TNK:2,1,0:1"};
const Lines OriginalCells = {"1300=alarm", "1301=ALARM"};

TEST(AiEdits, TheMissionLoadsWithItsReferences) {
  Doc d;
  // The messages were cleared before the document was made, so this checks that opening the
  // document shows none.
  EXPECT_TRUE(d.messages.Texts().empty());
  const std::string text = d.Text();
  EXPECT_EQ(Section(text, "Trigs"), OriginalTrigs);
  EXPECT_EQ(Section(text, "TeamTypes"), OriginalTeams);
}

// Each row is one operation; the saved sections afterwards are checked exactly, then undo must give
// back the whole text before and redo the whole text after, as one history entry.
TEST(AiEdits, OperationsWriteTheExpectedTextAndUndoExactly) {
  // One operation with the five sections it must leave; the infantry line is checked the same in
  // every row.
  struct Row {
    const char* what;
    std::function<void(Doc&)> edit;
    Lines trigs, teams, cells, structures, units;
  };
  const Lines structures = {"0=USSR,POWR,256,1000,0,alarm,1,0"};
  const Lines units = {"0=USSR,3TNK,256,1100,0,Guard,alarm"};
  const std::vector<Row> rows = {
      {"a new trigger goes first and the others' numbers follow",
       [](Doc& d) { ai::AddTrigger(*d.doc, "New trigger", ai::NewTrigger()); },
       {"x=0,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1", "chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,2,-1,4,0,-1,-1",
        "alarm=0,2,0,0,1,-1,2,0,-1,0,7,1,-1,-1,0,-1,-1,-1"},
       {"guards=1,0,5,1,1,-1,-1,1,E1:2,0", "strike=2,0,7,0,0,-1,2,1,3TNK:2,1,0:1"}, OriginalCells, structures, units},
      {"a new team type writes the default line",
       [](Doc& d) { ai::AddTeamType(*d.doc, "New team type", ai::NewTeamType()); },
       {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,1,-1,-1", "alarm=0,2,0,0,1,-1,2,0,-1,0,7,2,-1,-1,0,-1,-1,-1"},
       {"X=1,0,7,0,0,-1,-1,1,E1:1,0", "guards=1,0,5,1,1,-1,-1,1,E1:2,0", "strike=2,0,7,0,0,-1,1,1,3TNK:2,1,0:1"},
       OriginalCells, structures, units},
      {"renaming a trigger renames it in triggers, team types, cell triggers and map objects",
       [](Doc& d) { ai::RenameTrigger(*d.doc, "Edit trigger", d.Trigger("alarm"), "siren"); },
       {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,0,-1,-1", "siren=0,2,0,0,1,-1,2,0,-1,0,7,1,-1,-1,0,-1,-1,-1"},
       OriginalTeams, {"1300=siren", "1301=siren"}, {"0=USSR,POWR,256,1000,0,siren,1,0"},
       {"0=USSR,3TNK,256,1100,0,Guard,siren"}},
      {"renaming a team type keeps the triggers that use it",
       [](Doc& d) { ai::RenameTeamType(*d.doc, "Edit team type", d.Team("strike"), "assault"); },
       OriginalTrigs, {"guards=1,0,5,1,1,-1,-1,1,E1:2,0", "assault=2,0,7,0,0,-1,1,1,3TNK:2,1,0:1"}, OriginalCells,
       structures, units},
      {"an edit that keeps the name changes that line alone",
       [](Doc& d) {
         // A copy, so the stored trigger changes only through EditTrigger and its history entry.
         TTrigger edited = *d.Trigger("alarm");
         edited.Value(2) = 1;  // owner Greece
         ai::EditTrigger(*d.doc, "Edit trigger", d.Trigger("alarm"), edited);
       },
       {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,0,-1,-1", "alarm=0,1,0,0,1,-1,2,0,-1,0,7,1,-1,-1,0,-1,-1,-1"},
       OriginalTeams, OriginalCells, structures, units},
      {"a trigger that names itself follows its own rename",
       [](Doc& d) {
         // The copy is renamed and made to force its old name, so the saved line names position 0,
         // loop itself, where it named alarm at 1 before.
         TTrigger edited = *d.Trigger("chain");
         edited.Name = "loop";
         edited.Action1Trigger = "chain";
         ai::EditTrigger(*d.doc, "Edit trigger", d.Trigger("chain"), edited);
       },
       {"loop=0,2,0,1,13,-1,5,0,-1,0,22,-1,0,-1,4,0,-1,-1", "alarm=0,2,0,0,1,-1,2,0,-1,0,7,1,-1,-1,0,-1,-1,-1"},
       OriginalTeams, OriginalCells, structures, units},
      {"deleting a used trigger (answered Yes) leaves its users naming nothing: -1 in the AI, the name on the map",
       [](Doc& d) {
         // Queues the answer to the question about the trigger's users; DeleteTrigger returns true
         // when it deletes.
         d.messages.answers.push_back(TModalResult::Yes);
         EXPECT_TRUE(ai::DeleteTrigger(*d.doc, "Delete trigger", d.Trigger("alarm")));
       },
       {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,-1,-1,4,0,-1,-1"}, {"guards=1,0,5,1,1,-1,-1,1,E1:2,0",
                                                                 "strike=2,0,7,0,0,-1,-1,1,3TNK:2,1,0:1"},
       OriginalCells, structures, units},
      {"deleting a used team type (answered Yes) writes -1 where triggers named it",
       [](Doc& d) {
         d.messages.answers.push_back(TModalResult::Yes);
         EXPECT_TRUE(ai::DeleteTeamType(*d.doc, "Delete team type", d.Team("guards")));
       },
       {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,-1,-1,-1", "alarm=0,2,0,0,1,-1,2,0,-1,0,7,0,-1,-1,0,-1,-1,-1"},
       {"strike=2,0,7,0,0,-1,1,1,3TNK:2,1,0:1"}, OriginalCells, structures, units},
  };
  // Each row starts from a fresh document, so one row's history cannot reach the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Doc d;
    const std::string before = d.Text();
    // The object order is taken before the edit to compare with the order after undo.
    const TOrderStep::TOrder order = TOrderStep::Take(d.S());
    row.edit(d);
    // Whatever the operation touched, it is one entry in the history.
    EXPECT_EQ(d.doc->History().Count(), 1u);
    EXPECT_TRUE(d.doc->Modified());
    ASSERT_FALSE(d.announced.empty());
    EXPECT_TRUE(d.announced.back() & TChange::Ai);
    const std::string after = d.Text();
    EXPECT_EQ(Section(after, "Trigs"), row.trigs);
    EXPECT_EQ(Section(after, "TeamTypes"), row.teams);
    EXPECT_EQ(Section(after, "CellTriggers"), row.cells);
    EXPECT_EQ(Section(after, "STRUCTURES"), row.structures);
    EXPECT_EQ(Section(after, "UNITS"), row.units);
    EXPECT_EQ(Section(after, "INFANTRY"), Lines{"0=Greece,E1,256,1200,0,Guard,0,None"});
    ASSERT_TRUE(d.doc->Undo());
    EXPECT_EQ(d.Text(), before);
    // Undoing back to the loaded state counts as unmodified again.
    EXPECT_FALSE(d.doc->Modified());
    // Every object is back at its place, so the next save numbers and orders them as before.
    EXPECT_EQ(TOrderStep::Take(d.S()).objects, order.objects);
    ASSERT_TRUE(d.doc->Redo());
    EXPECT_EQ(d.Text(), after);
    // Undoing the redone entry again gives the first text once more.
    ASSERT_TRUE(d.doc->Undo());
    EXPECT_EQ(d.Text(), before);
  }
}

TEST(AiEdits, SequencesOfOperationsUndoStepByStep) {
  Doc d;
  // texts[k] is the saved text after k operations; texts[0] is the text as loaded.
  std::vector<std::string> texts = {d.Text()};
  ai::AddTrigger(*d.doc, "New trigger", ai::NewTrigger());
  texts.push_back(d.Text());
  // The new trigger is named x by default, as the first row of the table above shows.
  ai::RenameTrigger(*d.doc, "Edit trigger", d.Trigger("x"), "boom");
  texts.push_back(d.Text());
  ai::RenameTrigger(*d.doc, "Edit trigger", d.Trigger("alarm"), "siren");
  texts.push_back(d.Text());
  // A team edit that renames and retargets in one step, so one entry changes both the name and the
  // trigger reference.
  TTeamType edited = *d.Team("strike");
  edited.TriggerName = "boom";
  edited.Name = "assault";
  ai::EditTeamType(*d.doc, "Edit team type", d.Team("strike"), edited);
  texts.push_back(d.Text());
  // A default answer says Yes to every question, here to both deletes of used items.
  d.messages.defaultAnswer = TModalResult::Yes;
  EXPECT_TRUE(ai::DeleteTrigger(*d.doc, "Delete trigger", d.Trigger("boom")));
  texts.push_back(d.Text());
  EXPECT_TRUE(ai::DeleteTeamType(*d.doc, "Delete team type", d.Team("assault")));
  texts.push_back(d.Text());
  // One history entry per operation, six in all.
  ASSERT_EQ(d.doc->History().Count(), texts.size() - 1);

  // Team "assault" took trigger "boom", then lost it; siren's reinforcement names "assault", now gone.
  EXPECT_EQ(Section(texts.back(), "Trigs"),
            (Lines{"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,0,-1,-1", "siren=0,2,0,0,1,-1,2,0,-1,0,7,-1,-1,-1,0,-1,-1,-1"}));
  EXPECT_EQ(Section(texts.back(), "TeamTypes"), Lines{"guards=1,0,5,1,1,-1,-1,1,E1:2,0"});
  // Undo walks back one entry at a time to each earlier text, then redo walks forward to each
  // later one.
  for (size_t i = texts.size() - 1; i > 0; --i) {
    ASSERT_TRUE(d.doc->Undo());
    EXPECT_EQ(d.Text(), texts[i - 1]) << "after undoing step " << i;
  }
  for (size_t i = 1; i < texts.size(); ++i) {
    ASSERT_TRUE(d.doc->Redo());
    EXPECT_EQ(d.Text(), texts[i]) << "after redoing step " << i;
  }
}

TEST(AiEdits, DeletingAUsedItemAsksNamingItsUsers) {
  struct Row {
    const char* what;
    std::function<bool(Doc&)> remove;
    std::string question, caption;
  };
  const std::vector<Row> rows = {
      {"trigger", [](Doc& d) { return ai::DeleteTrigger(*d.doc, "Delete trigger", d.Trigger("alarm")); },
       "Trigger alarm is used by 1 team type, 1 trigger, 2 cell triggers, 1 structure and 1 unit. Delete it anyway? "
       "(They keep its name, which then names no trigger.)",
       "Delete trigger"},
      {"team type", [](Doc& d) { return ai::DeleteTeamType(*d.doc, "Delete team type", d.Team("strike")); },
       "Team type strike is used by 1 trigger. Delete it anyway? (They keep its name, which then names no team type.)",
       "Delete team type"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Doc d;
    const std::string before = d.Text();
    // No is queued first, so the delete is refused and must return false.
    d.messages.answers.push_back(TModalResult::No);
    EXPECT_FALSE(row.remove(d));
    // Exactly one message: the yes-no question with the counts of users by kind.
    ASSERT_EQ(d.messages.entries.size(), 1u);
    EXPECT_TRUE(d.messages.entries[0].question);
    EXPECT_EQ(d.messages.entries[0].buttons, TMsgButtons::YesNo);
    EXPECT_EQ(d.messages.entries[0].text, row.question);
    EXPECT_EQ(d.messages.entries[0].caption, row.caption);
    // No keeps everything and leaves no entry.
    EXPECT_EQ(d.doc->History().Count(), 0u);
    EXPECT_EQ(d.Text(), before);
  }
}

TEST(AiEdits, AnUnusedItemIsDeletedWithoutAQuestion) {
  Doc d;
  // The defaults are named x for a trigger and X for a team type; with no users neither delete
  // asks.
  ai::AddTrigger(*d.doc, "New trigger", ai::NewTrigger());
  ai::AddTeamType(*d.doc, "New team type", ai::NewTeamType());
  const std::string withThem = d.Text();
  EXPECT_TRUE(ai::DeleteTrigger(*d.doc, "Delete trigger", d.Trigger("x")));
  EXPECT_TRUE(ai::DeleteTeamType(*d.doc, "Delete team type", d.Team("X")));
  EXPECT_TRUE(d.messages.entries.empty());
  EXPECT_EQ(Section(d.Text(), "Trigs"), OriginalTrigs);
  EXPECT_EQ(Section(d.Text(), "TeamTypes"), OriginalTeams);
  // Two undos take back both deletes and restore the text with the new items.
  d.doc->Undo();
  d.doc->Undo();
  EXPECT_EQ(d.Text(), withThem);
}

// References resolve to the first item of a name (letter case ignored): only renaming that one moves
// them; a second item of the same name takes over the users of a deleted first one without a question.
// (A file cannot hold two: its keys are unique ignoring case. The editor can make them.)
TEST(AiEdits, SameNamedTriggersKeepTheReferencesWithTheOneTheyResolveTo) {
  // A single trigger dup with one cell trigger naming it.
  const std::string text = "[Map]\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n\r\n[CellTriggers]\r\n1300=dup\r\n\r\n"
                           "[Trigs]\r\ndup=0,2,0,0,1,-1,2,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n";
  // A new trigger goes first in object order; named DUP it is the one "dup" resolves to.
  const auto twoOfAName = [](Doc& d) {
    // Taken before the add: after it, the name dup resolves to the new DUP instead.
    TTrigger* original = d.Trigger("dup");
    ai::AddTrigger(*d.doc, "New trigger", ai::NewTrigger());
    ai::RenameTrigger(*d.doc, "Edit trigger", d.Trigger("x"), "DUP");
    EXPECT_EQ(d.Trigger("dup")->Name, "DUP");
    return original;
  };
  {
    Doc d(text);
    TTrigger* second = twoOfAName(d);
    // Renaming the one that does not resolve leaves the cell trigger naming dup, now counted for
    // DUP.
    ai::RenameTrigger(*d.doc, "Edit trigger", second, "other");
    EXPECT_EQ(second->Name, "other");
    EXPECT_EQ(Section(d.Text(), "CellTriggers"), Lines{"1300=dup"});
    EXPECT_EQ(ai::TriggerUsers(d.S(), *d.Trigger("dup")).cellTriggers, 1);
  }
  {
    Doc d(text);
    twoOfAName(d);
    // Renaming the resolving DUP moves the cell trigger with it.
    ai::RenameTrigger(*d.doc, "Edit trigger", d.Trigger("dup"), "moved");
    EXPECT_EQ(Section(d.Text(), "CellTriggers"), Lines{"1300=moved"});
  }
  {
    Doc d(text);
    twoOfAName(d);
    // DUP counts no users, so deleting it asks nothing; afterwards the cell trigger counts for the
    // original dup.
    EXPECT_EQ(ai::TriggerUsers(d.S(), *d.Trigger("dup")).Total(), 0);
    EXPECT_TRUE(ai::DeleteTrigger(*d.doc, "Delete trigger", d.Trigger("dup")));
    EXPECT_TRUE(d.messages.entries.empty());
    EXPECT_EQ(ai::TriggerUsers(d.S(), *d.Trigger("dup")).cellTriggers, 1);
  }
}

TEST(AiEdits, RenamesThatMustNotTouchReferences) {
  struct Row {
    const char* what;
    std::string structures, trigs;
    std::string newName;
    Lines structuresAfter, cellsAfter;
  };
  const std::vector<Row> rows = {
      {"an empty new name keeps the old name in the references",
       "0=USSR,POWR,256,1000,0,alarm,1,0", "alarm=0,2,0,0,1,-1,2,0,-1,0,0,-1,-1,-1,0,-1,-1,-1", "",
       {"0=USSR,POWR,256,1000,0,alarm,1,0"}, {"1300=alarm"}},
      {"a trigger named None: None on a structure means no trigger and stays",
       "0=USSR,POWR,256,1000,0,None,1,0", "None=0,2,0,0,1,-1,2,0,-1,0,0,-1,-1,-1,0,-1,-1,-1", "real",
       {"0=USSR,POWR,256,1000,0,None,1,0"}, {"1300=real"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The cell trigger names alarm in the empty-name row and None in the other, the name of the
    // trigger each row loads.
    const std::string cell = row.newName.empty() ? "alarm" : "None";
    Doc d("[Map]\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n\r\n[STRUCTURES]\r\n" + row.structures +
          "\r\n\r\n[CellTriggers]\r\n1300=" + cell + "\r\n\r\n[Trigs]\r\n" + row.trigs + "\r\n");
    int32_t i = -1;
    // The first trigger in object order, the only one loaded.
    auto* t = static_cast<TTrigger*>(d.S().NextObject(TObjectKind::Trigger, i));
    ASSERT_NE(t, nullptr);
    ai::RenameTrigger(*d.doc, "Edit trigger", t, row.newName);
    // The trigger's own name takes the new value, an empty one included.
    EXPECT_EQ(t->Name, row.newName);
    EXPECT_EQ(Section(d.Text(), "STRUCTURES"), row.structuresAfter);
    EXPECT_EQ(Section(d.Text(), "CellTriggers"), row.cellsAfter);
  }
}

TEST(AiEdits, AnEditThatChangesNothingLeavesNoEntry) {
  Doc d;
  // Edits with copies equal to the stored items must record nothing and leave the document
  // unmodified.
  const TTrigger same = *d.Trigger("alarm");
  ai::EditTrigger(*d.doc, "Edit trigger", d.Trigger("alarm"), same);
  const TTeamType team = *d.Team("strike");
  ai::EditTeamType(*d.doc, "Edit team type", d.Team("strike"), team);
  EXPECT_EQ(d.doc->History().Count(), 0u);
  EXPECT_FALSE(d.doc->Modified());
  // A changed reference alone is a change, although the line's stale numbers look the same.
  TTrigger edited = same;
  // Only the team reference changes; the saved line then names guards by its position 0, where
  // strike was 1.
  edited.Action1Team = "guards";
  ai::EditTrigger(*d.doc, "Edit trigger", d.Trigger("alarm"), edited);
  EXPECT_EQ(d.doc->History().Count(), 1u);
  // Index 1 is alarm, second in the saved order after chain.
  EXPECT_EQ(Section(d.Text(), "Trigs")[1], "alarm=0,2,0,0,1,-1,2,0,-1,0,7,0,-1,-1,0,-1,-1,-1");
}

}  // namespace
