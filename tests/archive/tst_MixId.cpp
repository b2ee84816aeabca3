#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/MixId.h"

namespace {

TEST(MixId, KnownIdsAndLetterCase) {
  struct TRow {
    std::string name;
    uint32_t id;
  };
  const std::vector<TRow> rows = {
      {"abc", 0x00434241u},
      {"ABC", 0x00434241u},
      {"aBc", 0x00434241u},
      {"abcde", 0x888684C7u},
      {"", 0u},
      // Upper-casing touches a-z only: bytes above 127 and punctuation keep their values.
      {"\xE4", 0x000000E4u},
      {"{", 0x0000007Bu},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE("name '" + row.name + "'");
    EXPECT_EQ(MixId(row.name), row.id);
  }
}

TEST(MixId, ZeroBytesCountLikeOthers) {
  using namespace std::string_literals;
  // Zero bytes that only complete the last word change nothing...
  EXPECT_EQ(MixId("abc\0"s), MixId("abc"));
  EXPECT_EQ(MixId("abcde\0\0\0"s), MixId("abcde"));
  // ...but a zero byte that starts a new word rotates the id once more.
  EXPECT_NE(MixId("abcd\0"s), MixId("abcd"));
  EXPECT_EQ(MixId("abcd\0"s), (MixId("abcd") << 1) | (MixId("abcd") >> 31));
  EXPECT_NE(MixId("abc\0\0"s), MixId("abc"));
}

TEST(MixId, UpperCaseIsAsciiOnly) {
  EXPECT_EQ(MixUpperCase("sc-g01ea.ini\xE4z"), "SC-G01EA.INI\xE4Z");
}

}  // namespace
