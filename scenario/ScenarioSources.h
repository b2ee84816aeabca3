#pragma once
// Where scenarios come from: a file in a directory, an entry of the game's scenario archive
// (ScenarioMix of the game data set) or text already in memory; and the lines of the scenario
// picker ("Load Scenario"), read straight from each scenario's text without building a scenario.
//
// The three Open functions always return a scenario. Its Status tells the outcome (0 loaded, 1 the
// source is not available, 2 no such entry in the archive, 4 the text could not be read); a message
// has been shown through the message sink for every Status other than 0, and the caller keeps the
// scenario only when Status is 0.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenario/Scenario.h"

class TMixFile;

// Scenario Status values.
constexpr int32_t ScenarioStatusOk = 0;
constexpr int32_t ScenarioStatusNoSource = 1;
constexpr int32_t ScenarioStatusNoEntry = 2;
constexpr int32_t ScenarioStatusReadError = 4;

// From the scenario archive: GameData().ScenarioMix, or the archive given. An archive that is
// missing or did not open without error: Status 1, "Can't initialize the scenario <fileName>.".
// No entry named FileName (the scenario's trimmed, cut name): Status 2, "Can't find the scenario
// <FileName>.". An entry that cannot be read (its data outside the archive, or over
// MaxDocumentFileSize bytes, as files): Status 4 and the read error message below with the reason.
std::unique_ptr<TScenario> OpenScenarioFromArchive(const std::string& fileName);
std::unique_ptr<TScenario> OpenScenarioFromArchive(TMixFile* scenarioMix, const std::string& fileName);

// From directory + FileName (directory empty for the current one, or ending in '/'). No regular
// file there: Status 1, "File not found.". A file name longer than the scenario's FileName holds is
// not cut to a name that could belong to another file: Status 1 and "The file name <name> is longer
// than 20 characters.". A file that cannot be read (ReadWholeFile refuses it) or whose loading
// fails: Status 4 and "There is was error reading data from the <FileName> file: <reason>", the
// reason as ReadWholeFile gives it (for a file over the limit, FileTooLargeReason) or that memory
// ran out.
std::unique_ptr<TScenario> OpenScenarioFromFile(const std::string& directory, const std::string& fileName);

// Why loading would refuse a scenario text of `size` bytes from a file or the archive (it is over
// MaxDocumentFileSize: FileTooLargeReason's text); empty when it would read it. For saving and
// applying text only what loading takes back: call it before writing a text.
std::string ScenarioLoadRefusal(uint64_t size);

// From text in memory (a new scenario, an example).
std::unique_ptr<TScenario> OpenScenarioFromText(const std::string& text, const std::string& fileName);

// The names looked up in the scenario archive, ".ini" appended, in the picker's order: for each of
// the prefixes a, u, g, m, then ma .. mz, then the empty prefix; for n = 0 .. 199; for each variant
// letter a, b, c. The first four prefixes write n with at least two digits ("scg01ea.ini"), the
// others as it is ("scma1ea.ini", "sc7eb.ini").
const std::vector<std::string>& ScenarioArchiveCandidates();

// Source columns of a picker line.
extern const char* const PickerFileSource;  // "file  "
extern const char* const PickerMixSource;   // "mix   "

// One picker line from a scenario's text: source, file name (12 columns), [Basic] Name (30),
// [Map] Width and Height (3 each, right-aligned), [Map] Theater; read with FindIniValue in that
// order on a copy of the text, so a key found only in upper case upper-cases the rest of the copy
// for the following columns. A value also ends at a line feed (files written with LF alone).
std::string ScenarioPickerLine(const std::string& source, const std::string& fileName, std::string text);

// The list-box order: letter case ignored (a-z as A-Z); texts equal but for case keep a fixed order.
bool ListTextLess(const std::string& a, const std::string& b);

// The picker's list for a directory (empty: the current one) and the scenario archive
// (GameData().ScenarioMix, or the archive given; none, or one that did not open, adds nothing):
// regular files matching "sc*.ini", then "*.mpr" (letter case ignored, hidden files included), then
// the archive's candidates that it holds, sorted by ListTextLess. A file that cannot be read gets
// one message naming it and the reason, and the listing goes on without it; an empty file or one
// that is not a scenario shows the defaults.
std::vector<std::string> ScenarioPickerLines(const std::string& directory);
std::vector<std::string> ScenarioPickerLines(const std::string& directory, TMixFile* scenarioMix);

// The same list with what each line stands for: the whole file or entry name (the line shows 12
// characters of it) and whether it is an entry of the scenario archive.
// The line's columns come with it: [Basic] Name, [Map] Width, Height and Theater as read.
struct TScenarioPickerEntry {
  std::string Line;
  std::string FileName;
  bool FromArchive = false;
  std::string Name, Width, Height, Theater;
};
std::vector<TScenarioPickerEntry> ScenarioPickerEntries(const std::string& directory, TMixFile* scenarioMix);

// The picker's columns, for sorting by one of them.
enum class TPickerColumn { Source, File, Name, Size, Theater };
// Sorts the entries by a column, ascending or descending: files before archive entries; file names,
// scenario names and theaters as the list sorts texts (ListTextLess); sizes by their number of cells,
// a size that is no number first. Entries equal in the column keep the list order (ListTextLess of
// their lines) whichever the direction.
void SortPickerEntries(std::vector<TScenarioPickerEntry>& entries, TPickerColumn column, bool descending);

// The directory's file names the picker lists, in the order it reads them ("sc*.ini" matches first,
// then "*.mpr"; within each, by ListTextLess).
std::vector<std::string> ScenarioFileNames(const std::string& directory);
