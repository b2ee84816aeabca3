#pragma once
// The problems window and what it lists: the findings of "Check scenario" and the messages of
// loading a scenario. With the editor's MessagesInList option, the messages loading shows are
// gathered instead of shown one box each; they are kept with their scenario for its later checks.
//
// Activating a finding of a scenario that is still open is announced (findingActivated); going there
// is the Tools menu's business.
//
// The window follows the scenario it lists: after each edit, undo, redo or save of it the findings
// are listed anew (while the window shows). The current scenario's errors and warnings are counted
// in a button on the editor window's status bar ("2 errors, 1 warning"), which lists its findings.

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scenario/ScenarioLint.h"

class QToolButton;
class QWidget;
class TOpenScenarios;
class TProblemsForm;
class TScenario;
class TScenarioDocument;

class TProblems : public QObject {
  Q_OBJECT
public:
  TProblems(TOpenScenarios& scenarios, bool messagesInList, QWidget* window);
  void SetMessagesInList(bool inList) { messagesInList_ = inList; }

  // Runs `load`. With MessagesInList the messages it shows are gathered and returned as findings;
  // without it they are shown and nothing is returned.
  std::vector<TLintFinding> GatherLoadMessages(const std::function<void()>& load);
  // Shows gathered load messages in the problems window (nothing when there are none) and keeps them
  // with the document for its checks; `document` is null when the load failed.
  void ShowLoadMessages(TScenarioDocument* document, const std::string& name, std::vector<TLintFinding> messages);
  // Loads a scenario with its messages gathered and opens it as the current one; on a failed load
  // (Status not 0) says "Error <status>." and returns false. `ownPath` is the file the scenario comes
  // from (empty: none of its own), where saving writes it back.
  bool OpenWithMessages(const std::string& name, const std::string& ownPath,
                        const std::function<std::unique_ptr<TScenario>()>& load);

  // What "Check scenario" lists for an open scenario: its load messages, then the checks.
  std::vector<TLintFinding> Findings(TScenarioDocument& document);
  // Lists the findings of the current scenario.
  void CheckCurrent();

  // The problems window (created on first use).
  TProblemsForm& Window();
  // The counts of the current scenario's errors and warnings (hidden while no scenario is open).
  QToolButton* Counts() const { return counts_; }

signals:
  // A finding of this open scenario was activated in the window.
  void findingActivated(TScenarioDocument* document, const TLintFinding& finding);

private:
  void Forget(TScenarioDocument* document);
  void Follow(TScenarioDocument* document);
  void ShowCounts();

  TOpenScenarios& scenarios_;
  bool messagesInList_;
  QWidget* window_;
  TProblemsForm* problems_ = nullptr;
  QToolButton* counts_ = nullptr;
  // The scenario whose findings the window shows (none after a failed load).
  TScenarioDocument* shown_ = nullptr;
  std::map<TScenarioDocument*, std::vector<TLintFinding>> loadMessages_;
};
