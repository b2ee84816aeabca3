/*
 * Gives the record list two behaviours chosen by Sorted: with it set, records compare by name with
 * ASCII letters upper-cased, byte by byte; without it, Insert appends at the end instead of
 * searching.
 */
#include "ini/RecordCollect.h"

#include "core/TextUtil.h"

int TRecordCollect::Compare(TKey key1, TKey key2) const {
  if (!Sorted) return -1;
  const std::string& a = static_cast<const TIniRecord*>(key1)->Name;
  const std::string& b = static_cast<const TIniRecord*>(key2)->Name;
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(UpCaseChar(a[i]));
    const auto y = static_cast<unsigned char>(UpCaseChar(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name begins the other, the shorter comes first: "AB" sorts before "abc".
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool TRecordCollect::Insert(TObject* item) {
  if (!Sorted) return AtInsert(Count(), item);
  return TSortedCollect::Insert(item);
}
