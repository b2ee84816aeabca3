/*
 * Converts between the packed [MapPack] and [OverlayPack] sections and the per-cell template, icon
 * and overlay grids, and stamps a template's shape into the grids. Decoding pads a short section
 * (with zeros or NoOverlay) and returns the decoded size so the caller can detect damage, while
 * encoding always writes the full size.
 */
#include "scenario/MapPack.h"

#include <algorithm>
#include <vector>

#include "ini/Ini.h"

size_t DecodeMapPack(const TIni& ini, TTemplateGrid& templates, TIconGrid& icons) {
  const std::vector<uint8_t> data = ini.DecodeSection("MapPack");
  // Whatever was decoded fills the grids from the start; the rest stays zero.
  std::vector<uint8_t> image(MapPackSize, 0);
  std::copy_n(data.begin(), std::min(data.size(), MapPackSize), image.begin());
  for (size_t c = 0; c < MapCellCount; ++c) {
    // Little-endian order: the bytes 0x05 then 0x01 give template 0x0105, which is 261.
    templates[c] = static_cast<uint16_t>(image[2 * c] | (image[2 * c + 1] << 8));
    // The icon bytes start after the 2 × 16384 = 32768 template bytes.
    icons[c] = image[2 * MapCellCount + c];
  }
  return data.size();
}

void EncodeMapPack(TIni& ini, const TTemplateGrid& templates, const TIconGrid& icons) {
  std::vector<uint8_t> image(MapPackSize);
  for (size_t c = 0; c < MapCellCount; ++c) {
    image[2 * c] = static_cast<uint8_t>(templates[c] & 0xFF);
    image[2 * c + 1] = static_cast<uint8_t>(templates[c] >> 8);
    image[2 * MapCellCount + c] = icons[c];
  }
  ini.EncodeSection("MapPack", image.data(), image.size());
}

size_t DecodeOverlayPack(const TIni& ini, TOverlayGrid& overlays) {
  const std::vector<uint8_t> data = ini.DecodeSection("OverlayPack");
  overlays.fill(NoOverlay);
  // Bytes beyond OverlayPackSize are ignored, but the returned size still counts them.
  std::copy_n(data.begin(), std::min(data.size(), OverlayPackSize), overlays.begin());
  return data.size();
}

void EncodeOverlayPack(TIni& ini, const TOverlayGrid& overlays) {
  ini.EncodeSection("OverlayPack", overlays.data(), overlays.size());
}

void ClearTemplate255(TTemplateGrid& templates) {
  // Every cell holding 255 is replaced, so callers must only call this for the theaters where 255
  // means no template.
  std::replace(templates.begin(), templates.end(), uint16_t{255}, NoTemplate);
}

bool StampTemplate(TTemplateGrid& templates, TIconGrid& icons, int32_t x, int32_t y, int32_t type,
                   const TTemplateShapes& shapes) {
  int32_t w = 0, h = 0;
  const uint8_t* map = nullptr;
  // A missing template or a null map writes nothing and returns false.
  if (!shapes.GetTemplateInfo(type, w, h, map) || !map) return false;
  bool changed = false;
  for (int32_t i = 0; i < h; ++i) {
    for (int32_t j = 0; j < w; ++j) {
      if (map[i * w + j] == 255) continue;
      const int32_t cx = x + j, cy = y + i;
      // Off-map cells are skipped, so a template near an edge is stamped in part; a template 3
      // wide placed at x 126 writes only columns 126 and 127.
      if (cx < 0 || cx >= MapCells || cy < 0 || cy >= MapCells) continue;
      const size_t cell = static_cast<size_t>(cy * MapCells + cx);
      templates[cell] = static_cast<uint16_t>(type);
      // For example, with w 3, row 1 and column 2 give icon 5.
      icons[cell] = static_cast<uint8_t>(i * w + j);
      changed = true;
    }
  }
  return changed;
}
