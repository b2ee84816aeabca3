/*
 * Finds or makes the demo data directory once per process: a non-empty VELKOR_DEMO_DATA that
 * already holds vorn1.mix is used as given; otherwise the set is written into a TempDir that a
 * static keeps alive.
 */
#include "DemoDataDir.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "TestUtil.h"
#include "demodata/DemoData.h"

namespace testutil {

const std::string& DemoDataDir() {
  static std::unique_ptr<TempDir> generated;
  static std::string dir;
  if (!dir.empty()) return dir;
  const char* given = std::getenv("VELKOR_DEMO_DATA");
  if (given && *given && std::filesystem::exists(std::filesystem::path(given) / "vorn1.mix")) {
    dir = given;
  } else {
    generated = std::make_unique<TempDir>();
    std::string error;
    if (!WriteDemoData(generated->str(), false, error)) throw std::runtime_error("demo data: " + error);
    dir = generated->str();
  }
  // Callers append file names directly, so the result always ends in a slash.
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace testutil
