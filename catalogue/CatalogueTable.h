#pragma once
// The common form of the catalogue's fixed tables and their lookup rules.
//
// Every table of the catalogue is a constant array of rows indexed from 0, built at compile time
// and never changed. All tables answer questions the same way:
//  - text by index: the column's text for 0 <= index < Count, else the empty string;
//  - number by index: the column's number for 0 <= index < Count, else 0;
//  - index by ID: the argument is upper-cased (ASCII a-z only) and compared as a whole string;
//  - index by exact text: whole-string comparison, case-sensitive;
//  - index by folded text: argument and row both upper-cased, then compared as whole strings.
// A search runs from row 0 upwards and returns the first matching row, or -1. Nothing here fails
// or throws; bytes other than a-z pass through unchanged (the game's 8-bit character set).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Upper-cases the ASCII letters a-z; every other byte is kept as it is.
inline std::string CatalogueUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

template <typename TRow, std::size_t N>
class TCatalogueTable {
public:
  using Row = TRow;
  static constexpr int Count = static_cast<int>(N);

  constexpr explicit TCatalogueTable(const std::array<TRow, N>& rows) : rows_(rows) {}

  static constexpr bool InRange(int index) { return index >= 0 && index < Count; }
  // The rows themselves, for callers that walk a whole table (list boxes fill in table order).
  constexpr const std::array<TRow, N>& Rows() const { return rows_; }

protected:
  using TextColumn = std::string_view TRow::*;

  std::string TextAt(int index, TextColumn column) const {
    return InRange(index) ? std::string(rows_[static_cast<std::size_t>(index)].*column) : std::string();
  }

  template <typename TNumber>
  int NumberAt(int index, TNumber TRow::*column) const {
    return InRange(index) ? static_cast<int>(rows_[static_cast<std::size_t>(index)].*column) : 0;
  }

  // Upper-cases the argument only: the tables hold their IDs in upper case already.
  int FindID(std::string_view id, TextColumn column) const { return FindExact(CatalogueUpper(id), column); }

  int FindExact(std::string_view text, TextColumn column) const {
    for (int i = 0; i < Count; ++i) {
      if (rows_[static_cast<std::size_t>(i)].*column == text) return i;
    }
    return -1;
  }

  int FindFolded(std::string_view text, TextColumn column) const {
    const std::string key = CatalogueUpper(text);
    for (int i = 0; i < Count; ++i) {
      if (CatalogueUpper(rows_[static_cast<std::size_t>(i)].*column) == key) return i;
    }
    return -1;
  }

private:
  std::array<TRow, N> rows_;
};

// True when every row's text in the column is non-empty and holds at most `capacity` characters; the
// tables check their text columns against the capacities of the game's records with it at compile time.
template <typename TRow, std::size_t N>
constexpr bool FitsCapacity(const std::array<TRow, N>& rows, std::string_view TRow::*column, std::size_t capacity) {
  for (const TRow& row : rows) {
    if ((row.*column).size() > capacity || (row.*column).empty()) return false;
  }
  return true;
}
