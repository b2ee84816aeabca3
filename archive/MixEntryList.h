#pragma once
// The entry list of the archive explorer: one record per index entry, ordered by id compared as
// signed 32-bit numbers, smallest first, duplicates allowed (an entry inserted with an id already
// present goes in front of the others with that id).

#include <cstdint>
#include <string>

#include "core/Collect.h"

class TMixEntryList : public TSortedCollect {
public:
  // One index entry.
  class TFile : public TObject {
  public:
    // A known name (upper-cased, at most 12 characters); for an unknown entry "*" and its position in
    // the index as four digits (*0007); "* dir" for the names entry.
    std::string Name;
    uint32_t Id = 0;
    uint32_t Offset = 0;  // from the start of the body
    uint32_t Size = 0;
    int32_t Position = 0;  // in the archive's index

    bool Unknown() const { return !Name.empty() && Name[0] == '*'; }
  };

  TMixEntryList() : TSortedCollect(100, 100) {}
  ~TMixEntryList() override { FreeAll(); }

  int Compare(TKey key1, TKey key2) const override;
  TKey KeyOf(const TObject* item) const override;
  TFile* File(int32_t index) const { return AtAs<TFile>(index); }
  // Position in the list of the first entry whose id is id, or -1.
  int32_t FindId(uint32_t id) const;
};
