#pragma once
// Small helpers shared by the tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testutil {

// A fresh, empty directory under the system's temporary directory, removed when the object dies.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // path + name, as a string
  std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::string& path);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// The path of a file under tests/fixtures.
std::string Fixture(const std::string& relative);

// Lines joined with CR LF, each line ended by CR LF: the way the scenario writer ends lines.
std::string CrLf(const std::vector<std::string>& lines);

}  // namespace testutil
