// The XOR delta both ways.
//
// Applying: the first byte gives the buffer's length, the rest is delta data. The buffer has exactly
// that size. Whatever the data, applying it must XOR the buffer with one mask that does not depend
// on the buffer's content: on zeros it gives the mask, on other content content ^ mask.
// Encoding: the input is cut into two frames of equal length; the delta built from the first to the
// second, applied to the first, must give the second.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Lcw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<uint8_t> delta(data + 1, data + size);
  const size_t length = data[0];

  std::vector<uint8_t> mask(length, 0);
  XorDeltaApply(mask.data(), mask.size(), delta.data(), delta.size());
  std::vector<uint8_t> buffer(length);
  for (size_t k = 0; k < length; ++k) buffer[k] = static_cast<uint8_t>(k * 37 + 11);
  XorDeltaApply(buffer.data(), buffer.size(), delta.data(), delta.size());
  for (size_t k = 0; k < length; ++k)
    if (buffer[k] != static_cast<uint8_t>((k * 37 + 11) ^ mask[k])) std::abort();

  const size_t half = size / 2;
  const std::vector<uint8_t> from(data, data + half);
  const std::vector<uint8_t> to(data + half, data + 2 * half);
  const std::vector<uint8_t> encoded = XorDeltaEncode(from.data(), to.data(), half);
  std::vector<uint8_t> frame = from;
  XorDeltaApply(frame.data(), frame.size(), encoded.data(), encoded.size());
  if (frame != to) std::abort();
  return 0;
}
