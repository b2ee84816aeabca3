#pragma once
// What changed in an open scenario since its file was written: the file is read again, quietly, and
// compared with the scenario as it is now (logic/ScenarioDiff.h).

#include <string>

#include "logic/ScenarioDiff.h"

class TScenario;

namespace logic {

struct TFileDiff {
  // False when there is no file to compare with; Problem then says why.
  bool Read = false;
  std::string Problem;
  // From the file to `now`.
  TScenarioDiff Diff;
};

// Loads the scenario file at `path` (the system's bytes) as the editor opens a file, without showing
// what loading says, and compares it with `now`. An empty path: "The scenario has no file of its
// own yet."; a file that cannot be loaded: "Cannot read <path>: <what loading said>".
TFileDiff DiffWithFile(const std::string& path, const TScenario& now);

}  // namespace logic
