#include "ini/IniSection.h"

#include <vector>

#include "core/Collect.h"
#include "core/TextUtil.h"

TIniSection::TIniSection(const std::string& name) : Name(name.substr(0, IniSectionNameMax)) {
  Records.SetMaxSize(LargeCollectSize);
}

int32_t TIniSection::VarIndex(const std::string& name) const {
  for (int32_t i = 0; i < Records.Count(); ++i)
    if (SameText(Records.Record(i)->Name, name)) return i;
  return -1;
}

uint32_t IniNameHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    h ^= u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u;  // as UpCaseChar, inline: this runs per byte read
    h *= 16777619u;
  }
  return h;
}

int32_t TIniSection::FindPosition(const std::string& name) const {
  if (name.size() > ShortStringMax) return -1;  // stored names are never longer
  if (index_) {
    const std::vector<TSlot>& slots = *index_;
    const size_t mask = slots.size() - 1;
    const uint32_t hash = IniNameHash(name);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const TSlot& slot = slots[at];
      if (slot.Position == EmptySlot) return -1;
      // The stored hash spares a look at records of other names.
      if (slot.Hash == hash && slot.Position >= 0 && SameText(Records.Record(slot.Position)->Name, name))
        return slot.Position;
    }
  }
  // A few records are looked through faster than hashed; marked records (see BeginReading) are gone.
  for (int32_t i = 0; i < Records.Count(); ++i) {
    const TIniRecord* record = Records.Record(i);
    if (!record->Value.empty() && SameText(record->Name, name)) return i;
  }
  return -1;
}

TIniRecord* TIniSection::Find(const std::string& name) const {
  const int32_t i = FindPosition(name);
  return i < 0 ? nullptr : Records.Record(i);
}

void TIniSection::BuildIndex() {
  size_t size = 32;
  while (size < 3 * (static_cast<size_t>(Records.Count()) + 1)) size *= 2;
  index_ = std::make_unique<std::vector<TSlot>>(size);
  indexUsed_ = 0;
  for (int32_t i = 0; i < Records.Count(); ++i)
    if (!Records.Record(i)->Value.empty()) AddToIndex(i);
}

void TIniSection::AddToIndex(int32_t position) {
  if (2 * (indexUsed_ + 1) > index_->size()) {
    // Rebuilt from the slots alone, with their stored hashes (the records are not looked at again):
    // removal marks are dropped, and the table sized for the records it holds (at most a third
    // full then), so that records set and removed in turn do not make it grow without end.
    size_t live = 0;
    for (const TSlot& slot : *index_) live += slot.Position >= 0;
    size_t size = 32;
    while (size < 3 * (live + 1)) size *= 2;
    std::vector<TSlot> old(size);
    old.swap(*index_);
    const size_t mask = index_->size() - 1;
    indexUsed_ = 0;
    for (const TSlot& slot : old) {
      if (slot.Position < 0) continue;
      size_t at = slot.Hash & mask;
      while ((*index_)[at].Position != EmptySlot) at = (at + 1) & mask;
      (*index_)[at] = slot;
      ++indexUsed_;
    }
  }
  std::vector<TSlot>& slots = *index_;
  const size_t mask = slots.size() - 1;
  const uint32_t hash = IniNameHash(Records.Record(position)->Name);
  size_t at = hash & mask;
  while (slots[at].Position != EmptySlot) at = (at + 1) & mask;
  slots[at] = {position, hash};
  ++indexUsed_;
}

void TIniSection::MarkRemoved(int32_t position) {
  std::vector<TSlot>& slots = *index_;
  const size_t mask = slots.size() - 1;
  for (size_t at = IniNameHash(Records.Record(position)->Name) & mask; slots[at].Position != EmptySlot;
       at = (at + 1) & mask)
    if (slots[at].Position == position) {
      slots[at].Position = RemovedSlot;
      return;
    }
}

std::string TIniSection::GetValue(const std::string& name, const std::string& defaultValue) {
  if (const TIniRecord* record = Find(name)) return record->Value.substr(0, ShortStringMax);
  SetValue(name, defaultValue);
  return defaultValue;
}

void TIniSection::SetValue(const std::string& name, const std::string& value) {
  const std::string shortName = name.substr(0, ShortStringMax);
  const int32_t position = FindPosition(shortName);
  TIniRecord* existing = position < 0 ? nullptr : Records.Record(position);
  if (value.empty()) {
    if (!existing) return;
    if (deferRemovals_) {
      // Positions stay as they are until EndReading drops the marked records.
      if (index_) MarkRemoved(position);
      existing->Value.clear();
      removalsPending_ = true;
    } else {
      Records.AtFree(position);
      if (index_) BuildIndex();  // the records after it moved up a place
    }
    return;
  }
  const std::string shortValue = value.substr(0, ShortStringMax);
  if (existing) {
    existing->SetValue(shortValue);
    return;
  }
  auto* record = new TIniRecord(shortName, shortValue);
  if (!Records.Insert(record)) {
    delete record;
    return;
  }
  if (index_)
    AddToIndex(Records.Count() - 1);
  else if (Records.Count() > UnindexedRecords)
    BuildIndex();
}

void TIniSection::EndReading() {
  deferRemovals_ = false;
  if (!removalsPending_) return;
  removalsPending_ = false;
  std::vector<TIniRecord*> kept;
  kept.reserve(static_cast<size_t>(Records.Count()));
  for (int32_t i = 0; i < Records.Count(); ++i) {
    TIniRecord* record = Records.Record(i);
    if (record->Value.empty())
      delete record;
    else
      kept.push_back(record);
  }
  Records.DeleteAll();
  for (TIniRecord* record : kept) Records.Insert(record);  // appends: the order stays
  if (index_) BuildIndex();
}

void TIniSection::Forget() {
  Records.FreeAll();
  index_.reset();
  indexUsed_ = 0;
  removalsPending_ = false;
}
