// velkor-tool scenario lint: one fixture per check under tests/fixtures/lint (NAME.ini with the exact
// output in NAME.expected, and in NAME.data.expected where the pictures' footprints of the demo data
// set change it), the demo scenarios and the example scenarios without errors or warnings (and the
// same scenario whatever ends their lines), misuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

fs::path ExamplesDir() { return fs::path(testutil::Fixture("")) / ".." / ".." / "examples"; }

// The lines of a text, whatever ends them (a carriage return, a line feed, or both).
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The lines, each followed by the end `end` gives for its index and text.
std::string JoinLines(const std::vector<std::string>& lines,
                      const std::function<std::string(size_t, const std::string&)>& end) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + end(i, lines[i]);
  return text;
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
  // The examples as stored in the source tree (with line feeds alone), as a user runs the tool on them.
  for (const fs::path& example : FilesIn(ExamplesDir(), ".ini")) scenarios.push_back(example.string());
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
      args[1] = "check";
      const TToolRun check = RunToolHere(args);
      EXPECT_EQ(check.code, 0) << check.err;
      EXPECT_EQ(check.err, "");
    }
  }
}

// A scenario is the same whatever ends its lines: copies of every demo scenario and example with
// line feeds, carriage returns, both mixed, or line feeds in the [UNITS] block alone save exactly
// what the copy with CR LF saves, and loads without a message.
TEST(ScenarioCommands, EveryKindOfLineEndReadsAsCrLf) {
  testutil::TempDir dir;
  std::vector<std::string> scenarios = DemoScenarios(dir);
  for (const fs::path& example : FilesIn(ExamplesDir(), ".ini")) scenarios.push_back(example.string());
  ASSERT_EQ(scenarios.size(), 12u);
  for (const std::string& s : scenarios) {
    SCOPED_TRACE(s);
    const std::vector<std::string> lines = SplitLines(testutil::ReadFile(s));
    ASSERT_GT(lines.size(), 10u);
    const std::string crlf = dir.file("crlf.ini");
    testutil::WriteFile(crlf, JoinLines(lines, [](size_t, const std::string&) { return "\r\n"; }));
    const std::string saved = dir.file("crlf.saved");
    ASSERT_EQ(RunToolHere({"scenario", "resave", "--data", testutil::DemoDataDir(), crlf, saved}).code, 0);
    const std::string expected = testutil::ReadFile(saved);
    bool inUnits = false;
    const std::vector<std::pair<const char*, std::function<std::string(size_t, const std::string&)>>> variants = {
        {"LF", [](size_t, const std::string&) { return "\n"; }},
        {"CR", [](size_t, const std::string&) { return "\r"; }},
        {"mixed", [](size_t i, const std::string&) { return i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n"; }},
        {"[UNITS] with LF",
         [&inUnits](size_t, const std::string& line) {
           if (!line.empty() && line[0] == '[') inUnits = line == "[UNITS]";
           return inUnits ? "\n" : "\r\n";
         }},
    };
    for (const auto& [what, end] : variants) {
      SCOPED_TRACE(what);
      const std::string copy = dir.file("copy.ini");
      testutil::WriteFile(copy, JoinLines(lines, end));
      const TToolRun check = RunToolHere({"scenario", "check", "--data", testutil::DemoDataDir(), copy});
      EXPECT_EQ(check.code, 0) << check.err;
      const std::string out = dir.file("copy.saved");
      ASSERT_EQ(RunToolHere({"scenario", "resave", "--data", testutil::DemoDataDir(), copy, out}).code, 0);
      EXPECT_EQ(testutil::ReadFile(out), expected);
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
