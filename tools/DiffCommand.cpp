// velkor-tool scenario diff: what changed between two versions of a scenario, record by record.

#include <ostream>
#include <string>

#include "core/Messages.h"
#include "logic/ScenarioDiff.h"
#include "tools/ToolCommand.h"
#include "tools/ToolDataSet.h"
#include "tools/ToolScenario.h"

namespace {

// Used both as the key for the usage text and as the name in load messages.
const char* const CommandName = "scenario diff";

// Loads the file; what loading shows goes to err, one line each, after the file's path.
bool LoadQuietly(TToolScenario& scenario, std::ostream& err) {
  // Collects what loading shows, instead of passing it to the sink installed before.
  TRecordingSink loading;
  {
    // The recording sink is installed only inside this block, so the collected texts are written
    // to err after it is gone. A failed load returns here, before any collected text is printed.
    TScopedMessageSink scoped(&loading);
    if (!scenario.Load(CommandName, err)) return false;
  }
  for (const std::string& text : loading.Texts()) err << scenario.Path() << ": " << text << '\n';
  return true;
}

int ScenarioDiff(const TToolArgs& arguments, std::ostream& out, std::ostream& err) {
  // A copy is made so that TakeDataOption can change the list. Once --data and its value are taken
  // out, exactly two file arguments must remain.
  TToolArgs args = arguments;
  std::string dataDirectory;
  if (!TakeDataOption(args, dataDirectory) || args.size() != 2) return ToolUsage(CommandName, err);
  // Any argument longer than one character that starts with '-' is an unknown option. A lone "-"
  // passes as a file name.
  for (const std::string& a : args)
    if (a.size() > 1 && a[0] == '-') return ToolUsage(CommandName, err);
  TToolDataSet dataSet;
  // The data set is opened only when --data was given. dataSet lives until the command returns, so
  // it stays open while both files load.
  if (!dataDirectory.empty() && !dataSet.Open(dataDirectory, CommandName, err)) return 2;
  TToolScenario before(args[0]), after(args[1]);
  // A is loaded first; when it fails, B is not loaded and the exit is 2.
  if (!LoadQuietly(before, err) || !LoadQuietly(after, err)) return 2;
  const logic::TScenarioDiff diff = logic::DiffScenarios(before.Scenario(), after.Scenario());
  for (const logic::TDiffEntry& e : diff.Entries) out << logic::DiffLine(e) << '\n';
  // Exit 0 when the diff has no entries and 1 otherwise. Misuse and load failures already returned
  // 2 above.
  return diff.Equal() ? 0 : 1;
}

const TToolCommandRegistrar diffCommand({
    CommandName, "[--data DIR] A B",
    "Loads the scenario files A and B as the editor does and prints what changed from A to B, one\n"
    "change per line, \"<section>: added|removed|changed|renamed: <what>\", section by section: the\n"
    "settings sections ([Basic], [Map], the houses, [Briefing] ...) record by record; [Base] Player;\n"
    "the ground ([MapPack]) as the number of changed cells and their box; the map objects, matched by\n"
    "section, cell, type and house (waypoints by number, cell triggers by cell), with each changed\n"
    "field; the base plan's build order; triggers and team types matched by name, with each changed\n"
    "field. A trigger or team type whose references moved to a new name with it (or whose name alone\n"
    "changed) is renamed, not removed and added. The order of the records and their numbers in the\n"
    "file do not count: two saves of one scenario whose records moved print nothing.\n"
    "What loading shows goes to standard error, one line each after the file's path.\n"
    "Option --data DIR (anywhere among the arguments): the game data set in DIR and the image cache are\n"
    "opened first, as the editor does.\n"
    "A and B must be regular files of at most 16 MB.\n"
    "Exit 0 when nothing changed, 1 when something did, 2 on misuse, when A or B cannot be read or the\n"
    "data set in DIR cannot be opened.",
    ScenarioDiff});

}  // namespace
