#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "catalogue/MapObjectTypes.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"
#include "testutil/TestUtil.h"

using testutil::CrLf;

namespace {

struct Loaded {
  TRecordingSink sink;
  TScopedMessageSink scoped{&sink};
  TScenario scenario;
  explicit Loaded(const std::string& text, const std::string& fileName = "scg01ea.ini") : scenario(fileName) {
    scenario.GetIni(text);
  }
};

}  // namespace

TEST(Scenario, ConstructionSetsEveryFieldToItsStart) {
  TScenario s("   a name longer than twenty chars  ");
  EXPECT_EQ(s.FileName, "a name longer than t");
  EXPECT_EQ(s.Status, 0);
  EXPECT_EQ(s.ScenarioName, "");
  EXPECT_EQ(s.Title, "");
  EXPECT_EQ(s.Ini.Sections.Count(), 0);
  EXPECT_EQ(s.MapX, 1);
  EXPECT_EQ(s.MapY, 1);
  EXPECT_EQ(s.MapWidth, 126);
  EXPECT_EQ(s.MapHeight, 126);
  EXPECT_EQ(s.Theater, 0);
  EXPECT_EQ(s.RadarRevision, 0u);
  EXPECT_TRUE(s.FencesDirty);
  for (int32_t cell : {0, 8000, ScenarioCellCount - 1}) {
    EXPECT_EQ(s.Templates[static_cast<size_t>(cell)], 0);
    EXPECT_EQ(s.Icons[static_cast<size_t>(cell)], 0);
  }
  // The editor's view of a scenario starts with nothing highlighted, no block and the radar to draw;
  // made for a scenario, at its playable rectangle's top-left cell.
  const TScenarioView plain;
  s.MapX = 3;
  s.MapY = 5;
  const TScenarioView placed(s);
  for (const TScenarioView* v : {&plain, &placed}) {
    EXPECT_EQ(v->SelectedWaypoint, -1);
    EXPECT_EQ(v->SelectedCellTrigger, "");
    EXPECT_TRUE(v->RadarDirty);
    EXPECT_EQ(v->RadarLayers, 0);
    EXPECT_TRUE(SamePoint(v->BlockStart, TPoint{-1, -1}));
    EXPECT_TRUE(SamePoint(v->BlockEnd, TPoint{-1, -1}));
    EXPECT_FALSE(v->BlockSelected);
  }
  EXPECT_TRUE(SamePoint(plain.ViewOrigin, TPoint{0, 0}));
  EXPECT_TRUE(SamePoint(placed.ViewOrigin, TPoint{72, 120}));
}

TEST(Scenario, AFileWithoutMapOrBasicGetsEveryDefaultStored) {
  Loaded l(CrLf({"[Other]", "Key=1"}), "scx.ini");
  const TScenario& s = l.scenario;
  EXPECT_EQ(s.MapX, 1);
  EXPECT_EQ(s.MapY, 1);
  EXPECT_EQ(s.MapWidth, 126);
  EXPECT_EQ(s.MapHeight, 126);
  EXPECT_EQ(s.Theater, 0);
  EXPECT_EQ(s.Player, 2);
  EXPECT_EQ(s.ScenarioName, "<none>");
  EXPECT_EQ(s.Title, "scx.ini \"<none>\"");
  EXPECT_TRUE(SamePoint(TScenarioView(s).ViewOrigin, TPoint{24, 24}));
  // The missing overlay pack is reported; nothing else is.
  const std::vector<std::string> messages = l.sink.Texts();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Warning - [OverlayPack] section  corrupted."), messages.end());
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.find("section") == std::string::npos; }),
            0);
  // The defaults are in the document until the save replaces the theater with theater 0's name; the
  // [Base] records belong to the model after the load.
  TScenario& m = l.scenario;
  EXPECT_EQ(m.Ini.GetIniVariable("Map", "Theater", ""), "TEMPERATE");
  ASSERT_NE(m.Ini.SectionByName("Base"), nullptr);
  EXPECT_EQ(m.Ini.SectionByName("Base")->Records.Count(), 0);
  const std::string expected = CrLf({"", "[Other]", "Key=1", "", "[Basic]", "Name=<none>", "", "[Map]", "X=1",
                                     "Y=1", "Width=126", "Height=126", "Theater=DESERT", "", "[Base]", "Count=0",
                                     "Player=USSR", ""});
  // Unplaced waypoints write nothing; the packed sections follow.
  const std::string once = m.PutIni();
  EXPECT_EQ(once.substr(0, expected.size()), expected);
  EXPECT_EQ(once.find("[Waypoints]"), std::string::npos);
  EXPECT_NE(once.find("[OverlayPack]\r\n1="), std::string::npos);
  EXPECT_EQ(m.PutIni(), once);  // saving again changes nothing
}

TEST(Scenario, MapRectangleIsClampedInOrder) {
  struct Row {
    std::vector<std::string> map;  // records of [Map]
    int32_t x, y, width, height;
  };
  const std::vector<Row> rows = {
      {{"X=125", "Width=60"}, 120, 1, 7, 126},
      {{"X=120", "Y=120"}, 120, 120, 7, 7},
      {{"X=0", "Y=-5", "Width=5", "Height=300"}, 1, 1, 10, 126},
      {{"X=$10", "Y=20", "Width=100", "Height=50"}, 16, 20, 100, 50},
      {{"X=abc", "Y= 7", "Width=10", "Height=9"}, 1, 7, 10, 10},
      {{"X=110", "Width=17"}, 110, 1, 17, 126},
      {{"X=110", "Width=18"}, 110, 1, 17, 126},
      {{"Width=1x"}, 1, 1, 126, 126},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.map.front());
    std::vector<std::string> lines = {"[Map]"};
    lines.insert(lines.end(), r.map.begin(), r.map.end());
    Loaded l(CrLf(lines));
    const TScenario& s = l.scenario;
    EXPECT_EQ(s.MapX, r.x);
    EXPECT_EQ(s.MapY, r.y);
    EXPECT_EQ(s.MapWidth, r.width);
    EXPECT_EQ(s.MapHeight, r.height);
    EXPECT_TRUE(SamePoint(TScenarioView(s).ViewOrigin, TPoint{r.x * 24, r.y * 24}));
  }
}

TEST(Scenario, ClampedValuesAreWrittenOnlyBySaving) {
  Loaded l(CrLf({"[Map]", "X=125", "Width=abc", "Height=$20"}));
  TScenario& s = l.scenario;
  // At load the document keeps the text read; an invalid value got its default's text.
  EXPECT_EQ(s.Ini.GetIniVariable("Map", "X", ""), "125");
  EXPECT_EQ(s.Ini.GetIniVariable("Map", "Width", ""), "7");
  EXPECT_EQ(s.Ini.GetIniVariable("Map", "Height", ""), "$20");
  EXPECT_EQ(s.Ini.GetIniVariable("Map", "Y", ""), "1");
  const std::string text = s.PutIni();
  EXPECT_NE(text.find("[Map]\r\nX=120\r\nWidth=7\r\nHeight=32\r\nY=1\r\nTheater=DESERT\r\n"), std::string::npos)
      << text;
}

TEST(Scenario, EveryWaypointNumberGetsAnObject) {
  Loaded l(CrLf({"[Waypoints]", "50=300", "3=-1", "99=16383", "7=20000", "100=5", "x=1"}));
  TScenario& s = l.scenario;
  std::vector<int32_t> cells(100, -2);
  int32_t index = -1;
  int32_t count = 0;
  while (TIniObject* o = s.NextObject(TObjectKind::WayPoint, index)) {
    const auto* w = static_cast<const TWayPoint*>(o);
    ASSERT_TRUE(InRange(w->Type, 0, 99));
    EXPECT_EQ(cells[static_cast<size_t>(w->Type)], -2) << "waypoint " << w->Type << " twice";
    cells[static_cast<size_t>(w->Type)] = w->Cell;
    ++count;
  }
  EXPECT_EQ(count, 100);
  for (int32_t i = 0; i < 100; ++i) {
    const int32_t expected = i == 50 ? 300 : (i == 99 ? 16383 : -1);
    EXPECT_EQ(cells[static_cast<size_t>(i)], expected) << "waypoint " << i;
  }
  // Numbers outside 0..99 are skipped with a message.
  const std::vector<std::string> messages = l.sink.Texts();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Line skipped [Waypoints]: '100=5' - Invalid number."),
            messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Line skipped [Waypoints]: 'x=1' - Invalid number."),
            messages.end());
  // Only placed waypoints are written, in drawing order; the skipped lines come back as comments.
  const std::string text = s.PutIni();
  EXPECT_NE(text.find("[Waypoints]\r\n;100=5\r\n;x=1\r\n50=300\r\n99=16383\r\n\r\n"), std::string::npos) << text;
}

TEST(Scenario, DigestNeverSurvivesALoad) {
  Loaded l(CrLf({"[Digest]", ";about the digest", "1=abc", "[Basic]", "Name=Test", "[DIGEST]", "2=def"}));
  EXPECT_EQ(l.scenario.Ini.SectionIndex("Digest"), -1);
  const std::string text = l.scenario.PutIni();
  EXPECT_EQ(text.find("igest"), std::string::npos) << text;
  EXPECT_EQ(text.find("abc"), std::string::npos);
  EXPECT_EQ(text.find("def"), std::string::npos);
}

TEST(Scenario, NameAndTitleAreCutAndEditsAreSaved) {
  const std::string longName(90, 'n');
  const std::string fileName = "twenty_characters.ini";  // cut to 20 as well
  Loaded l(CrLf({"[Basic]", "Name=" + longName}), fileName);
  TScenario& s = l.scenario;
  EXPECT_EQ(s.ScenarioName, longName.substr(0, 80));
  // 20 + 2 + 80 characters: the closing quotation mark and one n are cut.
  EXPECT_EQ(s.Title, fileName.substr(0, 20) + " \"" + longName.substr(0, 78));
  EXPECT_EQ(s.Title.size(), 100u);

  s.ScenarioName = "Renamed";
  s.MapX = 5;
  s.MapHeight = 40;
  std::string text = s.PutIni();
  EXPECT_NE(text.find("[Basic]\r\nName=Renamed\r\n"), std::string::npos);
  EXPECT_NE(text.find("X=5\r\n"), std::string::npos);
  EXPECT_NE(text.find("Height=40\r\n"), std::string::npos);
  // An empty name removes the key; the section, empty now, is not written.
  s.ScenarioName.clear();
  text = s.PutIni();
  EXPECT_EQ(text.find("[Basic]"), std::string::npos);
  EXPECT_EQ(text.find("Name="), std::string::npos);
}

TEST(Scenario, TheaterAndPlayerAreCatalogueIndices) {
  struct Row {
    std::vector<std::string> lines;
    int32_t theater;
    int32_t player;
    bool reported;  // the player message
    std::string saved;
  };
  const std::vector<Row> rows = {
      {{"[Map]", "THEATER=snow", "[Base]", "player=badguy"}, 1, 9, false, "THEATER=SNOW"},  // key as first spelled
      {{"[Map]", "Theater=WINTER", "[Base]", "Player=GoodGuy"}, 2, 8, false, "Theater=WINTER"},
      {{"[Map]", "Theater=desert"}, 0, 2, false, "Theater=DESERT"},
      {{"[Map]", "Theater=JUNGLE", "[Base]", "Player=Nobody"}, 0, 2, true, "Theater=DESERT"},
      {{"[Base]", "Player="}, 0, 2, false, "Theater=DESERT"},  // an empty value is no record
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lines.back());
    Loaded l(CrLf(r.lines));
    TScenario& s = l.scenario;
    EXPECT_EQ(s.Theater, r.theater);
    EXPECT_EQ(s.Player, r.player);
    const std::vector<std::string> messages = l.sink.Texts();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "[Base]:Player - wrong value. 'USSR' assigned."),
              r.reported ? 1 : 0);
    const std::string text = s.PutIni();
    EXPECT_NE(text.find(r.saved + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Player=" + HouseNames.Name(r.player) + "\r\n"), std::string::npos) << text;
  }
}

TEST(Scenario, BaseCountAndPlayerAreWrittenAfterTheEntries) {
  Loaded l(CrLf({"[Base]", "player=GoodGuy", "COUNT=7", "003=POWR,500", "001=FACT,1234", "[Map]", "Theater=SNOW"}));
  TScenario& s = l.scenario;
  const std::string text = s.PutIni();
  // Renumbered from 0 in the order of their old numbers, written in drawing order (cell 500 is on an
  // earlier row than cell 1234); Count and Player from the model after them.
  EXPECT_NE(text.find("[Base]\r\n001=POWR,500\r\n000=FACT,1234\r\nCount=2\r\nPlayer=GoodGuy\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("COUNT="), std::string::npos);
  EXPECT_EQ(text.find("player="), std::string::npos);
}

TEST(Scenario, ResavesARealisticScenarioExactly) {
  const std::string text = testutil::ReadFile(testutil::Fixture("scenario/broken_ridge.ini"));
  Loaded l(text, "broken_ridge.ini");
  EXPECT_EQ(l.scenario.Title, "broken_ridge.ini \"Broken Ridge\"");
  EXPECT_EQ(l.scenario.PutIni(), testutil::ReadFile(testutil::Fixture("scenario/broken_ridge.resaved.ini")));
  EXPECT_TRUE(l.sink.entries.empty());
}

TEST(Scenario, SaveWritesTheTextAndReplacesTheOldFile) {
  testutil::TempDir dir;
  const std::string directory = dir.str() + "/";
  Loaded l(CrLf({"[Basic]", "Name=Saved"}), "scs01ea.ini");
  TScenario& s = l.scenario;
  testutil::WriteFile(dir.file("scs01ea.ini"), "old contents");
  l.sink.Clear();
  ASSERT_TRUE(s.Save(directory));
  const std::string expected = s.PutIni();
  EXPECT_EQ(testutil::ReadFile(dir.file("scs01ea.ini")), expected);
  // Nothing but the scenario is left in the directory.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "scs01ea.ini");
  }
  EXPECT_EQ(files, 1);

  EXPECT_TRUE(s.SaveAs(directory, "scs02ea.ini"));
  EXPECT_EQ(s.FileName, "scs02ea.ini");
  EXPECT_EQ(s.Title, "scs02ea.ini \"Saved\"");
  EXPECT_EQ(testutil::ReadFile(dir.file("scs02ea.ini")), expected);
  EXPECT_TRUE(l.sink.entries.empty());  // saving shows nothing itself
}

TEST(Scenario, AFailedSaveLeavesEverythingAsItWas) {
  testutil::TempDir dir;
  const std::string directory = dir.str() + "/";
  Loaded l(CrLf({"[Basic]", "Name=Unsaved"}), "target.ini");
  TScenario& s = l.scenario;

  // The target is a directory: it cannot be replaced by a file.
  std::filesystem::create_directory(dir.path() / "target.ini");
  testutil::WriteFile(dir.file("target.ini/inside.txt"), "keep me");
  EXPECT_FALSE(s.Save(directory));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "target.ini"));
  EXPECT_EQ(testutil::ReadFile(dir.file("target.ini/inside.txt")), "keep me");

  // A directory that does not exist.
  EXPECT_FALSE(s.Save(directory + "missing/"));

  // Names that are not plain file names are refused before anything is written.
  testutil::WriteFile(dir.file("victim.ini"), "old");
  std::filesystem::create_directory(dir.path() / "sub");
  for (const char* name : {"", ".", "..", "../victim.ini", "sub/x.ini"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(s.SaveAs(directory + "sub/", name));
  }
  EXPECT_EQ(testutil::ReadFile(dir.file("victim.ini")), "old");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "sub"));

  // No temporary file was left behind anywhere.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"sub", "target.ini", "victim.ini"}));
}

TEST(Scenario, DamagedTextLoadsIntoAValidModel) {
  std::mt19937 random(99);
  std::vector<std::string> texts = {
      std::string("\0\0\0\xff\xfe", 5),
      CrLf({"[Map]", "X=99999999999", "Y=-2147483648", "Width=$FFFFFFFF", "Height=$80000000"}),
      CrLf({"[Basic]", "Name=" + std::string(1000, '\xe9')}),
      CrLf({"[Waypoints]", "0", "=", "5=", "[Waypoints"}),
      std::string(200000, '['),
  };
  for (int i = 0; i < 50; ++i) {
    std::string t;
    for (int k = 0; k < 300; ++k) t += "[]=;\r\nMapXYWidthHeight0123456789$-"[random() % 32];
    texts.push_back(t);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    Loaded l(texts[i]);
    TScenario& s = l.scenario;
    EXPECT_TRUE(InRange(s.MapX, 1, 120));
    EXPECT_TRUE(InRange(s.MapY, 1, 120));
    EXPECT_TRUE(InRange(s.MapWidth, 7, 127 - s.MapX));
    EXPECT_TRUE(InRange(s.MapHeight, 7, 127 - s.MapY));
    EXPECT_LE(s.ScenarioName.size(), ScenarioNameMax);
    EXPECT_LE(s.Title.size(), ScenarioTitleMax);
    const std::string once = s.PutIni();
    // The saved text loads into the same rectangle and name.
    Loaded again(once);
    EXPECT_EQ(again.scenario.MapX, s.MapX);
    EXPECT_EQ(again.scenario.MapY, s.MapY);
    EXPECT_EQ(again.scenario.MapWidth, s.MapWidth);
    EXPECT_EQ(again.scenario.MapHeight, s.MapHeight);
    EXPECT_EQ(again.scenario.ScenarioName, s.ScenarioName);
  }
}

// Past 100000 map objects the object list used to drop the rest without a message, and with them the
// triggers, team types, waypoints and cell triggers loaded after them: a resave lost the mission's
// logic. Every record of a flood of vehicles is kept now, and the logic with it.
TEST(Scenario, AFloodOfMapObjectsKeepsEveryRecordAndTheMissionLogic) {
  constexpr int32_t Vehicles = 100500;
  const std::string plain = testutil::ReadFile(testutil::Fixture("scenario/iron_pass.ini"));
  std::string flood;
  for (int32_t i = 0; i < Vehicles; ++i)
    flood += CrLf({std::to_string(1000 + i) + "=USSR,3TNK,256," + std::to_string(130 + i % 16000) + ",0,Guard,None"});
  std::string text = plain;
  const size_t units = text.find("[UNITS]\r\n");
  ASSERT_NE(units, std::string::npos);
  text.insert(units + 9, flood);

  Loaded a(plain), b(text);
  EXPECT_EQ(b.sink.Texts(), a.sink.Texts());
  auto count = [](const TScenario& s, int32_t kind) {
    int32_t n = 0;
    for (int32_t i = 0; i < s.Objects.Count(); ++i) n += s.Objects.Object(i)->Kind == kind;
    return n;
  };
  EXPECT_EQ(count(b.scenario, TObjectKind::Unit), count(a.scenario, TObjectKind::Unit) + Vehicles);
  for (const int32_t kind : {TObjectKind::Trigger, TObjectKind::TeamType, TObjectKind::CellTrigger, TObjectKind::WayPoint}) {
    SCOPED_TRACE(kind);
    EXPECT_GT(count(a.scenario, kind), 0);
    EXPECT_EQ(count(b.scenario, kind), count(a.scenario, kind));
  }
  EXPECT_EQ(b.scenario.Search.Count(), b.scenario.Objects.Count());

  // The saved logic is the same as without the flood.
  const std::string savedA = a.scenario.PutIni(), savedB = b.scenario.PutIni();
  auto section = [](const std::string& saved, const std::string& name) {
    const size_t at = saved.find("[" + name + "]\r\n");
    return at == std::string::npos ? std::string() : saved.substr(at, saved.find("\r\n\r\n", at) - at);
  };
  for (const char* name : {"Trigs", "TeamTypes", "CellTriggers", "Waypoints"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(section(savedA, name).empty());
    EXPECT_EQ(section(savedB, name), section(savedA, name));
  }
  EXPECT_EQ(std::count(savedB.begin(), savedB.end(), '\n') - std::count(savedA.begin(), savedA.end(), '\n'), Vehicles);
}
