#pragma once
// Packs drawn pictures into the game's file layouts: sprite files (frames stored as LCW key frames,
// XOR deltas against a key frame, or XOR deltas chained frame to frame) and template files (a
// picture of whole cells cut into 24 × 24 icons with an icon map).
//
// The demo pictures are the program's own, so a picture the writers refuse is a fault of the
// generator: the packers throw std::logic_error rather than hand out a broken file.

#include <cstdint>
#include <vector>

#include "graphics/RawImage.h"

// How the frames of one run are stored.
enum class TFramePacking {
  Keys,    // every frame an LCW key frame
  Deltas,  // the run's first frame a key frame, every other frame an XOR delta against it (0x40)
  Chain,   // the first frame a key frame, the second a delta against it, the rest chained (0x20)
};

struct TFrameRun {
  int First = 0;
  int Count = 0;
  TFramePacking Packing = TFramePacking::Keys;
};

// The frames as one sprite file. Every frame must be width × height; frames outside every run are
// stored as key frames. With `withPalette` the palette flag is set and the game palette is stored.
std::vector<uint8_t> PackSprite(const std::vector<TRawImagePtr>& frames, const std::vector<TFrameRun>& runs,
                                bool withPalette = false);
// The same with all frames in one run of the given packing.
std::vector<uint8_t> PackSprite(const std::vector<TRawImagePtr>& frames, TFramePacking packing,
                                bool withPalette = false);

// A template of widthCells × heightCells cut from `whole` (24 × widthCells by 24 × heightCells
// pixels). `empty`, when not empty, holds one flag per cell (row by row): true leaves the cell out
// of the template (icon map byte 255). Icons are numbered in map order over the cells kept.
std::vector<uint8_t> PackTemplate(const TRawImage& whole, int widthCells, int heightCells,
                                  const std::vector<bool>& empty = {});
