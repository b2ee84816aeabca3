// velkor-tool mix list / extract / build: the game archives from the command line.
//
// Layouts: an archive is taken as encrypted when its first two bytes are zero and bit 17 of its
// first 32-bit little-endian word is set (the flags word); otherwise as plain. A plain archive never
// starts with two zero bytes (its count is not 0), so the rule cannot mistake one for the other.
//
// Names: ids are shown with the names the explorer recovers: the names entry (the last index entry
// with id 7FFFFFFF), else the names file (the archive's path with ".hdr"), and the scan over the
// scenario file names.

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <system_error>

#include "archive/MixBuilder.h"
#include "archive/MixExplorer.h"
#include "archive/MixFile.h"
#include "archive/MixId.h"
#include "archive/MixLayout.h"
#include "archive/MixWriter.h"
#include "archive/SafeFileName.h"
#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "core/ReplaceFile.h"
#include "tools/ToolCommand.h"

namespace {

bool IsEncryptedLayout(const std::string& path) {
  std::FILE* in = OpenRegularFile(path);
  if (!in) return false;
  uint8_t head[MixLayout::FlagsSize] = {};
  const bool read = std::fread(head, 1, sizeof head, in) == sizeof head;
  std::fclose(in);
  return read && head[0] == 0 && head[1] == 0 && (MixGet32(head) & MixLayout::EncryptedFlag) != 0;
}

// An open archive of either layout, with its index in file order and the explorer's names.
class TAnyArchive {
public:
  // False (the reader has shown why) when the file is not an archive of either layout.
  bool Open(const std::string& path) {
    path_ = path;
    if (IsEncryptedLayout(path)) {
      encrypted_ = std::make_unique<TMixFile>(path);
      if (encrypted_->Status != TMixFile::StatusOk) return false;
      std::vector<TMixIndexEntry> index;
      for (const TMixFileEntry& e : encrypted_->Entries) index.push_back({e.Id, e.Offset, e.Size});
      std::string namesText;
      if (!index.empty() && index.back().Id == MixLayout::NamesEntryId) {
        std::vector<uint8_t> data;
        if (encrypted_->GetEntry(encrypted_->EntryCount - 1, data)) namesText.assign(data.begin(), data.end());
      }
      explorer_.LoadIndex(index, namesText, path);
    } else if (!explorer_.Explore(path)) {
      return false;
    }
    const TEMFileCollection& list = explorer_.Entries();
    rows_.assign(static_cast<size_t>(list.Count()), nullptr);
    for (int32_t row = 0; row < list.Count(); ++row) rows_[static_cast<size_t>(list.File(row)->Position)] = list.File(row);
    return true;
  }

  // Index entries in file order.
  const std::vector<const TEMFileCollection::TFile*>& Index() const { return rows_; }

  // Whether the entry's data lies inside the archive.
  bool Inside(const TEMFileCollection::TFile& f) const {
    if (encrypted_) return encrypted_->EntryInside(encrypted_->Entries[static_cast<size_t>(f.Position)]);
    const uint64_t size = FileSize();
    const uint64_t at = MixLayout::PlainIndexSize(rows_.size()) + f.Offset;
    return at <= size && f.Size <= size - at;
  }

  // The data of the first entry (in file order) with the name's id. False when there is none
  // (nothing shown) or it cannot be read (a message was shown).
  bool Get(const std::string& name, std::vector<uint8_t>& out, bool& found) {
    const uint32_t id = MixId(name);
    found = false;
    for (const TEMFileCollection::TFile* f : rows_)
      if (f->Id == id) {
        found = true;
        if (encrypted_) return encrypted_->GetEntry(f->Position, out);
        const TEMFileCollection& list = explorer_.Entries();
        for (int32_t row = 0; row < list.Count(); ++row)
          if (list.File(row) == f) return explorer_.ReadEntry(row, out);
      }
    return false;
  }

private:
  uint64_t FileSize() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    return ec ? 0 : static_cast<uint64_t>(size);
  }

  std::string path_;
  std::unique_ptr<TMixFile> encrypted_;
  TMixExplorer explorer_;
  std::vector<const TEMFileCollection::TFile*> rows_;
};

int MixList(const TToolArgs& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return ToolUsage("mix list", err);
  TAnyArchive archive;
  if (!archive.Open(args[0])) {
    err << args[0] << ": not a mix archive or damaged\n";
    return 1;
  }
  int status = 0;
  for (size_t position = 0; position < archive.Index().size(); ++position) {
    const TEMFileCollection::TFile& f = *archive.Index()[position];
    std::ostringstream id;
    id << std::uppercase << std::hex << std::setw(8) << std::setfill('0') << f.Id;
    out << position << ' ' << id.str() << ' ' << f.Offset << ' ' << f.Size << ' '
        << (f.Unknown() ? "-" : PrintableName(f.Name)) << '\n';
    if (!archive.Inside(f)) {
      err << args[0] << ": entry " << position << " lies outside the archive\n";
      status = 1;
    }
  }
  return status;
}

int MixExtract(const TToolArgs& args, std::ostream& out, std::ostream& err) {
  std::string archivePath, directory = ".";
  std::vector<std::string> names;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-d") {
      if (i + 1 >= args.size()) return ToolUsage("mix extract", err);
      directory = args[++i];
    } else if (archivePath.empty()) {
      archivePath = args[i];
    } else {
      names.push_back(args[i]);
    }
  }
  if (archivePath.empty() || names.empty()) return ToolUsage("mix extract", err);
  TAnyArchive archive;
  if (!archive.Open(archivePath)) {
    err << archivePath << ": not a mix archive or damaged\n";
    return 1;
  }
  int status = 0;
  for (const std::string& name : names) {
    if (!IsSafeFileName(name)) {
      err << UnsafeFileNameMessage(name) << '\n';
      status = 1;
      continue;
    }
    std::vector<uint8_t> data;
    bool found = false;
    if (!archive.Get(name, data, found)) {
      if (!found) err << name << ": not found in " << archivePath << '\n';
      status = 1;
      continue;
    }
    const std::string target = (std::filesystem::path(directory) / name).string();
    // Replaced, never written into: a failed write leaves an old file whole, and a symbolic link
    // standing under the name in DIR is replaced instead of the file it points to being overwritten.
    std::string reason;
    if (!ReplaceFile(target, data, &reason)) {
      err << "There was an error writing the file " << target << ": " << reason << ".\n";
      status = 1;
      continue;
    }
    out << target << '\n';
  }
  return status;
}

int MixBuild(const TToolArgs& args, std::ostream&, std::ostream& err) {
  bool encrypted = false;
  std::vector<std::string> rest;
  for (const std::string& a : args) {
    if (a == "--encrypted") encrypted = true;
    else rest.push_back(a);
  }
  if (rest.size() < 2) return ToolUsage("mix build", err);
  const std::string outPath = rest[0];

  // The file list the builder window would collect; a file it would skip stops the command.
  TMixBuilder builder;
  for (size_t i = 1; i < rest.size(); ++i) {
    const std::filesystem::path file(rest[i]);
    const std::string name = file.filename().string();
    if (name.size() > TMixBuilder::MaxNameLength) {
      err << rest[i] << ": the name " << name << " is longer than " << TMixBuilder::MaxNameLength
          << " characters\n";
      return 1;
    }
    if (builder.AddFiles(file.parent_path().string(), {name}) != 1) return 1;  // the builder said why
  }
  // Every input is checked before OUT is touched, and OUT is only ever replaced whole.
  if (!encrypted) return builder.Assemble(outPath) ? 0 : 1;
  if (!builder.CheckFiles(outPath)) return 1;

  TMixWriter writer;
  for (int32_t i = 0; i < builder.Files().Count(); ++i) {
    const TCMFileCollection::TFile& f = *builder.Files().File(i);
    std::string data, reason;
    if (!ReadWholeFile(f.Path, data, &reason, 0xFFFFFFFFull)) {
      err << "Can't read file " << f.Path << ": " << reason << ".\n";
      return 1;
    }
    writer.Add(f.Name, std::vector<uint8_t>(data.begin(), data.end()));
  }
  writer.SetNamesEntry(true);
  return writer.WriteFile(outPath, true, DefaultBlowfishKey()) ? 0 : 1;
}

const TToolCommandRegistrar listCommand({
    "mix list", "ARCHIVE",
    "Lists the index of a mix archive, plain or encrypted, one line per entry in index order:\n"
    "  <position> <id, 8 hex digits> <offset from the body> <size> <name, or - when unknown>\n"
    "Names come from the names entry, else the names file (ARCHIVE with .hdr), and the scan over\n"
    "scenario file names. Archives inside it are listed as entries. An archive is encrypted when its\n"
    "first two bytes are 0 and bit 17 of its first 32-bit word is set; otherwise it is plain.\n"
    "Exit 1 when the file is not an archive or an entry lies outside it.",
    MixList});

const TToolCommandRegistrar extractCommand({
    "mix extract", "ARCHIVE NAME... [-d DIR]",
    "Writes each named entry into DIR (default: the current directory) under the name given.\n"
    "A name must be a plain file name (no path separator, no \"..\", no drive, no control character).\n"
    "A missing or refused name is reported and makes the exit status 1; the others are still written.\n"
    "An existing file is replaced only once the new one is complete; a symbolic link standing under\n"
    "the name is replaced by the file, never written through.",
    MixExtract});

const TToolCommandRegistrar buildCommand({
    "mix build", "[--encrypted] OUT FILE...",
    "Writes the files into a new archive OUT exactly as the archive builder assembles them: the files\n"
    "in ascending signed id order, then the names entry (id 7FFFFFFF) listing their names.\n"
    "With --encrypted the same entries are written in the encrypted layout the game reads, with the\n"
    "fixed Blowfish key 01 02 ... 38 (hexadecimal), so the output depends only on the files.\n"
    "A name longer than 12 characters, two files with the same id, a file that cannot be read (or is\n"
    "not a regular file) or a FILE that is OUT itself stops the command with exit status 1 before\n"
    "anything is written. OUT is replaced only once it is complete: a failed build leaves an old OUT\n"
    "as it was.",
    MixBuild});

}  // namespace
