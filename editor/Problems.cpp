/*
 * Collects the problems of open scenarios: messages gathered while loading, kept per document,
 * plus lint findings computed anew from the scenario on each call. A status bar button shows the
 * current scenario's error and warning counts and runs a check when clicked. A findings window,
 * created on first use, shows either load messages or a check, and shown_ records which document
 * it belongs to. Signals from TOpenScenarios refresh the counts and the window, and they drop a
 * document's messages and shown_ when it closes.
 */
#include "editor/Problems.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QToolButton>

#include "core/Messages.h"
#include "qtutil/Latin1.h"
#include "dialogs/ProblemsForm.h"
#include "edit/ScenarioDocument.h"
#include "editor/OpenScenarios.h"
#include "scenario/Scenario.h"

namespace {

// Passes questions on and keeps the messages as findings: a message with its place as loading
// reported it, a plain one (about the file as a whole) as a warning about the scenario.
class TGatheringSink : public TMessageSink {
public:
  explicit TGatheringSink(TMessageSink& next) : next_(next) {}
  // The caption is dropped. The text becomes a warning with empty place fields.
  void Show(const std::string& text, const std::string&) override {
    findings.push_back(LoadFinding(TLoadMessage{TSeverity::Warning, "", "", text}));
  }
  void Report(const TLoadMessage& message) override { findings.push_back(LoadFinding(message)); }
  // Questions still reach the previous sink, so the user answers them while loading.
  TModalResult Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) override {
    return next_.Ask(text, caption, buttons);
  }
  std::vector<TLintFinding> findings;

private:
  TMessageSink& next_;
};

}  // namespace

TProblems::TProblems(TOpenScenarios& scenarios, bool messagesInList, QWidget* window)
    : QObject(window), scenarios_(scenarios), messagesInList_(messagesInList), window_(window) {
  setObjectName("Problems");
  connect(&scenarios_, &TOpenScenarios::aboutToClose, this, [this](TScenarioDocument* d) { Forget(d); });
  connect(&scenarios_, &TOpenScenarios::documentChanged, this, [this](TScenarioDocument* d) { Follow(d); });
  connect(&scenarios_, &TOpenScenarios::currentChanged, this, [this] { ShowCounts(); });

  counts_ = new QToolButton(window);
  counts_->setObjectName("ProblemCounts");
  counts_->setAutoRaise(true);
  counts_->setToolTip("Check scenario (F7)");
  connect(counts_, &QToolButton::clicked, this, [this] { CheckCurrent(); });
  // The button joins the status bar only when the window is a QMainWindow; otherwise it stays a
  // plain child of the window.
  if (auto* main = qobject_cast<QMainWindow*>(window)) main->statusBar()->addPermanentWidget(counts_);
  ShowCounts();
}

void TProblems::Follow(TScenarioDocument* document) {
  // Only an open window showing this very document is refreshed, and it is updated rather than
  // shown, so no window pops up on edits.
  if (problems_ && problems_->isVisible() && document == shown_ && scenarios_.IsOpen(document))
    problems_->UpdateFindings("Check scenario: " + Latin1(document->Scenario().FileName), Findings(*document));
  if (document == scenarios_.Current()) ShowCounts();
}

void TProblems::ShowCounts() {
  TScenarioDocument* d = scenarios_.Current();
  counts_->setVisible(d != nullptr);
  if (!d) return;
  int errors = 0, warnings = 0;
  for (const TLintFinding& f : Findings(*d)) {
    // Each comparison adds 0 or 1. Findings of any other severity count in neither total.
    errors += f.Severity == TSeverity::Error;
    warnings += f.Severity == TSeverity::Warning;
  }
  // For example, 1 error and 3 warnings read "1 error, 3 warnings".
  const auto count = [](int n, const char* word) { return QString("%1 %2%3").arg(n).arg(word).arg(n == 1 ? "" : "s"); };
  counts_->setText(count(errors, "error") + ", " + count(warnings, "warning"));
}

TProblemsForm& TProblems::Window() {
  if (!problems_) {
    problems_ = new TProblemsForm(window_);
    problems_->onActivate = [this](const TLintFinding& f) {
      // An activation is passed on only while the shown document is still open.
      if (scenarios_.IsOpen(shown_)) emit findingActivated(shown_, f);
    };
  }
  return *problems_;
}

std::vector<TLintFinding> TProblems::GatherLoadMessages(const std::function<void()>& load) {
  // Without the list, loading runs with the usual sink and nothing is gathered.
  if (!messagesInList_) {
    load();
    return {};
  }
  TGatheringSink sink(Messages());
  {
    // The gathering sink is in place only while load runs, and the previous one is back before the
    // findings are returned.
    TScopedMessageSink scoped(&sink);
    load();
  }
  return std::move(sink.findings);
}

void TProblems::ShowLoadMessages(TScenarioDocument* document, const std::string& name, std::vector<TLintFinding> messages) {
  if (messages.empty()) return;
  // A null document means a failed load: its messages are shown but not kept. A kept copy is
  // stored unsorted, because Findings sorts later.
  if (document) {
    loadMessages_[document] = messages;
    ShowCounts();
  }
  SortFindings(messages);
  shown_ = document;
  // The messages are there to read; the keyboard stays with the map.
  Window().ShowFindings("Loading " + Latin1(name), std::move(messages), false);
}

bool TProblems::OpenWithMessages(const std::string& name, const std::string& ownPath,
                                 const std::function<std::unique_ptr<TScenario>()>& load) {
  std::unique_ptr<TScenario> s;
  std::vector<TLintFinding> messages = GatherLoadMessages([&] { s = load(); });
  // A nonzero Status means the load failed. Its messages are shown, and no document is created.
  if (s->Status != 0) {
    ShowLoadMessages(nullptr, name, std::move(messages));
    ShowMessage("Error " + std::to_string(s->Status) + ".");
    return false;
  }
  auto document = std::make_unique<TScenarioDocument>(std::move(s));
  document->SetFilePath(ownPath);
  TScenarioDocument* d = document.get();
  // Add comes first so the new document is current when the counts are shown.
  scenarios_.Add(std::move(document));
  ShowLoadMessages(d, name, std::move(messages));
  return true;
}

std::vector<TLintFinding> TProblems::Findings(TScenarioDocument& document) {
  std::vector<TLintFinding> findings;
  const auto loaded = loadMessages_.find(&document);
  if (loaded != loadMessages_.end()) findings = loaded->second;
  // Lint runs anew on every call. Its findings join any kept load messages and are sorted
  // together.
  std::vector<TLintFinding> checks = LintScenario(document.Scenario());
  findings.insert(findings.end(), std::make_move_iterator(checks.begin()), std::make_move_iterator(checks.end()));
  SortFindings(findings);
  return findings;
}

void TProblems::CheckCurrent() {
  // Nothing happens without a current scenario. WithCurrent ends map gestures first.
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    shown_ = &d;
    Window().ShowFindings("Check scenario: " + Latin1(d.Scenario().FileName), Findings(d));
  });
}

void TProblems::Forget(TScenarioDocument* document) {
  // Called on aboutToClose, so no kept messages or window link outlive the document.
  loadMessages_.erase(document);
  if (shown_ == document) shown_ = nullptr;
}
