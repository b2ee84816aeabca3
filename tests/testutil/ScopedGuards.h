#pragma once
// Guards that put process-wide state back when a test ends, also when an assertion ends it early:
// an environment variable and the current directory.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace testutil {

// Sets (or, with null, unsets) an environment variable for the guard's lifetime; the old value, or
// its absence, comes back at the end.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = std::string(old);
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
  ~ScopedEnv() {
    if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string name_;
  std::optional<std::string> old_;
};

// Remembers the current directory and changes to `directory` (when given); the remembered one is
// current again at the end. Change directories freely in between.
class ScopedCurrentDir {
public:
  ScopedCurrentDir() {
    std::error_code ec;
    old_ = std::filesystem::current_path(ec);
  }
  explicit ScopedCurrentDir(const std::filesystem::path& directory) : ScopedCurrentDir() {
    std::filesystem::current_path(directory);
  }
  ~ScopedCurrentDir() {
    std::error_code ec;
    if (!old_.empty()) std::filesystem::current_path(old_, ec);
  }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
  std::filesystem::path old_;
};

}  // namespace testutil
