#pragma once
// The program's modal message boxes, seen from the model.
//
// The model never shows a window. Every message of the system (a fixed text with a caption, or a
// question with given buttons) goes to the one installed message sink: the editor answers with the
// toolkit's message boxes, the command-line tool prints the texts, tests record them.

#include <deque>
#include <string>
#include <vector>

// Result of a modal dialog or message box; the model's own enum, mapped from the toolkit's.
enum class TModalResult { None, Ok, Cancel, Yes, No, Abort };

// Which buttons a question offers.
// SaveDiscardCancel answers Yes for Save and No for Discard.
enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };

class TMessageSink {
public:
  virtual ~TMessageSink() = default;
  // A message box with an OK button: returns when it was dismissed.
  virtual void Show(const std::string& text, const std::string& caption) = 0;
  // A question: returns the button pressed (Cancel or No when the box is closed otherwise).
  virtual TModalResult Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) = 0;
};

// The sink in use. Before any is installed, messages go to standard error.
TMessageSink& Messages();
// Installs a sink (not owned); null restores the default. Returns the previous one (null for the default).
TMessageSink* SetMessageSink(TMessageSink* sink);

// The caption of the program's plain message boxes.
extern const char* const ApplicationTitle;

// Shorthands for the model: a plain message (caption: the application title) and a question.
void ShowMessage(const std::string& text);
void ShowMessage(const std::string& text, const std::string& caption);
TModalResult AskMessage(const std::string& text, const std::string& caption, TMsgButtons buttons);

// Records every message and answers questions from a queue (default answer when the queue is empty).
class TRecordingSink : public TMessageSink {
public:
  struct Entry {
    std::string text;
    std::string caption;
    bool question = false;
    TMsgButtons buttons = TMsgButtons::Ok;
  };
  std::vector<Entry> entries;
  std::deque<TModalResult> answers;
  TModalResult defaultAnswer = TModalResult::Ok;

  void Show(const std::string& text, const std::string& caption) override;
  TModalResult Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) override;
  // The texts alone, in the order shown.
  std::vector<std::string> Texts() const;
  void Clear() { entries.clear(); }
};

// Installs a sink for the lifetime of this object and restores the previous one afterwards.
class TScopedMessageSink {
public:
  explicit TScopedMessageSink(TMessageSink* sink) : previous_(SetMessageSink(sink)) {}
  ~TScopedMessageSink() { SetMessageSink(previous_); }
  TScopedMessageSink(const TScopedMessageSink&) = delete;
  TScopedMessageSink& operator=(const TScopedMessageSink&) = delete;

private:
  TMessageSink* previous_;
};
