#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/ReplaceFile.h"
#include "testutil/TestUtil.h"

namespace fs = std::filesystem;

namespace {

int EntriesIn(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

}  // namespace

TEST(ReplaceFile, WritesNewFilesAndReplacesOldOnesKeepingTheirMode) {
  testutil::TempDir dir;
  const std::string path = dir.file("a.ini");
  std::string error = "untouched";
  ASSERT_TRUE(ReplaceFile(path, std::string("one\0two", 7), &error));
  EXPECT_EQ(testutil::ReadFile(path), std::string("one\0two", 7));
  EXPECT_EQ(error, "untouched");

  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(ReplaceFile(path, ""));
  EXPECT_EQ(testutil::ReadFile(path), "");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntriesIn(dir.path()), 1);

  // A new file gets the mode of any new file, not the private mode of a temporary one.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(ReplaceFile(dir.file("b.ini"), "x"));
  ::umask(mask);
  EXPECT_EQ(fs::status(dir.file("b.ini")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(ReplaceFile, FailuresLeaveTheOldStateAndNoTemporaryFile) {
  testutil::TempDir dir;
  fs::create_directory(dir.path() / "target");
  testutil::WriteFile(dir.file("target/keep.txt"), "keep");
  struct Row {
    const char* what;
    std::string path;
  };
  const std::vector<Row> rows = {
      {"target is a directory", dir.file("target")},
      {"directory does not exist", dir.file("missing/a.ini")},
      {"no file name", dir.str() + "/"},
      {"empty path", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string error;
    EXPECT_FALSE(ReplaceFile(r.path, "new", &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(testutil::ReadFile(dir.file("target/keep.txt")), "keep");
  EXPECT_EQ(EntriesIn(dir.path()), 1);
  EXPECT_EQ(EntriesIn(dir.path() / "target"), 1);
}
