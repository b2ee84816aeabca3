#pragma once
// The game's sprite files: a header, an offset table of one 8-byte entry per frame, optionally a
// 768-byte palette, then the frames' data, each packed with LCW (key frames) or as an XOR delta
// against an earlier frame. All numbers are little-endian.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/RawImage.h"

namespace SpriteLayout {
constexpr size_t FrameCountOffset = 0;   // 2 bytes
constexpr size_t WidthOffset = 6;        // 2 bytes, frame width in pixels
constexpr size_t HeightOffset = 8;       // 2 bytes, frame height in pixels
constexpr size_t FlagsOffset = 12;       // 2 bytes
constexpr size_t HeaderSize = 14;        // the offset table starts here
constexpr size_t EntrySize = 8;
// Within an offset table entry:
constexpr size_t EntryDataOffset = 0;    // 3 bytes, where the frame's data starts
constexpr size_t EntryFormat = 3;        // 1 byte
constexpr size_t EntryReference = 4;     // 3 bytes, see the formats
constexpr size_t EntryReferenceFormat = 7;  // 1 byte, not used when decoding
// Flags bit 0: a palette follows the offset table, and every stored data position is counted
// PaletteSize bytes further on.
constexpr uint16_t PaletteFlag = 0x0001;
constexpr size_t PaletteSize = 768;
}  // namespace SpriteLayout

// Frame formats (the entry's format byte).
enum TSpriteFrameFormat : uint8_t {
  // LCW data decoding to width × height bytes.
  SpriteKeyFrame = 0x80,
  // XOR delta against the key frame whose data position is the entry's reference.
  SpriteDeltaFrame = 0x40,
  // XOR delta against the previous frame; the reference's low 16 bits give the index of the chain's
  // first frame, a SpriteDeltaFrame whose reference leads to the key frame.
  SpriteChainedFrame = 0x20,
};

struct TSpriteHeader {
  int FrameCount = 0;
  int Width = 0;
  int Height = 0;
  uint16_t Flags = 0;
};

// Reads the header. False when the data is shorter than the header.
bool ReadSpriteHeader(const uint8_t* data, size_t size, TSpriteHeader& header);

// Decodes frame `frameIndex` into a new picture of the file's frame width × height.
//
// None when the index is not below the frame count, when the frame decodes to nothing (a key frame
// whose LCW data produces no byte), or when the data cannot be decoded without leaving the file: a
// header or offset table entry cut off, a data position at or beyond the end, a chain whose first
// frame is not an earlier or the same frame of the table, or a frame larger than MaxRawImagePixels.
// A delta frame counts as decoded whatever its key frame produced. Never reads outside the data.
TRawImagePtr DecodeFrame(const uint8_t* data, size_t size, int frameIndex);
TRawImagePtr DecodeFrame(const std::vector<uint8_t>& file, int frameIndex);
