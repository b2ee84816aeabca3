#pragma once
// The mass edit dialog: the fields the selected objects share (house, strength, facing, mission,
// trigger, sellable, rebuild), filled from the selection of a document. A field whose values differ
// shows "(several)": an extra entry of a list box, the special text of a number box, the partly
// checked state of a check box. A field no selected object has is disabled. On OK, Changes() gives
// only the fields the user changed, for selection::MassEdit.

#include <QDialog>
#include <cstdint>
#include <string>

#include "edit/SelectionEdits.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TScenarioDocument;

class TMassEditForm : public QDialog {
  Q_OBJECT
public:
  explicit TMassEditForm(QWidget* parent = nullptr);

  // Fills the fields from the document's selection and its trigger list.
  void Fill(const TScenarioDocument& document);
  // The fields whose value the user changed since Fill; a field left at "(several)" is not changed.
  selection::TFieldChanges Changes() const;

  // The controls, for tests.
  QComboBox* House = nullptr;
  QSpinBox* Strength = nullptr;
  QSpinBox* Facing = nullptr;
  QComboBox* Mission = nullptr;
  QComboBox* Trigger = nullptr;
  QCheckBox* Sellable = nullptr;
  QCheckBox* Rebuild = nullptr;

private:
  selection::TSharedFields shared_;
};
