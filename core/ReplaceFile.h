#pragma once
// Writing a file without ever destroying the one it replaces. Every file this program writes - a
// saved scenario, a rules file, an archive, an extracted entry, a picture, a names file - goes
// through here.
//
// The data goes to a new temporary file with a short hidden name (".velkor-XXXXXX") in the target's
// directory, which is flushed to disk and closed; only then is it renamed over the target in one
// step, and the directory is flushed. On any failure (a full disk, a quota, a file-size limit) the
// old file is untouched and the temporary file removed.
//
// What gets replaced is the directory entry: a replaced file becomes a new file. Its permission
// bits are kept; a new one gets the usual ones for a new file (0666 less the umask). A symbolic
// link at the target is replaced by the file itself - the file it points to is never written - and
// hard links to the old file keep the old contents. A target that exists but is neither a regular
// file nor a symbolic link (a directory, a device, a pipe) is refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A file written piece by piece and put in place by Commit. For data that is not held in memory
// whole, such as an archive copied from its files:
//
//   TFileReplacer out(path);
//   if (!out.Open() || !out.Write(...) || ... || !out.Commit()) report(out.Error());
//
// Destroying the object before a successful Commit removes the temporary file (Abort).
class TFileReplacer {
public:
  explicit TFileReplacer(std::string path);
  ~TFileReplacer();
  TFileReplacer(const TFileReplacer&) = delete;
  TFileReplacer& operator=(const TFileReplacer&) = delete;

  // Creates the temporary file. False when the target is refused or the directory cannot take it.
  bool Open();
  // Appends to the temporary file. False (and every later call false) on a failed write.
  bool Write(const void* data, size_t size);
  // Writes at a byte offset of the temporary file (for a header completed at the end).
  bool WriteAt(uint64_t offset, const void* data, size_t size);
  // Flushes the temporary file, gives it its permission bits and renames it over the target. True
  // when the target now holds what was written.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Abort();

  // A short reason for the first failure, such as "File too large" or "Is a directory".
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

private:
  bool Fail(int code);

  std::string path_;
  std::string tempPath_;
  std::string error_;
  int fd_ = -1;
  bool failed_ = false;
};

// True when `path` now holds exactly `data`. On failure false, and `error` (when given) receives a
// short reason such as "Is a directory"; the old file is as it was.
bool ReplaceFile(const std::string& path, const std::string& data, std::string* error = nullptr);
bool ReplaceFile(const std::string& path, const std::vector<uint8_t>& data, std::string* error = nullptr);
