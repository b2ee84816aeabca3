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

// How bad a message about a document is: a part dropped or unreadable (error), a value replaced or
// cut (warning), or worth knowing (note).
enum class TSeverity { Error, Warning, Note };

// A message about a place in a document that was read (a scenario's text): its text as a message
// box shows it and, beside it, where it belongs and how bad it is, so that a list of such messages
// can be sorted and filtered without reading the text.
struct TLoadMessage {
  TSeverity Severity = TSeverity::Warning;
  std::string Section;  // as the document names it, without brackets; empty for the document as a whole
  std::string Record;   // the record's name within the section; empty for the section as a whole
  std::string Text;
  bool operator==(const TLoadMessage&) const = default;
};

class TMessageSink {
public:
  virtual ~TMessageSink() = default;
  // A message box with an OK button: returns when it was dismissed.
  virtual void Show(const std::string& text, const std::string& caption) = 0;
  // A question: returns the button pressed (Cancel or No when the box is closed otherwise).
  virtual TModalResult Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) = 0;
  // A message about a place in a document. A sink that does not keep the structure shows the text
  // as a plain message with the application title.
  virtual void Report(const TLoadMessage& message);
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
void ReportMessage(TSeverity severity, const std::string& section, const std::string& record, const std::string& text);

// Records every message and answers questions from a queue (default answer when the queue is empty).
class TRecordingSink : public TMessageSink {
public:
  struct Entry {
    std::string text;
    std::string caption;
    bool question = false;
    TMsgButtons buttons = TMsgButtons::Ok;
    // Set for a message given with its place (Report); its text is `text`.
    bool placed = false;
    TLoadMessage message;
  };
  std::vector<Entry> entries;
  std::deque<TModalResult> answers;
  TModalResult defaultAnswer = TModalResult::Ok;

  void Show(const std::string& text, const std::string& caption) override;
  TModalResult Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) override;
  void Report(const TLoadMessage& message) override;
  // The texts alone, in the order shown.
  std::vector<std::string> Texts() const;
  // Every message that is not a question, in the order shown, with its place; a plain message has
  // none (no section, no record) and counts as a warning.
  std::vector<TLoadMessage> LoadMessages() const;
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
