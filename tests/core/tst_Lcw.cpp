#include "core/Lcw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

#include "bench/LcwInputs.h"
#include "bench/LcwReference.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// `count` distinct bytes starting at `first`: no repeat of 3 bytes or more inside.
Bytes Distinct(size_t count, uint8_t first = 0x10) {
  Bytes out(count);
  std::iota(out.begin(), out.end(), first);
  return out;
}

std::string Hex(const Bytes& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (size_t k = 0; k < b.size(); ++k) {
    if (k) out += ' ';
    out += digits[b[k] >> 4];
    out += digits[b[k] & 15];
  }
  return out;
}

// Decodes into a buffer of exactly `capacity` bytes, so that the sanitizer sees any write past it.
Bytes Uncompress(const Bytes& packed, size_t capacity) {
  Bytes out(capacity);
  const size_t n = LCWUncompress(packed.data(), packed.size(), out.data(), capacity);
  EXPECT_LE(n, capacity);
  out.resize(n);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Encoder: exact bytes

struct EncodeCase {
  std::string name;
  Bytes input;
  Bytes expected;
};

void CheckEncodeCases(const std::vector<EncodeCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes packed = LCWCompress(c.input);
    EXPECT_EQ(Hex(packed), Hex(c.expected));
    EXPECT_LE(packed.size(), LCWMaxCompressedLength(c.input.size()));
    EXPECT_EQ(Uncompress(packed, c.input.size()), c.input);
  }
}

TEST(LcwCompress, WorkedExamplesGiveTheGameBytes) {
  CheckEncodeCases({
      {"one byte", {0x42}, {0x81, 0x42, 0x80}},
      {"abc", Text("abc"), {0x83, 0x61, 0x62, 0x63, 0x80}},
      {"abc four times: relative copy of 9 from 3 back", Text("abcabcabcabc"),
       {0x83, 0x61, 0x62, 0x63, 0x60, 0x03, 0x80}},
      {"100 zeros: fill of 98, the last byte a new literal", Bytes(100, 0),
       {0x81, 0x00, 0xFE, 0x62, 0x00, 0x00, 0x81, 0x00, 0x80}},
      {"66 zeros: run counted one short, long copy", Bytes(66, 0),
       {0x81, 0x00, 0xFF, 0x41, 0x00, 0x00, 0x00, 0x80}},
      {"67 zeros: fill of 65", Bytes(67, 0), {0x81, 0x00, 0xFE, 0x41, 0x00, 0x00, 0x81, 0x00, 0x80}},
  });
}

TEST(LcwCompress, ThresholdsOfLiteralsAndFills) {
  const Bytes d63 = Distinct(63), d64 = Distinct(64);
  CheckEncodeCases({
      {"literal run of 63 fills one command", d63, Concat({{0xBF}, d63, {0x80}})},
      {"the 64th literal byte opens a new command", d64, Concat({{0xBF}, Distinct(63), {0x81, d64[63]}, {0x80}})},
      // A run of 64 inside the input is no fill (the byte 64 ahead differs): a literal byte, then a
      // copy of 63 from one back.
      {"run of 64 is no fill", Concat({{0x41}, Bytes(64, 0x42), {0x43}}),
       {0x82, 0x41, 0x42, 0xFC, 0x01, 0x00, 0x81, 0x43, 0x80}},
      {"run of 65 is a fill", Concat({{0x41}, Bytes(65, 0x42), {0x43}}),
       {0x81, 0x41, 0xFE, 0x41, 0x00, 0x42, 0x81, 0x43, 0x80}},
      {"run reaching the end leaves its last byte", Concat({{0x41}, Bytes(66, 0x42)}),
       {0x81, 0x41, 0xFE, 0x41, 0x00, 0x42, 0x81, 0x42, 0x80}},
      {"run of 65 reaching the end counts 64 and is copied", Concat({{0x41}, Bytes(65, 0x42)}),
       {0x82, 0x41, 0x42, 0xFD, 0x01, 0x00, 0x80}},
      // After a fill the fill test comes first again: two fills back to back.
      {"fill after fill", Concat({{0x41}, Bytes(70, 0x42), Bytes(70, 0x43), {0x44}}),
       {0x81, 0x41, 0xFE, 0x46, 0x00, 0x42, 0xFE, 0x46, 0x00, 0x43, 0x81, 0x44, 0x80}},
      // A fill closes the literal command: the next literal byte opens a new one.
      {"literal after fill", Concat({{0x41}, Bytes(65, 0x42), {0x43, 0x44}}),
       {0x81, 0x41, 0xFE, 0x41, 0x00, 0x42, 0x82, 0x43, 0x44, 0x80}},
  });
}

TEST(LcwCompress, ThresholdsOfCopies) {
  const Bytes d10 = Distinct(10), d11 = Distinct(11), d64 = Distinct(64), d65 = Distinct(65);
  const Bytes xyz = Text("XYZ");
  CheckEncodeCases({
      {"copy of 10 is relative", Concat({d10, d10, {0x01}}),
       Concat({{0x8A}, d10, {0x70, 0x0A, 0x81, 0x01, 0x80}})},
      {"copy of 11 is absolute", Concat({d11, d11, {0x01}}),
       Concat({{0x8B}, d11, {0xC8, 0x00, 0x00, 0x81, 0x01, 0x80}})},
      {"copy of 64 is medium", Concat({d64, d64}),
       Concat({{0xBF}, Distinct(63), {0x81, d64[63], 0xFD, 0x00, 0x00, 0x80}})},
      {"copy of 65 is long", Concat({d65, d65}),
       Concat({{0xBF}, Distinct(63), {0x82, d65[63], d65[64], 0xFF, 0x41, 0x00, 0x00, 0x00, 0x80}})},
      // "XYZ", a fill of zeros, then "XYZ" again 4095 or 4096 bytes after the first.
      {"distance 4095 is relative", Concat({xyz, Bytes(4092, 0), xyz}),
       {0x83, 'X', 'Y', 'Z', 0xFE, 0xFC, 0x0F, 0x00, 0x0F, 0xFF, 0x80}},
      {"distance 4096 is absolute", Concat({xyz, Bytes(4093, 0), xyz}),
       {0x83, 'X', 'Y', 'Z', 0xFE, 0xFD, 0x0F, 0x00, 0xC0, 0x00, 0x00, 0x80}},
      // Overlap: a copy from one back repeats the previous byte.
      {"copy overlapping the bytes being coded", Bytes(9, 0x07), {0x81, 0x07, 0x50, 0x01, 0x80}},
  });
}

TEST(LcwCompress, PicksTheLongestMatchThenTheNearest) {
  CheckEncodeCases({
      // The last "abc" matches 3 bytes at 0 and at 4: the nearer one (4 back) wins.
      {"equal lengths go to the nearest", Text("abcXabcYabc"),
       Concat({{0x84}, Text("abcX"), {0x00, 0x04, 0x81, 'Y', 0x00, 0x04, 0x80}})},
      // The last "abcd" matches 4 bytes at 0 but only 3 at 5: the longer one wins though farther.
      {"a longer match wins over a nearer one", Text("abcdQabcRabcd"),
       Concat({{0x85}, Text("abcdQ"), {0x00, 0x05, 0x81, 'R', 0x10, 0x09, 0x80}})},
      // Matches of two bytes are literals.
      {"two-byte matches stay literal", Text("abXabYab"), Concat({{0x88}, Text("abXabYab"), {0x80}})},
  });
}

TEST(LcwCompress, EqualsTheStraightforwardEncoderOnManyInputs) {
  struct Input {
    std::string name;
    Bytes data;
  };
  std::vector<Input> inputs;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    const size_t n = 1 + rng() % 3000;
    const unsigned alphabets[] = {2, 3, 4, 16, 256};
    inputs.push_back({"random " + std::to_string(seed), lcwinputs::RandomBytes(n, seed, alphabets[seed % 5])});
  }
  // Full chunks with long chains of equal prefixes: the search goes through every chain it keeps.
  for (uint32_t seed : {1u, 2u}) {
    inputs.push_back({"8192 bytes of 2 values", lcwinputs::RandomBytes(8192, seed, 2)});
    inputs.push_back({"8192 bytes of 5 values", lcwinputs::RandomBytes(8192, seed, 5)});
  }
  const Bytes terrain = lcwinputs::BusyTerrainGrid(7);
  for (size_t chunk = 0; chunk < 6; ++chunk)
    inputs.push_back({"terrain chunk " + std::to_string(chunk), lcwinputs::Chunk(terrain, chunk)});
  inputs.push_back({"long runs", lcwinputs::LongRuns(6000, 9)});
  inputs.push_back({"short patterns", lcwinputs::ShortPatterns(6000, 11)});
  inputs.push_back({"sprite frame", lcwinputs::SpriteFrame(48, 40, 13)});
  // Long matches far back and long copies (beyond 64 bytes, beyond the relative window).
  const Bytes block = lcwinputs::RandomBytes(700, 17);
  inputs.push_back({"far repeats", Concat({block, lcwinputs::RandomBytes(5000, 19), block, block})});

  for (const auto& in : inputs) {
    SCOPED_TRACE(in.name);
    const Bytes ours = LCWCompress(in.data);
    const Bytes reference = lcwref::Compress(in.data);
    ASSERT_EQ(ours, reference);
    EXPECT_EQ(Uncompress(ours, in.data.size()), in.data);
  }
}

TEST(LcwCompress, RoundTripsAtEveryLengthNearTheThresholds) {
  // Every length from 1 to 140 of a few kinds of content: each decodes back to itself and is
  // byte for byte the straightforward encoder's output.
  for (size_t n = 1; n <= 140; ++n) {
    const Bytes kinds[] = {Bytes(n, 0x33), lcwinputs::RandomBytes(n, static_cast<uint32_t>(n), 3),
                           lcwinputs::ShortPatterns(n, static_cast<uint32_t>(n))};
    for (const auto& data : kinds) {
      SCOPED_TRACE("length " + std::to_string(n) + ": " + Hex(data));
      const Bytes packed = LCWCompress(data);
      ASSERT_EQ(packed, lcwref::Compress(data));
      ASSERT_EQ(Uncompress(packed, n), data);
    }
  }
}

TEST(LcwCompress, LongestInputRoundTripsAndLongerOnesAreRefused) {
  Bytes data = Concat({lcwinputs::RandomBytes(30000, 23, 4), Bytes(20000, 9), lcwinputs::ShortPatterns(15535, 29)});
  ASSERT_EQ(data.size(), LCWMaxInputLength);
  const Bytes packed = LCWCompress(data);
  EXPECT_EQ(Uncompress(packed, data.size()), data);

  // One byte more: positions past 65535 cannot be named, so nothing is written rather than
  // offsets cut to 16 bits.
  data.push_back(1);
  EXPECT_TRUE(LCWCompress(data).empty());
  Bytes dest(LCWMaxCompressedLength(data.size()), 0xAB);
  EXPECT_EQ(LCWCompress(data.data(), data.size(), dest.data()), 0u);
  EXPECT_EQ(std::count(dest.begin(), dest.end(), 0xAB), static_cast<std::ptrdiff_t>(dest.size()));

  // An empty input gives the end marker alone.
  EXPECT_EQ(Hex(LCWCompress(Bytes{})), "80");
}

TEST(LcwCompress, WorstCaseOutputStaysWithinTheStatedBound) {
  // Single literal bytes between 3-byte copies from more than 4095 bytes back cost 5 bytes per 4:
  // far more than one byte per 63 of growth. The first part holds K distinct triples A B C, each
  // followed by 0xFF; after 4100 zeros come K units FE A B C, where FE A B never occurred before
  // (a literal) and A B C matches only its first occurrence, 3 bytes long (medium copy).
  constexpr size_t K = 5000;
  Bytes data;
  auto triple = [](size_t k) {
    return Bytes{static_cast<uint8_t>(1 + k % 250), static_cast<uint8_t>(1 + (k / 250) % 250), 0x77};
  };
  for (size_t k = 0; k < K; ++k) {
    const Bytes t = triple(k);
    data.insert(data.end(), t.begin(), t.end());
    data.push_back(0xFF);
  }
  data.insert(data.end(), 4100, 0);
  for (size_t k = 0; k < K; ++k) {
    data.push_back(0xFE);
    const Bytes t = triple(k);
    data.insert(data.end(), t.begin(), t.end());
  }
  const Bytes packed = LCWCompress(data);
  EXPECT_GT(packed.size(), data.size() + data.size() / 63 + 2);  // the literal-only estimate is too small
  EXPECT_LE(packed.size(), LCWMaxCompressedLength(data.size()));
  EXPECT_EQ(Uncompress(packed, data.size()), data);
}

// ---------------------------------------------------------------------------------------------
// Decoder: valid streams, and streams the encoder never writes

struct DecodeCase {
  std::string name;
  Bytes stream;
  size_t capacity;
  Bytes expected;
};

TEST(LcwUncompress, DecodesEveryCommandAndStopsAtCapacityOrEnd) {
  const std::vector<DecodeCase> cases = {
      {"literal", {0x83, 1, 2, 3, 0x80}, 10, {1, 2, 3}},
      {"short copy overlapping", {0x81, 5, 0x50, 0x01, 0x80}, 20, Bytes(9, 5)},
      {"medium copy", {0x82, 1, 2, 0xC1, 0x00, 0x00, 0x80}, 20, {1, 2, 1, 2, 1, 2}},
      {"fill", {0x81, 1, 0xFE, 0x04, 0x00, 0x09, 0x80}, 20, {1, 9, 9, 9, 9}},
      {"long copy", {0x82, 1, 2, 0xFF, 0x05, 0x00, 0x00, 0x00, 0x80}, 20, {1, 2, 1, 2, 1, 2, 1}},
      {"absolute copy overlapping", {0x82, 1, 2, 0xC1, 0x01, 0x00, 0x80}, 20, {1, 2, 2, 2, 2, 2}},
      {"data after the end marker is ignored", {0x81, 1, 0x80, 0x81, 2}, 20, {1}},
      {"no end marker: stops at the end of the data", {0x82, 1, 2}, 20, {1, 2}},
      {"empty data", {}, 20, {}},
      {"zero capacity", {0x81, 1, 0x80}, 0, {}},
      {"literal cut at capacity", {0x85, 1, 2, 3, 4, 5, 0x80}, 3, {1, 2, 3}},
      {"literal cut at capacity needs only the bytes it keeps", {0x85, 1, 2, 3}, 3, {1, 2, 3}},
      {"fill cut at capacity", {0xFE, 0xFF, 0xFF, 0x07, 0x80}, 4, {7, 7, 7, 7}},
      {"short copy cut at capacity", {0x81, 5, 0x70, 0x01}, 4, {5, 5, 5, 5}},
      {"medium copy cut at capacity", {0x81, 5, 0xFD, 0x00, 0x00}, 6, Bytes(6, 5)},
      {"long copy cut at capacity", {0x81, 5, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, 5, Bytes(5, 5)},
      {"end marker not needed when the output is full", {0x82, 1, 2, 0x82, 3, 4}, 2, {1, 2}},
      {"fill of 0 writes nothing", {0x81, 1, 0xFE, 0x00, 0x00, 0x09, 0x81, 2, 0x80}, 20, {1, 2}},
      {"long copy of 0 writes nothing", {0x81, 1, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x81, 2, 0x80}, 20, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(Uncompress(c.stream, c.capacity)), Hex(c.expected));
  }
}

TEST(LcwUncompress, StopsAtTheFirstInvalidCommandKeepingWhatCameBefore) {
  const std::vector<DecodeCase> cases = {
      // Relative copies: a distance of 0 would copy the byte being written, one beyond the output
      // start would read before the buffer.
      {"relative distance 0", {0x81, 1, 0x00, 0x00, 0x81, 2}, 20, {1}},
      {"relative copy reaching before the start", {0x82, 1, 2, 0x00, 0x03, 0x81, 9}, 20, {1, 2}},
      {"relative copy as the first command", {0x0F, 0xFF}, 20, {}},
      {"relative distance 4095 with little output", {0x81, 1, 0x0F, 0xFF}, 20, {1}},
      // Absolute copies from bytes not yet written.
      {"medium offset at the output end", {0x82, 1, 2, 0xC0, 0x02, 0x00, 0x81, 9}, 20, {1, 2}},
      {"medium offset far beyond", {0x81, 1, 0xC0, 0xFF, 0xFF}, 20, {1}},
      {"long offset at the output end", {0x81, 1, 0xFF, 0x03, 0x00, 0x01, 0x00}, 20, {1}},
      {"medium copy as the first command", {0xC0, 0x00, 0x00}, 20, {}},
      // Commands cut off by the end of the data.
      {"truncated literal", {0x81, 1, 0x84, 2, 3}, 20, {1}},
      {"truncated relative copy", {0x81, 1, 0x10}, 20, {1}},
      {"truncated medium copy", {0x81, 1, 0xC0, 0x00}, 20, {1}},
      {"truncated fill", {0x81, 1, 0xFE, 0x05, 0x00}, 20, {1}},
      {"truncated long copy", {0x81, 1, 0xFF, 0x05, 0x00, 0x00}, 20, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(Uncompress(c.stream, c.capacity)), Hex(c.expected));
  }
}

TEST(LcwUncompress, RandomDataNeverLeavesItsBuffers) {
  // Buffers of exact size: the sanitizer turns any stray access into a failure. Every result must
  // also be a prefix-consistent decode: decoding again with a smaller capacity gives a prefix.
  std::mt19937 rng(99);
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    const Bytes stream = lcwinputs::RandomBytes(rng() % 64, rng());
    const size_t capacity = rng() % 300;
    const Bytes full = Uncompress(stream, capacity);
    const size_t smaller = full.empty() ? 0 : rng() % full.size();
    const Bytes part = Uncompress(stream, smaller);
    ASSERT_EQ(part, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(part.size())));
  }
}

TEST(LcwUncompress, TruncatedValidStreamsGiveAPrefix) {
  const Bytes data = Concat({lcwinputs::SpriteFrame(30, 20, 3), Bytes(100, 4), lcwinputs::ShortPatterns(300, 5)});
  const Bytes packed = LCWCompress(data);
  for (size_t cut = 0; cut < packed.size(); ++cut) {
    SCOPED_TRACE(cut);
    const Bytes head(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut));
    const Bytes out = Uncompress(head, data.size());
    ASSERT_LE(out.size(), data.size());
    ASSERT_EQ(out, Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(out.size())));
  }
}

// ---------------------------------------------------------------------------------------------
// Chunk streams

TEST(LcwChunks, TerrainImagePacksIntoSixChunksAndBack) {
  const Bytes image = lcwinputs::BusyTerrainGrid(3);
  const Bytes stream = LCWPackChunks(image.data(), image.size(), 8192);
  size_t at = 0, chunks = 0;
  while (at + 4 <= stream.size()) {
    const size_t packed = stream[at] | (stream[at + 1] << 8);
    const size_t plain = stream[at + 2] | (stream[at + 3] << 8);
    SCOPED_TRACE(chunks);
    EXPECT_EQ(plain, 8192u);
    const Bytes data(stream.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     stream.begin() + static_cast<std::ptrdiff_t>(at + 4 + packed));
    EXPECT_EQ(data, LCWCompress(lcwinputs::Chunk(image, chunks)));
    at += 4 + packed;
    ++chunks;
  }
  EXPECT_EQ(at, stream.size());
  EXPECT_EQ(chunks, 6u);
  Bytes out(49152);
  EXPECT_EQ(LCWUnpackChunks(stream.data(), stream.size(), out.data(), out.size()), 49152u);
  EXPECT_EQ(out, image);
}

TEST(LcwChunks, LastPieceMayBeShorterAndEmptySourceGivesNothing) {
  const Bytes data = lcwinputs::RandomBytes(10000, 8, 5);
  const Bytes stream = LCWPackChunks(data.data(), data.size(), 8192);
  const size_t first = stream[0] | (stream[1] << 8);
  ASSERT_GT(stream.size(), first + 8);
  EXPECT_EQ(stream[4 + first + 2] | (stream[4 + first + 3] << 8), 10000 - 8192);
  Bytes out(data.size());
  EXPECT_EQ(LCWUnpackChunks(stream.data(), stream.size(), out.data(), out.size()), data.size());
  EXPECT_EQ(out, data);

  EXPECT_TRUE(LCWPackChunks(data.data(), 0, 8192).empty());
  EXPECT_EQ(LCWUnpackChunks(nullptr, 0, out.data(), out.size()), 0u);
}

TEST(LcwChunks, ChunkSizeOutsideTheHeaderRangeIsLimited) {
  // A chunk of 60000 bytes could need more than 65535 compressed bytes, which its header cannot
  // hold; such sizes (and 0, which would never advance) fall back to the largest safe one.
  const Bytes data = lcwinputs::RandomBytes(60000, 12);
  for (size_t chunkSize : {size_t{0}, size_t{60000}}) {
    SCOPED_TRACE(chunkSize);
    const Bytes stream = LCWPackChunks(data.data(), data.size(), chunkSize);
    EXPECT_EQ(stream[2] | (stream[3] << 8), static_cast<int>(LCWMaxChunkSize));
    Bytes out(data.size());
    EXPECT_EQ(LCWUnpackChunks(stream.data(), stream.size(), out.data(), out.size()), data.size());
    EXPECT_EQ(out, data);
  }
}

TEST(LcwChunks, DamagedStreamsStayInsideTheirBuffers) {
  const Bytes data = lcwinputs::ShortPatterns(20000, 31);
  const Bytes stream = LCWPackChunks(data.data(), data.size(), 8192);

  // Capacity smaller than the data: exactly the capacity, a prefix of the data.
  for (size_t capacity : {size_t{0}, size_t{5}, size_t{8192}, size_t{8193}, size_t{19999}}) {
    SCOPED_TRACE("capacity " + std::to_string(capacity));
    Bytes out(capacity);
    ASSERT_EQ(LCWUnpackChunks(stream.data(), stream.size(), out.data(), capacity), capacity);
    EXPECT_EQ(out, Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(capacity)));
  }
  // Every truncation of the stream: a prefix of the data, never a read past the stream's end.
  for (size_t cut = 0; cut < stream.size(); cut += 7) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    const Bytes head(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes out(data.size());
    const size_t n = LCWUnpackChunks(head.data(), head.size(), out.data(), out.size());
    ASSERT_LE(n, data.size());
    ASSERT_TRUE(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n), data.begin()));
  }
  // A header claiming more data than there is.
  const Bytes lying = {0xFF, 0xFF, 0x00, 0x20, 0x83, 1, 2, 3, 0x80};
  Bytes out(100);
  EXPECT_EQ(LCWUnpackChunks(lying.data(), lying.size(), out.data(), out.size()), 3u);
}

// ---------------------------------------------------------------------------------------------
// XOR delta

struct XorCase {
  std::string name;
  Bytes buffer;
  Bytes delta;
  Bytes expected;
};

TEST(XorDelta, AppliesEveryCommandAndStopsAtTheEnd) {
  const Bytes zero8(8, 0);
  const std::vector<XorCase> cases = {
      {"word fill of 5", zero8, {0x80, 0x05, 0xC0, 0x11, 0x80, 0x00, 0x00}, {0x11, 0x11, 0x11, 0x11, 0x11, 0, 0, 0}},
      {"short fill", zero8, {0x00, 0x03, 0x0F, 0x80, 0x00, 0x00}, {0x0F, 0x0F, 0x0F, 0, 0, 0, 0, 0}},
      {"xor bytes", {1, 2, 3, 4, 5, 6, 7, 8}, {0x03, 0x01, 0x02, 0x03, 0x80, 0x00, 0x00}, {0, 0, 0, 4, 5, 6, 7, 8}},
      {"short skip", zero8, {0x83, 0x01, 0xAA, 0x80, 0x00, 0x00}, {0, 0, 0, 0xAA, 0, 0, 0, 0}},
      {"word skip", zero8, {0x80, 0x06, 0x00, 0x01, 0xAA, 0x80, 0x00, 0x00}, {0, 0, 0, 0, 0, 0, 0xAA, 0}},
      {"word xor bytes", zero8, {0x81, 0x80, 0x02, 0x80, 0x0A, 0x0B, 0x80, 0x00, 0x00}, {0, 0x0A, 0x0B, 0, 0, 0, 0, 0}},
      {"stops at the end command", zero8, {0x01, 0x01, 0x80, 0x00, 0x00, 0x01, 0x02}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"fill up to the last byte", zero8, {0x00, 0x08, 0x01, 0x80, 0x00, 0x00}, Bytes(8, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes buffer = c.buffer;
    XorDeltaApply(buffer.data(), buffer.size(), c.delta.data(), c.delta.size());
    EXPECT_EQ(Hex(buffer), Hex(c.expected));
  }
}

TEST(XorDelta, StopsBeforeACommandThatLeavesItsBuffers) {
  const Bytes zero4(4, 0);
  const std::vector<XorCase> cases = {
      {"fill past the buffer is not applied", zero4, {0x01, 0x01, 0x00, 0x04, 0x02}, {1, 0, 0, 0}},
      {"xor bytes past the buffer", zero4, {0x81, 0x04, 1, 2, 3, 4}, {0, 0, 0, 0}},
      {"short skip past the buffer, then a write", zero4, {0x85, 0x01, 0x01}, {0, 0, 0, 0}},
      {"word skip past the buffer", zero4, {0x80, 0xFF, 0x7F, 0x01, 0x01}, {0, 0, 0, 0}},
      {"word fill past the buffer", zero4, {0x80, 0x05, 0xC0, 0x11}, {0, 0, 0, 0}},
      {"word xor past the buffer", zero4, {0x80, 0x05, 0x80, 1, 2, 3, 4, 5}, {0, 0, 0, 0}},
      {"xor bytes cut off by the end of the data", zero4, {0x01, 0x07, 0x03, 0x01, 0x02}, {7, 0, 0, 0}},
      {"word xor cut off by the end of the data", zero4, {0x80, 0x03, 0x80, 0x01}, {0, 0, 0, 0}},
      {"word fill without its value", zero4, {0x80, 0x02, 0xC0}, {0, 0, 0, 0}},
      {"fill without its value", zero4, {0x00, 0x02}, {0, 0, 0, 0}},
      {"word cut off", zero4, {0x01, 0x05, 0x80, 0x00}, {5, 0, 0, 0}},
      {"no end command", zero4, {0x82, 0x02, 0x01, 0x01}, {0, 0, 1, 1}},
      {"empty data", zero4, {}, zero4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes buffer = c.buffer;
    XorDeltaApply(buffer.data(), buffer.size(), c.delta.data(), c.delta.size());
    EXPECT_EQ(Hex(buffer), Hex(c.expected));
  }
}

TEST(XorDelta, RandomDataNeverLeavesItsBuffersAndActsAsOneMask) {
  // Buffers of exact size let the sanitizer see stray accesses. Whatever the data, applying it
  // XORs the buffer with one mask that does not depend on the buffer's content: applied to zeros it
  // gives the mask, applied to any content it gives content ^ mask, applied twice nothing.
  std::mt19937 rng(5);
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    const size_t length = rng() % 200;
    const Bytes delta = lcwinputs::RandomBytes(rng() % 80, rng());
    Bytes mask(length, 0);
    XorDeltaApply(mask.data(), mask.size(), delta.data(), delta.size());
    const Bytes content = lcwinputs::RandomBytes(length, rng());
    Bytes buffer = content;
    XorDeltaApply(buffer.data(), buffer.size(), delta.data(), delta.size());
    for (size_t k = 0; k < length; ++k) ASSERT_EQ(buffer[k], content[k] ^ mask[k]) << k;
    XorDeltaApply(buffer.data(), buffer.size(), delta.data(), delta.size());
    ASSERT_EQ(buffer, content);
  }
}

TEST(XorDelta, EncoderOutputTurnsOneFrameIntoTheNext) {
  struct Pair {
    std::string name;
    Bytes from, to;
  };
  const Bytes sprite = lcwinputs::SpriteFrame(64, 64, 1);
  Bytes moved = lcwinputs::SpriteFrame(64, 64, 2);
  std::rotate(moved.begin(), moved.begin() + 3, moved.end());
  Bytes sparse(40000, 0);
  for (size_t k = 0; k < sparse.size(); k += 9000) sparse[k] = 0x44;
  Bytes longFill(40000, 0);
  std::fill(longFill.begin() + 10, longFill.begin() + 30000, 0x21);
  Bytes noisy = lcwinputs::RandomBytes(40000, 3);
  std::vector<Pair> pairs = {
      {"identical", sprite, sprite},
      {"sprite to the next frame", sprite, moved},
      {"empty to sprite", Bytes(sprite.size(), 0), sprite},
      {"one byte", {0}, {1}},
      {"last byte changes", {1, 2, 3}, {1, 2, 4}},
      {"single unchanged bytes inside a change", {0, 0, 0, 0, 0}, {1, 0, 2, 0, 3}},
      {"skips longer than a word skip", Bytes(40000, 0), sparse},
      {"fill longer than a word fill", Bytes(40000, 0), longFill},
      {"xor bytes longer than a word", Bytes(40000, 0), noisy},
      {"empty", {}, {}},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.name);
    const Bytes delta = XorDeltaEncode(p.from.data(), p.to.data(), p.from.size());
    ASSERT_GE(delta.size(), 3u);
    EXPECT_EQ(Hex(Bytes(delta.end() - 3, delta.end())), "80 00 00");
    Bytes buffer = p.from;
    XorDeltaApply(buffer.data(), buffer.size(), delta.data(), delta.size());
    EXPECT_EQ(buffer, p.to);
    if (p.from == p.to) {
      EXPECT_EQ(delta.size(), 3u);
    }
  }
}

TEST(XorDelta, EncoderUsesFillsAndSkipsForLongStretches) {
  // 1000 unchanged bytes, 300 bytes XORed by 5, 20 bytes unchanged, 1 changed: a word skip, a word
  // fill, a short skip, one XOR byte and the end.
  Bytes from(1321, 0), to(1321, 0);
  std::fill(to.begin() + 1000, to.begin() + 1300, 5);
  to[1320] = 9;
  const Bytes delta = XorDeltaEncode(from.data(), to.data(), from.size());
  EXPECT_EQ(Hex(delta), "80 E8 03 80 2C C1 05 94 01 09 80 00 00");
}

}  // namespace
