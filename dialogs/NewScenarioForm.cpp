/*
 * Builds the new-scenario dialog and runs it modally, handing back the typed file name and the
 * index of the chosen theater.
 */
#include "dialogs/NewScenarioForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/MapObjectTypes.h"
#include "edit/IniEdits.h"
#include "scenario/Scenario.h"

TEFNew::TEFNew(QWidget* parent) : QDialog(parent) {
  setObjectName("EFNew");
  setWindowTitle("New scenario");
  FileName = new QLineEdit(this);
  FileName->setObjectName("FileName");
  // Typing stops at ScenarioFileNameMax characters; the cast is there because QLineEdit takes an
  // int.
  FileName->setMaxLength(static_cast<int>(ScenarioFileNameMax));
  Theater = new QComboBox(this);
  Theater->setObjectName("Theater");
  // The list rows follow the catalogue's order, so a row index is the theater index that Execute
  // returns.
  for (int t = 0; t < TheaterTypes.Count; ++t) Theater->addItem(QString::fromStdString(TheaterTypes.Name(t)));
  OkButton = new QPushButton("OK", this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("File name", FileName);
  form->addRow("Theater", Theater);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // The dialog takes its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TEFNew::Execute(QString& fileName, int& theater) {
  // Each run starts from the default name and the first theater, not the last run's values. The
  // name is selected so that typing replaces it.
  FileName->setText(NewScenarioFileName);
  Theater->setCurrentIndex(0);
  FileName->setFocus();
  FileName->selectAll();
  if (exec() != QDialog::Accepted) return false;
  fileName = FileName->text().trimmed();
  // currentIndex is -1 only when the list is empty; max turns that into 0.
  theater = std::max(0, Theater->currentIndex());
  return true;
}
