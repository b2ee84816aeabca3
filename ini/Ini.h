#pragma once
// The program's own INI document: every section in file order, every record in section order and
// every comment line, readable and writable byte for byte.
//
// Reading (Get) is forgiving: malformed lines are dropped, never reported. A line ends at a carriage
// return, a line feed, or a carriage return followed by a line feed; lines longer than 255
// characters are cut and listed in LongLines for the caller to report. Writing (Put) is
// canonical: an empty line first (after any comments read before the first header), each section's
// comments gathered at its top, one empty line between sections, empty sections left out, every
// line ended by carriage return and line feed.
//
// Size: the reader takes a text of any length whole and the writer grows its output, so documents
// are not bounded by a fixed buffer (texts within 80000 bytes behave exactly as with one). Sections
// and records are found by name through indexes kept beside the lists, so reading and writing take
// time in proportion to the text, however many sections or records it holds. Change Sections and
// the sections' Records only through the operations below (reading them directly is fine).
//
// Letter case is compared for a-z/A-Z only. Names and values given to the operations are cut to
// 255 characters; values handed out are at most 255 characters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Collect.h"
#include "core/Object.h"
#include "ini/IniSection.h"

class TIni : public TObject {
public:
  TIni();

  // Sections in order of creation (TIniSection items).
  TCollect Sections{50, 10};
  // Comment lines in order of reading, each stored as "[" + section + "]=" + the line as read
  // (cut to 255 characters); lines read before the first header carry the section "DUMMY".
  TStringUnsorted Comments{50, 10};

  // The lines of the last Get that were longer than 255 characters (and so cut), in reading order.
  struct TLongLine {
    std::string Section;  // the header the line stood under, without brackets; empty before any
    // The record's name (the text before "="), the whole kept comment line for a comment, empty for
    // a section header (its name, as far as it was kept, is Section).
    std::string Record;
    size_t Length = 0;  // characters before the line's end
  };
  std::vector<TLongLine> LongLines;

  TIniSection* Section(int32_t index) const { return Sections.AtAs<TIniSection>(index); }

  // Forget, then parse the text.
  void Get(const char* text, size_t length);
  void Get(const std::string& text) { Get(text.data(), text.size()); }
  // The whole document as text.
  std::string Put() const;

  // Index of the section whose stored name equals "[" + name + "]" ignoring case; -1 if none.
  int32_t SectionIndex(const std::string& name) const;
  TIniSection* SectionByName(const std::string& name) const;
  // Removes and releases the first section of that name, if there is one.
  void RemoveSection(const std::string& name);

  // The value, or the default, which is then stored (a get with a default stores it).
  std::string GetIniVariable(const std::string& section, const std::string& name, const std::string& defaultValue);
  // Finds or appends the section, then sets the value in it; an empty value removes the record but
  // still creates the section.
  void SetIniVariable(const std::string& section, const std::string& name, const std::string& value);
  // GetIniVariable with the default's decimal text, converted by the number rule; an invalid text is
  // replaced by the default's decimal text and the default returned.
  int32_t GetIniValue(const std::string& section, const std::string& name, int32_t defaultValue);
  void SetIniValue(const std::string& section, const std::string& name, int32_t value);

  bool VariableExists(const std::string& section, const std::string& name) const;
  // The value when it exists, else the default; stores nothing.
  std::string GetSmartVariable(const std::string& section, const std::string& name, const std::string& defaultValue);
  // A value equal to its default (exactly) is removed from the document; any other is set.
  void SetSmartVariable(const std::string& section, const std::string& name, const std::string& value,
                        const std::string& defaultValue);
  // GetSmartVariable converted by the number rule; an invalid text is replaced by the default's
  // decimal text (stored even though it is the default) and the default returned.
  int32_t GetSmartValue(const std::string& section, const std::string& name, int32_t defaultValue);
  void SetSmartValue(const std::string& section, const std::string& name, int32_t value, int32_t defaultValue);

  // Releases all sections and all comments.
  void Forget();

  // Packed binary sections: records "1", "2", ... holding one Base64 text in pieces of at most
  // 70 characters; under the Base64, a stream of LCW-compressed chunks of 8192 bytes.

  // The bytes the section holds, at most PackedSectionMax of them (the rest of a larger pack is
  // dropped); nothing when the section does not exist. Reads the records "1", "2", ... up to the
  // first missing or empty one, without storing anything. Damaged text or chunks give a short or
  // garbled result, never an error.
  std::vector<uint8_t> DecodeSection(const std::string& section) const;
  // Creates the section at the end of the document, or empties it in place, and stores the data.
  void EncodeSection(const std::string& section, const uint8_t* data, size_t length);
  static constexpr size_t PackedSectionMax = 80000;
  static constexpr size_t PackedChunkSize = 8192;
  static constexpr size_t PackedLineLength = 70;

private:
  // The section named "[" + section + "]" (ignoring case), appended when missing; null only when
  // the document cannot take another section.
  TIniSection* FindOrAddSection(const std::string& section);
  void NoteLongLine(const std::string& section, const std::string& line, size_t length);
  // The section index: an open-addressing table of section positions hashed by name (ASCII case
  // ignored), holding the first section of each stored name; the names themselves stay in the
  // sections. Rebuilt whenever the list no longer matches it.
  int32_t FindIndexed(const std::string& bracketed) const;
  void IndexSection(int32_t index) const;
  void RebuildSectionIndex(int32_t room) const;

  struct TSectionSlot {
    int32_t Index = -1;  // -1: empty
    uint32_t Hash = 0;   // IniNameHash of the section's name
  };
  mutable std::vector<TSectionSlot> sectionSlots_;  // a power of two in size, at most half full
  mutable int32_t indexedSections_ = 0;        // the sections the table covers: 0 .. this - 1
  bool reading_ = false;  // within Get
};
