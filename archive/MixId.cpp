/*
 * Computes the case-insensitive 32-bit ids that archives store in place of entry names.
 */
#include "archive/MixId.h"

std::string MixUpperCase(const std::string& name) {
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

uint32_t MixId(const std::string& name) {
  const std::string upper = MixUpperCase(name);
  uint32_t id = 0;
  for (size_t i = 0; i < upper.size(); i += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4 && i + k < upper.size(); ++k)
      word |= static_cast<uint32_t>(static_cast<uint8_t>(upper[i + k])) << (8 * k);
    // Rotate left by one, then add; e.g. "ab" is the single word 0x4241, so its id is 0x4241.
    id = ((id << 1) | (id >> 31)) + word;
  }
  return id;
}
