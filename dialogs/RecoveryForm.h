#pragma once
// The question at start-up when recovery files remain from a run of the editor that ended without
// closing its scenarios: one line per file (its scenario, when it was written), all selected, and the
// buttons "Open", "Discard" and "Keep for later", each for the selected lines. A line that got its
// answer leaves the list; the dialog closes when none is left. Closing it otherwise keeps the rest
// for later.

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

class TRecoveryForm : public QDialog {
  Q_OBJECT
public:
  enum class TChoice { Keep, Open, Discard };

  explicit TRecoveryForm(const QStringList& lines, QWidget* parent = nullptr);
  // The answer for each line, in the order given (Keep for a line left unanswered).
  const std::vector<TChoice>& Choices() const { return choices_; }

  QListWidget* List = nullptr;
  QPushButton* OpenButton = nullptr;
  QPushButton* DiscardButton = nullptr;
  QPushButton* KeepButton = nullptr;

private:
  void Answer(TChoice choice);
  std::vector<TChoice> choices_;
};
