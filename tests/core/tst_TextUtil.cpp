/*
 * Checks the core text helpers against tables of inputs and expected results. It covers line
 * reading over CR, LF and CR LF, number and padding formats, key=value records with comma fields,
 * strict integer parsing, simple range and comparison helpers, and INI lookup. Many helpers cap
 * their result at 255 characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextUtil.h"

TEST(TextUtil, ReadTextLineEndsAtCarriageReturnLineFeedOrBoth) {
  const std::string text = "one\r\ntwo\rthree\nfour\r\n\r\n\n\rlast";
  struct Row {
    std::string line;
    size_t position;
  };
  // "\n\r" is two line ends: a line feed, then a carriage return not followed by one.
  const std::vector<Row> expected = {{"one", 5},  {"two", 9},  {"three", 15}, {"four", 21}, {"", 23},
                                     {"", 24},    {"", 25},    {"last", 29},  {"", 29}};
  // Each call advances position past the line and its line end. At the end of the text, 29, it
  // stays put and the line comes back empty.
  size_t position = 0;
  for (const Row& r : expected) {
    SCOPED_TRACE(r.line);
    EXPECT_EQ(ReadTextLine(text, position), r.line);
    EXPECT_EQ(position, r.position);
  }
  // A carriage return followed by two line feeds: only one is taken with the line.
  position = 0;
  // Only the CR LF after "a" is taken, giving position 3; the second LF starts an empty line of
  // its own.
  EXPECT_EQ(ReadTextLine("a\r\n\nb", position), "a");
  EXPECT_EQ(position, 3u);
  // A long line is cut, the position still passes all of it; a position past the end stays put.
  const std::string longLine = std::string(300, 'x') + "\r\ny";
  position = 0;
  // The line is cut to 255 characters, yet position is 302: all 300 characters plus the two of CR
  // LF.
  EXPECT_EQ(ReadTextLine(longLine, position), std::string(255, 'x'));
  EXPECT_EQ(position, 302u);
  position = 99;
  // A start past the end, 99 against a length of 2, is pulled back to the length.
  EXPECT_EQ(ReadTextLine("ab", position), "");
  EXPECT_EQ(position, 2u);
}

TEST(TextUtil, AppendTextLineEndsWithCrLf) {
  std::string buffer = "x";
  AppendTextLine(buffer, "line");
  AppendTextLine(buffer, "");
  EXPECT_EQ(buffer, "xline\r\n\r\n");
}

TEST(TextUtil, NumbersAsText) {
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(-2147483648LL), "-2147483648");
  struct ZeroRow {
    int64_t number;
    int32_t width;
    std::string text;
  };
  // Zeros go in front of the whole text, sign included, so -5 at width 4 gives "00-5". A width of
  // zero or less, or a number already as wide, leaves the digits alone.
  const std::vector<ZeroRow> zeros = {{5, 4, "0005"}, {12345, 4, "12345"}, {0, 1, "0"}, {7, 0, "7"},
                                      {7, -3, "7"},   {-5, 4, "00-5"},     {42, 2, "42"}};
  for (const ZeroRow& r : zeros) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ZeroPadded(r.number, r.width), r.text);
  }
  EXPECT_EQ(ZeroPadded(1, 300).size(), 255u);

  // No trailing zeros or point are kept, and at most nine decimals: 0.12345678901 gives
  // "0.123456789", and 1e-11 rounds to "0".
  const std::vector<std::pair<double, std::string>> floats = {
      {2.5, "2.5"}, {3.0, "3"}, {0.0, "0"}, {100.0, "100"}, {-1.25, "-1.25"}, {0.1, "0.1"}, {1e-11, "0"},
      {123456.00000000001, "123456"}, {0.12345678901, "0.123456789"}};
  for (const auto& [number, text] : floats) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FloatText(number), text);
  }
  // 1e300 written out in full would pass 255 characters, so the text is cut there.
  EXPECT_EQ(FloatText(1e300).size(), 255u);
}

TEST(TextUtil, TrimAndPadding) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");  // only blanks go
  EXPECT_EQ(Trim("   "), "");
  struct Row {
    std::string text;
    int32_t width;
    std::string left, right;
  };
  // Text longer than the width is cut to its first characters on both sides. A width of zero or
  // less gives an empty string.
  const std::vector<Row> rows = {
      {"12345678", 4, "1234", "1234"}, {"ab", 4, "  ab", "ab  "}, {"", 2, "  ", "  "},
      {"abc", 0, "", ""},              {"abc", -1, "", ""},       {"abcd", 4, "abcd", "abcd"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text + "/" + std::to_string(r.width));
    EXPECT_EQ(PadLeft(r.text, r.width), r.left);
    EXPECT_EQ(PadRight(r.text, r.width), r.right);
  }
  EXPECT_EQ(PadRight("a", 400).size(), 255u);
}

TEST(TextUtil, RecordParts) {
  struct Row {
    std::string record;
    std::string key, value;
  };
  // The split is at the first '='. With no '=', the whole record is the key and the value is
  // empty.
  const std::vector<Row> rows = {
      {"x=1,2,3", "x", "1,2,3"}, {"novalue", "novalue", ""}, {"a=b=c", "a", "b=c"}, {"=v", "", "v"}, {"k=", "k", ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.record);
    EXPECT_EQ(KeyPart(r.record), r.key);
    EXPECT_EQ(ValuePart(r.record), r.value);
  }
  struct FieldRow {
    std::string record;
    int32_t n;
    std::string field;
  };
  // Fields are counted from 1 within the value, and n of zero or less reads as 1. Past the last
  // field, between two commas, or after a trailing comma, the field is empty.
  const std::vector<FieldRow> fields = {
      {"x=1,2,3", 2, "2"}, {"x=1,2,3", 5, ""},   {"x=1,2,3", 0, "1"}, {"x=1,2,3", -7, "1"}, {"x=1,2,3", 3, "3"},
      {"x=1,2,3", 4, ""},  {"x=a,,c", 2, ""},    {"x=a,,c", 3, "c"},  {"x=", 1, ""},        {"x", 1, ""},
      {"x=1,2,", 3, ""},   {"x=1,2,", 4, ""},
  };
  for (const FieldRow& r : fields) {
    SCOPED_TRACE(r.record + " #" + std::to_string(r.n));
    EXPECT_EQ(ValueField(r.record, r.n), r.field);
  }
}

TEST(TextUtil, ParseIntegersPairsAndNames) {
  struct Row {
    std::string text;
    bool ok;
    int32_t number;
  };
  // The whole text must be decimal digits with one optional sign and must fit in int32, so spaces,
  // letters and out-of-range values fail.
  const std::vector<Row> ints = {
      {"0", true, 0},           {"42", true, 42},    {"-17", true, -17},
      {"+8", true, 8},          {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
      {"", false, 0},           {"-", false, 0},     {" 5", false, 0},
      {"5 ", false, 0},         {"1a", false, 0},    {"$10", false, 0},
  };
  for (const Row& r : ints) {
    SCOPED_TRACE("'" + r.text + "'");
    // The starting 123 shows that a failed parse still sets n, to 0.
    int32_t n = 123;
    EXPECT_EQ(ParseInt(r.text, n), r.ok);
    EXPECT_EQ(n, r.number);
  }

  struct PairRow {
    std::string text;
    bool ok;
    int32_t a, b;
  };
  // Exactly one colon with an integer on each side. On any failure both outputs become 0.
  const std::vector<PairRow> pairs = {{"3:4", true, 3, 4}, {"-1:20", true, -1, 20}, {"3:", false, 0, 0},
                                      {":4", false, 0, 0}, {"34", false, 0, 0},     {"3:4:5", false, 0, 0}};
  for (const PairRow& r : pairs) {
    SCOPED_TRACE(r.text);
    int32_t a = 9, b = 9;
    EXPECT_EQ(ParsePair(r.text, a, b), r.ok);
    EXPECT_EQ(a, r.a);
    EXPECT_EQ(b, r.b);
  }

  struct NameRow {
    std::string text;
    size_t capacity;
    bool ok;
    std::string name;
    int32_t number;
  };
  // The name is cut to capacity: "LongerName" with 4 gives "Long". A failure empties the name and
  // zeroes the number.
  const std::vector<NameRow> names = {
      {"GoodGuy:5", 20, true, "GoodGuy", 5},
      {"LongerName:7", 4, true, "Long", 7},
      {":5", 20, false, "", 0},
      {"name:", 20, false, "", 0},
      {"name", 20, false, "", 0},
      {"name:x", 20, false, "", 0},
  };
  for (const NameRow& r : names) {
    SCOPED_TRACE(r.text);
    std::string name = "old";
    int32_t number = 9;
    EXPECT_EQ(ParseNameNumber(r.text, r.capacity, name, number), r.ok);
    EXPECT_EQ(name, r.name);
    EXPECT_EQ(number, r.number);
  }
}

TEST(TextUtil, RangesAndComparisons) {
  EXPECT_TRUE(InRange(3, 3, 5));
  EXPECT_TRUE(InRange(5, 3, 5));
  EXPECT_FALSE(InRange(6, 3, 5));
  EXPECT_FALSE(InRange(2, 3, 5));
  EXPECT_EQ(Max(-1, 4), 4);
  EXPECT_EQ(Min(-1, 4), -1);
  EXPECT_EQ(Clamp(0, 10, 20), 10);
  EXPECT_EQ(Clamp(25, 10, 20), 20);
  EXPECT_EQ(Clamp(15, 10, 20), 15);
  EXPECT_EQ(Clamp(15, 10, 7), 7);  // the upper bound wins

  // A slash is added only to a non-empty path that lacks one at its end.
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("/games/ironfall"), "/games/ironfall/");
  EXPECT_EQ(AddBackslash("/games/"), "/games/");

  EXPECT_TRUE(SameText("Basic", "bASIC"));
  EXPECT_FALSE(SameText("Basic", "Basics"));
  EXPECT_FALSE(SameText("a\xe4", "A\xc4"));  // only a-z fold
  EXPECT_TRUE(SameText("[x_1]", "[X_1]"));
  // '@' and '`' differ by the same bit as upper and lower case letters, but they are not letters,
  // so they do not match.
  EXPECT_FALSE(SameText("@", "`"));

  EXPECT_EQ(YesNo(true), "yes");
  EXPECT_EQ(YesNo(false), "no");
  // Only the three letters y, e, s in any case count; a prefix, a trailing blank or extra letters
  // do not.
  for (const char* yes : {"Yes", "YES", "yes", "yEs"}) EXPECT_TRUE(IsYes(yes)) << yes;
  for (const char* no : {"y", "yes ", "", "no", "yess"}) EXPECT_FALSE(IsYes(no)) << no;

  TPoint p;
  SetPoint(p, 3, -4);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, -4);
  TPoint q{3, -4};
  EXPECT_TRUE(SamePoint(p, q));
  q.y = 4;
  EXPECT_FALSE(SamePoint(p, q));
}

// The lookup first tries the exact case. When the section header is found but the key is not, the
// text is upper-cased in place from that header on, and the upper-cased section and key are tried
// again.
TEST(TextUtil, FindIniValueUpperCasesTheTextOnlyWhenItMustLookAgain) {
  const std::string original =
      "[Basic]\r\nname=Lower\r\nPlayer=GoodGuy\r\n[Map]\r\nWidth=64\r\nTheater=SNOW\r\n[MAP]\r\nHeight=40";
  std::string text = original;
  // Found in exact case: the text stays as it is.
  EXPECT_EQ(FindIniValue(text, "Map", "Width", "??"), "64");
  EXPECT_EQ(text, original);
  // Found only in another case: upper-cased from the section header on.
  EXPECT_EQ(FindIniValue(text, "Basic", "Name", "<none>"), "LOWER");
  EXPECT_EQ(text.substr(0, 7), "[BASIC]");
  EXPECT_EQ(text.find("Player"), std::string::npos);
  // The headers now only match in upper case.
  EXPECT_EQ(FindIniValue(text, "Map", "Theater", "x"), "x");
  EXPECT_EQ(FindIniValue(text, "MAP", "HEIGHT", "??"), "40");  // the value runs to the end of the text

  struct Row {
    std::string text, section, key, value;
  };
  // The key may sit anywhere after the header, even in a later section, but not before it. A value
  // ends at CR or LF and is cut to 255 characters.
  const std::vector<Row> rows = {
      {"no sections", "Basic", "Name", "default"},
      {"[Basic]\r\nOther=1", "Basic", "Name", "default"},
      {"Name=before\r\n[Basic]\r\n", "Basic", "Name", "default"},      // only after the header
      {"[Basic]\r\n[Map]\r\nName=later", "Basic", "Name", "later"},   // anywhere after it
      {"[Basic]\r\nName=\r\n", "Basic", "Name", ""},
      {"[Basic]\r\nName=a\nb\r\n", "Basic", "Name", "a"},
      {"[Basic]\nName=lf\nWidth=1", "Basic", "Name", "lf"},
      {"[Basic]\rName=cr\rWidth=1", "Basic", "Name", "cr"},
      {"[Basic]\r\nName=" + std::string(300, 'v'), "Basic", "Name", std::string(255, 'v')},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text.substr(0, 30));
    std::string t = r.text;
    EXPECT_EQ(FindIniValue(t, r.section, r.key, "default"), r.value);
  }
}
