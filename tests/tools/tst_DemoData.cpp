// The demo game data set: archives in both layouts, their roles' entries, the pictures inside them,
// the scenarios of the scenario archive and the rules files; velkor-tool demodata.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#include "archive/MixFile.h"
#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "graphics/SpriteFile.h"
#include "graphics/TemplateFile.h"
#include "ini/Ini.h"
#include "scenario/IniObject.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"
#include "testutil/TestUtil.h"
#include "testutil/ToolRunner.h"
#include "tools/ToolCommand.h"
#include "demodata/DemoData.h"
#include "demodata/DemoTemplateSet.h"

namespace {

// The first three are the theater archives in theater order; the CLEAR1 check pairs
// MainArchives[t] with the extension of theater t.
const char* const MainArchives[] = {"desert.mix", "snow.mix", "winter.mix", "conquer.mix", "general.mix"};

// Everything the suite builds once; both layouts come from the same pictures and scenarios, so
// tests can compare an archive's entries with the files they were made from.
struct TDemoSet {
  TDemoPictureFiles Pictures;
  TDemoFiles Hires, ExpansionHires;
  std::vector<TDemoScenario> Scenarios;
  std::vector<TDemoArchive> Separate, Combined;
};

// Null when the layout has no top-level file of that name, e.g. desert.mix in the combined layout.
const std::vector<uint8_t>* FindArchive(const std::vector<TDemoArchive>& files, const std::string& name) {
  for (const TDemoArchive& f : files)
    if (f.Name == name) return &f.Bytes;
  return nullptr;
}

using testutil::Bytes;

// A chain of open archives: a file of the set, then entries inside entries. Nested archives are
// released before the archives that hold them.
class TOpenChain {
public:
  // Opens path.front() from the layout's files, then each further name as an entry of the archive
  // before it. It stops at the first archive without StatusOk, and a missing top file leaves the
  // chain empty.
  TOpenChain(const std::vector<TDemoArchive>& files, const std::vector<std::string>& path) {
    const std::vector<uint8_t>* top = FindArchive(files, path.front());
    if (!top) return;
    chain_.push_back(std::make_unique<TMixFile>(*top, path.front()));
    for (size_t i = 1; i < path.size() && chain_.back()->Status == TMixFile::StatusOk; ++i)
      chain_.push_back(std::make_unique<TMixFile>(*chain_.back(), path[i]));
  }
  // Popping fixes the back-to-front order, which the vector's own destructor does not promise.
  ~TOpenChain() {
    while (!chain_.empty()) chain_.pop_back();
  }
  // Null both for an empty chain and for a last archive that failed to open, so callers test a
  // single pointer.
  TMixFile* Last() { return chain_.empty() || chain_.back()->Status != TMixFile::StatusOk ? nullptr : chain_.back().get(); }

private:
  std::vector<std::unique_ptr<TMixFile>> chain_;
};

class DemoData : public ::testing::Test {
protected:
  // Runs once for all DemoData tests. Scenarios are made from the generated pictures, and then
  // both layouts are built from the same inputs.
  static void SetUpTestSuite() {
    set_ = new TDemoSet;
    set_->Pictures = DemoPictureFiles();
    set_->Hires = DemoHiresFiles();
    set_->ExpansionHires = DemoExpansionHiresFiles();
    set_->Scenarios = DemoScenarios(set_->Pictures);
    std::string error;
    // A failure returns from setup here, before the combined layout is built; the message carries
    // the build error.
    ASSERT_TRUE(BuildDemoData(set_->Pictures, set_->Scenarios, false, set_->Separate, error)) << error;
    ASSERT_TRUE(BuildDemoData(set_->Pictures, set_->Scenarios, true, set_->Combined, error)) << error;
  }
  static void TearDownTestSuite() {
    delete set_;
    set_ = nullptr;
  }
  // Valid only between suite setup and teardown.
  static const TDemoSet& Set() { return *set_; }

  // Where each archive of the data set sits in a layout, and what it must hold.
  struct TRole {
    // Names to open in order: a top-level file, then nested entries.
    std::vector<std::string> Path;
    const TDemoFiles* Files;          // every one of them, by name, with its bytes
    std::vector<std::string> Texts;   // names of further entries that must be there
  };
  // Lists each archive role and where it lies in the given layout. The five main archives move
  // under vorn.mix when combined, while vorn1.mix, vorn2.mix and hires1.mix stay at the top level
  // in both layouts. A null Files means only the named Texts are checked.
  static std::vector<TRole> Roles(bool combined) {
    const TDemoSet& s = Set();
    auto main = [&](const std::string& name) {
      return combined ? std::vector<std::string>{"vorn.mix", name} : std::vector<std::string>{name};
    };
    // general.mix must hold each scenario under its file name.
    std::vector<std::string> scenarioNames;
    for (const TDemoScenario& sc : s.Scenarios) scenarioNames.push_back(sc.FileName);
    return {
        {main("desert.mix"), &s.Pictures.Theaters[0], {"CLEAR1.DES"}},
        {main("snow.mix"), &s.Pictures.Theaters[1], {"CLEAR1.SNO"}},
        {main("winter.mix"), &s.Pictures.Theaters[2], {"CLEAR1.WIN"}},
        {main("conquer.mix"), &s.Pictures.Conquer, {"FACT.SHP", "4TNK.SHP", "E1.SHP", "DD.SHP"}},
        {main("general.mix"), nullptr, scenarioNames},
        {{"vorn1.mix", "hires.mix"}, &s.Hires, {}},
        {{"vorn1.mix", "local.mix"}, nullptr, {"rules.ini"}},
        {{"vorn2.mix"}, &s.Pictures.Expansion, {"duskmoor.ini"}},
        {{"hires1.mix"}, &s.ExpansionHires, {}},
    };
  }

  static TDemoSet* set_;
};

TDemoSet* DemoData::set_ = nullptr;

// The sink stays in place for the whole test, so any message the archive code records while
// opening fails the final check.
TEST_F(DemoData, BothLayoutsOpenEveryArchiveAndFindEveryEntryByName) {
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  for (bool combined : {false, true}) {
    const std::vector<TDemoArchive>& files = combined ? Set().Combined : Set().Separate;
    for (const TRole& role : Roles(combined)) {
      std::string where;
      for (const std::string& p : role.Path) where += "/" + p;
      // The trace names the layout and the path, e.g. "combined /vorn.mix/desert.mix".
      SCOPED_TRACE((combined ? "combined " : "separate ") + where);
      TOpenChain chain(files, role.Path);
      TMixFile* mix = chain.Last();
      // ASSERT ends the whole test at the first archive that fails to open.
      ASSERT_NE(mix, nullptr);
      std::vector<uint8_t> data;
      if (role.Files) {
        // An empty file list would let the byte comparison below pass with nothing compared.
        EXPECT_FALSE(role.Files->empty());
        for (const TDemoFile& f : *role.Files) {
          ASSERT_TRUE(mix->Get(f.Name, data)) << f.Name;
          EXPECT_EQ(data, f.Data) << f.Name;
        }
      }
      // A size above zero shows the entry exists and is not empty, without reading its bytes.
      for (const std::string& name : role.Texts) EXPECT_GT(mix->Size(name), 0u) << name;
    }
    // The five main archives lie separately in one layout and only inside vorn.mix in the other.
    for (const char* name : MainArchives) EXPECT_EQ(FindArchive(files, name) != nullptr, !combined) << name;
    // vorn.mix appears only as the container of the combined layout.
    EXPECT_EQ(FindArchive(files, "vorn.mix") != nullptr, combined);
  }
  // Checked after both layouts, so a message from either one fails.
  EXPECT_TRUE(sink.Texts().empty());
}

TEST_F(DemoData, PicturesDecodeFromTheArchives) {
  // A sample of every kind of picture file, read back through the archives and decoded.
  struct TRow {
    std::vector<std::string> Path;
    std::string Name;
    bool Template;
  };
  // Three templates, one from each theater archive, and sprites from each picture archive,
  // including the expansion's.
  const std::vector<TRow> rows = {
      {{"desert.mix"}, "CLEAR1.DES", true}, {{"snow.mix"}, "SH01.SNO", true},   {{"winter.mix"}, "FLOR0001.WIN", true},
      {{"desert.mix"}, "T01.DES", false},   {{"conquer.mix"}, "4TNK.SHP", false}, {{"conquer.mix"}, "FACT.SHP", false},
      {{"conquer.mix"}, "GOLD01.SHP", false}, {{"conquer.mix"}, "E1.SHP", false}, {{"vorn2.mix"}, "TTNK.SHP", false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TOpenChain chain(Set().Separate, row.Path);
    ASSERT_NE(chain.Last(), nullptr);
    std::vector<uint8_t> data;
    ASSERT_TRUE(chain.Last()->Get(row.Name, data));
    // Templates pass when their tiles decode with a positive total; sprites pass when every frame
    // decodes at the header's size.
    if (row.Template) {
      const TTemplateFile view(data);
      ASSERT_TRUE(view.Valid());
      TRawImage tile(24, 24);
      int tiles = 0;
      // Adds GetTileByIndex's result for each of the Width x Height indices; e.g. a 4 x 4 template
      // visits 16 indices into one reused tile buffer.
      for (int n = 0; n < view.Width() * view.Height(); ++n) tiles += view.GetTileByIndex(n, tile);
      EXPECT_GT(tiles, 0);
    } else {
      TSpriteHeader header;
      ASSERT_TRUE(ReadSpriteHeader(data.data(), data.size(), header));
      ASSERT_GT(header.FrameCount, 0);
      for (int k = 0; k < header.FrameCount; ++k) {
        TRawImagePtr frame = DecodeFrame(data, k);
        ASSERT_NE(frame, nullptr) << "frame " << k;
        EXPECT_EQ(frame->Width(), header.Width);
        EXPECT_EQ(frame->Height(), header.Height);
      }
    }
  }
  // Plain ground is a 4 x 4 template in every theater.
  for (int t = 0; t < 3; ++t) {
    // This relies on MainArchives and TheaterTypes listing the theaters in the same order.
    TOpenChain chain(Set().Separate, {MainArchives[t]});
    ASSERT_NE(chain.Last(), nullptr);
    std::vector<uint8_t> data;
    ASSERT_TRUE(chain.Last()->Get("CLEAR1." + TheaterTypes.Extension(t), data));
    const TTemplateFile clear(data);
    EXPECT_EQ(clear.Width(), 4);
    EXPECT_EQ(clear.Height(), 4);
  }
}

TEST_F(DemoData, RulesFilesHoldASectionPerType) {
  TOpenChain local(Set().Separate, {"vorn1.mix", "local.mix"});
  ASSERT_NE(local.Last(), nullptr);
  std::vector<uint8_t> data;
  ASSERT_TRUE(local.Last()->Get("rules.ini", data));
  // Byte equality with DemoRulesText shows the entry is the generated text unchanged before it is
  // parsed.
  EXPECT_EQ(data, Bytes(DemoRulesText()));
  TIni rules;
  rules.Get(std::string(data.begin(), data.end()));
  auto hasKey = [](TIni& ini, const std::string& section, const std::string& key) {
    return ini.VariableExists(section, key);
  };
  // Each loop checks IDs from 0 up to its written-out bound, while aircraft use the table's own
  // Count; each type needs a section holding the named key.
  for (int i = 0; i <= 13; ++i) EXPECT_TRUE(hasKey(rules, UnitTypes.ID(i), "Cost")) << UnitTypes.ID(i);
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(hasKey(rules, InfantryTypes.ID(i), "Strength")) << InfantryTypes.ID(i);
  for (int i = 0; i <= 4; ++i) EXPECT_TRUE(hasKey(rules, VesselTypes.ID(i), "Speed")) << VesselTypes.ID(i);
  for (int i = 0; i < AircraftTypes.Count; ++i) EXPECT_TRUE(hasKey(rules, AircraftTypes.ID(i), "Owner"));
  for (int i = 0; i <= 81; ++i) EXPECT_TRUE(hasKey(rules, BuildingTypes.ID(i), "Strength")) << BuildingTypes.ID(i);
  EXPECT_TRUE(hasKey(rules, "General", "GrowthRate"));

  TOpenChain expansion(Set().Separate, {"vorn2.mix"});
  ASSERT_NE(expansion.Last(), nullptr);
  ASSERT_TRUE(expansion.Last()->Get("duskmoor.ini", data));
  EXPECT_EQ(data, Bytes(DemoExpansionRulesText()));
  TIni dusk;
  dusk.Get(std::string(data.begin(), data.end()));
  // Each expansion type ID needs its own section with a Cost.
  for (const char* id : {"CTNK", "TTNK", "QTNK", "DTRK", "STNK", "MSUB", "CARR", "SHOK", "MECH"})
    EXPECT_TRUE(hasKey(dusk, id, "Cost")) << id;
}

// The picker's names: sc + a, u, g or m and two or three digits, or m + a letter and digits, or
// digits alone; then e and a variant letter a, b or c; then .ini.
static bool IsPickerName(const std::string& name) {
  // n < 9 rejects names too short for sc, one middle character and eX.ini; "sc7ea.ini" has n = 9.
  // The suffix is compared with e, the name's own fifth-from-last letter and .ini, so this step
  // tests only the shape, and the letter's range is tested next.
  const size_t n = name.size();
  if (n < 9 || name.compare(0, 2, "sc") != 0 || name.compare(n - 6, 6, std::string("e") + name[n - 5] + ".ini") != 0)
    return false;
  if (name[n - 5] < 'a' || name[n - 5] > 'c') return false;
  // The middle runs from index 2 up to the e; for "scu123eb.ini" (n = 12) it is "u123". Because n
  // >= 9, it has at least one character, so middle[0] exists.
  const std::string middle = name.substr(2, n - 8);
  auto digits = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Digits alone, of any length, e.g. "7" or "01".
  if (digits(middle)) return true;
  // a, u, g or m plus two or three digits gives size 3 or 4; "g1" (size 2) fails, as in
  // scg1ea.ini.
  if (std::string("augm").find(middle[0]) != std::string::npos && digits(middle.substr(1)) &&
      (middle.size() == 3 || middle.size() == 4))
    return true;
  // m, a lowercase letter, then one or more digits, e.g. "ma1" or "mz12".
  return middle.size() >= 3 && middle[0] == 'm' && middle[1] >= 'a' && middle[1] <= 'z' && digits(middle.substr(2));
}

TEST(DemoDataNames, PickerNameRule) {
  for (const char* good : {"scg01ea.ini", "scu123eb.ini", "scma1ec.ini", "sc7ea.ini", "scmz12ea.ini"})
    EXPECT_TRUE(IsPickerName(good)) << good;
  // scea.ini has n = 8 and fails the length check; scg01ed.ini fails the variant range;
  // scx01ea.ini has a middle starting with x.
  for (const char* bad : {"scg1ea.ini", "scg01ed.ini", "scx01ea.ini", "scg01ea.txt", "xcg01ea.ini", "scea.ini"})
    EXPECT_FALSE(IsPickerName(bad)) << bad;
}

TEST_F(DemoData, ScenariosAreNamedForThePickerAndCoverEveryTheater) {
  // busy counts per theater index; simple counts the rest, whatever their theater.
  int busy[3] = {}, simple = 0;
  for (const TDemoScenario& s : Set().Scenarios) {
    EXPECT_TRUE(IsPickerName(s.FileName)) << s.FileName;
    // The range is asserted before the theater is used to index busy.
    ASSERT_GE(s.Theater, 0);
    ASSERT_LT(s.Theater, 3);
    if (s.Busy) ++busy[s.Theater];
    else ++simple;
  }
  EXPECT_GE(Set().Scenarios.size(), 5u);
  for (int t = 0; t < 3; ++t) EXPECT_GE(busy[t], 1) << TheaterTypes.Name(t);
  EXPECT_GE(simple, 2);
}

TEST_F(DemoData, ScenariosLoadWithoutAnyMessageAndBusyOnesUseEveryKind) {
  for (const TDemoScenario& s : Set().Scenarios) {
    SCOPED_TRACE(s.FileName);
    TRecordingSink sink;
    TScopedMessageSink scoped(&sink);
    TScenario scenario(s.FileName);
    scenario.GetIni(s.Text);
    // Comparing with an empty vector prints any recorded texts when it fails.
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{});
    EXPECT_EQ(scenario.Theater, s.Theater);
    EXPECT_NE(scenario.ScenarioName, "<none>");
    // kinds gathers every object's Kind bits by OR.
    int32_t kinds = 0, count = 0;
    for (int32_t i = 0; i < scenario.Objects.Count(); ++i) {
      kinds |= scenario.Objects.Object(i)->Kind;
      ++count;
    }
    // Simple scenarios only have to load without messages.
    if (!s.Busy) continue;
    // The indoor theater has no water and no craters: no ships, no smudges.
    int32_t expected = 0xFFF;
    if (s.Theater == 2) expected &= ~(TObjectKind::Vessel | TObjectKind::Smudge);
    EXPECT_EQ(kinds & expected, expected) << "kinds " << kinds;
    EXPECT_GE(count, 300);
    // Saving writes every AI reference back without a message: the references hold together.
    scenario.PutIni();
    // The sink is the same one, so this also proves saving recorded no message.
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{});
  }
}

TEST_F(DemoData, TerrainUsesTheTheatersTemplatesWithTheirIconsAndShowsItsFeatures) {
  for (const TDemoScenario& s : Set().Scenarios) {
    SCOPED_TRACE(s.FileName);
    // A template set built from this scenario's theater pictures, which every cell's template must
    // come from.
    const TDemoTemplateSet templates(Set().Pictures.Theaters[static_cast<size_t>(s.Theater)], s.Theater);
    TIni ini;
    ini.Get(s.Text);
    TTemplateGrid grid;
    TIconGrid icons;
    // The return must equal MapPackSize, which means the whole map pack decoded.
    ASSERT_EQ(DecodeMapPack(ini, grid, icons), MapPackSize);
    std::set<std::string> prefixes;
    for (size_t c = 0; c < MapCellCount; ++c) {
      if (grid[c] == NoTemplate) continue;
      int32_t w = 0, h = 0;
      const uint8_t* map = nullptr;
      ASSERT_TRUE(templates.GetTemplateInfo(grid[c], w, h, map)) << "cell " << c << " template " << grid[c];
      // The icon index must lie inside the template's w x h box and land on a filled cell of its
      // layout map.
      ASSERT_LT(icons[c], w * h) << "cell " << c;
      ASSERT_NE(map[icons[c]], TemplateLayout::EmptyCell) << "cell " << c;
      std::string id = TemplateTypes.ID(grid[c]);
      // The prefix is the ID up to its first digit, e.g. "SH01" gives "SH"; an ID without a digit,
      // such as "BRIDGE", is kept whole because npos takes the rest.
      prefixes.insert(id.substr(0, id.find_first_of("0123456789")));
    }
    if (!s.Busy) continue;
    const std::vector<std::string> features =
        s.Theater == 2 ? std::vector<std::string>{"LWAL", "WALL", "FLOR"}
                       : std::vector<std::string>{"W", "SH", "RV", "D", "S", "BRIDGE"};
    // A set holds each prefix at most once, so count is 1 exactly when the feature is present.
    for (const std::string& f : features) EXPECT_EQ(prefixes.count(f), 1u) << f;
  }
}

TEST_F(DemoData, ObjectsStandOnGroundThatSuitsThem) {
  // Ships float on water templates; vehicles and infantry never stand in open water.
  for (const TDemoScenario& s : Set().Scenarios) {
    SCOPED_TRACE(s.FileName);
    TIni ini;
    ini.Get(s.Text);
    TTemplateGrid grid;
    TIconGrid icons;
    // The return is not checked here; the terrain test above requires a complete decode.
    DecodeMapPack(ini, grid, icons);
    auto water = [&](int cell) {
      // Only W1 and W2 count as open water; a cell without a template is not water.
      const std::string id = grid[static_cast<size_t>(cell)] == NoTemplate ? "" : TemplateTypes.ID(grid[static_cast<size_t>(cell)]);
      return id == "W1" || id == "W2";
    };
    for (const char* section : {"SHIPS", "UNITS", "INFANTRY"}) {
      TIniSection* records = ini.SectionByName(section);
      if (!records) continue;
      // Records are read by their number as the key, from 0 to Count - 1.
      for (int32_t i = 0; i < records->Records.Count(); ++i) {
        const std::string value = ini.GetSmartVariable(section, std::to_string(i), "");
        std::vector<std::string> fields;
        std::stringstream in(value);
        // The record is split on commas, and the fourth field (index 3) is read as the cell
        // number.
        for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
        ASSERT_GE(fields.size(), 4u) << value;
        // Ships must stand on water, and units and infantry must not.
        EXPECT_EQ(water(std::stoi(fields[3])), std::string(section) == "SHIPS") << section << " " << value;
      }
    }
  }
}

TEST_F(DemoData, CommandWritesTheSameBytesAsTheLibraryInBothLayouts) {
  // Both runs write into the same directory, so the combined run has to replace the separate
  // layout's files.
  testutil::TempDir dir;
  for (bool combined : {false, true}) {
    SCOPED_TRACE(combined ? "combined" : "separate");
    TToolArgs args = {"demodata", dir.file("game")};
    if (combined) args.push_back("--combined");
    const testutil::TToolRun run = testutil::RunToolHere(args);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<TDemoArchive>& expected = combined ? Set().Combined : Set().Separate;
    std::set<std::string> names;
    // Collects what is actually on disk after the run, including anything left over from the
    // earlier layout.
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("game")))
      names.insert(entry.path().filename().string());
    std::set<std::string> expectedNames;
    for (const TDemoArchive& a : expected) {
      expectedNames.insert(a.Name);
      // A second, independent run gives the very same bytes.
      EXPECT_EQ(testutil::ReadBytes(dir.file("game/" + a.Name)), a.Bytes) << a.Name;
    }
    // Switching layouts removes the other layout's archives.
    EXPECT_EQ(names, expectedNames);
  }
}

TEST_F(DemoData, EveryPictureArchiveGivesAContactSheet) {
  testutil::TempDir dir;
  // The separate layout is written to disk so the tool reads the archives as files.
  for (const TDemoArchive& a : Set().Separate) testutil::WriteBytes(dir.file(a.Name), a.Bytes);
  struct TRow {
    TToolArgs Where;
    int Status;  // 1: the archive holds no picture (scenarios, rules, nested archives only)
  };
  const std::vector<TRow> rows = {
      {{"desert.mix"}, 0}, {{"snow.mix"}, 0},  {{"winter.mix"}, 0}, {{"conquer.mix"}, 0},
      {{"vorn2.mix"}, 0},  {{"hires1.mix"}, 0}, {{"vorn1.mix", "--in", "hires.mix"}, 0},
      {{"general.mix"}, 1}, {{"vorn1.mix"}, 1}, {{"vorn1.mix", "--in", "local.mix"}, 1},
  };
  for (const TRow& row : rows) {
    // For a nested row the trace shows e.g. "vorn1.mix/hires.mix"; Where[2] is the entry name that
    // follows --in.
    SCOPED_TRACE(row.Where.front() + (row.Where.size() > 2 ? "/" + row.Where[2] : ""));
    const std::string png = dir.file("sheet.png");
    // Removed before each run, so the exists check sees only this row's output.
    std::filesystem::remove(png);
    TToolArgs args = {"mix", "sheet", dir.file(row.Where.front()), "-o", png};
    // Any --in and entry name go after the -o option.
    args.insert(args.end(), row.Where.begin() + 1, row.Where.end());
    const testutil::TToolRun run = testutil::RunToolHere(args);
    EXPECT_EQ(run.code, row.Status) << run.err;
    EXPECT_EQ(std::filesystem::exists(png), row.Status == 0);
  }
}

TEST_F(DemoData, CommandRefusesBadArgumentsAndUnwritableDirectories) {
  testutil::TempDir dir;
  // A regular file given where a directory is expected.
  testutil::WriteFile(dir.file("plain"), "not a directory");
  const std::vector<TToolArgs> misuse = {
      {"demodata"}, {"demodata", "a", "b"}, {"demodata", "--bogus", dir.str()}, {"demodata", "--combined"}};
  for (const TToolArgs& args : misuse) {
    const testutil::TToolRun run = testutil::RunToolHere(args);
    EXPECT_EQ(run.code, 2) << args.size();
    EXPECT_NE(run.err.find("usage: velkor-tool demodata"), std::string::npos);
  }
  const testutil::TToolRun run = testutil::RunToolHere({"demodata", dir.file("plain")});
  EXPECT_EQ(run.code, 2);
  // The error names the path, and the next check shows the file was left untouched.
  EXPECT_NE(run.err.find(dir.file("plain")), std::string::npos) << run.err;
  EXPECT_EQ(testutil::ReadFile(dir.file("plain")), "not a directory");
}

}  // namespace
