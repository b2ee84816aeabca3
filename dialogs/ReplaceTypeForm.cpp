/*
 * Builds the type lists for the replace type dialog and lets the user pick a kind from the current
 * selection and a new type for that kind. TypeEntries turns a kind's type table into pairs of type
 * index and text, optionally filtered by the graphics cache. Fill stores the document and cache,
 * lists the kinds present in the selection and picks the most common one. FillTypes then lists
 * that kind's types and preselects the type that all its selected objects share. Kind() and Type()
 * read the combo boxes' item data back.
 */
#include "dialogs/ReplaceTypeForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/MapObjectTypes.h"
#include "qtutil/DialogButtons.h"
#include "qtutil/Latin1.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/Selection.h"
#include "edit/SelectionEdits.h"
#include "graphics/GrData.h"
#include "scenario/HouseObjects.h"

namespace {

// The kinds with types, in the order the status bar counts them.
constexpr int32_t TypedKinds[] = {TObjectKind::Building, TObjectKind::Base,    TObjectKind::Unit,
                                  TObjectKind::Vessel,   TObjectKind::Infantry, TObjectKind::Terrain,
                                  TObjectKind::Overlay,  TObjectKind::Smudge};

QString Capitalized(const std::string& word) {
  QString text = Latin1(word);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

}  // namespace

std::vector<TTypeEntry> TypeEntries(int32_t kind, const TGrData* cache) {
  std::vector<TTypeEntry> out;
  const int32_t count = selection::TypeCount(kind);
  for (int32_t t = 0; t < count; ++t) {
    std::string text;
    bool shown = true;
    switch (kind) {
      case TObjectKind::Overlay:
        text = OverlayTypes.ID(t);
        // Without a cache every type is listed; with one, only the types it reports as existing.
        shown = !cache || cache->OverlayExists(t);
        break;
      case TObjectKind::Smudge:
        text = SmudgeTypes.ID(t);
        shown = !cache || cache->SmudgeExists(t);
        break;
      case TObjectKind::Terrain:
        text = TerrainTypes.ID(t);
        shown = !cache || cache->TerrainExists(t);
        break;
      case TObjectKind::Base:
      case TObjectKind::Building:
        text = BuildingTypes.Name(t);
        shown = !cache || cache->BuildingExists(t);
        break;
      case TObjectKind::Unit:
        // Units, vessels and infantry are listed whether or not there is a cache.
        text = UnitTypes.Name(t);
        break;
      case TObjectKind::Vessel:
        text = VesselTypes.Name(t);
        break;
      case TObjectKind::Infantry:
        text = InfantryTypes.Name(t);
        break;
      default:
        // A kind with no table here yields an empty list.
        shown = false;
        break;
    }
    // Types with empty text are left out, so a list position can differ from the type index; the
    // item data keeps the type.
    if (shown && !text.empty()) out.push_back({t, text});
  }
  return out;
}

TReplaceTypeForm::TReplaceTypeForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ReplaceTypeForm");
  setWindowTitle("Replace type");
  auto* form = new QFormLayout;
  KindBox = new QComboBox(this);
  KindBox->setObjectName("Kind");
  form->addRow("Replace the type of", KindBox);
  CountLabel = new QLabel(this);
  CountLabel->setObjectName("Count");
  form->addRow(CountLabel);
  TypeBox = new QComboBox(this);
  TypeBox->setObjectName("Type");
  form->addRow("New type", TypeBox);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(OkCancelRow(this));
  connect(KindBox, &QComboBox::currentIndexChanged, this, [this] { FillTypes(); });
}

bool TReplaceTypeForm::Fill(const TScenarioDocument& document, const TGrData* cache) {
  document_ = &document;
  cache_ = cache;
  const TKindCounts counts = document.Selection().Counts();
  {
    // Blocked so that clearing and adding items does not run FillTypes once per change; FillTypes
    // runs once below.
    const QSignalBlocker block(KindBox);
    KindBox->clear();
    int best = -1, most = 0;
    for (int32_t kind : TypedKinds) {
      const int32_t n = counts.Of(kind);
      if (n == 0) continue;
      // The comparison is strictly greater, so a tie keeps the earlier kind: with 3 structures, 5
      // units and 5 terrain objects, units (item 1) are chosen.
      if (n > most) {
        most = n;
        best = KindBox->count();
      }
      KindBox->addItem(Capitalized(KindName(kind, true)), kind);
    }
    // best stays -1 when the selection holds no typed kind, which leaves the box with no current
    // item.
    KindBox->setCurrentIndex(best);
  }
  FillTypes();
  return KindBox->count() > 0;
}

void TReplaceTypeForm::FillTypes() {
  TypeBox->clear();
  const int32_t kind = Kind();
  // The OK button is found by its object name and is enabled only when a kind is chosen.
  auto* ok = findChild<QPushButton*>("OKBtn");
  if (ok) ok->setEnabled(kind != 0);
  if (kind == 0 || !document_) {
    CountLabel->clear();
    return;
  }
  // The type the selected objects of the kind share is chosen first.
  int32_t shared = -1;
  int32_t n = 0;
  for (const TMapObject* o : document_->Selection().Objects()) {
    if (o->Kind != kind) continue;
    // The first match sets shared, and any later differing type sets it to -1, which then sticks:
    // types 4, 4, 7 give 4, 4, -1.
    shared = n++ == 0 ? o->Type : (shared == o->Type ? shared : -1);
  }
  CountLabel->setText(QString("%1 selected").arg(Latin1(std::to_string(n) + " " + KindName(kind, n != 1))));
  for (const TTypeEntry& e : TypeEntries(kind, cache_)) TypeBox->addItem(Latin1(e.Text), e.Type);
  // If the shared type was filtered out of the list, findData gives -1 and no type is preselected.
  TypeBox->setCurrentIndex(shared >= 0 ? TypeBox->findData(shared) : -1);
}

int32_t TReplaceTypeForm::Kind() const { return KindBox->currentIndex() < 0 ? 0 : KindBox->currentData().toInt(); }

int32_t TReplaceTypeForm::Type() const { return TypeBox->currentIndex() < 0 ? -1 : TypeBox->currentData().toInt(); }
