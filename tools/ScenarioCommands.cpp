// velkor-tool scenario resave / check / lint: a scenario file loaded and saved as the editor does
// it, without a window. Every message the load or the save shows is one line on standard error,
// except for lint, which reports them among its findings.

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/ReplaceFile.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioLint.h"
#include "tools/ToolCommand.h"
#include "tools/ToolDataSet.h"
#include "tools/ToolScenario.h"

namespace {

// Passes every message on to the sink in place and counts them.
class TCountingSink : public TMessageSink {
public:
  // Holds a reference to the next sink, so that sink must outlive this one.
  explicit TCountingSink(TMessageSink& next) : next_(next) {}
  void Show(const std::string& text, const std::string& caption) override {
    ++count_;
    next_.Show(text, caption);
  }
  // Questions are counted as well as plain messages, and the answer is whatever the next sink
  // gives.
  TModalResult Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) override {
    ++count_;
    return next_.Ask(text, caption, buttons);
  }
  int Count() const { return count_; }

private:
  TMessageSink& next_;
  int count_ = 0;
};

// Exit status is 2 in four cases: misuse (through ToolUsage), a data set that does not open, an IN
// that cannot be read, or an OUT that cannot be written; otherwise it is 0. Messages from the load
// or the save do not change the status.
int ScenarioResave(const TToolArgs& arguments, std::ostream&, std::ostream& err) {
  // A copy, because TakeDataOption removes --data DIR from the list it is given; what remains must
  // be exactly IN and OUT.
  TToolArgs args = arguments;
  std::string dataDirectory;
  if (!TakeDataOption(args, dataDirectory) || args.size() != 2) return ToolUsage("scenario resave", err);
  // Declared before the scenario, so it is destroyed after it and its pictures stay installed for
  // the scenario's whole life; without --data it is never opened and installs nothing.
  TToolDataSet dataSet;
  if (!dataDirectory.empty() && !dataSet.Open(dataDirectory, "scenario resave", err)) return 2;
  TToolScenario scenario(args[0]);
  if (!scenario.Load("scenario resave", err)) return 2;
  std::string error;
  // PutIni gives the text the save writes; ReplaceFile fills error with the reason printed below
  // when it fails.
  if (!ReplaceFile(args[1], scenario.Scenario().PutIni(), &error)) {
    err << "velkor-tool scenario resave: cannot write " << args[1] << ": " << error << '\n';
    return 2;
  }
  return 0;
}

int ScenarioCheck(const TToolArgs& arguments, std::ostream&, std::ostream& err) {
  TToolArgs args = arguments;
  std::string dataDirectory;
  if (!TakeDataOption(args, dataDirectory) || args.size() != 1) return ToolUsage("scenario check", err);
  // The data set's own messages are shown but not counted: they are not the scenario's.
  TToolDataSet dataSet;
  if (!dataDirectory.empty() && !dataSet.Open(dataDirectory, "scenario check", err)) return 2;
  // Wraps the sink current at this point (the stream sink RunTool installs), so every message
  // still reaches standard error while it is counted.
  TCountingSink counter(Messages());
  // Installed before the scenario is constructed, so anything its constructor shows is counted
  // along with what the load shows.
  TScopedMessageSink scoped(&counter);
  TToolScenario scenario(args[0]);
  // A read failure is reported on err directly, not through the sink, so it is not counted and
  // gives 2 rather than 1.
  if (!scenario.Load("scenario check", err)) return 2;
  // Example: one message from the load gives 1; none gives 0.
  return counter.Count() == 0 ? 0 : 1;
}

int ScenarioLintCommand(const TToolArgs& arguments, std::ostream& out, std::ostream& err) {
  TToolArgs args = arguments;
  std::string dataDirectory;
  if (!TakeDataOption(args, dataDirectory) || args.size() != 1) return ToolUsage("scenario lint", err);
  TToolDataSet dataSet;
  if (!dataDirectory.empty() && !dataSet.Open(dataDirectory, "scenario lint", err)) return 2;
  // Constructed before the recording sink is installed, so only what Load shows is recorded.
  TToolScenario scenario(args[0]);
  // What loading shows is a finding, not a line on standard error.
  TRecordingSink loading;
  {
    // Limited to this block: what is shown after it goes to the sink that was current before.
    TScopedMessageSink scoped(&loading);
    // A file that cannot be read gives 2 and no findings; its line goes to err, not into the
    // recording.
    if (!scenario.Load("scenario lint", err)) return 2;
  }
  std::vector<TLintFinding> findings;
  // Load messages enter the list ahead of the checks' findings; SortFindings then orders the whole
  // list by section.
  for (const TLoadMessage& message : loading.LoadMessages()) findings.push_back(LoadFinding(message));
  std::vector<TLintFinding> checks = LintScenario(scenario.Scenario());
  // Move iterators hand the check findings over without copying them.
  findings.insert(findings.end(), std::make_move_iterator(checks.begin()), std::make_move_iterator(checks.end()));
  SortFindings(findings);
  for (const TLintFinding& f : findings) out << FindingLine(f) << '\n';
  // Notes alone leave the status at 0; any error or warning gives 1.
  return HasErrorsOrWarnings(findings) ? 1 : 0;
}

// Registers during static initialization; the name must equal the string each handler passes to
// ToolUsage, or the usage line loses its arguments.
const TToolCommandRegistrar resaveCommand({
    "scenario resave", "[--data DIR] IN OUT",
    "Loads the scenario file IN as the editor opens a scenario file (its file name is IN's last path\n"
    "component) and writes to OUT exactly the bytes the editor's save writes. OUT is replaced only\n"
    "once it is complete; a failed write leaves any old OUT as it was.\n"
    "Every message the load and the save show goes to standard error, one line each, in order.\n"
    "Option --data DIR (anywhere among the arguments): the game data set in DIR and the image cache are\n"
    "opened first, as the editor does at start, so objects get their pictures and are saved in the\n"
    "order the editor saves them.\n"
    "IN must be a regular file of at most 16 MB.\n"
    "Exit 0 when OUT was written; 2 when IN cannot be read, OUT cannot be written or the data set in DIR\n"
    "cannot be opened.",
    ScenarioResave});

const TToolCommandRegistrar checkCommand({
    "scenario check", "[--data DIR] IN",
    "Loads the scenario file IN as the editor does and prints every message the load shows on\n"
    "standard error, one line each, in order. Nothing is written.\n"
    "Option --data DIR (anywhere among the arguments): the game data set in DIR and the image cache are\n"
    "opened first (their messages are shown, not counted), so objects are loaded with their pictures.\n"
    "IN must be a regular file of at most 16 MB.\n"
    "Exit 0 when the load showed no message, 1 when it showed any, 2 when IN cannot be read or the data\n"
    "set in DIR cannot be opened.",
    ScenarioCheck});

const TToolCommandRegistrar lintCommand({
    "scenario lint", "[--data DIR] IN",
    "Loads the scenario file IN as the editor does and checks it. Prints one finding per line on\n"
    "standard output, \"<severity>: <section>: <text>\", sorted by section (alphabetically, ignoring\n"
    "letter case), then in the order of the section's records; what loading reported comes first in\n"
    "its section. Severities are error, warning and note.\n"
    "The messages the load shows are findings too. The checks:\n"
    "  note     a trigger or team type that nothing in the scenario refers to (the game starts some\n"
    "           on its own); a map larger than the game versions before 2.0 take\n"
    "  warning  a team type without members; a map object outside the map rectangle; structures\n"
    "           whose footprints overlap; a [Basic] Player house that no house section is named after\n"
    "  error    a trigger or team type naming a waypoint that is not placed; a cell trigger, object,\n"
    "           trigger or team type naming a trigger or team type that does not exist\n"
    "Option --data DIR (anywhere among the arguments): the game data set in DIR and the image cache are\n"
    "opened first, so that objects cover the cells of their pictures as in the editor (without it,\n"
    "every object covers one cell); their own messages go to standard error.\n"
    "IN must be a regular file of at most 16 MB.\n"
    "Exit 0 without errors or warnings (notes alone), 1 with any, 2 when IN cannot be read or the data\n"
    "set in DIR cannot be opened.",
    ScenarioLintCommand});

}  // namespace
