#pragma once
// The command table of velkor-tool. Each command lives in its own source file and registers itself
// with a static TToolCommandRegistrar; its handler takes the arguments after the command's words and
// the two output streams, and returns the exit status, so tests call it directly.
//
// Exit status conventions: 0 success, 1 the command ran and found problems, 2 misuse or a file that
// cannot be read or written.

#include <iosfwd>
#include <string>
#include <vector>

using TToolArgs = std::vector<std::string>;
using TToolHandler = int (*)(const TToolArgs& args, std::ostream& out, std::ostream& err);

struct TToolCommand {
  std::string name;   // one or two words, for example "scenario resave" or "demodata"
  std::string usage;  // the arguments after the name, for example "IN OUT"
  std::string help;   // what it does, one or more lines
  TToolHandler run;
};

void RegisterToolCommand(TToolCommand command);
const std::vector<TToolCommand>& ToolCommands();

struct TToolCommandRegistrar {
  explicit TToolCommandRegistrar(TToolCommand command) { RegisterToolCommand(std::move(command)); }
};

// Runs velkor-tool with the arguments after the program name. An exception a command lets escape (a
// failed allocation above all) is reported as one line on err and gives exit status 2.
int RunTool(const TToolArgs& argv, std::ostream& out, std::ostream& err);

// For handlers: prints "usage: velkor-tool <name> <usage>" to err and returns 2.
int ToolUsage(const std::string& name, std::ostream& err);

// A message sink that writes every message text as one line to a stream (questions are answered
// with their first button). Handlers install it for the time they run.
class TMessageSink;
TMessageSink* NewStreamMessageSink(std::ostream& err);
