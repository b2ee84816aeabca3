/*
 * Turns drawn frames and cell pictures into sprite and template file bytes. PackSprite checks that
 * all frames exist and share one size, assigns each frame a storage format from the runs, and
 * hands the pixels and an optional palette to WriteSpriteFile. PackTemplate cuts the picture into
 * cell icons in row order and skips cells marked empty. Every mismatch or writer refusal throws
 * instead of returning a file.
 */
#include "demodata/DrawPacking.h"

#include <stdexcept>

#include "graphics/Palette.h"
#include "graphics/SpriteWriter.h"
#include "graphics/TemplateFile.h"
#include "demodata/DrawPrimitives.h"

std::vector<uint8_t> PackSprite(const std::vector<TRawImagePtr>& frames, const std::vector<TFrameRun>& runs,
                                bool withPalette) {
  if (frames.empty() || !frames[0]) throw std::logic_error("a sprite needs at least one frame");
  const int w = frames[0]->Width(), h = frames[0]->Height();
  std::vector<TSpriteFrameSource> sources(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!frames[i] || frames[i]->Width() != w || frames[i]->Height() != h)
      throw std::logic_error("sprite frames must share one size");
    // Each frame's pixels are copied before any run is applied, so all the format choices below
    // affect only how frames are stored.
    sources[i].Pixels = Draw::PixelsOf(*frames[i]);
  }
  for (const TFrameRun& run : runs) {
    if (run.First < 0 || run.Count < 1 || static_cast<size_t>(run.First + run.Count) > frames.size())
      throw std::logic_error("frame run outside the sprite");
    // Within a run, the first frame is always a key frame. For run {4, 3, Chain}, frame 4 is a
    // key, 5 a delta against 4, and 6 chained. A later overlapping run overwrites the formats of
    // an earlier one.
    for (int k = 0; k < run.Count; ++k) {
      TSpriteFrameSource& s = sources[static_cast<size_t>(run.First + k)];
      if (k == 0 || run.Packing == TFramePacking::Keys) {
        s.Format = SpriteKeyFrame;
      } else if (run.Packing == TFramePacking::Deltas || k == 1) {
        s.Format = SpriteDeltaFrame;
        // Delta frames always refer back to the run's first frame, not to the previous frame.
        s.KeyFrame = run.First;
      } else {
        s.Format = SpriteChainedFrame;
      }
    }
  }
  std::vector<uint8_t> palette;
  if (withPalette) palette.assign(GamePalette.begin(), GamePalette.end());
  auto file = WriteSpriteFile(w, h, sources, palette);
  if (!file) throw std::logic_error("sprite writer refused a demo sprite");
  return *file;
}

std::vector<uint8_t> PackSprite(const std::vector<TRawImagePtr>& frames, TFramePacking packing, bool withPalette) {
  // Empty frames still throw first in the overload it calls, before the zero-count run is checked.
  return PackSprite(frames, {{0, static_cast<int>(frames.size()), packing}}, withPalette);
}

std::vector<uint8_t> PackTemplate(const TRawImage& whole, int widthCells, int heightCells,
                                  const std::vector<bool>& empty) {
  constexpr int Cell = TemplateLayout::IconSize;
  if (whole.Width() != widthCells * Cell || whole.Height() != heightCells * Cell)
    throw std::logic_error("template picture does not match its cells");
  if (!empty.empty() && empty.size() != static_cast<size_t>(widthCells * heightCells))
    throw std::logic_error("template empty-cell mask of the wrong size");
  std::vector<uint8_t> map;
  std::vector<std::vector<uint8_t>> icons;
  for (int cy = 0; cy < heightCells; ++cy)
    for (int cx = 0; cx < widthCells; ++cx) {
      // Cells are taken row by row, matching the order of the mask.
      const size_t n = static_cast<size_t>(cy * widthCells + cx);
      if (!empty.empty() && empty[n]) {
        // An empty cell gets only a map entry and uses no icon number. For 2 × 1 cells with mask
        // {true, false}, the map is {EmptyCell, 0} with one icon.
        map.push_back(TemplateLayout::EmptyCell);
        continue;
      }
      std::vector<uint8_t> icon;
      icon.reserve(TemplateLayout::IconBytes);
      for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x) icon.push_back(whole.At(cx * Cell + x, cy * Cell + y));
      // The icon number is its position among the kept cells.
      map.push_back(static_cast<uint8_t>(icons.size()));
      icons.push_back(std::move(icon));
    }
  std::vector<uint8_t> file = WriteTemplateFile(widthCells, heightCells, map, icons);
  // The template writer signals refusal with an empty vector.
  if (file.empty()) throw std::logic_error("template writer refused a demo template");
  return file;
}
