/*
 * Tests how the game's archive set is found, opened and closed: file lookup that ignores letter
 * case, the choice between the separate-archive layout (0) and the combined vorn.mix layout (1),
 * and how opening fails and reports. Each test writes archives into temporary directories with the
 * fixture helpers and marks each one with a ROLE.TXT, so RoleOf can tell which file ended up in
 * which member. HasGameData must run before OpenDataSet, because it sets the GameDataLayout that
 * OpenDataSet follows. Messages go to a recording sink installed for the test's scope, so a test
 * can check exactly which texts a run produces.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "GameDataFixture.h"
#include "core/Messages.h"
#include "graphics/GameData.h"

using namespace gamedatatest;

namespace {

// The order is the order Roles reads the members in, so comparing Roles(data) with this list
// checks that each archive landed in its own member.
const std::vector<std::string> MainArchives = {"desert.mix", "snow.mix", "winter.mix", "conquer.mix", "general.mix"};

// vorn1.mix holding hires.mix, each marked with its role.
void WriteVorn1(const testutil::TempDir& dir, const std::string& name = "vorn1.mix") {
  // The inner hires.mix is itself a complete encrypted archive stored as an entry, so opening it
  // exercises a child archive read from inside its parent.
  WriteArchive(dir, name, Marked("vorn1", {{"hires.mix", ArchiveBytes(Marked("hires"))}}));
}

// The five main archives as separate files, each marked with its own name.
void WriteSeparate(const testutil::TempDir& dir, bool upperCase = false) {
  for (const std::string& name : MainArchives) {
    std::string fileName = name;
    // Casting to unsigned char keeps toupper defined for bytes above 127. The upper-case names
    // check that opening finds the separate archives in any letter case.
    if (upperCase)
      for (char& c : fileName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    WriteArchive(dir, fileName, Marked(name));
  }
}

// vorn.mix holding the five main archives, each marked "vorn.mix/" + its name.
void WriteCombined(const testutil::TempDir& dir) {
  TFiles entries;
  // The path-like role tells an inner copy apart from a separate file of the same name, e.g.
  // "vorn.mix/snow.mix" against "snow.mix".
  for (const std::string& name : MainArchives) entries[name] = ArchiveBytes(Marked("vorn.mix/" + name));
  // vorn.mix carries its own role as well, so CombinedMix can be identified by RoleOf.
  WriteArchive(dir, "vorn.mix", Marked("vorn.mix", entries));
}

// The order is desert, snow, winter, conquer, general, as in MainArchives. A member that is null
// or not opened gives "<not open>", and one without ROLE.TXT gives "<no role>".
std::vector<std::string> Roles(const TGameData& data) {
  return {RoleOf(data.DesertMix.get()), RoleOf(data.SnowMix.get()), RoleOf(data.WinterMix.get()),
          RoleOf(data.ConquerMix.get()), RoleOf(data.GeneralMix.get())};
}

}  // namespace

// Only letter case is ignored. Shorter or longer names, an empty name, a directory with a matching
// name and a directory that does not exist all give an empty string.
TEST(GameData, FindFileNoCaseIgnoresLetterCaseOnly) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.file("VORN1.MIX"), "x");
  testutil::WriteFile(dir.file("Conquer.Mix"), "x");
  std::filesystem::create_directory(dir.path() / "snow.mix");  // a directory, not a file
  struct Row {
    const char* name;
    const char* found;  // file name found, "" for none
  };
  // Each row pairs a requested name with the file expected to be found. For example "Vorn1.mix"
  // finds "VORN1.MIX", while "snow.mix" finds nothing because the only match is a directory.
  const std::vector<Row> rows = {
      {"vorn1.mix", "VORN1.MIX"}, {"VORN1.MIX", "VORN1.MIX"}, {"Vorn1.mix", "VORN1.MIX"},
      {"conquer.mix", "Conquer.Mix"}, {"snow.mix", ""}, {"vorn1.mi", ""}, {"vorn1.mix.bak", ""}, {"", ""},
  };
  // With or without a trailing slash on the directory, the result joins directory and file name
  // with exactly one slash, as WithTrailingSlash(dir) + name.
  for (const std::string& directory : {dir.str(), dir.str() + "/"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(directory + " " + row.name);
      const std::string path = FindFileNoCase(directory, row.name);
      // Comparing the first character with 0 tests for an empty expected name without building a
      // string.
      if (*row.found == 0) {
        EXPECT_EQ(path, "");
      } else {
        EXPECT_EQ(path, WithTrailingSlash(dir.str()) + row.found);
      }
    }
  }
  // A directory that does not exist gives an empty result rather than an error.
  EXPECT_EQ(FindFileNoCase(dir.file("missing"), "vorn1.mix"), "");
}

// Among files that differ only in case, an exact match wins. Otherwise byte order decides, where
// capitals sort first: "VORN1.MIX" < "Vorn1.Mix" < "vorn1.mix", because 'O' is 0x4F and 'o' is
// 0x6F.
TEST(GameData, FindFileNoCasePrefersTheExactNameAmongCaseVariants) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.file("vorn1.mix"), "lower");
  testutil::WriteFile(dir.file("VORN1.MIX"), "upper");
  testutil::WriteFile(dir.file("Vorn1.Mix"), "mixed");
  EXPECT_EQ(FindFileNoCase(dir.str(), "vorn1.mix"), dir.str() + "/vorn1.mix");
  EXPECT_EQ(FindFileNoCase(dir.str(), "VORN1.MIX"), dir.str() + "/VORN1.MIX");
  // No exact match: the first in byte order, the same every time.
  EXPECT_EQ(FindFileNoCase(dir.str(), "vORN1.MIX"), dir.str() + "/VORN1.MIX");
}

// HasVorn1 accepts the directory with or without a trailing slash and finds the file in any letter
// case. A near name such as vorn2.mix does not count.
TEST(GameData, HasVorn1FindsTheFileInAnyLetterCase) {
  struct Row {
    const char* file;  // created in the directory ("" for nothing)
    bool expected;
  };
  const std::vector<Row> rows = {{"vorn1.mix", true}, {"VORN1.MIX", true}, {"Vorn1.Mix", true},
                                 {"vorn2.mix", false}, {"", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    testutil::TempDir dir;
    if (*row.file) testutil::WriteFile(dir.file(row.file), "x");
    EXPECT_EQ(HasVorn1(dir.str()), row.expected);
    EXPECT_EQ(HasVorn1(dir.str() + "/"), row.expected);
  }
}

// The rows show the rule. All five separate archives give layout 0, even when vorn.mix is also
// present. Failing that, vorn.mix in any case gives layout 1. With neither, HasGameData returns
// false and sets the layout to -1.
TEST(GameData, HasGameDataChoosesTheLayout) {
  struct Row {
    const char* name;
    std::vector<std::string> files;
    bool found;
    int32_t layout;
  };
  const std::vector<Row> rows = {
      {"five separate archives", MainArchives, true, 0},
      {"five separate archives in capitals",
       {"DESERT.MIX", "SNOW.MIX", "WINTER.MIX", "CONQUER.MIX", "GENERAL.MIX"}, true, 0},
      {"five separate archives and vorn.mix",
       {"desert.mix", "snow.mix", "winter.mix", "conquer.mix", "general.mix", "vorn.mix"}, true, 0},
      {"vorn.mix and only some separate archives", {"vorn.mix", "conquer.mix", "snow.mix"}, true, 1},
      {"vorn.mix alone", {"VORN.MIX"}, true, 1},
      {"four of the five", {"desert.mix", "snow.mix", "winter.mix", "conquer.mix"}, false, -1},
      {"nothing", {}, false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testutil::TempDir dir;
    // Each file holds only "x", so HasGameData decides by file names alone and never opens them.
    for (const std::string& f : row.files) testutil::WriteFile(dir.file(f), "x");
    TGameData data;
    // Starting from 7 shows that HasGameData overwrites the layout in every row, including with -1
    // when nothing is found.
    data.GameDataLayout = 7;  // whatever was there before
    EXPECT_EQ(data.HasGameData(dir.str()), row.found);
    EXPECT_EQ(data.GameDataLayout, row.layout);
  }
}

// In layout 0, each main archive opens from its own file and hires.mix opens from inside
// vorn1.mix, and no message is produced.
TEST(GameData, LayoutZeroOpensTheSeparateArchivesAndNotVornMix) {
  testutil::TempDir path1, path2;
  WriteVorn1(path1);
  WriteSeparate(path2, /*upperCase=*/true);
  // A damaged vorn.mix beside the separate archives must not even be opened.
  testutil::WriteBytes(path2.file("vorn.mix"), Damaged());

  // The scope is declared after the sink, so it is destroyed first and the sink outlives every
  // message routed to it.
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  TGameData data;
  ASSERT_TRUE(data.HasGameData(path2.str()));
  ASSERT_EQ(data.GameDataLayout, 0);
  EXPECT_TRUE(data.OpenDataSet(path1.str(), path2.str()));
  EXPECT_EQ(Roles(data), MainArchives);
  EXPECT_EQ(data.CombinedMix, nullptr);
  EXPECT_EQ(RoleOf(data.Vorn1Mix.get()), "vorn1");
  EXPECT_EQ(RoleOf(data.HiresMix.get()), "hires");
  // Parent links an archive opened from an entry to the archive that holds it.
  EXPECT_EQ(data.HiresMix->Parent, data.Vorn1Mix.get());
  // ScenarioMix is a plain pointer that aliases GeneralMix, not a separate archive.
  EXPECT_EQ(data.ScenarioMix, data.GeneralMix.get());
  EXPECT_EQ(data.ExpansionMix, nullptr);
  EXPECT_EQ(data.ExpansionHiresMix, nullptr);
  EXPECT_EQ(data.TheaterMix(0), data.DesertMix.get());
  EXPECT_EQ(data.TheaterMix(1), data.SnowMix.get());
  EXPECT_EQ(data.TheaterMix(2), data.WinterMix.get());
  // Theater indices outside 0..2 give nullptr at both ends.
  EXPECT_EQ(data.TheaterMix(3), nullptr);
  EXPECT_EQ(data.TheaterMix(-1), nullptr);
  EXPECT_TRUE(sink.Texts().empty());
}

// In layout 1, the main archives are entries of vorn.mix and each has vorn.mix as its Parent.
// CloseDataSet then clears every owned member as well as the ScenarioMix alias.
TEST(GameData, LayoutOneOpensTheMainArchivesInsideVornMix) {
  testutil::TempDir path1, path2;
  // Writing VORN1.MIX in capitals checks that the real opening path also finds vorn1.mix without
  // regard to case.
  WriteVorn1(path1, "VORN1.MIX");
  WriteCombined(path2);
  // Separate archives that do not make a full set are ignored, even when they are damaged.
  testutil::WriteBytes(path2.file("desert.mix"), Damaged());

  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  TGameData data;
  ASSERT_TRUE(data.HasGameData(path2.str()));
  ASSERT_EQ(data.GameDataLayout, 1);
  EXPECT_TRUE(data.OpenDataSet(path1.str(), path2.str()));
  EXPECT_EQ(RoleOf(data.CombinedMix.get()), "vorn.mix");
  const std::vector<std::string> expected = {"vorn.mix/desert.mix", "vorn.mix/snow.mix", "vorn.mix/winter.mix",
                                             "vorn.mix/conquer.mix", "vorn.mix/general.mix"};
  EXPECT_EQ(Roles(data), expected);
  for (TMixFile* mix : {data.DesertMix.get(), data.SnowMix.get(), data.WinterMix.get(), data.ConquerMix.get(),
                        data.GeneralMix.get()})
    EXPECT_EQ(mix->Parent, data.CombinedMix.get());
  // ChildCount counts the five archives opened from entries of vorn.mix.
  EXPECT_EQ(data.CombinedMix->ChildCount, 5);
  EXPECT_EQ(data.ScenarioMix, data.GeneralMix.get());
  EXPECT_TRUE(sink.Texts().empty());

  // Entries go before the archives that hold them (under the address sanitizer a wrong order is a
  // use after free); nothing is left afterwards.
  data.CloseDataSet();
  // Taking the members' addresses lets one loop check all the unique_ptr members of the same type.
  for (auto* role : {&data.CombinedMix, &data.DesertMix, &data.SnowMix, &data.WinterMix, &data.ConquerMix,
                     &data.GeneralMix, &data.Vorn1Mix, &data.HiresMix, &data.ExpansionMix, &data.ExpansionHiresMix})
    EXPECT_EQ(*role, nullptr);
  EXPECT_EQ(data.ScenarioMix, nullptr);
}

// The expansion archives in the first directory are optional. vorn2.mix is preferred over
// expand.mix, and a damaged vorn2.mix is not replaced by expand.mix. A damaged optional archive
// produces two messages, yet OpenDataSet still returns true.
TEST(GameData, ExpansionArchivesAreOptionalAndVorn2ComesFirst) {
  struct Row {
    const char* name;
    bool vorn2, vorn2Damaged, expand, expandDamaged, hires1, hires1Damaged;
    const char* expansion;       // role of ExpansionMix, "" for none
    const char* expansionHires;  // role of ExpansionHiresMix, "" for none
    std::vector<std::string> messages;
  };
  const std::vector<Row> rows = {
      {"neither", false, false, false, false, false, false, "", "", {}},
      {"vorn2.mix alone", true, false, false, false, false, false, "vorn2", "", {}},
      {"expand.mix alone", false, false, true, false, false, false, "expand", "", {}},
      {"both: vorn2.mix wins", true, false, true, false, true, false, "vorn2", "hires1", {}},
      {"damaged vorn2.mix does not fall back", true, true, true, false, false, false, "", "",
       {"Invalid mix format.", "Wrong 'expand.mix' or 'vorn2.mix"}},
      {"damaged expand.mix", false, false, true, true, false, false, "", "",
       {"Invalid mix format.", "Wrong 'expand.mix' or 'vorn2.mix"}},
      {"damaged hires1.mix", true, false, false, false, true, true, "vorn2", "",
       {"Invalid mix format.", "Wrong 'hires1.mix'."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testutil::TempDir path1, path2;
    WriteVorn1(path1);
    WriteSeparate(path2);
    // put writes nothing when the file is absent, damaged bytes when asked to, and otherwise an
    // archive marked with the role. The mixed-case file names check the lookup that ignores case.
    auto put = [&](bool present, bool damaged, const std::string& file, const std::string& role) {
      if (!present) return;
      if (damaged) {
        testutil::WriteBytes(path1.file(file), Damaged());
      } else {
        WriteArchive(path1, file, Marked(role));
      }
    };
    put(row.vorn2, row.vorn2Damaged, "Vorn2.mix", "vorn2");
    put(row.expand, row.expandDamaged, "EXPAND.MIX", "expand");
    put(row.hires1, row.hires1Damaged, "hires1.mix", "hires1");

    TRecordingSink sink;
    TScopedMessageSink scope(&sink);
    TGameData data;
    ASSERT_TRUE(data.HasGameData(path2.str()));
    EXPECT_TRUE(data.OpenDataSet(path1.str(), path2.str()));
    // The ternary turns a null member into "" instead of RoleOf's "<not open>", so an absent
    // archive compares with an empty expected role.
    EXPECT_EQ(data.ExpansionMix ? RoleOf(data.ExpansionMix.get()) : "", row.expansion);
    EXPECT_EQ(data.ExpansionHiresMix ? RoleOf(data.ExpansionHiresMix.get()) : "", row.expansionHires);
    EXPECT_EQ(sink.Texts(), row.messages);
  }
}

// A failing required archive makes OpenDataSet return false and produce exactly one message, which
// is also kept in FailureMessage. The other archives still open, so ConquerMix exists and
// ScenarioMix still aliases GeneralMix.
TEST(GameData, RequiredArchiveFailuresGiveFalseOneMessageAndKeepTheRestOpen) {
  struct Row {
    const char* name;
    bool combined;          // layout 1: vorn.mix instead of the five separate archives
    bool vorn1;             // write vorn1.mix at all
    bool hiresInside;       // vorn1.mix holds hires.mix
    std::string damaged;    // a main archive (or vorn.mix) written damaged ("" for none)
    std::string missingEntry;  // a main archive left out of vorn.mix ("" for none)
    bool conquerOpen;       // ConquerMix opened without error
    std::string place;      // the archive the message names: P1/ and P2/ stand for the two directories
    std::string reason;
  };
  // When general.mix is damaged and vorn1.mix is missing, the message names general.mix, so a main
  // archive's failure is reported ahead of vorn1.mix's. A damaged vorn.mix adds no messages for
  // its entries and leaves ConquerMix unopened.
  const std::vector<Row> rows = {
      {"no vorn1.mix", false, false, false, "", "", true, "P1/vorn1.mix", "No such file or directory."},
      {"vorn1.mix without hires.mix", false, true, false, "", "", true, "hires.mix in P1/vorn1.mix",
       "No such entry."},
      {"damaged conquer.mix", false, true, true, "conquer.mix", "", false, "P2/conquer.mix", "Invalid mix format."},
      {"damaged general.mix and no vorn1.mix: the first one is named", false, false, false, "general.mix", "", true,
       "P2/general.mix", "Invalid mix format."},
      {"damaged vorn.mix: its entries say nothing more", true, true, true, "vorn.mix", "", false, "P2/vorn.mix",
       "Invalid mix format."},
      {"vorn.mix without snow.mix", true, true, true, "", "snow.mix", true, "snow.mix in P2/vorn.mix",
       "No such entry."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testutil::TempDir path1, path2;
    if (row.vorn1) {
      TFiles files = Marked("vorn1");
      if (row.hiresInside) files["hires.mix"] = ArchiveBytes(Marked("hires"));
      WriteArchive(path1, "vorn1.mix", files);
    }
    if (row.combined) {
      TFiles entries;
      for (const std::string& name : MainArchives)
        if (name != row.missingEntry) entries[name] = ArchiveBytes(Marked("vorn.mix/" + name));
      WriteArchive(path2, "vorn.mix", Marked("vorn.mix", entries));
    } else {
      WriteSeparate(path2);
    }
    if (!row.damaged.empty()) testutil::WriteBytes(path2.file(row.damaged), Damaged());

    TRecordingSink sink;
    TScopedMessageSink scope(&sink);
    TGameData data;
    ASSERT_TRUE(data.HasGameData(path2.str()));
    EXPECT_FALSE(data.OpenDataSet(path1.str(), path2.str()));
    std::string place = row.place;
    // Replacing the two characters "P1" keeps the slash, so "P1/vorn1.mix" becomes the directory +
    // "/vorn1.mix".
    if (place.find("P1/") != std::string::npos) place.replace(place.find("P1/"), 2, path1.str());
    if (place.find("P2/") != std::string::npos) place.replace(place.find("P2/"), 2, path2.str());
    const std::string message =
        "The game archive " + place + " cannot be opened: " + row.reason + " The editor cannot run without it.";
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{message});
    EXPECT_EQ(data.FailureMessage, message);
    // ConquerMix is non-null even when it failed, and its Status tells whether it opened. For
    // example, it is not StatusOk when vorn.mix itself is damaged.
    ASSERT_NE(data.ConquerMix, nullptr);
    EXPECT_EQ(data.ConquerMix->Status == TMixFile::StatusOk, row.conquerOpen);
    EXPECT_EQ(data.ScenarioMix, data.GeneralMix.get());
  }
}

// Messages from optional archives come first and are kept. The required archive's failure message
// is the last in the list.
TEST(GameData, OptionalArchiveMessagesStayWhenARequiredOneFails) {
  testutil::TempDir path1, path2;
  WriteArchive(path1, "vorn1.mix", Marked("vorn1"));  // without hires.mix
  testutil::WriteBytes(path1.file("hires1.mix"), Damaged());
  WriteSeparate(path2);
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  TGameData data;
  ASSERT_TRUE(data.HasGameData(path2.str()));
  EXPECT_FALSE(data.OpenDataSet(path1.str(), path2.str()));
  const std::vector<std::string> expected = {
      "Invalid mix format.", "Wrong 'hires1.mix'.",
      "The game archive hires.mix in " + path1.str() + "/vorn1.mix cannot be opened: No such entry. The editor "
      "cannot run without it."};
  EXPECT_EQ(sink.Texts(), expected);
  // A later successful opening forgets the failure.
  WriteVorn1(path1);
  EXPECT_TRUE(data.OpenDataSet(path1.str(), path2.str()));
  EXPECT_EQ(data.FailureMessage, "");
}

// No layout was found, so OpenDataSet returns false without any message and does not open even
// vorn1.mix, which exists.
TEST(GameData, OpenDataSetWithoutALayoutOpensNothing) {
  testutil::TempDir path1, path2;
  WriteVorn1(path1);
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  TGameData data;
  EXPECT_FALSE(data.HasGameData(path2.str()));
  EXPECT_FALSE(data.OpenDataSet(path1.str(), path2.str()));
  EXPECT_EQ(data.Vorn1Mix, nullptr);
  EXPECT_EQ(data.DesertMix, nullptr);
  EXPECT_TRUE(sink.Texts().empty());
}

// A second OpenDataSet on the same object replaces the first set. After moving from the combined
// to the separate layout, CombinedMix is gone and each member holds its separate file.
TEST(GameData, ReopeningReplacesTheOpenSet) {
  testutil::TempDir path1, separate, combined;
  WriteVorn1(path1);
  WriteSeparate(separate);
  WriteCombined(combined);
  TGameData data;
  ASSERT_TRUE(data.HasGameData(combined.str()));
  ASSERT_TRUE(data.OpenDataSet(path1.str(), combined.str()));
  ASSERT_TRUE(data.HasGameData(separate.str()));
  ASSERT_TRUE(data.OpenDataSet(path1.str(), separate.str()));
  EXPECT_EQ(data.CombinedMix, nullptr);
  EXPECT_EQ(Roles(data), MainArchives);
}

// The free functions work on one process-wide TGameData reached through GameData(), so its state
// outlives the test.
TEST(GameData, ProcessWideFunctionsWorkOnTheSharedDataSet) {
  testutil::TempDir path1, path2;
  WriteVorn1(path1);
  WriteCombined(path2);
  ASSERT_TRUE(HasGameData(path2.str()));
  EXPECT_EQ(GameData().GameDataLayout, 1);
  EXPECT_TRUE(OpenDataSet(path1.str(), path2.str()));
  EXPECT_EQ(RoleOf(GameData().ScenarioMix), "vorn.mix/general.mix");
  CloseDataSet();
  EXPECT_EQ(GameData().CombinedMix, nullptr);
  EXPECT_EQ(GameData().ScenarioMix, nullptr);
  // Resets the shared object's layout to not found, so it does not keep this test's layout.
  GameData().GameDataLayout = TGameData::LayoutNotFound;
}
