#include "ini/Ini.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/TextUtil.h"
#include "ini/IniNumber.h"

namespace {

constexpr char LineCr = '\r';
constexpr char LineLf = '\n';
constexpr char CommentMark = ';';
constexpr char HeaderMark = '[';
// The section of everything read before the first header; its data lines are ignored.
const char* const DummySection = "DUMMY";

std::string TrimSpaces(const std::string& line) {
  size_t first = 0;
  size_t last = line.size();
  while (first < last && line[first] == ' ') ++first;
  while (last > first && line[last - 1] == ' ') --last;
  return line.substr(first, last - first);
}

void PutLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

// The comment lines by their tag (the text before the first "=", upper-cased), each in stored order:
// gathered once, so that writing them under their sections takes linear time.
using TCommentsByTag = std::unordered_map<std::string, std::vector<int32_t>>;

TCommentsByTag GroupComments(const TStringUnsorted& comments) {
  TCommentsByTag groups;
  for (int32_t i = 0; i < comments.Count(); ++i) {
    const std::string& c = comments.Str(i);
    const size_t eq = c.find('=');
    if (eq != std::string::npos) groups[UpperCase(c.substr(0, eq))].push_back(i);
  }
  return groups;
}

// The comment lines tagged with a section (the tag compared ignoring case), in stored order.
void PutComments(std::string& out, const TStringUnsorted& comments, const TCommentsByTag& groups,
                 const std::string& tag) {
  const auto it = groups.find(UpperCase(tag));
  if (it == groups.end()) return;
  for (const int32_t i : it->second) {
    const std::string& c = comments.Str(i);
    PutLine(out, c.substr(c.find('=') + 1));
  }
}

}  // namespace

TIni::TIni() {
  // Both grow with the text read: no section or comment line of a document is dropped.
  Sections.SetMaxSize(LargeCollectSize);
  Comments.SetMaxSize(LargeCollectSize);
}

void TIni::Get(const char* text, size_t length) {
  Forget();
  // Removals are collected and applied per section at the end (see TIniSection::BeginReading).
  struct TEndReading {
    TIni& ini;
    ~TEndReading() {
      ini.reading_ = false;
      for (int32_t s = 0; s < ini.Sections.Count(); ++s) ini.Section(s)->EndReading();
    }
  } endReading{*this};
  reading_ = true;
  std::string current = DummySection;
  // The section the records under the current header go to, when a lookup of its name always finds
  // that one: spares a lookup per record. Null when every record must look again (a name too long
  // to be found makes a new section each time).
  TIniSection* target = nullptr;
  size_t position = 0;
  while (position < length) {
    // A line ends at a carriage return, a line feed, or both in that order.
    size_t end = position;
    while (end < length && text[end] != LineCr && text[end] != LineLf) ++end;
    // Only the first 255 characters of a line count.
    const size_t full = end - position;
    std::string line(text + position, std::min(full, ShortStringMax));
    position = end;
    if (position < length && text[position] == LineCr) ++position;
    if (position < length && text[position] == LineLf) ++position;

    line = TrimSpaces(line);
    if (full > ShortStringMax && !line.empty()) NoteLongLine(current, line, full);
    if (line.empty()) continue;
    if (line[0] == CommentMark) {
      Comments.Insert(("[" + current + "]=" + line).substr(0, ShortStringMax));
      continue;
    }
    if (line[0] == HeaderMark) {
      // The header's last character goes whatever it is: "[Basic" opens "Basi".
      current = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
      // Only creates the section: setting an empty probe record instead would delete a record of
      // that name read earlier under the same header.
      TIniSection* section = FindOrAddSection(current);
      target = current.size() + 2 <= IniSectionNameMax ? section : nullptr;
      continue;
    }
    if (current == DummySection) continue;
    const size_t semicolon = line.find(CommentMark);
    if (semicolon != std::string::npos) line = TrimSpaces(line.substr(0, semicolon));
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    if (target)
      target->SetValue(line.substr(0, eq), line.substr(eq + 1));
    else
      SetIniVariable(current, line.substr(0, eq), line.substr(eq + 1));
  }
}

void TIni::NoteLongLine(const std::string& section, const std::string& line, size_t length) {
  TLongLine note;
  note.Length = length;
  if (line[0] == HeaderMark) {
    note.Section = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
  } else {
    note.Section = section == DummySection ? std::string() : section;
    note.Record = line[0] == CommentMark ? line : TrimSpaces(line.substr(0, line.find('=')));
  }
  LongLines.push_back(std::move(note));
}

std::string TIni::Put() const {
  std::string out;
  const TCommentsByTag groups = GroupComments(Comments);
  PutComments(out, Comments, groups, std::string("[") + DummySection + "]");
  PutLine(out, "");
  for (int32_t s = 0; s < Sections.Count(); ++s) {
    const TIniSection* section = Section(s);
    const size_t mark = out.size();
    PutLine(out, section->Name);
    const size_t afterHeader = out.size();
    PutComments(out, Comments, groups, section->Name);
    for (int32_t r = 0; r < section->Records.Count(); ++r) {
      const TIniRecord* record = section->Records.Record(r);
      PutLine(out, (record->Name + "=" + record->Value).substr(0, ShortStringMax));
    }
    if (out.size() == afterHeader)
      out.resize(mark);
    else if (s < Sections.Count() - 1)
      PutLine(out, "");
  }
  return out;
}

int32_t TIni::FindIndexed(const std::string& bracketed) const {
  if (sectionSlots_.empty()) return -1;
  const size_t mask = sectionSlots_.size() - 1;
  const uint32_t hash = IniNameHash(bracketed);
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const TSectionSlot& slot = sectionSlots_[at];
    if (slot.Index < 0) return -1;
    // The stored hash spares a look at sections of other names.
    if (slot.Hash == hash && slot.Index < Sections.Count() && SameText(Section(slot.Index)->Name, bracketed))
      return slot.Index;
  }
}

void TIni::IndexSection(int32_t index) const {
  if (indexedSections_ != index) {
    RebuildSectionIndex(index + 1);
    return;
  }
  const std::string& name = Section(index)->Name;
  ++indexedSections_;
  if (FindIndexed(name) >= 0) return;  // the first section of a name is the one found
  // At most half full, so that a search ends soon on an empty slot. Grown from the slots alone, with
  // their stored hashes: the sections themselves are not looked at again.
  if (2 * static_cast<size_t>(indexedSections_) > sectionSlots_.size()) {
    std::vector<TSectionSlot> old(std::max<size_t>(16, 2 * sectionSlots_.size()));
    old.swap(sectionSlots_);
    const size_t mask = sectionSlots_.size() - 1;
    for (const TSectionSlot& slot : old) {
      if (slot.Index < 0) continue;
      size_t at = slot.Hash & mask;
      while (sectionSlots_[at].Index >= 0) at = (at + 1) & mask;
      sectionSlots_[at] = slot;
    }
  }
  const size_t mask = sectionSlots_.size() - 1;
  const uint32_t hash = IniNameHash(name);
  size_t at = hash & mask;
  while (sectionSlots_[at].Index >= 0) at = (at + 1) & mask;
  sectionSlots_[at] = {index, hash};
}

void TIni::RebuildSectionIndex(int32_t room) const {
  size_t size = 16;
  while (size < 2 * static_cast<size_t>(std::max(room, Sections.Count()))) size *= 2;
  sectionSlots_.assign(size, TSectionSlot{});
  indexedSections_ = 0;
  const int32_t count = Sections.Count();
  for (int32_t i = 0; i < count; ++i) {
    const std::string& name = Section(i)->Name;
    if (FindIndexed(name) < 0) {
      const uint32_t hash = IniNameHash(name);
      size_t at = hash & (size - 1);
      while (sectionSlots_[at].Index >= 0) at = (at + 1) & (size - 1);
      sectionSlots_[at] = {i, hash};
    }
    ++indexedSections_;
  }
}

int32_t TIni::SectionIndex(const std::string& name) const {
  const std::string bracketed = "[" + name + "]";
  if (bracketed.size() > IniSectionNameMax) return -1;  // stored names are never longer
  // A list changed other than through these operations is indexed afresh.
  if (indexedSections_ != Sections.Count()) RebuildSectionIndex(Sections.Count());
  return FindIndexed(bracketed);
}

void TIni::RemoveSection(const std::string& name) {
  const int32_t i = SectionIndex(name);
  if (i < 0) return;
  Sections.AtFree(i);
  RebuildSectionIndex(Sections.Count());
}

TIniSection* TIni::SectionByName(const std::string& name) const {
  const int32_t i = SectionIndex(name);
  return i < 0 ? nullptr : Section(i);
}

std::string TIni::GetIniVariable(const std::string& section, const std::string& name,
                                 const std::string& defaultValue) {
  if (TIniSection* s = SectionByName(section)) return s->GetValue(name, defaultValue);
  SetIniVariable(section, name, defaultValue);
  return defaultValue;
}

TIniSection* TIni::FindOrAddSection(const std::string& section) {
  if (TIniSection* s = SectionByName(section)) return s;
  auto* s = new TIniSection("[" + section + "]");
  if (!Sections.Insert(s)) {
    delete s;  // the document holds as many sections as a collection can
    return nullptr;
  }
  if (reading_) s->BeginReading();
  // SectionByName brought the index up to date with the list before the insert.
  IndexSection(Sections.Count() - 1);
  return s;
}

void TIni::SetIniVariable(const std::string& section, const std::string& name, const std::string& value) {
  if (TIniSection* s = FindOrAddSection(section)) s->SetValue(name, value);
}

int32_t TIni::GetIniValue(const std::string& section, const std::string& name, int32_t defaultValue) {
  int32_t value = 0;
  if (ParseIniNumber(GetIniVariable(section, name, IntText(defaultValue)), value)) return value;
  SetIniVariable(section, name, IntText(defaultValue));
  return defaultValue;
}

void TIni::SetIniValue(const std::string& section, const std::string& name, int32_t value) {
  SetIniVariable(section, name, IntText(value));
}

bool TIni::VariableExists(const std::string& section, const std::string& name) const {
  const TIniSection* s = SectionByName(section);
  return s && s->Find(name) != nullptr;
}

std::string TIni::GetSmartVariable(const std::string& section, const std::string& name,
                                   const std::string& defaultValue) {
  if (VariableExists(section, name)) return GetIniVariable(section, name, defaultValue);
  return defaultValue;
}

void TIni::SetSmartVariable(const std::string& section, const std::string& name, const std::string& value,
                            const std::string& defaultValue) {
  SetIniVariable(section, name, value == defaultValue ? std::string() : value);
}

int32_t TIni::GetSmartValue(const std::string& section, const std::string& name, int32_t defaultValue) {
  int32_t value = 0;
  if (ParseIniNumber(GetSmartVariable(section, name, IntText(defaultValue)), value)) return value;
  SetIniVariable(section, name, IntText(defaultValue));
  return defaultValue;
}

void TIni::SetSmartValue(const std::string& section, const std::string& name, int32_t value, int32_t defaultValue) {
  SetSmartVariable(section, name, IntText(value), IntText(defaultValue));
}

void TIni::Forget() {
  Sections.FreeAll();
  Comments.FreeAll();
  LongLines.clear();
  // The table keeps its size for the next document: no large allocation among the small ones the
  // sections just freed.
  std::fill(sectionSlots_.begin(), sectionSlots_.end(), TSectionSlot{});
  indexedSections_ = 0;
}
