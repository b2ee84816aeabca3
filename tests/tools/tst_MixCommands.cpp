/*
 * Runs the tool's mix build, list and extract commands as a child process and checks their output
 * against archives made in-process by TMixBuilder, TMixWriter and the mixtest helpers. Built
 * archives are compared byte for byte with the builder's and read back with TMixFile. List prints
 * one line per entry: index, hex id, offset, size and the recovered name. Bad arguments exit with
 * 2, while failures on content or files exit with 1. Each test works in its own TempDir, so no
 * state is shared between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../archive/MixTestUtil.h"
#include "archive/MixBuilder.h"
#include "archive/MixFile.h"
#include "archive/MixId.h"
#include "archive/MixWriter.h"
#include "core/Messages.h"
#include "testutil/TestUtil.h"
#include "testutil/ToolRunner.h"
#include "tools/ToolCommand.h"

using mixtest::Bytes;
using mixtest::TRawEntry;

using testutil::RunToolHere;
using testutil::TToolRun;

namespace {

// Prints the id as exactly eight upper-case hex digits with leading zeros, the form list uses; the
// buffer holds those eight digits plus the terminator.
std::string IdText(const std::string& name) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", MixId(name));
  return text;
}

// Loose files for build and list: two small files in one directory.
struct TLoose {
  testutil::TempDir dir;
  TLoose() {
    // The sizes matter to the expected listings: "[General]\r\n" is 11 bytes and "five!" is 5.
    testutil::WriteFile(dir.file("rules.ini"), "[General]\r\n");
    testutil::WriteFile(dir.file("abcde"), "five!");
  }
};

TEST(MixCommands, BuildPlainMatchesTheBuilderAndListShowsNames) {
  TLoose loose;
  const std::string out = loose.dir.file("tool.mix");
  TToolRun r = RunToolHere({"mix", "build", out, loose.dir.file("rules.ini"), loose.dir.file("abcde")});
  ASSERT_EQ(r.code, 0) << r.err;

  // The builder gets the same two files as a folder plus bare names, and the tool's archive must
  // equal its output exactly.
  TMixBuilder builder;
  builder.AddFiles(loose.dir.str(), {"rules.ini", "abcde"});
  const std::string viaBuilder = loose.dir.file("builder.mix");
  ASSERT_TRUE(builder.Assemble(viaBuilder));
  EXPECT_EQ(testutil::ReadBytes(out), testutil::ReadBytes(viaBuilder));

  r = RunToolHere({"mix", "list", out});
  ASSERT_EQ(r.code, 0) << r.err;
  // ABCDE has a negative signed id and comes first; the names list is 7 + 11 bytes.
  const bool abcdeFirst = static_cast<int32_t>(MixId("ABCDE")) < static_cast<int32_t>(MixId("RULES.INI"));
  ASSERT_TRUE(abcdeFirst);
  // Offsets follow id order: ABCDE covers 0..5 and RULES.INI covers 5..16. The names entry, marked
  // "*", has id 7FFFFFFF, the largest signed value, so it sorts last and starts at 16.
  EXPECT_EQ(r.out, "0 " + IdText("abcde") + " 0 5 ABCDE\n" +
                       "1 " + IdText("rules.ini") + " 5 11 RULES.INI\n" +
                       "2 7FFFFFFF 16 18 * dir\n");
}

TEST(MixCommands, BuildEncryptedIsDeterministicAndReadable) {
  TLoose loose;
  const std::string a = loose.dir.file("a.mix"), b = loose.dir.file("b.mix");
  // The files go in the opposite order to the plain test, and two separate builds must give
  // identical bytes, so the encrypted output cannot depend on anything that changes between runs.
  for (const std::string& out : {a, b}) {
    const TToolRun r = RunToolHere({"mix", "build", "--encrypted", out, loose.dir.file("abcde"), loose.dir.file("rules.ini")});
    ASSERT_EQ(r.code, 0) << r.err;
  }
  EXPECT_EQ(testutil::ReadBytes(a), testutil::ReadBytes(b));

  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixFile mix(a);
  ASSERT_EQ(mix.Status, 0);
  ASSERT_EQ(mix.EntryCount, 3);
  std::vector<uint8_t> data;
  EXPECT_TRUE(mix.Get("rules.ini", data));
  EXPECT_EQ(data, Bytes("[General]\r\n"));
  // Index 2 is the names entry; its contents are the upper-cased names, each ending in CRLF, in
  // entry order.
  EXPECT_EQ(mix.Entries[2].Id, 0x7FFFFFFFu);
  EXPECT_TRUE(mix.GetEntry(2, data));
  EXPECT_EQ(data, Bytes("ABCDE\r\nRULES.INI\r\n"));

  const TToolRun r = RunToolHere({"mix", "list", a});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "0 " + IdText("abcde") + " 0 5 ABCDE\n" + "1 " + IdText("rules.ini") + " 5 11 RULES.INI\n" +
                       "2 7FFFFFFF 16 18 * dir\n");
}

TEST(MixCommands, BuildRefusesWhatTheBuilderWouldSkip) {
  TLoose loose;
  testutil::WriteFile(loose.dir.file("thirteen.char"), "x");
  std::filesystem::create_directories(loose.dir.file("other"));
  testutil::WriteFile(loose.dir.file("other/RULES.INI"), "y");
  struct TRow {
    std::string what;
    TToolArgs files;
    std::string message;
  };
  const std::vector<TRow> rows = {
      {"name over 12 characters", {loose.dir.file("thirteen.char")}, "longer than 12"},
      {"same name twice", {loose.dir.file("rules.ini"), loose.dir.file("other/RULES.INI")}, "RULES.INI - duplicated."},
      {"missing file", {loose.dir.file("missing.bin")}, "Can't open file"},
  };
  // Each refusal is checked both plain and encrypted, and out.mix must not exist afterwards, so a
  // refused build leaves no partial archive. "thirteen.char" has 13 characters, and the two
  // RULES.INI files upper-case to the same name.
  for (const bool encrypted : {false, true})
    for (const TRow& row : rows) {
      SCOPED_TRACE(row.what + (encrypted ? " (encrypted)" : ""));
      const std::string out = loose.dir.file("out.mix");
      TToolArgs args = {"mix", "build"};
      if (encrypted) args.push_back("--encrypted");
      args.push_back(out);
      args.insert(args.end(), row.files.begin(), row.files.end());
      const TToolRun r = RunToolHere(args);
      EXPECT_EQ(r.code, 1);
      EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
      EXPECT_FALSE(std::filesystem::exists(out));
    }
  // Giving an output path but no input files is misuse.
  EXPECT_EQ(RunToolHere({"mix", "build", loose.dir.file("only-out.mix")}).code, 2);
}

TEST(MixCommands, ListRecoversNamesFromTheNamesFileAndTheScan) {
  testutil::TempDir dir;
  const std::string path = dir.file("game.mix");
  // File order: a.bin, a nested archive, a scenario; no names entry.
  TMixWriter inner;
  inner.Add("deep.txt", Bytes("deep"));
  std::vector<uint8_t> innerBytes;
  // The nested archive is encrypted with the default key and stored unchanged as the middle entry,
  // so its byte size sets the third entry's offset.
  ASSERT_TRUE(inner.Encrypted(DefaultBlowfishKey(), innerBytes));
  const uint32_t innerSize = static_cast<uint32_t>(innerBytes.size());
  std::vector<uint8_t> body = mixtest::Concat(Bytes("A"), innerBytes);
  body = mixtest::Concat(body, Bytes("scn"));
  const std::vector<TRawEntry> entries = {
      {MixId("a.bin"), 0, 1}, {MixId("inner.mix"), 1, innerSize}, {MixId("scm12eb.ini"), 1 + innerSize, 3}};
  for (const bool encrypted : {false, true}) {
    SCOPED_TRACE(encrypted ? "encrypted" : "plain");
    testutil::WriteBytes(path, encrypted ? mixtest::EncryptedArchive(3, entries, body)
                                         : mixtest::PlainArchive(3, entries, body));
    // game.hdr beside the archive names only inner.mix. SCM12EB.INI is still named without it,
    // while a.bin appears in neither source and prints as "-".
    testutil::WriteFile(dir.file("game.hdr"), "inner.mix\r\n");
    const TToolRun r = RunToolHere({"mix", "list", path});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "0 " + IdText("a.bin") + " 0 1 -\n" +
                         "1 " + IdText("inner.mix") + " 1 " + std::to_string(innerSize) + " INNER.MIX\n" +
                         "2 " + IdText("scm12eb.ini") + " " + std::to_string(1 + innerSize) + " 3 SCM12EB.INI\n");
    EXPECT_EQ(testutil::ReadFile(dir.file("game.hdr")), "inner.mix\r\n") << "listing never writes the names file";
  }
}

TEST(MixCommands, ListFailsOnFilesThatAreNotArchives) {
  testutil::TempDir dir;
  struct TRow {
    std::string what;
    std::vector<uint8_t> bytes;
    int status;
  };
  const std::vector<TRow> rows = {
      {"text file", Bytes("this is no archive at all"), 1},
      {"empty file", {}, 1},
      {"encrypted flags, truncated", {0, 0, 2, 0, 1, 2, 3}, 1},
      {"plain count 0", {0, 0, 0, 0, 0, 0}, 1},
      {"entry beyond the body", mixtest::PlainArchive(1, {{MixId("a"), 2, 9}}, Bytes("abc")), 1},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = dir.file("bad.mix");
    testutil::WriteBytes(path, row.bytes);
    const TToolRun r = RunToolHere({"mix", "list", path});
    EXPECT_EQ(r.code, row.status);
    EXPECT_FALSE(r.err.empty());
  }
  const TToolRun missing = RunToolHere({"mix", "list", dir.file("missing.mix")});
  // A missing archive counts as a failure (1), not misuse (2).
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("Can't open file"), std::string::npos);
  EXPECT_EQ(RunToolHere({"mix", "list"}).code, 2);
}

TEST(MixCommands, ExtractWritesNamedEntriesAndReportsTheRest) {
  testutil::TempDir dir;
  TMixWriter w;
  w.Add("rules.ini", Bytes("rules"));
  w.Add("Map.Bin", Bytes("map"));
  // Because outDir is dir/plain or dir/enc, "../evil.ini" would land at dir/evil.ini, which is the
  // path checked below.
  w.Add("../evil.ini", Bytes("evil"));
  w.SetNamesEntry(true);
  std::vector<uint8_t> plain, encrypted;
  ASSERT_TRUE(w.Plain(plain));
  ASSERT_TRUE(w.Encrypted(DefaultBlowfishKey(), encrypted));
  for (const bool isEncrypted : {false, true}) {
    SCOPED_TRACE(isEncrypted ? "encrypted" : "plain");
    const std::string path = dir.file("x.mix");
    testutil::WriteBytes(path, isEncrypted ? encrypted : plain);
    const std::string outDir = dir.file(isEncrypted ? "enc" : "plain");
    std::filesystem::create_directories(outDir);
    // One missing name and one refused name make the exit code 1, but the names around them are
    // still extracted. "map.bin" matches the stored "Map.Bin" regardless of case.
    const TToolRun r = RunToolHere({"mix", "extract", path, "rules.ini", "missing.bin", "../evil.ini", "map.bin", "-d", outDir});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("missing.bin: not found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not a plain file name"), std::string::npos) << r.err;
    EXPECT_EQ(testutil::ReadFile(outDir + "/rules.ini"), "rules");
    EXPECT_EQ(testutil::ReadFile(outDir + "/map.bin"), "map") << "written after the failures, under the name given";
    EXPECT_FALSE(std::filesystem::exists(dir.file("evil.ini")));

    // Once every requested name is found, the run exits with 0, and the upper-case spelling still
    // matches.
    const TToolRun ok = RunToolHere({"mix", "extract", path, "RULES.INI", "-d", outDir});
    EXPECT_EQ(ok.code, 0) << ok.err;
  }
  // A missing list of entry names, or a -d with no folder after it, is misuse.
  EXPECT_EQ(RunToolHere({"mix", "extract", dir.file("x.mix")}).code, 2);
  EXPECT_EQ(RunToolHere({"mix", "extract", dir.file("x.mix"), "a", "-d"}).code, 2);
}

}  // namespace
