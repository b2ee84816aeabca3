/*
 * Checks the house colour tables. Every table maps palette indices and changes only the house ramp
 * HouseRampFirst..HouseRampLast. A house number picks its table through HouseColourScheme and
 * HouseRemap, and any number outside the tables falls back to table 0.
 */
#include <gtest/gtest.h>

#include "graphics/HouseColours.h"

// Outside the ramp every table is the identity, and table 0 is the identity everywhere, so drawing
// through table 0 leaves every pixel as it is.
TEST(HouseColours, EveryTableLeavesAllButTheHouseRampAlone) {
  for (int t = 0; t < HouseColourTableCount; ++t) {
    SCOPED_TRACE("table " + std::to_string(t));
    const uint8_t* table = HouseColourTable(t);
    for (int i = 0; i < 256; ++i) {
      if (i < HouseRampFirst || i > HouseRampLast) {
        ASSERT_EQ(table[i], i) << i;
      }
    }
  }
  for (int i = 0; i < 256; ++i) EXPECT_EQ(HouseColourTable(0)[i], i) << "table 0 is the identity at " << i;
}

// Worked examples from the house colour rules, one row per table touched.
TEST(HouseColours, TablesRepaintTheHouseRamp) {
  struct Row {
    int table, index, becomes;
  };
  const std::vector<Row> rows = {
      {1, 80, 160}, {1, 95, 175}, {2, 87, 8},    {2, 94, 223}, {2, 95, 223}, {3, 81, 208}, {3, 95, 143},
      {4, 88, 216}, {5, 80, 128}, {5, 81, 112},  {6, 85, 184}, {7, 91, 221}, {8, 80, 0},   {8, 81, 65},
      {8, 95, 79},  {9, 82, 192}, {9, 92, 173},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(HouseColourTable(row.table)[row.index], row.becomes) << "table " << row.table << " index " << row.index;
  }
}

TEST(HouseColours, HousesDrawWithTheirTables) {
  // Houses 8 and 9 reuse tables 1 and 2, houses 10 to 12 use table 0, and houses 13 to 20 use
  // tables 1 to 8 in turn.
  const int expected[HouseCount] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int house = 0; house < HouseCount; ++house) {
    EXPECT_EQ(HouseColourScheme(house), expected[house]) << house;
    EXPECT_EQ(HouseRemap(house), HouseColourTable(expected[house])) << house;
  }
  // Base-plan entries (house 20): 81..95 become 65..79 and 80 becomes transparent.
  const uint8_t* basePlan = HouseRemap(BasePlanHouse);
  EXPECT_EQ(basePlan[80], 0);
  // For example, 81 becomes 65 and 95 becomes 79.
  for (int i = 81; i <= 95; ++i) EXPECT_EQ(basePlan[i], i - 16) << i;

  // Numbers outside the tables fall back to table 0 instead of reading beyond them.
  for (int bad : {-1, 21, 1000}) EXPECT_EQ(HouseRemap(bad), HouseColourTable(0)) << bad;
  for (int bad : {-1, 10, 255}) EXPECT_EQ(HouseColourTable(bad), HouseColourTable(0)) << bad;
}
