/*
 * Shows the matches held in a TFindResults object in a top-level window. ShowResults and Refresh
 * rerun the query in results_, and Fill rebuilds the heading, the rows and the summary from it.
 * Row activation, Next and Previous each move the current index in results_ first and then go
 * through Activate, which highlights that row and passes a copy of the match to onActivate. Rows
 * are built in the order of results_.Matches(), so a row index equals a match index.
 */
#include "dialogs/FindResultsForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "qtutil/Latin1.h"
#include "dialogs/ResultList.h"

namespace {

// Gives the word the heading uses for each find kind; a value outside the enumeration gives an
// empty word.
const char* ByWord(TFindBy by) {
  switch (by) {
    case TFindBy::Type: return "type";
    case TFindBy::House: return "owner";
    case TFindBy::Trigger: return "trigger";
    case TFindBy::TeamType: return "team type";
    case TFindBy::Waypoint: return "waypoint";
    case TFindBy::Cell: return "cell";
  }
  return "";
}

}  // namespace

TFindResultsForm::TFindResultsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("FindResultsForm");
  setWindowTitle("Find results");
  Heading = new QLabel(this);
  Heading->setObjectName("Heading");
  List = NewResultList(this, "MatchList", {"Kind", "Cell", "Object"});
  Summary = new QLabel(this);
  Summary->setObjectName("Summary");
  PreviousButton = new QPushButton("Previous", this);
  PreviousButton->setObjectName("PreviousBtn");
  NextButton = new QPushButton("Next", this);
  NextButton->setObjectName("NextBtn");
  auto* row = new QHBoxLayout;
  row->addWidget(Summary, 1);
  row->addWidget(PreviousButton);
  row->addWidget(NextButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading);
  layout->addWidget(List);
  layout->addLayout(row);
  resize(640, 320);
  connect(List, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    // The row's index is valid as a match index because the rows follow the match order; the match
    // at the new current index is activated only when Select accepts it.
    if (results_.Select(List->indexOfTopLevelItem(item)))
      Activate(&results_.Matches()[static_cast<size_t>(results_.Current())]);
  });
  connect(NextButton, &QPushButton::clicked, this, [this] { Next(); });
  connect(PreviousButton, &QPushButton::clicked, this, [this] { Previous(); });
}

void TFindResultsForm::ShowResults(const TScenario& scenario, const TFindQuery& query, bool activate) {
  results_.Run(scenario, query);
  Fill();
  if (isMinimized()) showNormal();
  else show();
  raise();
  if (activate) activateWindow();
}

void TFindResultsForm::Refresh(const TScenario& scenario) {
  results_.Refresh(scenario);
  Fill();
}

void TFindResultsForm::Fill() {
  const TFindQuery& query = results_.Query();
  Heading->setText(QString("Find %1 \"%2\"").arg(ByWord(query.By), Latin1(query.Text)));
  List->clear();
  QList<QTreeWidgetItem*> rows;
  for (const TFindMatch& m : results_.Matches())
    rows.append(new QTreeWidgetItem(
        QStringList{Latin1(KindName(m.Kind)), Latin1(CellPosition(m.Cell)), Latin1(m.Description)}));
  List->addTopLevelItems(rows);
  // Keeps the current match highlighted after a rebuild. Without a valid current index the first
  // row is highlighted instead, and an empty list highlights nothing.
  if (results_.Current() >= 0 && results_.Current() < rows.size()) List->setCurrentItem(rows[results_.Current()]);
  else if (!rows.isEmpty()) List->setCurrentItem(rows.front());
  const int n = results_.Count();
  // One match reads "1 match"; three read "3 matches".
  Summary->setText(n == 0 ? QString("No matches.") : QString("%1 match%2").arg(n).arg(n == 1 ? "" : "es"));
  NextButton->setEnabled(n > 0);
  PreviousButton->setEnabled(n > 0);
}

bool TFindResultsForm::Next() {
  const TFindMatch* m = results_.Next();
  Activate(m);
  return m != nullptr;
}

bool TFindResultsForm::Previous() {
  const TFindMatch* m = results_.Previous();
  Activate(m);
  return m != nullptr;
}

void TFindResultsForm::Activate(const TFindMatch* match) {
  if (!match) return;
  // The highlighted row follows results_.Current() rather than the match pointer; topLevelItem
  // returns null for an index with no row, and the highlight then stays as it was.
  if (QTreeWidgetItem* item = List->topLevelItem(results_.Current())) List->setCurrentItem(item);
  // The handler may change the document and refresh the list: hand it a copy.
  const TFindMatch copy = *match;
  if (onActivate) onActivate(copy);
}

void TFindResultsForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
