#include "tools/ToolCommand.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <ostream>

#include "core/Messages.h"

namespace {

std::vector<TToolCommand>& Registry() {
  static std::vector<TToolCommand> commands;
  return commands;
}

const TToolCommand* FindCommand(const std::string& name) {
  for (const TToolCommand& c : Registry())
    if (c.name == name) return &c;
  return nullptr;
}

void PrintCommandLine(const TToolCommand& c, std::ostream& out) {
  out << "  velkor-tool " << c.name;
  if (!c.usage.empty()) out << ' ' << c.usage;
  out << '\n';
}

void PrintOverview(std::ostream& out, const std::string& group) {
  if (group.empty()) out << "velkor-tool: command-line tools of the Ironfall scenario editor\n\nCommands:\n";
  for (const TToolCommand& c : ToolCommands())
    if (group.empty() || c.name.rfind(group + " ", 0) == 0) PrintCommandLine(c, out);
  if (group.empty()) out << "\nvelkor-tool COMMAND --help describes a command.\n";
}

void PrintCommandHelp(const TToolCommand& c, std::ostream& out) {
  out << "usage: velkor-tool " << c.name;
  if (!c.usage.empty()) out << ' ' << c.usage;
  out << "\n\n" << c.help;
  if (!c.help.empty() && c.help.back() != '\n') out << '\n';
}

bool IsHelp(const std::string& a) { return a == "--help" || a == "-h"; }

class TStreamSink : public TMessageSink {
public:
  explicit TStreamSink(std::ostream& err) : err_(err) {}
  void Show(const std::string& text, const std::string&) override { err_ << text << '\n'; }
  TModalResult Ask(const std::string& text, const std::string&, TMsgButtons buttons) override {
    err_ << text << '\n';
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TModalResult::Yes
                                                                                : TModalResult::Ok;
  }

private:
  std::ostream& err_;
};

}  // namespace

void RegisterToolCommand(TToolCommand command) { Registry().push_back(std::move(command)); }

const std::vector<TToolCommand>& ToolCommands() {
  std::vector<TToolCommand>& r = Registry();
  std::sort(r.begin(), r.end(), [](const TToolCommand& a, const TToolCommand& b) { return a.name < b.name; });
  return r;
}

int ToolUsage(const std::string& name, std::ostream& err) {
  const TToolCommand* c = FindCommand(name);
  err << "usage: velkor-tool " << name;
  if (c && !c->usage.empty()) err << ' ' << c->usage;
  err << '\n';
  return 2;
}

TMessageSink* NewStreamMessageSink(std::ostream& err) { return new TStreamSink(err); }

int RunTool(const TToolArgs& argv, std::ostream& out, std::ostream& err) {
  if (argv.empty()) {
    err << "usage: velkor-tool COMMAND [ARGS...]   (velkor-tool --help lists the commands)\n";
    return 2;
  }
  if (IsHelp(argv[0])) {
    PrintOverview(out, "");
    return 0;
  }
  // Commands are one word or two; the longer name wins.
  const TToolCommand* c = nullptr;
  size_t words = 0;
  if (argv.size() >= 2 && (c = FindCommand(argv[0] + " " + argv[1]))) words = 2;
  else if ((c = FindCommand(argv[0]))) words = 1;
  if (!c) {
    bool isGroup = false;
    for (const TToolCommand& k : ToolCommands())
      if (k.name.rfind(argv[0] + " ", 0) == 0) isGroup = true;
    if (isGroup && argv.size() >= 2 && IsHelp(argv[1])) {
      PrintOverview(out, argv[0]);
      return 0;
    }
    if (isGroup) {
      err << "usage:\n";
      PrintOverview(err, argv[0]);
      return 2;
    }
    err << "velkor-tool: unknown command '" << argv[0] << "'\n"
        << "usage: velkor-tool COMMAND [ARGS...]   (velkor-tool --help lists the commands)\n";
    return 2;
  }
  TToolArgs rest(argv.begin() + static_cast<long>(words), argv.end());
  for (const std::string& a : rest)
    if (IsHelp(a)) {
      PrintCommandHelp(*c, out);
      return 0;
    }
  std::unique_ptr<TMessageSink> sink(NewStreamMessageSink(err));
  TScopedMessageSink scoped(sink.get());
  // No input may end the program with an abort: what a command did not catch itself becomes a
  // one-line error. Files are only ever replaced whole, so nothing half written is left behind.
  try {
    return c->run(rest, out, err);
  } catch (const std::bad_alloc&) {
    err << "velkor-tool " << c->name << ": not enough memory for this input\n";
  } catch (const std::exception& e) {
    err << "velkor-tool " << c->name << ": " << e.what() << '\n';
  }
  return 2;
}
