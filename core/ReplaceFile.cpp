#include "core/ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permission bits a file created now would get.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

std::string DirectoryOf(const std::string& path) {
  const std::string directory = std::filesystem::path(path).parent_path().string();
  return directory.empty() ? std::string(".") : directory;
}

// Best effort: makes the rename itself survive a crash. A directory that cannot be flushed does not
// undo a rename that has happened.
void FlushDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

TFileReplacer::TFileReplacer(std::string path) : path_(std::move(path)) {}

TFileReplacer::~TFileReplacer() { Abort(); }

bool TFileReplacer::Fail(int code) {
  if (!failed_) error_ = std::strerror(code);
  failed_ = true;
  return false;
}

bool TFileReplacer::Open() {
  if (failed_ || fd_ >= 0) return false;
  const std::filesystem::path target(path_);
  if (path_.empty() || !target.has_filename()) return Fail(EISDIR);
  struct stat old {};
  if (::lstat(path_.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return Fail(EISDIR);
    // Renaming over a device or a pipe would put a plain file where the system expects the node.
    if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
      error_ = "not a regular file";
      failed_ = true;
      return false;
    }
  }
  // A short fixed-length name beside the target: same file system, so the final rename is one
  // atomic step, and a target name of any valid length leaves room for it.
  std::string pattern = DirectoryOf(path_) + "/.velkor-XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return Fail(errno);
  tempPath_ = pattern;
  return true;
}

bool TFileReplacer::Write(const void* data, size_t size) {
  if (failed_ || fd_ < 0) return false;
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool TFileReplacer::WriteAt(uint64_t offset, const void* data, size_t size) {
  if (failed_ || fd_ < 0) return false;
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool TFileReplacer::Commit() {
  if (failed_ || fd_ < 0) {
    Abort();
    return false;
  }
  // The permission bits of the file replaced, not of one a symbolic link there points to.
  struct stat old {};
  const mode_t mode =
      ::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : NewFileMode();
  bool ok = ::fchmod(fd_, mode) == 0 || Fail(errno);
  ok = ok && (::fsync(fd_) == 0 || Fail(errno));
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok) ok = Fail(errno);
  if (ok && ::rename(tempPath_.c_str(), path_.c_str()) != 0) ok = Fail(errno);
  if (!ok) {
    Abort();
    return false;
  }
  tempPath_.clear();
  FlushDirectory(DirectoryOf(path_));
  return true;
}

void TFileReplacer::Abort() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
}

bool ReplaceFile(const std::string& path, const std::string& data, std::string* error) {
  TFileReplacer out(path);
  if (out.Open() && out.Write(data.data(), data.size()) && out.Commit()) return true;
  if (error) *error = out.Error();
  return false;
}

bool ReplaceFile(const std::string& path, const std::vector<uint8_t>& data, std::string* error) {
  TFileReplacer out(path);
  if (out.Open() && out.Write(data.data(), data.size()) && out.Commit()) return true;
  if (error) *error = out.Error();
  return false;
}
