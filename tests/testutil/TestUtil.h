#pragma once
// Small helpers shared by the tests.

#include <cstdint>
#include <filesystem>
#include <functional>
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

// The bytes of a text.
std::vector<uint8_t> Bytes(const std::string& text);

// The record lines of section [name] of a saved text (lines ended by CR LF), up to the next empty
// line or header; {"<no section>"} when the text has no such section.
std::vector<std::string> Section(const std::string& text, const std::string& name);

// Runs `run` in a child process whose files may not grow past `limit` bytes (a full disk or a quota,
// as a write sees it): writes fail with "File too large" instead of a signal. The child's exit
// status is what `run` returns (-1 when the child did not exit normally).
int WithFileSizeLimit(uint64_t limit, const std::function<int()>& run);

}  // namespace testutil
