#pragma once
// The find results window: the matches of a find (edit/FindObjects.h), one row each (kind, cell,
// description), beside the editor without blocking it. Double-clicking a row, Enter on it, or the
// Next and Previous buttons make a match current and ask the editor (onActivate) to go to it and
// select it. Refresh runs the find again after the document changed.

#include <QWidget>
#include <functional>

#include "edit/FindObjects.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TScenario;

class TFindResultsForm : public QWidget {
  Q_OBJECT
public:
  explicit TFindResultsForm(QWidget* parent = nullptr);

  // Runs the query on the scenario, lists the matches and shows the window, in front; `activate`
  // gives it the keyboard too.
  void ShowResults(const TScenario& scenario, const TFindQuery& query, bool activate = true);
  // Runs the last query again (the current match stays when it still matches) and lists anew.
  void Refresh(const TScenario& scenario);
  // The next and previous match (wrapping around), made current and activated; false with none.
  bool Next();
  bool Previous();

  const TFindResults& Results() const { return results_; }

  // Run with the match when a match is activated.
  std::function<void(const TFindMatch&)> onActivate;

  QLabel* Heading = nullptr;
  QTreeWidget* List = nullptr;
  QLabel* Summary = nullptr;
  QPushButton* NextButton = nullptr;
  QPushButton* PreviousButton = nullptr;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void Fill();
  void Activate(const TFindMatch* match);
  TFindResults results_;
};
