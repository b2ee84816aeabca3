#include "graphics/SpriteFile.h"

#include "core/Lcw.h"

namespace {

uint32_t ReadLE(const uint8_t* p, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
  return value;
}

struct TEntry {
  size_t DataPosition = 0;  // in the file, the palette's displacement included
  uint8_t Format = 0;
  uint32_t Reference = 0;   // as stored
};

// Reads entry `index` of the offset table; false when the entry lies (partly) outside the file.
bool ReadEntry(const uint8_t* data, size_t size, size_t displacement, size_t index, TEntry& entry) {
  const size_t at = SpriteLayout::HeaderSize + index * SpriteLayout::EntrySize;
  if (at + SpriteLayout::EntrySize > size) return false;
  const uint8_t* p = data + at;
  entry.DataPosition = ReadLE(p + SpriteLayout::EntryDataOffset, 3) + displacement;
  entry.Format = p[SpriteLayout::EntryFormat];
  entry.Reference = ReadLE(p + SpriteLayout::EntryReference, 3);
  return true;
}

// LCW data at `position` into the picture; false when the position is outside the file.
bool DecodeKey(const uint8_t* data, size_t size, size_t position, TRawImage& image, size_t& produced) {
  if (position >= size) return false;
  produced = LCWUncompress(data + position, size - position, image.Pixels(), image.Size());
  return true;
}

bool ApplyDelta(const uint8_t* data, size_t size, size_t position, TRawImage& image) {
  if (position >= size) return false;
  XorDeltaApply(image.Pixels(), image.Size(), data + position, size - position);
  return true;
}

}  // namespace

bool ReadSpriteHeader(const uint8_t* data, size_t size, TSpriteHeader& header) {
  if (!data || size < SpriteLayout::HeaderSize) return false;
  header.FrameCount = static_cast<int>(ReadLE(data + SpriteLayout::FrameCountOffset, 2));
  header.Width = static_cast<int>(ReadLE(data + SpriteLayout::WidthOffset, 2));
  header.Height = static_cast<int>(ReadLE(data + SpriteLayout::HeightOffset, 2));
  header.Flags = static_cast<uint16_t>(ReadLE(data + SpriteLayout::FlagsOffset, 2));
  return true;
}

TRawImagePtr DecodeFrame(const uint8_t* data, size_t size, int frameIndex) {
  TSpriteHeader header;
  if (!ReadSpriteHeader(data, size, header)) return nullptr;
  if (frameIndex < 0 || frameIndex >= header.FrameCount) return nullptr;
  const size_t displacement = (header.Flags & SpriteLayout::PaletteFlag) ? SpriteLayout::PaletteSize : 0;
  const size_t k = static_cast<size_t>(frameIndex);

  TEntry entry;
  if (!ReadEntry(data, size, displacement, k, entry)) return nullptr;
  TRawImagePtr image = NewRawImage(header.Width, header.Height);
  if (!image) return nullptr;

  size_t produced = 0;
  if (entry.Format & SpriteKeyFrame) {
    if (!DecodeKey(data, size, entry.DataPosition, *image, produced) || produced == 0) return nullptr;
    return image;
  }

  if (entry.Format & SpriteChainedFrame) {
    // The chain runs from its first frame j, whose reference leads to the key frame, through k.
    const size_t j = entry.Reference & 0xFFFF;
    if (j > k) return nullptr;
    TEntry first;
    if (!ReadEntry(data, size, displacement, j, first)) return nullptr;
    if (!DecodeKey(data, size, first.Reference + displacement, *image, produced)) return nullptr;
    for (size_t i = j; i <= k; ++i) {
      TEntry link;
      if (!ReadEntry(data, size, displacement, i, link)) return nullptr;
      if (!ApplyDelta(data, size, link.DataPosition, *image)) return nullptr;
    }
    return image;
  }

  // 0x40, and every other format: one delta against the key frame.
  if (!DecodeKey(data, size, entry.Reference + displacement, *image, produced)) return nullptr;
  if (!ApplyDelta(data, size, entry.DataPosition, *image)) return nullptr;
  return image;
}

TRawImagePtr DecodeFrame(const std::vector<uint8_t>& file, int frameIndex) {
  return DecodeFrame(file.data(), file.size(), frameIndex);
}
