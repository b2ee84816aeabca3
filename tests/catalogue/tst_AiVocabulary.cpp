// The AI vocabulary tables: sizes, contents at the edges and at the rows with special rules, the
// parameter kinds, the lookups each table offers, and the choice lists of the parameter kinds.

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"

namespace {

using TTextOf = std::function<std::string(int)>;
using K = TParameterKind;

// One text column of a table: a name for traces, the number of rows, the longest text a row may
// hold, and an accessor by index.
struct TextColumn {
  const char* name;
  int rows;
  size_t capacity;
  TTextOf text;
};

TEST(AiVocabulary, EveryTextColumnIsFilledExactlyUpToItsRowCount) {
  // Capacity is an upper bound on each text's length, and rows is the number of rows expected to
  // be filled.
  const std::vector<TextColumn> columns = {
      {"MissionNames", 23, 12, [](int i) { return MissionNames.Name(i); }},
      {"EventTypes", 33, 28, [](int i) { return EventTypes.Name(i); }},
      {"ActionTypes", 37, 31, [](int i) { return ActionTypes.Name(i); }},
      {"TeamOrderTypes", 17, 31, [](int i) { return TeamOrderTypes.Name(i); }},
      {"FormationNames", 9, 11, [](int i) { return FormationNames.Name(i); }},
      {"TargetTypes", 12, 16, [](int i) { return TargetTypes.Name(i); }},
      {"MovieNames", 101, 8, [](int i) { return MovieNames.Name(i); }},
      {"ThemeTypes.Title", 39, 17, [](int i) { return ThemeTypes.Title(i); }},
      {"ThemeTypes.FileName", 39, 8, [](int i) { return ThemeTypes.FileName(i); }},
      {"SpecialWeaponNames", 8, 15, [](int i) { return SpecialWeaponNames.Name(i); }},
      {"SoundNames", 165, 8, [](int i) { return SoundNames.Name(i); }},
      {"SpeechNames", 116, 8, [](int i) { return SpeechNames.Name(i); }},
      {"EdgeNames", 4, 5, [](int i) { return EdgeNames.Name(i); }},
      {"BasicVariables", 22, 14, [](int i) { return BasicVariables.Name(i); }},
  };
  for (const TextColumn& col : columns) {
    SCOPED_TRACE(col.name);
    for (int i = 0; i < col.rows; ++i) {
      const std::string text = col.text(i);
      EXPECT_FALSE(text.empty()) << "row " << i;
      EXPECT_LE(text.size(), col.capacity) << "row " << i;
    }
    // Indexes just past the end, negative indexes and the int extremes all give an empty string.
    for (int outside : {-1, col.rows, col.rows + 1, INT_MIN, INT_MAX}) {
      EXPECT_EQ(col.text(outside), "") << "index " << outside;
    }
  }
}

TEST(AiVocabulary, FirstLastAndMarkedRowsOfEveryTable) {
  struct Row {
    const char* table;
    TTextOf text;
    int index;
    const char* expected;
  };
  TTextOf mission = [](int i) { return MissionNames.Name(i); };
  TTextOf event = [](int i) { return EventTypes.Name(i); };
  TTextOf action = [](int i) { return ActionTypes.Name(i); };
  TTextOf order = [](int i) { return TeamOrderTypes.Name(i); };
  TTextOf formation = [](int i) { return FormationNames.Name(i); };
  TTextOf target = [](int i) { return TargetTypes.Name(i); };
  TTextOf movie = [](int i) { return MovieNames.Name(i); };
  TTextOf title = [](int i) { return ThemeTypes.Title(i); };
  TTextOf file = [](int i) { return ThemeTypes.FileName(i); };
  TTextOf weapon = [](int i) { return SpecialWeaponNames.Name(i); };
  TTextOf sound = [](int i) { return SoundNames.Name(i); };
  TTextOf speech = [](int i) { return SpeechNames.Name(i); };
  TTextOf edge = [](int i) { return EdgeNames.Name(i); };
  TTextOf basic = [](int i) { return BasicVariables.Name(i); };
  // Rows at each table's edges and where rows repeat a text, e.g. speech rows 9 and 15 both read
  // "NOFUNDS1" and rows 32 and 113 both read "AARRIVE1".
  const std::vector<Row> rows = {
      {"Mission", mission, 0, "Sleep"},        {"Mission", mission, 10, "Area Guard"},
      {"Mission", mission, 14, "Hunt"},        {"Mission", mission, 17, "Construction"},
      {"Mission", mission, 22, "Harmless"},
      {"Event", event, 0, "-No Event-"},       {"Event", event, 13, "Elapsed Time (1/10th min)..."},
      {"Event", event, 25, "Crosses Horizontal Line..."}, {"Event", event, 26, "Crosses Vertical Line..."},
      {"Event", event, 32, "Building exists..."},
      {"Action", action, 0, "-No Action-"},    {"Action", action, 14, "~don't use~"},
      {"Action", action, 31, "Grow shroud one 'step'"}, {"Action", action, 34, "Add repeating special weapon..."},
      {"Action", action, 36, "Launch Nukes"},
      {"Order", order, 0, "Attack..."},        {"Order", order, 15, "Spy on bldg @ waypt..."},
      {"Order", order, 16, "Patrol to waypoint..."},
      {"Formation", formation, 0, "None"},     {"Formation", formation, 7, "Line N/S"},
      {"Formation", formation, 8, "Line E/W"},
      {"Target", target, 0, "N/A"},            {"Target", target, 2, "Buildings - any"},
      {"Target", target, 11, "Fake Buildings"},
      {"Movie", movie, 0, "AAGUN"},            {"Movie", movie, 21, "IRNINTRO"},
      {"Movie", movie, 46, "TAKE_OFF"},        {"Movie", movie, 64, "DUSKMOOR"},
      {"Movie", movie, 100, "ANTINTRO"},
      {"Theme title", title, 0, "Bigfoot"},    {"Theme file", file, 0, "BIGF226M"},
      {"Theme title", title, 5, "Run for Your Life"}, {"Theme file", file, 10, "DENSE_R"},
      {"Theme title", title, 23, "2nd_Hand"},  {"Theme file", file, 35, "RPT"},
      {"Theme title", title, 35, "Mech Man 2"}, {"Theme title", title, 38, "Wasteland"},
      {"Theme file", file, 38, "WASTELND"},
      {"Weapon", weapon, 0, "Sonar Pulse"},    {"Weapon", weapon, 7, "GPS Satellite"},
      {"Sound", sound, 0, "GIRLOKAY"},         {"Sound", sound, 5, "ACKNO   "},
      {"Sound", sound, 60, "x       "},        {"Sound", sound, 78, "x       "},
      {"Sound", sound, 107, "x       "},       {"Sound", sound, 129, "x       "},
      {"Sound", sound, 61, "PILLBOX1"},        {"Sound", sound, 164, "SHKTROP1"},
      {"Speech", speech, 0, "MISNWON1"},       {"Speech", speech, 9, "NOFUNDS1"},
      {"Speech", speech, 15, "NOFUNDS1"},      {"Speech", speech, 32, "AARRIVE1"},
      {"Speech", speech, 113, "AARRIVE1"},     {"Speech", speech, 58, "1OBJMET1"},
      {"Speech", speech, 115, "LOAD1"},
      {"Edge", edge, 0, "North"},              {"Edge", edge, 3, "West"},
      {"Basic", basic, 0, "Name"},             {"Basic", basic, 11, "Theme"},
      {"Basic", basic, 12, "CarryOverMoney"},  {"Basic", basic, 21, "Player"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.table) + " " + std::to_string(r.index));
    EXPECT_EQ(r.text(r.index), r.expected);
  }
}

// Sound names are padded with blanks to exactly eight characters, while speech names carry none.
TEST(AiVocabulary, SoundNamesAreBlankFilledToEightAndSpeechNamesAreNot) {
  std::vector<int> placeholders;
  for (int i = 0; i < SoundNames.Count; ++i) {
    const std::string name = SoundNames.Name(i);
    ASSERT_EQ(name.size(), 8u) << "row " << i;
    // Filling blanks stand only at the end: the name before them has none.
    const size_t last = name.find_last_not_of(' ');
    ASSERT_NE(last, std::string::npos) << "row " << i;
    EXPECT_EQ(name.substr(0, last + 1).find(' '), std::string::npos) << name;
    if (name == "x       ") placeholders.push_back(i);
  }
  // The four placeholder rows hold "x" followed by seven blanks.
  EXPECT_EQ(placeholders, (std::vector<int>{60, 78, 107, 129}));

  std::vector<int> nones;
  for (int i = 0; i < SpeechNames.Count; ++i) {
    const std::string name = SpeechNames.Name(i);
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
    if (name == "none") nones.push_back(i);
  }
  // Seven speech rows read "none".
  EXPECT_EQ(nones, (std::vector<int>{20, 27, 28, 30, 33, 34, 48}));
}

TEST(AiVocabulary, ParameterKindsByRow) {
  struct Kinds {
    const char* table;
    std::function<K(int)> kind;
    std::vector<int> expected;  // the kind of every row in order
  };
  // The numbers are TParameterKind values, which the named checks below fix in part: House is 2
  // (event row 25), Number is 3 (event row 26) and Fraction is 20 (basic row 12).
  const std::vector<Kinds> tables = {
      {"EventTypes", [](int i) { return EventTypes.Kind(i); },
       {0, 2, 2, 2, 0, 2, 0, 0, 0, 2, 2, 2, 3, 3, 0, 3, 3, 0, 0, 14, 15, 16, 17, 4, 2, 2, 3, 3, 3, 2, 2, 0, 14}},
      {"ActionTypes", [](int i) { return ActionTypes.Kind(i); },
       {0, 2, 2, 2, 4, 4, 2, 4, 5, 2, 6, 3, 7, 2, 0, 0, 0, 5, 5, 9, 10, 11, 7, 0, 0, 3, 3, 3, 3, 3, 3, 0, 0, 1, 1, 8, 0}},
      {"TeamOrderTypes", [](int i) { return TeamOrderTypes.Kind(i); },
       {8, 5, 13, 5, 3, 3, 3, 0, 0, 0, 0, 12, 3, 0, 0, 5, 5}},
      {"BasicVariables", [](int i) { return BasicVariables.Kind(i); },
       {18, 6, 6, 6, 6, 6, 19, 19, 19, 19, 19, 10, 20, 20, 19, 19, 19, 19, 19, 19, 3, 2}},
  };
  for (const Kinds& t : tables) {
    SCOPED_TRACE(t.table);
    const int rows = static_cast<int>(t.expected.size());
    for (int i = 0; i < rows; ++i) {
      EXPECT_EQ(static_cast<int>(t.kind(i)), t.expected[static_cast<size_t>(i)]) << "row " << i;
    }
    for (int outside : {-1, rows, INT_MIN, INT_MAX}) {
      EXPECT_EQ(t.kind(outside), K::None) << "index " << outside;
    }
  }
  // The kinds named in the rows where the lists are easy to misread.
  EXPECT_EQ(EventTypes.Kind(25), K::House);
  EXPECT_EQ(EventTypes.Kind(26), K::Number);
  // At row Count, Name returns an empty string and Kind returns None, just as for other indexes
  // outside.
  EXPECT_EQ(EventTypes.Name(33), "");
  EXPECT_EQ(ActionTypes.Name(37), "");
  EXPECT_EQ(ActionTypes.Kind(37), K::None);
  EXPECT_EQ(TeamOrderTypes.Kind(-1), K::None);
  EXPECT_EQ(BasicVariables.Name(12), "CarryOverMoney");
  EXPECT_EQ(BasicVariables.Kind(12), K::Fraction);
}

TEST(AiVocabulary, FoldedNameLookups) {
  struct Case {
    const char* table;
    std::function<int(std::string_view)> find;
    const char* text;
    int index;
  };
  auto mission = [](std::string_view s) { return MissionNames.IndexByName(s); };
  auto movie = [](std::string_view s) { return MovieNames.IndexByName(s); };
  auto edge = [](std::string_view s) { return EdgeNames.IndexByName(s); };
  auto theme = [](std::string_view s) { return ThemeTypes.IndexByFileName(s); };
  // Matching ignores letter case only: spaces, trailing blanks and extensions must match exactly,
  // and themes are found by file name, not by title.
  const std::vector<Case> cases = {
      {"Mission", mission, "hunt", 14},      {"Mission", mission, "HUNT", 14},
      {"Mission", mission, "Area guard", 10}, {"Mission", mission, "Area Guard", 10},
      {"Mission", mission, "AreaGuard", -1}, {"Mission", mission, "Hunt ", -1},
      {"Mission", mission, "Sleep", 0},      {"Mission", mission, "harmless", 22},
      {"Movie", movie, "duskmoor", 64},      {"Movie", movie, "Irnintro", 21},
      {"Movie", movie, "antintro", 100},     {"Movie", movie, "take_off", 46},
      {"Movie", movie, "ANTINTRO.VQA", -1},  {"Movie", movie, "", -1},
      {"Edge", edge, "north", 0},            {"Edge", edge, "WEST", 3},
      {"Edge", edge, "Up", -1},
      {"Theme", theme, "bigf226m", 0},       {"Theme", theme, "BIGF226M", 0},
      {"Theme", theme, "Bigfoot", -1},       {"Theme", theme, "rpt", 35},
      {"Theme", theme, "Mech Man 2", -1},    {"Theme", theme, "wasteland", -1},
      {"Theme", theme, "wastelnd", 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " \"" + c.text + "\"");
    EXPECT_EQ(c.find(c.text), c.index);
  }
  // Every movie and theme file name is unique, so each leads back to its own row.
  for (int i = 0; i < MovieNames.Count; ++i) EXPECT_EQ(MovieNames.IndexByName(MovieNames.Name(i)), i);
  for (int i = 0; i < ThemeTypes.Count; ++i) EXPECT_EQ(ThemeTypes.IndexByFileName(ThemeTypes.FileName(i)), i);
  // Mission names also lead back to their own rows, so no two of them differ only in letter case.
  for (int i = 0; i < MissionNames.Count; ++i) EXPECT_EQ(MissionNames.IndexByName(MissionNames.Name(i)), i);
}

TEST(AiVocabulary, ParameterKindChoicesListTheKindsTableInOrder) {
  struct Case {
    K kind;
    int count;
    std::vector<std::pair<int, std::string>> samples;
  };
  // A kind backed by a table lists all its rows in table order; kinds without a table, and values
  // outside the enumeration such as 21 and -1, give no choices.
  const std::vector<Case> cases = {
      {K::SpecialWeapon, 8, {{0, "Sonar Pulse"}, {7, "GPS Satellite"}}},
      {K::House, 20, {{2, "USSR"}, {19, "Multi8"}}},
      {K::Movie, 101, {{64, "DUSKMOOR"}}},
      {K::Target, 12, {{0, "N/A"}, {11, "Fake Buildings"}}},
      {K::Sound, 165, {{5, "ACKNO   "}}},
      {K::Theme, 39, {{0, "Bigfoot"}, {35, "Mech Man 2"}}},  // titles, not file names
      {K::Speech, 116, {{115, "LOAD1"}}},
      {K::Mission, 23, {{14, "Hunt"}}},
      {K::Formation, 9, {{8, "Line E/W"}}},
      {K::BuildingType, 87, {{0, "Allied Tech Center"}, {69, "Church"}}},  // display names
      {K::UnitType, 22, {{0, "Mammoth Tank"}}},
      {K::InfantryType, 26, {{11, "Civilian  1"}}},
      {K::AircraftType, 7, {{6, "Hind Helicopter"}}},
      {K::None, 0, {}},
      {K::Number, 0, {}},
      {K::TeamType, 0, {}},
      {K::Waypoint, 0, {}},
      {K::Trigger, 0, {}},
      {K::Text, 0, {}},
      {K::YesNo, 0, {}},
      {K::Fraction, 0, {}},
      {static_cast<K>(21), 0, {}},
      {static_cast<K>(-1), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(ParameterKindChoiceCount(c.kind), c.count);
    const std::vector<std::string> all = ParameterKindChoices(c.kind);
    EXPECT_EQ(static_cast<int>(all.size()), c.count);
    for (const auto& [index, text] : c.samples) {
      EXPECT_EQ(ParameterKindChoice(c.kind, index), text);
      ASSERT_LT(static_cast<size_t>(index), all.size());
      EXPECT_EQ(all[static_cast<size_t>(index)], text);
    }
    // Every listed choice is non-empty.
    for (int i = 0; i < c.count; ++i) EXPECT_FALSE(all[static_cast<size_t>(i)].empty()) << i;
    // Indexes -1 and Count fall outside the list and give an empty string.
    EXPECT_EQ(ParameterKindChoice(c.kind, -1), "");
    EXPECT_EQ(ParameterKindChoice(c.kind, c.count), "");
  }
}

}  // namespace
