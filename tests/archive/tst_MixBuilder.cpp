#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MixTestUtil.h"
#include "archive/MixBuilder.h"
#include "archive/MixId.h"
#include "archive/MixWriter.h"
#include "core/Messages.h"
#include "core/TextUtil.h"
#include "testutil/TestUtil.h"

using mixtest::Bytes;
using mixtest::Hex;

namespace {

// Loose files in two directories: a/abc, a/abcde, a/empty.dat, b/ABC, a/thirteen.char (13 letters).
struct TLooseFiles {
  testutil::TempDir dir;
  std::string a, b;
  TLooseFiles() {
    a = dir.file("a");
    b = dir.file("b");
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    testutil::WriteFile(a + "/abc", "ABC-DATA");
    testutil::WriteFile(a + "/abcde", "five!");
    testutil::WriteFile(a + "/empty.dat", "");
    testutil::WriteFile(a + "/thirteen.chr", "x");
    testutil::WriteFile(b + "/ABC", "other");
  }
};

TEST(MixBuilder, AssembleWritesTheExactPlainArchive) {
  TLooseFiles files;
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixBuilder builder;
  EXPECT_EQ(builder.AddFiles(files.a, {"abc", "abcde"}), 2);
  const std::string out = files.dir.file("out.mix");
  ASSERT_TRUE(builder.Assemble(out));
  EXPECT_TRUE(sink.entries.empty());

  // ABCDE (0x888684C7) is negative as a signed id, so it comes before ABC (0x00434241).
  const std::vector<uint8_t> expected = mixtest::Concat(Hex(
      "0300"          // count: two files and the names entry
      "19000000"      // body: 5 + 8 + 12 bytes
      "C7848688 00000000 05000000"
      "41424300 05000000 08000000"
      "FFFFFF7F 0D000000 0C000000"),
      Bytes("five!ABC-DATAABCDE\r\nABC\r\n"));
  EXPECT_EQ(testutil::ReadBytes(out), expected);

  // The in-memory writer with the names entry produces the same bytes.
  TMixWriter writer;
  writer.Add("abc", Bytes("ABC-DATA"));
  writer.Add("abcde", Bytes("five!"));
  writer.SetNamesEntry(true);
  std::vector<uint8_t> plain;
  ASSERT_TRUE(writer.Plain(plain));
  EXPECT_EQ(plain, expected);
}

TEST(MixBuilder, AddingSkipsLongNamesAndRefusesDuplicates) {
  TLooseFiles files;
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixBuilder builder;
  EXPECT_EQ(builder.AddFiles(files.a, {"thirteen.chrx", "abc"}), 1);
  EXPECT_TRUE(sink.entries.empty()) << "a name of 13 characters is skipped silently";
  // Same name, other directory and letter case: same id.
  EXPECT_EQ(builder.AddFiles(files.b, {"ABC"}), 0);
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"ABC - duplicated."});
  ASSERT_EQ(builder.Files().Count(), 1);
  const auto& f = *builder.Files().File(0);
  EXPECT_EQ(f.Name, "ABC");
  EXPECT_EQ(f.Id, MixId("abc"));
  EXPECT_EQ(f.Directory, UpperCase(files.a) + "/");
  EXPECT_EQ(builder.EntryTexts(), std::vector<std::string>{"ABC          " + UpperCase(files.a) + "/"});
}

TEST(MixBuilder, FileListIsInSignedIdOrderAndRemoveUsesEntryTexts) {
  TLooseFiles files;
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixBuilder builder;
  builder.AddFiles(files.a, {"abc", "empty.dat", "abcde"});
  ASSERT_EQ(builder.Files().Count(), 3);
  for (int32_t i = 1; i < builder.Files().Count(); ++i)
    EXPECT_LT(static_cast<int32_t>(builder.Files().File(i - 1)->Id), static_cast<int32_t>(builder.Files().File(i)->Id));
  EXPECT_EQ(builder.Files().File(0)->Name, "ABCDE");

  const std::vector<std::string> texts = builder.EntryTexts();
  builder.RemoveEntries({texts[0], "no such entry"});
  EXPECT_EQ(builder.Files().Count(), 2);
  EXPECT_EQ(builder.EntryTexts(), std::vector<std::string>(texts.begin() + 1, texts.end()));

  // An empty file: an index entry of size 0 and nothing in the body.
  builder.RemoveEntries({builder.EntryTexts()[1]});
  ASSERT_EQ(builder.Files().Count(), 1);
  ASSERT_EQ(builder.Files().File(0)->Name, "EMPTY.DAT");
  const std::string out = files.dir.file("one.mix");
  ASSERT_TRUE(builder.Assemble(out));
  std::vector<uint8_t> expected = Hex("0200 0B000000 00000000 00000000 00000000 FFFFFF7F 00000000 0B000000");
  MixPut32(expected.data() + 6, MixId("EMPTY.DAT"));
  const std::vector<uint8_t> names = Bytes("EMPTY.DAT\r\n");
  expected.insert(expected.end(), names.begin(), names.end());
  EXPECT_EQ(testutil::ReadBytes(out), expected);

  builder.Clear();
  EXPECT_EQ(builder.Files().Count(), 0);
  EXPECT_FALSE(builder.Assemble(files.dir.file("none.mix")));
  EXPECT_FALSE(std::filesystem::exists(files.dir.file("none.mix")));
  EXPECT_TRUE(sink.entries.empty());
}

TEST(MixBuilder, FailedAssemblyReportsAndRemovesThePartialArchive) {
  TLooseFiles files;
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  {
    // A collected file that vanished before assembly.
    TMixBuilder builder;
    builder.AddFiles(files.a, {"abc", "gone.bin"});
    const std::string out = files.dir.file("partial.mix");
    EXPECT_FALSE(builder.Assemble(out));
    EXPECT_FALSE(std::filesystem::exists(out));
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_EQ(sink.entries[0].text, "Can't open file " + files.a + "/gone.bin.");
  }
  {
    // An archive that cannot be created.
    sink.Clear();
    TMixBuilder builder;
    builder.AddFiles(files.a, {"abc"});
    const std::string out = files.dir.file("no/such/dir/x.mix");
    EXPECT_FALSE(builder.Assemble(out));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"There was an error writing the file " + out + "."});
  }
}

// The count field holds 65535 entries: the names entry and 65534 files.
TEST(MixBuilder, RefusesMoreFilesThanTheCountHolds) {
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixBuilder builder;
  std::vector<std::string> names;
  // Names of up to four characters are their own id, so these never collide.
  const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int32_t i = 0; i <= TMixBuilder::MaxFiles; ++i) {
    std::string name;
    for (int32_t v = i, k = 0; k < 4; ++k, v /= 36) name += digits[static_cast<size_t>(v % 36)];
    names.push_back(name);
  }
  EXPECT_EQ(builder.AddFiles("/nowhere", names), TMixBuilder::MaxFiles);
  EXPECT_EQ(builder.Files().Count(), TMixBuilder::MaxFiles);
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_NE(sink.entries[0].text.find("at most 65534 files"), std::string::npos);
}

// The writer's own refusals, whoever builds with it: an entry whose name or id is there already,
// more entries than the count holds, a body of 4 GiB or more (sizes given, nothing that large made).
TEST(MixWriter, RefusesWhatTheFormatCannotHold) {
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixWriter w;
  EXPECT_TRUE(w.Add("rules.ini", Bytes("a")));
  EXPECT_FALSE(w.Add("RULES.INI", Bytes("b")));
  EXPECT_FALSE(w.AddId(MixId("rules.ini"), Bytes("c")));
  EXPECT_TRUE(w.AddId(MixId("other.ini"), Bytes("d")));
  EXPECT_FALSE(w.Add("Other.Ini", Bytes("e")));  // named after an entry known by its id alone
  EXPECT_EQ(w.EntryCount(), 2u);
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"RULES.INI - duplicated.",
                                                     "An entry with the id " + std::to_string(MixId("rules.ini")) +
                                                         " is there already.",
                                                     "Other.Ini - duplicated."}));

  // 65535 entries fit; one more, or the names entry on top of them, does not.
  TMixWriter full;
  for (uint32_t id = 1; id <= MixLayout::MaxCount; ++id) ASSERT_TRUE(full.AddId(id, {}));
  std::vector<uint8_t> out;
  sink.Clear();
  EXPECT_TRUE(full.Plain(out));
  EXPECT_EQ(out.size(), MixLayout::PlainIndexSize(MixLayout::MaxCount));
  full.SetNamesEntry(true);
  EXPECT_FALSE(full.Plain(out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(full.Encrypted(DefaultBlowfishKey(), out));
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>(2, "Too many entries for one mix file: 65536 (at most 65535).")));

  struct Row {
    std::vector<uint64_t> sizes;
    bool fits;
    std::vector<uint32_t> offsets;
  };
  const std::vector<Row> rows = {
      {{}, true, {}},
      {{3, 0, 5}, true, {0, 3, 3}},
      {{0xFFFFFFFFull}, true, {0}},
      {{0x80000000ull, 0x7FFFFFFFull}, true, {0, 0x80000000u}},
      {{0x80000000ull, 0x80000000ull}, false, {}},
      {{0xFFFFFFFFull, 1}, false, {}},
      {{1ull << 32}, false, {}},
      {{1, 0xFFFFFFFFull}, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sizes.size());
    std::vector<uint32_t> offsets;
    EXPECT_EQ(MixBodyOffsets(r.sizes, offsets), r.fits);
    if (r.fits) {
      EXPECT_EQ(offsets, r.offsets);
    }
  }
}

}  // namespace
