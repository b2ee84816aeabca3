/*
 * Fills the mass edit dialog from the fields a document's selected objects share, then turns the
 * controls back into a set of changes. Fill stores the result of selection::SharedFields in
 * shared_ and fills each control from its field through one of the Fill helpers. Changes later
 * compares each control with that same stored field through the matching Change helper, so Fill
 * must run before Changes. Each kind of control marks a field whose values differ in its own way:
 * a list entry holding -1, the value one below a number box's range, a partly checked box, or the
 * Several text in the trigger box.
 */
#include "dialogs/MassEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "qtutil/DialogButtons.h"
#include "qtutil/Latin1.h"
#include "edit/ScenarioDocument.h"
#include "edit/Selection.h"
#include "scenario/Scenario.h"
#include "scenario/Trigger.h"

namespace {

constexpr int HouseCount = 20, MissionCount = 23;
constexpr int StrengthMin = 1, StrengthMax = 256, FacingMin = 0, FacingMax = 255;

// Shown for any field whose values differ among the selected objects.
const QString Several = QString::fromLatin1(selection::SeveralText);

// A list box of the catalogue's names, each entry holding its index; "(several)" holds -1.
void FillIndexed(QComboBox* box, int count, std::string (*name)(int), const selection::TSharedField<int32_t>& field) {
  box->clear();
  for (int i = 0; i < count; ++i) box->addItem(Latin1(name(i)), i);
  if (field.Several) box->addItem(Several, -1);
  // findData looks the entry up by its stored index, not its row, so with several values it lands
  // on the appended -1 entry. A value outside 0..count-1 matches no entry, and the box is then
  // left with no current entry (index -1).
  box->setCurrentIndex(box->findData(field.Several ? -1 : field.Value));
  box->setEnabled(field.Applies);
}

// The index held by the list box's entry; -1 for "(several)" or no entry.
int32_t Chosen(const QComboBox* box) { return box->currentIndex() < 0 ? -1 : box->currentData().toInt(); }

// A number box; with several values one below the range is the "(several)" entry.
void FillNumber(QSpinBox* box, int lo, int hi, const selection::TSharedField<int32_t>& field) {
  // An empty special text turns the special text off, so a field with one shared value shows its
  // number even at the range's minimum.
  box->setSpecialValueText(field.Several ? Several : QString());
  // With several values the range is widened by one below lo, and the spin box shows its lowest
  // value as the special text. For example, Strength 1..256 becomes 0..256, and 0 reads
  // "(several)".
  box->setRange(field.Several ? lo - 1 : lo, hi);
  // A single shared value outside the range is clamped for display; for example, a Strength of 300
  // shows as 256.
  box->setValue(field.Several ? lo - 1 : std::clamp(field.Value, lo, hi));
  box->setEnabled(field.Applies);
}

void FillCheck(QCheckBox* box, const selection::TSharedField<int32_t>& field) {
  // Only a field with several values gets the third state, which CheckChange reads as leaving
  // every object as it is. A single Value other than 1 shows as unchecked.
  box->setTristate(field.Several);
  box->setCheckState(field.Several ? Qt::PartiallyChecked : field.Value == 1 ? Qt::Checked : Qt::Unchecked);
  box->setEnabled(field.Applies);
}

std::optional<int32_t> CheckChange(const QCheckBox* box, const selection::TSharedField<int32_t>& field) {
  if (!field.Applies || box->checkState() == Qt::PartiallyChecked) return std::nullopt;
  const int32_t value = box->checkState() == Qt::Checked ? 1 : 0;
  // The shared value is reduced to 0 or 1 the same way FillCheck showed it. For example, a stored
  // 2 shows unchecked, and if it is left unchecked it gives no change.
  if (!field.Several && value == (field.Value == 1 ? 1 : 0)) return std::nullopt;
  return value;
}

std::optional<int32_t> NumberChange(const QSpinBox* box, int lo, const selection::TSharedField<int32_t>& field) {
  // lo - 1 is the position FillNumber gave "(several)"; for Facing that is -1.
  if (!field.Applies || (field.Several && box->value() == lo - 1)) return std::nullopt;
  if (!field.Several && box->value() == field.Value) return std::nullopt;
  return box->value();
}

std::optional<int32_t> ListChange(const QComboBox* box, const selection::TSharedField<int32_t>& field) {
  const int32_t value = Chosen(box);
  // value < 0 covers both the "(several)" entry and no current entry, such as a house index that
  // was not in the list.
  if (!field.Applies || value < 0) return std::nullopt;
  if (!field.Several && value == field.Value) return std::nullopt;
  return value;
}

std::string HouseName(int i) { return HouseNames.Name(i); }
std::string MissionName(int i) { return MissionNames.Name(i); }

}  // namespace

// Builds the controls once; each Fill then sets their contents and whether they are enabled.
TMassEditForm::TMassEditForm(QWidget* parent) : QDialog(parent) {
  setObjectName("MassEditForm");
  setWindowTitle("Edit selection");
  auto* form = new QFormLayout;
  House = new QComboBox(this);
  House->setObjectName("House");
  form->addRow("Owner", House);
  Strength = new QSpinBox(this);
  Strength->setObjectName("Strength");
  form->addRow("Health", Strength);
  Facing = new QSpinBox(this);
  Facing->setObjectName("Facing");
  Facing->setSingleStep(32);
  form->addRow("Direction", Facing);
  Mission = new QComboBox(this);
  Mission->setObjectName("Mission");
  form->addRow("Mission", Mission);
  Trigger = new QComboBox(this);
  Trigger->setObjectName("Trigger");
  Trigger->setEditable(true);
  // NoInsert keeps typed names out of the list, and the length limit below caps typed trigger
  // names at ObjectNameMax characters.
  Trigger->setInsertPolicy(QComboBox::NoInsert);
  Trigger->lineEdit()->setMaxLength(ObjectNameMax);
  form->addRow("Trigger", Trigger);
  Sellable = new QCheckBox("Sellable", this);
  Sellable->setObjectName("Sellable");
  Rebuild = new QCheckBox("Rebuild", this);
  Rebuild->setObjectName("Rebuild");
  form->addRow(Sellable);
  form->addRow(Rebuild);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(OkCancelRow(this));
}

void TMassEditForm::Fill(const TScenarioDocument& document) {
  shared_ = selection::SharedFields(document);
  const int32_t count = document.Selection().Count();
  // For example, a count of 1 gives "1 object" and 3 gives "3 objects".
  setWindowTitle(QString("Edit selection: %1 object%2").arg(count).arg(count == 1 ? "" : "s"));
  FillIndexed(House, HouseCount, HouseName, shared_.House);
  FillIndexed(Mission, MissionCount, MissionName, shared_.Mission);
  FillNumber(Strength, StrengthMin, StrengthMax, shared_.Strength);
  FillNumber(Facing, FacingMin, FacingMax, shared_.Facing);
  FillCheck(Sellable, shared_.Sellable);
  FillCheck(Rebuild, shared_.Rebuild);

  // The trigger list is rebuilt on each Fill: "None" first, then the scenario's triggers in
  // NextObject order. The loop starts i at -1 and stops when NextObject returns null.
  Trigger->clear();
  Trigger->addItem("None");
  int32_t i = -1;
  while (const TIniObject* o = document.Scenario().NextObject(TObjectKind::Trigger, i))
    Trigger->addItem(Latin1(static_cast<const TTrigger*>(o)->Name));
  if (shared_.Trigger.Several) Trigger->addItem(Several);
  // The shared name goes into the edit text rather than being chosen from the list, so a name
  // absent from the list still shows.
  Trigger->setEditText(shared_.Trigger.Several ? Several : Latin1(shared_.Trigger.Value));
  Trigger->setEnabled(shared_.Trigger.Applies);
}

selection::TFieldChanges TMassEditForm::Changes() const {
  selection::TFieldChanges changes;
  changes.House = ListChange(House, shared_.House);
  changes.Mission = ListChange(Mission, shared_.Mission);
  changes.Strength = NumberChange(Strength, StrengthMin, shared_.Strength);
  changes.Facing = NumberChange(Facing, FacingMin, shared_.Facing);
  changes.Sellable = CheckChange(Sellable, shared_.Sellable);
  changes.Rebuild = CheckChange(Rebuild, shared_.Rebuild);
  if (shared_.Trigger.Applies) {
    // Blank text is stored as "None", the list's first entry.
    std::string text = Latin1(Trigger->currentText().trimmed());
    if (text.empty()) text = "None";
    // With several values, only the untouched marker text counts as no change; any other text,
    // even "None", is a change for every selected object. With one value, the trimmed text is
    // compared, so " T1 " equals "T1".
    const bool unchanged = shared_.Trigger.Several ? Trigger->currentText() == Several : text == shared_.Trigger.Value;
    if (!unchanged) changes.Trigger = text;
  }
  return changes;
}
