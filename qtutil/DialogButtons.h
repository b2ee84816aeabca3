#pragma once
// The OK and Cancel buttons of the program's dialogs: "OKBtn" (the default button, accepting) and
// "CancelBtn" (rejecting), right-aligned in a row for the dialog's layout.

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

inline QHBoxLayout* OkCancelRow(QDialog* dialog, const QString& okCaption = "OK") {
  auto* ok = new QPushButton(okCaption, dialog);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", dialog);
  cancel->setObjectName("CancelBtn");
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}
