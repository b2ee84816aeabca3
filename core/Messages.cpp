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
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TModalResult::Yes
                                                                                : TModalResult::Ok;
  }
};

TStderrSink defaultSink;
TMessageSink* currentSink = nullptr;

}  // namespace

TMessageSink& Messages() { return currentSink ? *currentSink : defaultSink; }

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

void TRecordingSink::Show(const std::string& text, const std::string& caption) {
  entries.push_back({text, caption, false, TMsgButtons::Ok});
}

TModalResult TRecordingSink::Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) {
  entries.push_back({text, caption, true, buttons});
  if (answers.empty()) return defaultAnswer;
  TModalResult answer = answers.front();
  answers.pop_front();
  return answer;
}

std::vector<std::string> TRecordingSink::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const Entry& e : entries) texts.push_back(e.text);
  return texts;
}
