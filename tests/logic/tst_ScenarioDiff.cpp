// The semantic diff on loaded scenarios: the ground and the overlays (which only the packs carry),
// when a trigger counts as renamed, the cells a change is about, and a busy demo scenario saved with
// its records in another order. The exact lines of each kind of section: the fixtures of
// tests/tools/tst_GraphDiffCommands.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "demodata/DemoScenarios.h"
#include "logic/ScenarioDiff.h"
#include "scenario/MapObjects.h"
#include "scenario/Trigger.h"
#include "testutil/LoadedScenario.h"
#include "testutil/TestUtil.h"

using logic::DiffScenarios;
using logic::TScenarioDiff;
using testutil::TLoadedScenario;

namespace {

std::vector<std::string> Lines(const TScenarioDiff& diff) {
  std::vector<std::string> lines;
  for (const logic::TDiffEntry& e : diff.Entries) lines.push_back(logic::DiffLine(e));
  return lines;
}

int32_t Cell(int32_t x, int32_t y) { return y * ScenarioMapSize + x; }

const char* const Plain = "[Map]\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n\r\n";

}  // namespace

TEST(ScenarioDiff, GroundIsACountOfCellsAndTheirBox) {
  TLoadedScenario a(Plain), b(Plain);
  EXPECT_TRUE(DiffScenarios(a.Scenario, b.Scenario).Equal());
  b.Scenario.Templates[static_cast<size_t>(Cell(5, 6))] = 1;
  b.Scenario.Templates[static_cast<size_t>(Cell(7, 6))] = 1;
  b.Scenario.Icons[static_cast<size_t>(Cell(6, 9))] = 3;  // the icon alone counts too
  const TScenarioDiff diff = DiffScenarios(a.Scenario, b.Scenario);
  EXPECT_EQ(Lines(diff), (std::vector<std::string>{"MapPack: changed: 3 cells in (5, 6)-(7, 9)"}));
  EXPECT_EQ(diff.GroundCells, (std::vector<int32_t>{Cell(5, 6), Cell(7, 6), Cell(6, 9)}));
  EXPECT_EQ(diff.ChangedCells(), diff.GroundCells);
  EXPECT_EQ(Lines(DiffScenarios(b.Scenario, a.Scenario)), Lines(diff));
}

// Overlays are map objects matched by cell and type: ore that grew is one removed and one added.
TEST(ScenarioDiff, OverlaysAreMatchedByCellAndType) {
  TLoadedScenario a(Plain), b(Plain);
  const int32_t gold1 = OverlayTypes.IndexByID("GOLD01"), gold2 = OverlayTypes.IndexByID("GOLD02");
  ASSERT_GE(gold1, 0);
  ASSERT_GE(gold2, 0);
  a.Scenario.InsertObject(new TOverlay(Cell(10, 10), gold1));
  a.Scenario.InsertObject(new TOverlay(Cell(11, 10), gold1));
  b.Scenario.InsertObject(new TOverlay(Cell(11, 10), gold1));
  b.Scenario.InsertObject(new TOverlay(Cell(10, 10), gold2));
  b.Scenario.InsertObject(new TOverlay(Cell(12, 10), gold1));
  const TScenarioDiff diff = DiffScenarios(a.Scenario, b.Scenario);
  EXPECT_EQ(Lines(diff), (std::vector<std::string>{"OverlayPack: added: GOLD02 at (10, 10)",
                                                    "OverlayPack: added: GOLD01 at (12, 10)",
                                                    "OverlayPack: removed: GOLD01 at (10, 10)"}));
  EXPECT_EQ(diff.ChangedCells(), (std::vector<int32_t>{Cell(10, 10), Cell(12, 10)}));
}

// A trigger gone under one name and new under another is a rename when what referred to it now
// refers to the new name, or when nothing but its name changed; otherwise one went and one came.
TEST(ScenarioDiff, RenameNeedsMovedReferencesOrTheSameTrigger) {
  const std::string before = std::string(Plain) +
                             "[CellTriggers]\r\n1300=attack\r\n\r\n"
                             "[Trigs]\r\nattack=0,2,0,0,13,-1,10,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n";
  struct TRow {
    const char* what;
    std::string after;
    std::vector<std::string> lines;
  };
  const std::vector<TRow> rows = {
      {"references moved, time changed",
       std::string(Plain) + "[CellTriggers]\r\n1300=STRIKE\r\n\r\n"
                            "[Trigs]\r\nstrike=0,2,0,0,13,-1,20,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n",
       {"Trigs: renamed: attack -> strike",
        "Trigs: changed: strike: event 1: Elapsed Time (1/10th min)... 10 -> Elapsed Time (1/10th min)... 20"}},
      {"references stayed, time changed",
       std::string(Plain) + "[CellTriggers]\r\n1300=attack\r\n\r\n"
                            "[Trigs]\r\nstrike=0,2,0,0,13,-1,20,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n",
       {"Trigs: added: strike", "Trigs: removed: attack"}},
      {"references gone, time changed",
       std::string(Plain) + "[Trigs]\r\nstrike=0,2,0,0,13,-1,20,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n",
       {"CellTriggers: removed: cell trigger at (20, 10): attack", "Trigs: added: strike", "Trigs: removed: attack"}},
      {"only the name changed, references gone",
       std::string(Plain) + "[Trigs]\r\nstrike=0,2,0,0,13,-1,10,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n",
       {"CellTriggers: removed: cell trigger at (20, 10): attack", "Trigs: renamed: attack -> strike"}},
  };
  TLoadedScenario a(before);
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    TLoadedScenario b(row.after);
    EXPECT_EQ(Lines(DiffScenarios(a.Scenario, b.Scenario)), row.lines);
  }
}

// A moved object is about both its cells; a changed setting or trigger about none.
TEST(ScenarioDiff, EntriesKnowTheirCells) {
  TLoadedScenario a(std::string(Plain) + "[Waypoints]\r\n4=1290\r\n\r\n[UNITS]\r\n0=USSR,JEEP,256,1400,0,Guard,None\r\n");
  // Loading gives a scenario without a name the name <none>.
  TLoadedScenario b(std::string(Plain) + "[Basic]\r\nName=x\r\n\r\n[Waypoints]\r\n4=1295\r\n\r\n"
                                         "[UNITS]\r\n0=USSR,JEEP,256,1400,64,Guard,None\r\n");
  const TScenarioDiff diff = DiffScenarios(a.Scenario, b.Scenario);
  ASSERT_EQ(Lines(diff), (std::vector<std::string>{"Basic: changed: Name: <none> -> x", "UNITS: changed: USSR JEEP at (120, 10): facing: 0 -> 64",
                                                   "Waypoints: changed: waypoint 4: cell: (10, 10) -> (15, 10)"}));
  EXPECT_TRUE(diff.Entries[0].Cells.empty());
  EXPECT_EQ(diff.Entries[1].Cells, (std::vector<int32_t>{1400}));
  EXPECT_EQ(diff.Entries[2].Cells, (std::vector<int32_t>{1290, 1295}));
  EXPECT_EQ(diff.ChangedCells(), (std::vector<int32_t>{1290, 1295, 1400}));
}

// The line of `text` that begins with `a` and the one that begins with `b` change places.
static std::string SwapLines(std::string text, const std::string& a, const std::string& b) {
  const size_t pa = text.find("\n" + a) + 1, pb = text.find("\n" + b) + 1;
  if (pa == 0 || pb == 0) return text;
  const size_t ea = text.find('\n', pa) + 1, eb = text.find('\n', pb) + 1;
  const std::string la = text.substr(pa, ea - pa), lb = text.substr(pb, eb - pb);
  return pa < pb ? text.substr(0, pa) + lb + text.substr(ea, pb - ea) + la + text.substr(eb)
                 : text.substr(0, pb) + la + text.substr(eb, pa - eb) + lb + text.substr(ea);
}

// The busiest demo scenario, and the same with records in another order in the file (triggers,
// vehicles, and soldiers of one cell, whose running numbers then differ from their places): the
// texts differ, the diff is empty. One real change then shows alone.
TEST(ScenarioDiff, ReorderedSaveOfABusyScenarioIsEqual) {
  std::string text;
  for (const TDemoScenario& d : DemoScenarios())
    if (d.FileName == "scg01ea.ini") text = d.Text;
  ASSERT_FALSE(text.empty());
  TLoadedScenario a(text), b(text);
  const std::string saved = b.Scenario.PutIni();
  std::string reordered = SwapLines(saved, "radar=", "lose=");
  reordered = SwapLines(reordered, "0=Greece,MCV,", "1=Greece,2TNK,");
  reordered = SwapLines(reordered, "12=Greece,THF,256,7321,", "13=Greece,E3,256,7321,");
  ASSERT_NE(reordered, saved);
  ASSERT_EQ(reordered.size(), saved.size());
  TLoadedScenario c(reordered);
  EXPECT_EQ(Lines(DiffScenarios(a.Scenario, c.Scenario)), std::vector<std::string>{});

  int32_t i = -1;
  auto* trigger = static_cast<TTrigger*>(c.Scenario.NextObject(TObjectKind::Trigger, i));
  ASSERT_NE(trigger, nullptr);
  trigger->Value(2) = 1;
  EXPECT_EQ(Lines(DiffScenarios(a.Scenario, c.Scenario)),
            (std::vector<std::string>{"Trigs: changed: " + trigger->Name + ": owner: USSR -> Greece"}));
}
