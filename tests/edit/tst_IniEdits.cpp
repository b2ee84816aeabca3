// Scenario settings in the INI document (houses, [Basic]), text mode and new scenarios, as named
// operations of the edit layer: what they read and write, and that undo gives back the exact text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/AiVocabulary.h"
#include "core/Messages.h"
#include "edit/BasicSettings.h"
#include "edit/HouseSettings.h"
#include "edit/IniEdits.h"
#include "edit/LineBreaks.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "ini/Ini.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioSources.h"
#include "testutil/TestUtil.h"

namespace {

// A scenario document from text, with recorded messages and the announced changes.
struct Doc {
  // Records every message reported while the document exists; the constructor empties it after
  // loading, so tests see only what the edits themselves report.
  TRecordingSink messages;
  // Declared after messages, so it is constructed after the sink it points to and destroyed before
  // it.
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TScenarioDocument> doc;
  std::vector<int32_t> announced;
  // Loads the text into a scenario, drops the loading messages and only then registers the
  // listener, so `announced` holds changes from edits alone.
  explicit Doc(const std::string& text, const std::string& name = "test.ini") {
    auto s = std::make_unique<TScenario>(name);
    s->GetIni(text);
    messages.Clear();
    doc = std::make_unique<TScenarioDocument>(std::move(s));
    // Appends each change code the document announces, in order; tests check for emptiness or look
    // at the last one.
    doc->AddListener([this](int32_t c) { announced.push_back(c); });
  }
  TScenario& S() { return doc->Scenario(); }
  // What a save writes now; the order of equal-ranked objects stays as it is, so that texts taken
  // at different moments compare exactly.
  std::string Text() { return SavedText(S()); }
  // Gives "<missing>" for an absent key so a removed key can be told apart from a key that holds
  // an empty value.
  std::string Value(const std::string& section, const std::string& key) {
    return S().Ini.VariableExists(section, key) ? S().Ini.GetIniVariable(section, key, "") : "<missing>";
  }
};

// Reads the fixture afresh on each call; each Doc built from it starts from the same file text.
std::string IronPass() { return testutil::ReadFile(testutil::Fixture("scenario/iron_pass.ini")); }

// The dialogs' answers: edit the values and return OK, or Cancel.
std::function<bool(THouseSettingsList&)> Houses(std::function<void(THouseSettingsList&)> edit) {
  return [edit](THouseSettingsList& h) {
    if (edit) edit(h);
    return true;
  };
}
bool CancelHouses(THouseSettingsList&) { return false; }

// Indices into THouseSettingsList and into each house's Allies flags, in house order; the last row
// of the next table shows that index 19 is written as "Multi8".
constexpr int Spain = 0, Greece = 1, Ussr = 2, England = 3, Ukraine = 4;

// Each row loads [Basic] plus its house sections, runs its edit inside the confirming dialog
// (where EXPECTs check what was read), then checks one key of the written INI.
TEST(HouseSettings, SectionsReadAndWrittenAsTheDialogDoes) {
  struct Row {
    const char* what;
    std::string sections;  // house sections of the scenario
    std::function<void(THouseSettingsList&)> edit;
    std::string section, key, expected;  // afterwards
  };
  const std::vector<Row> rows = {
      {"PlayerControl=YES is checked and written in lower case", "[USSR]\r\nPlayerControl=YES\r\n",
       [](THouseSettingsList& h) { EXPECT_TRUE(h[Ussr].PlayerControl); }, "USSR", "PlayerControl", "yes"},
      {"a house allied to itself is written without itself", "[USSR]\r\nAllies=USSR,Ukraine\r\n",
       [](THouseSettingsList& h) {
         // USSR's flag for itself is read as set, yet the expected value below is only "Ukraine":
         // writing leaves the house itself out.
         EXPECT_TRUE(h[Ussr].Allies[Ussr]);
         EXPECT_TRUE(h[Ussr].Allies[Ukraine]);
       },
       "USSR", "Allies", "Ukraine"},
      {"an empty item ends the allies", "[Spain]\r\nAllies=Greece,,England\r\n",
       [](THouseSettingsList& h) {
         // "Greece,,England": reading stops at the empty item, so England after it is never read.
         EXPECT_TRUE(h[Spain].Allies[Greece]);
         EXPECT_FALSE(h[Spain].Allies[England]);
       },
       "Spain", "Allies", "Greece"},
      {"items are not trimmed and unknown ones are ignored", "[Spain]\r\nAllies= Greece,Mars,England\r\n",
       [](THouseSettingsList& h) {
         // " Greece" with its leading blank matches no house; "Mars" is skipped, but reading goes
         // on and still finds England.
         EXPECT_FALSE(h[Spain].Allies[Greece]);
         EXPECT_TRUE(h[Spain].Allies[England]);
       },
       "Spain", "Allies", "England"},
      {"a house never shown keeps an out-of-range value", "[Greece]\r\nTechLevel=120\r\n",
       [](THouseSettingsList& h) { EXPECT_EQ(h[Greece].TechLevel, 120); }, "Greece", "TechLevel", "120"},
      {"defaults are removed", "[Greece]\r\nTechLevel=0\r\nMaxVessel=100\r\nEdge=North\r\nCredits=7\r\n", nullptr,
       "Greece", "MaxVessel", "<missing>"},
      {"an unknown edge reads as North and is removed", "[England]\r\nEdge=Up\r\n",
       [](THouseSettingsList& h) { EXPECT_EQ(h[England].Edge, 0); }, "England", "Edge", "<missing>"},
      {"edges by name in any case", "[England]\r\nEdge=west\r\n",
       [](THouseSettingsList& h) { EXPECT_EQ(h[England].Edge, 3); }, "England", "Edge", "West"},
      {"a changed value is written", "", [](THouseSettingsList& h) { h[Ukraine].Credits = 40; }, "Ukraine", "Credits",
       "40"},
      {"allies of other houses in house order", "",
       [](THouseSettingsList& h) {
         // Set out of house order, Multi8 before USSR; the expected text "USSR,Multi8" shows that
         // allies are written in index order.
         h[Spain].Allies[19] = true;
         h[Spain].Allies[Ussr] = true;
       },
       "Spain", "Allies", "USSR,Multi8"},
  };
  // A fresh Doc per row keeps the rows apart; no row may report any message.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Doc d("[Basic]\r\nName=Houses\r\n" + r.sections);
    EXPECT_TRUE(edits::EditHouses(*d.doc, Houses(r.edit)));
    EXPECT_EQ(d.Value(r.section, r.key), r.expected);
    EXPECT_TRUE(d.messages.entries.empty());
  }
}

// TechLevel=0, MaxVessel=100 and Edge=North hold defaults and go; Credits=7 differs and stays;
// Color is not a house key. The two survivors keep their order.
TEST(HouseSettings, ConfirmingRemovesDefaultKeysAndKeepsOtherKeys) {
  Doc d("[Greece]\r\nTechLevel=0\r\nMaxVessel=100\r\nEdge=North\r\nCredits=7\r\nColor=Blue\r\n");
  edits::EditHouses(*d.doc, Houses(nullptr));
  const TIniSection* greece = d.S().Ini.SectionByName("Greece");
  ASSERT_NE(greece, nullptr);
  ASSERT_EQ(greece->Records.Count(), 2);
  EXPECT_EQ(greece->Records.Record(0)->Name, "Credits");
  EXPECT_EQ(greece->Records.Record(1)->Name, "Color");  // not a house key: untouched
}

// Each row makes exactly one history entry with the given name. Undo must restore the exact saved
// text and the title, and clear Modified; redo must give back the edited text.
TEST(IniEdits, EachConfirmedDialogIsOneEntryThatUndoesToTheExactText) {
  struct Row {
    const char* what;
    std::function<void(TScenarioDocument&)> edit;
    const char* entry;
  };
  const std::vector<Row> rows = {
      {"houses", [](TScenarioDocument& d) { edits::EditHouses(d, Houses([](THouseSettingsList& h) { h[Ussr].IQ = 3; })); },
       "Houses"},
      {"houses, nothing changed but defaults removed",
       [](TScenarioDocument& d) { edits::EditHouses(d, Houses(nullptr)); }, "Houses"},
      {"basic",
       [](TScenarioDocument& d) {
         edits::EditBasic(d, [](TBasicValues& v) {
           v.NameText = "Renamed";
           v.Values[20] = 55;
           return true;
         });
       },
       "Basic"},
      {"basic cancelled: the defaults reading stored stay, as their own entry",
       [](TScenarioDocument& d) { edits::EditBasic(d, [](TBasicValues&) { return false; }); }, "Basic (defaults)"},
      {"text mode",
       [](TScenarioDocument& d) {
         // 14 is the length of "Name=Iron Pass". The edit renames the scenario and adds an unknown
         // key; the shown text is passed along with the edited one.
         const std::string shown = SavedText(d.Scenario());
         std::string text = shown;
         text.replace(text.find("Name=Iron Pass"), 14, "Name=Iron Gate\r\nZZZ=1");
         edits::ApplyScenarioText(d, shown, text);
       },
       "Text mode"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Doc d(IronPass(), "iron_pass.ini");
    const std::string before = d.Text();
    // Kept because the Basic edit changes Name, and the title is built from it.
    const std::string title = d.S().Title;
    d.messages.Clear();
    r.edit(*d.doc);
    const std::string edited = d.Text();
    // Guards each row: a row whose edit changes nothing would make the undo checks below pass
    // trivially.
    ASSERT_NE(edited, before);
    EXPECT_EQ(d.doc->History().Count(), 1u);
    EXPECT_EQ(d.doc->History().UndoName(), r.entry);
    EXPECT_TRUE(d.doc->Modified());
    ASSERT_FALSE(d.announced.empty());
    ASSERT_TRUE(d.doc->Undo());
    EXPECT_EQ(d.Text(), before);
    EXPECT_EQ(d.S().Title, title);
    // The saved state is the unmodified one, so undoing the single entry must clear Modified.
    EXPECT_FALSE(d.doc->Modified());
    ASSERT_TRUE(d.doc->Redo());
    EXPECT_EQ(d.Text(), edited);
    ASSERT_TRUE(d.doc->Undo());
    EXPECT_EQ(d.Text(), before);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(d.messages.entries.empty()) << d.messages.entries.front().text;
  }
}

// The fixture's house keys need no repair, so cancelling records nothing, announces nothing and
// returns false.
TEST(IniEdits, CancelledHouseDialogOnCleanSectionsLeavesNoEntry) {
  Doc d(IronPass());
  const std::string before = d.Text();
  EXPECT_FALSE(edits::EditHouses(*d.doc, CancelHouses));
  EXPECT_EQ(d.doc->History().Count(), 0u);
  EXPECT_FALSE(d.doc->Modified());
  EXPECT_EQ(d.Text(), before);
  EXPECT_TRUE(d.announced.empty());
}

// Reading a house number that does not parse writes its default ("0") into the INI. That repair is
// one history entry even when the dialog is cancelled, and undoing it restores "abc".
TEST(IniEdits, RepairedHouseNumbersAreRecordedEvenWhenCancelled) {
  // Reading "abc" as a number stores the default in its place; undo must bring "abc" back.
  Doc d("[Basic]\r\nName=x\r\n[Turkey]\r\nCredits=abc\r\n");
  const std::string before = d.Text();
  edits::EditHouses(*d.doc, CancelHouses);
  EXPECT_EQ(d.Value("Turkey", "Credits"), "0");
  ASSERT_EQ(d.doc->History().Count(), 1u);
  d.doc->Undo();
  EXPECT_EQ(d.Value("Turkey", "Credits"), "abc");
  EXPECT_EQ(d.Text(), before);
}

// Each row loads only [Basic], optionally edits one value, checks that key's list entry while the
// dialog is open, confirms, and then checks what was written. Entries pad the key name to 15
// characters before the value: "Theme" plus 10 blanks, "CarryOverMoney" plus 1.
TEST(BasicSettings, ValuesReadShownAndWrittenByKind) {
  struct Row {
    const char* what;
    std::string basic;  // [Basic] records
    const char* key;
    std::function<void(TBasicValues&, int)> edit;
    std::string entry;    // the list entry after loading (and editing)
    std::string written;  // the key's value after storing
  };
  // Finds a key's index by name, or -1; the ASSERT below stops a row whose key name is wrong.
  auto key = [](const char* name) {
    for (int i = 0; i < BasicKeyCount; ++i)
      if (BasicKeyName(i) == name) return i;
    return -1;
  };
  // Fractions are held as thousandths (0.75 becomes 750). An unknown house writes no key at all,
  // so its entry shows an empty value and Value reports "<missing>".
  const std::vector<Row> rows = {
      {"a fraction", "CarryOverMoney=0.75\r\n", "CarryOverMoney",
       [](TBasicValues& v, int k) { EXPECT_EQ(v.Values[static_cast<size_t>(k)], 750); }, "CarryOverMoney 0.75", "0.75"},
      {"a fraction that is no number", "CarryOverMoney=abc\r\n", "CarryOverMoney",
       [](TBasicValues& v, int k) { EXPECT_EQ(v.Values[static_cast<size_t>(k)], 0); }, "CarryOverMoney 0", "0"},
      {"a missing theme", "", "Theme", nullptr, "Theme          No theme", "No theme"},
      {"a theme by its file name, shown by its title", "Theme=bigf226m\r\n", "Theme", nullptr,
       "Theme          " + ThemeTypes.Title(0), ThemeTypes.FileName(0)},
      {"yes in any case", "ToCarryOver=YES\r\n", "ToCarryOver", nullptr, "ToCarryOver    yes", "yes"},
      {"anything else is no", "ToCarryOver=1\r\n", "ToCarryOver", nullptr, "ToCarryOver    no", "no"},
      {"an unknown movie is none", "Intro=ZZZ\r\n", "Intro", nullptr, "Intro          <none>", "<none>"},
      {"a movie chosen", "", "Win", [](TBasicValues& v, int k) { v.Values[static_cast<size_t>(k)] = 1; },
       "Win            " + MovieNames.Name(0), MovieNames.Name(0)},
      {"an unknown house removes the key", "Player=Mars\r\n", "Player", nullptr, "Player         ", "<missing>"},
      {"a number", "Percent=42\r\n", "Percent", nullptr, "Percent        42", "42"},
      {"the name", "Name=Over the Hills\r\n", "Name", nullptr, "Name           Over the Hills", "Over the Hills"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Doc d("[Basic]\r\n" + r.basic);
    const int k = key(r.key);
    ASSERT_GE(k, 0);
    // The same callback edits the values and checks the resulting entry before confirming.
    edits::EditBasic(*d.doc, [&](TBasicValues& v) {
      if (r.edit) r.edit(v, k);
      EXPECT_EQ(BasicEntryText(v, k), r.entry);
      return true;
    });
    EXPECT_EQ(d.Value("Basic", r.key), r.written);
  }
}

// The title is the file name followed by the quoted Name, set on loading. A cancelled read still
// fills [Basic] with all BasicKeyCount keys, so two history entries exist afterwards.
TEST(BasicSettings, ReadingStoresEveryMissingKeyAndTheNameSetsTheTitle) {
  Doc d("[Basic]\r\nName=Old\r\n[Map]\r\nTheater=SNOW\r\n", "scx01ea.ini");
  EXPECT_EQ(d.S().Title, "scx01ea.ini \"Old\"");
  edits::EditBasic(*d.doc, [](TBasicValues&) { return false; });
  EXPECT_EQ(d.S().Ini.SectionByName("Basic")->Records.Count(), BasicKeyCount);
  EXPECT_EQ(d.Value("Basic", "Theme"), "No theme");
  edits::EditBasic(*d.doc, [](TBasicValues& v) {
    v.NameText = "New";
    return true;
  });
  EXPECT_EQ(d.S().ScenarioName, "New");
  EXPECT_EQ(d.S().Title, "scx01ea.ini \"New\"");
  // Undoes only the rename; the defaults stored by the cancelled read stay, and the title follows
  // Name back.
  d.doc->Undo();
  EXPECT_EQ(d.S().Title, "scx01ea.ini \"Old\"");
  EXPECT_EQ(d.Value("Basic", "Name"), "Old");
}

// Round trips: trailing zeros are dropped when written, so 1000 becomes "1" and 1010 becomes
// "1.01", and the text parses back to the same thousandths.
TEST(BasicSettings, FractionsBothWays) {
  struct Row {
    int32_t thousandths;
    const char* text;
  };
  for (const Row& r : {Row{500, "0.5"}, Row{1000, "1"}, Row{0, "0"}, Row{125, "0.125"}, Row{1010, "1.01"},
                       Row{-250, "-0.25"}, Row{7, "0.007"}}) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(FractionText(r.thousandths), r.text);
    EXPECT_EQ(ParseFraction(r.text), r.thousandths);
  }
  struct Parse {
    const char* text;
    int32_t expected;
  };
  // Blanks around the number, a "+" sign and a leading "." are accepted. 0.0005 comes out as 1. A
  // comma, an exponent, a doubled sign or empty text gives 0, and an overflow stops at INT32_MAX.
  for (const Parse& p : {Parse{" 0.75 ", 750}, Parse{"+1", 1000}, Parse{".5", 500}, Parse{"0.0005", 1}, Parse{"abc", 0},
                         Parse{"1,5", 0}, Parse{"", 0}, Parse{"1e3", 0}, Parse{"99999999999", INT32_MAX}, Parse{"--1", 0}}) {
    SCOPED_TRACE(p.text);
    EXPECT_EQ(ParseFraction(p.text), p.expected);
  }
}

// Three edits in one text: an unknown key in [Basic], the theater changed from SNOW to WINTER
// (Theater 1 to 2), and an appended [UNITS] line. Loading rejects that line with exactly one
// message.
TEST(TextMode, KeepsUnknownKeysAndLoadsWithItsMessages) {
  Doc d(IronPass(), "iron_pass.ini");
  const std::string shown = d.Text();
  d.messages.Clear();
  std::string text = shown;
  // 9 and 12 are the lengths of "[Basic]\r\n" and "Theater=SNOW".
  text.replace(text.find("[Basic]\r\n"), 9, "[Basic]\r\nZZZ=1\r\n");
  text.replace(text.find("Theater=SNOW"), 12, "Theater=WINTER");
  text += "[UNITS]\r\n99=Nobody,2TNK,256,100,0,Guard,None\r\n";
  // Loading forgets the view's highlights; the view's place and block stay; undo and redo swap the
  // highlights with the rest.
  TScenarioView& view = d.doc->View();
  view.SelectedWaypoint = 4;
  view.SelectedCellTrigger = "ALARM";
  view.ViewOrigin = {100, 200};
  view.BlockSelected = true;
  ASSERT_TRUE(edits::ApplyScenarioText(*d.doc, shown, text));
  EXPECT_EQ(view.SelectedWaypoint, -1);
  EXPECT_EQ(view.SelectedCellTrigger, "");
  EXPECT_EQ(view.ViewOrigin.x, 100);
  EXPECT_EQ(view.ViewOrigin.y, 200);
  EXPECT_TRUE(view.BlockSelected);
  EXPECT_EQ(d.S().Theater, 2);
  ASSERT_EQ(d.messages.entries.size(), 1u);
  EXPECT_NE(d.messages.entries[0].text.find("Line skipped [UNITS]"), std::string::npos);
  // Text mode announces the whole document as changed, not single parts.
  EXPECT_EQ(d.announced.back(), TChange::All);
  EXPECT_NE(d.Text().find("ZZZ=1"), std::string::npos);
  // Undo and redo swap states without loading again: no message repeats.
  d.messages.Clear();
  d.doc->Undo();
  EXPECT_EQ(d.S().Theater, 1);
  EXPECT_EQ(d.Text(), shown);
  EXPECT_EQ(view.SelectedWaypoint, 4);
  EXPECT_EQ(view.SelectedCellTrigger, "ALARM");
  d.doc->Redo();
  EXPECT_EQ(d.S().Theater, 2);
  EXPECT_EQ(view.SelectedWaypoint, -1);
  EXPECT_EQ(view.SelectedCellTrigger, "");
  EXPECT_TRUE(d.messages.entries.empty());
}

// Identical text returns false and records nothing, so the document stays unmodified.
TEST(TextMode, UnchangedTextChangesNothing) {
  Doc d(IronPass());
  const std::string shown = d.Text();
  EXPECT_FALSE(edits::ApplyScenarioText(*d.doc, shown, shown));
  EXPECT_EQ(d.doc->History().Count(), 0u);
  EXPECT_FALSE(d.doc->Modified());
}

// One placement and one deletion are made first, so two entries come before the text-mode entry.
TEST(TextMode, EarlierEntriesStillUndoAcrossIt) {
  // The entries before text mode refer to objects of the old state; undoing text mode must bring
  // those very objects back, or undoing further would touch freed objects.
  Doc d(IronPass(), "iron_pass.ini");
  const std::string original = d.Text();
  // The raw pointer is kept only so the test can check, by identity, that undo brings back this
  // very object.
  auto* tree = new TTerrain(2000, 2);
  edits::InsertObject(*d.doc, "Place", tree);
  // Starting at -1, NextObject returns the first unit and advances i.
  int32_t i = -1;
  TIniObject* unit = d.S().NextObject(TObjectKind::Unit, i);
  ASSERT_NE(unit, nullptr);
  edits::RemoveObject(*d.doc, "Delete", unit);
  const std::string beforeText = d.Text();
  std::string text = beforeText;
  text.replace(text.find("[Basic]\r\n"), 9, "[Basic]\r\nZZZ=2\r\n");
  ASSERT_TRUE(edits::ApplyScenarioText(*d.doc, beforeText, text));
  // After the text is applied, the tree object is no longer listed; undo must list it again at the
  // same address.
  EXPECT_EQ(d.S().Objects.IndexOf(tree), -1);  // text mode built new objects
  d.doc->Undo();
  EXPECT_GE(d.S().Objects.IndexOf(tree), 0);
  EXPECT_EQ(d.Text(), beforeText);
  // The second and third undos reverse the deletion and the placement, in that order, reaching the
  // loaded text unmodified.
  d.doc->Undo();
  d.doc->Undo();
  EXPECT_EQ(d.Text(), original);
  EXPECT_FALSE(d.doc->Modified());
  // And all the way forward again.
  d.doc->Redo();
  d.doc->Redo();
  d.doc->Redo();
  EXPECT_NE(d.Text().find("ZZZ=2"), std::string::npos);
}

TEST(SavedText, IsWhatASaveWritesAndLeavesTheOrderForTheNextOne) {
  // A save re-sorts the objects, and the triggers, team types and the two soldiers sharing a cell
  // in this scenario come out of it in another order; SavedText must leave them as they were.
  // Saving also renumbers the structures (read as 7, 8, 4 and 5) and resolves the references: the
  // objects themselves keep what they held, as the undo steps remember them.
  Doc d(IronPass());
  // Captures each object's own INI line in list order; any change from reordering or renumbering
  // shows up in this list.
  auto lines = [&d] {
    std::vector<std::string> out;
    for (int32_t i = 0; i < d.S().Objects.Count(); ++i) {
      std::string name, value;
      d.S().Objects.Object(i)->IniLine(name, 255, 255, value);
      out.push_back(name + "=" + value);
    }
    return out;
  };
  const std::vector<std::string> before = lines();
  const std::string first = SavedText(d.S());
  // Calling SavedText twice gives the same text and leaves every object line as it was. The
  // document's SavedText and PutIni write that same text, but PutIni alone changes the object
  // lines.
  EXPECT_EQ(lines(), before);
  EXPECT_EQ(SavedText(d.S()), first);
  EXPECT_EQ(d.doc->SavedText(), first);
  EXPECT_EQ(d.S().PutIni(), first);
  EXPECT_NE(lines(), before);
}

// An empty file name becomes "NewMap1.mpr". Theater 0, 1 and 2 are written as DESERT, SNOW and
// WINTER. Each new scenario loads with no messages and Status 0.
TEST(NewScenario, TemplateLoadsQuietlyInTheChosenTheater) {
  struct Row {
    std::string fileName;
    int32_t theater;
    std::string expectedName, theaterName;
  };
  for (const Row& r : {Row{"", 2, "NewMap1.mpr", "WINTER"}, Row{"island.mpr", 0, "island.mpr", "DESERT"},
                       Row{"x.ini", 1, "x.ini", "SNOW"}}) {
    SCOPED_TRACE(r.expectedName);
    TRecordingSink sink;
    TScopedMessageSink scoped(&sink);
    std::unique_ptr<TScenario> s = NewScenario(r.fileName, r.theater);
    EXPECT_TRUE(sink.entries.empty());
    EXPECT_EQ(s->Status, 0);
    EXPECT_EQ(s->FileName, r.expectedName);
    EXPECT_EQ(s->Theater, r.theater);
    EXPECT_EQ(s->Title, r.expectedName + " \"New Map\"");
    const std::string text = s->PutIni();
    EXPECT_NE(text.find("Theater=" + r.theaterName + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("98=7740\r\n"), std::string::npos);
    // Every template cell of a new scenario holds 0xFFFF.
    for (size_t cell = 0; cell < s->Templates.size(); ++cell) ASSERT_EQ(s->Templates[cell], 0xFFFF) << cell;
  }
  // The template text ends with "Player=USSR" (11 characters) and no final line break.
  EXPECT_EQ(NewScenarioText().substr(NewScenarioText().size() - 11), "Player=USSR");
}

// Shown turns every kind of break into "\n". Break is the most frequent kind, with CR LF on a tie
// or when there are none. Bytes returns the original bytes for unchanged text, and otherwise
// replaces each "\n" with Break.
TEST(LineBreaks, UnchangedTextIsTheOriginalAndEditsTakeTheFilesBreak) {
  struct Row {
    const char* what;
    std::string original, shown, brk;
  };
  const std::vector<Row> rows = {
      {"CR LF", "[A]\r\nx=1\r\n", "[A]\nx=1\n", "\r\n"},
      {"LF", "[A]\nx=1\n", "[A]\nx=1\n", "\n"},
      {"lone CR", "[A]\rx=1", "[A]\nx=1", "\r"},
      {"mixed, CR LF most", "a\r\nb\nc\r\nd", "a\nb\nc\nd", "\r\n"},
      {"mixed, a tie", "a\nb\r\n", "a\nb\n", "\r\n"},
      {"no break at all", "abc", "abc", "\r\n"},
      {"empty", "", "", "\r\n"},
      {"bytes of the 8-bit set", "\xA0\xFF\x01\tz\r\n", "\xA0\xFF\x01\tz\n", "\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TLineBreaks b(r.original);
    EXPECT_EQ(b.Shown(), r.shown);
    EXPECT_EQ(b.Break(), r.brk);
    EXPECT_EQ(b.Bytes(r.shown), r.original);
    // Builds the expected bytes for the changed text by replacing each "\n" with the row's break,
    // including the breaks already in the shown text.
    EXPECT_EQ(b.Bytes(r.shown + "new\n"), [&] {
      std::string out;
      for (char c : r.shown + "new\n") out += c == '\n' ? r.brk : std::string(1, c);
      return out;
    }());
  }
  // Removes one final break only, whether CR LF, LF or CR; "a\n\n" loses just its last LF.
  EXPECT_EQ(WithoutFinalLineBreak("a\r\n"), "a");
  EXPECT_EQ(WithoutFinalLineBreak("a\n\n"), "a\n");
  EXPECT_EQ(WithoutFinalLineBreak("a\r"), "a");
  EXPECT_EQ(WithoutFinalLineBreak("a"), "a");
}

}  // namespace
