/*
 * Orders the scenario's owning object list and its cell index by integer keys, with KeyValue
 * choosing the owning list's key by CompareMode.
 */
#include "scenario/IniCollection.h"

#include "scenario/HouseObjects.h"

namespace {

int CompareKeys(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

const TIniObject* AsObject(TSortedCollect::TKey key) { return static_cast<const TIniObject*>(static_cast<const TObject*>(key)); }

}  // namespace

int32_t TIniCollection::KeyValue(const TIniObject* object) const {
  switch (CompareMode) {
    case 0:
      return object->SortKey;
    case 1:
      // In mode 1 every non-base object maps to -1, so all of them tie with each other.
      return object->Kind == TObjectKind::Base ? static_cast<const TBase*>(object)->Number : -1;
    default:
      return -1;
  }
}

int TIniCollection::Compare(TKey key1, TKey key2) const {
  return CompareKeys(KeyValue(AsObject(key1)), KeyValue(AsObject(key2)));
}

TSearchCollection::~TSearchCollection() { DeleteAll(); }

int TSearchCollection::Compare(TKey key1, TKey key2) const {
  return CompareKeys(AsObject(key1)->SearchKey, AsObject(key2)->SearchKey);
}

// Because this is empty, DeleteAll in the destructor drops the references without releasing the
// objects.
void TSearchCollection::FreeItem(TObject*) {}
