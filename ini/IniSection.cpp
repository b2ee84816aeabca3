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

namespace {

// The mark a removed record leaves in the index, so that searches go on past it.
TIniRecord* const RemovedMark = reinterpret_cast<TIniRecord*>(alignof(TIniRecord));

}  // namespace

uint32_t IniNameHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    h ^= u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u;  // as UpCaseChar, inline: this runs per byte read
    h *= 16777619u;
  }
  return h;
}

TIniRecord* TIniSection::Find(const std::string& name) const {
  if (name.size() > ShortStringMax) return nullptr;  // stored names are never longer
  if (index_) {
    const std::vector<TSlot>& slots = *index_;
    const size_t mask = slots.size() - 1;
    const uint32_t hash = IniNameHash(name);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const TSlot& slot = slots[at];
      if (slot.Record == nullptr) return nullptr;
      // The stored hash spares a look at records of other names.
      if (slot.Hash == hash && slot.Record != RemovedMark && SameText(slot.Record->Name, name)) return slot.Record;
    }
  }
  // A few records are looked through faster than hashed; marked records (see BeginReading) are gone.
  for (int32_t i = 0; i < Records.Count(); ++i) {
    TIniRecord* record = Records.Record(i);
    if (!record->Value.empty() && SameText(record->Name, name)) return record;
  }
  return nullptr;
}

void TIniSection::BuildIndex(size_t room) {
  size_t size = 32;
  while (size < 2 * room) size *= 2;
  index_ = std::make_unique<std::vector<TSlot>>(size);
  indexUsed_ = 0;
  for (int32_t i = 0; i < Records.Count(); ++i) {
    TIniRecord* record = Records.Record(i);
    if (!record->Value.empty()) AddToIndex(record);
  }
}

void TIniSection::AddToIndex(TIniRecord* record) {
  if (2 * (indexUsed_ + 1) > index_->size()) {
    // Rebuilt from the list, which holds the new record already; removal marks are dropped.
    BuildIndex(2 * static_cast<size_t>(Records.Count()));
    return;
  }
  std::vector<TSlot>& slots = *index_;
  const size_t mask = slots.size() - 1;
  const uint32_t hash = IniNameHash(record->Name);
  size_t at = hash & mask;
  while (slots[at].Record != nullptr) at = (at + 1) & mask;
  slots[at] = {record, hash};
  ++indexUsed_;
}

void TIniSection::RemoveFromIndex(const TIniRecord* record) {
  std::vector<TSlot>& slots = *index_;
  const size_t mask = slots.size() - 1;
  for (size_t at = IniNameHash(record->Name) & mask; slots[at].Record != nullptr; at = (at + 1) & mask)
    if (slots[at].Record == record) {
      slots[at].Record = RemovedMark;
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
  TIniRecord* existing = Find(shortName);
  if (value.empty()) {
    if (!existing) return;
    if (index_) RemoveFromIndex(existing);
    if (deferRemovals_) {
      existing->Value.clear();  // dropped by EndReading
      removalsPending_ = true;
    } else {
      // The plain search: the record list's comparison does not find records by key.
      Records.AtFree(Records.TCollect::IndexOf(existing));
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
    AddToIndex(record);
  else if (Records.Count() > UnindexedRecords)
    BuildIndex(static_cast<size_t>(Records.Count()));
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
}

void TIniSection::Forget() {
  Records.FreeAll();
  index_.reset();
  indexUsed_ = 0;
  removalsPending_ = false;
}
