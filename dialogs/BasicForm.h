#pragma once
// The basic dialog ("'Basic' section"): the 22 keys of [Basic] in a list, the selected one in an
// editor that fits its kind (a list of choices, a number in a range, a text, or nothing). The dialog
// works on a copy of the values (edit/BasicSettings.h); Cancel changes nothing.

#include <QDialog>

#include "edit/BasicSettings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

class TEFBasic : public QDialog {
  Q_OBJECT
public:
  // The pages of the editor area. The list takes the height the value panel and the buttons leave;
  // the width stays ClientWidth.
  enum TPage { ComboPage = 0, NumberPage = 1, StringPage = 2, EmptyPage = 3 };
  static constexpr int ClientWidth = 368;

  explicit TEFBasic(QWidget* parent = nullptr);

  // Shows the values modally, the first key selected. On OK the values hold what the editors held
  // (a number shown in the number editor is limited to its range). True for OK.
  bool Execute(TBasicValues& values);

  // The values to show, the first key selected.
  void Load(const TBasicValues& values);
  // The values, with the key on screen stored from its editor.
  TBasicValues Store();

  // The controls, by their names.
  QListWidget* Variable = nullptr;
  QLabel* ValueLabel = nullptr;
  QStackedWidget* Notebook1 = nullptr;
  QComboBox* ComboParm = nullptr;
  QSpinBox* NumParm = nullptr;
  QLineEdit* StringParm = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

private:
  // Stores the editor into the key shown, then shows the selected key in its editor.
  void ShowVariable();
  void FormatEntry(int key);

  TBasicValues values_;
  int shownVariable_ = -1;
};
