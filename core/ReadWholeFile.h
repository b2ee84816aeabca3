#pragma once
// Reading files this program did not write: only regular files, and never more than a limit well
// above any real file of the kind, so that a device (/dev/zero), a pipe that never ends or a huge
// file gives a one-line error instead of stalling the program or exhausting its memory.

#include <cstdint>
#include <cstdio>
#include <string>

// The limit for documents read whole: scenarios and rules files.
constexpr uint64_t MaxDocumentFileSize = uint64_t{16} << 20;

// Archives are read piece by piece; their limit is what the format can address: an index of 65535
// entries and a body of 4 GiB, behind a header of at most 100 bytes.
constexpr uint64_t MaxArchiveFileSize = (uint64_t{1} << 32) + 65535 * 12 + 100;

// True with the file's bytes in `data`. False when the file cannot be opened or read, is not a
// regular file, or holds more than `limit` bytes; `error` (when given) then receives a short reason
// such as "No such file or directory" or "not a regular file".
bool ReadWholeFile(const std::string& path, std::string& data, std::string* error = nullptr,
                   uint64_t limit = MaxDocumentFileSize);

// Opens a regular file for reading ("rb") without blocking on a pipe. Null when it cannot be opened
// or is anything but a regular file (a directory, a device, a pipe) or is larger than `limit`;
// `error` (when given) then receives the reason. The caller closes the file.
std::FILE* OpenRegularFile(const std::string& path, std::string* error = nullptr,
                           uint64_t limit = MaxArchiveFileSize);

// The reason given for a file over the limit, e.g. "larger than 16 MB, the most this program reads
// for such a file".
std::string FileTooLargeReason(uint64_t limit);
