/*
 * Tests TMixFile, a reader for encrypted archives opened from a path, from bytes in memory, or
 * from an entry of an already open parent archive. The constructor reads the flags word, key block
 * and index, sets Status (0 open, 1 can't open, 2 bad format or data outside, 3 entry not found)
 * and reports through the message sink; Extract sets 4 when writing fails. Find, Size, Get and
 * Extract then look entries up by name regardless of letter case. A child raises its parent's
 * ChildCount while it lives and reads through the parent from BaseOffset. Entries whose data lies
 * outside the archive are refused one at a time, leaving the archive open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MixTestUtil.h"
#include "testutil/TestUtil.h"
#include "archive/MixFile.h"
#include "archive/MixId.h"
#include "archive/MixWriter.h"
#include "core/Messages.h"

using mixtest::Bytes;
using mixtest::TRawEntry;

namespace {

// Fails the current test if the writer cannot encrypt, yet still returns whatever bytes it
// produced.
std::vector<uint8_t> Encrypted(const TMixWriter& w) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(w.Encrypted(DefaultBlowfishKey(), out));
  return out;
}

// Three entries, one of them empty.
TMixWriter ThreeEntries() {
  // empty.bin covers a zero-length entry, and 768 bytes of 0x2A give a larger one.
  TMixWriter w;
  w.Add("rules.ini", Bytes("[General]\r\n"));
  w.Add("empty.bin", {});
  w.Add("conquer.pal", std::vector<uint8_t>(768, 0x2A));
  return w;
}

TEST(MixFile, OpensAFileAndReadsEveryEntry) {
  testutil::TempDir dir;
  const std::string path = dir.file("main.mix");
  testutil::WriteBytes(path, Encrypted(ThreeEntries()));
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);

  // Opened from a path, the archive has File set and BaseOffset 0, since it starts at byte 0 of
  // its file.
  TMixFile mix(path);
  ASSERT_EQ(mix.Status, 0);
  EXPECT_EQ(mix.EntryCount, 3);
  EXPECT_NE(mix.File, nullptr);
  EXPECT_EQ(mix.BaseOffset, 0u);

  struct TRow {
    std::string name;
    std::vector<uint8_t> data;
  };
  const std::vector<TRow> rows = {
      {"RULES.INI", Bytes("[General]\r\n")},
      {"rules.ini", Bytes("[General]\r\n")},  // letter case does not matter
      {"empty.bin", {}},
      {"Conquer.Pal", std::vector<uint8_t>(768, 0x2A)},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_GE(mix.Find(row.name), 0);
    EXPECT_EQ(mix.Size(row.name), row.data.size());
    std::vector<uint8_t> got;
    EXPECT_TRUE(mix.Get(row.name, got));
    EXPECT_EQ(got, row.data);
    // One sentinel byte past the entry's size catches a raw Get that writes more than Size bytes.
    std::vector<uint8_t> raw(row.data.size() + 1, 0xEE);
    EXPECT_TRUE(mix.Get(row.name, raw.data()));
    EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.end() - 1), row.data);
    EXPECT_EQ(raw.back(), 0xEE) << "Get wrote past the entry";
  }
  // The index is in ascending signed id order, positions behind the index block.
  for (int32_t i = 1; i < mix.EntryCount; ++i)
    EXPECT_LT(static_cast<int32_t>(mix.Entries[i - 1].Id), static_cast<int32_t>(mix.Entries[i].Id));
  EXPECT_EQ(mix.BodyStart(), 84u + 48u);  // 6 + 3 * 12 = 42, rounded up to 48
  // Position is absolute: the body start plus the entry's offset within the body.
  EXPECT_EQ(mix.Entries[0].Position, mix.BodyStart() + mix.Entries[0].Offset);

  // A missing name gives -1, size 0 and a Get that returns false and clears the vector, all
  // without a message.
  EXPECT_EQ(mix.Find("missing.shp"), -1);
  EXPECT_EQ(mix.Size("missing.shp"), 0u);
  std::vector<uint8_t> none{1};
  EXPECT_FALSE(mix.Get("missing.shp", none));
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(sink.entries.empty()) << sink.Texts()[0];
}

TEST(MixFile, MemoryArchiveAndSeekReadStayInside) {
  std::vector<uint8_t> bytes = Encrypted(ThreeEntries());
  const size_t length = bytes.size();
  // The archive takes ownership of the moved bytes; the name is used only in messages.
  TMixFile mix(std::move(bytes), "memory.mix");
  ASSERT_EQ(mix.Status, 0);
  EXPECT_EQ(mix.Length(), length);
  uint8_t buf[8];
  // Seeking to the very end is allowed, but one byte past it is not.
  EXPECT_TRUE(mix.Seek(length));
  EXPECT_FALSE(mix.Read(buf, 1)) << "reading at the end";
  EXPECT_FALSE(mix.Seek(length + 1));
  EXPECT_TRUE(mix.Seek(length - 4));
  // After the failed 8-byte read, a 4-byte read still succeeds, so the failure did not move the
  // position to the end.
  EXPECT_FALSE(mix.Read(buf, 8)) << "a read running past the end reads nothing";
  EXPECT_TRUE(mix.Read(buf, 4));
}

TEST(MixFile, NestedArchivesTwoLevelsDeep) {
  TMixWriter inner;
  inner.Add("deep.txt", Bytes("bottom"));
  std::vector<uint8_t> innerBytes = Encrypted(inner);

  TMixWriter middle;
  middle.Add("lead.bin", Bytes("0123456789"));  // so the inner archive does not start the body
  middle.Add("inner.mix", innerBytes);
  TMixWriter outer;
  outer.Add("first.bin", Bytes("abc"));
  outer.Add("middle.mix", Encrypted(middle));

  testutil::TempDir dir;
  const std::string path = dir.file("outer.mix");
  testutil::WriteBytes(path, Encrypted(outer));
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);

  TMixFile top(path);
  ASSERT_EQ(top.Status, 0);
  {
    // Opening a child by entry name raises the parent's ChildCount, and the lookup ignores letter
    // case here too.
    TMixFile mid(top, "MIDDLE.MIX");
    ASSERT_EQ(mid.Status, 0);
    EXPECT_EQ(top.ChildCount, 1);
    // The child's BaseOffset is the absolute position of its entry in the parent, and its reads
    // are shifted by it.
    EXPECT_EQ(mid.BaseOffset, top.Entries[top.Find("middle.mix")].Position);
    {
      TMixFile low(mid, "inner.mix");
      ASSERT_EQ(low.Status, 0);
      EXPECT_EQ(mid.ChildCount, 1);
      // A nested archive's Length is the size of its entry, not that of the outer file.
      EXPECT_EQ(low.Length(), innerBytes.size());
      std::vector<uint8_t> got;
      EXPECT_TRUE(low.Get("DEEP.TXT", got));
      EXPECT_EQ(got, Bytes("bottom"));
      // Reads through the parents interleave with reads of the parents themselves.
      EXPECT_TRUE(top.Get("first.bin", got));
      EXPECT_EQ(got, Bytes("abc"));
      EXPECT_TRUE(low.Get("deep.txt", got));
      EXPECT_EQ(got, Bytes("bottom"));
      // Extract writes the entry into the directory under the name as given in the call.
      EXPECT_TRUE(low.Extract("deep.txt", dir.str() + "/"));
      EXPECT_EQ(testutil::ReadFile(dir.file("deep.txt")), "bottom");
    }
    // Destroying a child lowers its parent's count again; the nested scopes close children before
    // their parents.
    EXPECT_EQ(mid.ChildCount, 0);
  }
  EXPECT_EQ(top.ChildCount, 0);
  EXPECT_TRUE(sink.entries.empty());
}

// Each damaged file must end in its message and Status, never in a crash or a read outside it.
TEST(MixFile, DamagedFilesGiveAMessageAndStatus) {
  const std::string truncatedText = "runs past the end of the file";
  const std::vector<uint8_t> good = Encrypted(ThreeEntries());
  // A plain archive whose body size has bit 1 clear: its flags word lacks bit 17.
  const std::vector<uint8_t> plain = mixtest::PlainArchive(1, {{MixId("a"), 0, 4}}, Bytes("data"));
  // An index claiming 1000 entries in a file that holds one.
  const std::vector<uint8_t> bigCount = mixtest::EncryptedArchive(1000, {{MixId("a"), 0, 4}}, Bytes("data"));

  struct TRow {
    std::string what;
    std::vector<uint8_t> bytes;
    std::string message;  // expected text, or a part of it
  };
  // 50 bytes stop inside the key block, 84 end right after it, and 100 stop inside the index, by
  // the 84-byte start checked in OpensAFileAndReadsEveryEntry.
  const std::vector<TRow> rows = {
      {"empty file", {}, truncatedText},
      {"three bytes", {0, 0, 2}, truncatedText},
      {"flags without bit 17", plain, "Invalid mix format."},
      {"flags but no key block", std::vector<uint8_t>(good.begin(), good.begin() + 50), truncatedText},
      {"key block but no index", std::vector<uint8_t>(good.begin(), good.begin() + 84), truncatedText},
      {"index cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + 100), truncatedText},
      {"count beyond the file", bigCount, truncatedText},
  };
  testutil::TempDir dir;
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = dir.file("bad.mix");
    testutil::WriteBytes(path, row.bytes);
    TRecordingSink sink;
    TScopedMessageSink scoped(&sink);
    TMixFile mix(path);
    // Every damaged file gives Status 2, no entries and exactly one message, and Find then returns
    // -1.
    EXPECT_EQ(mix.Status, 2);
    EXPECT_EQ(mix.EntryCount, 0);
    EXPECT_TRUE(mix.Entries.empty());
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_NE(sink.entries[0].text.find(row.message), std::string::npos) << sink.entries[0].text;
    EXPECT_EQ(mix.Find("a"), -1);

    // The same bytes opened from memory fail the same way.
    TMixFile fromMemory(row.bytes, "bad.mix");
    EXPECT_EQ(fromMemory.Status, 2);
  }
}

TEST(MixFile, MissingFileAndDirectoryCannotBeOpened) {
  testutil::TempDir dir;
  // A directory path fails like a missing file, with Status 1 and the same message.
  for (const std::string& path : {dir.file("nothing.mix"), dir.str()}) {
    SCOPED_TRACE(path);
    TRecordingSink sink;
    TScopedMessageSink scoped(&sink);
    TMixFile mix(path);
    EXPECT_EQ(mix.Status, 1);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Can't open file " + path + "."});
  }
}

TEST(MixFile, EntriesOutsideTheArchiveAreRefusedOneByOne) {
  const std::vector<uint8_t> body = Bytes("0123456789");
  // The body has 10 bytes: good.bin is "234" at offset 2, tail.bin would end at 11, wrap.bin's
  // offset plus size wraps around 32 bits to 0xFFFFFFFE, and last.bin is empty at offset 10.
  const std::vector<TRawEntry> entries = {
      {MixId("good.bin"), 2, 3},
      {MixId("tail.bin"), 8, 3},          // one byte past the end
      {MixId("far.bin"), 0x7FFFFFF0u, 4},  // far beyond
      {MixId("wrap.bin"), 0xFFFFFFFFu, 0xFFFFFFFFu},
      {MixId("last.bin"), 10, 0},          // empty, exactly at the end: fine
  };
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixFile mix(mixtest::EncryptedArchive(5, entries, body), "crafted.mix");
  ASSERT_EQ(mix.Status, 0);
  std::vector<uint8_t> got;
  EXPECT_TRUE(mix.Get("good.bin", got));
  EXPECT_EQ(got, Bytes("234"));
  EXPECT_TRUE(mix.Get("last.bin", got));
  EXPECT_TRUE(got.empty());
  for (const char* name : {"tail.bin", "far.bin", "wrap.bin"}) {
    SCOPED_TRACE(name);
    sink.Clear();
    // A refused entry reports size 0; both Get forms fail, the vector is left empty and the raw
    // buffer is not written.
    EXPECT_EQ(mix.Size(name), 0u);
    EXPECT_FALSE(mix.Get(name, got));
    EXPECT_TRUE(got.empty());
    uint8_t small[4] = {7, 7, 7, 7};
    EXPECT_FALSE(mix.Get(name, small));
    EXPECT_EQ(small[0], 7);
    // The three calls together leave two messages, the first naming the archive.
    ASSERT_EQ(sink.entries.size(), 2u);
    EXPECT_NE(sink.entries[0].text.find("lies outside the archive crafted.mix"), std::string::npos);
  }
  EXPECT_EQ(mix.Status, 0) << "a bad entry leaves the archive usable";
}

TEST(MixFile, EmptyIndexAndDuplicateIds) {
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  // An index of zero entries still opens with Status 0, and every lookup comes back empty.
  TMixFile empty(mixtest::EncryptedArchive(0, {}, {}), "empty.mix");
  ASSERT_EQ(empty.Status, 0);
  EXPECT_EQ(empty.EntryCount, 0);
  EXPECT_EQ(empty.Find("a"), -1);
  EXPECT_EQ(empty.Size("a"), 0u);
  std::vector<uint8_t> got;
  EXPECT_FALSE(empty.Get("a", got));

  // Two entries with the same id: the first in index order wins, whatever the id order.
  const uint32_t id = MixId("twice.txt");
  // Offsets into "abcdef": the first twice.txt entry is "bc" at offset 1 and the second is "def"
  // at offset 3.
  TMixFile dup(mixtest::EncryptedArchive(3, {{MixId("zzz"), 0, 1}, {id, 1, 2}, {id, 3, 3}}, Bytes("abcdef")),
               "dup.mix");
  ASSERT_EQ(dup.Status, 0);
  // Find returns index 1, the first entry in index order that has the id.
  EXPECT_EQ(dup.Find("twice.txt"), 1);
  EXPECT_EQ(dup.Size("twice.txt"), 2u);
  EXPECT_TRUE(dup.Get("twice.txt", got));
  EXPECT_EQ(got, Bytes("bc"));
  EXPECT_TRUE(sink.entries.empty());
}

TEST(MixFile, CreateEntryFailures) {
  TMixWriter w;
  w.Add("text.txt", Bytes("not an archive"));
  w.Add("short.mix", std::vector<uint8_t>(30, 0));  // flags word 0
  std::vector<uint8_t> goodInner = Encrypted(ThreeEntries());
  w.Add("good.mix", goodInner);
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixFile parent(Encrypted(w), "parent.mix");
  ASSERT_EQ(parent.Status, 0);

  struct TRow {
    std::string entry;
    int32_t status;
    std::string message;
  };
  // Status 3 for a name not in the parent, and 2 for an entry whose bytes are not a valid archive.
  const std::vector<TRow> rows = {
      {"missing.mix", 3, "Can't find file missing.mix."},
      {"text.txt", 2, "Invalid mix format."},
      {"short.mix", 2, "Invalid mix format."},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.entry);
    sink.Clear();
    {
      TMixFile child(parent, row.entry);
      EXPECT_EQ(child.Status, row.status);
      // ChildCount rises even when the child fails to open, and drops when the child goes out of
      // scope.
      EXPECT_EQ(parent.ChildCount, 1);
      EXPECT_EQ(sink.Texts(), std::vector<std::string>{row.message});
    }
    EXPECT_EQ(parent.ChildCount, 0);
  }

  // A failed parent is not searched: the message is "Can't open", not "Can't find".
  TMixFile broken(std::vector<uint8_t>{1, 2}, "broken.mix");
  ASSERT_NE(broken.Status, 0);
  sink.Clear();
  // A child of a failed parent gets Status 1, yet it still counts as that parent's child.
  TMixFile orphan(broken, "good.mix");
  EXPECT_EQ(orphan.Status, 1);
  EXPECT_EQ(broken.ChildCount, 1);
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Can't open file good.mix."});
}

// An inner archive whose entries point past its own end must not read the bytes of the parent
// that follow it.
TEST(MixFile, NestedArchiveCannotReadOutsideItsEntry) {
  // over.bin claims 40 bytes of a 2-byte inner body, which would reach into the 'S' bytes the
  // parent stores after the inner archive.
  const std::vector<uint8_t> inner = mixtest::EncryptedArchive(
      2, {{MixId("in.bin"), 0, 2}, {MixId("over.bin"), 0, 40}}, Bytes("xy"));
  const std::vector<uint8_t> followingSecret(64, 'S');
  // Entry of the parent that points past the parent's end.
  std::vector<uint8_t> parentBody = inner;
  parentBody.insert(parentBody.end(), followingSecret.begin(), followingSecret.end());
  const std::vector<uint8_t> parentBytes = mixtest::EncryptedArchive(
      3,
      {{MixId("inner.mix"), 0, static_cast<uint32_t>(inner.size())},
       {MixId("secret.bin"), static_cast<uint32_t>(inner.size()), 64},
       {MixId("beyond.mix"), static_cast<uint32_t>(inner.size()), 1000}},
      parentBody);
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixFile parent(parentBytes, "parent.mix");
  ASSERT_EQ(parent.Status, 0);
  TMixFile child(parent, "inner.mix");
  ASSERT_EQ(child.Status, 0);
  std::vector<uint8_t> got;
  EXPECT_TRUE(child.Get("in.bin", got));
  EXPECT_EQ(got, Bytes("xy"));
  sink.Clear();
  // The read is bounded by the inner archive's own length: it fails with one message, leaves an
  // empty vector and returns no 'S' byte.
  EXPECT_FALSE(child.Get("over.bin", got));
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(sink.entries.size(), 1u);

  sink.Clear();
  // beyond.mix claims 1000 bytes where only 64 follow the inner archive, so the child is refused
  // with Status 2.
  TMixFile beyond(parent, "beyond.mix");
  EXPECT_EQ(beyond.Status, 2);
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_NE(sink.entries[0].text.find("lies outside parent.mix"), std::string::npos);
}

TEST(MixFile, ExtractWritesPlainNamesOnly) {
  testutil::TempDir dir;
  const std::string out = dir.str() + "/";
  // Names with parent steps, both kinds of path separator, a drive prefix, an absolute path and a
  // tab.
  const std::vector<std::string> unsafe = {"../evil.ini", "..", "a/b", "a\\b", "c:x", "/abs", "tab\there"};
  TMixWriter w;
  w.Add("rules.ini", Bytes("rules"));
  for (const std::string& name : unsafe) w.Add(name, Bytes("evil"));
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixFile mix(Encrypted(w), "safe.mix");
  ASSERT_EQ(mix.Status, 0);

  EXPECT_TRUE(mix.Extract("RULES.INI", out));
  EXPECT_EQ(testutil::ReadFile(dir.file("RULES.INI")), "rules");
  // A missing entry makes Extract return false without any message.
  EXPECT_FALSE(mix.Extract("missing.ini", out));
  EXPECT_TRUE(sink.entries.empty());

  for (const std::string& name : unsafe) {
    SCOPED_TRACE(name);
    sink.Clear();
    ASSERT_GE(mix.Find(name), 0);
    // Each such name is in the index, but Extract refuses it with one message and leaves Status at
    // 0.
    EXPECT_FALSE(mix.Extract(name, out));
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_NE(sink.entries[0].text.find("not a plain file name"), std::string::npos);
    EXPECT_EQ(mix.Status, 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "evil.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a"));

  // A directory that does not exist: the write fails, Status 4.
  sink.Clear();
  // A failed write sets Status to 4, and the message names the entry.
  EXPECT_FALSE(mix.Extract("rules.ini", dir.str() + "/no/such/dir/"));
  EXPECT_EQ(mix.Status, 4);
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"There was an error writing the file rules.ini."});
}

}  // namespace
