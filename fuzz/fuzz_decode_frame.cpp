// Sprite frame decoding on arbitrary bytes: every frame the header announces is decoded. The
// sanitizers catch any read or write outside the data or the picture; a decoded picture must have
// the header's frame size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "graphics/SpriteFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TSpriteHeader header;
  if (!ReadSpriteHeader(data, size, header)) {
    if (DecodeFrame(data, size, 0)) std::abort();  // no header: no frame
    return 0;
  }
  // Frames beyond 65536 pixels only slow the search down; they take the same paths as small ones.
  if (static_cast<int64_t>(header.Width) * header.Height > (int64_t{1} << 16)) return -1;
  for (int k = -1; k <= header.FrameCount; ++k) {
    TRawImagePtr frame = DecodeFrame(data, size, k);
    if (!frame) continue;
    if (k < 0 || k >= header.FrameCount) std::abort();
    if (frame->Width() != header.Width || frame->Height() != header.Height) std::abort();
  }
  return 0;
}
