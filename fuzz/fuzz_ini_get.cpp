// The INI reader on arbitrary text, then the writer. The sanitizers catch any read outside the text;
// beyond that, every record the document holds has a non-empty name and value within 255 characters,
// and once the text has been written and read, a further write and read keeps every section with
// its records, names and values unchanged. (The text itself need not be a fixed point: comments may
// move, for example to a section whose name is the part of another section's name before an "=", and
// an empty section that was last leaves an empty line.) Two documented exceptions are left out of
// the check: a [DUMMY] section, and a section name cut to its capacity, which appends a new section on
// every read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ini/Ini.h"

namespace {

// The capacity of a stored section name, brackets included.
constexpr size_t SectionNameCapacity = 50;

// Whether the document holds a section for which writing and reading are not a fixed point.
bool HasUnstableSection(const TIni& ini) {
  if (ini.SectionIndex("DUMMY") >= 0) return true;
  for (int32_t s = 0; s < ini.Sections.Count(); ++s)
    if (ini.Section(s)->Name.size() >= SectionNameCapacity) return true;
  return false;
}

void CheckDocument(const TIni& ini) {
  for (int32_t s = 0; s < ini.Sections.Count(); ++s) {
    const TIniSection* section = ini.Section(s);
    for (int32_t r = 0; r < section->Records.Count(); ++r) {
      const TIniRecord* record = section->Records.Record(r);
      if (record->Name.empty() || record->Value.empty()) std::abort();
      if (record->Name.size() > 255 || record->Value.size() > 255) std::abort();
    }
  }
}

// Every section that has records, with its records, in order.
std::vector<std::string> Records(const TIni& ini) {
  std::vector<std::string> out;
  for (int32_t s = 0; s < ini.Sections.Count(); ++s) {
    const TIniSection* section = ini.Section(s);
    if (section->Records.Count() == 0) continue;
    out.push_back(section->Name);
    for (int32_t r = 0; r < section->Records.Count(); ++r) {
      const TIniRecord* record = section->Records.Record(r);
      out.push_back(record->Name + "=" + record->Value);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIni ini;
  ini.Get(reinterpret_cast<const char*>(data), size);
  CheckDocument(ini);
  const std::string first = ini.Put();

  TIni second;
  second.Get(first);
  CheckDocument(second);
  const std::string canonical = second.Put();

  if (HasUnstableSection(second)) return 0;
  TIni third;
  third.Get(canonical);
  if (Records(third) != Records(second)) std::abort();
  return 0;
}
