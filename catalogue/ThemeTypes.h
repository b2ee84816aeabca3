#pragma once
// The music themes: the title lists show and the file name the [Basic] Theme key holds.

#include "catalogue/CatalogueTable.h"

struct TThemeType {
  std::string_view Title;
  std::string_view FileName;
};

class TThemeTypes : public TCatalogueTable<TThemeType, 39> {
public:
  using TCatalogueTable::TCatalogueTable;
  static constexpr std::size_t TitleCapacity = 17;
  static constexpr std::size_t FileNameCapacity = 8;

  // Texts of the row, or "" outside the table.
  std::string Title(int index) const { return TextAt(index, &TThemeType::Title); }
  std::string FileName(int index) const { return TextAt(index, &TThemeType::FileName); }
  // The first row whose file name equals the argument when both are upper-cased, or -1. Titles
  // are not searched: "Bigfoot" gives -1, "bigf226m" gives 0.
  int IndexByFileName(std::string_view fileName) const { return FindFolded(fileName, &TThemeType::FileName); }
};
