/*
 * Turns a scenario's own path or chosen file name into the absolute path a save writes to. It also
 * decides whether writing there needs the user's yes, and builds the messages that refuse a file
 * name, an oversized text or a failed save. SameFile and SaveAsksBeforeReplacing go through
 * Normal, so paths are compared in the same absolute, lexically normal form the save path is given
 * in.
 */
#include "edit/ScenarioSaving.h"

#include <filesystem>
#include <system_error>

#include "core/ReadWholeFile.h"
#include "scenario/Scenario.h"

namespace fs = std::filesystem;

namespace {

// When the absolute form cannot be made (ec set), the path as given is kept, so a relative path is
// still normalized, just not made absolute: "a/../b.ini" becomes "b.ini".
fs::path Normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  return p.lexically_normal();
}

}  // namespace

std::string ScenarioSavePath(const std::string& ownPath, const std::string& fileName) {
  if (!ownPath.empty()) return Normal(ownPath).string();
  return Normal(fileName).string();
}

bool SameFile(const std::string& a, const std::string& b) {
  // An empty ownPath, a scenario with no file yet, therefore never matches a target, and replacing
  // anything asks first.
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  // fs::equivalent reports an error when either path is missing, so it is asked only when both
  // exist; otherwise, or when it fails, the normal paths are compared as text.
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    const bool same = fs::equivalent(a, b, ec);
    if (!ec) return same;
  }
  return Normal(a) == Normal(b);
}

bool SaveAsksBeforeReplacing(const std::string& target, const std::string& ownPath) {
  std::error_code ec;
  // symlink_status does not follow a link, so a dangling link at the target still counts as
  // something a save would replace; an error counts as nothing there.
  const bool exists = fs::symlink_status(target, ec).type() != fs::file_type::not_found && !ec;
  return exists && !SameFile(target, ownPath);
}

std::string ChosenScenarioNameProblem(const std::string& fileName) {
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos)
    return "'" + fileName + "' is not a file name.";
  if (fileName.front() == ' ' || fileName.back() == ' ')
    return "The file name '" + fileName + "' begins or ends with a blank, which a scenario's file name cannot keep.";
  if (fileName.size() > ScenarioFileNameMax)
    return "The file name " + fileName + " is longer than " + std::to_string(ScenarioFileNameMax) +
           " characters. Nothing was saved; choose a shorter name.";
  return {};
}

std::string ScenarioTextSizeProblem(uint64_t size, const std::string& what) {
  if (size <= MaxDocumentFileSize) return {};
  return what + " is " + std::to_string(size) + " bytes, " + FileTooLargeReason(MaxDocumentFileSize) +
         ": it could not be opened again.";
}

std::string SaveFailedMessage(const std::string& path, const std::string& reason) {
  return "The scenario could not be saved to '" + path + "': " + (reason.empty() ? "unknown error" : reason) +
         ". It stays open with its changes; Save as can put it elsewhere.";
}
