/*
 * Checks the conversion between a Blowfish key and the archive's key block. Decoding the fixed
 * block must yield the bytes 1 up to BlowfishKeySize followed by zeros, and encoding the default
 * key must reproduce that block exactly. Any other key must survive encoding and decoding, with
 * zeros after it. A 40-byte input piece whose value is not below the modulus decodes to the value
 * one, leaving the other piece untouched; the piece sizes for the public key length are pinned.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MixTestUtil.h"
#include "archive/KeyBlock.h"
#include "archive/MixWriter.h"

using mixtest::Hex;

namespace {

// The format's published vector: the key 01..38 followed by 22 zero bytes.
const char* const VectorBlock =
    "a81050ece92130e4fa43e874b3ca93fbfced294b6579e5533bc856ba9d7c47e5fded8790990a7d3e"
    "412e66cf238be23098086c0455ebdf46aa0e9346f93a3515462c579b773b09683938302aa360ce46";

// KeyBlockSize bytes holding 1, 2, 3 and onwards up to BlowfishKeySize at the front, and zeros
// after them.
std::vector<uint8_t> VectorKey() {
  std::vector<uint8_t> key(KeyBlockSize, 0);
  for (size_t i = 0; i < BlowfishKeySize; ++i) key[i] = static_cast<uint8_t>(i + 1);
  return key;
}

TEST(KeyBlock, DecodesThePublishedVector) {
  const std::vector<uint8_t> block = Hex(VectorBlock);
  ASSERT_EQ(block.size(), KeyBlockSize);
  const auto decoded = DecodeKeyBlock(block.data());
  EXPECT_EQ(std::vector<uint8_t>(decoded.begin(), decoded.end()), VectorKey());
}

TEST(KeyBlock, EncodingReproducesThePublishedVectorAndRoundTrips) {
  const auto block = EncodeKeyBlock(DefaultBlowfishKey());
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.end()), Hex(VectorBlock));

  TBlowfishKey key{};
  // The bytes start at 0xFF, 0xFC, 0xF9 and fall by 3, so a byte decoded into the wrong place
  // would not match.
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(0xFF - 3 * i);
  const auto other = EncodeKeyBlock(key);
  const auto decoded = DecodeKeyBlock(other.data());
  EXPECT_TRUE(std::equal(key.begin(), key.end(), decoded.begin()));
  // Past the key, the decoded block must be all zero.
  EXPECT_TRUE(std::all_of(decoded.begin() + BlowfishKeySize, decoded.end(), [](uint8_t b) { return b == 0; }));
}

TEST(KeyBlock, PieceNotBelowTheModulusDecodesToOne) {
  std::vector<uint8_t> block = Hex(VectorBlock);
  // 40 bytes make exactly one input piece, as KeyBlockInBytes asserts below.
  for (size_t i = 0; i < 40; ++i) block[i] = 0xFF;  // first piece above the modulus
  const auto decoded = DecodeKeyBlock(block.data());
  // One output piece is 39 bytes: the byte 1 followed by 38 zeros.
  std::vector<uint8_t> expected(39, 0);
  expected[0] = 1;
  EXPECT_EQ(std::vector<uint8_t>(decoded.begin(), decoded.begin() + 39), expected);
  // The second piece is untouched: bytes 40..55 of the key 01..38 are 0x28..0x38.
  const std::vector<uint8_t> key = VectorKey();
  EXPECT_TRUE(std::equal(decoded.begin() + 39, decoded.end(), key.begin() + 39));

  // For the public key length, each piece takes 40 bytes in and gives 39 bytes out.
  EXPECT_EQ(KeyBlockInBytes(PublicKeyBits), 40u);
  EXPECT_EQ(KeyBlockOutBytes(PublicKeyBits), 39u);
}

}  // namespace
