// velkor-tool scenario graph: the mission's logic graph as DOT text, or drawn by Graphviz as SVG or
// PNG.

#include <ostream>
#include <string>

#include "core/ReplaceFile.h"
#include "logic/GraphLayout.h"
#include "logic/LogicGraph.h"
#include "scenario/ScenarioLint.h"
#include "tools/ToolCommand.h"
#include "tools/ToolDataSet.h"
#include "tools/ToolScenario.h"

namespace {

// Used both as the key for the usage text and as the prefix of every error message.
const char* const CommandName = "scenario graph";

// The format an output file's extension asks for: "dot", "svg" or "png"; empty for another one.
std::string FormatOf(const std::string& path) {
  // Only a dot after the last '/' starts an extension. "out.v2/graph" has a dot, but a '/' follows
  // it, so the result is empty. "Graph.PNG" gives "png".
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::string();
  std::string ext = path.substr(dot + 1);
  // ASCII lower-casing, so the extension matches in any case.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == "dot" || ext == "svg" || ext == "png" ? ext : std::string();
}

// False on a bad argument.
bool ParseArguments(const TToolArgs& args, std::string& input, std::string& output) {
  // "-o" takes the next argument and may appear only once. Any other argument longer than one
  // character that starts with '-' is rejected. Exactly one input is allowed, and a lone "-"
  // counts as one.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size() || !output.empty()) return false;
      output = args[++i];
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      return false;
    } else if (input.empty()) {
      input = args[i];
    } else {
      return false;
    }
  }
  return !input.empty();
}

int ScenarioGraph(const TToolArgs& arguments, std::ostream& out, std::ostream& err) {
  TToolArgs args = arguments;
  std::string dataDirectory, input, output;
  if (!TakeDataOption(args, dataDirectory) || !ParseArguments(args, input, output)) return ToolUsage(CommandName, err);
  // Without -o the format is always DOT, written to standard output.
  const std::string format = output.empty() ? "dot" : FormatOf(output);
  // The extension is checked before the data set or the scenario is opened, so a bad -o fails at
  // once.
  if (format.empty()) {
    err << "velkor-tool " << CommandName << ": " << output << ": the output file must end in .dot, .svg or .png\n";
    return 2;
  }
  TToolDataSet dataSet;
  if (!dataDirectory.empty() && !dataSet.Open(dataDirectory, CommandName, err)) return 2;
  TToolScenario scenario(input);
  if (!scenario.Load(CommandName, err)) return 2;

  // The lint findings go into the graph so that flagged nodes get their coloured outline and
  // tooltip.
  const logic::TLogicGraph graph = logic::BuildLogicGraph(scenario.Scenario(), LintScenario(scenario.Scenario()));
  std::string data, error;
  // DOT text is made here. SVG and PNG go through RenderGraph, which fills either data or error.
  if (format == "dot") {
    data = logic::GraphDot(graph);
  } else if (!logic::RenderGraph(graph, format, data, error)) {
    err << "velkor-tool " << CommandName << ": " << error << '\n';
    return 2;
  }
  // No -o means the text goes to standard output and no file is written.
  if (output.empty()) {
    out << data;
    return 0;
  }
  // ReplaceFile puts the file in place whole, so a failed write leaves an existing file as it was.
  if (!ReplaceFile(output, data, &error)) {
    err << "velkor-tool " << CommandName << ": cannot write " << output << ": " << error << '\n';
    return 2;
  }
  return 0;
}

const TToolCommandRegistrar graphCommand({
    CommandName, "[--data DIR] IN [-o FILE.dot|FILE.svg|FILE.png]",
    "Loads the scenario file IN as the editor does and writes the graph of its logic: a node for each\n"
    "trigger, team type and placed waypoint, each house a trigger names, the cell triggers of each\n"
    "trigger, and each structure, vehicle, ship or soldier that carries a trigger; an edge for each\n"
    "reference (trigger to the team types it creates or reinforces, the triggers it destroys or forces,\n"
    "its waypoints and houses; team type to its waypoints and its trigger; cell triggers and objects to\n"
    "their trigger), labelled with the event, action or order. A reference to something the scenario\n"
    "does not have ends at a dashed node; nodes that scenario lint flags have a red (error), orange\n"
    "(warning) or grey (note) outline and the findings as their tooltip.\n"
    "Without -o the graph goes to standard output as Graphviz DOT text (without coordinates). With -o\n"
    "the file's extension chooses: .dot the same text, .svg or .png the picture Graphviz's dot layout\n"
    "draws. The file is replaced only once it is complete.\n"
    "Every message the load shows goes to standard error, one line each.\n"
    "Option --data DIR (anywhere among the arguments): the game data set in DIR and the image cache are\n"
    "opened first, so objects cover the cells of their pictures in the lint checks.\n"
    "Exit 0 when the graph was written; 2 on misuse, when IN cannot be read, the data set in DIR cannot\n"
    "be opened, or the file cannot be drawn or written.",
    ScenarioGraph});

}  // namespace
