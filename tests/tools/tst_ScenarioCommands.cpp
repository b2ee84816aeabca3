/*
 * Runs "scenario resave" and "scenario check" through the tool runner on the scenario fixtures.
 * Resave must write byte for byte the stored resaved fixture, and resaving that output again
 * changes only its final empty line. Check is silent and exits 0 on a clean load, and on a faulty
 * one it prints one line per load message and exits 1; resave prints the same lines. Unreadable
 * inputs and unwritable outputs exit 2 with one line naming the path, wrong argument counts print
 * exactly the usage, and --help prints the description to standard output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testutil/TestUtil.h"
#include "testutil/ToolRunner.h"
#include "tools/ToolCommand.h"

using testutil::LineCount;
using testutil::RunToolHere;
using testutil::TToolRun;

TEST(ScenarioCommands, ResaveWritesExactlyWhatSavingWrites) {
  testutil::TempDir dir;
  const std::string out = dir.file("out.ini");
  // An existing output file is replaced, not appended to or kept.
  testutil::WriteFile(out, "an older file");
  const TToolRun r = RunToolHere({"scenario", "resave", testutil::Fixture("scenario/broken_ridge.ini"), out});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(testutil::ReadBytes(out), testutil::ReadBytes(testutil::Fixture("scenario/broken_ridge.resaved.ini")));

  // Resaving the resaved text changes nothing but the empty line that the dropped empty section
  // [Empty] left after [OverlayPack], now the last section written.
  const std::string again = dir.file("again.ini");
  EXPECT_EQ(RunToolHere({"scenario", "resave", out, again}).code, 0);
  const std::string first = testutil::ReadFile(out);
  // Dropping the last two characters, one CR LF, removes that trailing empty line.
  EXPECT_EQ(testutil::ReadFile(again), first.substr(0, first.size() - 2));
}

TEST(ScenarioCommands, CheckReportsACleanLoad) {
  const TToolRun r = RunToolHere({"scenario", "check", testutil::Fixture("scenario/broken_ridge.ini")});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
}

TEST(ScenarioCommands, CheckAndResavePrintEveryLoadMessageOneLineEach) {
  const std::string in = testutil::Fixture("scenario/iron_pass.ini");
  const TToolRun check = RunToolHere({"scenario", "check", in});
  // Exit 1 because the load produced messages; they all go to standard error.
  EXPECT_EQ(check.code, 1);
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(LineCount(check.err), 14);
  // rfind at position 0 checks that this message is the first line.
  EXPECT_EQ(check.err.rfind("Line skipped [SMUDGE]: 'x=CR1,1,0' - Invalid position.\n", 0), 0u) << check.err;
  EXPECT_NE(check.err.find("Line skipped [TeamTypes]: 'badteam=1,0,7,0,0,-1,-1,1,XX:1,0' - Invalid 9 parameter.\n"),
            std::string::npos);
  EXPECT_NE(check.err.find("Trigger chain: team for event 2 (parameter 9) not found.\n"), std::string::npos);

  // Resave shows the same messages (the references were emptied at load, so saving adds none) and
  // still writes the file.
  testutil::TempDir dir;
  const TToolRun resave = RunToolHere({"scenario", "resave", in, dir.file("out.ini")});
  EXPECT_EQ(resave.code, 0);
  // Saving adds no messages, so resave prints exactly what check printed.
  EXPECT_EQ(resave.err, check.err);
  EXPECT_EQ(testutil::ReadBytes(dir.file("out.ini")), testutil::ReadBytes(testutil::Fixture("scenario/iron_pass.resaved.ini")));
}

TEST(ScenarioCommands, UnreadableInputOrUnwritableOutputExitTwoWithOneLine) {
  testutil::TempDir dir;
  const std::string in = testutil::Fixture("scenario/broken_ridge.ini");
  // `adir` is used both as an input that is a directory and as an output that is a directory.
  std::filesystem::create_directory(dir.path() / "adir");
  struct Row {
    const char* what;
    TToolArgs args;
    std::string mentions;  // the path the error names
  };
  const std::vector<Row> rows = {
      {"resave: missing input", {"scenario", "resave", dir.file("none.ini"), dir.file("o.ini")}, dir.file("none.ini")},
      {"resave: input is a directory", {"scenario", "resave", dir.file("adir"), dir.file("o.ini")}, dir.file("adir")},
      {"resave: output is a directory", {"scenario", "resave", in, dir.file("adir")}, dir.file("adir")},
      {"resave: output directory missing", {"scenario", "resave", in, dir.file("no/o.ini")}, dir.file("no/o.ini")},
      {"check: missing input", {"scenario", "check", dir.file("none.ini")}, dir.file("none.ini")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const TToolRun run = RunToolHere(r.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(r.mentions), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // No failing row left o.ini behind, and using adir as the output wrote nothing into it.
  EXPECT_FALSE(std::filesystem::exists(dir.file("o.ini")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "adir"));
}

TEST(ScenarioCommands, WrongArgumentsPrintTheUsageAndHelpDescribesTheCommand) {
  struct Row {
    TToolArgs args;
    std::string usage;
  };
  const std::vector<Row> rows = {
      {{"scenario", "resave"}, "usage: velkor-tool scenario resave [--data DIR] IN OUT\n"},
      {{"scenario", "resave", "a"}, "usage: velkor-tool scenario resave [--data DIR] IN OUT\n"},
      {{"scenario", "resave", "a", "b", "c"}, "usage: velkor-tool scenario resave [--data DIR] IN OUT\n"},
      {{"scenario", "check"}, "usage: velkor-tool scenario check [--data DIR] IN\n"},
      {{"scenario", "check", "a", "b"}, "usage: velkor-tool scenario check [--data DIR] IN\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.usage + std::to_string(r.args.size()));
    const TToolRun run = RunToolHere(r.args);
    EXPECT_EQ(run.code, 2);
    // Standard error holds the usage line and nothing else.
    EXPECT_EQ(run.err, r.usage);
  }
  for (const char* command : {"resave", "check"}) {
    SCOPED_TRACE(command);
    // --help goes to standard output, exits 0, and mentions standard error and the exit codes.
    const TToolRun run = RunToolHere({"scenario", command, "--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out.rfind(std::string("usage: velkor-tool scenario ") + command, 0), 0u) << run.out;
    EXPECT_NE(run.out.find("standard error"), std::string::npos);
    EXPECT_NE(run.out.find("Exit 0"), std::string::npos);
  }
  // The group's help lists both commands with their usage.
  const TToolRun group = RunToolHere({"scenario", "--help"});
  EXPECT_EQ(group.code, 0);
  EXPECT_NE(group.out.find("velkor-tool scenario check [--data DIR] IN"), std::string::npos);
  EXPECT_NE(group.out.find("velkor-tool scenario resave [--data DIR] IN OUT"), std::string::npos);
}
