/*
 * Opens a scenario from the game's scenario archive, from a file in a directory, or from text.
 * Each of these returns a scenario object, and on failure its Status and a shown message tell what
 * went wrong. Also builds the scenario picker: the sc*.ini and *.mpr files of a directory plus
 * every archive entry named by ScenarioArchiveCandidates. Each becomes an entry whose padded Line
 * shows source, file name, scenario name, map size and theater read from its text. Lines are
 * ordered by ListTextLess, which ignores letter case first and breaks ties by exact bytes.
 */
#include "scenario/ScenarioSources.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "archive/MixFile.h"
#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "core/TextUtil.h"
#include "graphics/GameData.h"

// Both source texts have the same width, so the columns after them line up.
const char* const PickerFileSource = "file  ";
const char* const PickerMixSource = "mix   ";

namespace {

namespace fs = std::filesystem;

// Column widths of a picker line.
constexpr int32_t PickerFileNameWidth = 12;
constexpr int32_t PickerNameWidth = 30;
constexpr int32_t PickerSizeWidth = 3;
const char* const PickerGap = "  ";

// Archive candidate names.
constexpr int CandidateCount = 200;
const char* const CandidateVariants = "abc";
const char* const TwoDigitPrefixes[] = {"a", "u", "g", "m"};
const char* const ScenarioExtension = ".ini";

const char* const OutOfMemoryReason = "not enough memory to load it";
const char* const UnreadableEntryReason = "the archive's entry cannot be read";

std::string ReadErrorMessage(const std::string& fileName, const std::string& reason) {
  return "There is was error reading data from the " + fileName + " file: " + reason;
}

// GetIni on the text; false when it could not finish (it ran out of memory), with the reason.
bool LoadText(TScenario& scenario, const char* text, size_t length, std::string& reason) {
  // Any std::exception thrown by GetIni is reported as running out of memory.
  try {
    scenario.GetIni(text, length);
    return true;
  } catch (const std::exception&) {
    reason = OutOfMemoryReason;
    return false;
  }
}

void FailRead(TScenario& scenario, const std::string& reason) {
  scenario.Status = ScenarioStatusReadError;
  ShowMessage(ReadErrorMessage(scenario.FileName, reason));
}

char Upper(char c) { return UpCaseChar(c); }

// ASCII-only comparison of a name with a mask of the form prefix*suffix, letter case ignored.
bool MatchesMask(const std::string& name, const std::string& prefix, const std::string& suffix) {
  // The length check keeps both substr calls in range and stops prefix and suffix from
  // overlapping: "sc.ini" is just long enough for "sc" and ".ini".
  if (name.size() < prefix.size() + suffix.size()) return false;
  return SameText(name.substr(0, prefix.size()), prefix) &&
         SameText(name.substr(name.size() - suffix.size()), suffix);
}

bool IsDirectory(const fs::directory_entry& entry) {
  std::error_code error;
  // With the error_code overload, an entry whose type cannot be read counts as not a directory
  // instead of throwing.
  return entry.is_directory(error);
}

// The value as the picker shows it: it also ends at a line feed.
std::string LineValue(std::string value) {
  // Only the first line is kept; a value without a line feed is returned whole.
  const size_t lf = value.find('\n');
  if (lf != std::string::npos) value.erase(lf);
  return value;
}

}  // namespace

std::unique_ptr<TScenario> OpenScenarioFromArchive(const std::string& fileName) {
  return OpenScenarioFromArchive(GameData().ScenarioMix, fileName);
}

std::unique_ptr<TScenario> OpenScenarioFromArchive(TMixFile* scenarioMix, const std::string& fileName) {
  auto scenario = std::make_unique<TScenario>(fileName);
  // With no archive, or one whose Status is not StatusOk, the result is NoSource.
  if (!scenarioMix || scenarioMix->Status != TMixFile::StatusOk) {
    scenario->Status = ScenarioStatusNoSource;
    ShowMessage("Can't initialize the scenario " + fileName + ".");
    return scenario;
  }
  // An empty name would be looked up by the id of the empty string, which names no scenario.
  const int32_t index = scenario->FileName.empty() ? -1 : scenarioMix->Find(scenario->FileName);
  if (index < 0) {
    scenario->Status = ScenarioStatusNoEntry;
    ShowMessage("Can't find the scenario " + scenario->FileName + ".");
    return scenario;
  }
  std::vector<uint8_t> bytes;
  // The entry's size is checked against MaxDocumentFileSize before anything is read; Get runs only
  // when that check leaves no reason.
  std::string reason = ScenarioLoadRefusal(scenarioMix->Entries[static_cast<size_t>(index)].Size);
  // The archive reader says why an entry lying outside the archive cannot be read.
  if (reason.empty() && !scenarioMix->Get(scenario->FileName, bytes)) reason = UnreadableEntryReason;
  // Because of the short-circuit, LoadText runs only when there is no reason yet.
  if (!reason.empty() || !LoadText(*scenario, reinterpret_cast<const char*>(bytes.data()), bytes.size(), reason))
    FailRead(*scenario, reason);
  return scenario;
}

std::unique_ptr<TScenario> OpenScenarioFromFile(const std::string& directory, const std::string& fileName) {
  auto scenario = std::make_unique<TScenario>(fileName);
  // The trimmed name is used only for the length check and its message; the path is built from
  // FileName as the scenario holds it.
  const std::string wanted = Trim(fileName);
  if (wanted.size() > ScenarioFileNameMax) {
    // FileName holds the first 20 characters only: reading or later saving under that name would
    // touch another file.
    scenario->Status = ScenarioStatusNoSource;
    ShowMessage("The file name " + wanted + " is longer than " + IntText(ScenarioFileNameMax) + " characters.");
    return scenario;
  }
  // The directory is joined with no separator, so it must be empty or end with one.
  const std::string path = directory + scenario->FileName;
  std::error_code error;
  // The error_code overload makes a failed check count as not found.
  if (scenario->FileName.empty() || !fs::is_regular_file(fs::path(path), error)) {
    scenario->Status = ScenarioStatusNoSource;
    ShowMessage("File not found.");
    return scenario;
  }
  std::string text;
  std::string reason;
  // LoadText runs only after the read succeeds; either failure sets the read error with its
  // reason.
  if (!ReadWholeFile(path, text, &reason) || !LoadText(*scenario, text.data(), text.size(), reason))
    FailRead(*scenario, reason);
  return scenario;
}

std::unique_ptr<TScenario> OpenScenarioFromText(const std::string& text, const std::string& fileName) {
  auto scenario = std::make_unique<TScenario>(fileName);
  std::string reason;
  if (!LoadText(*scenario, text.data(), text.size(), reason)) FailRead(*scenario, reason);
  return scenario;
}

std::string ScenarioLoadRefusal(uint64_t size) {
  // An empty string means the size is accepted.
  return size > MaxDocumentFileSize ? FileTooLargeReason(MaxDocumentFileSize) : std::string();
}

const std::vector<std::string>& ScenarioArchiveCandidates() {
  // The list is built once, on the first call.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    auto add = [&out](const std::string& prefix, const std::string& number) {
      for (const char* v = CandidateVariants; *v; ++v) out.push_back("sc" + prefix + number + "e" + *v + ScenarioExtension);
    };
    for (const char* prefix : TwoDigitPrefixes) {
      // Two-digit numbers: n = 5 gives "05", and n = 123 gives "12" + "3" = "123", so one name is
      // "sca05ea.ini".
      for (int n = 0; n < CandidateCount; ++n) add(prefix, IntText(n / 10) + IntText(n % 10));
    }
    std::vector<std::string> prefixes;
    // The prefixes "ma".."mz" and then the empty prefix take unpadded numbers, as in "scmb7ec.ini"
    // or "sc42ea.ini". Together with the lines above this makes 4·200·3 + 27·200·3 = 18600 names.
    for (char c = 'a'; c <= 'z'; ++c) prefixes.push_back(std::string("m") + c);
    prefixes.emplace_back();
    for (const std::string& prefix : prefixes) {
      for (int n = 0; n < CandidateCount; ++n) add(prefix, IntText(n));
    }
    return out;
  }();
  return names;
}

namespace {

// The columns of a picker line after source and file name, read from a scenario's text.
TScenarioPickerEntry PickerEntry(const char* source, const std::string& fileName, std::string text, bool fromArchive) {
  TScenarioPickerEntry e;
  e.FileName = fileName;
  e.FromArchive = fromArchive;
  // A missing key gives the default shown, and LineValue cuts each value at its first line feed.
  e.Name = LineValue(FindIniValue(text, "Basic", "Name", "<no name>"));
  e.Width = LineValue(FindIniValue(text, "Map", "Width", "??"));
  e.Height = LineValue(FindIniValue(text, "Map", "Height", "??"));
  e.Theater = LineValue(FindIniValue(text, "Map", "Theater", "theater?"));
  // Columns: source, file name padded to 12, name padded to 30, width and height right-aligned in
  // 3, then theater.
  e.Line = source + PadRight(fileName, PickerFileNameWidth) + PickerGap + PadRight(e.Name, PickerNameWidth) +
           PickerGap + PadLeft(e.Width, PickerSizeWidth) + " " + PadLeft(e.Height, PickerSizeWidth) + PickerGap +
           e.Theater;
  return e;
}

// A map size for sorting: the number of cells, or -1 (first) when a value is no number.
int64_t PickerCells(const TScenarioPickerEntry& e) {
  int32_t w = 0, h = 0;
  // Any value that does not parse gives -1. The product is taken in 64 bits, so two 32-bit sizes
  // cannot overflow it.
  if (!ParseInt(e.Width, w) || !ParseInt(e.Height, h)) return -1;
  return int64_t{w} * h;
}

}  // namespace

std::string ScenarioPickerLine(const std::string& source, const std::string& fileName, std::string text) {
  return PickerEntry(source.c_str(), fileName, std::move(text), false).Line;
}

void SortPickerEntries(std::vector<TScenarioPickerEntry>& entries, TPickerColumn column, bool descending) {
  auto key = [column](const TScenarioPickerEntry& a, const TScenarioPickerEntry& b) -> int {
    // Gives -1, 0 or 1 by asking ListTextLess both ways.
    auto text = [](const std::string& x, const std::string& y) { return ListTextLess(x, y) ? -1 : ListTextLess(y, x) ? 1 : 0; };
    switch (column) {
      // Ascending, files come before archive entries.
      case TPickerColumn::Source: return a.FromArchive == b.FromArchive ? 0 : a.FromArchive ? 1 : -1;
      case TPickerColumn::File: return text(a.FileName, b.FileName);
      case TPickerColumn::Name: return text(a.Name, b.Name);
      case TPickerColumn::Size: {
        const int64_t x = PickerCells(a), y = PickerCells(b);
        return x < y ? -1 : x > y ? 1 : 0;
      }
      case TPickerColumn::Theater: return text(a.Theater, b.Theater);
    }
    return 0;
  };
  // Lines equal in the column keep the list order among them.
  std::stable_sort(entries.begin(), entries.end(), [&](const TScenarioPickerEntry& a, const TScenarioPickerEntry& b) {
    const int k = key(a, b);
    // descending flips only the column key. Ties are broken by the whole Line ascending in both
    // directions, and the stable sort keeps list order among equal lines.
    if (k != 0) return descending ? k > 0 : k < 0;
    return ListTextLess(a.Line, b.Line);
  });
}

bool ListTextLess(const std::string& a, const std::string& b) {
  const bool caseLess = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Upper-cased characters are compared as unsigned char, so bytes of 128 and above sort
        // after ASCII.
        return static_cast<unsigned char>(Upper(x)) < static_cast<unsigned char>(Upper(y));
      });
  if (caseLess) return true;
  // Names equal apart from case fall back to a byte compare, so "A" comes before "a"; this makes
  // the order strict and total.
  if (!SameText(a, b)) return false;
  return a < b;
}

std::vector<std::string> ScenarioFileNames(const std::string& directory) {
  std::vector<std::string> iniFiles, mprFiles;
  std::error_code error;
  fs::directory_iterator it(directory.empty() ? fs::path(".") : fs::path(directory), error);
  // A directory that cannot be opened gives an empty list.
  if (error) return {};
  for (const fs::directory_entry& entry : it) {
    if (IsDirectory(entry)) continue;
    const std::string name = entry.path().filename().string();
    // sc*.ini files come first and then *.mpr files, each group sorted by ListTextLess.
    if (MatchesMask(name, "sc", ".ini")) {
      iniFiles.push_back(name);
    } else if (MatchesMask(name, "", ".mpr")) {
      mprFiles.push_back(name);
    }
  }
  std::sort(iniFiles.begin(), iniFiles.end(), ListTextLess);
  std::sort(mprFiles.begin(), mprFiles.end(), ListTextLess);
  iniFiles.insert(iniFiles.end(), mprFiles.begin(), mprFiles.end());
  return iniFiles;
}

std::vector<std::string> ScenarioPickerLines(const std::string& directory) {
  return ScenarioPickerLines(directory, GameData().ScenarioMix);
}

std::vector<std::string> ScenarioPickerLines(const std::string& directory, TMixFile* scenarioMix) {
  std::vector<std::string> lines;
  for (TScenarioPickerEntry& entry : ScenarioPickerEntries(directory, scenarioMix)) lines.push_back(std::move(entry.Line));
  return lines;
}

std::vector<TScenarioPickerEntry> ScenarioPickerEntries(const std::string& directory, TMixFile* scenarioMix) {
  std::vector<TScenarioPickerEntry> entries;
  // A separator is added only to a non-empty directory when building read paths.
  const std::string dir = directory.empty() ? directory : AddBackslash(directory);
  for (const std::string& name : ScenarioFileNames(directory)) {
    std::string text, error;
    // Unreadable files are reported and left out of the list.
    if (!ReadWholeFile(dir + name, text, &error)) {
      ShowMessage("Can't read the scenario file " + name + ": " + error);
      continue;
    }
    entries.push_back(PickerEntry(PickerFileSource, name, std::move(text), false));
  }
  if (scenarioMix && scenarioMix->Status == TMixFile::StatusOk) {
    for (const std::string& name : ScenarioArchiveCandidates()) {
      const int32_t index = scenarioMix->Find(name);
      if (index < 0) continue;
      std::vector<uint8_t> bytes;
      // An entry that cannot be read (the reader says why) or is too large is shown with the defaults.
      if (scenarioMix->Entries[static_cast<size_t>(index)].Size <= MaxDocumentFileSize) scenarioMix->Get(name, bytes);
      // Archive entries are listed even when no bytes were read.
      entries.push_back(PickerEntry(PickerMixSource, name, std::string(bytes.begin(), bytes.end()), true));
    }
  }
  // Line begins with the source column, so "file  " entries sort before "mix   " entries.
  std::stable_sort(entries.begin(), entries.end(), [](const TScenarioPickerEntry& a, const TScenarioPickerEntry& b) {
    return ListTextLess(a.Line, b.Line);
  });
  return entries;
}
