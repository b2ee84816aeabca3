// The explorer's archive of either layout, also inside another archive: names, rows, data, Expand
// with the safe-name rule, and the names file of an inner archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MixTestUtil.h"
#include "archive/MixBrowser.h"
#include "archive/MixId.h"
#include "archive/MixWriter.h"
#include "core/Messages.h"
#include "testutil/TestUtil.h"

using mixtest::Bytes;

namespace {

// Row names in row order, taken from the explorer's entry list.
std::vector<std::string> Names(const TMixBrowser& b) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < b.Explorer().Entries().Count(); ++i) names.push_back(b.Explorer().Entries().File(i)->Name);
  return names;
}

// Exact match, so names must be given in upper case, as the list shows them; returns -1 when no
// row matches.
int32_t RowOf(const TMixBrowser& b, const std::string& name) {
  for (int32_t i = 0; i < b.Explorer().Entries().Count(); ++i)
    if (b.Explorer().Entries().File(i)->Name == name) return i;
  return -1;
}

// The files of the test archives: a rules file, a scenario (found by the scan, not by the names
// entry: it is added by id only) and a picture.
TMixWriter Inner(bool namesEntry) {
  TMixWriter w;
  w.Add("rules.ini", Bytes("[General]\r\n"));
  w.AddId(MixId("SCG07EA.INI"), Bytes("[Basic]\r\nName=Seven\r\n"));
  w.Add("mouse.shp", Bytes("shape"));
  w.SetNamesEntry(namesEntry);
  return w;
}

// If the writer refuses, EXPECT_TRUE marks the current test failed and the caller carries on with
// whatever out then holds.
std::vector<uint8_t> Layout(const TMixWriter& w, bool encrypted) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(encrypted ? w.Encrypted(DefaultBlowfishKey(), out) : w.Plain(out));
  return out;
}

struct TArchiveCase {
  const char* what;
  bool outerEncrypted;  // the file
  int innerEncrypted;   // -1: no inner archive, the file holds the files; 0 plain, 1 encrypted inside
};

TEST(MixBrowser, EveryLayoutAndNestingShowsTheSameNamesAndData) {
  const TArchiveCase cases[] = {
      {"plain file", false, -1},
      {"encrypted file", true, -1},
      {"plain inside encrypted", true, 0},
      {"encrypted inside plain", false, 1},
      {"encrypted inside encrypted", true, 1},
      {"plain inside plain", false, 0},
  };
  for (const TArchiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own temporary directory, sink and message scope, so files and messages
    // never carry over into the next case.
    testutil::TempDir dir;
    TRecordingSink sink;
    TScopedMessageSink scoped(&sink);
    const std::string path = dir.file("outer.mix");
    if (c.innerEncrypted < 0) {
      testutil::WriteBytes(path, Layout(Inner(true), c.outerEncrypted));
    } else {
      TMixWriter outer;
      outer.Add("local.mix", Layout(Inner(true), c.innerEncrypted == 1));
      outer.Add("other.bin", Bytes("x"));
      outer.SetNamesEntry(true);
      testutil::WriteBytes(path, Layout(outer, c.outerEncrypted));
    }

    TMixBrowser top;
    ASSERT_TRUE(top.Open(path));
    EXPECT_EQ(top.Encrypted(), c.outerEncrypted);
    TMixBrowser nested;
    TMixBrowser* shown = &top;
    if (c.innerEncrypted >= 0) {
      // The entry added as local.mix is listed in upper case.
      const int32_t row = RowOf(top, "LOCAL.MIX");
      ASSERT_GE(row, 0);
      ASSERT_TRUE(nested.OpenEntry(top, row));
      EXPECT_EQ(nested.Encrypted(), c.innerEncrypted == 1);
      // The title chains the outer path and the entry name, while Path places the entry name in
      // the outer file's directory.
      EXPECT_EQ(nested.Title(), path + " > LOCAL.MIX");
      EXPECT_EQ(nested.Path(), dir.file("LOCAL.MIX"));
      shown = &nested;
    }
    std::vector<std::string> names = Names(*shown);
    std::sort(names.begin(), names.end());
    // Sorted so that the check does not depend on row order.
    EXPECT_EQ(names, (std::vector<std::string>{"* dir", "MOUSE.SHP", "RULES.INI", "SCG07EA.INI"}));
    // The scan named the scenario: that is news worth keeping.
    EXPECT_TRUE(shown->Explorer().NewNames());

    std::vector<uint8_t> data;
    ASSERT_TRUE(shown->ReadEntry(RowOf(*shown, "SCG07EA.INI"), data));
    EXPECT_EQ(data, Bytes("[Basic]\r\nName=Seven\r\n"));
    bool found = false;
    // Get takes the name in lower case and reports the lookup through found, apart from its return
    // value.
    ASSERT_TRUE(shown->Get("rules.ini", data, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(data, Bytes("[General]\r\n"));
    // Inside must hold for every entry that Index returns, whatever the layout and nesting.
    for (const TMixEntryList::TFile* f : shown->Index()) EXPECT_TRUE(shown->Inside(*f)) << f->Name;

    // Expand writes the entry under its name and says so with an empty caption.
    const std::string out = dir.file("out");
    std::filesystem::create_directories(out);
    // The target directory is passed with a trailing slash, and the file is written under the
    // upper-case entry name.
    ASSERT_TRUE(shown->Expand(RowOf(*shown, "MOUSE.SHP"), out + "/"));
    EXPECT_EQ(testutil::ReadFile(out + "/MOUSE.SHP"), "shape");
    ASSERT_FALSE(sink.entries.empty());
    EXPECT_EQ(sink.entries.back().text, "Saved as MOUSE.SHP");
    EXPECT_EQ(sink.entries.back().caption, "");
  }
}

TEST(MixBrowser, InnerArchiveKeepsItsNamesFileBesideTheOuterOne) {
  testutil::TempDir dir;
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixWriter inner = Inner(false);  // no names entry: the names file or the user must name them
  TMixWriter outer;
  outer.Add("local.mix", Layout(inner, true));
  outer.SetNamesEntry(true);
  const std::string path = dir.file("vorn1.mix");
  testutil::WriteBytes(path, Layout(outer, true));

  {
    TMixBrowser top, nested;
    ASSERT_TRUE(top.Open(path));
    ASSERT_TRUE(nested.OpenEntry(top, RowOf(top, "LOCAL.MIX")));
    EXPECT_GE(RowOf(nested, "SCG07EA.INI"), 0);
    // Without a names entry, RULES.INI is known only by its id, so no row carries its name until
    // Find is called.
    EXPECT_EQ(RowOf(nested, "RULES.INI"), -1);
    EXPECT_GE(nested.Find("rules.ini"), 0);
    // The queued Ok answers the save question that Finish asks next.
    sink.answers.push_back(TModalResult::Ok);
    // Finish asks whether to save the names it learnt, then closes the browser.
    EXPECT_TRUE(nested.Finish());
    EXPECT_FALSE(nested.IsOpen());
    ASSERT_FALSE(sink.entries.empty());
    EXPECT_EQ(sink.entries.back().text, "Save info about found entries ?");
    EXPECT_EQ(sink.entries.back().caption, "New entries found.");
  }
  // The names file sits beside the outer file, named after the inner entry with .hdr in place of
  // .MIX, one CRLF-ended name per line.
  const std::string names = testutil::ReadFile(dir.file("LOCAL.hdr"));
  EXPECT_NE(names.find("RULES.INI\r\n"), std::string::npos);
  EXPECT_NE(names.find("SCG07EA.INI\r\n"), std::string::npos);

  // The next visit reads the names back from there.
  TMixBrowser top, nested;
  ASSERT_TRUE(top.Open(path));
  ASSERT_TRUE(nested.OpenEntry(top, RowOf(top, "LOCAL.MIX")));
  EXPECT_GE(RowOf(nested, "RULES.INI"), 0);
}

TEST(MixBrowser, NamesFromTheArchiveNeverBecomePathsAndBadEntriesAreReported) {
  testutil::TempDir dir;
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixWriter inner;
  // The path-like name is stored in the names entry and shows up as a row name.
  inner.Add("../evil.ini", Bytes("evil"));
  inner.Add("good.ini", Bytes("good"));
  inner.SetNamesEntry(true);
  TMixWriter outer;
  outer.Add("inner.mix", Layout(inner, false));
  outer.Add("text.txt", Bytes("this is not an archive"));
  // Six zero bytes make a plain count of 0, which the reader rejects as unsupported.
  outer.Add("zero.mix", std::vector<uint8_t>{0, 0, 0, 0, 0, 0});
  outer.SetNamesEntry(true);
  const std::string path = dir.file("outer.mix");
  testutil::WriteBytes(path, Layout(outer, true));

  TMixBrowser top;
  ASSERT_TRUE(top.Open(path));
  TMixBrowser nested;
  ASSERT_TRUE(nested.OpenEntry(top, RowOf(top, "INNER.MIX")));
  const std::string out = dir.file("out");
  std::filesystem::create_directories(out);
  // Cleared so that only Expand's own messages are checked.
  sink.Clear();
  EXPECT_FALSE(nested.Expand(RowOf(nested, "../EVIL.INI"), out + "/"));
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Refused to write ../EVIL.INI: not a plain file name."});
  // Nothing appeared one level above out, where the name would lead.
  EXPECT_FALSE(std::filesystem::exists(dir.file("EVIL.INI")));
  // Rows before the first or past the last fail without writing anything.
  EXPECT_FALSE(nested.Expand(-1, out + "/"));
  EXPECT_FALSE(nested.Expand(99, out + "/"));

  struct Row {
    const char* entry;
    const char* message;
  };
  // Only the start of each message is compared; the rest of the text is not checked.
  for (const Row& r : {Row{"TEXT.TXT", "Invalid mix format: the index of "}, Row{"ZERO.MIX", "Format not supported (ZQ?)."}}) {
    SCOPED_TRACE(r.entry);
    sink.Clear();
    TMixBrowser bad;
    EXPECT_FALSE(bad.OpenEntry(top, RowOf(top, r.entry)));
    EXPECT_FALSE(bad.IsOpen());
    // A failed open gives exactly one message.
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_EQ(sink.entries[0].text.substr(0, std::string(r.message).size()), r.message);
  }
}

// An inner archive whose name in the names list is a path ("../../HG.MIX") has no names file: the
// names learnt in it are not offered for saving, and nothing is read or written outside.
TEST(MixBrowser, AnInnerArchiveNamedLikeAPathHasNoNamesFile) {
  testutil::TempDir dir;
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixWriter outer;
  // Seen from the outer file in a/b, this name points two levels up into dir, where an HG.hdr is
  // planted below.
  outer.Add("../../hg.mix", Layout(Inner(false), false));
  outer.Add("safe.mix", Layout(Inner(false), false));
  outer.SetNamesEntry(true);
  const std::string deep = dir.file("a/b");
  std::filesystem::create_directories(deep);
  const std::string path = deep + "/outer.mix";
  testutil::WriteBytes(path, Layout(outer, false));
  // A names file where the path would lead: it must not be read either.
  testutil::WriteBytes(dir.file("HG.hdr"), Bytes("MOUSE.SHP\r\n"));

  struct Row {
    const char* entry;
    std::string namesFile;  // empty: none
  };
  // SAFE.MIX gets a names file beside the outer file, while the path-like entry gets none.
  for (const Row& r : {Row{"../../HG.MIX", ""}, Row{"SAFE.MIX", deep + "/SAFE.hdr"}}) {
    SCOPED_TRACE(r.entry);
    TMixBrowser top, nested;
    ASSERT_TRUE(top.Open(path));
    ASSERT_TRUE(nested.OpenEntry(top, RowOf(top, r.entry)));
    // MOUSE.SHP stays unnamed in both rows, so the planted HG.hdr listing it was not read.
    EXPECT_EQ(RowOf(nested, "MOUSE.SHP"), -1);
    EXPECT_EQ(TMixExplorer::NamesFilePath(nested.Path()), r.namesFile);
    sink.Clear();
    // An Ok is queued in both rows, but only the row with a names file asks the question.
    sink.answers = {TModalResult::Ok};
    ASSERT_GE(nested.Find("rules.ini"), 0);
    EXPECT_TRUE(nested.Explorer().NewNames());
    // Finish returns false when there is no names file to save to, and it asks nothing then.
    EXPECT_EQ(nested.Finish(), !r.namesFile.empty());
    EXPECT_EQ(sink.entries.size(), r.namesFile.empty() ? 0u : 1u);
    if (!r.namesFile.empty()) {
      EXPECT_NE(testutil::ReadFile(r.namesFile).find("RULES.INI\r\n"), std::string::npos);
    }
  }
  // The planted file is unchanged, and no HG.hdr was written in a either.
  EXPECT_EQ(testutil::ReadFile(dir.file("HG.hdr")), "MOUSE.SHP\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("a/HG.hdr")));
}

// Expand never replaces a file without asking: the question names the whole path, No (or no one
// to ask) keeps the file, Yes replaces it. The same for an archive file and one held in memory.
TEST(MixBrowser, ExpandAsksBeforeReplacingAFile) {
  testutil::TempDir dir;
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  TMixWriter outer;
  outer.Add("inner.mix", Layout(Inner(true), false));
  outer.Add("rules.ini", Bytes("[General]\r\n"));
  outer.SetNamesEntry(true);
  const std::string path = dir.file("outer.mix");
  testutil::WriteBytes(path, Layout(outer, false));
  const std::string out = dir.file("out");
  std::filesystem::create_directories(out);
  // The target is rewritten before each row, so every row starts with a file to replace.
  const std::string target = out + "/RULES.INI";

  struct Row {
    const char* what;
    int question;  // -1 none, 0 answers No, 1 answers Yes
    bool replaced;
  };
  // Runs once for the archive file and once for the inner archive held in memory; both contain
  // rules.ini.
  for (const bool inMemory : {false, true}) {
    for (const Row& r : {Row{"no one to ask", -1, false}, Row{"No", 0, false}, Row{"Yes", 1, true}}) {
      SCOPED_TRACE(std::string(r.what) + (inMemory ? " (inner archive)" : " (archive file)"));
      testutil::WriteBytes(target, Bytes("edited by hand"));
      TMixBrowser top, nested;
      ASSERT_TRUE(top.Open(path));
      if (inMemory) {
        ASSERT_TRUE(nested.OpenEntry(top, RowOf(top, "INNER.MIX")));
      }
      TMixBrowser& b = inMemory ? nested : top;
      std::vector<std::string> asked;
      // When no question is set, Expand has no one to ask and keeps the file.
      if (r.question >= 0)
        b.SetReplaceQuestion([&asked, &r](const std::string& file) {
          asked.push_back(file);
          return r.question == 1;
        });
      sink.Clear();
      EXPECT_EQ(b.Expand(RowOf(b, "RULES.INI"), out + "/"), r.replaced);
      EXPECT_EQ(testutil::ReadFile(target), r.replaced ? "[General]\r\n" : "edited by hand");
      // The question is asked once and is given the whole target path.
      EXPECT_EQ(asked, r.question >= 0 ? std::vector<std::string>{target} : std::vector<std::string>{});
      // Yes reports the save, No reports nothing, and with no one to ask the kept file is
      // reported.
      const std::vector<std::string> expected =
          r.replaced ? std::vector<std::string>{"Saved as RULES.INI"}
          : r.question < 0 ? std::vector<std::string>{"The file " + target + " already exists; it was not replaced."}
                           : std::vector<std::string>{};
      EXPECT_EQ(sink.Texts(), expected);
    }
  }
  // A file that is not there is written without a question.
  std::filesystem::remove(target);
  TMixBrowser top;
  ASSERT_TRUE(top.Open(path));
  // Asking at all fails the test, since the target was removed.
  top.SetReplaceQuestion([](const std::string&) -> bool { ADD_FAILURE() << "asked"; return false; });
  EXPECT_TRUE(top.Expand(RowOf(top, "RULES.INI"), out + "/"));
}

TEST(MixBrowser, FilesThatAreNoArchivesGiveTheReadersMessages) {
  testutil::TempDir dir;
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // Each row's bytes fail a different check of the reader, and each is matched by its message
  // prefix.
  const Row rows[] = {
      {"plain count 0", {0, 0, 0, 0, 0, 0}, "Format not supported (ZQ?)."},
      {"encrypted flags, no key block", {0, 0, 2, 0, 1, 2, 3}, "Invalid mix format"},
      {"one byte", {7}, "Invalid mix format: the index of"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    sink.Clear();
    const std::string path = dir.file("bad.mix");
    testutil::WriteBytes(path, r.bytes);
    TMixBrowser b;
    EXPECT_FALSE(b.Open(path));
    ASSERT_FALSE(sink.entries.empty());
    EXPECT_EQ(sink.entries[0].text.substr(0, std::string(r.message).size()), r.message);
  }
  sink.Clear();
  TMixBrowser missing;
  EXPECT_FALSE(missing.Open(dir.file("missing.mix")));
  // A file that does not exist gives only the open error, naming the full path.
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Can't open file " + dir.file("missing.mix") + "."});
}

}  // namespace
