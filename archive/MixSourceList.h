#pragma once
// The file list of the archive builder: the collected files, ordered by id compared as signed
// 32-bit numbers, smallest first, duplicates allowed (the builder itself refuses equal ids).

#include <cstdint>
#include <string>

#include "core/Collect.h"

class TMixSourceList : public TSortedCollect {
public:
  // One collected file.
  class TFile : public TObject {
  public:
    std::string Name;       // upper-cased, at most 12 characters
    std::string Directory;  // upper-cased, ends in a separator, at most 250 characters (shown only)
    uint32_t Id = 0;        // MixId(Name)
    std::string Path;       // where the file is read from: directory and name as the file system has them

    // The archive list's text: the name padded with blanks to 13 characters, then the directory.
    std::string EntryText() const;
  };

  TMixSourceList() : TSortedCollect(100, 100) {}
  ~TMixSourceList() override { FreeAll(); }

  int Compare(TKey key1, TKey key2) const override;
  TKey KeyOf(const TObject* item) const override;
  TFile* File(int32_t index) const { return AtAs<TFile>(index); }
  // The first file whose id is id, or null.
  TFile* FindId(uint32_t id) const;
};
