/*
 * Draws a one-pixel square frame round each listed cell in a picture of the map. The cell index is
 * turned into map pixels, made relative to the picture's origin, and scaled by the zoom percent.
 * The frame side is one cell scaled the same way, and every pixel is clipped to the picture.
 */
#include "tools/DiffMarks.h"

#include <algorithm>

#include "graphics/RawImage.h"
#include "scenario/MapObject.h"
#include "scenario/Scenario.h"

void MarkCells(TRawImage& image, const std::vector<int32_t>& cells, int32_t originX, int32_t originY, int32_t percent,
               uint8_t colour) {
  // Never below one pixel, so a frame is still drawn at the smallest zoom.
  const int32_t size = std::max<int32_t>(1, CellPixels * percent / 100);
  const auto plot = [&image, colour](int32_t x, int32_t y) {
    if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) image.At(x, y) = colour;
  };
  for (const int32_t cell : cells) {
    if (cell < 0 || cell >= ScenarioCellCount) continue;
    // Cells are numbered row by row: the column is cell % ScenarioMapSize and the row is cell /
    // ScenarioMapSize. The origin is subtracted before scaling.
    const int32_t left = ((cell % ScenarioMapSize) * CellPixels - originX) * percent / 100;
    const int32_t top = ((cell / ScenarioMapSize) * CellPixels - originY) * percent / 100;
    // Frames wholly outside the picture are skipped. Partly visible ones are clipped pixel by
    // pixel in plot.
    if (left >= image.Width() || top >= image.Height() || left + size <= 0 || top + size <= 0) continue;
    for (int32_t i = 0; i < size; ++i) {
      plot(left + i, top);
      plot(left + i, top + size - 1);
      plot(left, top + i);
      plot(left + size - 1, top + i);
    }
  }
}
