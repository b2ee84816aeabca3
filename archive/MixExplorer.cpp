/*
 * Reads the index of a plain-layout archive, turns it into entry records and fills in names from
 * the trailing names entry or else the .hdr names file, then from the scenario-name scan. Explore
 * keeps the archive open in file_ together with its size and body start, and Expand and ReadEntry
 * later read entry data through that handle after checking that it lies inside the file. Find and
 * the scan set newNames_, which Finish uses to decide whether to offer SaveNames. Every offset
 * taken from the archive is checked against fileSize_ before it is used.
 */
#include "archive/MixExplorer.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "archive/MixId.h"
#include "archive/MixLayout.h"
#include "archive/SafeFileName.h"
#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "core/ReplaceFile.h"
#include "core/TextUtil.h"

namespace {

// fseek takes a long, so a position beyond LONG_MAX fails here instead of wrapping; success needs
// every requested byte.
bool ReadAt(std::FILE* f, uint64_t position, void* buffer, size_t count) {
  if (position > static_cast<uint64_t>(LONG_MAX) || std::fseek(f, static_cast<long>(position), SEEK_SET) != 0)
    return false;
  return std::fread(buffer, 1, count, f) == count;
}

}  // namespace

bool TMixExplorer::Explore(const std::string& path) {
  using namespace MixLayout;
  Close();
  entries_.FreeAll();
  newNames_ = false;
  path_ = path;
  // Only a regular file: a directory, a device or a pipe is no archive (and a pipe would block).
  file_ = OpenRegularFile(path);
  if (!file_) {
    ShowMessage("Can't open file " + path + ".");
    return false;
  }
  // When seeking or ftell fails the size stays 0, and the check below rejects the file.
  fileSize_ = 0;
  if (std::fseek(file_, 0, SEEK_END) == 0) {
    const long end = std::ftell(file_);
    fileSize_ = end > 0 ? static_cast<uint64_t>(end) : 0;
  }
  const std::string truncated = "Invalid mix format: the index of " + path + " runs past the end of the file.";
  uint8_t header[HeaderSize];
  // Only the count is read first, since it decides how long the index is.
  if (fileSize_ < CountSize || !ReadAt(file_, 0, header, CountSize)) {
    Close();
    ShowMessage(truncated);
    return false;
  }
  // The count is read unsigned: the field holds up to 65535 entries.
  const uint32_t count = MixGet16(header + CountOffset);
  if (count == 0) {
    Close();
    ShowMessage("Format not supported (ZQ?).");
    return false;
  }
  // With count 3 the body starts at 6 + 12 * 3 = 42.
  bodyStart_ = PlainIndexSize(count);
  std::vector<uint8_t> index(static_cast<size_t>(EntrySize * count));
  // The whole index must end within the file; the full header is read again only once that is
  // known.
  if (bodyStart_ > fileSize_ || !ReadAt(file_, 0, header, HeaderSize) || !ReadAt(file_, HeaderSize, index.data(), index.size())) {
    Close();
    ShowMessage(truncated);
    return false;
  }
  std::vector<TMixIndexEntry> entries(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = index.data() + EntrySize * i;
    entries[i] = {MixGet32(e + EntryIdOffset), MixGet32(e + EntryOffsetOffset), MixGet32(e + EntrySizeOffset)};
  }

  std::string namesText;
  const TMixIndexEntry& last = entries.back();
  if (last.Id == NamesEntryId) {
    const uint64_t at = bodyStart_ + last.Offset;
    // Written as a comparison and a subtraction so the sum cannot overflow. A names entry outside
    // the file gives a message, but the archive still opens without those names.
    if (at > fileSize_ || last.Size > fileSize_ - at) {
      ShowMessage("The names entry of " + path + " lies outside the file.");
    } else {
      namesText.resize(last.Size);
      // A failed read leaves no names from this source; LoadIndex still goes by the id alone and
      // does not try the names file.
      if (!ReadAt(file_, at, namesText.data(), namesText.size())) namesText.clear();
    }
  }
  LoadIndex(entries, namesText, path);
  return true;
}

void TMixExplorer::LoadIndex(const std::vector<TMixIndexEntry>& index, const std::string& namesEntry,
                             const std::string& archivePath) {
  entries_.FreeAll();
  newNames_ = false;
  path_ = archivePath;
  TMixEntryList::TFile* last = nullptr;
  for (size_t i = 0; i < index.size(); ++i) {
    auto* file = new TMixEntryList::TFile;
    // Each record starts unknown, named after its index position: position 7 becomes *0007.
    file->Name = "*" + ZeroPadded(static_cast<int64_t>(i), 4);
    file->Id = index[i].Id;
    file->Offset = index[i].Offset;
    file->Size = index[i].Size;
    file->Position = static_cast<int32_t>(i);
    if (!entries_.Insert(file)) {  // beyond the collection's capacity; the format never gets there
      delete file;
      break;
    }
    // last follows the final index entry in file order, not the last record in sorted order.
    last = file;
  }

  // Only the entry last in file order counts as the names entry.
  if (last && last->Id == MixLayout::NamesEntryId) {
    last->Name = "* dir";
    ApplyNamesText(namesEntry);
  } else {
    // A names file that is missing, not a regular file or absurdly large gives no names.
    std::string text;
    const std::string namesFile = NamesFilePath(archivePath);
    if (!namesFile.empty() && ReadWholeFile(namesFile, text)) ApplyNamesText(text);
  }
  // The scan runs after the other sources, so it names only entries they left unknown.
  ScanScenarioNames();
}

// One name per line, upper-cased; a blank line ends the list, and a name whose id matches no entry
// is ignored. Only the first entry with an id gets the name, even when several share it.
void TMixExplorer::ApplyNamesText(const std::string& text) {
  size_t position = 0;
  while (position < text.size()) {
    const std::string line = UpperCase(ReadTextLine(text, position));
    if (line.empty()) break;
    const int32_t at = entries_.FindId(MixId(line));
    if (at >= 0) entries_.File(at)->Name = line.substr(0, MaxNameLength);
  }
}

// Tries 5 × 100 × 3 = 1500 names, from SCA00EA.INI through SC99EC.INI, the empty first letter
// giving names without one.
void TMixExplorer::ScanScenarioNames() {
  static const char* const firstLetters[] = {"A", "U", "G", "M", ""};
  static const char lastLetters[] = {'A', 'B', 'C'};
  for (const char* first : firstLetters)
    for (int j = 0; j < 100; ++j)
      for (char last : lastLetters) {
        const std::string name = std::string("SC") + first + static_cast<char>('0' + j / 10) +
                                 static_cast<char>('0' + j % 10) + "E" + last + ".INI";
        const uint32_t id = MixId(name);
        // Walks all entries with the id, since FindId gives only the first of them; entries that
        // already have a name keep it.
        for (int32_t at = entries_.FindId(id); at >= 0 && at < entries_.Count() && entries_.File(at)->Id == id; ++at)
          if (entries_.File(at)->Unknown()) {
            entries_.File(at)->Name = name;
            newNames_ = true;
          }
      }
}

void TMixExplorer::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool TMixExplorer::Finish() {
  Close();
  // An archive without a names file keeps what was learnt for this look only.
  if (!newNames_ || NamesFilePath(path_).empty()) return false;
  if (AskMessage("Save info about found entries ?", "New entries found.", TMsgButtons::OkCancel) != TModalResult::Ok)
    return false;
  if (!SaveNames()) return false;
  // Cleared only after the names were written, so a later Finish asks again.
  newNames_ = false;
  return true;
}

// Unknown entries, those starting with '*', are left out, so the names entry itself and positional
// names are never saved.
bool TMixExplorer::SaveNames() {
  const std::string namesFile = NamesFilePath(path_);
  std::string text;
  for (int32_t i = 0; i < entries_.Count(); ++i)
    if (!entries_.File(i)->Unknown()) text += entries_.File(i)->Name + "\r\n";
  if (!ReplaceFile(namesFile, text)) {
    ShowMessage("There was an error writing the file " + namesFile + ".");
    return false;
  }
  return true;
}

std::vector<std::string> TMixExplorer::RowTexts() const {
  std::vector<std::string> rows;
  for (int32_t i = 0; i < entries_.Count(); ++i) {
    const TMixEntryList::TFile& f = *entries_.File(i);
    // An entry README.TXT of 1234 bytes gives README.TXT padded to 12, then 1234 padded to 7.
    rows.push_back(PadRight(f.Name, static_cast<int32_t>(MaxNameLength)) + PadLeft(IntText(f.Size), 7));
  }
  return rows;
}

int32_t TMixExplorer::Find(const std::string& name) {
  if (name.empty()) return -1;
  const std::string upper = UpperCase(name);
  const int32_t at = entries_.FindId(MixId(upper));
  if (at < 0) {
    ShowMessage("Not found.");
    return -1;
  }
  TMixEntryList::TFile& f = *entries_.File(at);
  // Only an unknown entry takes the typed name; a named one keeps its name, even when the typed
  // name differs but has the same id.
  if (f.Unknown()) {
    f.Name = upper.substr(0, MaxNameLength);
    newNames_ = true;
  }
  // The row whose name column, without blanks, is the entry's name: the first with that name.
  for (int32_t row = 0; row < entries_.Count(); ++row)
    if (Trim(PadRight(entries_.File(row)->Name, static_cast<int32_t>(MaxNameLength))) == Trim(f.Name)) return row;
  return at;
}

std::string TMixExplorer::ExpandFileName(int32_t row) const {
  if (row < 0 || row >= entries_.Count()) return std::string();
  const TMixEntryList::TFile& f = *entries_.File(row);
  if (f.Unknown()) return Trim(f.Name.size() > 2 ? f.Name.substr(2) : std::string()) + ".mx";
  return Trim(f.Name);
}

bool TMixExplorer::Expand(int32_t row, const std::string& directory) {
  if (row < 0 || row >= entries_.Count()) return false;
  const std::string fileName = ExpandFileName(row);
  // The name is checked before anything else, since names come from archive data and could hold
  // separators.
  if (!IsSafeFileName(fileName)) {
    ShowMessage(UnsafeFileNameMessage(fileName));
    return false;
  }
  const TMixEntryList::TFile& f = *entries_.File(row);
  const uint64_t at = bodyStart_ + f.Offset;
  if (!file_ || at > fileSize_ || f.Size > fileSize_ - at) {
    ShowMessage("The entry " + PrintableName(f.Name) + " lies outside the archive " + path_ + ".");
    return false;
  }
  // Asked before any file is created, so a refusal leaves the directory unchanged.
  if (!MayReplace(directory + fileName)) return false;
  // Copied to a temporary file and renamed into place: a failed copy leaves any old file whole, and
  // a symbolic link standing under the name is replaced, never written through.
  TFileReplacer out(directory + fileName);
  bool ok = out.Open();
  std::vector<uint8_t> block(CopyBlockSize);
  uint64_t done = 0;
  // A 250000-byte entry is copied in three parts: 100000, 100000 and 50000 bytes.
  while (ok && done < f.Size) {
    const size_t part = static_cast<size_t>(std::min<uint64_t>(block.size(), f.Size - done));
    ok = ReadAt(file_, at + done, block.data(), part) && out.Write(block.data(), part);
    done += part;
  }
  if (!ok || !out.Commit()) {
    out.Abort();
    ShowMessage("There was an error writing the file " + fileName + ".");
    return false;
  }
  // The empty second argument gives the message its empty caption.
  ShowMessage("Saved as " + fileName, "");
  return true;
}

bool TMixExplorer::ReadEntry(int32_t row, std::vector<uint8_t>& out) {
  out.clear();
  if (row < 0 || row >= entries_.Count()) return false;
  const TMixEntryList::TFile& f = *entries_.File(row);
  const uint64_t at = bodyStart_ + f.Offset;
  // Checked before the vector is sized, so that a damaged size never allocates.
  if (!file_ || at > fileSize_ || f.Size > fileSize_ - at) {
    ShowMessage("The entry " + PrintableName(f.Name) + " lies outside the archive " + path_ + ".");
    return false;
  }
  out.resize(f.Size);
  if (!ReadAt(file_, at, out.data(), out.size())) {
    ShowMessage("Can't read the entry " + PrintableName(f.Name) + " of " + path_ + ".");
    out.clear();
    return false;
  }
  return true;
}

// replace_extension also adds the extension to a path without one: both GAME.MIX and GAME give
// GAME.hdr.
std::string TMixExplorer::NamesFilePath(const std::string& archivePath) {
  if (archivePath.empty()) return std::string();
  return std::filesystem::path(archivePath).replace_extension(".hdr").string();
}

bool TMixExplorer::MayReplace(const std::string& path) const {
  std::error_code error;
  // symlink_status looks at the name itself, so a symbolic link counts as an existing file, even
  // when it points nowhere; an error from it counts as no file.
  const auto status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::exists(status)) return true;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  // The question shows the absolute, normalized path, or the path as given when it cannot be made
  // absolute.
  const std::string shown = error ? path : whole.lexically_normal().string();
  if (ReplaceQuestion) return ReplaceQuestion(shown);
  ShowMessage("The file " + shown + " already exists; it was not replaced.");
  return false;
}
