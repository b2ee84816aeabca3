#pragma once
// A table of names alone (houses, missions, formations, targets, movies, special weapons, sounds,
// speech, map edges). Names are found ignoring the case of ASCII letters.

#include "catalogue/CatalogueTable.h"

struct TNameRow {
  std::string_view Name;
};

template <std::size_t N>
class TNameTable : public TCatalogueTable<TNameRow, N> {
  using Base = TCatalogueTable<TNameRow, N>;

public:
  using Base::Base;
  // The name of the row, or "" outside the table.
  std::string Name(int index) const { return this->TextAt(index, &TNameRow::Name); }
  // The first row whose name equals the argument when both are upper-cased, or -1.
  int IndexByName(std::string_view name) const { return this->FindFolded(name, &TNameRow::Name); }
};
