/*
 * Keeps the table of registered commands and dispatches a command line to one of them. Each
 * registrar appends to a function-local static vector, which exists on first use whatever order
 * the static registrars run in; ToolCommands sorts it by name before every listing. RunTool
 * handles the global options, finds the longest matching command name and answers --help. It
 * suggests the nearest command word on a typo, then runs the handler with a stream message sink
 * installed, turning an escaped exception into one error line and status 2.
 */
#include "tools/ToolCommand.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "core/Messages.h"

namespace {

std::vector<TToolCommand>& Registry() {
  static std::vector<TToolCommand> commands;
  return commands;
}

// Linear search by exact name; a two-word name is looked up as its words joined by one blank.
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

// An empty group prints the full listing with its header and footer; otherwise only the commands
// whose names begin with the group word and a blank are printed. For example, "scenario " selects
// "scenario check" but not a command named "scenarios".
void PrintOverview(std::ostream& out, const std::string& group) {
  if (group.empty()) out << "velkor-tool: command-line tools of the Ironfall scenario editor\n\nCommands:\n";
  for (const TToolCommand& c : ToolCommands())
    if (group.empty() || c.name.rfind(group + " ", 0) == 0) PrintCommandLine(c, out);
  if (group.empty()) out << "\nvelkor-tool COMMAND --help describes a command; velkor-tool --version prints the version.\n";
}

void PrintCommandHelp(const TToolCommand& c, std::ostream& out) {
  out << "usage: velkor-tool " << c.name;
  if (!c.usage.empty()) out << ' ' << c.usage;
  out << "\n\n" << c.help;
  // The final newline is added only when the help lacks one, and an empty help prints nothing
  // after the blank line.
  if (!c.help.empty() && c.help.back() != '\n') out << '\n';
}

bool IsHelp(const std::string& a) { return a == "--help" || a == "-h"; }

// Edits (insert, delete, replace, swap two neighbours) that turn one word into the other, letter
// case ignored.
size_t EditDistance(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The word among `words` that `typed` most likely meant: at most two edits away and fewer than
// half its letters; empty when none is that close (or the word is too long to be a typing slip).
std::string NearestWord(const std::string& typed, const std::vector<std::string>& words) {
  // Bounds the table EditDistance builds, which grows with the product of the two lengths.
  constexpr size_t LongestWord = 64;
  if (typed.empty() || typed.size() > LongestWord) return std::string();
  std::string best;
  // Starting at 3 admits only distances 0, 1 and 2, and the strict comparison keeps the first of
  // equally close words. Example: "chek" is 1 edit from "check" and 1*2 < 5, so it qualifies; a
  // four-letter word 2 edits away fails, since 2*2 < 4 is false.
  size_t bestDistance = 3;
  for (const std::string& w : words) {
    const size_t distance = EditDistance(typed, w);
    if (distance < bestDistance && distance * 2 < w.size()) {
      best = w;
      bestDistance = distance;
    }
  }
  return best;
}

// The first words of the commands, or the second words of a group's commands.
std::vector<std::string> CommandWords(const std::string& group) {
  std::vector<std::string> words;
  for (const TToolCommand& c : ToolCommands()) {
    const size_t blank = c.name.find(' ');
    std::string word;
    // The comparison covers only the first word's length, so it matches only when that whole word
    // equals group.
    if (group.empty()) word = c.name.substr(0, blank);
    else if (blank != std::string::npos && c.name.compare(0, blank, group) == 0) word = c.name.substr(blank + 1);
    // Duplicates are dropped, so a first word shared by several commands appears once.
    if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  return words;
}

const char* const OverviewHint = "usage: velkor-tool COMMAND [ARGS...]   (velkor-tool --help lists the commands)\n";

class TStreamSink : public TMessageSink {
public:
  explicit TStreamSink(std::ostream& err) : err_(err) {}
  void Show(const std::string& text, const std::string&) override { err_ << text << '\n'; }
  // The caption is dropped; yes/no questions get Yes and all others Ok, so a run never waits for
  // input.
  TModalResult Ask(const std::string& text, const std::string&, TMsgButtons buttons) override {
    err_ << text << '\n';
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TModalResult::Yes
                                                                                : TModalResult::Ok;
  }

private:
  std::ostream& err_;
};

}  // namespace

// Called from static registrars before main; the order of registration does not matter because
// ToolCommands sorts.
void RegisterToolCommand(TToolCommand command) { Registry().push_back(std::move(command)); }

const std::vector<TToolCommand>& ToolCommands() {
  std::vector<TToolCommand>& r = Registry();
  // Sorts in place on every call, so the registry itself stays sorted for FindCommand too.
  std::sort(r.begin(), r.end(), [](const TToolCommand& a, const TToolCommand& b) { return a.name < b.name; });
  return r;
}

int ToolUsage(const std::string& name, std::ostream& err) {
  // An unknown name still prints the usage line, just without arguments.
  const TToolCommand* c = FindCommand(name);
  err << "usage: velkor-tool " << name;
  if (c && !c->usage.empty()) err << ' ' << c->usage;
  err << '\n';
  return 2;
}

TMessageSink* NewStreamMessageSink(std::ostream& err) { return new TStreamSink(err); }

int RunTool(const TToolArgs& argv, std::ostream& out, std::ostream& err) {
  if (argv.empty()) {
    err << OverviewHint;
    return 2;
  }
  if (IsHelp(argv[0])) {
    PrintOverview(out, "");
    return 0;
  }
  if (argv[0] == "--version") {
    out << "velkor-tool " << VELKOR_VERSION << '\n';
    return 0;
  }
  // Commands are one word or two; the longer name wins.
  const TToolCommand* c = nullptr;
  size_t words = 0;
  // The two-word match is tried first, so "scenario check" wins over a one-word command "scenario"
  // if both exist.
  if (argv.size() >= 2 && (c = FindCommand(argv[0] + " " + argv[1]))) words = 2;
  else if ((c = FindCommand(argv[0]))) words = 1;
  if (!c) {
    // A group is a first word that begins some two-word command without being a command itself.
    bool isGroup = false;
    for (const TToolCommand& k : ToolCommands())
      if (k.name.rfind(argv[0] + " ", 0) == 0) isGroup = true;
    if (isGroup && argv.size() >= 2 && IsHelp(argv[1])) {
      PrintOverview(out, argv[0]);
      return 0;
    }
    if (isGroup) {
      if (argv.size() >= 2) {
        // Example: "scenario chek" finds no command, but "scenario" is a group and "chek" is one
        // edit from "check", so the suggestion comes before the group's listing.
        const std::string near = NearestWord(argv[1], CommandWords(argv[0]));
        if (!near.empty())
          err << "velkor-tool: unknown command '" << argv[0] << ' ' << argv[1] << "'; did you mean '" << argv[0] << ' '
              << near << "'?\n";
      }
      err << "usage:\n";
      PrintOverview(err, argv[0]);
      return 2;
    }
    err << "velkor-tool: unknown command '" << argv[0] << "'";
    const std::string near = NearestWord(argv[0], CommandWords(""));
    if (!near.empty()) err << "; did you mean '" << near << "'?";
    err << '\n' << OverviewHint;
    return 2;
  }
  TToolArgs rest(argv.begin() + static_cast<long>(words), argv.end());
  // --help or -h anywhere after the command words shows the command's help instead of running it.
  for (const std::string& a : rest)
    if (IsHelp(a)) {
      PrintCommandHelp(*c, out);
      return 0;
    }
  // Declared before the scoped installation, so the sink is destroyed only after it has been
  // uninstalled.
  std::unique_ptr<TMessageSink> sink(NewStreamMessageSink(err));
  TScopedMessageSink scoped(sink.get());
  // No input may end the program with an abort: what a command did not catch itself becomes a
  // one-line error. Files are only ever replaced whole, so nothing half written is left behind.
  try {
    // std::bad_alloc is caught first because it also derives from std::exception; exceptions of
    // other types are not caught here.
    return c->run(rest, out, err);
  } catch (const std::bad_alloc&) {
    err << "velkor-tool " << c->name << ": not enough memory for this input\n";
  } catch (const std::exception& e) {
    err << "velkor-tool " << c->name << ": " << e.what() << '\n';
  }
  return 2;
}
