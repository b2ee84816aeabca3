#pragma once
// The demo game data set for tests that need a whole one.

#include <string>

namespace testutil {

// A directory holding the demo game data set in the separate layout (vorn1.mix and the five main
// archives side by side). When the environment names one in VELKOR_DEMO_DATA (ctest makes it once
// per run), that one; otherwise it is written once per test program into a temporary directory.
// Tests only read it.
const std::string& DemoDataDir();

}  // namespace testutil
