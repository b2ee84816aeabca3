#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
      {"target is a pipe", dir.file("pipe")},
  };
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string error;
    EXPECT_FALSE(ReplaceFile(r.path, "new", &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(testutil::ReadFile(dir.file("target/keep.txt")), "keep");
  EXPECT_EQ(EntriesIn(dir.path()), 2);
  EXPECT_EQ(EntriesIn(dir.path() / "target"), 1);
  EXPECT_TRUE(fs::is_fifo(dir.file("pipe")));
}

// A write that fails half way (a full disk, a quota) used to truncate the file it replaced.
TEST(ReplaceFile, AWriteThatFailsLeavesTheOldFileWhole) {
  testutil::TempDir dir;
  const std::string path = dir.file("scenario.ini");
  const std::string old = "[Basic]\r\nName=kept\r\n";
  testutil::WriteFile(path, old);
  const std::string big(64 * 1024, 'x');
  std::string error;
  // The child's status: 0 when the write reported success.
  const auto written = [](bool ok) { return ok ? 0 : 1; };
  EXPECT_EQ(testutil::WithFileSizeLimit(4096, [&] { return written(ReplaceFile(path, big, &error)); }), 1);
  EXPECT_EQ(testutil::WithFileSizeLimit(4096, [&] {
              TFileReplacer out(path);
              return written(out.Open() && out.Write(big.data(), 1000) && out.Write(big.data(), big.size()) &&
                             out.Commit());
            }),
            1);
  EXPECT_EQ(testutil::ReadFile(path), old);
  EXPECT_EQ(EntriesIn(dir.path()), 1);  // no temporary file left behind
  // The same write without the limit succeeds: the limit was the only fault.
  EXPECT_EQ(testutil::WithFileSizeLimit(RLIM_INFINITY, [&] { return written(ReplaceFile(path, big, &error)); }), 0);
  EXPECT_EQ(testutil::ReadFile(path), big);
  testutil::WriteFile(path, old);

  // In this process: the reason comes back and the temporary file goes.
  TFileReplacer out(path);
  ASSERT_TRUE(out.Open());
  ASSERT_TRUE(out.Write("new", 3));
  EXPECT_TRUE(out.WriteAt(0, "N", 1));
  EXPECT_EQ(EntriesIn(dir.path()), 2);
  out.Abort();
  EXPECT_FALSE(out.Commit());
  EXPECT_EQ(testutil::ReadFile(path), old);
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(ReplaceFile, SymbolicAndHardLinksAreNotWrittenThrough) {
  testutil::TempDir dir;
  fs::create_directory(dir.path() / "outside");
  const std::string victim = dir.file("outside/victim.txt");
  testutil::WriteFile(victim, "victim");
  fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directory(dir.path() / "out");
  const std::string link = dir.file("out/entry.txt");
  fs::create_symlink(victim, link);

  ASSERT_TRUE(ReplaceFile(link, "written"));
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(testutil::ReadFile(link), "written");
  EXPECT_EQ(testutil::ReadFile(victim), "victim");
  // The new file has a new file's mode, not the mode of the file the link pointed to.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(link).permissions() & fs::perms::all), 0666 & ~mask);

  // A hard link keeps the old contents: the name gets a new file.
  const std::string second = dir.file("out/second.txt");
  fs::create_hard_link(victim, second);
  ASSERT_TRUE(ReplaceFile(second, "new"));
  EXPECT_EQ(testutil::ReadFile(second), "new");
  EXPECT_EQ(testutil::ReadFile(victim), "victim");
}

// The temporary name must not grow with the target's: names up to the system's 255 bytes work.
TEST(ReplaceFile, TargetNamesOfEveryValidLengthWork) {
  testutil::TempDir dir;
  for (const size_t length : {size_t{1}, size_t{200}, size_t{248}, size_t{255}}) {
    SCOPED_TRACE(length);
    const std::string path = dir.file(std::string(length, 'n'));
    ASSERT_TRUE(ReplaceFile(path, "first"));
    std::string error;
    ASSERT_TRUE(ReplaceFile(path, "second", &error)) << error;
    EXPECT_EQ(testutil::ReadFile(path), "second");
  }
  EXPECT_EQ(EntriesIn(dir.path()), 4);
}
