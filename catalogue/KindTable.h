#pragma once
// A table of names each with the kind of value that goes with it (trigger events and actions, team
// orders, [Basic] keys).

#include "catalogue/CatalogueTable.h"
#include "catalogue/ParameterKind.h"

struct TKindRow {
  std::string_view Name;
  TParameterKind Kind;
};

template <std::size_t N>
class TKindTable : public TCatalogueTable<TKindRow, N> {
  using Base = TCatalogueTable<TKindRow, N>;

public:
  using Base::Base;
  // The name of the row, or "" outside the table.
  std::string Name(int index) const { return this->TextAt(index, &TKindRow::Name); }
  // The parameter kind of the row, or None (0) outside the table.
  TParameterKind Kind(int index) const {
    return this->InRange(index) ? this->Rows()[static_cast<std::size_t>(index)].Kind : TParameterKind::None;
  }
};
