// Template file reading on arbitrary bytes: the header, the map and every tile by cell, by map
// position and by icon number. The sanitizers catch any read outside the data; every tile comes back
// 24 × 24, and a found tile is a copy of an icon that lies wholly inside the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/TemplateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTemplateFile t(data, size);
  TRawImagePtr tile = NewRawImage(TemplateLayout::IconSize, TemplateLayout::IconSize);
  auto check = [&](bool found) {
    if (tile->Width() != TemplateLayout::IconSize || tile->Height() != TemplateLayout::IconSize) std::abort();
    if (found && !t.Valid()) std::abort();
  };
  if (!t.Valid() && (t.Width() != 0 || t.Height() != 0 || t.Map() != nullptr)) std::abort();

  const int cells = t.Width() * t.Height();  // the map lies inside the file: at most `size` cells
  for (int n = -1; n <= cells; ++n) {
    const bool found = t.GetTileByIndex(n, *tile);
    check(found);
    if (found) {
      const size_t icon = t.Map()[n];
      if (icon >= t.IconCount()) std::abort();
      if (std::memcmp(tile->Pixels(), data + TemplateLayout::IconsOffset + TemplateLayout::IconBytes * icon,
                      TemplateLayout::IconBytes) != 0) {
        std::abort();
      }
    }
  }
  // Every cell and the ring around the template, unless a zero-height template of 65535 columns
  // would make this the slow part of the search.
  if ((int64_t{t.Width()} + 2) * (t.Height() + 2) <= (int64_t{1} << 16)) {
    for (int y = -1; y <= t.Height(); ++y) {
      for (int x = -1; x <= t.Width(); ++x) check(t.GetTile(x, y, *tile));
    }
  }
  for (int icon = -1; icon <= static_cast<int>(t.IconCount()); ++icon) check(t.GetIcon(icon, *tile));
  return 0;
}
