#pragma once
// The key block of an encrypted archive: the Blowfish key of the index, hidden with a public-key
// transform. Reading needs only the public key held here.

#include <array>
#include <cstddef>
#include <cstdint>

#include "archive/BigNum.h"

constexpr size_t KeyBlockSize = 80;
constexpr size_t BlowfishKeySize = 56;

// The game's public key: a 40-byte modulus, the exponent 65537 and the stored bit length 318, which
// gives input pieces of 40 bytes and output pieces of 39 bytes.
constexpr int PublicKeyBits = 318;
const TBigNum& PublicModulus();
const TBigNum& PublicExponent();

// Sizes of one key block piece for a modulus of `bits` bits.
constexpr size_t KeyBlockInBytes(int bits) { return static_cast<size_t>((bits - 1) / 8 + 1); }
constexpr size_t KeyBlockOutBytes(int bits) { return static_cast<size_t>((bits - 1) / 8); }

// Turns an 80-byte key block into 80 bytes whose first 56 are the Blowfish key: each 40-byte piece c
// (little-endian) becomes the 39 low bytes of c^e mod n; the bytes after the decoded pieces are 0.
// A piece that is not below the modulus decodes to the byte 1 and zero bytes (no error).
std::array<uint8_t, KeyBlockSize> DecodeKeyBlock(const uint8_t* keyBlock);
