#pragma once
// Drawing primitives on TRawImage pictures: copying one picture onto another, lines, 2×
// magnification and palette remapping. Everything clips to the destination; nothing is written
// outside a picture's Width × Height pixels.

#include <cstdint>

#include "graphics/RawImage.h"

// The copies place the source with its top-left corner at (x, y) of the destination; (x, y) may be
// negative or beyond the destination, and only the part inside the destination is written.
// Each returns false when the source is none or lies wholly outside the destination (nothing is
// written then), otherwise true.

// Writes every source pixel.
bool CopyOpaque(int x, int y, const TRawImage* source, TRawImage& dest);
// Writes every source pixel except colour 0; colour 4 (the shadow colour) is written as 0.
bool CopyTransparent(int x, int y, const TRawImage* source, TRawImage& dest);
// Writes every source pixel except colour 0, unchanged.
bool CopyKeyed(int x, int y, const TRawImage* source, TRawImage& dest);

// Pixels (x, y1..y2) in `colour`: nothing when x is outside the picture or y2 < y1; the rows are
// clipped to the picture.
void DrawVLine(TRawImage& image, int x, int y1, int y2, uint8_t colour);
// Pixels (x1..x2, y), clipped in the same way.
void DrawHLine(TRawImage& image, int y, int x1, int x2, uint8_t colour);

// Each source pixel (px, py) of a width × height area becomes the 2 × 2 square at (2px, 2py) of a
// 2·width × 2·height area. source and dest may be the same block, which must then hold
// 4 × width × height bytes: pixels are processed from the last one backwards, so none is
// overwritten before it is read. The caller doubles the picture's Width and Height.
// REQUIRES: width, height >= 0; dest holds 4 × width × height bytes.
void Magnify2x(int width, int height, const uint8_t* source, uint8_t* dest);
// Magnifies the picture in place and doubles its Width and Height. False, with the picture
// unchanged, when its block cannot hold four times its pixels.
bool Magnify2x(TRawImage& image);

// `table` holds 256 palette indices.
// dest's Width and Height := the source's, every pixel := table[source pixel]. source and dest may be
// the same picture. False, with dest unchanged, when source is none or dest's block is too small.
bool RemapImage(const TRawImage* source, TRawImage& dest, const uint8_t* table);
// table[colour].
inline uint8_t RemapColour(uint8_t colour, const uint8_t* table) { return table[colour]; }
