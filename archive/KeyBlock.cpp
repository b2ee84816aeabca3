/*
 * Holds the game's public key and uses it to decode a key block. The modulus is built from its
 * little-endian bytes once, on first use, and the exponent is the constant 65537. DecodeKeyBlock
 * runs each input piece of the block through ModExp with that key.
 */
#include "archive/KeyBlock.h"

namespace {

// The modulus, least significant byte first.
constexpr uint8_t ModulusLE[40] = {
    0x15, 0x7f, 0x43, 0xaa, 0x3d, 0x4f, 0xfb, 0xd1, 0xe6, 0xc1, 0xb0, 0xf8, 0x6a, 0x0e,
    0xdd, 0xab, 0x4a, 0xb0, 0x82, 0x66, 0xfa, 0x54, 0xaa, 0xe8, 0xa2, 0x3f, 0x71, 0x51,
    0xd6, 0x60, 0x51, 0x56, 0xe4, 0xfc, 0x39, 0x6d, 0x08, 0xda, 0xbc, 0x51,
};
constexpr uint32_t Exponent = 0x10001;

}  // namespace

const TBigNum& PublicModulus() {
  static const TBigNum n = TBigNum::FromBytesLE(ModulusLE, sizeof ModulusLE);
  return n;
}

const TBigNum& PublicExponent() {
  static const TBigNum e(Exponent);
  return e;
}

std::array<uint8_t, KeyBlockSize> DecodeKeyBlock(const uint8_t* keyBlock) {
  constexpr size_t inBytes = KeyBlockInBytes(PublicKeyBits);
  constexpr size_t outBytes = KeyBlockOutBytes(PublicKeyBits);
  std::array<uint8_t, KeyBlockSize> result{};
  size_t out = 0;
  // With 40-byte input pieces the loop runs for offsets 0 and 40 only; the two 39-byte outputs
  // fill bytes 0 to 77, and bytes 78 and 79 stay zero.
  for (size_t at = 0; at + inBytes <= KeyBlockSize; at += inBytes) {
    const TBigNum c = TBigNum::FromBytesLE(keyBlock + at, inBytes);
    const TBigNum m = TBigNum::ModExp(c, PublicExponent(), PublicModulus());
    m.ToBytesLE(result.data() + out, outBytes);
    out += outBytes;
  }
  return result;
}
