#pragma once
// The game's template files: the 24 × 24 pixel tiles (icons) of one terrain template and the map
// telling which icon fills which of the template's cells. All numbers are little-endian; only the
// fields below are read.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/RawImage.h"

namespace TemplateLayout {
constexpr size_t WidthOffset = 8;      // 2 bytes, width in cells
constexpr size_t HeightOffset = 10;    // 2 bytes, height in cells
constexpr size_t MapOffsetOffset = 36; // 4 bytes, where the icon map starts
constexpr size_t HeaderSize = 40;      // icon n starts at IconsOffset + IconBytes × n
constexpr size_t IconsOffset = 40;
constexpr int IconSize = 24;           // icons are IconSize × IconSize pixels
constexpr size_t IconBytes = 576;
constexpr uint8_t EmptyCell = 255;     // icon map byte of a cell the template leaves empty
}  // namespace TemplateLayout

// A read-only view of a template file's bytes (not owned: the bytes must outlive the view).
//
// The view is valid when the header is there and the whole icon map lies inside the file; an
// invalid view answers every query as an empty template of 0 × 0 cells. A tile whose icon lies
// (partly) outside the file is missing, like an empty cell. Nothing is read outside the bytes.
class TTemplateFile {
public:
  TTemplateFile() = default;
  TTemplateFile(const uint8_t* data, size_t size);
  explicit TTemplateFile(const std::vector<uint8_t>& file) : TTemplateFile(file.data(), file.size()) {}

  bool Valid() const { return map_ != nullptr; }
  int Width() const { return width_; }    // in cells; 0 when not valid
  int Height() const { return height_; }  // in cells; 0 when not valid
  // The icon map: Width × Height bytes, row by row; null when not valid.
  const uint8_t* Map() const { return map_; }
  // The number of whole icons the file holds after its header.
  size_t IconCount() const;

  // The tile of cell (x, y) into `out`, which must hold at least 576 pixels: out becomes 24 × 24
  // whatever the outcome, with the icon's pixels, or with colour 0 and false when the view is not
  // valid, the cell is outside the template, the map says 255 or the icon is not in the file.
  // False, with `out` unchanged, when out cannot hold 24 × 24 pixels.
  bool GetTile(int x, int y, TRawImage& out) const;
  // The same for the n-th byte of the icon map, counted row by row (0 <= n < Width × Height).
  bool GetTileByIndex(int n, TRawImage& out) const;
  // The same for icon number `icon` itself.
  bool GetIcon(int icon, TRawImage& out) const;

private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  int width_ = 0;
  int height_ = 0;
  const uint8_t* map_ = nullptr;
};

// The bytes of a template file of width × height cells: the icons (576 pixels each) stored from
// offset 40, the icon map after them. `map` holds width × height bytes, each an icon number below the
// number of icons or 255 for an empty cell. Empty when the sizes do not fit: width or height outside
// 0..65535, a map of another size, more than 255 icons, an icon of another size than 576 bytes, or a
// map byte naming a missing icon. (A valid file is never empty.)
std::vector<uint8_t> WriteTemplateFile(int width, int height, const std::vector<uint8_t>& map,
                                       const std::vector<std::vector<uint8_t>>& icons);
