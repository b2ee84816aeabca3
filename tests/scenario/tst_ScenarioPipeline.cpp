#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/MapPack.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"
#include "testutil/TestUtil.h"

using testutil::CrLf;

namespace {

struct Loaded {
  TRecordingSink sink;
  TScopedMessageSink scoped{&sink};
  TScenario scenario;
  explicit Loaded(const std::string& text, const std::string& fileName = "iron_pass.ini")
      : scenario(fileName) {
    scenario.GetIni(text);
  }
};

// The text with the lines of one section replaced (the section's header line to the next empty line).
std::string ReplaceSection(const std::string& text, const std::string& header, const std::vector<std::string>& lines) {
  const size_t start = text.find(header + "\r\n");
  EXPECT_NE(start, std::string::npos) << header;
  if (start == std::string::npos) return text;
  const size_t end = text.find("\r\n\r\n", start);
  return text.substr(0, start) + header + "\r\n" + CrLf(lines).substr(0, CrLf(lines).size() - 2) + text.substr(end);
}

// The valid packs of the fixtures, read by themselves.
const char* const MapPackLines[] = {
    "[MapPack]",
    "1=CQAAIIH//v4f/4H/gBsAACCB//4/Cf+CAwAQAv46Ff+CAQAwAv53Af+B/4AJAAAggf/+/h",
    "2=//gf+ACQAAIIH//v4f/4H/gBAAACCBAP6gFACCAQL+XAsAgQCACQAAIIEA/v4fAIEAgA==",
};
const char* const OverlayPackLines[] = {
    "[OverlayPack]",
    "1=IwAAIIH//tcV/4IAAP7OAP+BF/67Av+CBQX+fgD/gQn+Ggb/gf+ACQAAIIH//v4f/4H/gA",
    "2===",
};

}  // namespace

// The fixture holds every object section, walls, AI with cross references and one bad record of
// each kind. The expected save was worked out by hand from the load and save rules:
// - skipped lines come back as comments at the top of their section, valid records are rewritten
//   from the model (IDs upper-cased, trigger names as read, smudge field 2 from the cell);
// - objects are written in drawing order (cell, then kind); structures, vehicles, infantry and ships
//   are numbered in that order before the base plan is renumbered, whose two re-sorts then permute the
//   two infantry sharing cell 5710, so "1=" is written before "0=" there;
// - triggers and team types are numbered and written in the order the insertions and re-sorts leave
//   (badref, chain, win, tesla_trig; escort, guards, strike) and their references re-resolved by name:
//   chain's missing team 5 and badref's missing trigger 9 become -1, the others follow the new numbers;
// - [Base] lists its entries by their new numbers, then Count and Player; [Digest] is gone;
// - the packs are written from the same grids and so come back as read.
TEST(ScenarioPipeline, LoadsAndResavesTheFixtureExactly) {
  const std::string text = testutil::ReadFile(testutil::Fixture("scenario/iron_pass.ini"));
  Loaded l(text);
  TScenario& s = l.scenario;
  EXPECT_EQ(l.sink.Texts(), (std::vector<std::string>{
                                "Line skipped [SMUDGE]: 'x=CR1,1,0' - Invalid position.",
                                "Line skipped [SMUDGE]: '5400=BOGUS,5400,0' - Invalid name.",
                                "Line skipped [TERRAIN]: '5220=T01,None' - Invalid name.",
                                "Line skipped [Base]: '003=PROC,99999' - Invalid position.",
                                "Line skipped [STRUCTURES]: '4=Nobody,POWR,256,5470,0,None,1,0' - Invalid owner.",
                                "Line skipped [UNITS]: '2=USSR,3TNK,128,6101,128,Dance,None' - Invalid mission.",
                                "Line skipped [SHIPS]: '1=Greece,DD,256,7001,300,Guard,None' - Invalid orientation.",
                                "Line skipped [INFANTRY]: '3=USSR,E1,256,6111,5,Hunt,64,None' - Invalid corner.",
                                "Line skipped [Waypoints]: '100=5' - Invalid number.",
                                "Line skipped [CellTriggers]: 'abc=tesla_trig' - Invalid position.",
                                "Line skipped [Trigs]: 'bad_owner=0,20,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1' - "
                                "Invalid owner.",
                                "Line skipped [TeamTypes]: 'badteam=1,0,7,0,0,-1,-1,1,XX:1,0' - Invalid 9 parameter.",
                                "Trigger badref: trigger for action 1 (parameter 13) not found.",
                                "Trigger chain: team for event 2 (parameter 9) not found.",
                            }));
  EXPECT_EQ(s.Theater, 1);
  EXPECT_EQ(s.Player, 1);
  EXPECT_EQ(s.Title, "iron_pass.ini \"Iron Pass\"");

  // The object counts: 6 overlays, 2 smudges, 2 terrain, 3 base entries, 5 structures, 2 vehicles,
  // 1 ship, 3 infantry, 100 waypoints, 2 cell triggers, 4 triggers, 3 team types.
  struct Row {
    int32_t kind;
    int32_t count;
  };
  for (const Row& r : std::vector<Row>{{1, 6}, {2, 2}, {4, 2}, {8, 3}, {16, 5}, {32, 2}, {64, 1}, {128, 3},
                                       {256, 100}, {512, 2}, {2048, 4}, {1024, 3}}) {
    SCOPED_TRACE(r.kind);
    int32_t n = 0;
    int32_t index = -1;
    while (s.NextObject(r.kind, index)) ++n;
    EXPECT_EQ(n, r.count);
  }
  // References were resolved by the file's numbers (which count the skipped records too).
  struct TReferences {
    const char* trigger;
    std::string event1Team, event2Team, action1Team, action1Trigger, action2Trigger;
  };
  const std::vector<TReferences> references = {
      {"chain", "guards", "", "", "tesla_trig", ""},
      {"win", "", "", "", "", "chain"},
      {"tesla_trig", "", "", "strike", "", ""},
  };
  for (const TReferences& r : references) {
    SCOPED_TRACE(r.trigger);
    const TTrigger* t = nullptr;
    int32_t index = -1;
    while (TIniObject* o = s.NextObject(TObjectKind::Trigger, index))
      if (static_cast<const TTrigger*>(o)->Name == r.trigger) t = static_cast<const TTrigger*>(o);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Event1Team, r.event1Team);
    EXPECT_EQ(t->Event2Team, r.event2Team);
    EXPECT_EQ(t->Action1Team, r.action1Team);
    EXPECT_EQ(t->Action1Trigger, r.action1Trigger);
    EXPECT_EQ(t->Action2Trigger, r.action2Trigger);
  }
  int32_t index = -1;
  while (TIniObject* o = s.NextObject(TObjectKind::TeamType, index)) {
    const auto* t = static_cast<const TTeamType*>(o);
    EXPECT_EQ(t->TriggerName, t->Name == "strike" ? "tesla_trig" : (t->Name == "escort" ? "badref" : ""));
  }

  l.sink.Clear();
  const std::string resaved = s.PutIni();
  EXPECT_EQ(resaved, testutil::ReadFile(testutil::Fixture("scenario/iron_pass.resaved.ini")));
  EXPECT_TRUE(l.sink.entries.empty());  // references that failed at load are -1 now, silently
  // Saving keeps the objects' order: saving again gives the same text.
  EXPECT_EQ(s.PutIni(), resaved);
}

// A resaved file loads without a message and saves the same text again, apart from the objects
// with equal keys that every save's re-sorts permute: the triggers, the team types (numbered and
// written in the new order, with their references following the new numbers) and the two infantry
// sharing a cell.
TEST(ScenarioPipeline, ResavingAResavedFileKeepsEverythingButTheEqualKeyedOrder) {
  const std::string first = testutil::ReadFile(testutil::Fixture("scenario/iron_pass.resaved.ini"));
  Loaded l(first);
  EXPECT_TRUE(l.sink.entries.empty()) << l.sink.Texts().front();
  std::string expected = ReplaceSection(first, "[INFANTRY]",
                                        {";3=USSR,E1,256,6111,5,Hunt,64,None", "1=Greece,E1,256,5710,1,Guard,0,None",
                                         "0=Greece,E1,256,5710,2,Guard,0,None", "2=USSR,DOG,256,6110,0,Hunt,64,None"});
  expected = ReplaceSection(expected, "[Trigs]",
                            {";bad_owner=0,20,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1",
                             "tesla_trig=2,2,0,0,1,-1,2,0,-1,0,4,0,-1,-1,0,-1,-1,-1",
                             "win=0,1,0,1,4,-1,0,0,-1,0,1,-1,-1,-1,7,-1,2,-1",
                             "chain=1,2,1,0,13,1,0,13,-1,0,7,-1,0,-1,0,-1,-1,-1",
                             "badref=0,2,0,0,0,-1,0,0,-1,0,7,-1,-1,-1,0,-1,-1,-1"});
  expected = ReplaceSection(expected, "[TeamTypes]",
                            {";badteam=1,0,7,0,0,-1,-1,1,XX:1,0", "strike=2,0,7,0,0,1,0,2,E1:4,3TNK:2,2,3:1,0:0",
                             "guards=1,0,5,1,1,-1,-1,1,E1:2,1,5:0", "escort=1,0,7,0,0,26,3,1,DD:1,0"});
  EXPECT_EQ(l.scenario.PutIni(), expected);
  EXPECT_TRUE(l.sink.entries.empty());

  // Loaded in the order the text has its objects (as text mode applies a text), it saves back to
  // the same text.
  TScenario asWritten("iron_pass.ini");
  asWritten.GetIni(first, TScenario::TObjectOrder::AsWritten);
  EXPECT_EQ(asWritten.PutIni(), first);
}

TEST(ScenarioPipeline, FixturePacksHoldTheIntendedGrids) {
  TIni ini;
  ini.Get(testutil::ReadFile(testutil::Fixture("scenario/iron_pass.ini")));
  TTemplateGrid templates;
  TIconGrid icons;
  TOverlayGrid overlays;
  ASSERT_EQ(DecodeMapPack(ini, templates, icons), MapPackSize);
  ASSERT_EQ(DecodeOverlayPack(ini, overlays), OverlayPackSize);
  for (size_t c = 0; c < MapCellCount; ++c) {
    const bool shore = c >= 5280 && c <= 5282;
    const bool water = c >= 8000 && c <= 8003;
    EXPECT_EQ(templates[c], shore ? 3 : (water ? 1 : 0xFFFF)) << c;
    EXPECT_EQ(icons[c], shore ? c - 5280 : 0) << c;
    int expected = 255;
    if (c == 5592 || c == 5593) expected = 0;
    if (c == 6500 || c == 6501) expected = 5;
    if (c == 6628) expected = 9;
    if (c == 5800) expected = 23;
    EXPECT_EQ(overlays[c], expected) << c;
  }
  // The load turns them into overlay objects in cell order, walls joined by UpdateFences.
  Loaded l(testutil::ReadFile(testutil::Fixture("scenario/iron_pass.ini")));
  TScenario& s = l.scenario;
  s.UpdateFences();
  std::vector<std::string> seen;
  int32_t index = -1;
  while (TIniObject* o = s.NextObject(TObjectKind::Overlay | TObjectKind::Building, index)) {
    const auto* m = static_cast<const TMapObject*>(o);
    const int32_t connection = o->Kind == TObjectKind::Overlay ? static_cast<const TOverlay*>(o)->Connection
                                                               : static_cast<const TBuilding*>(o)->Connection;
    seen.push_back(std::to_string(m->Cell) + ":" + std::to_string(o->Kind) + ":" + std::to_string(connection));
  }
  // SBAG structures on 5590, 5591 and SBAG overlays on 5592, 5593 form one row of four.
  EXPECT_EQ(seen, (std::vector<std::string>{"5330:16:0", "5460:16:0", "5590:16:2", "5591:16:10", "5592:1:10",
                                            "5593:1:8", "5800:1:0", "6000:16:0", "6500:1:0", "6501:1:0",
                                            "6628:1:0"}));
}

TEST(ScenarioPipeline, OverlayPackIsBuiltFromTheOverlayObjects) {
  Loaded l(CrLf({"[Basic]", "Name=x", MapPackLines[0], MapPackLines[1], MapPackLines[2], OverlayPackLines[0],
                 OverlayPackLines[1], OverlayPackLines[2]}));
  TScenario& s = l.scenario;
  EXPECT_TRUE(l.sink.entries.empty());
  // Two overlays on one cell: the later one in Objects wins. 3 is inserted after 12 but goes in front
  // of it (equal keys), so 12 is written.
  s.InsertObject(new TOverlay(100, 12));
  s.InsertObject(new TOverlay(100, 3));
  // The gem on 6628 is deleted.
  int32_t index = -1;
  TIniObject* gem = nullptr;
  while (TIniObject* o = s.NextObject(TObjectKind::Overlay, index))
    if (static_cast<TOverlay*>(o)->Cell == 6628) gem = o;
  ASSERT_NE(gem, nullptr);
  s.DestroyObject(gem);
  s.PutIni();  // forgets the object sections, not the packs
  TOverlayGrid overlays;
  ASSERT_EQ(DecodeOverlayPack(s.Ini, overlays), OverlayPackSize);
  EXPECT_EQ(overlays[100], 12);
  EXPECT_EQ(overlays[6628], 255);
  EXPECT_EQ(overlays[5592], 0);
  EXPECT_EQ(overlays[5800], 23);
  int32_t count = 0;
  for (uint8_t b : overlays) count += b != 255;
  EXPECT_EQ(count, 6);
}

TEST(ScenarioPipeline, DamagedPacksAndObjectSectionsAreReportedNotFatal) {
  struct Row {
    std::vector<std::string> lines;
    std::vector<std::string> messages;  // in order
  };
  const std::vector<Row> rows = {
      {{"[OverlayPack]", "1=!!!!", "2=AAAA"}, {"Warning - [OverlayPack] section  corrupted."}},
      // Reading starts at record 1: without it nothing is decoded.
      {{"[OverlayPack]", "2=" + std::string(OverlayPackLines[1]).substr(2), "3=="},
       {"Warning - [OverlayPack] section  corrupted."}},
      {{"[OverlayPack]", OverlayPackLines[1], OverlayPackLines[2], "[Trigs]", "a=" + std::string(300, '9')},
       {"Line cut to 255 characters [Trigs]: a (302 characters).",
        "Line skipped [Trigs]: 'a=" + std::string(253, '9') + "' - Invalid trigger type."}},
      {{"[OverlayPack]", OverlayPackLines[1], OverlayPackLines[2], "[TeamTypes]", "t=1,0,7,0,0,-1,5,0,0",
        "[Trigs]", "x=0,2,0,0,0,3,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1"},
       {"Trigger x: team for event 1 (parameter 6) not found.", "TeamType t: trigger (parameter 7) not found."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lines.back());
    std::vector<std::string> lines(std::begin(MapPackLines), std::end(MapPackLines));
    lines.insert(lines.end(), r.lines.begin(), r.lines.end());
    Loaded l(CrLf(lines));
    EXPECT_EQ(l.sink.Texts(), r.messages);
    // A save after any damage writes a document that loads without a message about the packs.
    Loaded again(l.scenario.PutIni());
    for (const std::string& m : again.sink.Texts()) EXPECT_EQ(m.find("corrupted"), std::string::npos) << m;
  }
}

TEST(ScenarioPipeline, UnresolvedNamesAreReportedAtSave) {
  Loaded l(CrLf({MapPackLines[0], MapPackLines[1], MapPackLines[2], "[OverlayPack]", OverlayPackLines[1],
                 OverlayPackLines[2], "[TeamTypes]",
                 "t=1,0,7,0,0,-1,0,0,0", "[Trigs]", "x=0,2,0,0,0,0,0,0,-1,0,0,-1,0,-1,0,-1,-1,-1"}));
  TScenario& s = l.scenario;
  ASSERT_TRUE(l.sink.entries.empty()) << l.sink.Texts().front();
  int32_t index = -1;
  auto* trigger = static_cast<TTrigger*>(s.NextObject(TObjectKind::Trigger, index));
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->Event1Team, "t");
  EXPECT_EQ(trigger->Action1Trigger, "x");
  // The editor renames and points elsewhere; names that match nothing are reported and written as -1.
  trigger->Event1Team = "gone";
  trigger->Action2Trigger = "X";  // found: names compare without regard to case
  trigger->Action1Trigger = "missing";
  index = -1;
  auto* team = static_cast<TTeamType*>(s.NextObject(TObjectKind::TeamType, index));
  team->TriggerName = "nowhere";
  const std::string text = s.PutIni();
  EXPECT_EQ(l.sink.Texts(), (std::vector<std::string>{
                                "Trigger x: team gone for event 1 (parameter 6) not found.",
                                "Trigger x: trigger missing for action 1 (parameter 13) not found.",
                                "TeamType t: trigger nowhere (parameter 7) not found.",
                            }));
  EXPECT_NE(text.find("[TeamTypes]\r\nt=1,0,7,0,0,-1,-1,0,0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Trigs]\r\nx=0,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,0,-1\r\n"), std::string::npos) << text;
}

TEST(ScenarioPipeline, ObjectSectionsAreEmptyBetweenSaves) {
  Loaded l(testutil::ReadFile(testutil::Fixture("scenario/iron_pass.ini")));
  TScenario& s = l.scenario;
  const char* const sections[] = {"SMUDGE",   "TERRAIN",   "Base",         "STRUCTURES", "UNITS",   "SHIPS",
                                  "INFANTRY", "Waypoints", "CellTriggers", "Trigs",      "TeamTypes"};
  for (int round = 0; round < 2; ++round) {
    for (const char* name : sections) {
      SCOPED_TRACE(name);
      const TIniSection* section = s.Ini.SectionByName(name);
      ASSERT_NE(section, nullptr);
      EXPECT_EQ(section->Records.Count(), 0);
    }
    s.PutIni();
  }
}

// Objects of one kind on one cell write the same record name: the one later in Objects wins, so
// only one record is written for the cell.
TEST(ScenarioPipeline, SameCellRecordsCollapseIntoOne) {
  Loaded l(CrLf({"[OverlayPack]", OverlayPackLines[1], OverlayPackLines[2], "[Basic]", "Name=x"}));
  TScenario& s = l.scenario;
  const std::string empty;
  s.InsertObject(new TSmudge(900, 1, 0));    // CR1
  s.InsertObject(new TSmudge(900, 2, 7));    // SC2, in front of CR1 (equal keys)
  s.InsertObject(new TCellTrigger(901, "first"));
  s.InsertObject(new TCellTrigger(901, "second"));
  const std::string text = s.PutIni();
  EXPECT_NE(text.find("[SMUDGE]\r\n900=CR1,900,1\r\n\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[CellTriggers]\r\n901=first\r\n"), std::string::npos) << text;
  // The model keeps both objects.
  int32_t n = 0;
  int32_t index = -1;
  while (s.NextObject(TObjectKind::Smudge | TObjectKind::CellTrigger, index)) ++n;
  EXPECT_EQ(n, 4);
}

namespace {
// Records the theater switches a load asks for.
class TTheaterPictures : public TObjectPictures {
public:
  std::vector<int32_t> theaters;
  void SwitchTheater(int32_t theater) override { theaters.push_back(theater); }
};
}  // namespace

TEST(ScenarioPipeline, LoadingSwitchesThePicturesToTheTheater) {
  TTheaterPictures pictures;
  TObjectPictures* previous = SetObjectPictures(&pictures);
  for (const char* theater : {"WINTER", "snow", "nowhere"}) Loaded l(CrLf({"[Map]", std::string("Theater=") + theater}));
  SetObjectPictures(previous);
  EXPECT_EQ(pictures.theaters, (std::vector<int32_t>{2, 1, 0}));
}

// A second load into the same scenario starts from an empty object list.
TEST(ScenarioPipeline, ReloadingReplacesEveryObject) {
  const std::string text = testutil::ReadFile(testutil::Fixture("scenario/iron_pass.resaved.ini"));
  Loaded l(text);
  TScenario& s = l.scenario;
  const int32_t count = s.Objects.Count();
  s.InsertObject(new TTerrain(77, 1));
  s.GetIni(text);
  EXPECT_EQ(s.Objects.Count(), count);
  EXPECT_EQ(s.Search.Count(), count);
  int32_t index = -1;
  while (TIniObject* o = s.NextObject(TObjectKind::Terrain, index)) EXPECT_NE(static_cast<TTerrain*>(o)->Cell, 77);
}

// [MapPack] fills the terrain grids at load (template 255 is "no template" outside the indoor
// theater), and the save writes the grids back, edits included; a missing or damaged pack is
// reported and leaves zeros.
TEST(ScenarioPipeline, MapPackIsDecodedOnLoadAndEncodedOnSave) {
  struct Row {
    const char* theater;
    uint16_t loaded255;
  };
  for (const Row& r : std::vector<Row>{{"DESERT", 0xFFFF}, {"SNOW", 0xFFFF}, {"WINTER", 255}}) {
    SCOPED_TRACE(r.theater);
    TIni packed;
    TTemplateGrid templates{};
    TIconGrid icons{};
    templates[1] = 255;
    templates[300] = 17;
    icons[300] = 3;
    templates[16383] = 0xFFFF;
    EncodeMapPack(packed, templates, icons);
    std::string text = "[Map]\r\nTheater=" + std::string(r.theater) + "\r\n\r\n" + packed.Put();
    Loaded l(text + CrLf({OverlayPackLines[0], OverlayPackLines[1], OverlayPackLines[2]}));
    EXPECT_TRUE(l.sink.entries.empty());
    EXPECT_EQ(l.scenario.Templates[1], r.loaded255);
    EXPECT_EQ(l.scenario.Templates[300], 17);
    EXPECT_EQ(l.scenario.Icons[300], 3);
    EXPECT_EQ(l.scenario.Templates[16383], 0xFFFF);
    EXPECT_EQ(l.scenario.Templates[2], 0);

    l.scenario.Templates[2] = 40;
    l.scenario.Icons[2] = 1;
    Loaded again(l.scenario.PutIni());
    EXPECT_EQ(again.scenario.Templates[2], 40);
    EXPECT_EQ(again.scenario.Icons[2], 1);
    EXPECT_EQ(again.scenario.Templates[300], 17);
  }
  Loaded missing(CrLf({OverlayPackLines[0], OverlayPackLines[1], OverlayPackLines[2]}));
  EXPECT_EQ(missing.sink.Texts(), std::vector<std::string>{"Warning - [MapPack] section corrupted."});
  EXPECT_EQ(missing.scenario.Templates[5], 0);
}
