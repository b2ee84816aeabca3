#pragma once
// Unsigned big numbers of up to 2048 bits, for the public-key transform of the archive key block.
//
// 64 words of 32 bits, least significant word first; byte strings are read and written least
// significant byte first. Every result is exact.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class TBigNum {
public:
  static constexpr int Words = 64;
  static constexpr int Bits = Words * 32;
  static constexpr size_t Bytes = Words * 4;

  TBigNum() = default;
  explicit TBigNum(uint32_t value) { W[0] = value; }

  // Bytes least significant first; only the first Bytes (256) count, more are ignored.
  static TBigNum FromBytesLE(const uint8_t* bytes, size_t count);
  // Writes the count least significant bytes, least significant first (zero bytes beyond Bytes).
  void ToBytesLE(uint8_t* bytes, size_t count) const;
  // Hexadecimal digits, most significant first (upper or lower case); false on a bad digit or when
  // the number does not fit.
  static bool FromHex(const std::string& hex, TBigNum& out);
  // Lower-case hexadecimal, most significant first, no leading zeros ("0" for zero).
  std::string ToHex() const;

  bool IsZero() const;
  int BitLength() const;
  bool Bit(int index) const { return (W[index / 32] >> (index % 32)) & 1u; }
  // -1, 0 or 1.
  int Compare(const TBigNum& other) const;
  bool operator==(const TBigNum& other) const { return W == other.W; }

  // a * b mod m. REQUIRES: m is not zero.
  static TBigNum MulMod(const TBigNum& a, const TBigNum& b, const TBigNum& m);
  // a mod m. REQUIRES: m is not zero.
  static TBigNum Mod(const TBigNum& a, const TBigNum& m);

  // base^exponent mod modulus, binary from the highest exponent bit down. Gives 1 instead when the
  // exponent is 0, the modulus is 0, the base is not below the modulus or the exponent is not below
  // the modulus: the archive format relies on this rule, it is no error.
  static TBigNum ModExp(const TBigNum& base, const TBigNum& exponent, const TBigNum& modulus);

  std::array<uint32_t, Words> W{};
};
