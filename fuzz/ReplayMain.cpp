// Runs a fuzz target's entry point on every file of the folders (or files) named on the command
// line, in name order; a folder that does not exist counts as empty. An empty input is always run
// first. A crash or sanitizer report ends the program abnormally, which fails the test.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int RunFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
    return 1;
  }
  // An exact-size heap copy, so that a read past the input's end is seen by the sanitizer.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> data(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(data.data(), data.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const uint8_t none = 0;
  LLVMFuzzerTestOneInput(&none, 0);
  int failures = 0;
  size_t count = 1;
  for (int a = 1; a < argc; ++a) {
    const fs::path arg = argv[a];
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      for (const auto& f : files) {
        failures += RunFile(f);
        ++count;
      }
    } else if (fs::is_regular_file(arg, ec)) {
      failures += RunFile(arg);
      ++count;
    }
  }
  std::printf("replayed %zu inputs, %d unreadable\n", count, failures);
  return failures == 0 ? 0 : 1;
}
