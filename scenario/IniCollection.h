#pragma once
// The two lists a scenario keeps its objects in.
//
// TIniCollection owns every scenario object and keeps them in drawing order (CompareMode 0: by
// SortKey) or, for renumbering the base plan, in base order (CompareMode 1: base entries by their
// number behind every other object). TSearchCollection refers to the same objects ordered by cell
// (SearchKey) and never releases them. Both allow duplicates: an object inserted among equal keys
// goes in front of them.

#include <cstdint>

#include "core/Collect.h"
#include "scenario/IniObject.h"

class TIniCollection : public TSortedCollect {
public:
  using TSortedCollect::TSortedCollect;

  // 0: by SortKey; 1: base entries by base number, every other object -1; any other mode: all equal.
  int32_t CompareMode = 0;

  int Compare(TKey key1, TKey key2) const override;

  TIniObject* Object(int32_t index) const { return AtAs<TIniObject>(index); }

private:
  int32_t KeyValue(const TIniObject* object) const;
};

class TSearchCollection : public TSortedCollect {
public:
  using TSortedCollect::TSortedCollect;
  // Drops the references without releasing the objects (the owning list releases them).
  ~TSearchCollection() override;

  // By SearchKey.
  int Compare(TKey key1, TKey key2) const override;
  // Does nothing: the index does not own its objects.
  void FreeItem(TObject* item) override;

  TIniObject* Object(int32_t index) const { return AtAs<TIniObject>(index); }
};
