#pragma once
// The house dialog ("House properties"): the settings of the twelve houses, one house on screen at a
// time. The dialog works on a copy of the records; the editor loads them before and stores them
// after (edit/HouseSettings.h), so Cancel changes nothing.

#include <QDialog>
#include <array>

#include "edit/HouseSettings.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;

class THouseForm : public QDialog {
  Q_OBJECT
public:
  explicit THouseForm(QWidget* parent = nullptr);

  // Shows the records modally, the first house selected. On OK the records hold what the controls
  // showed: the values of every house that was on screen are limited to the controls' ranges, the
  // others are as they came. True for OK.
  bool Execute(THouseSettingsList& houses);

  // LoadHouses' second half: the records to show, the first house selected.
  void Load(const THouseSettingsList& houses);
  // The records, with the house on screen stored from the controls.
  THouseSettingsList Store();

  // The controls, by their names.
  QListWidget* Houses = nullptr;
  QCheckBox* PlayerControl = nullptr;
  QSpinBox* TechLevel = nullptr;
  QSpinBox* MaxBuilding = nullptr;
  QSpinBox* MaxUnit = nullptr;
  QSpinBox* MaxInfantry = nullptr;
  QSpinBox* MaxVessel = nullptr;
  QSpinBox* Credits = nullptr;
  QSpinBox* Iq = nullptr;
  QComboBox* Edge = nullptr;
  QListWidget* Allies = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

private:
  // Stores the controls into the house shown, then shows the selected house.
  void ShowHouse();

  THouseSettingsList houses_{};
  int shownHouse_ = -1;
};
