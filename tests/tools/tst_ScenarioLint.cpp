// velkor-tool scenario lint: one fixture per check under tests/fixtures/lint (NAME.ini with the exact
// output in NAME.expected, and in NAME.data.expected where the pictures' footprints of the demo data
// set change it), the demo scenarios and the example scenarios without errors or warnings, misuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testutil/DemoDataDir.h"
#include "testutil/TestUtil.h"
#include "testutil/ToolRunner.h"
#include "tools/ToolCommand.h"

namespace fs = std::filesystem;

using testutil::RunToolHere;
using testutil::TToolRun;

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Exit 1 exactly when an error or a warning was printed.
int ExpectedCode(const std::string& out) {
  for (const std::string& line : LinesOf(out))
    if (StartsWith(line, "error: ") || StartsWith(line, "warning: ")) return 1;
  return 0;
}

std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The six demo scenarios, extracted from the demo data set's scenario archive.
std::vector<std::string> DemoScenarios(const testutil::TempDir& dir) {
  const std::vector<std::string> names = {"scg01ea.ini", "scu01ea.ini", "scg02ea.ini",
                                          "scu02ea.ini", "scm01ea.ini", "scma1ea.ini"};
  TToolArgs args = {"mix", "extract", testutil::DemoDataDir() + "/general.mix"};
  args.insert(args.end(), names.begin(), names.end());
  args.insert(args.end(), {"-d", dir.str()});
  const TToolRun r = RunToolHere(args);
  EXPECT_EQ(r.code, 0) << r.err;
  std::vector<std::string> paths;
  for (const std::string& n : names) paths.push_back(dir.file(n));
  return paths;
}

}  // namespace

// Each fixture shows exactly its finding, nothing else; every check has one (the folder is listed,
// so a fixture without its expected output fails).
TEST(ScenarioLint, EachFixtureGivesExactlyItsFindings) {
  const fs::path dir = testutil::Fixture("lint");
  const std::vector<fs::path> fixtures = FilesIn(dir, ".ini");
  ASSERT_FALSE(fixtures.empty());
  for (const fs::path& fixture : fixtures) {
    const std::string name = fixture.stem().string();
    SCOPED_TRACE(name);
    const fs::path expectedFile = dir / (name + ".expected");
    ASSERT_TRUE(fs::exists(expectedFile));
    const std::string expected = testutil::ReadFile(expectedFile.string());
    const fs::path dataFile = dir / (name + ".data.expected");
    const std::string withData = fs::exists(dataFile) ? testutil::ReadFile(dataFile.string()) : expected;
    if (name != "clean") {
      EXPECT_FALSE(expected.empty() && withData.empty()) << "a fixture that shows nothing";
    }

    const TToolRun plain = RunToolHere({"scenario", "lint", fixture.string()});
    EXPECT_EQ(plain.out, expected);
    EXPECT_EQ(plain.code, ExpectedCode(expected));
    EXPECT_EQ(plain.err, "");
    const TToolRun data = RunToolHere({"scenario", "lint", "--data", testutil::DemoDataDir(), fixture.string()});
    EXPECT_EQ(data.out, withData);
    EXPECT_EQ(data.code, ExpectedCode(withData));
  }
}

// The game's own scenarios and the examples the editor ships are what users start from: they must not
// send anyone hunting for problems. Notes may remain.
TEST(ScenarioLint, DemoScenariosAndExamplesHaveNoErrorsOrWarnings) {
  testutil::TempDir dir;
  std::vector<std::string> scenarios = DemoScenarios(dir);
  ASSERT_EQ(scenarios.size(), 6u);
  const fs::path examples = fs::path(testutil::Fixture("")) / ".." / ".." / "examples";
  // The examples as the editor opens them: the source tree keeps them with plain line feeds, the
  // editor gives them the game's CR LF line breaks.
  for (const fs::path& example : FilesIn(examples, ".ini")) {
    std::string text;
    for (char c : testutil::ReadFile(example.string())) {
      if (c == '\n') text += "\r\n";
      else if (c != '\r') text += c;
    }
    scenarios.push_back(dir.file(example.filename().string()));
    testutil::WriteFile(scenarios.back(), text);
  }
  EXPECT_EQ(scenarios.size(), 12u) << "six demo scenarios and six examples";
  for (const std::string& s : scenarios) {
    for (bool data : {false, true}) {
      SCOPED_TRACE(s + (data ? " with --data" : ""));
      TToolArgs args = {"scenario", "lint", s};
      if (data) args.insert(args.end(), {"--data", testutil::DemoDataDir()});
      const TToolRun r = RunToolHere(args);
      EXPECT_EQ(r.code, 0) << r.out;
      for (const std::string& line : LinesOf(r.out)) EXPECT_TRUE(StartsWith(line, "note: ")) << line;
      EXPECT_EQ(r.err, "");
    }
  }
}

TEST(ScenarioLint, MisuseAndUnreadableInputExitWithTwo) {
  testutil::TempDir dir;
  const std::string clean = testutil::Fixture("lint/clean.ini");
  struct Row {
    const char* what;
    TToolArgs args;
    const char* errStart;
  };
  const std::vector<Row> rows = {
      {"no input", {"scenario", "lint"}, "usage: velkor-tool scenario lint"},
      {"two inputs", {"scenario", "lint", clean, clean}, "usage: velkor-tool scenario lint"},
      {"--data without its directory", {"scenario", "lint", clean, "--data"}, "usage: velkor-tool scenario lint"},
      {"missing file", {"scenario", "lint", dir.file("nothing.ini")}, "velkor-tool scenario lint: cannot read "},
      {"a directory", {"scenario", "lint", dir.str()}, "velkor-tool scenario lint: cannot read "},
      {"no data set there", {"scenario", "lint", "--data", dir.str(), clean}, "velkor-tool scenario lint: "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const TToolRun run = RunToolHere(r.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(StartsWith(run.err, r.errStart)) << run.err;
  }
}

// A command typed slightly wrong gets the command it most likely meant; anything else only the usage.
TEST(ToolCommands, NearMissCommandsAreSuggested) {
  struct Row {
    TToolArgs args;
    const char* suggestion;  // "" when none is expected
  };
  const std::vector<Row> rows = {
      {{"scenrio", "lint", "x.ini"}, "did you mean 'scenario'?"},
      {{"Scenario"}, "did you mean 'scenario'?"},  // commands are lower case
      {{"sceanrio"}, "did you mean 'scenario'?"},  // two letters swapped
      {{"rendr"}, "did you mean 'render'?"},
      {{"mxi", "list"}, "did you mean 'mix'?"},
      {{"demodat", "dir"}, "did you mean 'demodata'?"},
      {{"scenario", "lnit", "x.ini"}, "did you mean 'scenario lint'?"},
      {{"scenario", "resav"}, "did you mean 'scenario resave'?"},
      {{"mix", "extrct"}, "did you mean 'mix extract'?"},
      {{"xyzzy"}, ""},
      {{"m"}, ""},   // too short to guess from
      {{"scenario", "frobnicate"}, ""},
      {{std::string(1000, 's')}, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args[0] + (r.args.size() > 1 ? " " + r.args[1] : ""));
    const TToolRun run = RunToolHere(r.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = LinesOf(run.err);
    ASSERT_FALSE(lines.empty());
    if (*r.suggestion) {
      EXPECT_NE(lines.front().find(r.suggestion), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err.find("did you mean"), std::string::npos) << run.err;
    }
  }
}

TEST(ToolCommands, VersionIsOneLine) {
  const TToolRun run = RunToolHere({"--version"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(LinesOf(run.out).size(), 1u);
  EXPECT_TRUE(StartsWith(run.out, "velkor-tool ")) << run.out;
  const std::string version = LinesOf(run.out).front().substr(12);
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
}
