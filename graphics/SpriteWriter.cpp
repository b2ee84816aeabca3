#include "graphics/SpriteWriter.h"

#include <algorithm>

#include "core/Lcw.h"

namespace {

// XOR delta command forms (see core/Lcw.h).
constexpr uint8_t DeltaFill = 0x00;          // count, value
constexpr size_t DeltaMaxLiteral = 0x7F;     // 0x01..0x7F: that many XOR bytes follow
constexpr uint8_t DeltaShortSkipBase = 0x80; // 0x81..0xFF: skip 1..127
constexpr size_t DeltaMaxShortSkip = 0x7F;
constexpr uint8_t DeltaLong = 0x80;          // word: 0 end, 1..0x7FFF skip
constexpr size_t DeltaMaxLongSkip = 0x7FFF;
constexpr size_t DeltaMaxFill = 0xFF;
// A run of one XOR value at least this long is cheaper as a fill (3 bytes) than as literal bytes.
constexpr size_t DeltaMinFill = 4;

constexpr uint32_t MaxPosition = 0xFFFFFF;  // data positions are 24 bits wide

void PutLE(std::vector<uint8_t>& out, size_t at, uint32_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

size_t RunLength(const std::vector<uint8_t>& x, size_t i) {
  size_t r = 1;
  while (i + r < x.size() && x[i + r] == x[i]) ++r;
  return r;
}

}  // namespace

std::vector<uint8_t> EncodeSpriteXorDelta(const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
  const size_t n = std::min(from.size(), to.size());
  std::vector<uint8_t> x(n);
  for (size_t i = 0; i < n; ++i) x[i] = from[i] ^ to[i];

  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < n) {
    if (x[i] == 0) {
      size_t z = RunLength(x, i);
      if (i + z == n) break;  // nothing changes after this: the end command will do
      i += z;
      while (z > 0) {
        if (z <= DeltaMaxShortSkip) {
          out.push_back(static_cast<uint8_t>(DeltaShortSkipBase + z));
          z = 0;
        } else {
          const size_t w = std::min(z, DeltaMaxLongSkip);
          out.push_back(DeltaLong);
          out.push_back(static_cast<uint8_t>(w & 0xFF));
          out.push_back(static_cast<uint8_t>(w >> 8));
          z -= w;
        }
      }
      continue;
    }
    const size_t r = RunLength(x, i);
    if (r >= DeltaMinFill) {
      const size_t count = std::min(r, DeltaMaxFill);
      out.push_back(DeltaFill);
      out.push_back(static_cast<uint8_t>(count));
      out.push_back(x[i]);
      i += count;
      continue;
    }
    // Literal XOR bytes up to the next unchanged byte or the next run worth a fill.
    size_t len = 0;
    while (i + len < n && len < DeltaMaxLiteral && x[i + len] != 0 &&
           (len == 0 || RunLength(x, i + len) < DeltaMinFill)) {
      ++len;
    }
    out.push_back(static_cast<uint8_t>(len));
    out.insert(out.end(), x.begin() + static_cast<std::ptrdiff_t>(i),
               x.begin() + static_cast<std::ptrdiff_t>(i + len));
    i += len;
  }
  out.push_back(DeltaLong);
  out.push_back(0);
  out.push_back(0);
  return out;
}

std::optional<std::vector<uint8_t>> WriteSpriteFile(int width, int height,
                                                     const std::vector<TSpriteFrameSource>& frames,
                                                     const std::vector<uint8_t>& palette) {
  if (width < 1 || width > 0xFFFF || height < 1 || height > 0xFFFF) return std::nullopt;
  const int64_t area = static_cast<int64_t>(width) * height;
  if (area > MaxWrittenFramePixels) return std::nullopt;
  if (frames.size() > 0xFFFF) return std::nullopt;
  if (!palette.empty() && palette.size() != SpriteLayout::PaletteSize) return std::nullopt;

  // Check every frame and find each chained frame's first frame.
  std::vector<size_t> chainStart(frames.size(), 0);
  for (size_t i = 0; i < frames.size(); ++i) {
    const TSpriteFrameSource& f = frames[i];
    if (static_cast<int64_t>(f.Pixels.size()) != area) return std::nullopt;
    switch (f.Format) {
      case SpriteKeyFrame:
        break;
      case SpriteDeltaFrame:
        if (f.KeyFrame < 0 || static_cast<size_t>(f.KeyFrame) >= frames.size() ||
            frames[static_cast<size_t>(f.KeyFrame)].Format != SpriteKeyFrame) {
          return std::nullopt;
        }
        chainStart[i] = i;
        break;
      case SpriteChainedFrame:
        if (i == 0 || frames[i - 1].Format == SpriteKeyFrame) return std::nullopt;
        chainStart[i] = chainStart[i - 1];
        break;
      default:
        return std::nullopt;
    }
  }

  // Each frame's data, in file order.
  std::vector<std::vector<uint8_t>> data(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    const TSpriteFrameSource& f = frames[i];
    if (f.Format == SpriteKeyFrame) {
      data[i] = LCWCompress(f.Pixels);
    } else if (f.Format == SpriteDeltaFrame) {
      data[i] = EncodeSpriteXorDelta(frames[static_cast<size_t>(f.KeyFrame)].Pixels, f.Pixels);
    } else {
      data[i] = EncodeSpriteXorDelta(frames[i - 1].Pixels, f.Pixels);
    }
  }

  const bool withPalette = !palette.empty();
  const size_t tableEnd = SpriteLayout::HeaderSize + frames.size() * SpriteLayout::EntrySize;
  const size_t dataStart = tableEnd + (withPalette ? SpriteLayout::PaletteSize : 0);
  // Stored positions leave out the palette: the reader adds it back.
  const size_t displacement = withPalette ? SpriteLayout::PaletteSize : 0;

  std::vector<uint32_t> stored(frames.size());
  size_t position = dataStart;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (position - displacement > MaxPosition) return std::nullopt;
    stored[i] = static_cast<uint32_t>(position - displacement);
    position += data[i].size();
  }

  std::vector<uint8_t> out(dataStart, 0);
  PutLE(out, SpriteLayout::FrameCountOffset, static_cast<uint32_t>(frames.size()), 2);
  PutLE(out, SpriteLayout::WidthOffset, static_cast<uint32_t>(width), 2);
  PutLE(out, SpriteLayout::HeightOffset, static_cast<uint32_t>(height), 2);
  PutLE(out, SpriteLayout::FlagsOffset, withPalette ? SpriteLayout::PaletteFlag : 0, 2);
  for (size_t i = 0; i < frames.size(); ++i) {
    const size_t at = SpriteLayout::HeaderSize + i * SpriteLayout::EntrySize;
    const TSpriteFrameSource& f = frames[i];
    uint32_t reference = 0;
    uint8_t referenceFormat = 0;
    if (f.Format == SpriteDeltaFrame) {
      reference = stored[static_cast<size_t>(f.KeyFrame)];
      referenceFormat = SpriteKeyFrame;
    } else if (f.Format == SpriteChainedFrame) {
      reference = static_cast<uint32_t>(chainStart[i]);
      referenceFormat = SpriteDeltaFrame;
    }
    PutLE(out, at + SpriteLayout::EntryDataOffset, stored[i], 3);
    out[at + SpriteLayout::EntryFormat] = f.Format;
    PutLE(out, at + SpriteLayout::EntryReference, reference, 3);
    out[at + SpriteLayout::EntryReferenceFormat] = referenceFormat;
  }
  if (withPalette) std::copy(palette.begin(), palette.end(), out.begin() + static_cast<std::ptrdiff_t>(tableEnd));
  for (const auto& d : data) out.insert(out.end(), d.begin(), d.end());
  return out;
}
