/*
 * Does arithmetic on fixed 64-word numbers stored least significant word first: conversion to and
 * from little-endian bytes and hexadecimal, comparison, bit length, and modular multiplication and
 * exponentiation. Mod and MulMod both end in ReduceWords, which counts the modulus's used words
 * and hands the division to Remainder. MulMod first forms the full 128-word product in a local
 * array, so no step overflows before the reduction. ModExp is built from repeated MulMod calls.
 */
#include "archive/BigNum.h"

#include <vector>

namespace {

// Number of words in use (no leading zero words).
int UsedWords(const uint32_t* w, int count) {
  while (count > 0 && w[count - 1] == 0) --count;
  return count;
}

// Returns 32 for zero, which is why BitLength checks for zero words before calling it.
int LeadingZeros(uint32_t x) {
  int n = 0;
  while (n < 32 && !(x & (0x80000000u >> n))) ++n;
  return n;
}

// Remainder of u (m words) by v (n words, v[n-1] != 0), by long division on 32-bit digits with
// normalisation (the classic division algorithm D). Result: n words in r.
void Remainder(const uint32_t* u, int m, const uint32_t* v, int n, uint32_t* r) {
  // Both counts exclude leading zero words and v's top word is non-zero, so fewer words in u means
  // u < v, and u is itself the remainder.
  if (m < n) {
    for (int i = 0; i < n; ++i) r[i] = i < m ? u[i] : 0;
    return;
  }
  if (n == 1) {
    uint64_t rem = 0;
    // rem stays below v[0] < 2^32, so shifting it left by 32 and adding a word always fits in 64
    // bits.
    for (int i = m - 1; i >= 0; --i) rem = ((rem << 32) | u[i]) % v[0];
    r[0] = static_cast<uint32_t>(rem);
    return;
  }
  const uint64_t base = 1ull << 32;
  // Shifting both numbers left by s sets the divisor's top bit; that keeps each quotient digit
  // estimate at most two too large before the correction loop below.
  const int s = LeadingZeros(v[n - 1]);
  // Shifts are done in 64 bits so that s = 0 needs no special case.
  std::vector<uint32_t> vn(n), un(m + 1);
  for (int i = n - 1; i > 0; --i)
    vn[i] = static_cast<uint32_t>((static_cast<uint64_t>(v[i]) << s) | (static_cast<uint64_t>(v[i - 1]) >> (32 - s)));
  vn[0] = static_cast<uint32_t>(static_cast<uint64_t>(v[0]) << s);
  // un needs one more word than u, to hold the bits shifted out of u's top word.
  un[m] = static_cast<uint32_t>(static_cast<uint64_t>(u[m - 1]) >> (32 - s));
  for (int i = m - 1; i > 0; --i)
    un[i] = static_cast<uint32_t>((static_cast<uint64_t>(u[i]) << s) | (static_cast<uint64_t>(u[i - 1]) >> (32 - s)));
  un[0] = static_cast<uint32_t>(static_cast<uint64_t>(u[0]) << s);

  for (int j = m - n; j >= 0; --j) {
    // The top two words of the current window are divided by the divisor's top word to estimate
    // the next quotient digit.
    const uint64_t top = (static_cast<uint64_t>(un[j + n]) << 32) | un[j + n - 1];
    uint64_t qhat = top / vn[n - 1];
    uint64_t rhat = top % vn[n - 1];
    // Tests against the divisor's second word and lowers qhat until it fits; once rhat reaches the
    // base, the test can no longer fail, so the loop stops.
    while (qhat >= base || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat >= base) break;
    }
    // un[j .. j+n] -= qhat * vn
    int64_t borrow = 0;
    for (int i = 0; i < n; ++i) {
      const uint64_t p = qhat * vn[i];
      const int64_t t = static_cast<int64_t>(un[i + j]) - borrow - static_cast<int64_t>(p & 0xFFFFFFFFu);
      un[i + j] = static_cast<uint32_t>(t);
      // t >> 32 is an arithmetic shift, so a negative t adds one to the borrow for the next word.
      borrow = static_cast<int64_t>(p >> 32) - (t >> 32);
    }
    const int64_t t = static_cast<int64_t>(un[j + n]) - borrow;
    un[j + n] = static_cast<uint32_t>(t);
    // After the correction loop qhat can still be one too large; a negative top word shows that
    // the subtraction went below zero.
    if (t < 0) {
      // qhat was one too large: add the divisor back.
      uint64_t carry = 0;
      for (int i = 0; i < n; ++i) {
        const uint64_t sum = static_cast<uint64_t>(un[i + j]) + vn[i] + carry;
        un[i + j] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
      }
      // The carry out of the top word cancels the earlier wrap-around of the subtraction and is
      // dropped.
      un[j + n] = static_cast<uint32_t>(un[j + n] + carry);
    }
  }
  // The remainder was computed on shifted numbers; shifting it right by s restores its true value.
  for (int i = 0; i < n - 1; ++i)
    r[i] = static_cast<uint32_t>((static_cast<uint64_t>(un[i]) >> s) | (static_cast<uint64_t>(un[i + 1]) << (32 - s)));
  r[n - 1] = static_cast<uint32_t>(static_cast<uint64_t>(un[n - 1]) >> s);
}

TBigNum ReduceWords(const uint32_t* u, int m, const TBigNum& modulus) {
  const int n = UsedWords(modulus.W.data(), TBigNum::Words);
  TBigNum result;
  Remainder(u, UsedWords(u, m), modulus.W.data(), n, result.W.data());
  return result;
}

}  // namespace

TBigNum TBigNum::FromBytesLE(const uint8_t* bytes, size_t count) {
  TBigNum n;
  // For example, the bytes 01 02 give W[0] = 0x0201; bytes past the 256th are never read.
  for (size_t i = 0; i < count && i < Bytes; ++i) n.W[i / 4] |= static_cast<uint32_t>(bytes[i]) << (8 * (i % 4));
  return n;
}

void TBigNum::ToBytesLE(uint8_t* bytes, size_t count) const {
  for (size_t i = 0; i < count; ++i) bytes[i] = i < Bytes ? static_cast<uint8_t>(W[i / 4] >> (8 * (i % 4))) : 0;
}

bool TBigNum::FromHex(const std::string& hex, TBigNum& out) {
  out = TBigNum();
  if (hex.empty()) return false;
  size_t digits = 0;
  // Reads the digits from the last character, so the k-th digit from the right goes into nibble k.
  for (size_t k = hex.size(); k-- > 0;) {
    const char c = hex[k];
    uint32_t d;
    if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
    else return false;
    // Digits beyond the 512 nibbles that fit are accepted only when they are zero, so leading
    // zeros do not cause a failure.
    if (digits >= static_cast<size_t>(Words) * 8) {
      if (d != 0) return false;
    } else {
      out.W[digits / 8] |= d << (4 * (digits % 8));
    }
    ++digits;
  }
  return true;
}

std::string TBigNum::ToHex() const {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (int i = Words * 8 - 1; i >= 0; --i) {
    const uint32_t d = (W[i / 8] >> (4 * (i % 8))) & 0xF;
    // Leading zero nibbles are skipped until the first non-zero digit.
    if (d != 0 || !s.empty()) s += digits[d];
  }
  return s.empty() ? "0" : s;
}

bool TBigNum::IsZero() const { return UsedWords(W.data(), Words) == 0; }

int TBigNum::BitLength() const {
  const int used = UsedWords(W.data(), Words);
  if (used == 0) return 0;
  // For example, W[0] = 0x10001 gives one used word with 15 leading zeros, so the length is 32 -
  // 15 = 17.
  return (used - 1) * 32 + (32 - LeadingZeros(W[used - 1]));
}

int TBigNum::Compare(const TBigNum& other) const {
  // Words are compared from the most significant down, so the first difference decides the result.
  for (int i = Words - 1; i >= 0; --i)
    if (W[i] != other.W[i]) return W[i] < other.W[i] ? -1 : 1;
  return 0;
}

TBigNum TBigNum::Mod(const TBigNum& a, const TBigNum& m) { return ReduceWords(a.W.data(), Words, m); }

TBigNum TBigNum::MulMod(const TBigNum& a, const TBigNum& b, const TBigNum& m) {
  const int na = UsedWords(a.W.data(), Words), nb = UsedWords(b.W.data(), Words);
  std::array<uint32_t, 2 * Words> product{};
  for (int i = 0; i < na; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < nb; ++j) {
      const uint64_t t = static_cast<uint64_t>(a.W[i]) * b.W[j] + product[i + j] + carry;
      product[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    // Assigning is correct here: row i - 1 wrote at most up to index i - 1 + nb, so product[i +
    // nb] is still zero.
    product[i + nb] = static_cast<uint32_t>(carry);
  }
  return ReduceWords(product.data(), 2 * Words, m);
}

TBigNum TBigNum::ModExp(const TBigNum& base, const TBigNum& exponent, const TBigNum& modulus) {
  if (exponent.IsZero() || modulus.IsZero() || base.Compare(modulus) >= 0 || exponent.Compare(modulus) >= 0)
    return TBigNum(1);
  // Starting from base accounts for the exponent's top bit. For 0x10001 the loop squares 16 times,
  // for bits 15 down to 0, and multiplies once, at bit 0.
  TBigNum result = base;
  for (int bit = exponent.BitLength() - 2; bit >= 0; --bit) {
    result = MulMod(result, result, modulus);
    if (exponent.Bit(bit)) result = MulMod(result, base, modulus);
  }
  return result;
}
