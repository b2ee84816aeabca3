// An open scenario compared with its file on disk: the file is read again as it is now, what loading
// it says stays quiet, and a scenario without a readable file gets a reason instead of a diff.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/DiffWithFile.h"
#include "testutil/LoadedScenario.h"
#include "testutil/TestUtil.h"

using testutil::TLoadedScenario;

namespace {

std::vector<std::string> Lines(const logic::TScenarioDiff& diff) {
  std::vector<std::string> lines;
  for (const logic::TDiffEntry& e : diff.Entries) lines.push_back(logic::DiffLine(e));
  return lines;
}

std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  const std::string text = testutil::ReadFile(path);
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace

TEST(DiffWithFile, ComparesTheFileAsItIsOnDiskWithTheScenario) {
  testutil::TempDir dir;
  const std::string before = testutil::ReadFile(testutil::Fixture("diff/ai.a.ini"));
  const std::string after = testutil::ReadFile(testutil::Fixture("diff/ai.b.ini"));
  const std::string path = dir.file("scai.ini");
  testutil::WriteFile(path, before);
  TLoadedScenario now(after, "scai.ini");

  const logic::TFileDiff changed = logic::DiffWithFile(path, now.Scenario);
  ASSERT_TRUE(changed.Read) << changed.Problem;
  EXPECT_EQ(Lines(changed.Diff), FileLines(testutil::Fixture("diff/ai.expected")));

  // The file is read each time: written anew, it is what the scenario is compared with.
  testutil::WriteFile(path, after);
  const logic::TFileDiff same = logic::DiffWithFile(path, now.Scenario);
  EXPECT_TRUE(same.Read);
  EXPECT_TRUE(same.Diff.Equal()) << ::testing::PrintToString(Lines(same.Diff));
}

TEST(DiffWithFile, WithoutAReadableFileSaysWhy) {
  testutil::TempDir dir;
  TLoadedScenario now(testutil::ReadFile(testutil::Fixture("diff/ai.a.ini")));
  const std::string gone = dir.file("scgone.ini");
  const std::string longName = dir.file("a_file_name_longer_than_twenty.ini");
  testutil::WriteFile(longName, "");
  const struct {
    std::string path, problem;
  } cases[] = {
      {"", "The scenario has no file of its own yet."},
      {gone, "Cannot read " + gone + ": File not found."},
      {longName, "Cannot read " + longName + ": The file name a_file_name_longer_than_twenty.ini is longer than 20 characters."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const logic::TFileDiff result = logic::DiffWithFile(c.path, now.Scenario);
    EXPECT_FALSE(result.Read);
    EXPECT_EQ(result.Problem, c.problem);
    EXPECT_TRUE(result.Diff.Equal());
  }
}
