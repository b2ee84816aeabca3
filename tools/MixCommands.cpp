// velkor-tool mix list / extract / build: the game archives from the command line.
//
// Archives of both layouts are read through TMixBrowser (archive/MixBrowser.h), which tells the
// layouts apart and recovers names as the explorer window does: the names entry (the last index
// entry with id 7FFFFFFF, listed as "* dir"), else the names file (the archive's path with ".hdr"),
// and the scan over the scenario file names.

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <system_error>

#include "archive/MixBrowser.h"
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

int MixList(const TToolArgs& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return ToolUsage("mix list", err);
  TMixBrowser archive;
  if (!archive.Open(args[0])) {
    err << args[0] << ": not a mix archive or damaged\n";
    return 1;
  }
  int status = 0;
  const std::vector<const TMixEntryList::TFile*> index = archive.Index();
  for (size_t position = 0; position < index.size(); ++position) {
    const TMixEntryList::TFile& f = *index[position];
    std::ostringstream id;
    id << std::uppercase << std::hex << std::setw(8) << std::setfill('0') << f.Id;
    out << position << ' ' << id.str() << ' ' << f.Offset << ' ' << f.Size << ' '
        << (f.Unknown() && f.Name != TMixBrowser::NamesEntryName ? "-" : PrintableName(f.Name)) << '\n';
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
  TMixBrowser archive;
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
    std::error_code same;
    if (std::filesystem::equivalent(target, archivePath, same)) {
      err << "Refused to write " << target << ": it is the archive being read.\n";
      status = 1;
      continue;
    }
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
    const TMixSourceList::TFile& f = *builder.Files().File(i);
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
    "scenario file names; the names entry itself shows as \"* dir\", as in the explorer. Archives\n"
    "inside it are listed as entries. An archive is encrypted when its first two bytes are 0 and\n"
    "bit 17 of its first 32-bit word is set; otherwise it is plain.\n"
    "Exit 1 when the file is not an archive or an entry lies outside it.",
    MixList});

const TToolCommandRegistrar extractCommand({
    "mix extract", "ARCHIVE NAME... [-d DIR]",
    "Writes each named entry into DIR (default: the current directory) under the name given.\n"
    "A name must be a plain file name (no path separator, no \"..\", no drive, no control character).\n"
    "A missing or refused name is reported and makes the exit status 1; the others are still written.\n"
    "An existing file is replaced only once the new one is complete; a symbolic link standing under\n"
    "the name is replaced by the file, never written through; the archive itself is never replaced.",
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
