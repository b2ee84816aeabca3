// Scenario sources: the three ways of opening a scenario, the archive candidates and the picker's list.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive/MixFile.h"
#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "graphics/GameData.h"
#include "graphics/GameDataFixture.h"
#include "ini/Ini.h"
#include "scenario/MapPack.h"
#include "scenario/ScenarioSources.h"
#include "testutil/DemoDataDir.h"
#include "testutil/TestUtil.h"

using testutil::CrLf;

namespace {

namespace fs = std::filesystem;

// The picker's fields of a line, by its columns (1-based in the layout: 1-6, 7-18, 21-50, 53-55,
// 57-59, 62-).
struct Columns {
  // Each field keeps its padding blanks, so a test compares the exact padded text: the width
  // column holds " 40", not "40".
  std::string source, file, name, width, height, theater;
};
// Returns all-empty fields for a line under 61 characters, so no substr below can start past the
// end. Otherwise each 1-based layout range becomes a 0-based offset one lower: columns 21-50
// become substr(20, 30). The theater runs to the line's end and has no fixed width.
Columns Split(const std::string& line) {
  Columns c;
  if (line.size() < 61) return c;
  c.source = line.substr(0, 6);
  c.file = line.substr(6, 12);
  c.name = line.substr(20, 30);
  c.width = line.substr(52, 3);
  c.height = line.substr(56, 3);
  c.theater = line.substr(61);
  return c;
}

// The blanks between the columns are blanks.
bool GapsAreBlank(const std::string& line) {
  // Checks the 0-based gaps: 18-19 after the file column, 50-51 after the name, 55 between width
  // and height, and 59-60 before the theater. A line too short to hold them counts as not blank.
  return line.size() >= 61 && line.substr(18, 2) == "  " && line.substr(50, 2) == "  " && line[55] == ' ' &&
         line.substr(59, 2) == "  ";
}

// Gives the source column with its blanks followed by the file column with its trailing blanks
// dropped, for example "file  sc.ini". Blanks inside the name stay up to the 12-character cut. An
// all-blank file column becomes empty, because npos + 1 wraps to 0.
std::string FileColumn(const std::string& line) {
  std::string f = Split(line).file;
  f.erase(f.find_last_not_of(' ') + 1);
  return Split(line).source + f;
}

// A small scenario text that loads without messages: it has both packed grids.
std::string SmallScenario(const std::string& name, const std::string& theater = "desert") {
  // Built once and shared by every call, since the packs depend on no argument. The overlay grid
  // is filled with NoOverlay, while the template and icon grids stay all zero.
  static const std::string packs = [] {
    TIni ini;
    TTemplateGrid templates{};
    TIconGrid icons{};
    TOverlayGrid overlays{};
    overlays.fill(NoOverlay);
    // With both packs present, a load finds [MapPack] and [OverlayPack] and reports nothing about
    // them, unlike the empty text of EmptyTextMessages.
    EncodeMapPack(ini, templates, icons);
    EncodeOverlayPack(ini, overlays);
    return ini.Put();
  }();
  // Width=40 and Height=30 are the " 40" and " 30" that the picker rows and TextInMemoryIsLoaded
  // expect.
  return CrLf({"[Basic]", "Name=" + name, "[Map]", "Theater=" + theater, "X=1", "Y=1", "Width=40", "Height=30"}) +
         packs;
}

// What loading an empty text says: both packed grids are missing.
const std::vector<std::string> EmptyTextMessages = {"Warning - [MapPack] section corrupted.",
                                                    "Warning - [OverlayPack] section  corrupted."};

// A directory with messages recorded.
struct Sources {
  testutil::TempDir dir;
  TRecordingSink sink;
  // Declared after sink, so it is built once the sink exists and is destroyed before the sink it
  // points at.
  TScopedMessageSink scoped{&sink};
  // Adds a trailing slash, so tests can pass the directory both with and without a separator.
  std::string Dir() const { return dir.str() + "/"; }
  void Write(const std::string& name, const std::string& text) const { testutil::WriteFile(dir.file(name), text); }
};

// The demo data set opened on its own (not the process-wide one).
struct DemoData {
  TGameData data;
  DemoData() {
    const std::string dir = testutil::DemoDataDir();
    // These are EXPECTs, not ASSERTs, because a constructor cannot end the test; the test that
    // uses this data checks ScenarioMix itself.
    EXPECT_TRUE(data.HasGameData(dir));
    EXPECT_TRUE(data.OpenDataSet(dir, dir));
  }
};

}  // namespace

TEST(ScenarioSources, PickerLineKeepsItsColumns) {
  struct Row {
    const char* what;
    std::string fileName;
    std::string text;
    Columns expected;
  };
  // The name is exactly 40 characters long, so the 30-character name column has to cut it.
  const std::string forty = "Forty characters of a scenario name here";
  const std::vector<Row> rows = {
      {"a plain scenario", "scg01ea.ini",
       CrLf({"[Basic]", "Name=Iron Pass", "[Map]", "Width=40", "Height=30", "Theater=SNOW"}),
       {"file  ", "scg01ea.ini ", "Iron Pass                     ", " 40", " 30", "SNOW"}},
      {"empty text gives every default", "scx.ini", "",
       {"file  ", "scx.ini     ", "<no name>                     ", " ??", " ??", "theater?"}},
      {"a file name of more than 12 characters is cut", "scenario-long-name.ini", SmallScenario("N"),
       {"file  ", "scenario-lon", "N                             ", " 40", " 30", "desert"}},
      {"a name of 40 characters shows its first 30", "a.ini", SmallScenario(forty),
       {"file  ", "a.ini       ", forty.substr(0, 30), " 40", " 30", "desert"}},
      {"sizes are cut to 3 characters and right-aligned", "a.ini",
       CrLf({"[Map]", "Width=12345", "Height=7", "Theater=a theater name that is not cut at all"}),
       {"file  ", "a.ini       ", "<no name>                     ", "123", "  7",
        "a theater name that is not cut at all"}},
      {"NAME= in capitals upper-cases the rest: [Map] no longer matches", "a.ini",
       CrLf({"[Basic]", "NAME=Lower Case", "[Map]", "Width=40", "Height=30", "Theater=desert"}),
       {"file  ", "a.ini       ", "LOWER CASE                    ", " ??", " ??", "theater?"}},
      {"a [Map] before [Basic] is not touched by the upper-casing", "a.ini",
       CrLf({"[Map]", "Width=40", "Height=30", "Theater=desert", "[Basic]", "NAME=Lower Case"}),
       {"file  ", "a.ini       ", "LOWER CASE                    ", " 40", " 30", "desert"}},
      {"a [MAP] header never matches the exact [Map]", "a.ini",
       CrLf({"[Basic]", "Name=N", "[MAP]", "Width=40", "Height=30", "Theater=desert"}),
       {"file  ", "a.ini       ", "N                             ", " ??", " ??", "theater?"}},
      {"the key is found anywhere after its section header", "a.ini",
       CrLf({"[Basic]", "Intro=x", "[Other]", "Name=Later", "[Map]", "Width=1"}),
       {"file  ", "a.ini       ", "Later                         ", "  1", " ??", "theater?"}},
      {"a file written with line feeds alone", "a.ini",
       "[Basic]\nName=Unix\n[Map]\nWidth=64\nHeight=48\nTheater=winter\n",
       {"file  ", "a.ini       ", "Unix                          ", " 64", " 48", "winter"}},
      {"a missing key upper-cases the text too, so a later [Map] no longer matches", "a.ini",
       CrLf({"[Basic]", "[Map]", "Height=5"}),
       {"file  ", "a.ini       ", "<no name>                     ", " ??", " ??", "theater?"}},
      {"a section header that is missing gives the default and changes nothing", "a.ini",
       CrLf({"[Map]", "Width=5", "[Other]", "Name=x"}),
       {"file  ", "a.ini       ", "<no name>                     ", "  5", " ??", "theater?"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // PickerFileSource fills the source column with "file  ". The fields come from the text as
    // given, so each row's quirks of case and section order decide what is found.
    const std::string line = ScenarioPickerLine(PickerFileSource, r.fileName, r.text);
    const Columns c = Split(line);
    EXPECT_EQ(c.source, r.expected.source);
    EXPECT_EQ(c.file, r.expected.file);
    EXPECT_EQ(c.name, r.expected.name);
    EXPECT_EQ(c.width, r.expected.width);
    EXPECT_EQ(c.height, r.expected.height);
    EXPECT_EQ(c.theater, r.expected.theater);
    EXPECT_TRUE(GapsAreBlank(line)) << '"' << line << '"';
    // Exactly 61 fixed characters come before the theater, which is never cut; "SNOW" therefore
    // gives a line of 65.
    EXPECT_EQ(line.size(), 61 + r.expected.theater.size());
  }
  // The archive source column.
  EXPECT_EQ(ScenarioPickerLine(PickerMixSource, "x.ini", "").substr(0, 6), "mix   ");
}

TEST(ScenarioSources, ArchiveCandidatesComeInThePickersOrder) {
  const std::vector<std::string>& names = ScenarioArchiveCandidates();
  // 4 prefixes with two digits and 27 plain ones, 200 numbers, 3 variants each; no name twice.
  ASSERT_EQ(names.size(), 31u * 200u * 3u);
  // The set is as large as the vector only when no name repeats.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  struct Row {
    size_t index;
    const char* name;
  };
  // Each prefix takes 600 places (200 numbers by 3 variants). Index 1203 = 2*600 + 3 is scg,
  // number 01, variant ea. 2400 = 4*600 starts scma, the first plain prefix, whose numbers have no
  // leading zero. 17400 = 29*600 is scmz, and 18000 = 30*600 is the bare sc.
  const Row rows[] = {
      {0, "sca00ea.ini"},      {1, "sca00eb.ini"},      {2, "sca00ec.ini"},     {3, "sca01ea.ini"},
      {30, "sca10ea.ini"},     {299, "sca99ec.ini"},    {300, "sca100ea.ini"},  {599, "sca199ec.ini"},
      {600, "scu00ea.ini"},    {1203, "scg01ea.ini"},   {1800, "scm00ea.ini"},  {2400, "scma0ea.ini"},
      {2403, "scma1ea.ini"},   {2430, "scma10ea.ini"},  {2999, "scma199ec.ini"}, {3000, "scmb0ea.ini"},
      {17400, "scmz0ea.ini"},  {18000, "sc0ea.ini"},    {18001, "sc0eb.ini"},   {18599, "sc199ec.ini"},
  };
  for (const Row& r : rows) EXPECT_EQ(names[r.index], r.name) << r.index;
}

TEST(ScenarioSources, ListOrderIgnoresLetterCase) {
  struct Row {
    const char* a;
    const char* b;
    bool less;
  };
  // In "file  zeta" against "mix   alpha" the source column decides first. Strings equal but for
  // case fall back to a case-sensitive order, so "ABC" comes before "abc". Equal strings are less
  // in neither direction.
  const Row rows[] = {
      {"file  abc", "file  ABD", true},  {"file  ABD", "file  abc", false}, {"file  zeta", "mix   alpha", true},
      {"a", "B", true},                  {"B", "a", false},                 {"ab", "ABC", true},
      {"sc_x", "scA", false},  // '_' sorts after the letters once they are upper case
      {"ABC", "abc", true},    {"abc", "ABC", false},  // equal but for case: one fixed order
      {"same", "same", false},
  };
  for (const Row& r : rows) EXPECT_EQ(ListTextLess(r.a, r.b), r.less) << r.a << " < " << r.b;
}

TEST(ScenarioSources, PickerListsMatchingFilesThenArchiveEntriesSorted) {
  Sources s;
  s.Write("sc-b.ini", SmallScenario("B"));
  s.Write("SCa.INI", SmallScenario("A"));
  s.Write("Y.MPR", SmallScenario("Y"));
  s.Write("x.mpr", SmallScenario("X"));
  // A leading dot does not hide a file: .hidden.mpr is listed.
  s.Write(".hidden.mpr", SmallScenario("Hidden"));
  s.Write("scempty.ini", "");
  // The bare prefix with nothing after it still matches.
  s.Write("sc.ini", SmallScenario("Bare"));
  // Not listed: other names and directories.
  s.Write("notsc.ini", SmallScenario("no"));
  s.Write("sc1.txt", SmallScenario("no"));
  s.Write("sc2.ini.bak", SmallScenario("no"));
  s.Write("a.mprx", SmallScenario("no"));
  fs::create_directory(s.dir.path() / "scdir.ini");
  fs::create_directory(s.dir.path() / "d.mpr");

  using namespace gamedatatest;
  // The expected list leaves out readme.ini and scg01ed.ini, which are not archive candidates (the
  // variants stop at ec); an entry is listed only when its name is a candidate.
  TFiles entries = {{"scg01ea.ini", Bytes{}}, {"sca00eb.ini", Bytes{}}, {"scmz3ec.ini", Bytes{}},
                    {"readme.ini", Bytes{}}, {"scg01ed.ini", Bytes{}}};
  const std::string text = SmallScenario("From the archive", "winter");
  // Only scg01ea.ini gets a scenario text; the other entries stay empty and show the defaults.
  entries["scg01ea.ini"] = Bytes(text.begin(), text.end());
  auto mix = MemoryArchive(entries);

  // Both spellings of the directory, with and without the trailing slash, must give the same list.
  for (const std::string& dir : {s.dir.str(), s.Dir()}) {
    SCOPED_TRACE(dir);
    const std::vector<std::string> lines = ScenarioPickerLines(dir, mix.get());
    std::vector<std::string> files;
    for (const std::string& line : lines) files.push_back(FileColumn(line));
    // Files come before archive entries because "file" sorts below "mix". Within each source, case
    // is ignored: "sc-b" comes before "sc.ini" since '-' is below '.', and "SCa" comes after "sc."
    // since 'A' is above '.'.
    const std::vector<std::string> expected = {
        "file  .hidden.mpr", "file  sc-b.ini",    "file  sc.ini",      "file  SCa.INI",  "file  scempty.ini",
        "file  x.mpr",       "file  Y.MPR",       "mix   sca00eb.ini", "mix   scg01ea.ini", "mix   scmz3ec.ini",
    };
    EXPECT_EQ(files, expected);
    ASSERT_EQ(lines.size(), expected.size());
    // lines[1] is sc-b.ini, whose name column starts with B followed by padding.
    EXPECT_EQ(Split(lines[1]).name.substr(0, 2), "B ");
    EXPECT_EQ(Split(lines[4]).name.substr(0, 9), "<no name>");  // an empty file shows the defaults
    EXPECT_EQ(Split(lines[7]).theater, "theater?");  // an entry that is not a scenario, likewise
    EXPECT_EQ(Split(lines[8]).name.substr(0, 16), "From the archive");
    EXPECT_EQ(Split(lines[8]).theater, "winter");
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), ListTextLess));
  }
  // No message comes from the empty file or the empty entries, unlike opening an empty file, which
  // gives EmptyTextMessages.
  EXPECT_TRUE(s.sink.entries.empty());
}

TEST(ScenarioSources, PickerEntriesKeepTheWholeNameAndTheSource) {
  Sources s;
  s.Write("sc long name with blanks.ini", SmallScenario("Long"));
  s.Write("scb.ini", SmallScenario("B"));
  using namespace gamedatatest;
  auto mix = MemoryArchive({{"sca00ea.ini", Bytes{}}});
  const std::vector<TScenarioPickerEntry> entries = ScenarioPickerEntries(s.dir.str(), mix.get());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].FileName, "sc long name with blanks.ini");
  // The line's file column is cut to 12 characters ("sc long name"), while FileName keeps the
  // whole name with its blanks.
  EXPECT_EQ(FileColumn(entries[0].Line), "file  sc long name");
  EXPECT_FALSE(entries[0].FromArchive);
  EXPECT_EQ(entries[1].FileName, "scb.ini");
  EXPECT_FALSE(entries[1].FromArchive);
  // The archive entry comes last, although "sca00ea" alone would sort before "scb".
  EXPECT_EQ(entries[2].FileName, "sca00ea.ini");
  EXPECT_TRUE(entries[2].FromArchive);
  // The lines alone are the same list.
  std::vector<std::string> lines;
  for (const TScenarioPickerEntry& e : entries) lines.push_back(e.Line);
  EXPECT_EQ(ScenarioPickerLines(s.dir.str(), mix.get()), lines);
}

// A header click sorts by its column: ties keep the list order in either direction; sizes by cells,
// one that is no number first.
TEST(ScenarioSources, PickerEntriesSortByAColumn) {
  // Line holds only the source column and the file name; the fields that the sorts compare are set
  // directly.
  auto entry = [](const char* file, bool archive, const char* name, const char* w, const char* h, const char* theater) {
    TScenarioPickerEntry e;
    e.FileName = file;
    e.Line = (archive ? "mix   " : "file  ") + e.FileName;
    e.FromArchive = archive;
    e.Name = name;
    e.Width = w;
    e.Height = h;
    e.Theater = theater;
    return e;
  };
  const std::vector<TScenarioPickerEntry> list = {
      entry("sca.ini", false, "Zulu", "64", "64", "TEMPERATE"), entry("scb.ini", true, "alpha", "??", "30", "snow"),
      entry("scc.ini", false, "Bravo", "10", "100", "INTERIOR"), entry("scd.ini", true, "bravo", "20", "20", "Snow")};
  struct Row {
    TPickerColumn column;
    bool descending;
    std::vector<std::string> files;
  };
  const Row rows[] = {
      {TPickerColumn::Source, false, {"sca.ini", "scc.ini", "scb.ini", "scd.ini"}},
      {TPickerColumn::Source, true, {"scb.ini", "scd.ini", "sca.ini", "scc.ini"}},
      {TPickerColumn::File, true, {"scd.ini", "scc.ini", "scb.ini", "sca.ini"}},
      {TPickerColumn::Name, false, {"scb.ini", "scc.ini", "scd.ini", "sca.ini"}},
      {TPickerColumn::Size, false, {"scb.ini", "scd.ini", "scc.ini", "sca.ini"}},
      {TPickerColumn::Size, true, {"sca.ini", "scc.ini", "scd.ini", "scb.ini"}},
      {TPickerColumn::Theater, false, {"scc.ini", "scd.ini", "scb.ini", "sca.ini"}},
  };
  for (const Row& r : rows) {
    // The column enum is cast to int so the trace can show it as a number.
    SCOPED_TRACE(std::to_string(static_cast<int>(r.column)) + (r.descending ? " descending" : ""));
    std::vector<TScenarioPickerEntry> sorted = list;
    SortPickerEntries(sorted, r.column, r.descending);
    std::vector<std::string> files;
    for (const TScenarioPickerEntry& e : sorted) files.push_back(e.FileName);
    EXPECT_EQ(files, r.files);
  }
}

TEST(ScenarioSources, PickerWithoutFilesOrArchiveIsEmpty) {
  Sources s;
  // A null archive lists the directory's files only, and this directory is empty.
  EXPECT_TRUE(ScenarioPickerLines(s.dir.str(), nullptr).empty());
  // A damaged scenario archive adds nothing either, and a directory that is not there lists nothing.
  TRecordingSink quiet;
  TScopedMessageSink scope(&quiet);
  // Built while the quiet sink is in place, so the damaged archive's own messages stay out of the
  // test's sink.
  TMixFile damaged(gamedatatest::Damaged(), "general.mix");
  // The check that the archive really failed comes first, so the empty list shows that a damaged
  // archive adds nothing, and does not just mean a working archive with no candidates.
  ASSERT_NE(damaged.Status, TMixFile::StatusOk);
  EXPECT_TRUE(ScenarioPickerLines(s.dir.str(), &damaged).empty());
  // dir.file("missing") names a path that is never created.
  EXPECT_TRUE(ScenarioPickerLines(s.dir.file("missing"), nullptr).empty());
}

TEST(ScenarioSources, UnreadableFilesAreReportedAndTheListingGoesOn) {
  Sources s;
  s.Write("sca.ini", SmallScenario("A"));
  s.Write("scz.ini", SmallScenario("Z"));
  // A link to nothing: listed by name, cannot be opened.
  fs::create_symlink(s.dir.file("gone"), s.dir.path() / "scm.ini");
  // A named pipe: reading it would wait for a writer forever.
  ASSERT_EQ(mkfifo(s.dir.file("scpipe.ini").c_str(), 0600), 0);
  // Larger than any scenario (sparse: it takes no room on the disk).
  s.Write("huge.mpr", "");
  // The 64 MB file is over the 16 MB limit, so it is reported and left out of the list.
  fs::resize_file(s.dir.path() / "huge.mpr", 64u * 1024u * 1024u);

  const std::vector<std::string> lines = ScenarioPickerLines(s.dir.str(), nullptr);
  // Only the two regular scenarios are listed; the dangling link, the pipe and the oversized file
  // are each skipped.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(FileColumn(lines[0]), "file  sca.ini");
  EXPECT_EQ(FileColumn(lines[1]), "file  scz.ini");
  // One message for each file that could not be read, naming it.
  const std::vector<std::string> texts = s.sink.Texts();
  ASSERT_EQ(texts.size(), 3u);
  for (const char* name : {"scm.ini", "scpipe.ini", "huge.mpr"}) {
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [&](const std::string& t) {
                              // rfind at position 0 checks for a prefix. The size check then
                              // requires at least one character of reason after ": ".
                              return t.rfind(std::string("Can't read the scenario file ") + name + ": ", 0) == 0 &&
                                     t.size() > std::string("Can't read the scenario file : ").size() +
                                                    std::string(name).size();
                            }),
              1)
        << name;
  }
}

TEST(ScenarioSources, OpeningAFileLeavesItsStatusAndMessages) {
  struct Row {
    const char* what;
    const char* fileName;
    int32_t status;
    std::vector<std::string> messages;
    const char* scenarioName;  // when opened
  };
  const std::vector<Row> rows = {
      {"a scenario file", "scg07ea.ini", 0, {}, "Seven"},
      {"blanks around the name", "  scg07ea.ini  ", 0, {}, "Seven"},
      {"an empty file", "empty.ini", 0, EmptyTextMessages, "<none>"},
      {"no such file", "missing.ini", 1, {"File not found."}, nullptr},
      {"no name at all", "", 1, {"File not found."}, nullptr},
      {"a directory of that name", "folder.ini", 1, {"File not found."}, nullptr},
      {"a link to nothing", "dangling.ini", 1, {"File not found."}, nullptr},
      {"a name FileName cannot hold opens no other file", "scenario-with-a-long-name.ini", 1,
       {"The file name scenario-with-a-long-name.ini is longer than 20 characters."}, nullptr},
      {"a named pipe is no scenario file", "pipe.ini", 1, {"File not found."}, nullptr},
      {"a file too large to be a scenario", "huge.ini", 4,
       {"There is was error reading data from the huge.ini file: larger than 16 MB, the most this program reads "
        "for such a file"},
       nullptr},
  };
  Sources s;
  s.Write("scg07ea.ini", SmallScenario("Seven"));
  s.Write("empty.ini", "");
  // The 20-character cut of the long name exists: it must not be opened in its place.
  s.Write("scenario-with-a-long", SmallScenario("Wrong file"));
  fs::create_directory(s.dir.path() / "folder.ini");
  fs::create_symlink(s.dir.file("gone"), s.dir.path() / "dangling.ini");
  ASSERT_EQ(mkfifo(s.dir.file("pipe.ini").c_str(), 0600), 0);
  s.Write("huge.ini", "");
  // 64 MB against a 16 MB limit, so the read is refused with status 4.
  fs::resize_file(s.dir.path() / "huge.ini", 64u * 1024u * 1024u);

  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The sink is cleared so that each row sees only its own messages.
    s.sink.Clear();
    // A scenario object comes back even on failure, with Status set, so the rows check Status
    // instead of null.
    std::unique_ptr<TScenario> scenario = OpenScenarioFromFile(s.Dir(), r.fileName);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->Status, r.status);
    EXPECT_EQ(s.sink.Texts(), r.messages);
    if (r.scenarioName) {
      EXPECT_EQ(scenario->ScenarioName, r.scenarioName);
    }
  }
}

TEST(ScenarioSources, AnEmptyDirectoryMeansTheCurrentOne) {
  Sources s;
  s.Write("scg07ea.ini", SmallScenario("Here"));
  // The working directory is restored before the ASSERT below, which could end the test early and
  // leave later tests in the temporary directory.
  const fs::path old = fs::current_path();
  fs::current_path(s.dir.path());
  std::unique_ptr<TScenario> scenario = OpenScenarioFromFile("", "scg07ea.ini");
  // An empty directory string lists the current directory.
  const std::vector<std::string> lines = ScenarioPickerLines("", nullptr);
  fs::current_path(old);
  EXPECT_EQ(scenario->Status, 0);
  EXPECT_EQ(scenario->ScenarioName, "Here");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(FileColumn(lines[0]), "file  scg07ea.ini");
}

TEST(ScenarioSources, OpeningFromTheArchiveLeavesItsStatusAndMessages) {
  using namespace gamedatatest;
  const std::string text = SmallScenario("In the archive", "snow");
  auto good = MemoryArchive({{"scg01ea.ini", Bytes(text.begin(), text.end())}, {"scg02ea.ini", Bytes{}}});
  // An archive whose entry claims more bytes than the archive has.
  auto broken = MemoryArchive({{"scg01ea.ini", Bytes(text.begin(), text.end())}}, "broken.mix");
  ASSERT_EQ(broken->EntryCount, 1);
  // The entry's size is raised after the archive is built, to 1 << 30 bytes, far past the data the
  // archive holds.
  broken->Entries[0].Size = 1u << 30;
  TRecordingSink quiet;
  std::unique_ptr<TMixFile> damaged;
  {
    TScopedMessageSink scope(&quiet);
    damaged = std::make_unique<TMixFile>(Damaged(), "general.mix");
  }

  struct Row {
    const char* what;
    TMixFile* mix;
    const char* fileName;
    int32_t status;
    std::vector<std::string> messages;  // the first ones; the archive reader may add its own
    const char* scenarioName;
  };
  // Status 2 means the archive lacks the entry, and status 1 means there is no usable archive.
  // Names are trimmed, so "  " shows as an empty name in the message. Lookup ignores case, so
  // SCG01EA.INI finds the entry.
  const std::vector<Row> rows = {
      {"an entry", good.get(), "scg01ea.ini", 0, {}, "In the archive"},
      {"the entry named in capitals", good.get(), "SCG01EA.INI", 0, {}, "In the archive"},
      {"an empty entry", good.get(), "scg02ea.ini", 0, EmptyTextMessages, "<none>"},
      {"no such entry", good.get(), "scg03ea.ini", 2, {"Can't find the scenario scg03ea.ini."}, nullptr},
      {"no name", good.get(), "  ", 2, {"Can't find the scenario ."}, nullptr},
      {"no scenario archive", nullptr, "scg01ea.ini", 1, {"Can't initialize the scenario scg01ea.ini."}, nullptr},
      {"a damaged scenario archive", damaged.get(), "scg01ea.ini", 1,
       {"Can't initialize the scenario scg01ea.ini."}, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TRecordingSink sink;
    TScopedMessageSink scope(&sink);
    std::unique_ptr<TScenario> scenario = OpenScenarioFromArchive(r.mix, r.fileName);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->Status, r.status);
    EXPECT_EQ(sink.Texts(), r.messages);
    if (r.scenarioName) {
      EXPECT_EQ(scenario->ScenarioName, r.scenarioName);
    }
  }

  // The entry whose data lies outside: the reader says where, then the scenario's read error with
  // its reason; an entry larger than loading takes is not read at all.
  const struct {
    uint32_t size;
    const char* reason;
  } entries[] = {{1u << 20, "the archive's entry cannot be read"},
                 {1u << 30, "larger than 16 MB, the most this program reads for such a file"}};
  // At 1 << 20, within the 16 MB limit, the entry is read and the archive fails to supply it. At 1
  // << 30 the size alone refuses it.
  for (const auto& e : entries) {
    SCOPED_TRACE(e.size);
    broken->Entries[0].Size = e.size;
    TRecordingSink sink;
    TScopedMessageSink scope(&sink);
    std::unique_ptr<TScenario> scenario = OpenScenarioFromArchive(broken.get(), "scg01ea.ini");
    EXPECT_EQ(scenario->Status, 4);
    ASSERT_FALSE(sink.Texts().empty());
    // Only the last message is compared, since the archive reader may report first.
    EXPECT_EQ(sink.Texts().back(), std::string("There is was error reading data from the scg01ea.ini file: ") + e.reason);
  }
}

// What saving and text mode ask before writing: loading takes 16 MB and refuses a byte more.
TEST(ScenarioSources, LoadRefusalNamesTheSizeLimit) {
  // An empty result means no refusal: 0 bytes and exactly MaxDocumentFileSize are both accepted.
  EXPECT_EQ(ScenarioLoadRefusal(0), "");
  EXPECT_EQ(ScenarioLoadRefusal(MaxDocumentFileSize), "");
  EXPECT_EQ(ScenarioLoadRefusal(MaxDocumentFileSize + 1), "larger than 16 MB, the most this program reads for such a file");
  // The refusal text is the same as the generic too-large reason for the limit.
  EXPECT_EQ(ScenarioLoadRefusal(MaxDocumentFileSize + 1), FileTooLargeReason(MaxDocumentFileSize));
}

TEST(ScenarioSources, TheProcessWideArchiveIsUsedWhenNoneIsGiven) {
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  // With the process-wide data set closed there is no scenario archive, so the overloads without
  // an archive fail with status 1 and list nothing.
  GameData().CloseDataSet();
  EXPECT_EQ(OpenScenarioFromArchive("scg01ea.ini")->Status, 1);
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Can't initialize the scenario scg01ea.ini."});
  testutil::TempDir empty;
  EXPECT_TRUE(ScenarioPickerLines(empty.str()).empty());
}

TEST(ScenarioSources, TextInMemoryIsLoaded) {
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  // The blanks around " new.ini " are trimmed from FileName.
  std::unique_ptr<TScenario> scenario = OpenScenarioFromText(SmallScenario("New one", "winter"), " new.ini ");
  EXPECT_EQ(scenario->Status, 0);
  EXPECT_EQ(scenario->FileName, "new.ini");
  EXPECT_EQ(scenario->ScenarioName, "New one");
  // MapWidth is the Width=40 of SmallScenario.
  EXPECT_EQ(scenario->MapWidth, 40);
  EXPECT_TRUE(sink.entries.empty());
}

TEST(ScenarioSources, DemoScenarioArchiveIsListedAndEveryEntryOpens) {
  DemoData demo;
  ASSERT_NE(demo.data.ScenarioMix, nullptr);
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  testutil::TempDir empty;
  const std::vector<std::string> lines = ScenarioPickerLines(empty.str(), demo.data.ScenarioMix);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const Columns c = Split(line);
    ASSERT_EQ(c.source, "mix   ");
    std::string fileName = c.file;
    // The file column's padding is cut at its first blank to get the entry's name.
    fileName.erase(fileName.find(' '));
    // What the picker read straight from the text agrees with the scenario built from the entry.
    std::unique_ptr<TScenario> scenario = OpenScenarioFromArchive(demo.data.ScenarioMix, fileName);
    ASSERT_EQ(scenario->Status, 0);
    // The name column holds the scenario name padded on the right to 30, and the sizes are padded
    // on the left to 3.
    EXPECT_EQ(c.name, PadRight(scenario->ScenarioName, 30));
    EXPECT_EQ(c.width, PadLeft(IntText(scenario->MapWidth), 3));
    EXPECT_EQ(c.height, PadLeft(IntText(scenario->MapHeight), 3));
  }
  // Listing and opening every entry produce no message at all.
  EXPECT_TRUE(sink.entries.empty());
  // The busy desert scenario is among them.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return FileColumn(l) == "mix   scg01ea.ini"; }),
            lines.end());
}
