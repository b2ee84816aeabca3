/*
 * Builds a sprite file in memory in three passes. The first checks every frame and records the
 * chain start of each chained frame. The second encodes each frame: LCW for a key frame, otherwise
 * an XOR delta against its key frame or against the previous frame. The third computes the stored
 * data positions and lays out the header, offset table, optional palette and data. Both the chain
 * starts and the positions must be known before the table is written, because entries refer to
 * them.
 */
#include "graphics/SpriteWriter.h"

#include <algorithm>
#include <cstddef>

#include "core/Lcw.h"

namespace {

constexpr uint32_t MaxPosition = 0xFFFFFF;  // data positions are 24 bits wide

void PutLE(std::vector<uint8_t>& out, size_t at, uint32_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> Delta(const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
  return XorDeltaEncode(from.data(), to.data(), to.size());
}

}  // namespace

std::optional<std::vector<uint8_t>> WriteSpriteFile(int width, int height,
                                                     const std::vector<TSpriteFrameSource>& frames,
                                                     const std::vector<uint8_t>& palette) {
  // Width and height are stored in 2-byte header fields.
  if (width < 1 || width > 0xFFFF || height < 1 || height > 0xFFFF) return std::nullopt;
  const int64_t area = static_cast<int64_t>(width) * height;
  if (area > MaxWrittenFramePixels) return std::nullopt;
  // The frame count is a 2-byte field, and the reader takes a chain start from the reference's low
  // 16 bits, so every index must fit 16 bits.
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
        // A delta frame starts its own chain.
        chainStart[i] = i;
        break;
      case SpriteChainedFrame:
        // The previous frame is a delta or chained frame, so chainStart[i - 1] already names the
        // chain's delta frame: for D at 2, then C at 3 and C at 4, all three record 2.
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
      data[i] = Delta(frames[static_cast<size_t>(f.KeyFrame)].Pixels, f.Pixels);
    } else {
      // Frame i - 1 is never a key frame here, which the first pass ensured.
      data[i] = Delta(frames[i - 1].Pixels, f.Pixels);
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
    // For example, two frames with a palette give tableEnd 14 + 16 = 30 and dataStart 798, so
    // stored[0] = 30.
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
      // A delta entry refers to its key frame by that frame's stored position, to which the reader
      // adds the displacement.
      reference = stored[static_cast<size_t>(f.KeyFrame)];
      referenceFormat = SpriteKeyFrame;
    } else if (f.Format == SpriteChainedFrame) {
      // A chained entry refers to its chain's first frame by index; the reader decodes that
      // frame's key frame and then applies every delta from there through this frame.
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
