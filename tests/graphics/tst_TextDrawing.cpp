#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "PictureText.h"
#include "graphics/Fonts.h"
#include "graphics/TextDrawing.h"

using namespace picturetext;

namespace {

using Glyph = std::vector<uint8_t>;

Glyph LargeOf(int c) { return Glyph(LargeGlyph(static_cast<unsigned char>(c)), LargeGlyph(static_cast<unsigned char>(c)) + LargeFontRows); }
Glyph SmallOf(int c) { return Glyph(SmallGlyph(static_cast<unsigned char>(c)), SmallGlyph(static_cast<unsigned char>(c)) + SmallFontRows); }

int SetBits(const Glyph& g) {
  int n = 0;
  for (uint8_t row : g) n += std::popcount(row);
  return n;
}

// Where the text's pixels land, found by drawing it on a large canvas with a margin: the picture
// drawn directly must equal the canvas cut to the picture. This checks clipping without restating
// the drawing rule.
template <typename Draw>
void ExpectClippedLikeTheCanvas(int width, int height, int x, int y, Draw draw) {
  const int margin = 200;
  TRawImagePtr canvas = Filled(width + 2 * margin, height + 2 * margin, 1);
  draw(*canvas, x + margin, y + margin);
  TRawImagePtr picture = Filled(width, height, 1);
  draw(*picture, x, y);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      ASSERT_EQ(picture->At(px, py), canvas->At(px + margin, py + margin)) << px << "," << py;
    }
  }
}

// The top-left corner of the pixels of colour `colour`, as the smallest x and y.
std::pair<int, int> InkCorner(const TRawImage& image, uint8_t colour) {
  int minX = INT32_MAX, minY = INT32_MAX;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.At(x, y) == colour) minX = std::min(minX, x), minY = std::min(minY, y);
  return {minX, minY};
}

}  // namespace

// Each of the 96 glyphs of both fonts has its own shape, and only the space is blank: a glyph
// copied twice or left empty by mistake shows here.
TEST(Fonts, EveryGlyphIsDistinctAndOnlyTheSpaceIsBlank) {
  std::set<Glyph> large, small;
  for (int c = FontFirstChar; c <= FontLastChar; ++c) {
    SCOPED_TRACE(std::string("character ") + static_cast<char>(c));
    EXPECT_TRUE(large.insert(LargeOf(c)).second);
    EXPECT_TRUE(small.insert(SmallOf(c)).second);
    EXPECT_EQ(SetBits(LargeOf(c)) == 0, c == ' ');
    EXPECT_EQ(SetBits(SmallOf(c)) == 0, c == ' ');
  }
}

TEST(Fonts, LargeGlyphsLeaveTheLastColumnFreeBetweenCharacters) {
  for (int c = FontFirstChar; c <= FontLastChar; ++c) {
    for (uint8_t row : LargeOf(c)) EXPECT_EQ(row & 0x01, 0) << "character " << c;
  }
}

TEST(Fonts, SmallWidthsFollowTheRightmostPixel) {
  EXPECT_EQ(SmallCharWidth(' '), 3);
  for (int c = FontFirstChar + 1; c <= FontLastChar; ++c) {
    uint8_t all = 0;
    for (uint8_t row : SmallOf(c)) all |= row;
    const int rightmost = all ? 7 - std::countr_zero(all) : -1;
    EXPECT_EQ(SmallCharWidth(static_cast<unsigned char>(c)), all ? 2 + rightmost : 0) << "character " << c;
    // One free column after the glyph, and glyphs start at the left edge.
    EXPECT_NE(all & 0x80, 0) << "character " << c;
  }
}

TEST(Fonts, CharactersOutsideTheFontAreDrawnAsItsEnds) {
  for (int c : {0, 9, 31}) {
    EXPECT_EQ(LargeOf(c), LargeOf(' ')) << c;
    EXPECT_EQ(SmallOf(c), SmallOf(' ')) << c;
    EXPECT_EQ(SmallCharWidth(static_cast<unsigned char>(c)), 3) << c;
  }
  for (int c : {128, 200, 255}) {
    EXPECT_EQ(LargeOf(c), LargeOf(127)) << c;
    EXPECT_EQ(SmallOf(c), SmallOf(127)) << c;
    EXPECT_EQ(SmallCharWidth(static_cast<unsigned char>(c)), SmallCharWidth(127)) << c;
  }
}

// Text writes exactly the glyphs' set pixels in its colour, character k at x + 8k, and leaves the
// background elsewhere.
TEST(TextDrawing, DrawTextWritesOnlyGlyphPixels) {
  const std::string text = "FAKE 1:2";
  TRawImagePtr image = Filled(80, 20, 9);
  DrawText(*image, 3, 2, text, 15);
  int expectedInk = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    const Glyph g = LargeOf(text[k]);
    expectedInk += SetBits(g);
    for (int r = 0; r < LargeFontRows; ++r) {
      for (int c = 0; c < 8; ++c) {
        const bool set = g[static_cast<size_t>(r)] & (0x80 >> c);
        ASSERT_EQ(image->At(3 + 8 * static_cast<int>(k) + c, 2 + r), set ? 15 : 9) << "char " << k;
      }
    }
  }
  int ink = 0;
  for (uint8_t p : PixelsOf(*image)) ink += p == 15;
  EXPECT_EQ(ink, expectedInk);
}

TEST(TextDrawing, TextClipsAtEveryEdge) {
  struct Row {
    int x, y;
  };
  const std::vector<Row> rows = {{0, 0}, {-5, -3}, {-20, 4}, {30, -10}, {35, 12}, {-100, -100}, {39, 19}, {500, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
    ExpectClippedLikeTheCanvas(40, 20, row.x, row.y,
                               [](TRawImage& p, int x, int y) { DrawText(p, x, y, "Wg|#", 5); });
    ExpectClippedLikeTheCanvas(40, 20, row.x, row.y,
                               [](TRawImage& p, int x, int y) { DrawSmallText(p, x, y, "Wg|#M", 5); });
  }
  // Far beyond the picture nothing is drawn and nothing overflows.
  TRawImagePtr image = Filled(10, 10, 1);
  DrawText(*image, INT32_MAX - 3, INT32_MAX - 3, "ABC", 5);
  DrawText(*image, INT32_MIN, 0, std::string(100, 'W'), 5);
  DrawSmallText(*image, INT32_MAX - 3, 0, "ABC", 5);
  EXPECT_EQ(PixelsOf(*image), std::vector<uint8_t>(100, 1));
}

// The centring rules, with divisions rounding towards zero even for text wider than the picture.
TEST(TextDrawing, CentredTextStartsWhereTheRuleSays) {
  struct Row {
    const char* text;
    int width, height;
    bool small;
    int x, y;  // where the text starts
  };
  const std::vector<Row> rows = {
      {"FAKE", 48, 48, false, 8, 17},
      {"FAKE", 47, 47, false, 7, 16},
      {"FAKE", 11, 13, false, -10, 0},    // (11 - 32) / 2 is -10, (13 - 14) / 2 is 0
      {"AB", 16, 14, false, 0, 0},
      {"CTNK", 0, 7, true, 1, 1},         // width: the text's + 1, filled in below
      {"MSUB", 0, 7, true, 1, 1},
      {"C", 0, 7, true, 1, 1},
      {"SHOK", 40, 20, true, 0, 7},       // x filled in below
      {"Ab", 3, 4, true, 0, 0},           // (4 - 5) / 2 is 0, not -1; x filled in below
  };
  for (Row row : rows) {
    SCOPED_TRACE(row.text);
    const std::string text = row.text;
    if (row.small) {
      if (row.width == 0) row.width = SmallTextWidth(text) + 1;
      else row.x = (row.width - SmallTextWidth(text)) / 2 + 1;
    }
    TRawImagePtr centred = Filled(row.width, row.height, 0);
    TRawImagePtr placed = Filled(row.width, row.height, 0);
    if (row.small) {
      DrawSmallTextCentred(*centred, text, 15);
      DrawSmallText(*placed, row.x, row.y, text, 15);
    } else {
      DrawTextCentred(*centred, text, 15);
      DrawText(*placed, row.x, row.y, text, 15);
    }
    EXPECT_EQ(PixelsOf(*centred), PixelsOf(*placed));
    EXPECT_NE(PixelsOf(*centred), PixelsOf(*Filled(row.width, row.height, 0)));  // something was drawn
  }
}

// A placeholder label: a picture one pixel wider than the text and 7 high holds every pixel of the
// text, drawn at (1, 1).
TEST(TextDrawing, PlaceholderLabelsFitTheirPicture) {
  for (const char* id : {"ANT1", "CTNK", "TTNK", "QTNK", "DTRK", "STNK", "MSUB", "CARR", "SHOK", "MECH", "W", "i"}) {
    SCOPED_TRACE(id);
    const std::string text = id;
    TRawImagePtr image = Filled(SmallTextWidth(text) + 1, 7, 0);
    DrawSmallTextCentred(*image, text, 15);
    int expectedInk = 0;
    for (char ch : text) expectedInk += SetBits(SmallOf(ch));
    int ink = 0;
    for (uint8_t p : PixelsOf(*image)) ink += p == 15;
    EXPECT_EQ(ink, expectedInk);
    const auto corner = InkCorner(*image, 15);
    EXPECT_EQ(corner.first, 1);
  }
}

TEST(TextDrawing, SmallTextAdvancesByEachCharactersWidth) {
  EXPECT_EQ(SmallTextWidth(""), 0);
  EXPECT_EQ(SmallTextWidth(" "), 3);
  EXPECT_EQ(SmallTextWidth("AB C"), SmallCharWidth('A') + SmallCharWidth('B') + 3 + SmallCharWidth('C'));

  // "Ti" drawn at once equals "T" then "i" at the advanced position.
  TRawImagePtr once = Filled(20, 8, 0), apart = Filled(20, 8, 0);
  DrawSmallText(*once, 2, 1, "Ti", 3);
  DrawSmallText(*apart, 2, 1, "T", 3);
  DrawSmallText(*apart, 2 + SmallCharWidth('T'), 1, "i", 3);
  EXPECT_EQ(PixelsOf(*once), PixelsOf(*apart));

  // Large text always advances 8 pixels.
  TRawImagePtr large = Filled(40, 14, 0), parts = Filled(40, 14, 0);
  DrawText(*large, 0, 0, "i W", 3);
  DrawText(*parts, 0, 0, "i", 3);
  DrawText(*parts, 16, 0, "W", 3);
  EXPECT_EQ(PixelsOf(*large), PixelsOf(*parts));
}

// Outlined text: the plain text's pixels in the text colour, and exactly the pixels next to them
// (eight neighbours) that are not text in the outline colour; the rest untouched. Both fonts, and
// clipped at every edge like the plain text.
TEST(TextDrawing, OutlinedTextIsThePlainTextWithARingAroundIt) {
  const struct {
    const char* name;
    void (*plain)(TRawImage&, int, int, const std::string&, uint8_t);
    void (*outlined)(TRawImage&, int, int, const std::string&, uint8_t, uint8_t);
  } fonts[] = {{"small", DrawSmallText, DrawSmallTextOutlined}, {"large", DrawText, DrawTextOutlined}};
  const std::string text = "W7 go";
  for (const auto& font : fonts) {
    SCOPED_TRACE(font.name);
    TRawImagePtr plain = Filled(60, 30, 1);
    font.plain(*plain, 5, 6, text, 9);
    TRawImagePtr outlined = Filled(60, 30, 1);
    font.outlined(*outlined, 5, 6, text, 9, 2);
    int ring = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x) {
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            near = near || (nx >= 0 && ny >= 0 && nx < 60 && ny < 30 && plain->At(nx, ny) == 9);
          }
        const uint8_t expected = plain->At(x, y) == 9 ? 9 : near ? 2 : 1;
        ASSERT_EQ(outlined->At(x, y), expected) << x << "," << y;
        ring += expected == 2;
      }
    EXPECT_GT(ring, 0);
    for (const auto& [x, y] : {std::pair{-3, 4}, {55, 2}, {10, -5}, {20, 27}})
      ExpectClippedLikeTheCanvas(60, 30, x, y, [&](TRawImage& image, int px, int py) {
        font.outlined(image, px, py, text, 9, 2);
      });
    // Far off the picture at the ends of int: nothing drawn, no overflow.
    for (const auto& [x, y] : {std::pair{INT32_MAX, 0}, {INT32_MIN, INT32_MIN}, {0, INT32_MAX}}) {
      TRawImagePtr far = Filled(60, 30, 1);
      font.outlined(*far, x, y, text, 9, 2);
      for (int i = 0; i < 60 * 30; ++i) ASSERT_EQ(far->Pixels()[i], 1);
    }
  }
}
