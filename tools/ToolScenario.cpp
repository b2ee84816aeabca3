#include "tools/ToolScenario.h"

#include <filesystem>
#include <ostream>

#include "core/ReadWholeFile.h"

namespace {

// Every object kind and the trigger names: the editor's mask with all layers visible.
constexpr int32_t AllLayers = 0x1FFF;

}  // namespace

TToolScenario::TToolScenario(const std::string& path)
    : path_(path), mask_(AllLayers), scenario_(std::filesystem::path(path).filename().string(), mask_) {}

bool TToolScenario::Load(const std::string& command, std::ostream& err) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(path_, text, &error)) {
    err << "velkor-tool " << command << ": cannot read " << path_ << ": " << error << '\n';
    return false;
  }
  scenario_.GetIni(text);
  return true;
}
