// The lint model: what loading reports as findings, the checks on a scenario changed after loading
// (the editor's case: names that no longer match), the places findings point at, and their order.
// The command-line fixtures of every check are in tests/tools/tst_ScenarioLint.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioLint.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"
#include "testutil/TestUtil.h"

namespace {

// The clean lint fixture (40 x 40 map at 1, 1; waypoint 0 at (10, 10)) with sections added.
std::string CleanWith(const std::string& sections) {
  return testutil::ReadFile(testutil::Fixture("lint/clean.ini")) + sections;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct TLoaded {
  TScenario scenario{"lint.ini"};
  TRecordingSink messages;
  explicit TLoaded(const std::string& text) {
    TScopedMessageSink scoped(&messages);
    scenario.GetIni(text);
  }
};

template <class T>
T* First(const TScenario& s, int32_t kind) {
  int32_t index = -1;
  return static_cast<T*>(s.NextObject(kind, index));
}

std::vector<std::string> Lines(const std::vector<TLintFinding>& findings) {
  std::vector<std::string> lines;
  for (const TLintFinding& f : findings) lines.push_back(FindingLine(f));
  return lines;
}

}  // namespace

// Every kind of message loading shows is put in the section it is about, with its weight: what
// loading dropped or could not resolve is an error, a value it replaced a warning.
TEST(ScenarioLint, LoadMessagesBecomeFindingsOfTheirSection) {
  struct Row {
    const char* what;
    std::string text;
    std::vector<std::string> messages;  // "<severity>: <section>: <record>"
  };
  const std::vector<Row> rows = {
      {"a bad record", CleanWith("[UNITS]\r\n0=USSR,NOPE,256,2580,0,Guard,None\r\n"), {"error: UNITS: 0"}},
      {"a bad trigger", CleanWith("[Trigs]\r\nt=9,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n"), {"error: Trigs: t"}},
      {"packs missing", "[Basic]\r\nName=x\r\n", {"error: MapPack: ", "error: OverlayPack: "}},
      {"player names no house", Replaced(CleanWith(""), "Count=0\r\nPlayer=USSR", "Count=0\r\nPlayer=Nobody"),
       {"warning: Base: Player"}},
      {"a team number that is not there",
       CleanWith("[Trigs]\r\nt=0,2,0,0,23,4,0,0,-1,0,16,-1,-1,-1,0,-1,-1,-1\r\n"), {"error: Trigs: t"}},
      {"a trigger number that is not there", CleanWith("[TeamTypes]\r\nteam=2,0,7,0,0,-1,3,1,E1:1,0\r\n"),
       {"error: TeamTypes: team"}},
      {"a line cut", CleanWith("[Briefing]\r\n1=" + std::string(300, 'b') + "\r\n"), {"warning: Briefing: 1"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TLoaded loaded(r.text);
    const std::vector<TLoadMessage> messages = loaded.messages.LoadMessages();
    ASSERT_EQ(messages.size(), r.messages.size());
    for (size_t i = 0; i < messages.size(); ++i) {
      const TLoadMessage& m = messages[i];
      EXPECT_EQ(SeverityWord(m.Severity) + ": " + m.Section + ": " + m.Record, r.messages[i]) << m.Text;
      const TLintFinding f = LoadFinding(m);
      EXPECT_EQ(f.Severity, m.Severity);
      EXPECT_EQ(f.Section, m.Section);
      EXPECT_EQ(f.Text, m.Text);
      EXPECT_EQ(f.Order, -1);
      EXPECT_EQ(f.Cell, -1);
    }
  }
  const TLintFinding plain = LoadFinding(TLoadMessage{TSeverity::Note, "", "", "Plain."});
  EXPECT_EQ(plain.Section, "Scenario");
  EXPECT_EQ(plain.Severity, TLintSeverity::Note);
}

// In the editor the names are what counts: a reference renamed or deleted after loading names
// nothing, and nothing on loading reported it.
TEST(ScenarioLint, NamesThatMatchNothingAfterEditingAreErrors) {
  const std::string text = CleanWith(
      "[TeamTypes]\r\nteam=2,0,7,0,0,-1,0,1,E1:1,0\r\n\r\n"
      "[Trigs]\r\nmake=0,2,0,0,1,-1,2,0,-1,0,4,0,-1,-1,0,-1,-1,-1\r\n\r\n"
      "[CellTriggers]\r\n1548=make\r\n\r\n"
      "[INFANTRY]\r\n0=USSR,E1,256,2580,0,Guard,0,make\r\n");
  struct Row {
    const char* what;
    std::function<void(TScenario&)> change;
    std::string finding;
  };
  const std::vector<Row> rows = {
      {"trigger's team", [](TScenario& s) { First<TTrigger>(s, TObjectKind::Trigger)->Action1Team = "gone"; },
       "error: Trigs: trigger make: team gone for action 1 does not exist"},
      {"trigger's trigger", [](TScenario& s) { First<TTrigger>(s, TObjectKind::Trigger)->Action2Trigger = "gone"; },
       "error: Trigs: trigger make: trigger gone for action 2 does not exist"},
      {"team type's trigger", [](TScenario& s) { First<TTeamType>(s, TObjectKind::TeamType)->TriggerName = "gone"; },
       "error: TeamTypes: team type team: trigger gone does not exist"},
      {"soldier's trigger", [](TScenario& s) { First<TInfantry>(s, TObjectKind::Infantry)->Trigger = "gone"; },
       "error: INFANTRY: Rifle Infantry at (20, 20): trigger gone does not exist"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TLoaded loaded(text);
    ASSERT_EQ(loaded.messages.Texts(), std::vector<std::string>{});
    ASSERT_EQ(Lines(LintScenario(loaded.scenario)), std::vector<std::string>{});
    r.change(loaded.scenario);
    const std::vector<std::string> lines = Lines(LintScenario(loaded.scenario));
    EXPECT_NE(std::find(lines.begin(), lines.end(), r.finding), lines.end()) << testing::PrintToString(lines);
  }
}

// A finding about an object points at it and at its cell, so that the editor can go there, and
// gives its place among the records of its section (the jeep outside the map is the second vehicle,
// after one inside it); linting changes nothing, not even by storing a default the way the
// document's getters do.
TEST(ScenarioLint, FindingsPointAtTheirObjectAndLintingChangesNothing) {
  TLoaded loaded(CleanWith("[UNITS]\r\n0=USSR,JEEP,256,645,0,Guard,None\r\n1=USSR,JEEP,256,1330,0,Guard,None\r\n\r\n"
                           "[Trigs]\r\nclock=0,2,0,0,13,-1,10,0,-1,0,17,-1,-1,4,0,-1,-1,-1\r\n"));
  const std::string before = loaded.scenario.PutIni();
  const std::vector<TLintFinding> findings = LintScenario(loaded.scenario);
  EXPECT_EQ(loaded.scenario.PutIni(), before);
  const TIniObject* jeep = nullptr;
  int32_t index = -1;
  while (const TIniObject* o = loaded.scenario.NextObject(TObjectKind::Unit, index))
    if (static_cast<const TUnit*>(o)->Cell == 1330) jeep = o;
  ASSERT_NE(jeep, nullptr);
  const TIniObject* clock = First<TTrigger>(loaded.scenario, TObjectKind::Trigger);
  ASSERT_EQ(findings.size(), 3u) << testing::PrintToString(Lines(findings));
  int units = 0, triggers = 0;
  for (const TLintFinding& f : findings) {
    if (f.Section == "UNITS") {
      EXPECT_EQ(f.Object, jeep);
      EXPECT_EQ(f.Cell, 1330);
      EXPECT_EQ(f.Order, 1);
      ++units;
    } else {
      EXPECT_EQ(f.Section, "Trigs");
      EXPECT_EQ(f.Object, clock);
      EXPECT_EQ(f.Cell, -1);  // a trigger has no place on the map
      ++triggers;
    }
  }
  EXPECT_EQ(units, 1);
  EXPECT_EQ(triggers, 2);
}

// Sections alphabetically whatever their letter case, loading's findings first in theirs, then the
// records in order; equal keys keep the order they came in.
TEST(ScenarioLint, FindingsAreSortedBySectionThenRecord) {
  const auto finding = [](const char* section, int32_t order, const char* text) {
    TLintFinding f;
    f.Section = section;
    f.Order = order;
    f.Text = text;
    return f;
  };
  std::vector<TLintFinding> findings = {
      finding("Trigs", 3, "t3"),         finding("UNITS", 0, "u0"),  finding("Basic", 0, "basic"),
      finding("Trigs", 1, "t1 first"),   finding("Trigs", -1, "load"), finding("Base", 0, "base"),
      finding("Trigs", 1, "t1 second"),  finding("STRUCTURES", 2, "s2"), finding("TeamTypes", 0, "team"),
  };
  SortFindings(findings);
  std::vector<std::string> texts;
  for (const TLintFinding& f : findings) texts.push_back(f.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"base", "basic", "s2", "team", "load", "t1 first", "t1 second", "t3",
                                             "u0"}));
}
