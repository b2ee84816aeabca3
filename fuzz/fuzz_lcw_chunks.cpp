// The chunk stream both ways, and the LCW encoder against the plain reference encoder.
//
// Unpacking: the input is taken as a chunk stream and unpacked into a buffer whose room comes from
// the first byte; the buffer has exactly that size, so no write may leave it.
// Packing: the input (after its first byte) is packed with a chunk size from the first byte; every
// chunk must be byte for byte the reference encoder's output for its piece, within the stated size
// bound, with the right header, and the stream must unpack to the input.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/LcwReference.h"
#include "core/Lcw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<uint8_t> body(data + 1, data + size);

  {
    std::vector<uint8_t> out(size_t{data[0]} * 64);
    if (LCWUnpackChunks(body.data(), body.size(), out.data(), out.size()) > out.size()) std::abort();
  }

  const size_t chunkSize = 1 + size_t{data[0]} * 16;
  const std::vector<uint8_t> stream = LCWPackChunks(body.data(), body.size(), chunkSize);
  size_t at = 0;
  for (size_t piece = 0; piece < body.size(); piece += chunkSize) {
    const size_t length = std::min(chunkSize, body.size() - piece);
    if (at + 4 > stream.size()) std::abort();
    const size_t packedSize = stream[at] | (stream[at + 1] << 8);
    const size_t plainSize = stream[at + 2] | (stream[at + 3] << 8);
    if (plainSize != length || packedSize > LCWMaxCompressedLength(length)) std::abort();
    if (at + 4 + packedSize > stream.size()) std::abort();
    const std::vector<uint8_t> expected = lcwref::Compress(body.data() + piece, length);
    if (expected.size() != packedSize || std::memcmp(expected.data(), stream.data() + at + 4, packedSize) != 0)
      std::abort();
    at += 4 + packedSize;
  }
  if (at != stream.size()) std::abort();

  std::vector<uint8_t> back(body.size());
  if (LCWUnpackChunks(stream.data(), stream.size(), back.data(), back.size()) != body.size()) std::abort();
  if (!body.empty() && std::memcmp(back.data(), body.data(), body.size()) != 0) std::abort();
  return 0;
}
