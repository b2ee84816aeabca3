/*
 * Tests the INI reader and writer. Get parses a text into sections of named records plus a
 * separate list of tagged comments, and Put writes that model back with CR LF line ends and a
 * blank line before each section header. Most tests follow one path: read a text with Get, query
 * or change it through the variable getters and setters, then compare Put's output or the stored
 * lists. Together they pin down line-end handling, the 255-character line cut, the cut of long
 * section names, case-insensitive lookup through indexes kept beside the lists, and which reads
 * store their default.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testutil/TestUtil.h"
#include "ini/Ini.h"

using testutil::CrLf;

namespace {

// Round trip through a fresh document. Rows that are fixed points give back their own text when
// this is applied a second time.
std::string Resave(const std::string& text) {
  TIni ini;
  ini.Get(text);
  return ini.Put();
}

// Stored section names keep their brackets, so "[New]" is read back as "[New]", not "New".
std::vector<std::string> SectionNames(const TIni& ini) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < ini.Sections.Count(); ++i) names.push_back(ini.Section(i)->Name);
  return names;
}

}  // namespace

TEST(Ini, ReadAndWriteEdgeCases) {
  struct Row {
    const char* what;
    std::string in;
    std::string out;
    // False where reading the output again changes it. For example, [DUMMY] comments are written
    // twice, so each reread would add more copies.
    bool fixedPoint = true;  // whether the output reads back to itself
  };
  // Longer than the 255 characters a line may hold. "K=" takes 2 of them, so 253 characters of the
  // value survive.
  const std::string long300(300, 'k');
  const std::vector<Row> rows = {
      {"empty text", "", CrLf({""})},
      {"blanks around = stay, line ends are trimmed", CrLf({"[Basic]", "Name = My map "}),
       CrLf({"", "[Basic]", "Name = My map"})},
      {"inline comment is lost", CrLf({"[Basic]", "Win=1;comment", "Lose=2 ; why"}),
       CrLf({"", "[Basic]", "Win=1", "Lose=2"})},
      {"header without closing bracket", CrLf({"[Basic", "A=1"}), CrLf({"", "[Basi]", "A=1"})},
      {"[DUMMY] comments are written twice, its keys ignored", CrLf({"[DUMMY]", "A=1", ";note"}),
       CrLf({";note", "", "[DUMMY]", ";note"}), false},
      {"data before the first header is ignored, comments move to the top",
       CrLf({"Loose=1", ";top", "[S]", "A=1"}), CrLf({";top", "", "[S]", "A=1"})},
      {"same name in another case replaces in place", CrLf({"[S]", "A=1", "B=1", "a=2"}),
       CrLf({"", "[S]", "A=2", "B=1"})},
      {"an empty value removes, a later value appends", CrLf({"[S]", "A=1", "B=1", "A=", "A=3"}),
       CrLf({"", "[S]", "B=1", "A=3"})},
      {"comments go to the top of their section", CrLf({"[S]", "A=1", "; one", "B=2", "[T]", ";two", "C=3"}),
       CrLf({"", "[S]", "; one", "A=1", "B=2", "", "[T]", ";two", "C=3"})},
      {"a repeated header continues its section, first spelling kept",
       CrLf({"[Map]", "X=1", "[Other]", "Q=1", "[MAP]", "Y=2", ";late"}),
       CrLf({"", "[Map]", ";late", "X=1", "Y=2", "", "[Other]", "Q=1"})},
      {"empty sections are not written", CrLf({"[Empty]", "[S]", "A=1", "[AlsoEmpty]", "junk"}),
       CrLf({"", "[S]", "A=1", ""}), false},
      {"lines without = or beginning with = are dropped", CrLf({"[S]", "novalue", "=5", "A=1"}),
       CrLf({"", "[S]", "A=1"})},
      {"a comment may follow leading blanks", CrLf({"[S]", "   ;indented"}), CrLf({"", "[S]", ";indented"})},
      {"tabs are not blanks", CrLf({"[S]", "\tA=1\t"}), CrLf({"", "[S]", "\tA=1\t"})},
      {"only 255 characters of a line count", CrLf({"[S]", "K=" + long300, "B=2"}),
       CrLf({"", "[S]", "K=" + long300.substr(0, 253), "B=2"})},
      {"carriage returns alone end lines, and so do line feeds alone",
       "[S]\rA=1\r\n\nB=2\r", CrLf({"", "[S]", "A=1", "B=2"})},
      {"line feeds alone end lines", "[Basic]\nName=x\nWidth=5\n", CrLf({"", "[Basic]", "Name=x", "Width=5"})},
      {"a line feed before a carriage return is two line ends", "[S]\n\rA=1\n\r;c\n\rB=2",
       CrLf({"", "[S]", ";c", "A=1", "B=2"})},
      {"line ends mixed within one file", "[S]\r\nA=1\nB=2\rC=3\r\n[T]\nD=4",
       CrLf({"", "[S]", "A=1", "B=2", "C=3", "", "[T]", "D=4"})},
      {"only 255 characters of a line ended by a line feed count", "[S]\nK=" + long300 + "\nB=2",
       CrLf({"", "[S]", "K=" + long300.substr(0, 253), "B=2"})},
      {"a name of a record may hold = in its value", CrLf({"[S]", "A=b=c"}), CrLf({"", "[S]", "A=b=c"})},
      {"a record named like a section probe survives its repeated header", CrLf({"[S]", "zzz=1", "[S]"}),
       CrLf({"", "[S]", "zzz=1"})},
      {"removals among records keep the others in order; a name removed and set again goes last",
       CrLf({"[S]", "A=1", "B=1", "C=1", "b=", "A=", "D=1", "a=2", "B=3"}),
       CrLf({"", "[S]", "C=1", "D=1", "a=2", "B=3"})},
      {"a comment whose tag is a cut section name goes to every section of that name, from its first =",
       CrLf({"[" + std::string(49, 'N') + "=x]", ";c", "A=1"}),
       CrLf({"", "[" + std::string(49, 'N'), "x]=;c", "", "[" + std::string(49, 'N'), "x]=;c", "A=1"}), false},
  };
  // Each row is traced by its description, so a failure names the case and not just its index.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(Resave(r.in), r.out);
    if (r.fixedPoint) {
      EXPECT_EQ(Resave(r.out), r.out);
    }
  }
}

// Comments are kept apart from the records, each prefixed with its section's header and "=".
// Comments before any header get the [DUMMY] tag, and Put writes those first, ahead of the first
// blank line.
TEST(Ini, CommentsAreStoredTaggedAndCut) {
  TIni ini;
  const std::string longComment = ";" + std::string(260, 'c');
  ini.Get(CrLf({";first", "[Section]", longComment}));
  ASSERT_EQ(ini.Comments.Count(), 2);
  EXPECT_EQ(ini.Comments.Str(0), "[DUMMY]=;first");
  // "[Section]=" takes 10 of the 255 characters.
  EXPECT_EQ(ini.Comments.Str(1), "[Section]=" + longComment.substr(0, 245));
  // The cut comment is written without its tag, so the saved line is shorter than 255 characters.
  EXPECT_EQ(ini.Put(), CrLf({";first", "", "[Section]", longComment.substr(0, 245)}));
}

// Every line longer than 255 characters is reported with its full length before the cut, the
// section name without brackets, and the record name, or the cut text itself for a comment line.
TEST(Ini, LinesLongerThan255CharactersAreListedWithTheirSectionAndRecord) {
  const std::string long300(300, 'v');
  TIni ini;
  ini.Get(";" + long300 + "\n[Briefing]\r\n1=" + long300 + "\r\n2=short\n  3 = " + long300 + "\r[" +
          std::string(260, 'S') + "]\n;" + long300);
  struct Row {
    std::string section, record;
    size_t length;
  };
  // ";" plus 300 is 301 and "1=" plus 300 is 302. "  3 = " plus 300 is 306, since the blanks
  // count. The header "[" plus 260 plus "]" is 262; its cut to 255 loses the closing bracket, and
  // a header without one drops its last character, leaving 253 S's.
  const std::vector<Row> expected = {
      {"", ";" + std::string(254, 'v'), 301},
      {"Briefing", "1", 302},
      {"Briefing", "3", 306},
      {std::string(253, 'S'), "", 262},
      {std::string(253, 'S'), ";" + std::string(254, 'v'), 301},
  };
  ASSERT_EQ(ini.LongLines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ini.LongLines[i].Section, expected[i].section);
    EXPECT_EQ(ini.LongLines[i].Record, expected[i].record);
    EXPECT_EQ(ini.LongLines[i].Length, expected[i].length);
  }
  // The next text starts a new list; lines of exactly 255 characters are whole.
  ini.Get("[S]\r\nK=" + std::string(253, 'k'));
  // Get clears the list before reading.
  EXPECT_TRUE(ini.LongLines.empty());
  // "K=" plus 253 is exactly 255, so nothing is cut.
  EXPECT_EQ(ini.GetIniVariable("S", "K", ""), std::string(253, 'k'));
}

// A name cut to fit can never match a lookup again. So each record line below the header starts
// another section of the same cut name.
TEST(Ini, LongSectionNamesAreCutAndNeverFoundAgain) {
  const std::string name(49, 'N');  // more than 48 characters
  TIni ini;
  ini.Get(CrLf({"[" + name + "]", "A=1", "B=2"}));
  const std::string stored = "[" + name;  // cut to 50 characters with its opening bracket
  // The header and each record each made a section of the cut name.
  EXPECT_EQ(SectionNames(ini), (std::vector<std::string>{stored, stored, stored}));
  // Each of the three sections is written separately. The empty one from the header writes only
  // its blank line.
  EXPECT_EQ(ini.Put(), CrLf({"", stored, "A=1", "", stored, "B=2"}));
  EXPECT_EQ(ini.SectionIndex(name), -1);

  const std::string fits(48, 'F');
  // 48 characters is the most that still fits. The first call creates the section and the second
  // finds it, so only one section is added.
  ini.SetIniVariable(fits, "X", "1");
  ini.SetIniVariable(fits, "Y", "2");
  EXPECT_EQ(ini.SectionIndex(fits), 3);
  EXPECT_EQ(ini.Sections.Count(), 4);
}

// Sections and records are found through indexes beside the lists: they must follow every change of
// the lists, at any size.
TEST(Ini, ManySectionsAndRecordsAreFoundByNameAfterEveryChange) {
  // 40000 entries make sure the indexes, not a short list scan, are what finds names. Both texts
  // are built exactly as Put writes them: a leading blank line, blank lines between sections and
  // none at the end.
  constexpr int Count = 40000;
  std::string sections = CrLf({""}), keys = CrLf({"", "[Keys]"});
  for (int i = 0; i < Count; ++i) {
    sections += CrLf({"[S" + std::to_string(i) + "]", "k=" + std::to_string(i)});
    if (i + 1 < Count) sections += CrLf({""});
    keys += CrLf({"k" + std::to_string(i) + "=" + std::to_string(i)});
  }
  EXPECT_EQ(Resave(sections), sections);
  EXPECT_EQ(Resave(keys), keys);

  TIni ini;
  ini.Get(sections);
  // Lookups ignore case: "s" finds "[S0]" and "K" finds "k=". The first, second, middle and last
  // entries are checked.
  for (const int i : {0, 1, Count / 2, Count - 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ini.SectionIndex("s" + std::to_string(i)), i);
    EXPECT_EQ(ini.GetSmartVariable("S" + std::to_string(i), "K", "none"), std::to_string(i));
  }
  // Removing a section moves every later one down a place.
  ini.RemoveSection("s0");
  EXPECT_EQ(ini.SectionIndex("S0"), -1);
  EXPECT_EQ(ini.SectionIndex("S1"), 0);
  EXPECT_EQ(ini.SectionIndex("S" + std::to_string(Count - 1)), Count - 2);
  // A recreated section is appended after the Count - 1 that remain.
  ini.SetIniVariable("S0", "k", "again");
  EXPECT_EQ(ini.SectionIndex("s0"), Count - 1);
  // A change made on the list directly is noticed too.
  ini.Sections.AtFree(0);
  // S1 was taken out through the list itself, bypassing RemoveSection, yet the index already
  // reflects it.
  EXPECT_EQ(ini.SectionIndex("S2"), 0);
  EXPECT_EQ(ini.SectionIndex("S1"), -1);

  // Every other record removed while reading: the rest keep their order.
  std::string removals = keys;
  // Upper-case names remove the lower-case records, because an empty value removes whatever
  // matches case-insensitively.
  for (int i = 0; i < Count; i += 2) removals += CrLf({"K" + std::to_string(i) + "="});
  // Get starts from nothing, so only the [Keys] section of this text remains.
  ini.Get(removals);
  const TIniSection* section = ini.SectionByName("keys");
  ASSERT_NE(section, nullptr);
  // Count / 2 odd-numbered records remain, in their original order.
  ASSERT_EQ(section->Records.Count(), Count / 2);
  for (int32_t r = 0; r < section->Records.Count(); ++r)
    ASSERT_EQ(section->Records.Record(r)->Name, "k" + std::to_string(2 * r + 1));
  EXPECT_EQ(ini.VariableExists("Keys", "k0"), false);
  EXPECT_EQ(ini.VariableExists("Keys", "K1"), true);
  // After reading, a removal takes the record out at once.
  ini.SetIniVariable("Keys", "k1", "");
  EXPECT_EQ(section->Records.Count(), Count / 2 - 1);
  EXPECT_EQ(section->Records.Record(0)->Name, "k3");
  // Find ignores case and returns the record object itself.
  EXPECT_EQ(section->Find("K3"), section->Records.Record(0));
}

// Smart reads never store anything, while plain reads store the default when the key is missing
// and create the section for it.
TEST(Ini, GetWithDefaultStoresTheDefault) {
  TIni ini;
  EXPECT_EQ(ini.GetSmartVariable("Map", "Theater", "X"), "X");
  EXPECT_EQ(ini.Sections.Count(), 0);
  EXPECT_FALSE(ini.VariableExists("Map", "Theater"));

  EXPECT_EQ(ini.GetIniVariable("Map", "Theater", "X"), "X");
  EXPECT_TRUE(ini.VariableExists("map", "THEATER"));
  EXPECT_EQ(ini.Put(), CrLf({"", "[Map]", "Theater=X"}));
  // Once stored, the value wins over any later default.
  EXPECT_EQ(ini.GetIniVariable("MAP", "theater", "Y"), "X");
  EXPECT_EQ(ini.GetSmartVariable("Map", "Theater", "Y"), "X");

  // An empty default stores nothing but creates the section.
  EXPECT_EQ(ini.GetIniVariable("Other", "Key", ""), "");
  EXPECT_EQ(ini.SectionIndex("other"), 1);
  EXPECT_FALSE(ini.VariableExists("Other", "Key"));
  // The empty section writes a trailing blank line but no header.
  EXPECT_EQ(ini.Put(), CrLf({"", "[Map]", "Theater=X", ""}));

  // A long value is handed out and stored cut to 255 characters.
  const std::string longValue(300, 'v');
  ini.SetIniVariable("Map", "Long", longValue);
  // The value is stored already cut to 255 characters, not cut only on writing.
  EXPECT_EQ(ini.GetIniVariable("Map", "Long", "d"), longValue.substr(0, 255));
}

// Integer reads accept "$" hex ("$40" is 64) and a leading blank (" 7" is 7). Invalid text,
// including a trailing blank, is overwritten with the default.
TEST(Ini, NumbersFollowTheNumberRule) {
  TIni ini;
  ini.Get(CrLf({"[Map]", "Width=abc", "Height=$40", "X= 7", "Y=7"}));
  // Set directly, the trailing blank stays; only Get trims line ends.
  ini.SetIniVariable("Map", "Y", "7 ");
  EXPECT_EQ(ini.GetIniValue("Map", "Width", 64), 64);
  EXPECT_EQ(ini.GetIniVariable("Map", "Width", ""), "64");  // the bad text was replaced
  EXPECT_EQ(ini.GetIniValue("Map", "Height", 1), 64);
  EXPECT_EQ(ini.GetIniVariable("Map", "Height", ""), "$40");  // a valid text stays as written
  EXPECT_EQ(ini.GetIniValue("Map", "X", 1), 7);
  EXPECT_EQ(ini.GetIniValue("Map", "Missing", -3), -3);
  // The missing key is created with the default, which is why Missing comes last in the Put below.
  EXPECT_EQ(ini.GetIniVariable("Map", "Missing", ""), "-3");

  // Smart reads store nothing for a missing key, but do replace an invalid one.
  EXPECT_EQ(ini.GetSmartValue("Map", "Z", 5), 5);
  EXPECT_FALSE(ini.VariableExists("Map", "Z"));
  EXPECT_EQ(ini.GetSmartValue("Map", "Y", 9), 9);  // "7 " has a trailing blank: invalid
  EXPECT_EQ(ini.GetIniVariable("Map", "Y", ""), "9");
  EXPECT_EQ(ini.GetSmartValue("Nowhere", "Y", 2), 2);
  EXPECT_EQ(ini.SectionIndex("Nowhere"), -1);

  ini.SetIniValue("Map", "X", -12);
  EXPECT_EQ(ini.GetIniVariable("Map", "X", ""), "-12");
  // Records keep their insertion order: the replaced Width and the rewritten Y stay in place,
  // while the new Missing is appended.
  EXPECT_EQ(ini.Put(), CrLf({"", "[Map]", "Width=64", "Height=$40", "X=-12", "Y=9", "Missing=-3"}));
}

// Record names match case-insensitively, but the comparison of a value with its default is
// case-sensitive.
TEST(Ini, SmartSettersRemoveValuesEqualToTheirDefault) {
  TIni ini;
  // Equal to the default, so no record is stored, yet the section is still created.
  ini.SetSmartValue("Basic", "Win", 0, 0);
  EXPECT_EQ(ini.SectionIndex("Basic"), 0);  // the section exists ...
  EXPECT_EQ(ini.Put(), CrLf({""}));          // ... but is not written while empty
  ini.SetSmartValue("Basic", "Win", 3, 0);
  ini.SetSmartVariable("Basic", "Brief", "text", "none");
  EXPECT_EQ(ini.Put(), CrLf({"", "[Basic]", "Win=3", "Brief=text"}));
  ini.SetSmartValue("Basic", "Win", 0, 0);
  ini.SetSmartVariable("Basic", "Brief", "None", "none");  // the comparison keeps case
  EXPECT_EQ(ini.Put(), CrLf({"", "[Basic]", "Brief=None"}));
  ini.SetSmartVariable("basic", "BRIEF", "none", "none");
  EXPECT_EQ(ini.Put(), CrLf({""}));
}

// The operations here act on one section, leaving the others alone.
TEST(Ini, SectionOperations) {
  TIni ini;
  ini.Get(CrLf({"[Base]", "0=a", "1=b", "Count=2", "[Keep]", "K=1"}));
  TIniSection* base = ini.SectionByName("BASE");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->VarIndex("count"), 2);
  EXPECT_EQ(base->VarIndex("Cnt"), -1);
  EXPECT_EQ(base->GetValue("1", "x"), "b");
  // A section's GetValue with a default appends that default as a new record, which becomes record
  // 3.
  EXPECT_EQ(base->GetValue("Player", "USSR"), "USSR");
  EXPECT_EQ(base->VarIndex("Player"), 3);
  base->SetValue("missing", "");  // nothing to remove
  EXPECT_EQ(base->Records.Count(), 4);
  base->SetValue("0", "");
  EXPECT_EQ(base->Records.Count(), 3);
  EXPECT_EQ(base->Records.Record(0)->Name, "1");
  // Forget empties the records but keeps the section at its index.
  base->Forget();
  EXPECT_EQ(base->Records.Count(), 0);
  EXPECT_EQ(ini.SectionIndex("Base"), 0);  // the section stays in place
  ini.SetIniVariable("Base", "Count", "0");
  EXPECT_EQ(ini.Put(), CrLf({"", "[Base]", "Count=0", "", "[Keep]", "K=1"}));
  EXPECT_EQ(ini.SectionByName("None"), nullptr);

  // Get starts from nothing.
  ini.Get(CrLf({"[New]", "A=1"}));
  // Get discards the previous sections and comments.
  EXPECT_EQ(SectionNames(ini), std::vector<std::string>{"[New]"});
  EXPECT_EQ(ini.Comments.Count(), 0);
  ini.Forget();
  EXPECT_EQ(ini.Sections.Count(), 0);
  EXPECT_EQ(ini.Put(), CrLf({""}));
}

// The text grows past 90000 bytes, counting each line plus its CR LF, and must round-trip exactly.
TEST(Ini, TextsLongerThanTheOldBufferAreReadAndWrittenWhole) {
  std::vector<std::string> lines = {"", "[Big]"};
  size_t size = 0;
  for (int i = 0; size <= 90000; ++i) {
    lines.push_back("Key" + std::to_string(i) + "=" + std::string(60, static_cast<char>('a' + i % 26)));
    size += lines.back().size() + 2;
  }
  lines.push_back("");
  lines.push_back("[Tail]");
  lines.push_back("Last=1");
  const std::string text = CrLf(lines);
  ASSERT_GT(text.size(), 80000u);
  TIni ini;
  ini.Get(text);
  EXPECT_EQ(ini.GetIniVariable("Tail", "Last", "missing"), "1");
  EXPECT_EQ(ini.Put(), text);
}

TEST(Ini, GarbageIsReadWithoutHarm) {
  // A fixed seed keeps every run the same.
  std::mt19937 random(7);
  // The length argument keeps the NUL, giving 15 characters.
  const std::string alphabet = std::string("[]=; \r\n\t\0abAB$", 15);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const size_t length = random() % 400;
    for (size_t i = 0; i < length; ++i)
      text += round % 2 ? static_cast<char>(random() & 0xFF) : alphabet[random() % alphabet.size()];
    SCOPED_TRACE(round);
    TIni ini;
    ini.Get(text);
    // The document keeps its invariants whatever it read.
    for (int32_t s = 0; s < ini.Sections.Count(); ++s) {
      const TIniSection* section = ini.Section(s);
      EXPECT_LE(section->Name.size(), IniSectionNameMax);
      // Names are stored with brackets, so substr strips them for the lookup. Cut names have no
      // closing bracket and may repeat, so they are not checked.
      if (section->Name.size() < IniSectionNameMax) {  // uncut names are unique
        EXPECT_EQ(ini.SectionIndex(section->Name.substr(1, section->Name.size() - 2)), s);
      }
      for (int32_t r = 0; r < section->Records.Count(); ++r) {
        const TIniRecord* record = section->Records.Record(r);
        // An empty value removes a record, so a stored record never has one.
        EXPECT_FALSE(record->Value.empty());
        // Within a section, each record name finds exactly its own position.
        EXPECT_EQ(section->VarIndex(record->Name), r);
      }
    }
    const std::string out = ini.Put();
    // Even an empty document writes one CR LF.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
    // Every line end is written as a carriage return and a line feed: no line holds either alone.
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '\r') {
        EXPECT_EQ(out[i + 1], '\n') << "at " << i;
      }
      if (out[i] == '\n') {
        EXPECT_EQ(out[i - 1], '\r') << "at " << i;
      }
    }
  }
}

TEST(RecordCollect, AppendsWhileUnsortedAndOrdersNamesWhenSorted) {
  // A new collection starts unsorted, so Insert appends.
  TRecordCollect records(1, 1);
  EXPECT_FALSE(records.Sorted);
  for (const char* name : {"b", "A", "c", "a"}) EXPECT_TRUE(records.Insert(new TIniRecord(name, "1")));
  auto names = [&records] {
    std::string s;
    for (int32_t i = 0; i < records.Count(); ++i) s += records.Record(i)->Name;
    return s;
  };
  EXPECT_EQ(names(), "bAca");
  records.ReOrder();  // a comparison that calls everything smaller must not run off the list
  EXPECT_EQ(records.Count(), 4);
  records.Sorted = true;
  records.ReOrder();
  const std::string sorted = names();
  // Names sort case-insensitively, so "A" and "a" may come in either order.
  EXPECT_TRUE(sorted == "Aabc" || sorted == "aAbc") << sorted;
  records.Insert(new TIniRecord("B", "1"));
  // "B" and the existing "b" compare equal, and the newer one lands first, at position 2.
  EXPECT_EQ(names().substr(2, 2), "Bb");  // equal names: the new one goes in front
}
