#pragma once
// The changed cells of a scenario diff drawn over a picture of the map (velkor-tool render --diff).

#include <cstdint>
#include <vector>

class TRawImage;

// Draws a frame of `colour` round each cell, in a picture of the map whose top-left pixel is map
// pixel (originX, originY) and drawn at `percent` of its size (a zoom level: 25, 50, 100, 200 or 400). Frames are
// clipped to the picture.
void MarkCells(TRawImage& image, const std::vector<int32_t>& cells, int32_t originX, int32_t originY, int32_t percent,
               uint8_t colour);
