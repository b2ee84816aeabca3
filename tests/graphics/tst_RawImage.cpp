/*
 * Tests a raw picture: a pixel block allocated at creation whose width and height can later shrink
 * or reshape within that block, with rows laid out at the current width. Creation refuses negative
 * sizes and accepts exactly 4096 × 4096 but not 8192 × 2049. Filling and cloning touch only the
 * current width × height pixels, and a clone gets its own block sized to that area.
 */
#include <gtest/gtest.h>

#include "PictureText.h"
#include "graphics/RawImage.h"

using namespace picturetext;

TEST(RawImage, NewPictureHasItsSizeAsCapacityAndStartsAsColourZero) {
  struct Row {
    int width, height;
  };
  for (const Row& row : std::vector<Row>{{1, 1}, {24, 24}, {7, 3}, {0, 5}, {5, 0}, {200, 200}}) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    TRawImagePtr image = NewRawImage(row.width, row.height);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), row.width);
    EXPECT_EQ(image->Height(), row.height);
    // Capacity is the block's pixel count, set at creation; here it equals width × height, so 0 ×
    // 5 gives an empty picture rather than a refusal.
    EXPECT_EQ(image->Capacity(), row.width * row.height);
    EXPECT_EQ(PixelsOf(*image), std::vector<uint8_t>(static_cast<size_t>(row.width * row.height), 0));
  }
}

TEST(RawImage, NewPictureRefusesNegativeAndHugeSizes) {
  struct Row {
    int width, height;
  };
  // Sizes from a damaged file must not become a crash or an allocation of gigabytes.
  for (const Row& row : std::vector<Row>{{-1, 5}, {5, -1}, {65535, 65535}, {INT32_MAX, 2}, {1 << 13, (1 << 11) + 1}}) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    EXPECT_EQ(NewRawImage(row.width, row.height), nullptr);
  }
  EXPECT_NE(NewRawImage(1 << 12, 1 << 12), nullptr);  // exactly the limit
}

TEST(RawImage, SetSizeStaysWithinTheBlock) {
  TRawImagePtr image = NewRawImage(10, 10);
  EXPECT_TRUE(image->SetSize(20, 5));
  EXPECT_EQ(image->Width(), 20);
  EXPECT_EQ(image->Height(), 5);
  EXPECT_TRUE(image->SetSize(3, 7));
  // Size is the current 3 × 7 = 21 pixels while Capacity stays at the 100 allocated, which is why
  // the earlier 20 × 5 = 100 was accepted.
  EXPECT_EQ(image->Size(), 21u);
  EXPECT_EQ(image->Capacity(), 100);

  // Refused sizes leave the picture as it was.
  EXPECT_FALSE(image->SetSize(11, 10));
  EXPECT_FALSE(image->SetSize(-1, 0));
  EXPECT_FALSE(image->SetSize(0x10000, 0x10000));  // the product overflows 32 bits
  EXPECT_EQ(image->Width(), 3);
  EXPECT_EQ(image->Height(), 7);
}

TEST(RawImage, RowsFollowTheCurrentWidth) {
  TRawImagePtr image = NewRawImage(4, 4);
  ASSERT_TRUE(image->SetSize(2, 3));
  image->Fill(0);
  image->At(1, 2) = 9;
  // With width 2, pixel (1, 2) is at 2 × 2 + 1 = 5 in the block, not at 4 × 2 + 1 as the width at
  // creation would place it.
  EXPECT_EQ(image->Pixels()[2 * 2 + 1], 9);
  EXPECT_EQ(Rows(*image), (std::vector<std::string>{"00", "00", "09"}));
}

TEST(RawImage, FillWritesOnlyThePixelsInUse) {
  TRawImagePtr image = NewRawImage(4, 4);
  ASSERT_TRUE(image->SetSize(3, 2));
  image->Fill(7);
  // Of the 16 pixels in the block only the first 3 × 2 = 6 are in use; the other 10 keep the zeros
  // from creation.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(image->Pixels()[i], i < 6 ? 7 : 0) << i;
}

TEST(RawImage, CloneIsAnIndependentCopyOfThePixelsInUse) {
  TRawImagePtr image = Picture({"123", "456"});
  TRawImagePtr clone = CloneRawImage(image.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(Rows(*clone), Rows(*image));
  clone->At(0, 0) = 9;
  EXPECT_EQ(image->At(0, 0), 1);

  // A work area shrunk within a larger block clones to its current size only.
  TRawImagePtr area = Filled(10, 10, 3);
  ASSERT_TRUE(area->SetSize(2, 2));
  TRawImagePtr small = CloneRawImage(area.get());
  // A capacity of 4 shows the clone's block is only 2 × 2, not the 100 pixels behind the source.
  EXPECT_EQ(small->Capacity(), 4);
  EXPECT_EQ(Rows(*small), (std::vector<std::string>{"33", "33"}));

  EXPECT_EQ(CloneRawImage(nullptr), nullptr);
}
