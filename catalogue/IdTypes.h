#pragma once
// A table whose rows are a type ID alone (overlays, smudges, terrain objects).

#include "catalogue/CatalogueTable.h"

struct TIdType {
  std::string_view ID;
};

template <std::size_t N>
class TIdTypes : public TCatalogueTable<TIdType, N> {
  using Base = TCatalogueTable<TIdType, N>;

public:
  using Base::Base;
  // The ID of the row, or "" outside the table.
  std::string ID(int index) const { return this->TextAt(index, &TIdType::ID); }
  // The first row whose ID equals the upper-cased argument, or -1.
  int IndexByID(std::string_view id) const { return this->FindID(id, &TIdType::ID); }
};
