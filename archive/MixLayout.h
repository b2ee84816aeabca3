#pragma once
// Byte layout of MIX archives, in both the plain and the encrypted form.
//
// Plain layout: count (2 bytes), body size (4 bytes), count index entries of 12 bytes, the body.
// Encrypted layout: flags (4 bytes, bit 17 set, low 16 bits 0), the 80-byte key block, the index
// block enciphered with Blowfish and padded to a multiple of 8 bytes, the body.
// Every field is little-endian.

#include <cstddef>
#include <cstdint>

#include "archive/KeyBlock.h"

namespace MixLayout {

// Plain header: count and body size.
constexpr size_t CountOffset = 0;
constexpr size_t CountSize = 2;
constexpr size_t BodySizeOffset = 2;
constexpr size_t HeaderSize = 6;

// One index entry: id, offset of the data from the start of the body, size.
constexpr size_t EntrySize = 12;
constexpr size_t EntryIdOffset = 0;
constexpr size_t EntryOffsetOffset = 4;
constexpr size_t EntrySizeOffset = 8;

// The largest count the 2-byte field holds.
constexpr uint32_t MaxCount = 0xFFFF;

// Encrypted layout.
constexpr size_t FlagsOffset = 0;
constexpr size_t FlagsSize = 4;
constexpr uint32_t EncryptedFlag = 0x00020000;  // bit 17
constexpr size_t KeyBlockOffset = 4;
constexpr size_t IndexBlockOffset = KeyBlockOffset + ::KeyBlockSize;  // 84
constexpr size_t CipherBlockSize = 8;

// The entry the archive builder appends with the names of all files.
constexpr uint32_t NamesEntryId = 0x7FFFFFFF;

// Size of the plain index (header and entries) for count entries.
constexpr uint64_t PlainIndexSize(uint64_t count) { return HeaderSize + EntrySize * count; }

// Size S of the encrypted index block: the plain index rounded up to a multiple of 8.
constexpr uint64_t EncryptedIndexSize(uint64_t count) {
  return (PlainIndexSize(count) + CipherBlockSize - 1) / CipherBlockSize * CipherBlockSize;
}

}  // namespace MixLayout

// Little-endian field access used by the archive readers and writers.
inline uint16_t MixGet16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t MixGet32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void MixPut16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void MixPut32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
