#pragma once
// The terrain templates: ID and the palette index the radar picture uses for a cell covered by it.

#include <cstdint>

#include "catalogue/CatalogueTable.h"

struct TTemplateType {
  std::string_view ID;
  uint8_t RadarColor;
};

class TTemplateTypes : public TCatalogueTable<TTemplateType, 401> {
public:
  using TCatalogueTable::TCatalogueTable;
  static constexpr std::size_t IDCapacity = 8;

  // The ID of the row, or "" outside the table.
  std::string ID(int index) const { return TextAt(index, &TTemplateType::ID); }
  // The radar colour of the row, or 0 outside the table (the caller maps "no template" to row 0 first).
  int RadarColor(int index) const { return NumberAt(index, &TTemplateType::RadarColor); }
  // The first row whose ID equals the upper-cased argument, or -1.
  int IndexByID(std::string_view id) const { return FindID(id, &TTemplateType::ID); }
};
