#pragma once
// The terrain and overlay grids of a scenario and their packed sections.
//
// [MapPack] holds 49152 bytes: the 16384 template types (16-bit little-endian, cell 0 first), then
// the 16384 icon bytes. [OverlayPack] holds one overlay type per cell, 255 for none. Cell numbers
// are y * 128 + x.

#include <array>
#include <cstddef>
#include <cstdint>

class TIni;

constexpr int32_t MapCells = 128;
constexpr size_t MapCellCount = 16384;
constexpr size_t MapPackSize = 49152;
constexpr size_t OverlayPackSize = 16384;
constexpr uint16_t NoTemplate = 0xFFFF;
constexpr uint8_t NoOverlay = 255;

using TTemplateGrid = std::array<uint16_t, MapCellCount>;
using TIconGrid = std::array<uint8_t, MapCellCount>;
using TOverlayGrid = std::array<uint8_t, MapCellCount>;

// Fills both grids from [MapPack] (zeros where nothing was decoded) and returns the decoded size;
// anything but MapPackSize means the section is damaged or missing.
size_t DecodeMapPack(const TIni& ini, TTemplateGrid& templates, TIconGrid& icons);
void EncodeMapPack(TIni& ini, const TTemplateGrid& templates, const TIconGrid& icons);

// Fills the grid from [OverlayPack] (NoOverlay where nothing was decoded) and returns the decoded
// size; anything but OverlayPackSize means the section is damaged or missing.
size_t DecodeOverlayPack(const TIni& ini, TOverlayGrid& overlays);
void EncodeOverlayPack(TIni& ini, const TOverlayGrid& overlays);

// Template 255 means "no template" in every theater but the indoor one (theater 2), where it is a
// real template type.
void ClearTemplate255(TTemplateGrid& templates);

// The shapes of the terrain templates, as the image cache knows them.
class TTemplateShapes {
public:
  virtual ~TTemplateShapes() = default;
  // Width and height in cells and the icon map (width * height bytes, row by row, 255 where the
  // template has no icon); false when the template does not exist. The map stays valid while the
  // shapes object lives.
  virtual bool GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const = 0;
};

// Stamps template `type` with its top-left cell at (x, y): every cell of the template that has an
// icon and lies on the map gets the type and the icon's position in the template (row * width +
// column). Returns whether any cell was written.
bool StampTemplate(TTemplateGrid& templates, TIconGrid& icons, int32_t x, int32_t y, int32_t type,
                   const TTemplateShapes& shapes);
