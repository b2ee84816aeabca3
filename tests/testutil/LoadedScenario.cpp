/*
 * Loads INI text into a scenario while a recording sink captures its messages.
 */
#include "testutil/LoadedScenario.h"

namespace testutil {

TLoadedScenario::TLoadedScenario(const std::string& text, const std::string& fileName) : Scenario(fileName) {
  TScopedMessageSink scoped(&Messages);
  Scenario.GetIni(text);
}

}  // namespace testutil
