// Operations on the selection: each one entry whose undo gives back the exact saved text and object
// order, and whose redo gives back the text and order after it.
#include <gtest/gtest.h>

#include <functional>

#include "SelectionHarness.h"
#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "edit/ScenarioEdits.h"
#include "edit/Selection.h"
#include "edit/SelectionEdits.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"

using namespace edittest;

namespace {

using Doc = TSmallDoc;

// Kind bits, or-ed into masks for SelectAll and used as the kind in Select's entries.
constexpr int32_t U = TObjectKind::Unit, I = TObjectKind::Infantry, B = TObjectKind::Building,
                  W = TObjectKind::WayPoint, C = TObjectKind::CellTrigger, E = TObjectKind::Base;

// Catalogue indexes looked up by name; the test asserts that Spain and Sticky are not negative
// before the cases rely on them.
int House(const char* name) { return HouseNames.IndexByName(name); }
int Mission(const char* name) { return MissionNames.IndexByName(name); }

}  // namespace

// Each case selects, snapshots the saved text, the object dump, the selection and the history
// index, then runs the operation. It checks the listed sections and the selection counts. An empty
// entry must leave the history index and text unchanged. Otherwise exactly one entry must appear,
// undo must restore the text, object order and very same selected objects, and redo the state
// after.
TEST(SelectionEdits, EachOperationIsOneEntryUndoneAndRedoneExactly) {
  using TRun = std::function<void(Doc&, selection::TObjectClip&)>;
  struct Case {
    const char* what;
    TRun setup;  // selects (and may make entries of its own)
    TRun op;     // the operation
    const char* entry;  // its entry's name; "" when it must change nothing
    std::vector<std::pair<std::string, std::string>> sections;  // after the operation
    const char* selectedAfter;  // the selection's counts after it
  };
  using selection::TObjectClip;
  // Stops the test if a name is missing, so no case runs with a negative index.
  ASSERT_GE(House("Spain"), 0);
  ASSERT_GE(Mission("Sticky"), 0);
  ASSERT_GE(UnitTypes.IndexByID("1TNK"), 0);
  // Cells are row*128 + column, for example unit 10,5 is 650. After a delete the remaining unit is
  // renumbered from 0, while the remaining waypoint keeps number 1.
  const Case cases[] = {
      {"delete a unit, the infantry, a waypoint and the cell trigger",
       [](Doc& d, TObjectClip&) { d.Select({{U, 10, 5}, {I, 4, 7}, {W, 80, 15}, {C, 104, 7}}); },
       [](Doc& d, TObjectClip&) { selection::Delete(*d.doc); }, "Delete selection",
       {{"UNITS", "0=USSR,3TNK,128,655,128,Hunt,None\r\n"}, {"INFANTRY", ""}, {"Waypoints", "1=2010\r\n"}, {"CellTriggers", ""}},
       "nothing"},
      {"move three east and two south",
       [](Doc& d, TObjectClip&) { d.Select({{U, 10, 5}, {U, 15, 5}, {I, 4, 7}, {W, 90, 15}}); },
       [](Doc& d, TObjectClip&) { EXPECT_EQ(selection::Move(*d.doc, 3, 2).y, 2); }, "Move selection",
       {{"UNITS", "0=Greece,2TNK,256,909,64,Guard,alarm\r\n1=USSR,3TNK,128,914,128,Hunt,None\r\n"},
        {"INFANTRY", "0=Greece,E1,256,1159,1,Guard,0,None\r\n"},
        {"Waypoints", "0=2000\r\n1=2269\r\n"}},
       "2 units, 1 infantry and 1 waypoint"},
      {"a unit moved onto another one deletes it", [](Doc& d, TObjectClip&) { d.Select({{U, 10, 5}}); },
       [](Doc& d, TObjectClip&) { selection::Move(*d.doc, 5, 0); }, "Move selection",
       {{"UNITS", "0=Greece,2TNK,256,655,64,Guard,alarm\r\n"}}, "1 unit"},
      {"a selected unit moves along instead", [](Doc& d, TObjectClip&) { d.Select({{U, 10, 5}, {U, 15, 5}}); },
       [](Doc& d, TObjectClip&) { selection::Move(*d.doc, 5, 0); }, "Move selection",
       {{"UNITS", "0=Greece,2TNK,256,655,64,Guard,alarm\r\n1=USSR,3TNK,128,660,128,Hunt,None\r\n"}}, "2 units"},
      {"the map's edges stop the whole group", [](Doc& d, TObjectClip&) { d.Select({{U, 10, 5}, {B, 120, 10}}); },
       [](Doc& d, TObjectClip&) {
         // The group moves by one offset, cut to what its most limited member allows. The
         // structure at column 120 can go 7 east, to column 127. The unit at row 5 can go 5 north.
         // So the unit lands on 0*128 + 17 and the structure on 5*128 + 127 = 767.
         const TPoint moved = selection::Move(*d.doc, 20, -10);
         EXPECT_EQ(moved.x, 7);
         EXPECT_EQ(moved.y, -5);
       },
       "Move selection",
       {{"UNITS", "0=Greece,2TNK,256,17,64,Guard,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n"},
        {"STRUCTURES", "0=Greece,FACT,256,767,0,None,1,0\r\n"}},
       "1 structure and 1 unit"},
      {"a move the edge cuts to nothing changes nothing",
       [](Doc& d, TObjectClip&) {
         // Setup already pushes the structure to column 127 in an entry of its own. The
         // operation's one-column move is then cut to 0 and must make no entry.
         d.Select({{B, 120, 10}});
         selection::Move(*d.doc, 7, 0);
       },
       [](Doc& d, TObjectClip&) { EXPECT_EQ(selection::Move(*d.doc, 1, 0).x, 0); }, "", {}, "1 structure"},
      {"mass edit: house and trigger of structures, units, infantry; the cell trigger too",
       [](Doc& d, TObjectClip&) { d.sel().SelectAll(B | U | I | C); },
       [](Doc& d, TObjectClip&) {
         // MassEdit returns how many objects changed: 2 units, 1 infantry, 1 structure and the
         // cell trigger make 5. The cell trigger takes only the trigger, having no house.
         selection::TFieldChanges c;
         c.House = House("Spain");
         c.Trigger = "boom";
         EXPECT_EQ(selection::MassEdit(*d.doc, c), 5);
       },
       "Edit selection",
       {{"UNITS", "0=Spain,2TNK,256,650,64,Guard,boom\r\n1=Spain,3TNK,128,655,128,Hunt,boom\r\n"},
        {"INFANTRY", "0=Spain,E1,256,900,1,Guard,0,boom\r\n"},
        {"STRUCTURES", "0=Spain,FACT,256,1400,0,boom,1,0\r\n"},
        {"CellTriggers", "1000=boom\r\n"}},
       "1 structure, 2 units, 1 infantry and 1 cell trigger"},
      {"mass edit: fields only some objects have, and no trigger", [](Doc& d, TObjectClip&) { d.sel().SelectAll(B | U | C); },
       [](Doc& d, TObjectClip&) {
         // Each object takes only the fields it has. Units take facing and mission, and the
         // structure takes facing and rebuild. The trigger "None" replaces the 2TNK's "alarm", yet
         // the cell trigger keeps "alarm". So only the 2 units and the structure count, giving 3.
         selection::TFieldChanges c;
         c.Mission = Mission("Sticky");
         c.Rebuild = 1;
         c.Facing = 32;
         c.Trigger = "None";
         EXPECT_EQ(selection::MassEdit(*d.doc, c), 3);
       },
       "Edit selection",
       {{"UNITS", "0=Greece,2TNK,256,650,32,Sticky,None\r\n1=USSR,3TNK,128,655,32,Sticky,None\r\n"},
        {"STRUCTURES", "0=Greece,FACT,256,1400,32,None,1,1\r\n"},
        {"CellTriggers", "1000=alarm\r\n"}},
       "1 structure, 2 units and 1 cell trigger"},
      {"mass edit to the values the objects have changes nothing", [](Doc& d, TObjectClip&) { d.Select({{U, 15, 5}}); },
       [](Doc& d, TObjectClip&) {
         // Both values already match the unit's house and mission, so nothing counts and no entry
         // is made.
         selection::TFieldChanges c;
         c.House = House("USSR");
         c.Mission = Mission("Hunt");
         EXPECT_EQ(selection::MassEdit(*d.doc, c), 0);
       },
       "", {}, "1 unit"},
      {"mass edit with a value out of range changes nothing", [](Doc& d, TObjectClip&) { d.sel().SelectAll(U); },
       [](Doc& d, TObjectClip&) {
         // Strength 257 is out of range, so the whole change is refused, the valid house included.
         selection::TFieldChanges c;
         c.House = House("Spain");
         c.Strength = 257;
         EXPECT_EQ(selection::MassEdit(*d.doc, c), 0);
       },
       "", {}, "2 units"},
      {"replace the type of the units, not of the structure", [](Doc& d, TObjectClip&) { d.sel().SelectAll(U | B); },
       [](Doc& d, TObjectClip&) {
         // Only objects of kind U are retyped; the selected structure keeps FACT and does not
         // count as refused.
         const auto r = selection::ReplaceType(*d.doc, U, UnitTypes.IndexByID("1TNK"));
         EXPECT_EQ(r.Replaced, 2);
         EXPECT_EQ(r.Refused, 0);
       },
       "Replace type",
       {{"UNITS", "0=Greece,1TNK,256,650,64,Guard,alarm\r\n1=USSR,1TNK,128,655,128,Hunt,None\r\n"},
        {"STRUCTURES", "0=Greece,FACT,256,1400,0,None,1,0\r\n"}},
       "1 structure and 2 units"},
      {"copy and paste in the same scenario keeps triggers and cell triggers, not a placed waypoint",
       [](Doc& d, TObjectClip& clip) {
         // A unit, the cell trigger, a placed waypoint and a base entry; the copy spans columns 2
         // to 104 and rows 5 to 15.
         d.Select({{U, 10, 5}, {C, 104, 7}, {W, 80, 15}, {E, 2, 11}});
         // Pasted at (30, 40), a group 102 columns wide would pass column 127, so it starts at
         // column 25. The tank lands at 25 + 8 = 33, cell 5153. The cell trigger lands at column
         // 127, row 42, cell 5503. The base entry lands at 25, 46, cell 5913. The placed waypoint
         // is not pasted.
         selection::Copy(*d.doc, clip);
       },
       [](Doc& d, TObjectClip& clip) { EXPECT_EQ(selection::Paste(*d.doc, clip, 30, 40), 3); }, "Paste selection",
       {{"UNITS", "0=Greece,2TNK,256,650,64,Guard,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n"
                  "2=Greece,2TNK,256,5153,64,Guard,alarm\r\n"},
        {"CellTriggers", "1000=alarm\r\n5503=alarm\r\n"},
        {"Waypoints", "0=2000\r\n1=2010\r\n"},
        {"Base", "000=FACT,1400\r\n001=POWR,1410\r\n002=POWR,5913\r\nCount=3\r\nPlayer=Greece\r\n"}},
       "1 base entry, 1 unit and 1 cell trigger"},
      {"cut", [](Doc& d, TObjectClip&) { d.Select({{U, 15, 5}, {W, 80, 15}}); },
       [](Doc& d, TObjectClip& clip) { selection::Cut(*d.doc, clip); }, "Cut selection",
       {{"UNITS", "0=Greece,2TNK,256,650,64,Guard,alarm\r\n"}, {"Waypoints", "1=2010\r\n"}}, "nothing"},
      {"paste after a cut places the waypoint, kept on the map",
       [](Doc& d, TObjectClip& clip) {
         // Cutting takes the unit at 15,5 and waypoint 0 at 80,15; the waypoint is 65 columns
         // right and 10 rows below the unit.
         d.Select({{U, 15, 5}, {W, 80, 15}});
         selection::Cut(*d.doc, clip);
       },
       [](Doc& d, TObjectClip& clip) { EXPECT_EQ(selection::Paste(*d.doc, clip, 0, 126), 2); }, "Paste selection",
       {{"UNITS", "0=Greece,2TNK,256,650,64,Guard,alarm\r\n1=USSR,3TNK,128,14976,128,Hunt,None\r\n"},
        {"Waypoints", "1=2010\r\n0=16321\r\n"}},  // in map order
       "1 unit and 1 waypoint"},
      {"paste at the map's corner keeps the group's shape on the map",
       [](Doc& d, TObjectClip& clip) {
         // The group spans columns 4 to 15 and rows 5 to 7. Pasted at (127, 127) it is pulled back
         // to start at column 116, row 125. The unit lands at (127, 125), cell 16127, and the
         // soldier at (116, 127), cell 16372.
         d.Select({{U, 15, 5}, {I, 4, 7}});
         selection::Copy(*d.doc, clip);
       },
       [](Doc& d, TObjectClip& clip) { EXPECT_EQ(selection::Paste(*d.doc, clip, 127, 127), 2); }, "Paste selection",
       {{"UNITS", "0=Greece,2TNK,256,650,64,Guard,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n"
                  "2=USSR,3TNK,128,16127,128,Hunt,None\r\n"},
        {"INFANTRY", "0=Greece,E1,256,900,1,Guard,0,None\r\n1=Greece,E1,256,16372,1,Guard,0,None\r\n"}},
       "1 unit and 1 infantry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doc d;
    TObjectClip clip;
    c.setup(d, clip);
    // Taken after setup, so entries made by setup itself are not counted against the operation.
    const std::string before = d.doc->SavedText(), beforeDump = Dump(d.s());
    const std::vector<TMapObject*> selectedBefore = d.sel().Objects();
    const size_t index = d.doc->History().Index();
    c.op(d, clip);
    const std::string after = d.doc->SavedText(), afterDump = Dump(d.s());
    const std::vector<TMapObject*> selectedAfter = d.sel().Objects();
    // Only the listed sections are compared; the rest is covered by the undo and redo checks.
    for (const auto& [section, body] : c.sections) EXPECT_EQ(Section(after, section), body) << section;
    EXPECT_EQ(d.sel().Counts().Text(), c.selectedAfter);
    if (std::string(c.entry).empty()) {
      EXPECT_EQ(d.doc->History().Index(), index);
      EXPECT_EQ(after, before);
      continue;
    }
    // ASSERT, because Undo below would otherwise take back an entry that setup made.
    ASSERT_EQ(d.doc->History().Index(), index + 1);
    EXPECT_EQ(d.doc->History().UndoName(), c.entry);
    ASSERT_TRUE(d.doc->Undo());
    EXPECT_EQ(d.doc->SavedText(), before) << "undo gives back the exact text";
    EXPECT_EQ(Dump(d.s()), beforeDump) << "and the very objects in their order";
    // Compared as pointers, so undo must bring back the very objects, not copies of them.
    EXPECT_EQ(d.sel().Objects(), selectedBefore);
    ASSERT_TRUE(d.doc->Redo());
    EXPECT_EQ(d.doc->SavedText(), after) << "redo gives back the exact text";
    EXPECT_EQ(Dump(d.s()), afterDump);
    EXPECT_EQ(d.sel().Objects(), selectedAfter);
  }
}

// Drag offsets are measured from where the drag began, not added up. To(5, 0) puts the tank on the
// other one, which is removed. To(6, -9) leaves that cell, so the other tank returns at 655. The
// top edge limits the move to 5 rows, to cell 16. Only End makes an entry.
TEST(SelectionEdits, ADragShowsTheMoveAndEndsAsOneEntry) {
  Doc d;
  const std::string before = d.doc->SavedText();
  d.Select({{U, 10, 5}});
  selection::TSelectionDrag drag;
  ASSERT_TRUE(drag.Begin(*d.doc));
  // A second drag on the same document is refused while the first is active.
  EXPECT_FALSE(selection::TSelectionDrag().Begin(*d.doc)) << "one drag at a time";
  // Over the other tank, which makes way, then past it, which brings it back.
  EXPECT_EQ(drag.To(5, 0).x, 5);
  EXPECT_EQ(Section(d.doc->SavedText(), "UNITS"), "0=Greece,2TNK,256,655,64,Guard,alarm\r\n");
  EXPECT_EQ(drag.To(6, -9).y, -5) << "the top edge stops it";
  EXPECT_EQ(Section(d.doc->SavedText(), "UNITS"),
            "0=Greece,2TNK,256,16,64,Guard,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n");
  drag.End();
  EXPECT_FALSE(drag.Active());
  EXPECT_EQ(d.doc->History().Index(), 1u);
  EXPECT_EQ(d.doc->History().UndoName(), "Move selection");
  EXPECT_EQ(d.sel().Counts().Text(), "1 unit");
  ASSERT_TRUE(d.doc->Undo());
  EXPECT_EQ(d.doc->SavedText(), before);

  // Taken back, or ended where it began: no entry.
  ASSERT_TRUE(drag.Begin(*d.doc));
  // Cancel puts everything back. The drag after it ends at (0, 0), where it began, so neither
  // makes an entry.
  drag.To(3, 3);
  drag.Cancel();
  ASSERT_TRUE(drag.Begin(*d.doc));
  drag.To(3, 3);
  drag.To(0, 0);
  drag.End();
  EXPECT_EQ(d.doc->SavedText(), before);
  EXPECT_EQ(d.doc->History().Index(), 0u);
  // No entry was made, so the earlier undone move is still there to redo.
  EXPECT_TRUE(d.doc->History().CanRedo()) << "the undone move is still there to redo";
  d.sel().Clear();
  // With nothing selected there is nothing to drag, so Begin refuses.
  EXPECT_FALSE(drag.Begin(*d.doc)) << "nothing selected, nothing to drag";
}

TEST(SelectionEdits, SharedFieldsShowSeveralWhereValuesDiffer) {
  Doc d;
  struct Case {
    const char* what;
    int32_t kinds;
    // House, strength, facing, mission, sellable, rebuild, trigger: "-" the field does not apply,
    // "(several)", or the shared value.
    std::vector<std::string> expected;
  };
  const int greece = House("Greece");
  const auto text = [](const selection::TSharedField<int32_t>& f) {
    return !f.Applies ? std::string("-") : f.Several ? std::string(selection::SeveralText) : std::to_string(f.Value);
  };
  // A field applies when any selected object has it and shows "(several)" when those objects
  // differ. A structure and the infantry agree on all seven fields, the mission coming from the
  // infantry and sellable and rebuild from the structure.
  const Case cases[] = {
      {"nothing selected", 0, {"-", "-", "-", "-", "-", "-", "-"}},
      {"two units", U, {"(several)", "(several)", "(several)", "(several)", "-", "-", "(several)"}},
      {"a structure and the infantry", B | I,
       {std::to_string(greece), "256", "0", std::to_string(Mission("Guard")), "1", "0", "None"}},
      {"the cell trigger alone", C, {"-", "-", "-", "-", "-", "-", "alarm"}},
      {"base entries and terrain have none of the fields", E | TObjectKind::Terrain, {"-", "-", "-", "-", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    d.sel().Clear();
    if (c.kinds) d.sel().SelectAll(c.kinds);
    const selection::TSharedFields f = selection::SharedFields(*d.doc);
    // The trigger is a string, so it is formatted here rather than with text.
    const std::string trigger = !f.Trigger.Applies ? "-" : f.Trigger.Several ? selection::SeveralText : f.Trigger.Value;
    const std::vector<std::string> got = {text(f.House),    text(f.Strength), text(f.Facing), text(f.Mission),
                                          text(f.Sellable), text(f.Rebuild),  trigger};
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(SelectionEdits, PasteIntoAnotherScenarioFollowsTheBlockRules) {
  Doc from, to, winter("WINTER");
  selection::TObjectClip clip;
  EXPECT_FALSE(selection::CanPaste(*to.doc, clip)) << "nothing copied yet";
  from.Select({{U, 10, 5}, {C, 104, 7}, {W, 80, 15}, {E, 2, 11}, {I, 4, 7}});
  selection::Copy(*from.doc, clip);
  EXPECT_EQ(clip.Objects.size(), 5u);
  EXPECT_TRUE(selection::CanPaste(*to.doc, clip));
  // The winter scenario refuses the clip, and Paste returns 0 without making an undo entry.
  EXPECT_FALSE(selection::CanPaste(*winter.doc, clip)) << "theater 2 takes only what was copied there";
  EXPECT_EQ(selection::Paste(*winter.doc, clip, 30, 40), 0);
  EXPECT_FALSE(winter.doc->History().CanUndo());

  const std::string before = to.doc->SavedText();
  // Relative to the top-left (2, 5): the tank (8, 0), the soldier (2, 2), the base entry (0, 6);
  // the cell trigger and the waypoint stay behind, the tank loses its trigger.
  EXPECT_EQ(selection::Paste(*to.doc, clip, 30, 40), 3);
  const std::string after = to.doc->SavedText();
  EXPECT_EQ(Section(after, "UNITS"), "0=Greece,2TNK,256,650,64,Guard,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n"
                                     "2=Greece,2TNK,256,5158,64,Guard,None\r\n");
  EXPECT_EQ(Section(after, "INFANTRY"), "0=Greece,E1,256,900,1,Guard,0,None\r\n1=Greece,E1,256,5408,1,Guard,0,None\r\n");
  EXPECT_EQ(Section(after, "Base"), "000=FACT,1400\r\n001=POWR,1410\r\n002=POWR,5918\r\nCount=3\r\nPlayer=Greece\r\n");
  EXPECT_EQ(Section(after, "CellTriggers"), "1000=alarm\r\n");
  EXPECT_EQ(Section(after, "Waypoints"), "0=2000\r\n1=2010\r\n");
  EXPECT_EQ(to.sel().Counts().Text(), "1 base entry, 1 unit and 1 infantry");
  // Undo restores the text and leaves nothing selected, since the pasted objects are gone.
  ASSERT_TRUE(to.doc->Undo());
  EXPECT_EQ(to.doc->SavedText(), before);
  EXPECT_TRUE(to.sel().Empty());
  // The clip outlives the scenario it came from; pasting back into that one keeps the trigger.
  from.doc->Selection().Clear();
  // The cell trigger comes along (its column 104 keeps the group 102 columns wide: from column 25).
  EXPECT_EQ(selection::Paste(*from.doc, clip, 30, 40), 4);
  // Four of the five come back: the placed waypoint still stays behind. The tank keeps "alarm" and
  // lands at column 33, as in the same-scenario paste above.
  EXPECT_EQ(Section(from.doc->SavedText(), "UNITS"),
            "0=Greece,2TNK,256,650,64,Guard,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n"
            "2=Greece,2TNK,256,5153,64,Guard,alarm\r\n");
  // The pasted cell trigger lights up with the others of its trigger.
  from.doc->View().SelectedCellTrigger = "ALARM";
  // The cell trigger lands at column 127, row 42. The view names "ALARM" while the cell trigger
  // holds "alarm", so this expects the match to ignore case.
  EXPECT_TRUE(static_cast<TCellTrigger*>(from.At(C, 127, 42))->Marked(from.doc->View().Marks()));
}
