/*
 * Builds the house dialog as three columns (house list, value controls, ally list) above an
 * OK/Cancel row, with a layout that fixes the dialog's size. The dialog edits a private copy of
 * the records. ShowHouse runs on every change of the selected house: it first writes the controls
 * back into the record that was on screen, then loads the newly selected record. Load resets that
 * bookkeeping and selects the first house, Store runs ShowHouse once more so the house on screen
 * is saved, and Execute chains Load, a modal run and Store.
 */
#include "dialogs/HousesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"

namespace {

// Creates a named spin box limited to the given range; QSpinBox clamps any value set later to that
// range.
QSpinBox* Spin(QWidget* parent, const char* name, THouseRange range) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(range.low, range.high);
  return spin;
}

}  // namespace

THouseForm::THouseForm(QWidget* parent) : QDialog(parent) {
  setObjectName("HouseForm");
  setWindowTitle("House properties");

  Houses = new QListWidget(this);
  Houses->setObjectName("Houses");
  // Row h of this list is house h, which ShowHouse relies on when it uses the current row as a
  // record index.
  for (int h = 0; h < HouseSettingsCount; ++h) Houses->addItem(QString::fromStdString(HouseNames.Name(h)));
  Houses->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(Houses, &QListWidget::currentRowChanged, this, [this] { ShowHouse(); });

  PlayerControl = new QCheckBox("Player Control", this);
  PlayerControl->setObjectName("PlayerControl");
  TechLevel = Spin(this, "TechLevel", TechLevelRange);
  MaxBuilding = Spin(this, "MaxBuilding", MaxObjectsRange);
  MaxUnit = Spin(this, "MaxUnit", MaxObjectsRange);
  MaxInfantry = Spin(this, "MaxInfantry", MaxObjectsRange);
  MaxVessel = Spin(this, "MaxVessel", MaxObjectsRange);
  // The limits are shown, not edited.
  for (QSpinBox* s : {MaxBuilding, MaxUnit, MaxInfantry, MaxVessel}) s->setEnabled(false);
  Credits = Spin(this, "Credits", CreditsRange);
  Iq = Spin(this, "Iq", IqRange);
  Edge = new QComboBox(this);
  Edge->setObjectName("Edge");
  for (int e = 0; e < EdgeNames.Count; ++e) Edge->addItem(QString::fromStdString(EdgeNames.Name(e)));
  Allies = new QListWidget(this);
  Allies->setObjectName("Allies");
  Allies->setSelectionMode(QAbstractItemView::MultiSelection);
  // Only the first HouseAllyCount houses are listed; ShowHouse reads and writes item a as ally
  // flag a.
  for (int h = 0; h < HouseAllyCount; ++h) Allies->addItem(QString::fromStdString(HouseNames.Name(h)));

  OkButton = new QPushButton("Ok", this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* houseColumn = new QVBoxLayout;
  houseColumn->addWidget(new QLabel("House", this));
  houseColumn->addWidget(Houses);

  auto* values = new QGridLayout;
  int row = 0;
  values->addWidget(PlayerControl, row++, 0, 1, 2);
  auto addRow = [&](const char* label, QWidget* w) {
    values->addWidget(new QLabel(label, this), row, 0);
    values->addWidget(w, row++, 1);
  };
  addRow("Tech Level", TechLevel);
  addRow("MaxBuilding", MaxBuilding);
  addRow("MaxUnit", MaxUnit);
  addRow("MaxInfantry", MaxInfantry);
  addRow("MaxVessel", MaxVessel);
  addRow("Credits (/100)", Credits);
  addRow("IQ", Iq);
  addRow("Edge", Edge);
  values->setRowStretch(row, 1);

  auto* allyColumn = new QVBoxLayout;
  allyColumn->addWidget(new QLabel("Allies", this));
  allyColumn->addWidget(Allies);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);

  auto* columns = new QHBoxLayout;
  columns->addLayout(houseColumn);
  columns->addLayout(values);
  columns->addLayout(allyColumn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);
  // A fixed dialog border: the dialog keeps the size its contents ask for.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void THouseForm::Load(const THouseSettingsList& houses) {
  houses_ = houses;
  // With no house marked as shown, the next ShowHouse stores nothing, so the previous house's
  // controls cannot overwrite the fresh copy.
  shownHouse_ = -1;
  {
    // Blocked so the row change does not fire ShowHouse. The explicit call below then loads house
    // 0 exactly once, including when row 0 was already current and no signal would have fired.
    QSignalBlocker block(Houses);
    Houses->setCurrentRow(0);
  }
  ShowHouse();
}

THouseSettingsList THouseForm::Store() {
  // ShowHouse stores the controls into the current house and then reloads that same house, because
  // the selected row has not changed.
  ShowHouse();
  return houses_;
}

bool THouseForm::Execute(THouseSettingsList& houses) {
  Load(houses);
  Houses->setFocus();
  if (exec() != QDialog::Accepted) return false;
  houses = Store();
  return true;
}

void THouseForm::ShowHouse() {
  if (shownHouse_ >= 0 && shownHouse_ < HouseSettingsCount) {
    THouseSettings& h = houses_[static_cast<size_t>(shownHouse_)];
    h.PlayerControl = PlayerControl->isChecked();
    h.TechLevel = TechLevel->value();
    h.MaxBuilding = MaxBuilding->value();
    h.MaxUnit = MaxUnit->value();
    h.MaxInfantry = MaxInfantry->value();
    h.MaxVessel = MaxVessel->value();
    h.Credits = Credits->value();
    h.IQ = Iq->value();
    // currentIndex is -1 when no edge is selected; that is stored as 0.
    h.Edge = std::max(0, Edge->currentIndex());
    for (int a = 0; a < HouseAllyCount; ++a) h.Allies[static_cast<size_t>(a)] = Allies->item(a)->isSelected();
  }
  // The selected row becomes the shown house. When that row is not a valid house, nothing is
  // loaded and the next ShowHouse stores nothing either.
  shownHouse_ = Houses->currentRow();
  if (shownHouse_ < 0 || shownHouse_ >= HouseSettingsCount) return;
  const THouseSettings& h = houses_[static_cast<size_t>(shownHouse_)];
  PlayerControl->setChecked(h.PlayerControl);
  // A value outside a control's range shows as the nearest end of it, and is stored so.
  TechLevel->setValue(h.TechLevel);
  MaxBuilding->setValue(h.MaxBuilding);
  MaxUnit->setValue(h.MaxUnit);
  MaxInfantry->setValue(h.MaxInfantry);
  MaxVessel->setValue(h.MaxVessel);
  Credits->setValue(h.Credits);
  Iq->setValue(h.IQ);
  Edge->setCurrentIndex(h.Edge);
  for (int a = 0; a < HouseAllyCount; ++a) Allies->item(a)->setSelected(h.Allies[static_cast<size_t>(a)]);
}
