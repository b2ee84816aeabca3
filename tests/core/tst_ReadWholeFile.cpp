/*
 * Checks ReadWholeFile and OpenRegularFile, which read or open a path only when it names a regular
 * file no larger than a byte limit, and otherwise report a reason through the error string. The
 * tests cover byte-exact reads, the exact edge of the limit, reading through a symbolic link, and
 * refusing missing paths, directories, pipes and /dev/zero. FileTooLargeReason supplies the
 * over-limit message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/ReadWholeFile.h"
#include "testutil/TestUtil.h"

namespace fs = std::filesystem;

TEST(ReadWholeFile, ReadsRegularFilesUpToTheLimit) {
  testutil::TempDir dir;
  // The string is built with an explicit length of 5 so that the embedded NUL survives; with the
  // CR LF it shows that the read is byte-exact and translates nothing.
  const std::string bytes("a\0b\r\n", 5);
  testutil::WriteFile(dir.file("small"), bytes);
  // The buffer starts non-empty so that the test shows a read replaces its contents rather than
  // appending to them.
  std::string data = "old";
  std::string error;
  ASSERT_TRUE(ReadWholeFile(dir.file("small"), data, &error)) << error;
  EXPECT_EQ(data, bytes);
  ASSERT_TRUE(ReadWholeFile(dir.file("small"), data, &error, 5));
  EXPECT_EQ(data, bytes);
  // A limit of 4 is one byte below the file's 5, so the file is refused; the limit of 5 above
  // shows that a file exactly at the limit passes.
  EXPECT_FALSE(ReadWholeFile(dir.file("small"), data, &error, 4));
  EXPECT_EQ(error, "larger than 4 bytes, the most this program reads for such a file");
  // A refused read leaves the output empty, not holding the earlier contents.
  EXPECT_TRUE(data.empty());
  // Through a symbolic link the file it points to is read.
  fs::create_symlink(dir.file("small"), dir.file("link"));
  ASSERT_TRUE(ReadWholeFile(dir.file("link"), data));
  EXPECT_EQ(data, bytes);
}

// A device never ends and a pipe may never be written: both used to exhaust the memory or block.
TEST(ReadWholeFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  testutil::TempDir dir;
  fs::create_directory(dir.path() / "directory");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  struct Row {
    const char* what;
    std::string path;
    std::string reason;
  };
  const std::vector<Row> rows = {
      {"missing", dir.file("missing"), "No such file or directory"},
      {"directory", dir.file("directory"), "Is a directory"},
      {"pipe", dir.file("pipe"), "not a regular file"},
      {"endless device", "/dev/zero", "not a regular file"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string data, error;
    EXPECT_FALSE(ReadWholeFile(r.path, data, &error));
    EXPECT_EQ(error, r.reason);
    // For each row, OpenRegularFile must refuse with the same reason text as ReadWholeFile.
    std::FILE* f = OpenRegularFile(r.path, &error);
    EXPECT_EQ(f, nullptr);
    // A stream is closed only if one was returned despite the expectation, so a failing row does
    // not leak it.
    if (f) std::fclose(f);
    EXPECT_EQ(error, r.reason);
  }
}

TEST(ReadWholeFile, OpenRegularFileHoldsArchivesToTheirLimit) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.file("a.mix"), "0123456789");
  std::string error;
  std::FILE* f = OpenRegularFile(dir.file("a.mix"), &error);
  ASSERT_NE(f, nullptr) << error;
  char text[11] = {};
  EXPECT_EQ(std::fread(text, 1, 10, f), 10u);
  EXPECT_STREQ(text, "0123456789");
  std::fclose(f);
  // Ten bytes against a limit of 9 is refused before any stream is handed back.
  EXPECT_EQ(OpenRegularFile(dir.file("a.mix"), &error, 9), nullptr);
  EXPECT_EQ(error, FileTooLargeReason(9));
  EXPECT_EQ(FileTooLargeReason(MaxDocumentFileSize), "larger than 16 MB, the most this program reads for such a file");
}
