#include <gtest/gtest.h>

#include "PictureText.h"
#include "graphics/HouseColours.h"
#include "graphics/ImageUtils.h"

using namespace picturetext;

namespace {

using Rowsv = std::vector<std::string>;
using CopyFn = bool (*)(int, int, const TRawImage*, TRawImage&);

// A picture whose every pixel is different (colours 1..w*h), so a misplaced pixel shows.
TRawImagePtr Numbered(int width, int height) {
  TRawImagePtr image = NewRawImage(width, height);
  for (int i = 0; i < width * height; ++i) image->Pixels()[i] = static_cast<uint8_t>(1 + i);
  return image;
}

}  // namespace

TEST(ImageUtils, CopiesTreatColoursZeroAndFourEachInTheirWay) {
  struct Row {
    const char* name;
    CopyFn copy;
    Rowsv expected;
  };
  const std::vector<Row> rows = {
      {"opaque", CopyOpaque, {"047", "740"}},
      {"transparent", CopyTransparent, {"907", "709"}},  // 0 not drawn, 4 drawn as 0
      {"keyed", CopyKeyed, {"947", "749"}},              // 0 not drawn, 4 unchanged
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TRawImagePtr source = Picture({"047", "740"});
    TRawImagePtr dest = Filled(3, 2, 9);
    EXPECT_TRUE(row.copy(0, 0, source.get(), *dest));
    EXPECT_EQ(Rows(*dest), row.expected);
    EXPECT_EQ(Rows(*source), (Rowsv{"047", "740"}));  // the source is not touched
  }
}

// The source lands with its top-left corner at (x, y); only the part inside the destination is
// written. Checked against the plain rule pixel by pixel, for positions on every side.
TEST(ImageUtils, CopiesClipToTheDestination) {
  struct Row {
    int x, y;
    bool written;
  };
  const std::vector<Row> rows = {
      {0, 0, true},    {5, 7, true},      {-5, -5, true},  {15, 15, true},   {-9, 12, true},
      {19, -9, true},  {20, 0, false},    {0, 20, false},  {-10, 0, false},  {0, -10, false},
      {-10, -10, false}, {INT32_MAX, 0, false}, {INT32_MIN, INT32_MIN, false}, {0, INT32_MAX - 3, false},
  };
  const CopyFn copies[] = {CopyOpaque, CopyTransparent, CopyKeyed};
  for (const Row& row : rows) {
    for (CopyFn copy : copies) {
      SCOPED_TRACE("at " + std::to_string(row.x) + "," + std::to_string(row.y));
      TRawImagePtr source = Numbered(10, 10);  // colours 1..100: no 0 or 4 besides pixel 3
      source->Pixels()[3] = 5;
      TRawImagePtr dest = Filled(20, 20, 200);
      EXPECT_EQ(copy(row.x, row.y, source.get(), *dest), row.written);
      for (int dy = 0; dy < 20; ++dy) {
        for (int dx = 0; dx < 20; ++dx) {
          const int64_t sx = int64_t{dx} - row.x, sy = int64_t{dy} - row.y;
          const bool inside = sx >= 0 && sx < 10 && sy >= 0 && sy < 10;
          const uint8_t want = inside ? source->At(static_cast<int>(sx), static_cast<int>(sy)) : 200;
          ASSERT_EQ(dest->At(dx, dy), want) << "pixel " << dx << "," << dy;
        }
      }
    }
  }
}

TEST(ImageUtils, CopyOfNoneOrOntoAWorkAreaUsesTheCurrentSizes) {
  TRawImagePtr dest = Filled(4, 4, 1);
  EXPECT_FALSE(CopyOpaque(0, 0, nullptr, *dest));
  EXPECT_FALSE(CopyTransparent(0, 0, nullptr, *dest));
  EXPECT_FALSE(CopyKeyed(0, 0, nullptr, *dest));
  EXPECT_EQ(PixelsOf(*dest), std::vector<uint8_t>(16, 1));

  // A work area shrunk to 2 × 2 clips to 2 × 2 and lays its rows 2 pixels apart.
  ASSERT_TRUE(dest->SetSize(2, 2));
  TRawImagePtr source = Picture({"567", "89a", "bcd"});
  EXPECT_TRUE(CopyOpaque(0, 0, source.get(), *dest));
  EXPECT_EQ(Rows(*dest), (Rowsv{"56", "89"}));
  for (int i = 4; i < 16; ++i) EXPECT_EQ(dest->Pixels()[i], 1) << i;
}

TEST(ImageUtils, LinesClipAndSkipEmptyRanges) {
  struct Row {
    const char* name;
    bool vertical;
    int at, from, to;
    Rowsv expected;
  };
  const std::vector<Row> rows = {
      {"vertical inside", true, 1, 1, 2, {"0000", "0500", "0500"}},
      {"vertical clipped both ends", true, 3, -5, 99, {"0005", "0005", "0005"}},
      {"vertical single pixel", true, 0, 2, 2, {"0000", "0000", "5000"}},
      {"vertical reversed range", true, 1, 2, 1, {"0000", "0000", "0000"}},
      {"vertical left of the picture", true, -1, 0, 2, {"0000", "0000", "0000"}},
      {"vertical right of the picture", true, 4, 0, 2, {"0000", "0000", "0000"}},
      {"vertical wholly below", true, 1, 3, 9, {"0000", "0000", "0000"}},
      {"horizontal inside", false, 1, 1, 2, {"0000", "0550", "0000"}},
      {"horizontal clipped both ends", false, 2, INT32_MIN, INT32_MAX, {"0000", "0000", "5555"}},
      {"horizontal reversed range", false, 0, 3, 0, {"0000", "0000", "0000"}},
      {"horizontal above the picture", false, -1, 0, 3, {"0000", "0000", "0000"}},
      {"horizontal below the picture", false, 3, 0, 3, {"0000", "0000", "0000"}},
      {"horizontal wholly left", false, 0, -9, -1, {"0000", "0000", "0000"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TRawImagePtr image = Filled(4, 3, 0);
    if (row.vertical) {
      DrawVLine(*image, row.at, row.from, row.to, 5);
    } else {
      DrawHLine(*image, row.at, row.from, row.to, 5);
    }
    EXPECT_EQ(Rows(*image), row.expected);
  }
}

TEST(ImageUtils, Magnify2xDoublesEveryPixelInPlaceAndApart) {
  const Rowsv source = {"123", "456"};
  const Rowsv expected = {"112233", "112233", "445566", "445566"};

  // In place: the block holds four times the pixels.
  TRawImagePtr image = NewRawImage(6, 4);
  ASSERT_TRUE(image->SetSize(3, 2));
  TRawImagePtr src = Picture(source);
  std::copy(src->Pixels(), src->Pixels() + 6, image->Pixels());
  EXPECT_TRUE(Magnify2x(*image));
  EXPECT_EQ(image->Width(), 6);
  EXPECT_EQ(image->Height(), 4);
  EXPECT_EQ(Rows(*image), expected);

  // Into a separate block, with the caller's sizes.
  std::vector<uint8_t> dest(24, 0);
  Magnify2x(3, 2, src->Pixels(), dest.data());
  TRawImagePtr out = NewRawImage(6, 4);
  std::copy(dest.begin(), dest.end(), out->Pixels());
  EXPECT_EQ(Rows(*out), expected);

  // Too small a block: the picture is left as it was.
  TRawImagePtr tight = Picture(source);
  EXPECT_FALSE(Magnify2x(*tight));
  EXPECT_EQ(Rows(*tight), source);
}

TEST(ImageUtils, Magnify2xInPlaceOnALargePictureMatchesTheRule) {
  const int w = 37, h = 23;
  TRawImagePtr image = NewRawImage(2 * w, 2 * h);
  ASSERT_TRUE(image->SetSize(w, h));
  for (int i = 0; i < w * h; ++i) image->Pixels()[i] = static_cast<uint8_t>(i * 31 + i / w);
  TRawImagePtr original = CloneRawImage(image.get());
  ASSERT_TRUE(Magnify2x(*image));
  for (int y = 0; y < 2 * h; ++y) {
    for (int x = 0; x < 2 * w; ++x) ASSERT_EQ(image->At(x, y), original->At(x / 2, y / 2)) << x << "," << y;
  }
}

TEST(ImageUtils, RemapThroughHouseTables) {
  TRawImagePtr source = NewRawImage(16, 16);
  for (int i = 0; i < 256; ++i) source->Pixels()[i] = static_cast<uint8_t>(i);

  // Table 0 copies the picture unchanged, and sets the destination's size from the source.
  TRawImagePtr dest = Filled(20, 20, 7);
  ASSERT_TRUE(RemapImage(source.get(), *dest, HouseColourTable(0)));
  EXPECT_EQ(dest->Width(), 16);
  EXPECT_EQ(dest->Height(), 16);
  EXPECT_EQ(PixelsOf(*dest), PixelsOf(*source));

  // Table 8 in place: index 80 becomes 0 and 81..95 become 65..79, nothing else changes.
  ASSERT_TRUE(RemapImage(source.get(), *source, HouseColourTable(8)));
  for (int i = 0; i < 256; ++i) {
    const int want = i == 80 ? 0 : (i > 80 && i <= 95) ? i - 16 : i;
    EXPECT_EQ(source->Pixels()[i], want) << i;
  }
  EXPECT_EQ(RemapColour(80, HouseColourTable(8)), 0);
  EXPECT_EQ(RemapColour(87, HouseColourTable(2)), 8);

  // No source, or a destination block too small: nothing changes.
  TRawImagePtr small = Filled(3, 3, 7);
  EXPECT_FALSE(RemapImage(source.get(), *small, HouseColourTable(1)));
  EXPECT_FALSE(RemapImage(nullptr, *small, HouseColourTable(1)));
  EXPECT_EQ(small->Width(), 3);
  EXPECT_EQ(PixelsOf(*small), std::vector<uint8_t>(9, 7));
}
