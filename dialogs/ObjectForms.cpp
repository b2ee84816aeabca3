/*
 * Builds and runs the property dialogs of placed objects; the constructor creates only the
 * controls the given kind uses, and the others stay null. Fill keeps a clone of the object in
 * original_, lists the types the image cache has pictures of, records each entry's table row in
 * rows_, and then sets the controls from the object. Edited clones original_ again and writes the
 * controls' values onto that clone, so Fill must have run first, and rows_ maps list entries back
 * to type numbers.
 */
#include "dialogs/ObjectForms.h"
#include "qtutil/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "edit/ObjectCopy.h"
#include "graphics/GrData.h"
#include "scenario/HouseObjects.h"
#include "scenario/Scenario.h"
#include "scenario/Trigger.h"
#include "qtutil/Latin1.h"

namespace {

QString Q(const std::string& s) { return Latin1(s); }

constexpr int ListHouses = 20;
constexpr int TriggerTypedMax = 8;

QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int step = 1) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(lo, hi);
  s->setSingleStep(step);
  return s;
}

// The list box order of the sorted lists: letter case ignored.
void AddSorted(QComboBox* box, const QString& text) {
  // Each new entry goes after every entry that compares lower or equal, ignoring case, so equal
  // names keep the order they arrived in. For example, inserting "b" into "A", "C" puts it at
  // index 1.
  int at = 0;
  while (at < box->count() && QString::compare(box->itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
  box->insertItem(at, text);
}

}  // namespace

TEFObject::TEFObject(TKind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  // Both tables are indexed by the enum's value, so their order must match TKind: Building, Base,
  // Unit, Vessel, Infantry.
  static const char* const captions[] = {"Structure properties", "Base object properties", "Unit properties",
                                         "Ship properties", "Infantry properties"};
  static const char* const names[] = {"EFBuilding", "EFBase", "EFUnit", "EFVessel", "EFInfant"};
  setWindowTitle(captions[static_cast<int>(kind)]);
  setObjectName(names[static_cast<int>(kind)]);
  const bool base = kind == TKind::Base, building = kind == TKind::Building;
  const bool mobile = kind == TKind::Unit || kind == TKind::Vessel || kind == TKind::Infantry;

  auto* form = new QFormLayout;
  // A base entry gets no owner, health, direction or trigger controls. Fill returns early for it,
  // and Edited skips those fields.
  if (!base) {
    House = new QComboBox(this);
    House->setObjectName("House");
    for (int h = 0; h < ListHouses; ++h) House->addItem(Q(HouseNames.Name(h)));
    form->addRow("Owner", House);
  }
  Structure = new QComboBox(this);
  Structure->setObjectName("Structure");
  form->addRow(building || base ? "Structure type" : "Unit type", Structure);
  if (!base) {
    Health = Spin(this, "Health", 1, 256);
    form->addRow("Health", Health);
  }
  X = Spin(this, "X", 0, 127);
  Y = Spin(this, "Y", 0, 127);
  auto* xy = new QHBoxLayout;
  xy->addWidget(X);
  xy->addWidget(Y);
  form->addRow("X,Y", xy);
  if (!base) {
    Direction = Spin(this, "Direction", 0, 255, 32);
    form->addRow("Direction", Direction);
    Trigger = new QComboBox(this);
    Trigger->setObjectName("Trigger");
    Trigger->setEditable(true);
    Trigger->setInsertPolicy(QComboBox::NoInsert);
    // At most 8 typed characters; a longer name filled in from the object stays whole (a length
    // limit on the line would cut it, and OK would then store another reference).
    if (building || kind == TKind::Infantry)
      Trigger->lineEdit()->setValidator(new QRegularExpressionValidator(
          QRegularExpression(QString(".{0,%1}").arg(TriggerTypedMax)), Trigger));
    auto* show = new QToolButton(this);
    show->setObjectName("SpeedButton1");
    show->setText("...");
    show->setToolTip("Show this trigger");
    // The box is read at click time, so whatever text stands there is passed, whether typed or
    // filled in. With no showTrigger set, a click does nothing.
    connect(show, &QToolButton::clicked, this, [this] {
      if (showTrigger) showTrigger(Latin1(Trigger->currentText()));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(Trigger, 1);
    row->addWidget(show);
    form->addRow("Trigger", row);
  }
  if (building) {
    Sellable = new QCheckBox("Sellable", this);
    Sellable->setObjectName("Sellable");
    Rebuild = new QCheckBox("Rebuild", this);
    Rebuild->setObjectName("Rebuild");
    form->addRow(Sellable);
    form->addRow(Rebuild);
  }
  if (mobile) {
    Mission = new QComboBox(this);
    Mission->setObjectName("Mission");
    form->addRow("Mission", Mission);
  }
  if (kind == TKind::Infantry) {
    // The centre and the four corners of a cell, laid out as they stand in it.
    auto* grid = new QGridLayout;
    // The row and column of each button in a 3x3 grid. A button's index in Corners is the
    // sub-position that Fill selects and Edited passes to SetCorner; for example, button 2 sits at
    // row 0, column 2.
    const int places[5][2] = {{1, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}};
    static const char* const tips[] = {"Centre", "Top left", "Top right", "Bottom left", "Bottom right"};
    for (int i = 0; i < 5; ++i) {
      auto* r = new QRadioButton(this);
      r->setObjectName(QString("Corner%1").arg(i));
      r->setToolTip(tips[i]);
      grid->addWidget(r, places[i][0], places[i][1]);
      Corners.push_back(r);
    }
    // The centre starts checked, so one button is checked even before Fill runs.
    Corners[0]->setChecked(true);
    form->addRow("Position in cell", grid);
  }
  if (base) {
    PriorityBox = Spin(this, "Priority", 0, 299);
    form->addRow("Priority", PriorityBox);
  }

  auto* buttons = OkCancelRow(this, base ? "OK" : "Ok");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

void TEFObject::Fill(const TMapObject& object, const TScenario& scenario, const TGrData& cache) {
  // Edited starts from original_, so fields the dialog has no control for keep the values of the
  // object it was filled from.
  original_.reset(static_cast<TMapObject*>(CloneObject(object).release()));
  const int32_t type = object.Type;
  Structure->clear();
  // rows_ is rebuilt alongside the list, entry for entry, so the type row of entry k is rows_[k].
  rows_.clear();
  std::string typeName;
  auto add = [&](int32_t row, const std::string& name) {
    rows_.push_back(row);
    Structure->addItem(Q(name));
  };
  switch (kind_) {
    case TKind::Building:
    case TKind::Base:
      // Only rows the cache has pictures of become entries, so list indices and table rows differ
      // once a row is skipped. For example, if row 2 is missing, entry 2 holds row 3.
      for (int32_t r = 0; r < 87; ++r)
        if (cache.BuildingExists(r)) add(r, BuildingTypes.Name(r));
      typeName = BuildingTypes.Name(type);
      break;
    case TKind::Unit:
      for (int32_t r = 0; r < 22; ++r)
        if (cache.UnitExists(r)) add(r, UnitTypes.Name(r));
      typeName = UnitTypes.Name(type);
      break;
    case TKind::Vessel:
      for (int32_t r = 0; r < 7; ++r)
        if (cache.VesselExists(r)) add(r, VesselTypes.Name(r));
      typeName = VesselTypes.Name(type);
      break;
    case TKind::Infantry:
      for (int32_t r = 0; r < 26; ++r)
        if (cache.InfantryExists(r)) add(r, InfantryTypes.Name(r));
      typeName = InfantryTypes.Name(type);
      break;
  }
  // The object's type is found by its name. A type with no picture, or an empty name, leaves no
  // current entry, which Edited reads as keeping the type.
  Structure->setCurrentIndex(typeName.empty() ? -1 : Structure->findText(Q(typeName), Qt::MatchExactly));
  X->setValue(object.X);
  Y->setValue(object.Y);

  if (kind_ == TKind::Base) {
    // A base entry's priority is kept in Number; the remaining controls do not exist for this
    // kind.
    PriorityBox->setValue(static_cast<const THouseMapObject&>(object).Number);
    return;
  }
  const auto& h = static_cast<const THouseMapObject&>(object);
  // A house outside the list clears the choice, and Edited then keeps the object's house.
  House->setCurrentIndex(h.House >= 0 && h.House < House->count() ? h.House : -1);
  Health->setValue(h.Strength);
  Direction->setValue(h.Facing);
  Trigger->clear();
  // "None" is sorted among the trigger names rather than placed first.
  AddSorted(Trigger, "None");
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::Trigger, i))
    AddSorted(Trigger, Q(static_cast<const TTrigger*>(o)->Name));
  // The object's trigger goes into the edit text, so a name the scenario has no trigger for, or
  // one longer than the typing limit, still shows whole.
  Trigger->setEditText(Q(h.Trigger));
  if (kind_ == TKind::Building) {
    const auto& b = static_cast<const TBuilding&>(object);
    Rebuild->setChecked(b.Rebuild == 1);
    Sellable->setChecked(b.Sellable == 1);
    return;
  }
  // The mission list is filled only on the first Fill, since its names do not depend on the
  // object. The current mission is found by name, so the sorted order does not matter.
  if (Mission->count() == 0)
    for (int m = 0; m < 23; ++m) AddSorted(Mission, Q(MissionNames.Name(m)));
  Mission->setCurrentIndex(Mission->findText(Q(MissionNames.Name(static_cast<const TUnit&>(object).Mission))));
  if (kind_ == TKind::Infantry) {
    const int32_t sub = static_cast<const TInfantry&>(object).SubPosition;
    // A sub-position outside 0..4 leaves the previous choice in place, which is the centre on a
    // fresh dialog.
    if (sub >= 0 && sub < 5) Corners[static_cast<size_t>(sub)]->setChecked(true);
  }
}

// Dialogs of other kinds have no priority box and give 0.
int32_t TEFObject::Priority() const { return PriorityBox ? PriorityBox->value() : 0; }

std::unique_ptr<TMapObject> TEFObject::Edited() const {
  // Before any Fill there is nothing to edit.
  if (!original_) return nullptr;
  std::unique_ptr<TMapObject> o(static_cast<TMapObject*>(CloneObject(*original_).release()));
  const int entry = Structure->currentIndex();
  // No entry chosen (the type has no picture here): the object keeps its type.
  if (entry >= 0 && entry < static_cast<int>(rows_.size())) o->Type = rows_[static_cast<size_t>(entry)];
  // The cell number is Y * 128 + X; for example, X 5 and Y 3 give 389.
  o->Cell = Y->value() * 128 + X->value();
  if (kind_ != TKind::Base) {
    auto& h = static_cast<THouseMapObject&>(*o);
    // With no house chosen, the original's house stays.
    if (House->currentIndex() >= 0) h.House = House->currentIndex();
    h.Strength = Health->value();
    h.Facing = Direction->value();
    // The validator limits only typing, so a longer name filled in from the object survives up to
    // the ObjectNameMax cut. Empty text becomes "None".
    const std::string trigger = Latin1(Trigger->currentText()).substr(0, ObjectNameMax);
    h.Trigger = trigger.empty() ? "None" : trigger;
    if (kind_ == TKind::Building) {
      auto& b = static_cast<TBuilding&>(*o);
      b.Sellable = Sellable->isChecked() ? 1 : 0;
      b.Rebuild = Rebuild->isChecked() ? 1 : 0;
    } else {
      // The mission is looked up by the text shown, not by the list row, because the list is
      // sorted.
      static_cast<TUnit&>(*o).Mission = MissionNames.IndexByName(Latin1(Mission->currentText()));
    }
  }
  o->UpdateVars();
  o->UpdateKey();
  if (kind_ == TKind::Infantry) {
    // The last checked button wins; with none checked, the corner is 0.
    int corner = 0;
    for (size_t i = 0; i < Corners.size(); ++i)
      if (Corners[i]->isChecked()) corner = static_cast<int>(i);
    static_cast<TInfantry&>(*o).SetCorner(corner);
  }
  return o;
}
