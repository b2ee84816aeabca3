/*
 * Builds the Select dialog's controls and turns their state into a TObjectQuery. The constructor
 * fills the fixed lists of kinds, houses and missions. Fill adds the scenario's triggers and the
 * marked block. Each time the kind changes, KindChanged refills the type list and disables the
 * fields the chosen kind lacks. Query reads the boxes' item data back; the Any entries carry -1,
 * or an empty trigger name.
 */
#include "dialogs/SelectQueryForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "qtutil/DialogButtons.h"
#include "qtutil/Latin1.h"
#include "dialogs/ReplaceTypeForm.h"
#include "edit/ScenarioDocument.h"
#include "scenario/Scenario.h"
#include "scenario/Trigger.h"

namespace {

// The selectable kinds in the order the status bar counts them.
constexpr int32_t ListedKinds[] = {TObjectKind::Building, TObjectKind::Base,    TObjectKind::Unit,
                                   TObjectKind::Vessel,   TObjectKind::Infantry, TObjectKind::Terrain,
                                   TObjectKind::Overlay,  TObjectKind::Smudge,   TObjectKind::WayPoint,
                                   TObjectKind::CellTrigger};
constexpr int HouseCount = 20, MissionCount = 23;
constexpr int32_t Housed = TObjectKind::Building | TObjectKind::Unit | TObjectKind::Vessel | TObjectKind::Infantry;
// The kinds that can carry a trigger: the housed kinds and cell triggers.
constexpr int32_t Triggered = Housed | TObjectKind::CellTrigger;
constexpr int32_t Missioned = TObjectKind::Unit | TObjectKind::Vessel | TObjectKind::Infantry;

QString Capitalized(const std::string& word) {
  QString text = Latin1(word);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// -1 when the box has no current item.
int32_t Chosen(const QComboBox* box) { return box->currentIndex() < 0 ? -1 : box->currentData().toInt(); }

}  // namespace

TSelectQueryForm::TSelectQueryForm(QWidget* parent) : QDialog(parent) {
  setObjectName("SelectQueryForm");
  setWindowTitle("Select");
  auto* form = new QFormLayout;
  auto box = [&](const char* name, const char* label) {
    auto* b = new QComboBox(this);
    b->setObjectName(name);
    form->addRow(label, b);
    return b;
  };
  KindBox = box("Kind", "Kind");
  TypeBox = box("Type", "Type");
  HouseBox = box("House", "Owner");
  TriggerBox = box("Trigger", "Trigger");
  MissionBox = box("Mission", "Mission");
  // Any kind carries the whole SelectableKinds mask; each listed kind carries its own kind value.
  KindBox->addItem("Any kind", SelectableKinds);
  for (int32_t kind : ListedKinds) KindBox->addItem(Capitalized(KindName(kind, true)), kind);
  HouseBox->addItem("Any owner", -1);
  for (int h = 0; h < HouseCount; ++h) HouseBox->addItem(Latin1(HouseNames.Name(h)), h);
  MissionBox->addItem("Any mission", -1);
  for (int m = 0; m < MissionCount; ++m) MissionBox->addItem(Latin1(MissionNames.Name(m)), m);

  auto* area = new QGroupBox("Where", this);
  InBlock = new QRadioButton("Inside the block", area);
  InBlock->setObjectName("InBlock");
  WholeMap = new QRadioButton("The whole map", area);
  WholeMap->setObjectName("WholeMap");
  WholeMap->setChecked(true);
  auto* areaLayout = new QVBoxLayout(area);
  areaLayout->addWidget(InBlock);
  areaLayout->addWidget(WholeMap);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(area);
  layout->addLayout(OkCancelRow(this));
  connect(KindBox, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
  KindChanged();
}

void TSelectQueryForm::Fill(const TScenarioDocument& document, const TGrData* cache) {
  const TScenario& scenario = document.Scenario();
  const TScenarioView& view = document.View();
  cache_ = cache;
  TriggerBox->clear();
  TriggerBox->addItem("Any trigger", QString());
  // Any trigger carries an empty name and None carries the text None, so Query can tell them
  // apart.
  TriggerBox->addItem("None", QString("None"));
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::Trigger, i)) {
    const QString name = Latin1(static_cast<const TTrigger*>(o)->Name);
    TriggerBox->addItem(name, name);
  }
  const bool block = view.BlockSelected;
  block_ = TCellRect{view.BlockStart.x, view.BlockStart.y, view.BlockEnd.x, view.BlockEnd.y}.Normalized();
  InBlock->setEnabled(block);
  (block ? InBlock : WholeMap)->setChecked(true);
  // Run again because the cache, and with it the type list, may have changed.
  KindChanged();
}

void TSelectQueryForm::KindChanged() {
  const int32_t kinds = Chosen(KindBox);
  // one is false for Any kind, which offers no types.
  const bool one = kinds != SelectableKinds;
  TypeBox->clear();
  TypeBox->addItem("Any type", -1);
  if (one)
    for (const TTypeEntry& e : TypeEntries(kinds, cache_)) TypeBox->addItem(Latin1(e.Text), e.Type);
  // Kinds that TypeEntries does not list, such as way points and cell triggers, get only Any type,
  // and the box is disabled.
  TypeBox->setEnabled(TypeBox->count() > 1);
  // A field the kind does not have cannot narrow the choice: it is shown as "any" and disabled.
  auto only = [&](QComboBox* box, int32_t having) {
    const bool applies = (kinds & having) != 0;
    // Index 0 is the Any entry. Choosing terrain resets owner, trigger and mission to any and
    // disables them; a building kind keeps owner and trigger enabled.
    if (!applies) box->setCurrentIndex(0);
    box->setEnabled(applies);
  };
  only(HouseBox, Housed);
  only(TriggerBox, Triggered);
  only(MissionBox, Missioned);
}

TObjectQuery TSelectQueryForm::Query() const {
  TObjectQuery query;
  query.Kinds = Chosen(KindBox);
  // With no kind chosen, -1 is read as every kind.
  if (query.Kinds <= 0) query.Kinds = SelectableKinds;
  // A type only narrows the query when a single kind is chosen.
  query.Type = query.Kinds == SelectableKinds ? -1 : Chosen(TypeBox);
  query.House = Chosen(HouseBox);
  query.Trigger = TriggerBox->currentIndex() < 0 ? std::string() : Latin1(TriggerBox->currentData().toString());
  query.Mission = Chosen(MissionBox);
  // A disabled InBlock counts as unchecked; Fill disables it when no block is marked.
  query.InRect = InBlock->isEnabled() && InBlock->isChecked();
  if (query.InRect) query.Rect = block_;
  return query;
}
