#pragma once
// The structure types: ID, display name and whether the structure stands on a concrete bib.

#include <cstdint>

#include "catalogue/CatalogueTable.h"

struct TBuildingType {
  std::string_view ID;
  std::string_view Name;  // display name; "Church" and "Village Well" occur twice
  uint8_t Bib;            // 1: drawn over the bib smudge matching its width, one cell taller
};

class TBuildingTypes : public TCatalogueTable<TBuildingType, 87> {
public:
  using TCatalogueTable::TCatalogueTable;
  static constexpr std::size_t IDCapacity = 4;
  static constexpr std::size_t NameCapacity = 20;
  // Rows 37-42 are the walls and fences that are also overlays; as structures they are drawn with
  // the connection-dependent fence pictures.
  static constexpr int FirstWall = 37;
  static constexpr int LastWall = 42;

  // Texts of the row, or "" outside the table.
  std::string ID(int index) const { return TextAt(index, &TBuildingType::ID); }
  std::string Name(int index) const { return TextAt(index, &TBuildingType::Name); }
  // The bib flag (0 or 1), or 0 outside the table.
  int Bib(int index) const { return NumberAt(index, &TBuildingType::Bib); }
  // The first row whose ID equals the upper-cased argument, or -1.
  int IndexByID(std::string_view id) const { return FindID(id, &TBuildingType::ID); }
  // The first row whose display name equals the argument exactly (case-sensitive), or -1; of two
  // rows with the same name the lower one is found ("Church" is row 45, never 69).
  int IndexByName(std::string_view name) const { return FindExact(name, &TBuildingType::Name); }
  static constexpr bool IsWall(int index) { return index >= FirstWall && index <= LastWall; }
};
