#include <gtest/gtest.h>

#include <random>

#include "PictureText.h"
#include "SpriteBytes.h"
#include "graphics/SpriteFile.h"

using namespace picturetext;

namespace {

using Bytes = std::vector<uint8_t>;

// Four 2 × 2 frames: a key frame, a delta against it, and a chain of two deltas starting at frame 1.
//   frame 0: LCW literal 1 2 3 4
//   frame 1: XOR the first two pixels with 10 20       -> 11 22 03 04
//   frame 2: skip 2, XOR one pixel with 07             -> 11 22 04 04
//   frame 3: XOR four pixels with 01                   -> 10 23 05 05
const std::vector<TTestFrame> ChainFrames = {
    {0x80, {0x84, 1, 2, 3, 4, 0x80}},
    {0x40, {0x02, 0x10, 0x20, 0x80, 0, 0}, 0},
    {0x20, {0x82, 0x01, 0x07, 0x80, 0, 0}, 1},
    {0x20, {0x00, 0x04, 0x01, 0x80, 0, 0}, 1},
};
const std::vector<Bytes> ChainPixels = {
    {1, 2, 3, 4}, {0x11, 0x22, 3, 4}, {0x11, 0x22, 4, 4}, {0x10, 0x23, 5, 5}};

void SetEntry(Bytes& file, size_t frame, size_t field, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) file[14 + 8 * frame + field + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

TEST(SpriteFile, HeaderGivesCountSizeAndFlags) {
  const Bytes file = BuildSprite(2, 2, ChainFrames, true);
  TSpriteHeader header;
  ASSERT_TRUE(ReadSpriteHeader(file.data(), file.size(), header));
  EXPECT_EQ(header.FrameCount, 4);
  EXPECT_EQ(header.Width, 2);
  EXPECT_EQ(header.Height, 2);
  EXPECT_EQ(header.Flags, SpriteLayout::PaletteFlag);
  EXPECT_FALSE(ReadSpriteHeader(file.data(), 13, header));
}

// Every frame of the chain file decodes to its pixels, with and without the palette in front of the
// data: the palette flag moves every position, frame data and key frame references alike.
TEST(SpriteFile, DecodesKeyDeltaAndChainedFramesWithAndWithoutPalette) {
  for (bool withPalette : {false, true}) {
    SCOPED_TRACE(withPalette ? "with palette" : "without palette");
    const Bytes file = BuildSprite(2, 2, ChainFrames, withPalette);
    for (size_t k = 0; k < ChainPixels.size(); ++k) {
      SCOPED_TRACE("frame " + std::to_string(k));
      TRawImagePtr frame = DecodeFrame(file, static_cast<int>(k));
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->Width(), 2);
      EXPECT_EQ(frame->Height(), 2);
      EXPECT_EQ(PixelsOf(*frame), ChainPixels[k]);
    }
  }
}

TEST(SpriteFile, FrameIndexOutsideTheCountIsNone) {
  const Bytes file = BuildSprite(2, 2, std::vector<TTestFrame>(ChainFrames.begin(), ChainFrames.begin() + 3));
  for (int k : {3, 4, 65535, -1, INT32_MIN}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(DecodeFrame(file, k), nullptr);
  }
  EXPECT_NE(DecodeFrame(file, 2), nullptr);
}

// A chained frame applies the deltas from the chain's first frame up to itself: not the ones after
// it, and not the ones before the chain's first frame.
TEST(SpriteFile, ChainStartsAtItsFirstFrameAndStopsAtTheRequestedOne) {
  // Frame 1 is a delta that is not part of the chain starting at frame 2.
  const std::vector<TTestFrame> frames = {
      {0x80, {0x84, 1, 2, 3, 4, 0x80}},
      {0x40, {0x00, 0x04, 0x40, 0x80, 0, 0}, 0},  // 41 42 43 44, outside the chain
      {0x40, {0x01, 0x08, 0x80, 0, 0}, 0},        // 09 02 03 04
      {0x20, {0x81, 0x01, 0x10, 0x80, 0, 0}, 2},  // 09 12 03 04
      {0x20, {0x83, 0x01, 0x20, 0x80, 0, 0}, 2},  // 09 12 03 24
  };
  const Bytes file = BuildSprite(2, 2, frames);
  EXPECT_EQ(PixelsOf(*DecodeFrame(file, 3)), (Bytes{9, 0x12, 3, 4}));
  EXPECT_EQ(PixelsOf(*DecodeFrame(file, 4)), (Bytes{9, 0x12, 3, 0x24}));
  EXPECT_EQ(PixelsOf(*DecodeFrame(file, 1)), (Bytes{0x41, 0x42, 0x43, 0x44}));
}

// Format bit 7 wins over bit 5; any format without either is a delta against a key frame.
TEST(SpriteFile, FormatBitsDecideTheDecoding) {
  struct Row {
    size_t frame;
    uint8_t format;
    Bytes expected;
  };
  const std::vector<Row> rows = {
      {0, 0xA0, {1, 2, 3, 4}},            // bits 7 and 5: a key frame
      {0, 0xFF, {1, 2, 3, 4}},
      {1, 0x00, {0x11, 0x22, 3, 4}},      // neither: delta against the referenced key frame
      {1, 0x10, {0x11, 0x22, 3, 4}},
      {2, 0x60, {0x11, 0x22, 4, 4}},      // bits 6 and 5: chained
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("format " + std::to_string(row.format));
    Bytes file = BuildSprite(2, 2, ChainFrames);
    file[14 + 8 * row.frame + SpriteLayout::EntryFormat] = row.format;
    TRawImagePtr frame = DecodeFrame(file, static_cast<int>(row.frame));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(PixelsOf(*frame), row.expected);
  }
}

TEST(SpriteFile, KeyFrameDecodingToNothingIsMissingButDeltasOnItAreDecoded) {
  const std::vector<TTestFrame> frames = {
      {0x80, {0x80}},                              // end marker at once: no pixels
      {0x40, {0x02, 0x05, 0x06, 0x80, 0, 0}, 0},   // 05 06 00 00 on a key frame of nothing
  };
  const Bytes file = BuildSprite(2, 2, frames);
  EXPECT_EQ(DecodeFrame(file, 0), nullptr);
  TRawImagePtr delta = DecodeFrame(file, 1);
  ASSERT_NE(delta, nullptr);
  EXPECT_EQ(PixelsOf(*delta), (Bytes{5, 6, 0, 0}));
}

TEST(SpriteFile, ShortKeyFrameLeavesTheRestColourZero) {
  const Bytes file = BuildSprite(3, 2, {{0x80, {0x82, 7, 8, 0x80}}});
  TRawImagePtr frame = DecodeFrame(file, 0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Rows(*frame), (std::vector<std::string>{"780", "000"}));
}

// Damaged files: every position or index that points outside the file, or outside the offset
// table, makes the frame missing instead of reading outside the data.
TEST(SpriteFile, DamagedFramesAreMissing) {
  struct Row {
    const char* fault;
    int frame;
    void (*damage)(Bytes&);
  };
  const std::vector<Row> rows = {
      {"header cut off", 0, [](Bytes& f) { f.resize(13); }},
      {"frame count beyond the offset table", 9,
       [](Bytes& f) { f[0] = 10; }},
      {"offset table entry cut off", 3, [](Bytes& f) { f.resize(14 + 8 * 3 + 5); }},
      {"key frame data at the end of the file", 0,
       [](Bytes& f) { SetEntry(f, 0, SpriteLayout::EntryDataOffset, static_cast<uint32_t>(f.size()), 3); }},
      {"key frame data far beyond the file", 0,
       [](Bytes& f) { SetEntry(f, 0, SpriteLayout::EntryDataOffset, 0xFFFFFF, 3); }},
      {"delta's key frame beyond the file", 1,
       [](Bytes& f) { SetEntry(f, 1, SpriteLayout::EntryReference, 0xFFFFF0, 3); }},
      {"delta data beyond the file", 1,
       [](Bytes& f) { SetEntry(f, 1, SpriteLayout::EntryDataOffset, static_cast<uint32_t>(f.size()) + 1, 3); }},
      {"chain's first frame after the requested one", 2,
       [](Bytes& f) { SetEntry(f, 2, SpriteLayout::EntryReference, 3, 3); }},
      {"chain's first frame far outside the table", 3,
       [](Bytes& f) { SetEntry(f, 3, SpriteLayout::EntryReference, 60000, 3); }},
      {"chain's key frame beyond the file", 2,
       [](Bytes& f) { SetEntry(f, 1, SpriteLayout::EntryReference, 0x7FFFFF, 3); }},
      {"a delta inside the chain beyond the file", 3,
       [](Bytes& f) { SetEntry(f, 2, SpriteLayout::EntryDataOffset, 0x800000, 3); }},
      {"palette flag moves the data beyond the file", 0, [](Bytes& f) { f[12] = 1; }},
      {"frame too large to allocate", 0,
       [](Bytes& f) { f[6] = f[7] = f[8] = f[9] = 0xFF; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fault);
    Bytes file = BuildSprite(2, 2, ChainFrames);
    row.damage(file);
    // An exact-size copy, so that reading one byte too far is a heap overflow the sanitizer sees.
    Bytes exact(file.begin(), file.end());
    EXPECT_EQ(DecodeFrame(exact, row.frame), nullptr);
  }
}

// Whatever the bytes, decoding reads and writes only inside the file and the picture (the
// sanitizers watch), and every picture has the header's frame size.
TEST(SpriteFile, TruncatedAndMutatedFilesNeverLeaveTheirBuffers) {
  const Bytes good = BuildSprite(2, 2, ChainFrames, true);
  auto decodeAll = [](const Bytes& file) {
    TSpriteHeader header;
    const bool hasHeader = ReadSpriteHeader(file.data(), file.size(), header);
    for (int k = 0; k < (hasHeader ? std::min(header.FrameCount, 64) : 1); ++k) {
      TRawImagePtr frame = DecodeFrame(file.data(), file.size(), k);
      if (frame) {
        ASSERT_EQ(frame->Width(), header.Width);
        ASSERT_EQ(frame->Height(), header.Height);
      }
    }
  };
  for (size_t cut = 0; cut <= good.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    decodeAll(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
  }
  std::mt19937 random(12345);
  const Bytes plain = BuildSprite(2, 2, ChainFrames);
  for (int round = 0; round < 3000; ++round) {
    Bytes file = plain;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) file[random() % file.size()] = static_cast<uint8_t>(random());
    decodeAll(file);
  }
  EXPECT_EQ(PixelsOf(*DecodeFrame(good, 3)), ChainPixels[3]);  // the untouched file still decodes
}

TEST(SpriteFile, ZeroSizedFramesAreNeverKeyFramesButDeltasGiveAnEmptyPicture) {
  Bytes file = BuildSprite(0, 5, {{0x80, {0x81, 1, 0x80}}, {0x40, {0x80, 0, 0}, 0}});
  EXPECT_EQ(DecodeFrame(file, 0), nullptr);
  TRawImagePtr delta = DecodeFrame(file, 1);
  ASSERT_NE(delta, nullptr);
  EXPECT_EQ(delta->Size(), 0u);
}
