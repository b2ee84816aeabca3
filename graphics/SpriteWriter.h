#pragma once
// Writes sprite files in the layout graphics/SpriteFile.h reads: used to make demonstration and
// test data. Every frame is stored in the format chosen for it, so DecodeFrame gives each frame's
// pixels back exactly.

#include <cstdint>
#include <optional>
#include <vector>

#include "graphics/SpriteFile.h"

struct TSpriteFrameSource {
  std::vector<uint8_t> Pixels;  // width × height palette indices, row by row
  // SpriteKeyFrame: LCW. SpriteDeltaFrame: XOR delta against frame KeyFrame, which must be a
  // SpriteKeyFrame. SpriteChainedFrame: XOR delta against the previous frame, which must be a
  // SpriteDeltaFrame or another SpriteChainedFrame (the chain starts at the nearest SpriteDeltaFrame).
  TSpriteFrameFormat Format = SpriteKeyFrame;
  int KeyFrame = -1;
};

// The largest frame the writer stores: LCW's absolute offsets are 16 bits wide.
constexpr int MaxWrittenFramePixels = 65535;

// The bytes of a sprite file holding the frames, with the palette flag set and the palette stored
// after the offset table when `palette` is given (768 bytes, 6-bit red, green, blue per colour).
// None when the input cannot be stored: width or height outside 1..65535, width × height above
// MaxWrittenFramePixels, more than 65535 frames, a frame whose pixel count is not width × height, an
// unknown format, a delta frame without a valid key frame, a chained frame without a delta frame
// before it, a palette of another size, or a file whose data positions do not fit 24 bits.
std::optional<std::vector<uint8_t>> WriteSpriteFile(int width, int height,
                                                     const std::vector<TSpriteFrameSource>& frames,
                                                     const std::vector<uint8_t>& palette = {});
