/*
 * Checks ParseIniNumber against a table of texts, each row giving whether the text is accepted
 * and, if so, the value it should yield. The rows show optional leading spaces, then either a
 * signed decimal within int32 range or '$' with one to eight hex digits, with nothing after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/IniNumber.h"

TEST(IniNumber, AcceptsDecimalAndHexadecimalAndNothingElse) {
  struct Row {
    std::string text;
    bool valid;
    int32_t value;
  };
  // Hex is read as a 32-bit pattern, so "$FFFFFFFF" gives -1, while a decimal outside int32 range
  // is rejected.
  const std::vector<Row> rows = {
      {"0", true, 0},
      {"17", true, 17},
      {"-17", true, -17},
      {"+17", true, 17},
      {"   42", true, 42},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"123456789012345678901234567890", false, 0},
      {"$0", true, 0},
      {"$ff", true, 255},
      {"$7FFFFFFF", true, 2147483647},
      {"$80000000", true, -2147483647 - 1},
      {"$FFFFFFFF", true, -1},
      {"  $aBc", true, 0xABC},
      {"$", false, 0},
      {"$123456789", false, 0},
      {"$G", false, 0},
      {"-$5", false, 0},
      {"+$5", false, 0},
      {"$ 5", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"5 ", false, 0},
      {"5x", false, 0},
      {"\t5", false, 0},
      {"- 5", false, 0},
      {"1.5", false, 0},
      {"0x10", false, 0},
  };
  for (const Row& r : rows) {
    // The quotes make leading or trailing blanks visible in failure messages.
    SCOPED_TRACE("'" + r.text + "'");
    // No accepted row yields 12345, so a rejected text that still writes the output shows up as a
    // mismatch.
    int32_t value = 12345;
    EXPECT_EQ(ParseIniNumber(r.text, value), r.valid);
    EXPECT_EQ(value, r.valid ? r.value : 12345);  // an invalid text leaves the value alone
  }
}
