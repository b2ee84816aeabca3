#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A runtime directory of this run's own (owner-only, as the window system wants it), so that runs
  // side by side never share one and nothing is left of it afterwards.
  std::string runtime = (std::filesystem::temp_directory_path() / "velkor-xdg-XXXXXX").string();
  const bool ownRuntime = ::mkdtemp(runtime.data()) != nullptr;
  if (ownRuntime) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  int result = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::error_code ec;
  if (ownRuntime) std::filesystem::remove_all(runtime, ec);
  return result;
}
