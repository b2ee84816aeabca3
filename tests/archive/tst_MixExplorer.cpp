/*
 * Tests how TMixExplorer opens unencrypted archives, names their entries and saves the names it
 * learns. Explore reads the index and lists entries by signed id. It takes names from a names
 * entry when that entry is last in file order, or from a names file beside the archive
 * (NamesFilePath), and a scan recognises scenario names. Entries left unknown get a name built
 * from "*000" and their file-order position. Find and the scan can name entries, which sets
 * NewNames. Finish then asks through the message sink and leaves the names file unwritten on
 * Cancel, while Expand writes one entry to a directory and refuses names that are not plain file
 * names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MixTestUtil.h"
#include "archive/MixBuilder.h"
#include "archive/MixExplorer.h"
#include "archive/MixId.h"
#include "archive/MixWriter.h"
#include "core/Messages.h"
#include "testutil/TestUtil.h"

using mixtest::Bytes;
using mixtest::TRawEntry;

namespace {

// Collects entry names in row order, the order Explore lists them in, so a test can compare the
// whole list at once.
std::vector<std::string> Names(const TMixExplorer& x) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < x.Entries().Count(); ++i) names.push_back(x.Entries().File(i)->Name);
  return names;
}

// An archive without names, in file order: b.bin, SCG01EA.INI, a.bin (their ids sort differently).
std::vector<uint8_t> GameLikeArchive() {
  // The body "bbscnA" splits by offset and size into "bb" for b.bin, "scn" for SCG01EA.INI and "A"
  // for a.bin; no names entry is written, so only the scan and a names file can name these
  // entries.
  const std::vector<TRawEntry> entries = {
      {MixId("b.bin"), 0, 2}, {MixId("SCG01EA.INI"), 2, 3}, {MixId("a.bin"), 5, 1}};
  // The first argument is the index count; a count larger than the entries given makes Explore
  // report the index running past the end of the file, as the short-index row of
  // RefusedAndDamagedArchives shows.
  return mixtest::PlainArchive(3, entries, Bytes("bbscnA"));
}

TEST(MixExplorer, BuilderArchiveShowsEveryName) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.file("rules.ini"), "[General]");
  testutil::WriteFile(dir.file("scg01ea.ini"), "scenario");
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixBuilder builder;
  // AddFiles takes a directory and names inside it; Assemble then writes an archive carrying a
  // names entry, which Explore lists as "* dir".
  builder.AddFiles(dir.str(), {"rules.ini", "scg01ea.ini"});
  const std::string path = dir.file("built.mix");
  ASSERT_TRUE(builder.Assemble(path));

  TMixExplorer x;
  ASSERT_TRUE(x.Explore(path));
  EXPECT_TRUE(x.IsOpen());
  // Signed id order: names entry (0x7FFFFFFF) last.
  std::vector<std::string> expected;
  // The builder's own file list gives the expected order, so the test does not depend on which of
  // the two ids is smaller.
  for (int32_t i = 0; i < builder.Files().Count(); ++i) expected.push_back(builder.Files().File(i)->Name);
  expected.push_back("* dir");
  EXPECT_EQ(Names(x), expected);
  EXPECT_FALSE(x.NewNames()) << "the scan finds nothing unknown";
  // 24 matches the two names each followed by CR LF, 9 + 2 + 11 + 2; the size stands right-aligned
  // at the end of a 19-character row.
  EXPECT_EQ(x.RowTexts().back(), "* dir            24");
  // Finish returns false when there is nothing to save, and it closes the archive.
  EXPECT_FALSE(x.Finish());
  EXPECT_FALSE(x.IsOpen());
  EXPECT_TRUE(sink.entries.empty()) << "no question when nothing is new";
  // No names file is written for an archive whose names entry already names every entry.
  EXPECT_FALSE(std::filesystem::exists(dir.file("built.hdr")));
}

TEST(MixExplorer, UnnamedArchiveScansScenarioNamesAndSavesThem) {
  testutil::TempDir dir;
  const std::string path = dir.file("game.mix");
  testutil::WriteBytes(path, GameLikeArchive());
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixExplorer x;
  ASSERT_TRUE(x.Explore(path));
  // Unknown entries are named after their position in the file, listed by signed id.
  ASSERT_EQ(x.Entries().Count(), 3);
  // Signed comparison: an id with the top bit set sorts before every id without it.
  for (int32_t i = 1; i < 3; ++i)
    EXPECT_LE(static_cast<int32_t>(x.Entries().File(i - 1)->Id), static_cast<int32_t>(x.Entries().File(i)->Id));
  for (int32_t i = 0; i < 3; ++i) {
    const auto& f = *x.Entries().File(i);
    SCOPED_TRACE(f.Name);
    // Only the scan recognises SCG01EA.INI; the other two keep "*000" plus their file-order
    // position, e.g. "*0000" for b.bin, which is first in the file.
    if (f.Id == MixId("SCG01EA.INI")) EXPECT_EQ(f.Name, "SCG01EA.INI");
    else EXPECT_EQ(f.Name, "*000" + std::to_string(f.Position));
  }
  // The scanned name counts as new because no names file exists yet.
  EXPECT_TRUE(x.NewNames());

  // Closing asks; Cancel writes nothing, OK writes the names file.
  sink.answers = {TModalResult::Cancel};
  // On Cancel, Finish returns false and the question is the only message that reaches the sink.
  EXPECT_FALSE(x.Finish());
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_TRUE(sink.entries[0].question);
  EXPECT_EQ(sink.entries[0].text, "Save info about found entries ?");
  EXPECT_EQ(sink.entries[0].caption, "New entries found.");
  EXPECT_EQ(sink.entries[0].buttons, TMsgButtons::OkCancel);
  EXPECT_FALSE(std::filesystem::exists(dir.file("game.hdr")));

  sink.Clear();
  ASSERT_TRUE(x.Explore(path));
  // Find names b.bin here, so the names file written next holds B.BIN beside the scanned
  // SCG01EA.INI, while a.bin, still unknown, is left out.
  EXPECT_EQ(x.Find("b.bin") >= 0, true);
  // This time the question is not cancelled, so Finish saves and returns true.
  EXPECT_TRUE(x.Finish());
  // Names are stored upper-cased, one per line with CR LF, in signed id order, so the expected
  // text depends on which of the two ids is smaller.
  EXPECT_EQ(testutil::ReadFile(dir.file("game.hdr")),
            static_cast<int32_t>(MixId("B.BIN")) < static_cast<int32_t>(MixId("SCG01EA.INI"))
                ? "B.BIN\r\nSCG01EA.INI\r\n"
                : "SCG01EA.INI\r\nB.BIN\r\n");

  // Next visit: names come from the names file, nothing is new.
  sink.Clear();
  // A fresh Explore reads game.hdr, so B.BIN now comes from the names file and nothing counts as
  // new.
  ASSERT_TRUE(x.Explore(path));
  std::vector<std::string> names = Names(x);
  EXPECT_NE(std::find(names.begin(), names.end(), "B.BIN"), names.end());
  EXPECT_FALSE(x.NewNames());
  EXPECT_FALSE(x.Finish());
  EXPECT_TRUE(sink.entries.empty());
}

TEST(MixExplorer, NamesTextRules) {
  struct TRow {
    std::string what;
    std::string hdr;                  // names file content
    std::vector<std::string> named;  // names expected on entries (sorted)
  };
  // The third row ends without CR LF, so a last line without a line break still counts, while
  // c.bin matches no entry and is dropped.
  const std::vector<TRow> rows = {
      {"all lines", "a.bin\r\nb.bin\r\n", {"A.BIN", "B.BIN"}},
      {"an empty line stops reading", "a.bin\r\n\r\nb.bin\r\n", {"A.BIN"}},
      {"a name for no entry changes nothing", "c.bin\r\nb.bin", {"B.BIN"}},
      {"an empty names file names nothing", "", {}},
  };
  testutil::TempDir dir;
  const std::string path = dir.file("game.mix");
  testutil::WriteBytes(path, GameLikeArchive());
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row rewrites game.hdr, so each new explorer sees only that row's text.
    testutil::WriteFile(dir.file("game.hdr"), row.hdr);
    TRecordingSink sink;
    TScopedMessageSink scoped(&sink);
    TMixExplorer x;
    ASSERT_TRUE(x.Explore(path));
    std::vector<std::string> named;
    for (const std::string& n : Names(x))
      if (n[0] != '*' && n != "SCG01EA.INI") named.push_back(n);
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, row.named);
  }

  // A long name keeps the id of the whole line, and its first 12 characters.
  const std::string longName = "longer.than.twelve";
  // A one-entry archive whose id is computed from the full 18-character name.
  testutil::WriteBytes(path, mixtest::PlainArchive(1, {{MixId(longName), 0, 1}}, Bytes("x")));
  testutil::WriteFile(dir.file("game.hdr"), longName + "\r\n");
  TMixExplorer x;
  ASSERT_TRUE(x.Explore(path));
  // The shown name is cut to 12 characters, "LONGER.THAN.", yet the line still matched the id of
  // the whole name.
  EXPECT_EQ(Names(x), std::vector<std::string>{"LONGER.THAN."});
}

TEST(MixExplorer, NamesEntryCountsOnlyWhenLast) {
  // The names entry is first in file order: not recognised, the names file is used instead.
  const std::vector<uint8_t> namesText = Bytes("A.BIN\r\n");
  // The names entry sits first in file order, at offset 1, and holds exactly "A.BIN\r\n" (7
  // bytes), so a.bin stays unnamed only because that entry is ignored.
  const std::vector<TRawEntry> entries = {{0x7FFFFFFFu, 1, 7}, {MixId("a.bin"), 0, 1}};
  testutil::TempDir dir;
  const std::string path = dir.file("odd.mix");
  testutil::WriteBytes(path, mixtest::PlainArchive(2, entries, mixtest::Concat(Bytes("x"), namesText)));
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixExplorer x;
  ASSERT_TRUE(x.Explore(path));
  // a.bin, at file position 1, becomes "*0001"; the ignored names entry, at position 0, becomes
  // "*0000" and comes last with its largest signed id.
  EXPECT_EQ(Names(x), (std::vector<std::string>{"*0001", "*0000"}));
}

TEST(MixExplorer, FindNamesUnknownEntriesAndSelectsRows) {
  testutil::TempDir dir;
  const std::string path = dir.file("game.mix");
  testutil::WriteBytes(path, GameLikeArchive());
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixExplorer x;
  ASSERT_TRUE(x.Explore(path));
  x.Finish();  // accept the scan's name, so that NewNames starts false
  sink.Clear();
  ASSERT_TRUE(x.Explore(path));
  ASSERT_FALSE(x.NewNames());

  // A name an entry already has: its row, nothing new.
  const int32_t scenarioRow = x.Find("scg01ea.ini");
  ASSERT_GE(scenarioRow, 0);
  // Find matches by id, so the lower-case query finds the entry with the upper-case name.
  EXPECT_EQ(x.Entries().File(scenarioRow)->Name, "SCG01EA.INI");
  EXPECT_FALSE(x.NewNames());

  // An empty name returns -1 at once with no message, while an unknown name returns -1 and shows
  // "Not found.".
  EXPECT_EQ(x.Find(""), -1);
  EXPECT_TRUE(sink.entries.empty()) << "an empty name shows nothing";
  EXPECT_EQ(x.Find("nothing.here"), -1);
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Not found."});

  // a.bin had only a placeholder name; Find gives it the upper-cased name, which the row text then
  // shows, and it marks the names as new.
  const int32_t row = x.Find("a.bin");
  ASSERT_GE(row, 0);
  EXPECT_EQ(x.Entries().File(row)->Name, "A.BIN");
  // "A.BIN" is padded to 12 characters and the size 1 is right-aligned in the 7 that follow.
  EXPECT_EQ(x.RowTexts()[static_cast<size_t>(row)], "A.BIN             1");
  EXPECT_TRUE(x.NewNames());
}

TEST(MixExplorer, ExpandWritesTheEntryUnderItsFileName) {
  testutil::TempDir dir;
  const std::string path = dir.file("game.mix");
  testutil::WriteBytes(path, GameLikeArchive());
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixExplorer x;
  ASSERT_TRUE(x.Explore(path));
  const std::string out = dir.str() + "/";
  for (int32_t row = 0; row < x.Entries().Count(); ++row) {
    const auto& f = *x.Entries().File(row);
    SCOPED_TRACE(f.Name);
    // Unknown entries expand as "00" + position + ".mx", e.g. "000.mx" for b.bin at position 0,
    // while named ones keep their name.
    const std::string expectedName = f.Unknown() ? "00" + std::to_string(f.Position) + ".mx" : f.Name;
    EXPECT_EQ(x.ExpandFileName(row), expectedName);
    sink.Clear();
    ASSERT_TRUE(x.Expand(row, out));
    ASSERT_EQ(sink.entries.size(), 1u);
    // Each expansion reports exactly one message, with an empty caption.
    EXPECT_EQ(sink.entries[0].text, "Saved as " + expectedName);
    EXPECT_EQ(sink.entries[0].caption, "");
    const std::string all = "bbscnA";
    // The written file holds that entry's slice of "bbscnA", taken by offset and size.
    EXPECT_EQ(testutil::ReadFile(dir.file(expectedName)), all.substr(f.Offset, f.Size));
  }
  sink.Clear();
  // Rows outside 0..Count-1 return false without writing or reporting anything.
  EXPECT_FALSE(x.Expand(-1, out));
  EXPECT_FALSE(x.Expand(3, out));
  EXPECT_TRUE(sink.entries.empty()) << "no row, nothing done";

  // The names entry and a four-digit position.
  TMixBuilder builder;
  testutil::WriteFile(dir.file("one.txt"), "1");
  builder.AddFiles(dir.str(), {"one.txt"});
  // On failure, the last sink message is printed with the assertion.
  ASSERT_TRUE(builder.Assemble(dir.file("built.mix"))) << sink.Texts().back();
  ASSERT_TRUE(x.Explore(dir.file("built.mix"))) << sink.Texts().back();
  // This list has two rows, and row 1 is the names entry "* dir", which expands as dir.mx; row 7
  // does not exist, so the name is empty.
  EXPECT_EQ(x.ExpandFileName(1), "dir.mx");
  EXPECT_EQ(x.ExpandFileName(7), "");
}

// Names in a names entry are data: one that would leave the directory is refused.
TEST(MixExplorer, ExpandRefusesNamesThatAreNotPlainFileNames) {
  // Parent-directory steps with either separator, an absolute path, a drive prefix and a name with
  // a control character.
  const std::vector<std::string> unsafe = {"../EVIL.INI", "..\\EVIL.INI", "/ETC/EVIL", "C:EVIL.INI", "A\x01.INI"};
  std::string namesText;
  std::vector<TRawEntry> entries;
  std::string body;
  for (size_t i = 0; i < unsafe.size(); ++i) {
    // Each named entry is one byte "e" at offset i; the names entry is appended last in file order
    // so that Explore takes these names from it.
    entries.push_back({MixId(unsafe[i]), static_cast<uint32_t>(i), 1});
    body += "e";
    namesText += unsafe[i] + "\r\n";
  }
  entries.push_back({0x7FFFFFFFu, static_cast<uint32_t>(body.size()), static_cast<uint32_t>(namesText.size())});
  body += namesText;
  testutil::TempDir dir;
  std::filesystem::create_directories(dir.file("sub"));
  // The archive lives in sub, so a name climbing one level would land in dir, where the test looks
  // for EVIL.INI afterwards.
  const std::string path = dir.file("sub/evil.mix");
  testutil::WriteBytes(path, mixtest::PlainArchive(static_cast<uint16_t>(entries.size()), entries, Bytes(body)));
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixExplorer x;
  ASSERT_TRUE(x.Explore(path));
  for (int32_t row = 0; row < x.Entries().Count(); ++row) {
    const auto& f = *x.Entries().File(row);
    if (f.Name == "* dir") continue;
    SCOPED_TRACE(f.Name);
    sink.Clear();
    // Every entry named from the names entry is refused, with exactly one message each.
    EXPECT_FALSE(x.Expand(row, dir.file("sub") + "/"));
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_NE(sink.entries[0].text.find("not a plain file name"), std::string::npos);
    EXPECT_EQ(sink.entries[0].text.find('\x01'), std::string::npos) << "control characters are not shown";
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("EVIL.INI")));
  // sub holds only evil.mix, so no refused expansion left a file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("sub")), {}), 1) << "only the archive";
}

TEST(MixExplorer, RefusedAndDamagedArchives) {
  TMixWriter w;
  w.Add("a.bin", Bytes("a"));
  std::vector<uint8_t> encrypted;
  // The explorer accepts only the plain layout, so the encrypted archive from TMixWriter is
  // refused.
  ASSERT_TRUE(w.Encrypted(DefaultBlowfishKey(), encrypted));
  // Count 4 with one index entry and no body: the index ends before four entries can be read.
  std::vector<uint8_t> shortIndex = mixtest::PlainArchive(4, {{1, 0, 1}}, {});
  struct TRow {
    std::string what;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  const std::vector<TRow> rows = {
      {"encrypted layout", encrypted, "Format not supported (ZQ?)."},
      {"count 0", mixtest::PlainArchive(0, {}, {}), "Format not supported (ZQ?)."},
      {"one byte", {5}, "runs past the end of the file"},
      {"index shorter than its count", shortIndex, "runs past the end of the file"},
  };
  testutil::TempDir dir;
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = dir.file("bad.mix");
    testutil::WriteBytes(path, row.bytes);
    TRecordingSink sink;
    TScopedMessageSink scoped(&sink);
    TMixExplorer x;
    // Every refusal leaves the explorer closed with an empty list and exactly one message.
    EXPECT_FALSE(x.Explore(path));
    EXPECT_FALSE(x.IsOpen());
    EXPECT_EQ(x.Entries().Count(), 0);
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_NE(sink.entries[0].text.find(row.message), std::string::npos) << sink.entries[0].text;
  }

  // Entries and names entry pointing outside the file: listed, but not read.
  const std::string path = dir.file("outside.mix");
  // a.bin claims 100 bytes of a 2-byte body; the names entry's offset plus size, 0xFFFFFFF0 +
  // 0x20, exceeds 32 bits and must still be judged outside.
  testutil::WriteBytes(path, mixtest::PlainArchive(2, {{MixId("a.bin"), 0, 100}, {0x7FFFFFFFu, 0xFFFFFFF0u, 0x20}},
                                                   Bytes("ab")));
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixExplorer x;
  ASSERT_TRUE(x.Explore(path));
  // Only the unreadable names entry is reported while exploring; a.bin is listed without a
  // message.
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"The names entry of " + path + " lies outside the file."});
  // With no names read, a.bin keeps "*0000", and the names entry is still shown as "* dir".
  EXPECT_EQ(Names(x), (std::vector<std::string>{"*0000", "* dir"}));
  sink.Clear();
  EXPECT_FALSE(x.Expand(0, dir.str() + "/"));
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_NE(sink.entries[0].text.find("lies outside the archive"), std::string::npos);
  // Neither spelling of a placeholder file name exists, so the refused expansion wrote nothing.
  EXPECT_FALSE(std::filesystem::exists(dir.file("0000.mx")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("000.mx")));

  sink.Clear();
  // A missing archive gives false and one "Can't open file" message with the full path.
  EXPECT_FALSE(x.Explore(dir.file("missing.mix")));
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Can't open file " + dir.file("missing.mix") + "."});
}

TEST(MixExplorer, NamesFilePathReplacesTheExtension) {
  // Only the last extension is replaced; a path without one gets ".hdr" appended, and a dot in a
  // directory name is not taken for an extension.
  EXPECT_EQ(TMixExplorer::NamesFilePath("/data/conquer.mix"), "/data/conquer.hdr");
  EXPECT_EQ(TMixExplorer::NamesFilePath("/data/plain"), "/data/plain.hdr");
  EXPECT_EQ(TMixExplorer::NamesFilePath("/data.d/x.y.mix"), "/data.d/x.y.hdr");
}

}  // namespace
