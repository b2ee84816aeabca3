// The undo history and the basic operations: exact undo and redo, the modified flag, transactions.
#include <gtest/gtest.h>

#include <memory>

#include "core/Messages.h"
#include "edit/ObjectCopy.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "testutil/TestUtil.h"

namespace {

// messages is declared before scoped, so the sink exists before it is installed for the fixture's
// lifetime; announced keeps every change code the document's listener reports, in order.
struct Doc {
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TScenarioDocument> doc;
  std::vector<int32_t> announced;
  Doc() {
    auto s = std::make_unique<TScenario>("iron_pass.ini");
    s->GetIni(testutil::ReadFile(testutil::Fixture("scenario/iron_pass.ini")));
    doc = std::make_unique<TScenarioDocument>(std::move(s));
    doc->AddListener([this](int32_t c) { announced.push_back(c); });
  }
  // The saved text is the whole scenario as it would be written, so comparing it checks undo and
  // redo exactly.
  std::string Text() { return doc->SavedText(); }
};

// Each row is one edit: it must change the text, set the modified flag and leave exactly one
// entry, undo to the loaded text, redo to the same edited text and undo again.
TEST(EditHistory, EditsUndoToTheExactTextAndRedoToTheEditedText) {
  struct Row {
    const char* name;
    std::function<void(TScenarioDocument&)> edit;
  };
  const Row rows[] = {
      {"ground", [](TScenarioDocument& d) { edits::SetGround(d, "Paint", {{130, 5, 2}, {131, 5, 3}, {130, 6, 0}}); }},
      {"insert", [](TScenarioDocument& d) { edits::InsertObject(d, "Place", new TTerrain(200, 3)); }},
      {"remove",
       [](TScenarioDocument& d) {
         int32_t i = -1;
         // The first building or unit found is removed; a failed assertion fails the test and
         // leaves the lambda without an edit.
         TIniObject* o = d.Scenario().NextObject(TObjectKind::Building | TObjectKind::Unit, i);
         ASSERT_NE(o, nullptr);
         edits::RemoveObject(d, "Delete", o);
       }},
      {"map rect", [](TScenarioDocument& d) { edits::SetMapRect(d, "Bounds", 3, 4, 50, 60); }},
      {"two in one scope",
       [](TScenarioDocument& d) {
         // The scope gathers both edits, each with its own name, into a single entry named Both,
         // so this row also expects a count of one.
         TEditScope scope(d, "Both");
         edits::InsertObject(d, "Place", new TTerrain(300, 1));
         edits::SetGround(d, "Paint", {{300, 7, 1}});
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Doc d;
    const std::string before = d.Text();
    r.edit(*d.doc);
    const std::string edited = d.Text();
    ASSERT_NE(edited, before);
    EXPECT_TRUE(d.doc->Modified());
    EXPECT_EQ(d.doc->History().Count(), 1u);
    ASSERT_TRUE(d.doc->Undo());
    EXPECT_EQ(d.Text(), before);
    EXPECT_FALSE(d.doc->Modified());
    ASSERT_TRUE(d.doc->Redo());
    EXPECT_EQ(d.Text(), edited);
    ASSERT_TRUE(d.doc->Undo());
    EXPECT_EQ(d.Text(), before);
  }
}

TEST(EditHistory, ModifiedFollowsTheSavedPosition) {
  Doc d;
  testutil::TempDir dir;
  auto paint = [&](uint16_t t) { edits::SetGround(*d.doc, "Paint", {{500, t, 0}}); };
  EXPECT_FALSE(d.doc->Modified());
  paint(3);
  paint(4);
  EXPECT_TRUE(d.doc->Modified());
  // Saving marks the current position in the history as the saved one.
  ASSERT_TRUE(d.doc->Save(dir.str() + "/"));
  EXPECT_FALSE(d.doc->Modified());
  d.doc->Undo();
  EXPECT_TRUE(d.doc->Modified());
  d.doc->Redo();
  EXPECT_FALSE(d.doc->Modified());  // back at the saved state
  d.doc->Undo();
  // Undoing to the state after paint(3) and then painting discards the redo of paint(4), so no
  // later undo or redo returns to the saved text.
  paint(9);  // a new branch: the saved state cannot come back
  EXPECT_TRUE(d.doc->Modified());
  d.doc->Undo();
  EXPECT_TRUE(d.doc->Modified());
}

TEST(EditHistory, NothingChangedLeavesNoEntryAndAnnouncesNothing) {
  Doc d;
  const uint16_t t = d.doc->Scenario().Templates[77];
  const uint8_t i = d.doc->Scenario().Icons[77];
  // Cell 77 gets the values it already has, and -1 and 16384 lie outside the cells 0 to 16383 of a
  // 128 x 128 map, so none of the three cells is a change.
  edits::SetGround(*d.doc, "Paint", {{77, t, i}, {-1, 1, 1}, {16384, 1, 1}});
  // Setting the bounds to their current values is also no change.
  edits::SetMapRect(*d.doc, "Bounds", d.doc->Scenario().MapX, d.doc->Scenario().MapY, d.doc->Scenario().MapWidth,
                    d.doc->Scenario().MapHeight);
  { TEditScope empty(*d.doc, "Nothing"); }
  // The empty scope, the unchanged cell and the unchanged bounds add no entry, keep the flag clear
  // and send no announcement.
  EXPECT_EQ(d.doc->History().Count(), 0u);
  EXPECT_FALSE(d.doc->Modified());
  EXPECT_TRUE(d.announced.empty());
}

// OK on an object dialog that changed nothing: the write-back leaves no entry and the scenario
// unchanged; a change of one field is one entry.
TEST(EditHistory, WritingBackAnUnchangedObjectIsNoChange) {
  Doc d;
  TScenario& s = d.doc->Scenario();
  for (const int32_t kind : {TObjectKind::Building, TObjectKind::Unit, TObjectKind::Vessel, TObjectKind::Infantry,
                             TObjectKind::Base}) {
    SCOPED_TRACE(kind);
    int32_t index = -1;
    // The first object of each kind; every kind in the list is treated as a house object.
    auto* object = static_cast<THouseMapObject*>(s.NextObject(kind, index));
    ASSERT_NE(object, nullptr);
    const std::string before = d.Text();
    // The clone comes back as a plain ini object and is narrowed to a map object; a base entry is
    // written back with its place in the plan, any other object by replacement.
    auto write = [&](std::unique_ptr<TIniObject> copy, int32_t priority) {
      std::unique_ptr<TMapObject> edited(static_cast<TMapObject*>(copy.release()));
      if (kind == TObjectKind::Base)
        edits::EditBaseEntry(*d.doc, "Edit", object, std::move(edited), priority);
      else
        edits::ReplaceObject(*d.doc, "Edit", object, std::move(edited));
    };
    // An exact clone with the object's own number as its place: nothing differs, so nothing is
    // recorded or announced.
    write(CloneObject(*object), object->Number);
    EXPECT_EQ(d.doc->History().Count(), 0u);
    EXPECT_FALSE(d.doc->Modified());
    EXPECT_TRUE(d.announced.empty());
    EXPECT_EQ(d.Text(), before);

    // Another owner; for a base entry (which has none), another place in the plan.
    std::unique_ptr<TIniObject> changed = CloneObject(*object);
    // House 1 becomes 2 and any other becomes 1; for a base entry the place changes instead, 0 to
    // 2 and any other to 0, so each kind has exactly one changed field.
    static_cast<THouseMapObject&>(*changed).House = object->House == 1 ? 2 : 1;
    write(std::move(changed), object->Number == 0 ? 2 : 0);
    EXPECT_EQ(d.doc->History().Count(), 1u);
    EXPECT_TRUE(d.doc->Modified());
    EXPECT_NE(d.Text(), before);
    d.doc->Undo();
    EXPECT_EQ(d.Text(), before);
    // Cleared so the next kind again starts from no entries and no announcements.
    d.doc->History().Clear();
    d.announced.clear();
  }
}

TEST(EditHistory, StrokeOfCellsIsOneEntryKeepingEachCellsFirstBefore) {
  Doc d;
  const std::string before = d.Text();
  d.doc->History().Begin("Stroke");
  // Fifty paints over the seven cells 1000 to 1006 inside one open transaction; undoing to the
  // loaded text shows each cell kept the value it had before its first paint, not before its last.
  for (int k = 0; k < 50; ++k) edits::SetGround(*d.doc, "Paint", {{1000 + k % 7, static_cast<uint16_t>(k % 5 + 1), 0}});
  EXPECT_TRUE(d.announced.empty());  // announced when the stroke ends
  // Commit closes the transaction, announces once and returns the kinds of change it holds, here
  // ground only.
  EXPECT_EQ(d.doc->History().Commit(), TChange::Ground);
  EXPECT_EQ(d.doc->History().Count(), 1u);
  EXPECT_EQ(d.doc->History().UndoName(), "Stroke");
  d.doc->Undo();
  EXPECT_EQ(d.Text(), before);
}

TEST(EditHistory, RollbackRevertsTheOpenTransactionAndKeepsItOpen) {
  Doc d;
  const std::string before = d.Text();
  auto& h = d.doc->History();
  h.Begin("Place");
  edits::InsertObject(*d.doc, "Place", new TTerrain(2000, 2));
  // Rollback undoes what the open transaction recorded but leaves it open, so the next insert
  // joins the same transaction; Cancel then reverts that and closes it with no entry.
  h.Rollback(d.doc->Scenario());
  EXPECT_TRUE(h.InTransaction());
  EXPECT_EQ(d.Text(), before);
  edits::InsertObject(*d.doc, "Place", new TTerrain(2001, 2));
  h.Cancel(d.doc->Scenario());
  EXPECT_FALSE(h.InTransaction());
  EXPECT_EQ(h.Count(), 0u);
  EXPECT_EQ(d.Text(), before);
  EXPECT_FALSE(d.doc->Modified());
}

TEST(EditHistory, OldEntriesAreDroppedPastTheLimit) {
  // A history that keeps at most 200 entries; each push beyond that drops the oldest.
  TEditHistory h(200);
  TScenario s("x.ini");
  // A step that only counts: redo adds one and undo takes one; push adds the first one itself,
  // before recording, as an edit applies its change and then records it.
  struct Counter : TEditStep {
    int& value;
    explicit Counter(int& v) : value(v) {}
    void Undo(TScenario&) override { --value; }
    void Redo(TScenario&) override { ++value; }
    int32_t Changes() const override { return TChange::Ground; }
  };
  int value = 0;
  const auto push = [&value](TEditHistory& history, const std::string& name) {
    history.Begin(name);
    ++value;
    history.Record(std::make_unique<Counter>(value));
    history.Commit();
  };
  // Value reaches 250 and entries 0 to 49 are dropped.
  for (int k = 0; k < 250; ++k) push(h, "Count " + std::to_string(k));
  EXPECT_EQ(h.Count(), 200u);
  EXPECT_FALSE(h.IsClean());  // the loaded state fell off the end
  int undone = 0;
  while (h.Undo(s)) ++undone;
  EXPECT_EQ(undone, 200);
  EXPECT_EQ(value, 50);
  EXPECT_EQ(h.RedoName(), "Count 50");
  EXPECT_FALSE(h.IsClean());  // the oldest kept entry is not the loaded state

  // Saved at the newest entry; edits after it push old entries out and the saved position moves
  // down with the entries: it is reached again by undoing exactly those edits.
  while (h.Redo(s)) {
  }
  h.SetClean();
  // Each push after saving drops the oldest entry, and the saved position moves down with the
  // entries, so it stays as many undos below the newest as there were edits since the save.
  for (int k = 0; k < 10; ++k) {
    push(h, "After saving " + std::to_string(k));
    EXPECT_FALSE(h.IsClean()) << k;
  }
  EXPECT_EQ(h.Count(), 200u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_FALSE(h.IsClean()) << k;
    ASSERT_TRUE(h.Undo(s));
  }
  // Exactly ten undos reach the saved position; one more leaves it.
  EXPECT_TRUE(h.IsClean());
  ASSERT_TRUE(h.Undo(s));
  EXPECT_FALSE(h.IsClean());

  // Saved after the entry that is dropped next: the saved state is then the one below the oldest
  // kept entry, reached by undoing all of them.
  TEditHistory small(3);
  // Saved is the only entry when the history is marked clean; the three pushes after it drop
  // Saved, so the clean state is the one below B.
  push(small, "Saved");
  small.SetClean();
  for (const char* name : {"B", "C", "D"}) push(small, name);
  EXPECT_EQ(small.Count(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(small.IsClean()) << k;
    ASSERT_TRUE(small.Undo(s));
  }
  EXPECT_FALSE(small.CanUndo());
  EXPECT_EQ(small.RedoName(), "B");
  // Only after all three kept entries are undone is the history clean again.
  EXPECT_TRUE(small.IsClean());
}

}  // namespace
