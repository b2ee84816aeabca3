#pragma once
// Helpers for the archive tests: hexadecimal bytes and hand-made archives whose headers may lie.

#include <cstdint>
#include <string>
#include <vector>

#include "archive/Blowfish.h"
#include "archive/MixLayout.h"
#include "archive/MixWriter.h"
#include "testutil/TestUtil.h"

namespace mixtest {

inline std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
  };
  std::string clean;
  for (char c : hex)
    if (c != ' ' && c != '\n') clean += c;
  for (size_t i = 0; i + 1 < clean.size(); i += 2)
    out.push_back(static_cast<uint8_t>(digit(clean[i]) * 16 + digit(clean[i + 1])));
  return out;
}

using testutil::Bytes;

inline std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct TRawEntry {
  uint32_t id;
  uint32_t offset;
  uint32_t size;
};

// A plain index (count, body size, entries) with whatever values the test wants.
inline std::vector<uint8_t> PlainIndex(uint16_t count, uint32_t bodySize, const std::vector<TRawEntry>& entries) {
  std::vector<uint8_t> index(MixLayout::HeaderSize + MixLayout::EntrySize * entries.size());
  MixPut16(index.data(), count);
  MixPut32(index.data() + 2, bodySize);
  for (size_t k = 0; k < entries.size(); ++k) {
    uint8_t* e = index.data() + MixLayout::HeaderSize + MixLayout::EntrySize * k;
    MixPut32(e, entries[k].id);
    MixPut32(e + 4, entries[k].offset);
    MixPut32(e + 8, entries[k].size);
  }
  return index;
}

// The plain layout: index, then body.
inline std::vector<uint8_t> PlainArchive(uint16_t count, const std::vector<TRawEntry>& entries,
                                         const std::vector<uint8_t>& body) {
  std::vector<uint8_t> out = PlainIndex(count, static_cast<uint32_t>(body.size()), entries);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The encrypted layout around a plain index that may disagree with itself: flags, key block for the
// default key, the index padded to whole cipher blocks and enciphered, then the body.
inline std::vector<uint8_t> EncryptedArchive(uint16_t count, const std::vector<TRawEntry>& entries,
                                             const std::vector<uint8_t>& body) {
  std::vector<uint8_t> index = PlainIndex(count, static_cast<uint32_t>(body.size()), entries);
  index.resize((index.size() + 7) / 8 * 8, 0);
  const TBlowfishKey key = DefaultBlowfishKey();
  TBlowfish cipher;
  cipher.SetKey(key.data(), key.size());
  cipher.Encrypt(index.data(), index.size(), index.data());
  std::vector<uint8_t> out(4, 0);
  MixPut32(out.data(), MixLayout::EncryptedFlag);
  const auto block = EncodeKeyBlock(key);
  out.insert(out.end(), block.begin(), block.end());
  out.insert(out.end(), index.begin(), index.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace mixtest
