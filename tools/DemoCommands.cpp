// velkor-tool demodata: writes the demo game data set into a directory.

#include <filesystem>
#include <ostream>
#include <string>

#include "tools/ToolCommand.h"
#include "demodata/DemoData.h"

namespace {

// The archives of the layout not written: left behind by an earlier run they would make the game
// data check pick the wrong layout.
const char* const SeparateArchives[] = {"desert.mix", "snow.mix", "winter.mix", "conquer.mix", "general.mix"};
// The one archive the combined layout writes. After a run of the separate layout it is removed
// from DIR.
const char* const CombinedArchive = "vorn.mix";

// Takes one directory and an optional --combined, in either order. A second plain argument, an
// empty argument or any other word starting with '-' is a usage error. For example, "out
// --combined" sets dir to "out", while "out x" fails on "x".
int DemoData(const TToolArgs& args, std::ostream& out, std::ostream& err) {
  std::string dir;
  bool combined = false;
  for (const std::string& a : args) {
    if (a == "--combined") combined = true;
    else if (!a.empty() && a[0] != '-' && dir.empty()) dir = a;
    else return ToolUsage("demodata", err);
  }
  if (dir.empty()) return ToolUsage("demodata", err);
  std::error_code ec;
  // Passing the error code means a failure here does not throw. Whether DIR is usable is left to
  // WriteDemoData, and if that fails the command exits 2.
  std::filesystem::create_directories(dir, ec);
  std::string error;
  if (!WriteDemoData(dir, combined, error)) {
    err << "velkor-tool demodata: " << error << '\n';
    return 2;
  }
  // Stale archives are removed only after the new set was written, so a failed write removes
  // nothing. A file that is not there is no error: remove returns false and no line is printed.
  auto removeStale = [&](const std::string& name) {
    const std::filesystem::path p = std::filesystem::path(dir) / name;
    std::error_code e;
    if (std::filesystem::remove(p, e)) out << "removed " << p.string() << " (other layout)\n";
  };
  // Combined: drop the five separate archives. Separate: drop vorn.mix.
  if (combined) {
    for (const char* name : SeparateArchives) removeStale(name);
  } else {
    removeStale(CombinedArchive);
  }
  out << "demo game data written to " << dir << (combined ? " (combined layout: vorn.mix)\n" : " (separate archives)\n");
  return 0;
}

const TToolCommandRegistrar demoCommand({
    "demodata", "DIR [--combined]",
    "Writes the demo game data set into the directory DIR (created if missing): vorn1.mix (with\n"
    "hires.mix and local.mix holding rules.ini), desert.mix, snow.mix, winter.mix, conquer.mix,\n"
    "general.mix (the demo scenarios), vorn2.mix (with duskmoor.ini) and hires1.mix, all in the\n"
    "encrypted layout, the same bytes on every run.\n"
    "  --combined  pack desert, snow, winter, conquer and general into vorn.mix instead\n"
    "Archives of the other layout left in DIR by an earlier run are removed.\n"
    "Exit 0 when the set was written; 2 on misuse or when a file cannot be written.",
    DemoData});

}  // namespace
