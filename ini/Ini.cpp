#include "ini/Ini.h"

#include <algorithm>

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

// The comment lines tagged with a section (the tag compared ignoring case), in stored order.
void PutComments(std::string& out, const TStringUnsorted& comments, const std::string& tag) {
  for (int32_t i = 0; i < comments.Count(); ++i) {
    const std::string& c = comments.Str(i);
    const size_t eq = c.find('=');
    if (eq == std::string::npos) continue;
    if (SameText(c.substr(0, eq), tag)) PutLine(out, c.substr(eq + 1));
  }
}

}  // namespace

void TIni::Get(const char* text, size_t length) {
  Forget();
  std::string current = DummySection;
  size_t position = 0;
  while (position < length) {
    size_t end = position;
    while (end < length && text[end] != LineCr) ++end;
    // Only the first 255 characters of a line count.
    std::string line(text + position, std::min(end - position, ShortStringMax));
    position = end;
    if (position < length && text[position] == LineCr) ++position;
    if (position < length && text[position] == LineLf) ++position;

    line = TrimSpaces(line);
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
      FindOrAddSection(current);
      continue;
    }
    if (current == DummySection) continue;
    const size_t semicolon = line.find(CommentMark);
    if (semicolon != std::string::npos) line = TrimSpaces(line.substr(0, semicolon));
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    SetIniVariable(current, line.substr(0, eq), line.substr(eq + 1));
  }
}

std::string TIni::Put() const {
  std::string out;
  PutComments(out, Comments, std::string("[") + DummySection + "]");
  PutLine(out, "");
  for (int32_t s = 0; s < Sections.Count(); ++s) {
    const TIniSection* section = Section(s);
    const size_t mark = out.size();
    PutLine(out, section->Name);
    const size_t afterHeader = out.size();
    PutComments(out, Comments, section->Name);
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

int32_t TIni::SectionIndex(const std::string& name) const {
  const std::string bracketed = "[" + name + "]";
  for (int32_t i = 0; i < Sections.Count(); ++i)
    if (SameText(Section(i)->Name, bracketed)) return i;
  return -1;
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
  if (Sections.Insert(s)) return s;
  delete s;  // the document holds as many sections as a collection can
  return nullptr;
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
  return s && s->VarIndex(name) >= 0;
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
}
