#pragma once
// The combined index of the types that can be team members: 0-25 infantry, 26-47 vehicles,
// 48-54 aircraft, 55-61 ships. It is not a table of its own; every question is passed on to the
// member table the index falls in. Team types keep their member counts in an array indexed by it.

#include <string>
#include <string_view>

enum class TTechnoFamily { None, Infantry, Unit, Aircraft, Vessel };

class TTechnoTypes {
public:
  static constexpr int FirstInfantry = 0;
  static constexpr int FirstUnit = 26;
  static constexpr int FirstAircraft = 48;
  static constexpr int FirstVessel = 55;
  static constexpr int Count = 62;

  static constexpr bool InRange(int index) { return index >= 0 && index < Count; }
  // The member table the combined index falls in (None outside 0..61).
  static TTechnoFamily Family(int index);
  // The row of the member table, or -1 outside 0..61.
  static int Row(int index);
  // The combined index of a row of a member table, or -1 when the row is outside that table.
  static int IndexOf(TTechnoFamily family, int row);

  // Texts of the member table's row, or "" outside 0..61.
  std::string ID(int index) const;
  std::string Name(int index) const;
  // The first combined index 0..61 whose ID equals the upper-cased argument, or -1.
  int IndexByID(std::string_view id) const;
};
