/*
 * Builds the ten house colour tables once, at compile time: each table starts as the identity and
 * then has its indices 80..95 replaced by one row of RampReplacements. Lookups then only read
 * these constant tables. HouseColourTable turns a bad table number into table 0, HouseColourScheme
 * maps a house to its table number, and HouseRemap chains the two.
 */
#include "graphics/HouseColours.h"

#include <array>
#include <cstddef>

namespace {

using TTable = std::array<uint8_t, 256>;

// What each table makes of indices 80..95.
constexpr uint8_t RampReplacements[HouseColourTableCount][HouseRampLast - HouseRampFirst + 1] = {
    {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95},
    {160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175},
    {229, 230, 231, 232, 233, 234, 235, 8, 236, 237, 238, 239, 221, 222, 223, 223},
    {208, 208, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 154, 155, 143},
    {208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223},
    {128, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 121, 122, 122, 123, 123},
    {224, 224, 225, 225, 226, 184, 185, 186, 187, 188, 188, 189, 190, 190, 191, 191},
    {200, 200, 201, 202, 203, 203, 204, 205, 206, 206, 207, 221, 222, 222, 223, 223},
    {0, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79},
    {160, 161, 192, 193, 194, 195, 196, 197, 198, 198, 199, 199, 173, 174, 175, 175},
};

// Table of each house, houses 0..20.
constexpr int SchemeOfHouse[HouseCount] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// The identity fill must come first, so that only the 16 ramp entries differ. For example, table 2
// maps index 87 to 8, because 87 − 80 = 7 and entry 7 of row 2 is 8.
constexpr std::array<TTable, HouseColourTableCount> BuildTables() {
  std::array<TTable, HouseColourTableCount> tables{};
  for (int t = 0; t < HouseColourTableCount; ++t) {
    for (int i = 0; i < 256; ++i) tables[t][i] = static_cast<uint8_t>(i);
    for (int i = HouseRampFirst; i <= HouseRampLast; ++i) tables[t][i] = RampReplacements[t][i - HouseRampFirst];
  }
  return tables;
}

// A constexpr object at namespace scope is constant-initialised, so other files can use the tables
// during their own static initialisation.
constexpr std::array<TTable, HouseColourTableCount> Tables = BuildTables();

}  // namespace

const uint8_t* HouseColourTable(int t) {
  if (t < 0 || t >= HouseColourTableCount) t = 0;
  return Tables[static_cast<size_t>(t)].data();
}

// Several houses share a table. House 13 draws with table 1, like house 1. BasePlanHouse (20)
// draws with table 8, which maps 80 to 0 and 81..95 to 65..79.
int HouseColourScheme(int house) {
  if (house < 0 || house >= HouseCount) return 0;
  return SchemeOfHouse[house];
}

const uint8_t* HouseRemap(int house) { return HouseColourTable(HouseColourScheme(house)); }
