// Where saving writes, when it asks, and what it refuses before anything is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/ReadWholeFile.h"
#include "edit/ScenarioSaving.h"
#include "testutil/ScopedGuards.h"
#include "testutil/TestUtil.h"

namespace fs = std::filesystem;

// A set own path always wins and is normalised, so "sub/../" disappears. A relative own path
// resolves against the current directory. Only an empty own path falls back to the given file name
// in the current directory.
TEST(ScenarioSaving, AScenarioWithAFileSavesThereAndOneWithoutIntoTheCurrentDirectory) {
  testutil::TempDir here, maps;
  // The current directory is switched for the test's lifetime. The expected paths are built from
  // fs::current_path after the switch, so they match the form the process reports.
  testutil::ScopedCurrentDir cwd(here.path());
  const std::string cwdNow = fs::current_path().string();
  struct Row {
    std::string own, fileName, expected;
  };
  const Row rows[] = {
      {maps.file("scmine.ini"), "scmine.ini", maps.file("scmine.ini")},
      {maps.str() + "/sub/../scmine.ini", "other.ini", maps.file("scmine.ini")},
      {"rel/scx.ini", "scx.ini", cwdNow + "/rel/scx.ini"},
      {"", "scg01ea.ini", cwdNow + "/scg01ea.ini"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.own + " | " + r.fileName);
    EXPECT_EQ(ScenarioSavePath(r.own, r.fileName), r.expected);
  }
}

// Saving asks whenever something other than the scenario's own file sits at the target. Identity
// goes by file, not spelling: another spelling or a hard link of the own file does not ask, while
// a dangling link or a directory does.
TEST(ScenarioSaving, ReplacingAsksOnlyForAFileThatIsNotTheScenariosOwn) {
  testutil::TempDir dir;
  const std::string own = dir.file("own.ini"), other = dir.file("other.ini"), missing = dir.file("missing.ini");
  testutil::WriteFile(own, "a");
  testutil::WriteFile(other, "b");
  // A second name for the own file; the test stops here if it could not be made.
  ASSERT_EQ(::link(own.c_str(), dir.file("hard.ini").c_str()), 0);
  fs::create_symlink(missing, dir.file("dangling.ini"));
  fs::create_directory(dir.file("folder.ini"));
  struct Row {
    const char* what;
    std::string target, own;
    bool asks;
  };
  const Row rows[] = {
      {"nothing there", missing, own, false},
      {"nothing there, no own file", missing, "", false},
      {"its own file", own, own, false},
      {"its own file spelt otherwise", dir.str() + "/./x/../own.ini", own, false},
      {"its own file through a hard link", dir.file("hard.ini"), own, false},
      {"another file", other, own, true},
      {"a file, the scenario has none", own, "", true},
      {"a link that points nowhere", dir.file("dangling.ini"), own, true},
      {"a directory", dir.file("folder.ini"), own, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(SaveAsksBeforeReplacing(r.target, r.own), r.asks);
  }
  // Two empty paths never count as the same file, while two spellings of a missing path do.
  EXPECT_FALSE(SameFile("", ""));
  EXPECT_TRUE(SameFile(missing, dir.str() + "/./missing.ini"));
  EXPECT_FALSE(SameFile(own, other));
}

// The limit counts bytes, not characters. "exactly_twenty_c.ini" passes and one byte more fails.
// Ten two-byte letters plus ".ini" make 24 bytes and fail, though only 14 characters. The 9-byte
// name with two two-byte letters passes. The length message quotes no name, the others do.
TEST(ScenarioSaving, AChosenNameIsKeptWholeOrRefused) {
  const std::string tooLong = " is longer than 20 characters. Nothing was saved; choose a shorter name.";
  struct Row {
    std::string name, problem;  // problem empty: usable
  };
  const Row rows[] = {
      {"scg01ea.ini", ""},
      {"exactly_twenty_c.ini", ""},
      {"twenty_one_chars.ini1", "The file name twenty_one_chars.ini1" + tooLong},
      {"my_long_scenario_name.ini", "The file name my_long_scenario_name.ini" + tooLong},
      // Ten two-byte characters and ".ini": 24 bytes; the 20th byte ends no character.
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.ini",
       "The file name \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.ini" + tooLong},
      {"\xc3\xa9t\xc3\xa9.ini", ""},
      {"", "'' is not a file name."},
      {"..", "'..' is not a file name."},
      {"a/b.ini", "'a/b.ini' is not a file name."},
      {" blank.ini", "The file name ' blank.ini' begins or ends with a blank, which a scenario's file name cannot keep."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ChosenScenarioNameProblem(r.name), r.problem);
  }
}

// Zero and exactly MaxDocumentFileSize are accepted, and one byte more is refused. The expected
// 16777217 is that limit plus one, so the limit is 16777216 bytes, which FileTooLargeReason states
// as "16 MB".
TEST(ScenarioSaving, TextsLoadingWouldRefuseAreRefusedNamingTheLimit) {
  EXPECT_EQ(ScenarioTextSizeProblem(0, "x"), "");
  EXPECT_EQ(ScenarioTextSizeProblem(MaxDocumentFileSize, "x"), "");
  const std::string over = ScenarioTextSizeProblem(MaxDocumentFileSize + 1, "The scenario 'a.ini'");
  EXPECT_EQ(over, "The scenario 'a.ini' is 16777217 bytes, " + FileTooLargeReason(MaxDocumentFileSize) +
                      ": it could not be opened again.");
  EXPECT_NE(over.find("16 MB"), std::string::npos);
}

// An empty reason is reported as "unknown error", so the message never ends in a bare colon.
TEST(ScenarioSaving, AFailedSaveSaysWhichFileAndWhy) {
  EXPECT_EQ(SaveFailedMessage("/m/a.ini", "Is a directory"),
            "The scenario could not be saved to '/m/a.ini': Is a directory. It stays open with its changes; Save as "
            "can put it elsewhere.");
  EXPECT_EQ(SaveFailedMessage("/m/a.ini", ""),
            "The scenario could not be saved to '/m/a.ini': unknown error. It stays open with its changes; Save as can "
            "put it elsewhere.");
}
