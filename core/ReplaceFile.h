#pragma once
// Writing a whole file without ever destroying the one it replaces.
//
// The data goes to a new temporary file in the target's directory, which is flushed to disk and
// closed; only then is it renamed over the target in one step. On any failure the old file is
// untouched and the temporary file removed. A replaced file keeps its permission bits; a new one
// gets the usual ones for a new file (0666 less the umask).

#include <string>

// True when `path` now holds exactly `data`. On failure false, and `error` (when given) receives a
// short reason such as "Is a directory".
bool ReplaceFile(const std::string& path, const std::string& data, std::string* error = nullptr);
