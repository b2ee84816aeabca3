/*
 * Reads a scenario's file again with loading's messages captured in a recording sink instead of
 * shown, then diffs it against the open scenario; when loading fails, the captured texts, joined
 * by blanks, become the reason.
 */
#include "logic/DiffWithFile.h"

#include <filesystem>

#include "core/Messages.h"
#include "scenario/ScenarioSources.h"

namespace logic {

TFileDiff DiffWithFile(const std::string& path, const TScenario& now) {
  TFileDiff result;
  if (path.empty()) {
    result.Problem = "The scenario has no file of its own yet.";
    return result;
  }
  const std::filesystem::path p(path);
  std::string directory = p.parent_path().string();
  // The directory and the file name are passed apart, so the directory is given a trailing slash
  // first.
  if (!directory.empty() && directory.back() != '/') directory += '/';
  TRecordingSink loading;
  std::unique_ptr<TScenario> before;
  {
    // The sink is in force only inside this block.
    TScopedMessageSink quiet(&loading);
    before = OpenScenarioFromFile(directory, p.filename().string());
  }
  if (before->Status != ScenarioStatusOk) {
    std::string said;
    for (const std::string& text : loading.Texts()) said += (said.empty() ? "" : " ") + text;
    result.Problem = "Cannot read " + path + ": " + (said.empty() ? "it is not a scenario." : said);
    return result;
  }
  result.Read = true;
  result.Diff = DiffScenarios(*before, now);
  return result;
}

}  // namespace logic
