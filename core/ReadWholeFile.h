#pragma once
// Reading a whole file into memory.

#include <string>

// True with the file's bytes in `data`; on failure false, and `error` (when given) receives a short
// reason such as "No such file or directory".
bool ReadWholeFile(const std::string& path, std::string& data, std::string* error = nullptr);
