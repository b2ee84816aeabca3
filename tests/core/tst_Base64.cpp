#include <gtest/gtest.h>

#include <random>

#include "core/Base64.h"
#include "testutil/TestUtil.h"

namespace {

using testutil::Bytes;

}  // namespace

TEST(Base64, EncodesWithPaddingAndNoLineBreaks) {
  const std::pair<std::string, std::string> rows[] = {
      {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},
      {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00", 3), "//4A"},
  };
  for (const auto& [plain, encoded] : rows) {
    SCOPED_TRACE(encoded);
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64Decode(encoded), Bytes(plain));
  }
  // 100 bytes give one line of 136 characters.
  EXPECT_EQ(Base64Encode(std::vector<uint8_t>(100, 7)).size(), 136u);
}

TEST(Base64, DecodingIsLenient) {
  struct Row {
    std::string text;
    std::string bytes;
  };
  const Row rows[] = {
      // Characters outside the alphabet are skipped wherever they stand.
      {"Zm9v\r\nYmFy", "foobar"},
      {"Z m 9 v", "foo"},
      {"Zm*9v", "foo"},
      // "=" ends the text, even inside a group and before more data.
      {"Zm9=YmFy", "fo"},
      {"Zg==Zm9v", "f"},
      // A group of one or two characters gives one byte, of three two bytes.
      {"Zg", "f"},
      {"Z", std::string(1, '\x64')},
      {"Zm8", "fo"},
      // A group begun with text remaining but closed with no character gives one zero byte.
      {"Zm9v=", std::string("foo\0", 4)},
      {"Zm9v\r\n", std::string("foo\0", 4)},
      {"Zm9v  =", std::string("foo\0", 4)},
      {"=", std::string(1, '\0')},
      {"", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(Base64Decode(r.text), Bytes(r.bytes));
  }
}

TEST(Base64, RoundTripsEveryLength) {
  std::mt19937 rng(42);
  for (size_t len = 0; len < 300; ++len) {
    std::vector<uint8_t> data(len);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    ASSERT_EQ(Base64Decode(Base64Encode(data)), data) << "length " << len;
  }
}
