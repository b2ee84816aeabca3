// The packed sections of a scenario: [MapPack] and [OverlayPack].
#include <string>

#include "core/Base64.h"
#include "core/Lcw.h"
#include "ini/Ini.h"

// Joins records "1", "2", … into one Base64 text, decodes it, then unpacks into a buffer of
// PackedSectionMax bytes and shrinks it to the count that was unpacked.
std::vector<uint8_t> TIni::DecodeSection(const std::string& section) const {
  std::vector<uint8_t> out;
  const TIniSection* s = SectionByName(section);
  if (!s) return out;

  std::string text;
  // The join stops at the first gap, so records 1, 2 and 4 decode only 1 and 2.
  for (int k = 1;; ++k) {
    const TIniRecord* record = s->Find(std::to_string(k));
    if (!record) break;
    const std::string& value = record->Value;
    if (value.empty()) break;
    text += value;
  }
  const std::vector<uint8_t> stream = Base64Decode(text);
  out.resize(PackedSectionMax);
  out.resize(LCWUnpackChunks(stream.data(), stream.size(), out.data(), out.size()));
  return out;
}

void TIni::EncodeSection(const std::string& section, const uint8_t* data, size_t length) {
  TIniSection* s = FindOrAddSection(section);
  if (!s) return;
  // Emptying the section rather than removing it keeps its place in the document.
  s->Forget();
  const std::vector<uint8_t> stream = LCWPackChunks(data, length, PackedChunkSize);
  const std::string text = Base64Encode(stream);
  // A 150-character text gives record 1 and record 2 of 70 characters each and record 3 of 10.
  int k = 1;
  for (size_t pos = 0; pos < text.size(); pos += PackedLineLength, ++k)
    s->SetValue(std::to_string(k), text.substr(pos, PackedLineLength));
}
