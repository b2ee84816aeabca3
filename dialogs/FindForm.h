#pragma once
// The "Find..." dialog: what to look for (a type, house, trigger or team type name, a waypoint
// number or a cell) and the text. On OK, Query() gives the query for FindObjects; OK stays off while
// the text is empty.

#include <QDialog>

#include "edit/FindObjects.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFindForm : public QDialog {
  Q_OBJECT
public:
  explicit TFindForm(QWidget* parent = nullptr);

  // Shows a query as the dialog's starting point (the last find).
  void SetQuery(const TFindQuery& query);
  TFindQuery Query() const;

  // The controls, for tests.
  QComboBox* ByBox = nullptr;
  QLineEdit* TextEdit = nullptr;
  QLabel* Hint = nullptr;
  QPushButton* Ok = nullptr;

private:
  void Update();
};
