/*
 * Reads a scenario file whole into a scenario named after the path's last component, so
 * "maps/a.ini" gives "a.ini".
 */
#include "tools/ToolScenario.h"

#include <filesystem>
#include <ostream>

#include "core/ReadWholeFile.h"

TToolScenario::TToolScenario(const std::string& path)
    : path_(path), scenario_(std::filesystem::path(path).filename().string()) {}

bool TToolScenario::Load(const std::string& command, std::ostream& err) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(path_, text, &error)) {
    err << "velkor-tool " << command << ": cannot read " << path_ << ": " << error << '\n';
    return false;
  }
  // What the load shows goes to the sink and never makes Load fail.
  scenario_.GetIni(text);
  return true;
}
