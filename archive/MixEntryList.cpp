/*
 * Orders entry records by id compared as signed 32-bit numbers, so ids of 0x80000000 and above
 * sort first, and finds the first record with an id by searching the sorted collection.
 */
#include "archive/MixEntryList.h"

int TMixEntryList::Compare(TKey key1, TKey key2) const {
  const int32_t a = static_cast<int32_t>(*static_cast<const uint32_t*>(key1));
  const int32_t b = static_cast<int32_t>(*static_cast<const uint32_t*>(key2));
  return a < b ? -1 : (a > b ? 1 : 0);
}

TSortedCollect::TKey TMixEntryList::KeyOf(const TObject* item) const {
  return &static_cast<const TFile*>(item)->Id;
}

int32_t TMixEntryList::FindId(uint32_t id) const {
  int32_t index = 0;
  return Search(&id, index) ? index : -1;
}
