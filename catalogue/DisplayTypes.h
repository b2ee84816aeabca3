#pragma once
// A table of object types with an ID and a display name (vehicles, infantry, ships, aircraft).

#include "catalogue/CatalogueTable.h"

struct TDisplayType {
  std::string_view ID;
  std::string_view Name;  // the display name shown in lists; not necessarily unique
};

template <std::size_t N>
class TDisplayTypes : public TCatalogueTable<TDisplayType, N> {
  using Base = TCatalogueTable<TDisplayType, N>;

public:
  using Base::Base;
  // Texts of the row, or "" outside the table.
  std::string ID(int index) const { return this->TextAt(index, &TDisplayType::ID); }
  std::string Name(int index) const { return this->TextAt(index, &TDisplayType::Name); }
  // The first row whose ID equals the upper-cased argument, or -1.
  int IndexByID(std::string_view id) const { return this->FindID(id, &TDisplayType::ID); }
  // The first row whose display name equals the argument exactly (case-sensitive), or -1.
  int IndexByName(std::string_view name) const { return this->FindExact(name, &TDisplayType::Name); }
};
