#pragma once
// The new-scenario dialog ("New scenario"): a file name and a theater.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

class TEFNew : public QDialog {
  Q_OBJECT
public:
  explicit TEFNew(QWidget* parent = nullptr);

  // Shows the dialog with the file name "NewMap1.mpr" and the first theater. On OK: the file name
  // as typed (trimmed; the caller replaces an empty one) and the theater's index. True for OK.
  bool Execute(QString& fileName, int& theater);

  QLineEdit* FileName = nullptr;
  QComboBox* Theater = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
};
