#pragma once
// The house colour tables: ten 256-entry palette maps that repaint the house ramp (palette indices
// 80..95) of a picture in the colours of one house; every other index maps to itself. Table 0 is
// the identity.

#include <cstdint>

constexpr int HouseColourTableCount = 10;
constexpr int HouseRampFirst = 80;  // the palette indices the tables replace
constexpr int HouseRampLast = 95;
// The owner used for base-plan entries: the last house of the house table.
constexpr int BasePlanHouse = 20;
constexpr int HouseCount = 21;

// Table t (0..9); table 0 for any other number.
const uint8_t* HouseColourTable(int t);

// The table number a house (index into the house names, 0..20) draws with; table 0 for any other
// number.
int HouseColourScheme(int house);

// The table of a house (HouseColourTable(HouseColourScheme(house))).
const uint8_t* HouseRemap(int house);
