/*
 * Helpers shared by the tests: a uniquely named temporary directory that deletes itself,
 * whole-file binary reads and writes, builders and a section reader for CR LF text, and a forked
 * runner that caps file size for tests of failing writes.
 */
#include "TestUtil.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testutil {

TempDir::TempDir() {
  // The process id keeps concurrent test programs apart, and the counter keeps objects of one
  // process apart. The random suffix adds spread; a name that already exists makes
  // create_directory return false, and the next candidate is tried.
  static std::atomic<int> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("velkor-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                      std::to_string(rd() % 100000));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  // Reached only when none of the 100 candidates could be created.
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are added first so a directory a test made read-only can still be emptied;
  // error codes keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // Binary mode hands CR LF pairs to the test unchanged.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::string s = ReadFile(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

void WriteFile(const std::string& path, const std::string& text) {
  // trunc drops any earlier content; binary keeps CR LF as written.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << text;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string Fixture(const std::string& relative) { return std::string(VELKOR_FIXTURES) + "/" + relative; }

std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<std::string> Section(const std::string& text, const std::string& name) {
  std::vector<std::string> lines;
  const std::string head = "[" + name + "]\r\n";
  size_t at = text.find(head);
  // The marker takes the place of the lines, so a missing section fails an equality check with a
  // readable value instead of matching an empty expectation.
  if (at == std::string::npos) return {"<no section>"};
  at += head.size();
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // An empty line or the next header ends the section; e.g. "[A]\r\nx=1\r\n\r\n[B]" gives
    // {"x=1"}.
    if (line.empty() || line[0] == '[') break;
    lines.push_back(line);
    // A last line without CR LF is still kept, and it ends the loop.
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return lines;
}

int WithFileSizeLimit(uint64_t limit, const std::function<int()>& run) {
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = ::fork();
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the child;
  // _exit skips the exit handlers and stdio flushing the child inherited.
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    ::setrlimit(RLIMIT_FSIZE, &r);
    ::_exit(run());
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  // A child ended by a signal gives -1, not a status of its own.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testutil
