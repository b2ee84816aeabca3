#pragma once
// A named section of an INI document: its bracketed name and its records in order of insertion.
// Record names are unique within the section without regard to ASCII letter case; no record has an
// empty value.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "ini/RecordCollect.h"

// A hash of a name with ASCII letters upper-cased (FNV-1a): names equal ignoring case hash alike.
uint32_t IniNameHash(const std::string& name);

// Longest stored section name, brackets included.
constexpr size_t IniSectionNameMax = 50;

//
// Records are found by name through an index kept beside the list (constant time, so that reading a
// section of many records takes linear time); change Records only through SetValue and Forget.
class TIniSection : public TObject {
public:
  // name: the name with its brackets, for example "[Basic]"; cut to IniSectionNameMax.
  explicit TIniSection(const std::string& name);

  // Index of the first record whose name equals `name` ignoring case; -1 if none. Takes time in the
  // number of records: prefer Find.
  int32_t VarIndex(const std::string& name) const;
  // The record whose name equals `name` ignoring case; null if none.
  TIniRecord* Find(const std::string& name) const;
  // The record's value; when there is none, SetValue(name, default) and the default.
  std::string GetValue(const std::string& name, const std::string& defaultValue);
  // A non-empty value replaces the value of the existing record (in place) or appends a record;
  // an empty value removes and releases the record if there is one. Names and values are cut to
  // 255 characters. A record that cannot be appended (the list is full) is dropped.
  void SetValue(const std::string& name, const std::string& value);
  // Removes and releases all records; the section itself stays where it is.
  void Forget();

  // While a document is read, removed records are only marked and dropped all at once by
  // EndReading, so that many removals take linear time in all. Between the two calls Records may
  // hold marked records (with empty values): only SetValue, GetValue and Find may be used.
  void BeginReading() { deferRemovals_ = true; }
  void EndReading();

  std::string Name;
  TRecordCollect Records{50, 50};

private:
  // Up to this many records are found by looking through them; beyond, through the index.
  static constexpr int32_t UnindexedRecords = 8;
  static constexpr int32_t EmptySlot = -1;
  static constexpr int32_t RemovedSlot = -2;  // a record removed while reading: searches go on past it
  // The position of the record with that name (ASCII case ignored) in Records; -1 if none.
  int32_t FindPosition(const std::string& name) const;
  void BuildIndex();
  void AddToIndex(int32_t position);
  void MarkRemoved(int32_t position);

  // The index, once the section has more than UnindexedRecords records (most sections never need
  // one: the object stays small): an open-addressing table of record positions hashed by name,
  // a power of two in size, at most half full with positions and removal marks.
  struct TSlot {
    int32_t Position = EmptySlot;
    uint32_t Hash = 0;  // IniNameHash of the record's name
  };
  std::unique_ptr<std::vector<TSlot>> index_;
  size_t indexUsed_ = 0;  // positions and removal marks in the table
  bool deferRemovals_ = false;
  bool removalsPending_ = false;
};
