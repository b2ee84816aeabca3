#pragma once
// The record list of an INI section: a sorted collection whose comparison, while Sorted is false
// (it always is), calls every record smaller than every other, so Insert appends and the records
// stay in the order they were added.

#include "core/Collect.h"
#include "ini/IniRecord.h"

class TRecordCollect : public TSortedCollect {
public:
  TRecordCollect(int32_t limit, int32_t delta) : TSortedCollect(limit, delta) {}

  bool Sorted = false;

  // Sorted false: -1. Sorted true: the record names in ASCII case-insensitive order.
  int Compare(TKey key1, TKey key2) const override;
  // Sorted false: appends, as the search with a comparison that calls every record smaller would
  // (without its binary search over the whole list). Sorted true: the sorted insert.
  bool Insert(TObject* item) override;

  TIniRecord* Record(int32_t index) const { return AtAs<TIniRecord>(index); }
};
