// The side panel's list filter and entry hints: which entries a filter keeps, by text or by ID.
#include <gtest/gtest.h>

#include "edit/ModeLists.h"

TEST(ModeLists, FilterMatchesEntryOrItsIdInAnyCase) {
  struct Row {
    int list;
    const char* entry;
    const char* filter;
    bool passes;
  };
  const Row rows[] = {
      {5, "Advanced Power Plant", "", true},       // empty filter
      {5, "Advanced Power Plant", "   ", true},    // blanks only
      {5, "Advanced Power Plant", "power", true},  // display name, other case
      {5, "Advanced Power Plant", "apw", true},    // the ID behind it
      {5, "Advanced Power Plant", " apwr ", true}, // blanks around do not count
      {5, "Advanced Power Plant", "tank", false},
      {6, "Medium Tank", "2tnk", true},
      {6, "Medium Tank", "e1", false},
      {8, "Rifle Infantry", "E1", true},
      {1, "CLEAR1", "lear", true},                 // lists of IDs: the entry only
      {1, "CLEAR1", "water", false},
      {9, " 3 (10, 12)", "(10", true},             // waypoint lines as they show
      {5, "No Such Building", "APWR", false},      // unknown entries have no ID
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.entry) + " / '" + r.filter + "'");
    EXPECT_EQ(ListEntryMatches(r.list, r.entry, r.filter), r.passes);
  }
}

TEST(ModeLists, HintNamesTheIdOfDisplayNames) {
  EXPECT_EQ(ListEntryHint(5, "Advanced Power Plant"), "Advanced Power Plant (APWR)");
  EXPECT_EQ(ListEntryHint(7, "Destroyer"), "Destroyer (DD)");
  EXPECT_EQ(ListEntryHint(1, "CLEAR1"), "CLEAR1");
  EXPECT_EQ(ListEntryHint(5, "No Such Building"), "No Such Building");
}
