#pragma once
// TMixBuilder: what the "Create new mix file" window does, without the window.
//
// The window collects loose files (">" adds, "<" removes) and assembles them into an archive in the
// plain layout: the files in file-list order (ascending signed id), then a names entry (id
// 0x7FFFFFFF) whose data lists every file name followed by a carriage return and a line feed.

#include <cstdint>
#include <string>
#include <vector>

#include "archive/MixSourceList.h"

class TMixBuilder {
public:
  static constexpr size_t MaxNameLength = 12;
  static constexpr size_t MaxDirectoryLength = 250;
  // The count field holds 65535 entries, one of them the names entry.
  static constexpr int32_t MaxFiles = 65534;
  // Files are copied in blocks of this size.
  static constexpr size_t CopyBlockSize = 100000;

  // Empties the file list (the window does so whenever it is activated).
  void Clear() { files_.FreeAll(); }

  // ">": adds the files `names` of `directory`, in the given order. A name longer than 12
  // characters is skipped silently; a name whose id is collected already gives "<name> -
  // duplicated." and is skipped; beyond MaxFiles files a message says so and the rest is skipped.
  // Returns the number of files added.
  int32_t AddFiles(const std::string& directory, const std::vector<std::string>& names);

  // "<": for each text, the first file whose EntryText equals it is removed.
  void RemoveEntries(const std::vector<std::string>& entryTexts);

  // The archive list's texts, in file-list order (the list control sorts them itself).
  std::vector<std::string> EntryTexts() const;

  // Checks every collected file before anything is written: each must open as a regular file, none
  // may be the archive at `path` itself (it would be read while it is replaced), and together they
  // must fit the 4 GiB body. False with a message naming the first file that fails.
  bool CheckFiles(const std::string& path) const;

  // Writes the archive to path (created or replaced atomically: see core/ReplaceFile.h). Nothing to
  // do without files (false, no message). The files are checked first (CheckFiles); a file that
  // cannot be read, an archive that cannot be written or a body of 4 GiB or more stops with a
  // message, and any old archive at path stays as it was. True when it was written.
  bool Assemble(const std::string& path);

  const TMixSourceList& Files() const { return files_; }

private:
  TMixSourceList files_;
};
