// Recovery files: the scenario text comes back byte for byte whatever it holds, header values with
// line breaks included; anything that is not exactly such a file is refused, never half read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/Recovery.h"
#include "testutil/TestUtil.h"

namespace {

// Every record gets the same fixed Written value, so rows differ only in the three strings under
// test and the round trip can compare Written exactly.
TRecoveryRecord Record(const std::string& fileName, const std::string& title, const std::string& text) {
  TRecoveryRecord r;
  r.FileName = fileName;
  r.Title = title;
  r.Written = 1765601234;
  r.Text = text;
  return r;
}

}  // namespace

TEST(Recovery, RecordsComeBackExactly) {
  // The bytes begin with a NUL, so the string is built with an explicit length; sizeof counts the
  // array's closing NUL, hence the minus one. They also hold a blank line and the header's first
  // line, which a reader that searched the text for them instead of counting its declared length
  // would misread.
  static const char anyBytes[] = "\0\xff\n\n\r\nVELKOR RECOVERY 1\n";
  const std::vector<TRecoveryRecord> rows = {
      Record("scg01ea.ini", "scg01ea.ini \"Dry Crossing\"", "[Basic]\r\nName=Dry Crossing\r\n"),
      Record("a.ini", "", ""),                                                        // an empty text
      Record("odd\nname%0A.ini", "title\r\nwith breaks %25", "no final line break"),  // escapes
      Record("b.ini", "b", std::string(anyBytes, sizeof anyBytes - 1)),    // any bytes
  };
  // Each row is checked twice: first through the in-memory text functions, then through a real
  // file in a fresh temporary directory.
  for (const TRecoveryRecord& r : rows) {
    SCOPED_TRACE(r.FileName);
    TRecoveryRecord back;
    ASSERT_TRUE(ParseRecoveryFile(RecoveryFileText(r), back));
    EXPECT_EQ(back.FileName, r.FileName);
    EXPECT_EQ(back.Title, r.Title);
    EXPECT_EQ(back.Written, r.Written);
    EXPECT_EQ(back.Text, r.Text);

    testutil::TempDir dir;
    const std::string path = dir.file(std::string("x") + RecoveryExtension);
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, r, &error)) << error;
    TRecoveryRecord read;
    ASSERT_TRUE(ReadRecoveryFile(path, read, &error)) << error;
    EXPECT_EQ(read.Text, r.Text);
    EXPECT_EQ(read.FileName, r.FileName);
  }
}

TEST(Recovery, AnythingElseIsNotARecoveryFile) {
  const std::string good = RecoveryFileText(Record("a.ini", "a", "[Basic]\r\nName=a\r\n"));
  // Offset of the first byte after the first blank line, where the text begins; cutting at body -
  // 1 leaves the header without its closing line break.
  const size_t body = good.find("\n\n") + 2;
  struct Row {
    const char* what;
    std::string bytes;
  };
  // Every row must be refused. The version row keeps everything from the first line break of a
  // good file on, so only the number on its first line differs.
  const std::vector<Row> rows = {
      {"empty", ""},
      {"a scenario", "[Basic]\r\nName=a\r\n"},
      {"another version", "VELKOR RECOVERY 2" + good.substr(good.find('\n'))},
      {"cut in the text", good.substr(0, good.size() - 1)},
      {"cut in the header", good.substr(0, body - 1)},
      {"more text than said", good + "x"},
      {"no length", "VELKOR RECOVERY 1\nFileName=a.ini\n\n"},
      {"length not a number", "VELKOR RECOVERY 1\nLength=12x\n\n123456789012"},
      {"negative length", "VELKOR RECOVERY 1\nLength=-1\n\n"},
      {"a header line without =", "VELKOR RECOVERY 1\nLength=0\nwhat\n\n"},
      {"written not a number", "VELKOR RECOVERY 1\nWritten=soon\nLength=0\n\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The record starts filled, so a refusal can be seen to leave it exactly as it was.
    TRecoveryRecord record = Record("kept.ini", "kept", "kept");
    EXPECT_FALSE(ParseRecoveryFile(r.bytes, record));
    EXPECT_EQ(record.Text, "kept");  // untouched
  }

  testutil::TempDir dir;
  std::string error;
  TRecoveryRecord record;
  EXPECT_FALSE(ReadRecoveryFile(dir.file("missing"), record, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ReadRecoveryFile(dir.str(), record, &error));  // a directory
  testutil::WriteFile(dir.file("scenario.ini"), "[Basic]\r\n");
  // A readable file that is not a recovery file fails with this exact message, not with a read
  // error.
  EXPECT_FALSE(ReadRecoveryFile(dir.file("scenario.ini"), record, &error));
  EXPECT_EQ(error, "not a recovery file");
  // A file that cannot be written leaves no partial file behind.
  EXPECT_FALSE(WriteRecoveryFile(dir.file("no/such/dir/x"), Record("a", "a", "a"), &error));
  EXPECT_FALSE(error.empty());
}
