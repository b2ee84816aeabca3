/*
 * Runs the problems window: a heading, a three-column list of findings and a summary line of
 * counts. ShowFindings and UpdateFindings both go through Fill, which keeps the findings in
 * findings_ in the same order as the rows, so a row's index is its finding's index. Activating a
 * row looks up the finding by that index and hands it to onActivate.
 */
#include "dialogs/ProblemsForm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/ResultList.h"
#include "qtutil/Latin1.h"

namespace {

// For example, Count(1, "error") gives "1 error" and Count(2, "note") gives "2 notes".
QString Count(int n, const char* word) { return QString("%1 %2%3").arg(n).arg(word).arg(n == 1 ? "" : "s"); }

}  // namespace

// Qt::Window makes it a separate top-level window even though it has a parent.
TProblemsForm::TProblemsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("ProblemsForm");
  setWindowTitle("Problems");
  Heading = new QLabel(this);
  Heading->setObjectName("Heading");
  List = NewResultList(this, "ProblemList", {"Severity", "Section", "Problem"});
  Summary = new QLabel(this);
  Summary->setObjectName("Summary");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading);
  layout->addWidget(List);
  layout->addWidget(Summary);
  resize(720, 320);
  connect(List, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { Activate(List->indexOfTopLevelItem(item)); });
}

void TProblemsForm::ShowFindings(const QString& heading, std::vector<TLintFinding> findings, bool activate) {
  Fill(heading, std::move(findings));
  if (List->topLevelItemCount() > 0) List->setCurrentItem(List->topLevelItem(0));
  // A minimised window is restored, otherwise it is shown; raise then brings it in front either
  // way.
  if (isMinimized()) showNormal();
  else show();
  raise();
  if (activate) activateWindow();
}

void TProblemsForm::UpdateFindings(const QString& heading, std::vector<TLintFinding> findings) {
  const int row = List->currentItem() ? List->indexOfTopLevelItem(List->currentItem()) : -1;
  // The selected row is remembered by its three texts, because Fill replaces every item.
  const QStringList selected = row >= 0 ? QStringList{List->currentItem()->text(0), List->currentItem()->text(1),
                                                      List->currentItem()->text(2)}
                                        : QStringList();
  const int scroll = List->verticalScrollBar()->value();
  Fill(heading, std::move(findings));
  int keep = -1;
  for (int i = 0; i < List->topLevelItemCount() && !selected.isEmpty() && keep < 0; ++i) {
    const QTreeWidgetItem* item = List->topLevelItem(i);
    if (QStringList{item->text(0), item->text(1), item->text(2)} == selected) keep = i;
  }
  // If no row matches, the old row index is kept, clamped to the new last row; for example, row 7
  // with 5 rows left becomes 4. An empty list gives -1 and no selection.
  if (keep < 0 && row >= 0) keep = std::min(row, List->topLevelItemCount() - 1);
  if (keep >= 0) List->setCurrentItem(List->topLevelItem(keep));
  // The scroll position is restored only after the refill, since clearing the list resets it.
  List->verticalScrollBar()->setValue(scroll);
}

void TProblemsForm::Fill(const QString& heading, std::vector<TLintFinding> findings) {
  findings_ = std::move(findings);
  Heading->setText(heading);
  List->clear();
  int counts[3] = {0, 0, 0};
  QList<QTreeWidgetItem*> rows;
  for (const TLintFinding& f : findings_) {
    // Counts are indexed by severity value, and the summary reads index 0 as errors, 1 as warnings
    // and 2 as notes.
    ++counts[static_cast<int>(f.Severity)];
    rows.append(new QTreeWidgetItem(
        QStringList{Latin1(SeverityWord(f.Severity)), Latin1(f.Section), Latin1(f.Text)}));
  }
  List->addTopLevelItems(rows);
  Summary->setText(findings_.empty() ? QString("No problems found.")
                                     : Count(counts[0], "error") + ", " + Count(counts[1], "warning") + ", " +
                                           Count(counts[2], "note"));
}

void TProblemsForm::Activate(int row) {
  // A row outside findings_, or no handler set, does nothing.
  if (row < 0 || row >= static_cast<int>(findings_.size()) || !onActivate) return;
  // The handler may show the findings anew: hand it a copy.
  const TLintFinding finding = findings_[static_cast<size_t>(row)];
  onActivate(finding);
}

void TProblemsForm::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window; other keys go to QWidget.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
