/*
 * Gathers loose files into a list ordered by id and writes them out as one plain-layout archive.
 * AddFiles and RemoveEntries edit the shared file list. Assemble first runs CheckFiles over that
 * list, then streams each file's bytes after a zeroed index placeholder, appends the names entry
 * and finally rewrites the index at offset 0 with the real ids, offsets and sizes. Output goes
 * through TFileReplacer, so a stop anywhere before Commit aborts and leaves any earlier archive at
 * the path as it was.
 */
#include "archive/MixBuilder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "archive/MixId.h"
#include "archive/MixLayout.h"
#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "core/ReplaceFile.h"
#include "core/TextUtil.h"

#include <sys/stat.h>

namespace {

// Deleter that lets unique_ptr close an input file on every early return, the failure paths of
// CheckFiles and Assemble included.
struct TFileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

}  // namespace

int32_t TMixBuilder::AddFiles(const std::string& directory, const std::vector<std::string>& names) {
  // The directory shown in the list is upper-cased, passed through AddBackslash and cut to 250
  // characters; the path used for reading is built from the untouched directory below.
  const std::string shownDirectory = UpperCase(AddBackslash(directory)).substr(0, MaxDirectoryLength);
  int32_t added = 0;
  for (const std::string& text : names) {
    if (text.size() > MaxNameLength) continue;
    const uint32_t id = MixId(text);
    // Duplicates are found by id, not by text, so two different names with the same MixId also
    // count as duplicated.
    if (files_.FindId(id)) {
      ShowMessage(text + " - duplicated.");
      continue;
    }
    // Checked before the insert, so at most MaxFiles files are ever collected and the names entry
    // still fits the 16-bit count.
    if (files_.Count() >= MaxFiles) {
      ShowMessage("A mix file holds at most " + std::to_string(MaxFiles) + " files; " + text +
                  " and the files after it were not added.");
      break;
    }
    auto* file = new TMixSourceList::TFile;
    file->Name = MixUpperCase(text);
    file->Directory = shownDirectory;
    file->Id = id;
    // An empty directory stands for the current one.
    file->Path = (std::filesystem::path(directory.empty() ? "." : directory) / text).string();
    // When Insert refuses the record, it still belongs to this method: it is deleted here and
    // adding stops.
    if (!files_.Insert(file)) {
      delete file;
      break;
    }
    ++added;
  }
  return added;
}

// Each text removes at most one file; a text that matches nothing is ignored, and a repeated text
// removes the next file with that text.
void TMixBuilder::RemoveEntries(const std::vector<std::string>& entryTexts) {
  for (const std::string& text : entryTexts)
    for (int32_t i = 0; i < files_.Count(); ++i)
      if (files_.File(i)->EntryText() == text) {
        files_.AtFree(i);
        // Leaving the inner loop right away keeps i from being used after the list has changed.
        break;
      }
}

std::vector<std::string> TMixBuilder::EntryTexts() const {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < files_.Count(); ++i) texts.push_back(files_.File(i)->EntryText());
  return texts;
}

// The archive is recognised by device and inode numbers, so an input is caught under any path or
// hard link that leads to it.
bool TMixBuilder::CheckFiles(const std::string& path) const {
  constexpr uint64_t MaxBody = 0xFFFFFFFFull;
  struct stat out {};
  // When the output does not exist yet, no input can be it, and the identity test is skipped.
  const bool outExists = ::stat(path.c_str(), &out) == 0;
  uint64_t total = 0;
  for (int32_t i = 0; i < files_.Count(); ++i) {
    const TMixSourceList::TFile& file = *files_.File(i);
    TFileHandle in(OpenRegularFile(file.Path, nullptr, UINT64_MAX));
    struct stat st {};
    if (!in || ::fstat(::fileno(in.get()), &st) != 0) {
      ShowMessage("Can't open file " + file.Path + ".");
      return false;
    }
    if (outExists && st.st_dev == out.st_dev && st.st_ino == out.st_ino) {
      ShowMessage("Can't put " + file.Path + " into the archive " + path + ": it is that archive itself.");
      return false;
    }
    // Sizes add up in 64 bits: two files of 3 GiB reach 6 GiB, above MaxBody, and the check stops
    // at the second file.
    total += static_cast<uint64_t>(st.st_size);
    if (total > MaxBody) {
      ShowMessage("The files are too large for one mix file (4 GiB at most).");
      return false;
    }
  }
  return true;
}

bool TMixBuilder::Assemble(const std::string& path) {
  using namespace MixLayout;
  const int32_t n = files_.Count();
  if (n == 0) return false;
  if (n > MaxFiles) {
    ShowMessage("A mix file holds at most " + std::to_string(MaxFiles) + " files.");
    return false;
  }
  if (!CheckFiles(path)) return false;
  // One extra slot for the names entry: 3 files give a count of 4.
  const size_t count = static_cast<size_t>(n) + 1;
  // The index is written first as zeros so the body starts at its final offset; it is filled in as
  // the files are copied and written again at the end.
  std::vector<uint8_t> header(static_cast<size_t>(PlainIndexSize(count)), 0);

  // Written to a temporary file first: whatever stops the assembly leaves any old archive whole.
  TFileReplacer out(path);
  // Every failure aborts the replacement before the message, so the temporary file is dropped and
  // nothing at path changes.
  auto fail = [&](const std::string& message) {
    out.Abort();
    ShowMessage(message);
    return false;
  };
  const std::string writeError = "There was an error writing the file " + path + ".";
  if (!out.Open() || !out.Write(header.data(), header.size())) return fail(writeError);

  std::string names;
  std::vector<uint8_t> block(CopyBlockSize);
  uint64_t body = 0;
  for (int32_t i = 0; i < n; ++i) {
    const TMixSourceList::TFile& file = *files_.File(i);
    TFileHandle in(OpenRegularFile(file.Path, nullptr, UINT64_MAX));
    if (!in) return fail("Can't open file " + file.Path + ".");
    uint64_t size = 0;
    for (;;) {
      // A short read ends the file; ferror below tells the end of the file from a read error.
      const size_t got = std::fread(block.data(), 1, block.size(), in.get());
      if (got > 0 && !out.Write(block.data(), got)) return fail(writeError);
      size += got;
      // Checked after every block against the running total, so a file that grew after CheckFiles
      // still cannot push an offset past 32 bits.
      if (body + size > 0xFFFFFFFFull) return fail("The files are too large for one mix file (4 GiB at most).");
      if (got < block.size()) break;
    }
    if (std::ferror(in.get())) return fail("Can't read file " + file.Path + ".");
    // Slot i of the index belongs to file i of the list, so the index comes out in the list's id
    // order.
    uint8_t* e = header.data() + HeaderSize + EntrySize * static_cast<size_t>(i);
    MixPut32(e + EntryIdOffset, file.Id);
    // Offsets count from the start of the body, the first byte after the index.
    MixPut32(e + EntryOffsetOffset, static_cast<uint32_t>(body));
    MixPut32(e + EntrySizeOffset, static_cast<uint32_t>(size));
    body += size;
    names += file.Name + "\r\n";
  }

  // The names text has to fit under the 32-bit body size as well.
  if (body + names.size() > 0xFFFFFFFFull) return fail("The files are too large for one mix file (4 GiB at most).");
  if (!out.Write(names.data(), names.size())) return fail(writeError);
  // The names entry takes the last slot, after all n files.
  uint8_t* e = header.data() + HeaderSize + EntrySize * static_cast<size_t>(n);
  MixPut32(e + EntryIdOffset, NamesEntryId);
  MixPut32(e + EntryOffsetOffset, static_cast<uint32_t>(body));
  MixPut32(e + EntrySizeOffset, static_cast<uint32_t>(names.size()));
  body += names.size();
  // n is at most MaxFiles, so count is at most 65535 and the 16-bit cast loses nothing.
  MixPut16(header.data() + CountOffset, static_cast<uint16_t>(count));
  MixPut32(header.data() + BodySizeOffset, static_cast<uint32_t>(body));

  // The complete index overwrites the zero placeholder; only Commit puts the new file under path.
  if (!out.WriteAt(0, header.data(), header.size()) || !out.Commit()) return fail(writeError);
  return true;
}
