#pragma once
// The problems window: the findings of "Check scenario" (scenario/ScenarioLint.h) or the messages
// that loading a scenario showed, one row each (severity, section, text), beside the editor without
// blocking it. Double-clicking a row, or Enter on it, asks the editor to go to the finding's place.
// The editor lists a scenario's findings anew after each of its edits while the window shows.

#include <QWidget>
#include <functional>
#include <vector>

#include "scenario/ScenarioLint.h"

class QLabel;
class QTreeWidget;

class TProblemsForm : public QWidget {
  Q_OBJECT
public:
  explicit TProblemsForm(QWidget* parent = nullptr);

  // Lists the findings under a heading (for example "Check scenario: scg01ea.ini") and shows the
  // window, in front; `activate` gives it the keyboard too. The summary line counts the findings by
  // severity ("No problems found." for none).
  void ShowFindings(const QString& heading, std::vector<TLintFinding> findings, bool activate = true);
  // Lists the findings anew where the window stands, without bringing it up: the selected finding
  // stays selected when it is still there (else the row it was on), the list keeps its scroll.
  void UpdateFindings(const QString& heading, std::vector<TLintFinding> findings);
  const std::vector<TLintFinding>& Findings() const { return findings_; }

  // Run with the row's finding when a row is activated.
  std::function<void(const TLintFinding&)> onActivate;

  QLabel* Heading = nullptr;
  QTreeWidget* List = nullptr;
  QLabel* Summary = nullptr;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void Activate(int row);
  void Fill(const QString& heading, std::vector<TLintFinding> findings);
  std::vector<TLintFinding> findings_;
};
