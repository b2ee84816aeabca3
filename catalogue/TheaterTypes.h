#pragma once
// The theaters: the [Map] Theater value, the archive name used in messages, and the extension of
// the picture files inside the theater's archive.

#include "catalogue/CatalogueTable.h"

struct TTheaterType {
  std::string_view Name;
  std::string_view ArchiveName;
  std::string_view Extension;
};

class TTheaterTypes : public TCatalogueTable<TTheaterType, 3> {
public:
  using TCatalogueTable::TCatalogueTable;
  static constexpr std::size_t NameCapacity = 9;
  static constexpr std::size_t ArchiveNameCapacity = 8;
  static constexpr std::size_t ExtensionCapacity = 3;

  // Texts of the row, or "" outside the table.
  std::string Name(int index) const { return TextAt(index, &TTheaterType::Name); }
  std::string ArchiveName(int index) const { return TextAt(index, &TTheaterType::ArchiveName); }
  std::string Extension(int index) const { return TextAt(index, &TTheaterType::Extension); }
  // The first row whose name equals the upper-cased argument, or -1 (an unknown theater such as
  // "TEMPERATE" gives -1; what a scenario assumes then is the scenario's business).
  int IndexByName(std::string_view name) const { return FindID(name, &TTheaterType::Name); }
};
