/*
 * Sends every message of the model to one sink: the installed one, or otherwise a built-in one
 * that prints to standard error. The free functions look the sink up through Messages() on each
 * call, so a sink installed later takes effect at once. TRecordingSink keeps each message in
 * order, answers questions from its queue, and rebuilds the list of document messages from what it
 * kept.
 */
#include "core/Messages.h"

#include <cstdio>

const char* const ApplicationTitle = "Stormline:Ironfall Scenario Editor";

namespace {

// Without a window system: each message is one line on standard error; questions take the
// first button's answer.
class TStderrSink : public TMessageSink {
public:
  void Show(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  TModalResult Ask(const std::string& text, const std::string&, TMsgButtons buttons) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    // YesNo and YesNoCancel get Yes; every other button set, SaveDiscardCancel included, gets Ok.
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TModalResult::Yes
                                                                                : TModalResult::Ok;
  }
};

TStderrSink defaultSink;
// Null selects defaultSink. The pointer is not owned, so an installed sink must outlive its
// installation.
TMessageSink* currentSink = nullptr;

}  // namespace

TMessageSink& Messages() { return currentSink ? *currentSink : defaultSink; }

// The previous value is null while the default was in use, so passing it back restores exactly
// that state.
TMessageSink* SetMessageSink(TMessageSink* sink) {
  TMessageSink* previous = currentSink;
  currentSink = sink;
  return previous;
}

void ShowMessage(const std::string& text) { Messages().Show(text, ApplicationTitle); }

void ShowMessage(const std::string& text, const std::string& caption) { Messages().Show(text, caption); }

TModalResult AskMessage(const std::string& text, const std::string& caption, TMsgButtons buttons) {
  return Messages().Ask(text, caption, buttons);
}

// Section, record and severity are dropped here; only the text is shown.
void TMessageSink::Report(const TLoadMessage& message) { Show(message.Text, ApplicationTitle); }

void ReportMessage(TSeverity severity, const std::string& section, const std::string& record, const std::string& text) {
  Messages().Report({severity, section, record, text});
}

void TRecordingSink::Show(const std::string& text, const std::string& caption) {
  entries.push_back({text, caption, false, TMsgButtons::Ok});
}

TModalResult TRecordingSink::Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) {
  entries.push_back({text, caption, true, buttons});
  // Each question takes one queued answer; after the queue runs out, every question gets
  // defaultAnswer.
  if (answers.empty()) return defaultAnswer;
  TModalResult answer = answers.front();
  answers.pop_front();
  return answer;
}

void TRecordingSink::Report(const TLoadMessage& message) {
  Entry e{message.Text, ApplicationTitle, false, TMsgButtons::Ok};
  e.placed = true;
  e.message = message;
  entries.push_back(std::move(e));
}

std::vector<TLoadMessage> TRecordingSink::LoadMessages() const {
  std::vector<TLoadMessage> out;
  for (const Entry& e : entries) {
    // Questions are left out; a plain message becomes a TLoadMessage with only its text, so it
    // keeps the default Warning severity.
    if (e.question) continue;
    if (e.placed) {
      out.push_back(e.message);
    } else {
      TLoadMessage plain;
      plain.Text = e.text;
      out.push_back(std::move(plain));
    }
  }
  return out;
}

std::vector<std::string> TRecordingSink::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  // Unlike LoadMessages, this also includes the texts of questions.
  for (const Entry& e : entries) texts.push_back(e.text);
  return texts;
}
