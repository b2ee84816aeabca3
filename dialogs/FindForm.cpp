/*
 * Builds the find dialog from the ByRows table, where each row supplies a combo entry whose item
 * data is its TFindBy value and the hint shown under the text. SetQuery and Query convert between
 * the controls and a TFindQuery through Latin1, and Query trims the text. Update runs on every
 * change of kind or text, keeping the hint in step with the chosen row and OK disabled while the
 * trimmed text is empty.
 */
#include "dialogs/FindForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qtutil/DialogButtons.h"
#include "qtutil/Latin1.h"

namespace {

struct TByRow {
  TFindBy By;
  const char* Caption;
  const char* Hint;
};
// The row order here is the combo's item order, and Update indexes this table by the combo's
// current row, so the two must stay aligned.
constexpr TByRow ByRows[] = {
    {TFindBy::Type, "Type", "A type's ID or name, for example HARV or Ore Truck"},
    {TFindBy::House, "Owner", "A house name, for example Greece"},
    {TFindBy::Trigger, "Trigger", "A trigger name"},
    {TFindBy::TeamType, "Team type", "A team type name"},
    {TFindBy::Waypoint, "Waypoint", "A waypoint number, 0 to 99"},
    {TFindBy::Cell, "Cell", "A cell number, or column,row"},
};

}  // namespace

TFindForm::TFindForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FindForm");
  setWindowTitle("Find");
  ByBox = new QComboBox(this);
  ByBox->setObjectName("FindBy");
  for (const TByRow& row : ByRows) ByBox->addItem(row.Caption, static_cast<int>(row.By));
  TextEdit = new QLineEdit(this);
  TextEdit->setObjectName("FindText");
  Hint = new QLabel(this);
  Hint->setObjectName("Hint");
  auto* form = new QFormLayout;
  form->addRow("Find by", ByBox);
  form->addRow("Text", TextEdit);
  form->addRow(Hint);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(OkCancelRow(this, "Find"));
  // Finds the OK button that OkCancelRow created, by its object name; Update dereferences it, so
  // the name must match.
  Ok = findChild<QPushButton*>("OKBtn");
  connect(ByBox, &QComboBox::currentIndexChanged, this, [this] { Update(); });
  connect(TextEdit, &QLineEdit::textChanged, this, [this] { Update(); });
  Update();
}

void TFindForm::SetQuery(const TFindQuery& query) {
  // A kind with no combo row makes findData return -1, leaving no row selected; Update's row check
  // covers that case.
  ByBox->setCurrentIndex(ByBox->findData(static_cast<int>(query.By)));
  TextEdit->setText(Latin1(query.Text));
  TextEdit->selectAll();
}

TFindQuery TFindForm::Query() const {
  TFindQuery query;
  query.By = static_cast<TFindBy>(ByBox->currentData().toInt());
  query.Text = Latin1(TextEdit->text().trimmed());
  return query;
}

void TFindForm::Update() {
  const int row = ByBox->currentIndex();
  Hint->setText(row >= 0 ? ByRows[row].Hint : "");
  Ok->setEnabled(!TextEdit->text().trimmed().isEmpty());
}
