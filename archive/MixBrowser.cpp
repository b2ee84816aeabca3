/*
 * Opens an archive for browsing, either from a file or from the bytes of an entry of another
 * archive, and reads entries from three kinds of archive. Encrypted archives go through TMixFile,
 * plain archives on disk through the explorer's own reader, and plain archives held in memory
 * through the bytes kept in plain_. In each case the explorer is given the index and the text of a
 * names entry through LoadIndex, and holds the rows shown. A row's Position is its place in the
 * archive index, which links the row back to its entry. Every Open starts with Reset, and Finish
 * returns the explorer's result after resetting.
 */
#include "archive/MixBrowser.h"

#include <filesystem>
#include <system_error>

#include "archive/MixFile.h"
#include "archive/MixId.h"
#include "archive/MixLayout.h"
#include "archive/SafeFileName.h"
#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "core/ReplaceFile.h"

bool IsEncryptedMixHead(const uint8_t* head, size_t size) {
  // An encrypted head needs at least the flags word, with its first two bytes zero and the
  // encrypted flag set; a shorter buffer counts as plain.
  return size >= MixLayout::FlagsSize && head[0] == 0 && head[1] == 0 &&
         (MixGet32(head) & MixLayout::EncryptedFlag) != 0;
}

TMixBrowser::TMixBrowser() = default;
TMixBrowser::~TMixBrowser() = default;

void TMixBrowser::Reset() {
  explorer_.Close();
  encrypted_.reset();
  plain_.clear();
  // Releases the bytes of an inner archive instead of only emptying the vector.
  plain_.shrink_to_fit();
  plainBody_ = 0;
  plainInMemory_ = false;
  open_ = false;
}

bool TMixBrowser::Open(const std::string& path) {
  Reset();
  title_ = path;
  uint8_t head[MixLayout::FlagsSize] = {};
  bool encrypted = false;
  if (std::FILE* in = OpenRegularFile(path)) {
    // A file that cannot be opened or read is treated as plain, so the explorer reports the error.
    encrypted = std::fread(head, 1, sizeof head, in) == sizeof head && IsEncryptedMixHead(head, sizeof head);
    std::fclose(in);
  }
  if (!encrypted) {
    // The plain reader says why a file is not a plain archive, also when it cannot be opened.
    open_ = explorer_.Explore(path);
    return open_;
  }
  encrypted_ = std::make_unique<TMixFile>(path);
  if (encrypted_->Status != TMixFile::StatusOk) {
    Reset();
    return false;
  }
  std::vector<TMixIndexEntry> index;
  for (const TMixFileEntry& e : encrypted_->Entries) index.push_back({e.Id, e.Offset, e.Size});
  std::string namesText;
  // The names entry is used only when it is the last index entry, and it is read from the last
  // entry that TMixFile decoded.
  if (!index.empty() && index.back().Id == MixLayout::NamesEntryId) {
    std::vector<uint8_t> data;
    if (encrypted_->GetEntry(encrypted_->EntryCount - 1, data)) namesText.assign(data.begin(), data.end());
  }
  explorer_.LoadIndex(index, namesText, path);
  open_ = true;
  return true;
}

bool TMixBrowser::OpenEntry(TMixBrowser& parent, int32_t row) {
  Reset();
  const TMixEntryList& entries = parent.Explorer().Entries();
  if (row < 0 || row >= entries.Count()) return false;
  const std::string entryName = entries.File(row)->Name;
  title_ = parent.Title() + " > " + PrintableName(entryName);
  std::vector<uint8_t> bytes;
  if (!parent.ReadEntry(row, bytes)) return false;
  // The names file of an inner archive lies beside the outer one, under the entry's file name; a
  // name that is not a plain file name ("../../HG.MIX") names no file, and the archive has none.
  const std::string fileName = parent.Explorer().ExpandFileName(row);
  // An unsafe entry name, or a parent with no path, gives an empty path, so the inner archive gets
  // no names file.
  const std::string path = IsSafeFileName(fileName) && !parent.Path().empty()
                               ? (std::filesystem::path(parent.Path()).parent_path() / fileName).string()
                               : std::string();
  return OpenBytes(std::move(bytes), path, PrintableName(entryName));
}

bool TMixBrowser::OpenBytes(std::vector<uint8_t> bytes, const std::string& path, const std::string& name) {
  if (IsEncryptedMixHead(bytes.data(), bytes.size())) {
    encrypted_ = std::make_unique<TMixFile>(std::move(bytes), name);
    if (encrypted_->Status != TMixFile::StatusOk) {
      Reset();
      return false;
    }
    std::vector<TMixIndexEntry> index;
    for (const TMixFileEntry& e : encrypted_->Entries) index.push_back({e.Id, e.Offset, e.Size});
    std::string namesText;
    if (!index.empty() && index.back().Id == MixLayout::NamesEntryId) {
      std::vector<uint8_t> data;
      if (encrypted_->GetEntry(encrypted_->EntryCount - 1, data)) namesText.assign(data.begin(), data.end());
    }
    explorer_.LoadIndex(index, namesText, path);
    open_ = true;
    return true;
  }
  plain_ = std::move(bytes);
  plainInMemory_ = true;
  if (!LoadPlainBytes(path)) {
    Reset();
    return false;
  }
  open_ = true;
  return true;
}

bool TMixBrowser::LoadPlainBytes(const std::string& path) {
  using namespace MixLayout;
  const std::string truncated = "Invalid mix format: the index of " + title_ + " runs past the end of the file.";
  if (plain_.size() < CountSize) {
    ShowMessage(truncated);
    return false;
  }
  // The count is read before checking the index size, because the index size depends on it.
  const uint32_t count = MixGet16(plain_.data() + CountOffset);
  if (count == 0) {
    ShowMessage("Format not supported (ZQ?).");
    return false;
  }
  plainBody_ = PlainIndexSize(count);
  if (plainBody_ > plain_.size()) {
    ShowMessage(truncated);
    return false;
  }
  std::vector<TMixIndexEntry> index(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = plain_.data() + HeaderSize + EntrySize * i;
    index[i] = {MixGet32(e + EntryIdOffset), MixGet32(e + EntryOffsetOffset), MixGet32(e + EntrySizeOffset)};
  }
  std::string namesText;
  const TMixIndexEntry& last = index.back();
  if (last.Id == NamesEntryId) {
    // The sum is computed in 64 bits, and the test subtracts instead of adding, so a large Offset
    // or Size cannot wrap.
    const uint64_t at = plainBody_ + last.Offset;
    if (at > plain_.size() || last.Size > plain_.size() - at)
      ShowMessage("The names entry of " + title_ + " lies outside the file.");
    else
      namesText.assign(plain_.begin() + static_cast<std::ptrdiff_t>(at),
                       plain_.begin() + static_cast<std::ptrdiff_t>(at + last.Size));
  }
  explorer_.LoadIndex(index, namesText, path);
  return true;
}

std::vector<const TMixEntryList::TFile*> TMixBrowser::Index() const {
  const TMixEntryList& list = explorer_.Entries();
  // Rows are placed by Position, so the result follows the archive index order. Positions outside
  // the range are dropped, and if two rows share a Position, the later one wins.
  std::vector<const TMixEntryList::TFile*> rows(static_cast<size_t>(list.Count()), nullptr);
  for (int32_t row = 0; row < list.Count(); ++row) {
    const TMixEntryList::TFile* f = list.File(row);
    if (f->Position >= 0 && f->Position < list.Count()) rows[static_cast<size_t>(f->Position)] = f;
  }
  // Slots that no row filled are removed, so the result can be shorter than the list.
  std::erase(rows, nullptr);
  return rows;
}

bool TMixBrowser::Inside(const TMixEntryList::TFile& entry) const {
  if (encrypted_) {
    if (entry.Position < 0 || entry.Position >= encrypted_->EntryCount) return false;
    return encrypted_->EntryInside(encrypted_->Entries[static_cast<size_t>(entry.Position)]);
  }
  uint64_t size = 0, body = 0;
  if (plainInMemory_) {
    size = plain_.size();
    body = plainBody_;
  } else {
    std::error_code ec;
    // For a plain archive on disk, a failed size query gives 0, so any entry with a non-zero span
    // fails the test.
    const auto fileSize = std::filesystem::file_size(Path(), ec);
    size = ec ? 0 : static_cast<uint64_t>(fileSize);
    body = MixLayout::PlainIndexSize(static_cast<uint64_t>(explorer_.Entries().Count()));
  }
  const uint64_t at = body + entry.Offset;
  return at <= size && entry.Size <= size - at;
}

bool TMixBrowser::ReadEntry(int32_t row, std::vector<uint8_t>& out) {
  out.clear();
  const TMixEntryList& list = explorer_.Entries();
  if (!open_ || row < 0 || row >= list.Count()) return false;
  const TMixEntryList::TFile& f = *list.File(row);
  // Encrypted entries are addressed by their index position, not by their row.
  if (encrypted_) return encrypted_->GetEntry(f.Position, out);
  if (!plainInMemory_) return explorer_.ReadEntry(row, out);
  if (!Inside(f)) {
    ShowMessage("The entry " + PrintableName(f.Name) + " lies outside the archive " + title_ + ".");
    return false;
  }
  const auto at = static_cast<std::ptrdiff_t>(plainBody_ + f.Offset);
  out.assign(plain_.begin() + at, plain_.begin() + at + static_cast<std::ptrdiff_t>(f.Size));
  return true;
}

bool TMixBrowser::Get(const std::string& name, std::vector<uint8_t>& out, bool& found) {
  found = false;
  // The name is reduced to its id; the first entry in archive order with that id is read. found
  // tells whether that id exists at all.
  const uint32_t id = MixId(name);
  const TMixEntryList& list = explorer_.Entries();
  for (const TMixEntryList::TFile* f : Index()) {
    if (f->Id != id) continue;
    found = true;
    for (int32_t row = 0; row < list.Count(); ++row)
      if (list.File(row) == f) return ReadEntry(row, out);
  }
  return false;
}

bool TMixBrowser::Expand(int32_t row, const std::string& directory) {
  if (!open_ || row < 0 || row >= explorer_.Entries().Count()) return false;
  // A plain archive on disk is expanded by the explorer itself; the checks below apply only to
  // encrypted and in-memory archives.
  if (!encrypted_ && !plainInMemory_) return explorer_.Expand(row, directory);
  const std::string fileName = explorer_.ExpandFileName(row);
  if (!IsSafeFileName(fileName)) {
    ShowMessage(UnsafeFileNameMessage(fileName));
    return false;
  }
  std::vector<uint8_t> data;
  if (!ReadEntry(row, data)) return false;
  // The entry is read before asking whether the existing file may be replaced, so a failed read
  // never leads to that question.
  if (!explorer_.MayReplace(directory + fileName)) return false;
  if (!ReplaceFile(directory + fileName, data)) {
    ShowMessage("There was an error writing the file " + fileName + ".");
    return false;
  }
  ShowMessage("Saved as " + fileName, "");
  return true;
}

bool TMixBrowser::Finish() {
  if (!open_) return false;
  const bool written = explorer_.Finish();
  // Resets even when writing failed, so the browser is closed after any Finish.
  Reset();
  return written;
}
