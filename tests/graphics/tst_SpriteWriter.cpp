/*
 * Writes sprite files with WriteSpriteFile and judges them by reading them back with
 * ReadSpriteHeader and DecodeFrame, not by comparing fixed bytes. Frames come from a seeded
 * pattern followed by copies each altered in a few random spots, so deltas between neighbours are
 * small but mixed. EntryField reads offset-table fields straight from the bytes to check formats,
 * references and data positions. Further tests list inputs the writer must refuse and push frames
 * to the largest size it accepts.
 */
#include <gtest/gtest.h>

#include <random>

#include "PictureText.h"
#include "graphics/SpriteFile.h"
#include "graphics/SpriteWriter.h"

using namespace picturetext;

namespace {

using Bytes = std::vector<uint8_t>;

// Each offset-table entry is 8 bytes after the 14-byte header, read little-endian: bytes 0x34 0x12
// give 0x1234.
uint32_t EntryField(const Bytes& file, size_t frame, size_t field, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(file[14 + 8 * frame + field + static_cast<size_t>(i)]) << (8 * i);
  return v;
}

// A frame that differs from `base` in a few places, so deltas have skips, fills and literals.
Bytes Varied(const Bytes& base, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes out = base;
  const size_t n = out.size();
  for (int spot = 0; spot < 3; ++spot) {
    // Three runs of 1 to 9 random bytes at random positions; len is cut to n - at so a run never
    // passes the end, and runs may overlap or repeat an old value.
    const size_t at = random() % n;
    const size_t len = std::min(n - at, static_cast<size_t>(1 + random() % 9));
    for (size_t i = 0; i < len; ++i) out[at + i] = static_cast<uint8_t>(random());
  }
  return out;
}

Bytes Pattern(size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes out(n);
  // A ramp of 0, 1, 2 changing every 7 pixels, with about one pixel in five replaced by a random
  // byte, so LCW meets both repeats and literals.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(random() % 5 == 0 ? random() : (i / 7) % 3);
  return out;
}

Bytes TestPalette() {
  // 256 colours × 3 components, each cycling through 0..63.
  Bytes palette(768);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i % 64);
  return palette;
}

}  // namespace

// Written frames decode to exactly the pixels they were written from, whatever format each was
// stored in and with or without a palette.
TEST(SpriteWriter, WrittenFramesDecodeBackInEveryFormat) {
  struct Row {
    const char* name;
    int width, height;
    std::vector<std::pair<TSpriteFrameFormat, int>> layout;  // format and key frame per frame
  };
  const std::vector<Row> rows = {
      {"one key frame", 5, 3, {{SpriteKeyFrame, -1}}},
      {"key frames only", 24, 24, {{SpriteKeyFrame, -1}, {SpriteKeyFrame, -1}, {SpriteKeyFrame, -1}}},
      {"deltas against two key frames", 12, 9,
       {{SpriteKeyFrame, -1}, {SpriteDeltaFrame, 0}, {SpriteKeyFrame, -1}, {SpriteDeltaFrame, 2}, {SpriteDeltaFrame, 0}}},
      {"a delta against a later key frame", 8, 8, {{SpriteDeltaFrame, 1}, {SpriteKeyFrame, -1}}},
      {"chains", 16, 10,
       {{SpriteKeyFrame, -1}, {SpriteDeltaFrame, 0}, {SpriteChainedFrame, -1}, {SpriteChainedFrame, -1},
        {SpriteDeltaFrame, 0}, {SpriteChainedFrame, -1}, {SpriteKeyFrame, -1}}},
      {"a frame as wide as a row of the map", 255, 1, {{SpriteKeyFrame, -1}, {SpriteDeltaFrame, 0}, {SpriteChainedFrame, -1}}},
  };
  for (const Row& row : rows) {
    for (bool withPalette : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (withPalette ? ", with palette" : ""));
      const size_t area = static_cast<size_t>(row.width * row.height);
      std::vector<TSpriteFrameSource> frames;
      for (size_t i = 0; i < row.layout.size(); ++i) {
        TSpriteFrameSource f;
        // Frame 0 is the pattern and each later frame varies the one before it, seeded by its
        // index, so every delta or chain link differs from its predecessor in only a few spots.
        f.Pixels = i == 0 ? Pattern(area, 7) : Varied(frames[i - 1].Pixels, static_cast<uint32_t>(i));
        f.Format = row.layout[i].first;
        f.KeyFrame = row.layout[i].second;
        frames.push_back(f);
      }
      const Bytes palette = withPalette ? TestPalette() : Bytes{};
      const auto file = WriteSpriteFile(row.width, row.height, frames, palette);
      ASSERT_TRUE(file.has_value());

      TSpriteHeader header;
      ASSERT_TRUE(ReadSpriteHeader(file->data(), file->size(), header));
      EXPECT_EQ(header.FrameCount, static_cast<int>(frames.size()));
      EXPECT_EQ(header.Width, row.width);
      EXPECT_EQ(header.Height, row.height);
      EXPECT_EQ((header.Flags & SpriteLayout::PaletteFlag) != 0, withPalette);
      if (withPalette) {
        // The palette follows the offset table directly, at 14 + 8 × frame count.
        const size_t at = 14 + 8 * frames.size();
        EXPECT_EQ(Bytes(file->begin() + static_cast<std::ptrdiff_t>(at), file->begin() + static_cast<std::ptrdiff_t>(at + 768)), palette);
      }
      for (size_t k = 0; k < frames.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(EntryField(*file, k, SpriteLayout::EntryFormat, 1), frames[k].Format);
        TRawImagePtr decoded = DecodeFrame(*file, static_cast<int>(k));
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(PixelsOf(*decoded), frames[k].Pixels);
      }
      // One past the last frame decodes to nothing.
      EXPECT_EQ(DecodeFrame(*file, static_cast<int>(frames.size())), nullptr);
    }
  }
}

// The references are what a reader of the game's files expects: a delta names its key frame's data
// position, a chained frame the index of its chain's first frame.
TEST(SpriteWriter, ReferencesNameTheKeyFramePositionAndTheChainStart) {
  const Bytes a = Pattern(36, 1), b = Varied(a, 2), c = Varied(b, 3), d = Varied(c, 4);
  // Frame 2 is a delta against frame 1 and frames 3 and 4 chain on from it; frame 4 reuses a's
  // pixels, so its delta against d may differ in many places.
  const std::vector<TSpriteFrameSource> frames = {
      {a, SpriteKeyFrame, -1}, {b, SpriteKeyFrame, -1}, {c, SpriteDeltaFrame, 1},
      {d, SpriteChainedFrame, -1}, {a, SpriteChainedFrame, -1}};
  const auto file = WriteSpriteFile(6, 6, frames);
  ASSERT_TRUE(file.has_value());
  // A delta's reference is the 3-byte data position of its key frame, not the key frame's index.
  EXPECT_EQ(EntryField(*file, 2, SpriteLayout::EntryReference, 3), EntryField(*file, 1, SpriteLayout::EntryDataOffset, 3));
  // Both chained frames name index 2, the delta that starts their chain, rather than the frame
  // just before them.
  EXPECT_EQ(EntryField(*file, 3, SpriteLayout::EntryReference, 3), 2u);
  EXPECT_EQ(EntryField(*file, 4, SpriteLayout::EntryReference, 3), 2u);
  // Frame data follows the table in frame order.
  EXPECT_EQ(EntryField(*file, 0, SpriteLayout::EntryDataOffset, 3), 14u + 8 * 5);
  // Strictly increasing positions mean each frame has its own data, laid out in frame order.
  for (size_t k = 1; k < frames.size(); ++k) {
    EXPECT_GT(EntryField(*file, k, SpriteLayout::EntryDataOffset, 3), EntryField(*file, k - 1, SpriteLayout::EntryDataOffset, 3));
  }
}

TEST(SpriteWriter, RefusesWhatCannotBeStored) {
  const Bytes four(4, 1);
  struct Row {
    const char* fault;
    int width, height;
    std::vector<TSpriteFrameSource> frames;
    Bytes palette;
  };
  // Every row must be refused: 256 × 256 = 65536 pixels is one more than the 65535 accepted below,
  // and a chained frame needs a delta before it to start its chain, so a chain first or straight
  // after a key frame is refused.
  const std::vector<Row> rows = {
      {"zero width", 0, 2, {}, {}},
      {"negative height", 2, -2, {}, {}},
      {"width beyond 16 bits", 65536, 1, {}, {}},
      {"frame larger than LCW can address", 256, 256, {}, {}},
      {"pixel count not width × height", 2, 2, {{Bytes(5, 1), SpriteKeyFrame, -1}}, {}},
      {"unknown format", 2, 2, {{four, static_cast<TSpriteFrameFormat>(0x10), -1}}, {}},
      {"delta without a key frame", 2, 2, {{four, SpriteDeltaFrame, -1}}, {}},
      {"delta against itself", 2, 2, {{four, SpriteKeyFrame, -1}, {four, SpriteDeltaFrame, 1}}, {}},
      {"delta against a delta", 2, 2,
       {{four, SpriteKeyFrame, -1}, {four, SpriteDeltaFrame, 0}, {four, SpriteDeltaFrame, 1}}, {}},
      {"delta against a missing frame", 2, 2, {{four, SpriteKeyFrame, -1}, {four, SpriteDeltaFrame, 5}}, {}},
      {"chain at the start", 2, 2, {{four, SpriteChainedFrame, -1}}, {}},
      {"chain after a key frame", 2, 2, {{four, SpriteKeyFrame, -1}, {four, SpriteChainedFrame, -1}}, {}},
      {"palette of the wrong size", 2, 2, {{four, SpriteKeyFrame, -1}}, Bytes(767, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fault);
    EXPECT_FALSE(WriteSpriteFile(row.width, row.height, row.frames, row.palette).has_value());
  }
  // A file without frames is a valid, empty sprite.
  const auto empty = WriteSpriteFile(3, 3, {});
  ASSERT_TRUE(empty.has_value());
  // An empty sprite is only the 14-byte header, with no table entries and no frame data.
  EXPECT_EQ(empty->size(), 14u);
  EXPECT_EQ(DecodeFrame(*empty, 0), nullptr);
}

// Large frames: the deltas between them need skips beyond 32767, fills beyond 255 and literal runs
// beyond 127, and the key frame is a long LCW stream.
TEST(SpriteWriter, LargestFramesRoundTrip) {
  // 255 × 257 = 65535 pixels, one below the 65536 refused above.
  const int width = 255, height = 257;  // 65535 pixels
  Bytes key(static_cast<size_t>(width * height), 0);
  for (size_t i = 0; i < key.size(); i += 997) key[i] = static_cast<uint8_t>(i);
  Bytes second = key;
  second[10] ^= 1;
  // Between the changes at 10 and 50000 the delta must skip about 50000 unchanged pixels, beyond
  // 32767.
  second[50000] ^= 2;
  second[65534] ^= 3;
  Bytes third = second;
  third[33000] ^= 4;
  // 600 pixels sharing one XOR value need a fill longer than 255, and the 300 differing ones below
  // a literal run longer than 127.
  for (size_t i = 1000; i < 1600; ++i) third[i] ^= 0x5A;                     // one XOR value
  for (size_t i = 2000; i < 2300; ++i) third[i] ^= static_cast<uint8_t>(1 + i % 200);  // all different
  const std::vector<TSpriteFrameSource> frames = {
      {key, SpriteKeyFrame, -1}, {second, SpriteDeltaFrame, 0}, {third, SpriteChainedFrame, -1}};
  const auto file = WriteSpriteFile(width, height, frames, TestPalette());
  ASSERT_TRUE(file.has_value());
  for (size_t k = 0; k < frames.size(); ++k) {
    SCOPED_TRACE(k);
    TRawImagePtr decoded = DecodeFrame(*file, static_cast<int>(k));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(PixelsOf(*decoded), frames[k].Pixels);
  }
}
