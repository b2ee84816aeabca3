// The lookup rules every catalogue table shares, checked on a small table of their own so that
// cases the game's tables do not contain (a lower-case entry, repeated texts) are covered too.

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/CatalogueTable.h"

namespace {

struct TSampleRow {
  std::string_view ID;
  std::string_view Name;
  int Number;
};

class TSampleTable : public TCatalogueTable<TSampleRow, 5> {
public:
  using TCatalogueTable::TCatalogueTable;
  std::string ID(int i) const { return TextAt(i, &TSampleRow::ID); }
  std::string Name(int i) const { return TextAt(i, &TSampleRow::Name); }
  int Number(int i) const { return NumberAt(i, &TSampleRow::Number); }
  int ByID(std::string_view s) const { return FindID(s, &TSampleRow::ID); }
  int ByExact(std::string_view s) const { return FindExact(s, &TSampleRow::Name); }
  int ByFolded(std::string_view s) const { return FindFolded(s, &TSampleRow::Name); }
};

constexpr std::array<TSampleRow, 5> kRows{{
    {"ALPHA", "First", 7},
    {"BETA", "Twin", 200},
    {"lower", "twin", 3},   // an ID in lower case can never be found by ID
    {"GAMMA", "Twin", 9},   // a repeated name: the lower row wins
    {"A1", "Last Row", 255},
}};
const TSampleTable kSample(kRows);

TEST(CatalogueTable, TextAndNumberByIndexAreEmptyAndZeroOutsideTheTable) {
  EXPECT_EQ(kSample.ID(0), "ALPHA");
  EXPECT_EQ(kSample.Name(4), "Last Row");
  EXPECT_EQ(kSample.Number(1), 200);
  EXPECT_EQ(kSample.Number(4), 255);
  for (int index : {-1, 5, 6, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(kSample.ID(index), "");
    EXPECT_EQ(kSample.Name(index), "");
    EXPECT_EQ(kSample.Number(index), 0);
    EXPECT_FALSE(TSampleTable::InRange(index));
  }
  EXPECT_TRUE(TSampleTable::InRange(0));
  EXPECT_TRUE(TSampleTable::InRange(4));
}

TEST(CatalogueTable, SearchesFollowTheirOwnCaseRules) {
  struct Case {
    const char* text;
    int byID, byExact, byFolded;
  };
  const std::vector<Case> cases = {
      {"ALPHA", 0, -1, -1},
      {"alpha", 0, -1, -1},   // the argument is upper-cased for an ID
      {"AlPhA", 0, -1, -1},
      {"lower", -1, -1, -1},  // the row is not upper-cased for an ID
      {"LOWER", -1, -1, -1},
      {"a1", 4, -1, -1},      // digits pass through upper-casing
      {"ALPHA ", -1, -1, -1}, // whole strings: no trimming
      {" ALPHA", -1, -1, -1},
      {"ALPH", -1, -1, -1},   // no prefix match
      {"ALPHAS", -1, -1, -1},
      {"", -1, -1, -1},
      {"Twin", -1, 1, 1},     // first of the equal rows wins
      {"twin", -1, 2, 1},     // exact finds the lower-case row; folded finds row 1 first
      {"TWIN", -1, -1, 1},
      {"first", -1, -1, 0},
      {"Last Row", -1, 4, 4},
      {"last row", -1, -1, 4},
      {"Last  Row", -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(kSample.ByID(c.text), c.byID);
    EXPECT_EQ(kSample.ByExact(c.text), c.byExact);
    EXPECT_EQ(kSample.ByFolded(c.text), c.byFolded);
  }
}

TEST(CatalogueTable, UpperCasingTouchesOnlyAsciiLetters) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"abcxyz", "ABCXYZ"},
      {"MiXeD 09", "MIXED 09"},
      {"`{@[", "`{@["},  // the bytes on either side of a-z and A-Z stay
      {std::string("\xe0\xe9\xff", 3), std::string("\xe0\xe9\xff", 3)},  // 8-bit letters stay
      {std::string("a\0b", 3), std::string("A\0B", 3)},  // an embedded zero byte is just a byte
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CatalogueUpper(c.in), c.out);
  }
  // An 8-bit letter is compared as a byte: its "upper case" is not found.
  EXPECT_EQ(kSample.ByFolded("\xc6irst"), -1);
}

TEST(CatalogueTable, CapacityCheckRejectsLongAndEmptyTexts) {
  EXPECT_TRUE(FitsCapacity(kRows, &TSampleRow::ID, 5));
  EXPECT_FALSE(FitsCapacity(kRows, &TSampleRow::ID, 4));  // "ALPHA", "lower", "GAMMA" are 5
  EXPECT_TRUE(FitsCapacity(kRows, &TSampleRow::Name, 8));
  EXPECT_FALSE(FitsCapacity(kRows, &TSampleRow::Name, 7));
  constexpr std::array<TSampleRow, 1> withEmpty{{{"", "x", 0}}};
  EXPECT_FALSE(FitsCapacity(withEmpty, &TSampleRow::ID, 8));
}

}  // namespace
