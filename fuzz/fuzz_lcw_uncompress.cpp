// The LCW decoder on arbitrary data. The first two bytes give the output's room (little-endian),
// the rest is the packed data. Both buffers have exactly their size, so any access outside them is
// a sanitizer report. Decoding again with less room must give exactly that many bytes, a prefix of
// the first result: the decoder's choices may not depend on the room left.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Lcw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t capacity = data[0] | (data[1] << 8);
  std::vector<uint8_t> packed(data + 2, data + size);
  std::vector<uint8_t> out(capacity);
  const size_t produced = LCWUncompress(packed.data(), packed.size(), out.data(), out.size());
  if (produced > capacity) std::abort();

  const size_t smaller = produced / 2;
  std::vector<uint8_t> part(smaller);
  if (LCWUncompress(packed.data(), packed.size(), part.data(), part.size()) != smaller) std::abort();
  if (smaller > 0 && std::memcmp(part.data(), out.data(), smaller) != 0) std::abort();
  return 0;
}
