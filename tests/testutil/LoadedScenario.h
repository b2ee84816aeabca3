#pragma once
// A scenario loaded from INI text as the editor loads a file, with every layer visible and the
// messages of loading recorded rather than shown.

#include <cstdint>
#include <string>

#include "core/Messages.h"
#include "scenario/Scenario.h"

namespace testutil {

struct TLoadedScenario {
  explicit TLoadedScenario(const std::string& text, const std::string& fileName = "test.ini");
  TLoadedScenario(const TLoadedScenario&) = delete;
  TLoadedScenario& operator=(const TLoadedScenario&) = delete;

  TRecordingSink Messages;
  TScenario Scenario;
};

}  // namespace testutil
