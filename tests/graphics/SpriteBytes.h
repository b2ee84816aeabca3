#pragma once
// Hand-built sprite files for the decoding tests: frames are given as their raw data bytes, so the
// tests do not depend on the sprite writer.

#include <cstdint>
#include <vector>

struct TTestFrame {
  uint8_t format;              // the entry's format byte
  std::vector<uint8_t> data;   // the frame's data, stored in frame order after the table
  // For format 0x40: the frame whose data position becomes the reference.
  // For format 0x20: the chain's first frame index (stored as the reference).
  int ref = 0;
};

// Frame data is placed one frame after another behind the offset table (and the palette when
// `withPalette`, in which case the stored positions are 768 lower, as the format counts them).
inline std::vector<uint8_t> BuildSprite(int width, int height, const std::vector<TTestFrame>& frames,
                                        bool withPalette = false) {
  const size_t count = frames.size();
  const size_t paletteBytes = withPalette ? 768 : 0;
  std::vector<uint8_t> out(14 + 8 * count + paletteBytes, 0);
  auto put = [&out](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  };
  put(0, static_cast<uint32_t>(count), 2);
  put(6, static_cast<uint32_t>(width), 2);
  put(8, static_cast<uint32_t>(height), 2);
  put(12, withPalette ? 1 : 0, 2);
  for (size_t i = 0; i < paletteBytes; ++i) out[14 + 8 * count + i] = static_cast<uint8_t>(i * 7);

  std::vector<uint32_t> stored;
  for (const TTestFrame& f : frames) {
    stored.push_back(static_cast<uint32_t>(out.size() - paletteBytes));
    out.insert(out.end(), f.data.begin(), f.data.end());
  }
  for (size_t i = 0; i < count; ++i) {
    const TTestFrame& f = frames[i];
    const size_t at = 14 + 8 * i;
    put(at, stored[i], 3);
    out[at + 3] = f.format;
    if (f.format == 0x20) {
      put(at + 4, static_cast<uint32_t>(f.ref), 3);
    } else if (f.format != 0x80) {
      put(at + 4, stored[static_cast<size_t>(f.ref)], 3);
    }
  }
  return out;
}
