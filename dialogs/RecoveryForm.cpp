/*
 * Shows the recovered lines in a multi-selection list, all of them selected at first, and records
 * one answer per line in choices_, which starts as Keep for every line. Each button passes its
 * choice to Answer, which applies it to the selected lines and removes them. When the list is
 * empty the dialog is accepted, so by then Choices() holds an answer for every line.
 */
#include "dialogs/RecoveryForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The item's index among the lines the dialog was given.
constexpr int LineRole = Qt::UserRole;
}  // namespace

TRecoveryForm::TRecoveryForm(const QStringList& lines, QWidget* parent)
    : QDialog(parent), choices_(static_cast<size_t>(lines.size()), TChoice::Keep) {
  setObjectName("RecoveryForm");
  setWindowTitle("Recovered changes");
  auto* text = new QLabel(
      "The editor ended without closing these scenarios. Their unsaved changes were kept:", this);
  text->setWordWrap(true);
  List = new QListWidget(this);
  List->setObjectName("RecoveryList");
  List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (int i = 0; i < lines.size(); ++i) {
    auto* item = new QListWidgetItem(lines[i], List);
    // The stored index stays valid after other rows are deleted, so Answer uses it rather than the
    // current row to find the line's slot in choices_.
    item->setData(LineRole, i);
    item->setSelected(true);
  }
  OpenButton = new QPushButton("Open", this);
  OpenButton->setObjectName("OpenButton");
  DiscardButton = new QPushButton("Discard", this);
  DiscardButton->setObjectName("DiscardButton");
  KeepButton = new QPushButton("Keep for later", this);
  KeepButton->setObjectName("KeepButton");
  OpenButton->setDefault(true);
  connect(OpenButton, &QPushButton::clicked, this, [this] { Answer(TChoice::Open); });
  connect(DiscardButton, &QPushButton::clicked, this, [this] { Answer(TChoice::Discard); });
  connect(KeepButton, &QPushButton::clicked, this, [this] { Answer(TChoice::Keep); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OpenButton);
  buttons->addWidget(DiscardButton);
  buttons->addWidget(KeepButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(List);
  layout->addLayout(buttons);
  resize(560, 240);
}

void TRecoveryForm::Answer(TChoice choice) {
  for (QListWidgetItem* item : List->selectedItems()) {
    choices_[static_cast<size_t>(item->data(LineRole).toInt())] = choice;
    // Deleting the item also takes it out of the list; the loop runs over the QList that
    // selectedItems returned by value.
    delete item;
  }
  // Otherwise the first remaining line is selected, so the next button press has something to act
  // on.
  if (List->count() == 0) accept();
  else List->item(0)->setSelected(true);
}
