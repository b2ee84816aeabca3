#include "core/ReadWholeFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void SetError(std::string* error, const std::string& reason) {
  if (error) *error = reason;
}

// Opens without following into a pipe's wait for a writer, then checks what was opened (not what
// the name pointed to a moment before). -1 with the reason on failure.
int OpenRegular(const std::string& path, uint64_t limit, uint64_t& size, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, std::strerror(errno));
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetError(error, std::strerror(errno));
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    SetError(error, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    ::close(fd);
    return -1;
  }
  size = static_cast<uint64_t>(st.st_size);
  if (size > limit) {
    SetError(error, FileTooLargeReason(limit));
    ::close(fd);
    return -1;
  }
  // Back to ordinary blocking reads.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::string FileTooLargeReason(uint64_t limit) {
  const uint64_t mega = uint64_t{1} << 20;
  const std::string amount =
      limit % mega == 0 ? std::to_string(limit / mega) + " MB" : std::to_string(limit) + " bytes";
  return "larger than " + amount + ", the most this program reads for such a file";
}

bool ReadWholeFile(const std::string& path, std::string& data, std::string* error, uint64_t limit) {
  data.clear();
  uint64_t size = 0;
  const int fd = OpenRegular(path, limit, size, error);
  if (fd < 0) return false;
  data.reserve(static_cast<size_t>(size));
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, std::strerror(errno));
      ok = false;
      break;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (data.size() + static_cast<size_t>(n) > limit) {
      SetError(error, FileTooLargeReason(limit));
      ok = false;
      break;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) data.clear();
  return ok;
}

std::FILE* OpenRegularFile(const std::string& path, std::string* error, uint64_t limit) {
  uint64_t size = 0;
  const int fd = OpenRegular(path, limit, size, error);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    SetError(error, std::strerror(errno));
    ::close(fd);
  }
  return f;
}
