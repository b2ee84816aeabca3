#pragma once
// TMixBrowser: one archive of either layout as the explorer shows it, also an archive stored as an
// entry of another one (the game keeps archives inside archives).
//
// The layout is told from the first bytes: encrypted when the first two bytes are zero and bit 17
// of the first 32-bit little-endian word is set (the flags word); otherwise plain. A plain archive
// never starts with two zero bytes (its count is not 0), so the rule cannot mistake one for the
// other.
//
// Names are recovered as the explorer does (TMixExplorer): the names entry, else the names file
// (the archive's path with ".hdr"; for an archive inside another one, the entry's file name in the
// outer archive's directory when that name is a plain file name, otherwise none), and the scan over
// the game's scenario file names. A plain archive file is read piece by piece; encrypted archives
// are read through TMixFile; an archive inside another is read into memory.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/MixExplorer.h"

class TMixFile;

class TMixBrowser {
public:
  // The name the names entry shows under.
  static constexpr const char* NamesEntryName = "* dir";

  TMixBrowser();
  ~TMixBrowser();
  TMixBrowser(const TMixBrowser&) = delete;
  TMixBrowser& operator=(const TMixBrowser&) = delete;

  // Opens an archive file. False, with the reader's message shown, when it is not an archive of
  // either layout or cannot be read.
  bool Open(const std::string& path);
  // Opens the archive held in row `row` of an open browser. False with a message when the entry is
  // not an archive (or does not lie inside its archive). The parent may be closed afterwards.
  bool OpenEntry(TMixBrowser& parent, int32_t row);

  bool IsOpen() const { return open_; }
  bool Encrypted() const { return encrypted_ != nullptr; }
  // Where the names file belongs (see above).
  const std::string& Path() const { return explorer_.ArchivePath(); }
  // What a window shows: the file, or the outer archive's title, " > " and the entry's name.
  const std::string& Title() const { return title_; }

  // The entries, names and new-names flag.
  const TMixExplorer& Explorer() const { return explorer_; }
  // One text per row (entry list order): the name padded to 12, the size right-aligned in 7.
  std::vector<std::string> RowTexts() const { return explorer_.RowTexts(); }
  // Find, as the explorer's: the row, -1 (an empty name without a message, "Not found." otherwise).
  int32_t Find(const std::string& name) { return explorer_.Find(name); }
  // The index entries in file order.
  std::vector<const TMixEntryList::TFile*> Index() const;
  // Whether the entry's data lies inside the archive.
  bool Inside(const TMixEntryList::TFile& entry) const;

  // The data of a row. False with a message when it cannot be read.
  bool ReadEntry(int32_t row, std::vector<uint8_t>& out);
  // The data of the first entry in file order with the id of `name`. False when there is none
  // (found false, nothing shown) or it cannot be read (a message was shown).
  bool Get(const std::string& name, std::vector<uint8_t>& out, bool& found);
  // Asked before Expand replaces a file that exists (TMixExplorer::ReplaceQuestion); without it,
  // existing files are kept.
  void SetReplaceQuestion(std::function<bool(const std::string& path)> question) {
    explorer_.ReplaceQuestion = std::move(question);
  }
  // Expand: writes the row's data to directory + its file name (TMixExplorer::ExpandFileName: the
  // name must be a plain file name) replacing any old file whole, and shows "Saved as <file>" with
  // an empty caption. False with a message on failure; nothing without a valid row.
  bool Expand(int32_t row, const std::string& directory);
  // The file name Expand writes a row under.
  std::string ExpandFileName(int32_t row) const { return explorer_.ExpandFileName(row); }

  // When the window leaves this archive: closes it and, when names were learnt, asks "Save info
  // about found entries ?" and on OK writes the names file. True when written.
  bool Finish();

private:
  bool OpenBytes(std::vector<uint8_t> bytes, const std::string& path, const std::string& name);
  bool LoadPlainBytes(const std::string& path);
  void Reset();

  bool open_ = false;
  std::string title_;
  TMixExplorer explorer_;
  // Encrypted layout (a file or bytes in memory).
  std::unique_ptr<TMixFile> encrypted_;
  // Plain layout held in memory (an archive inside another one).
  std::vector<uint8_t> plain_;
  uint64_t plainBody_ = 0;
  bool plainInMemory_ = false;
};

// Whether bytes that start an archive (at least the first four) are in the encrypted layout.
bool IsEncryptedMixHead(const uint8_t* head, size_t size);
