/*
 * Reads and writes template files. The constructor sets map_, which Valid tests, only when the
 * header is present and the whole icon map lies inside the bytes. GetTile, GetTileByIndex and
 * GetIcon narrow a cell to a map byte and then to an icon's 576 bytes. Each of them first clears
 * `out` to a 24 × 24 tile.
 */
#include "graphics/TemplateFile.h"

#include <cstring>

namespace {

uint32_t ReadLE(const uint8_t* p, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
  return value;
}

void PutLE(std::vector<uint8_t>& out, size_t at, uint32_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Makes `out` an empty 24 × 24 tile; false when it cannot hold one.
bool PrepareTile(TRawImage& out) {
  if (!out.SetSize(TemplateLayout::IconSize, TemplateLayout::IconSize)) return false;
  out.Fill(0);
  return true;
}

}  // namespace

TTemplateFile::TTemplateFile(const uint8_t* data, size_t size) : data_(data), size_(size) {
  if (!data || size < TemplateLayout::HeaderSize) return;
  const size_t width = ReadLE(data + TemplateLayout::WidthOffset, 2);
  const size_t height = ReadLE(data + TemplateLayout::HeightOffset, 2);
  const size_t mapOffset = ReadLE(data + TemplateLayout::MapOffsetOffset, 4);
  const size_t cells = width * height;  // at most 65535², no overflow in size_t
  // Checking mapOffset <= size first means the subtraction cannot wrap: a map offset of 100 in a
  // 90-byte file is turned away here.
  if (mapOffset > size || cells > size - mapOffset) return;
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  map_ = data + mapOffset;
}

size_t TTemplateFile::IconCount() const {
  if (!Valid()) return 0;
  // A valid view has size_ >= HeaderSize, which equals IconsOffset, so this cannot wrap; a partial
  // icon at the end is not counted.
  return (size_ - TemplateLayout::IconsOffset) / TemplateLayout::IconBytes;
}

bool TTemplateFile::GetIcon(int icon, TRawImage& out) const {
  // The tile is prepared before the other checks, so every later false return leaves `out` as a
  // cleared 24 × 24 tile.
  if (!PrepareTile(out)) return false;
  if (!Valid() || icon < 0 || static_cast<size_t>(icon) >= IconCount()) return false;
  std::memcpy(out.Pixels(), data_ + TemplateLayout::IconsOffset + TemplateLayout::IconBytes * static_cast<size_t>(icon),
              TemplateLayout::IconBytes);
  return true;
}

bool TTemplateFile::GetTileByIndex(int n, TRawImage& out) const {
  if (!PrepareTile(out)) return false;
  if (!Valid() || n < 0 || static_cast<int64_t>(n) >= static_cast<int64_t>(width_) * height_) return false;
  const uint8_t icon = map_[n];
  // Any byte other than 255 goes to GetIcon, which rejects numbers not below IconCount.
  if (icon == TemplateLayout::EmptyCell) return false;
  return GetIcon(icon, out);
}

bool TTemplateFile::GetTile(int x, int y, TRawImage& out) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    PrepareTile(out);
    return false;
  }
  return GetTileByIndex(y * width_ + x, out);
}

std::vector<uint8_t> WriteTemplateFile(int width, int height, const std::vector<uint8_t>& map,
                                       const std::vector<std::vector<uint8_t>>& icons) {
  if (width < 0 || width > 0xFFFF || height < 0 || height > 0xFFFF) return {};
  if (map.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
  // Icon numbers must stay below 255, so that none can be read as an empty cell.
  if (icons.size() > TemplateLayout::EmptyCell) return {};
  for (const auto& icon : icons) {
    if (icon.size() != TemplateLayout::IconBytes) return {};
  }
  for (uint8_t cell : map) {
    if (cell != TemplateLayout::EmptyCell && cell >= icons.size()) return {};
  }
  // The map follows the icons directly: with 3 icons it starts at 40 + 3 × 576 = 1768.
  const size_t mapOffset = TemplateLayout::IconsOffset + TemplateLayout::IconBytes * icons.size();
  std::vector<uint8_t> out(mapOffset, 0);
  PutLE(out, TemplateLayout::WidthOffset, static_cast<uint32_t>(width), 2);
  PutLE(out, TemplateLayout::HeightOffset, static_cast<uint32_t>(height), 2);
  PutLE(out, TemplateLayout::MapOffsetOffset, static_cast<uint32_t>(mapOffset), 4);
  for (size_t i = 0; i < icons.size(); ++i) {
    std::memcpy(out.data() + TemplateLayout::IconsOffset + TemplateLayout::IconBytes * i, icons[i].data(),
                TemplateLayout::IconBytes);
  }
  out.insert(out.end(), map.begin(), map.end());
  return out;
}
