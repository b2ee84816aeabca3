#pragma once
// TMixExplorer: what the "Mix explorer" window does, without the window.
//
// Lists the entries of an archive in the plain layout in ascending signed id order and recovers
// their names from the names entry the archive builder appends (or else the names file, the
// archive's path with the extension ".hdr"), from names the user finds, and from a scan over the
// game's scenario file names. Names that come from a file are data: Expand writes only plain file
// names (see SafeFileName.h).
//
// Use: Explore(path); show RowTexts(); Find / Expand on user request; Finish() when the window
// closes (closes the archive and offers to save newly learnt names).

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "archive/MixEntryList.h"

// One index entry as stored, in file order.
struct TMixIndexEntry {
  uint32_t Id = 0;
  uint32_t Offset = 0;
  uint32_t Size = 0;
};

class TMixExplorer {
public:
  static constexpr size_t MaxNameLength = 12;
  static constexpr size_t CopyBlockSize = 100000;

  TMixExplorer() = default;
  ~TMixExplorer() { Close(); }
  TMixExplorer(const TMixExplorer&) = delete;
  TMixExplorer& operator=(const TMixExplorer&) = delete;

  // Opens the archive and lists its entries (the explorer's Explore after the open dialog). A count
  // of 0, as the encrypted layout starts with: "Format not supported (ZQ?).". A file that cannot be
  // opened: "Can't open file <path>."; an index beyond the end of the file: "Invalid mix format: the
  // index of <path> runs past the end of the file.". False on each, with the archive closed.
  bool Explore(const std::string& path);

  // Names for an index read elsewhere (the encrypted layout, for the command-line tool): builds the
  // entry list from the index in file order and recovers names as Explore does. namesEntry holds
  // the data of the last index entry when its id is the names id (ignored otherwise); archivePath
  // locates the names file.
  void LoadIndex(const std::vector<TMixIndexEntry>& index, const std::string& namesEntry,
                 const std::string& archivePath);

  // Closes the archive (the window closes).
  void Close();
  // Closes the archive, then, when new names were learnt, asks "Save info about found entries ?"
  // (caption "New entries found.", OK / Cancel) and on OK writes the names file. True when written.
  bool Finish();
  // Writes the names file: the name of every entry that is not unknown, in list order, each followed
  // by a carriage return and a line feed, replacing the old one atomically. False with a message when
  // it cannot be written.
  bool SaveNames();

  // One text per entry, in list order: the name padded to 12 characters, then the size right-aligned
  // in 7.
  std::vector<std::string> RowTexts() const;
  // Find: the row of the first entry with the id of the upper-cased name; an unknown entry takes the
  // name (cut to 12 characters) and sets the new-names flag. -1 without a message for an empty name,
  // -1 with "Not found." when no entry has the id.
  int32_t Find(const std::string& name);
  // The file name Expand writes for a row: the name without surrounding blanks; for an unknown entry
  // the name from its third character on, then ".mx" (*0007 gives 007.mx, "* dir" gives dir.mx).
  // Empty for a row that does not exist.
  std::string ExpandFileName(int32_t row) const;
  // Expand: copies the row's entry to directory + ExpandFileName (the directory ends in a separator,
  // or is empty for the current directory) and shows "Saved as <file>" with an empty caption. The file
  // is replaced atomically (core/ReplaceFile.h): a failed copy leaves an old file whole, and a symbolic
  // link under the name is replaced, not written through.
  // Nothing without a valid row. A name that is not a plain file name, data outside the archive or
  // a failed write: false with a message.
  bool Expand(int32_t row, const std::string& directory);

  // The data of a row's entry, for tools. False with a message when the archive is not open or the
  // data lies outside it.
  bool ReadEntry(int32_t row, std::vector<uint8_t>& out);

  // The names file of an archive: its path with the extension replaced by ".hdr". An archive known
  // by no path (an inner archive whose entry name is not a plain file name) has none: empty.
  static std::string NamesFilePath(const std::string& archivePath);

  // Asked, with the file's whole path, before Expand replaces a file that exists (the window asks
  // the user); true replaces it. Without a question the file is kept: Expand shows "The file <path>
  // already exists; it was not replaced." and gives false.
  std::function<bool(const std::string& path)> ReplaceQuestion;
  // Whether Expand may write `path`: it does not exist, or the question allowed replacing it.
  bool MayReplace(const std::string& path) const;

  const TMixEntryList& Entries() const { return entries_; }
  bool NewNames() const { return newNames_; }
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& ArchivePath() const { return path_; }

private:
  void ApplyNamesText(const std::string& text);
  void ScanScenarioNames();

  TMixEntryList entries_;
  std::FILE* file_ = nullptr;
  std::string path_;
  uint64_t fileSize_ = 0;
  uint64_t bodyStart_ = 0;  // 6 + 12 * count
  bool newNames_ = false;
};
