#include "editor/MapEditing.h"

#include <QAction>
#include <QMouseEvent>

#include "dialogs/ObjectForms.h"
#include "edit/BlockCommands.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "editor/AiWindows.h"
#include "editor/ImageControl.h"
#include "editor/MapPane.h"
#include "editor/ModePanel.h"
#include "editor/OpenScenarios.h"
#include "graphics/GrData.h"
#include "qtutil/MenuItems.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"

namespace {

// The image cache's template shapes, as the stamping of templates asks for them.
class TCacheShapes : public TTemplateShapes {
public:
  explicit TCacheShapes(const TGrData& cache) : cache_(cache) {}
  bool GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const override {
    return cache_.GetTemplateInfo(type, width, height, map);
  }

private:
  const TGrData& cache_;
};

TPointerEvent PointerEvent(const QMouseEvent* e, bool press) {
  TPointerEvent p;
  const QPoint at = e->position().toPoint();
  p.x = at.x();
  p.y = at.y();
  const Qt::MouseButtons b = press || e->type() == QEvent::MouseButtonRelease ? Qt::MouseButtons(e->button()) : e->buttons();
  p.left = b & Qt::LeftButton;
  p.right = b & Qt::RightButton;
  p.middle = b & Qt::MiddleButton;
  p.shift = e->modifiers() & Qt::ShiftModifier;
  p.ctrl = e->modifiers() & Qt::ControlModifier;
  p.alt = e->modifiers() & Qt::AltModifier;
  return p;
}

// The property dialogs by kind, and the undo names of their edits.
struct TObjectDialogKind {
  int32_t kind;
  const char* editName;
};
constexpr TObjectDialogKind ObjectDialogKinds[] = {
    {TObjectKind::Building, "Edit structure"}, {TObjectKind::Base, "Edit base entry"}, {TObjectKind::Unit, "Edit unit"},
    {TObjectKind::Vessel, "Edit ship"},        {TObjectKind::Infantry, "Edit infantry"},
};

}  // namespace

TMapEditing::TMapEditing(TOpenScenarios& scenarios, TMapPane& pane, TModePanel& modes, TAiWindows& ai, TGrData& cache,
                         QWidget* window)
    : QObject(window), scenarios_(scenarios), pane_(pane), modes_(modes), cache_(cache) {
  setObjectName("MapEditing");
  shapes_ = std::make_unique<TCacheShapes>(cache_);
  pointer_ = std::make_unique<TPointerTool>(static_cast<TPointerHost&>(*this));
  objectDialogs_ = {new TEFBuilding(window), new TEFBase(window), new TEFUnit(window), new TEFVessel(window),
                    new TEFInfant(window)};
  for (TEFObject* d : objectDialogs_) d->showTrigger = [&ai](const std::string& name) { ai.ShowTriggerByName(name); };
  clearItem_ = AddMenuItem(this, nullptr, "Clear1", "C&lear", QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
    ToggleClearMode();
  });
  clearItem_->setCheckable(true);

  TImageControl* screen = pane_.Screen();
  screen->onPress = [this](QMouseEvent* e) {
    if (scenarios_.Current()) pointer_->MouseDown(PointerEvent(e, true));
  };
  screen->onMove = [this](QMouseEvent* e) {
    if (scenarios_.Current()) pointer_->MouseMove(PointerEvent(e, false));
  };
  screen->onRelease = [this](QMouseEvent* e) {
    if (scenarios_.Current()) pointer_->MouseUp(PointerEvent(e, false));
  };
  screen->onDoubleClick = [this](QMouseEvent* e) {
    if (scenarios_.Current()) pointer_->DoubleClick(PointerEvent(e, true));
  };

  connect(&scenarios_, &TOpenScenarios::aboutToChange, this, [this] { pointer_->EndGestures(); });
  connect(&scenarios_, &TOpenScenarios::aboutToClose, this, [this] { pointer_->Forget(); });
  // Opening a mode menu forgets a pick or delete that waits for a mode; choosing a mode does it.
  connect(&modes_, &TModePanel::modeMenuAboutToShow, this,
          [this] { pointer_->SetPendingAction(TPointerTool::TPending::None); });
  connect(&modes_, &TModePanel::modeChosen, this, [this] { pointer_->PerformPendingAction(); });
  connect(&modes_, &TModePanel::typeSelected, this, [this] { ReplaceTentativeType(); });
}

TMapEditing::~TMapEditing() { pointer_->Forget(); }

const TTemplateShapes& TMapEditing::Shapes() { return *shapes_; }

TEFObject* TMapEditing::ObjectDialog(int32_t kind) const {
  for (size_t i = 0; i < objectDialogs_.size(); ++i)
    if (ObjectDialogKinds[i].kind == kind) return objectDialogs_[i];
  return nullptr;
}

void TMapEditing::ToggleClearMode() {
  pointer_->ToggleClearLocked();
  clearItem_->setChecked(pointer_->ClearLocked());
}

void TMapEditing::ReplaceTentativeType() {
  // A placement still held on the map takes the newly selected type.
  const int mode = modes_.Mode();
  if ((mode == TEditMode::Templates || (mode >= TEditMode::Terrain && mode <= TEditMode::Infantry)) &&
      pointer_->Tentative())
    pointer_->ReplaceTentative();
}

TScenarioDocument* TMapEditing::Document() { return scenarios_.Current(); }
int TMapEditing::Mode() const { return modes_.Mode(); }
void TMapEditing::SetMode(int mode) { modes_.SetMode(mode); }
int32_t TMapEditing::SelectedType() const { return modes_.SelectedType(); }
int32_t TMapEditing::VisibleMask() const { return pane_.View().VisibleMask; }
bool TMapEditing::FixedMode() const { return modes_.FixedMode(); }
int32_t TMapEditing::ZoomPercent() const { return pane_.View().ZoomPercent(); }
TPoint TMapEditing::ScrollPosition() const { return pane_.ScrollPosition(); }
std::string TMapEditing::SelectedWaypointEntry() const { return modes_.SelectedWaypointEntry(); }
void TMapEditing::SelectListEntry(int mode, const std::string& text) { modes_.SelectListEntry(mode, text); }
void TMapEditing::RefreshWaypointEntry(const TWayPoint& waypoint) { modes_.RefreshWaypointEntry(waypoint); }
void TMapEditing::RequestScreenRedraw() { pane_.RequestScreenRedraw(); }
void TMapEditing::RequestRadarRedraw() { pane_.RequestRadarRedraw(); }
void TMapEditing::DrawScreen() { pane_.DrawScreen(); }
void TMapEditing::DrawRadar() { pane_.DrawRadar(); }
void TMapEditing::DragScroll(TPoint mapPixel, bool shift) { pane_.DragScroll(mapPixel, shift); }
void TMapEditing::SetCursor(TCursorKind cursor) { pane_.SetCursor(cursor); }

int TMapEditing::ChooseKind(const std::vector<int>& modes, TPoint at) {
  return modes_.ChooseKind(modes, pane_.Screen()->mapToGlobal(QPoint(at.x, at.y)));
}

void TMapEditing::EditObject(TMapObject* object) {
  TScenarioDocument* current = scenarios_.Current();
  if (!current || !object) return;
  TEFObject* dialog = ObjectDialog(object->Kind);
  if (!dialog) return;
  dialog->Fill(*object, current->Scenario(), cache_);
  if (dialog->exec() != QDialog::Accepted || !scenarios_.Current()) return;
  std::unique_ptr<TMapObject> edited = dialog->Edited();
  if (!edited) return;
  const std::string name = ObjectDialogKinds[static_cast<int>(dialog->Kind())].editName;
  if (dialog->Kind() == TEFObject::TKind::Base) {
    edits::EditBaseEntry(*current, name, object, std::move(edited), dialog->Priority());
  } else {
    const auto& h = static_cast<const THouseMapObject&>(*edited);
    pointer_->DefaultHouse = h.House;
    if (dialog->Kind() != TEFObject::TKind::Building) {
      pointer_->DefaultFacing = h.Facing;
      pointer_->DefaultMission = static_cast<const TUnit&>(*edited).Mission;
    }
    edits::ReplaceObject(*current, name, object, std::move(edited));
  }
  pane_.RequestScreenRedraw();
  pane_.RequestRadarRedraw();
}

void TMapEditing::BlockCorner(int32_t column, int32_t row) {
  TScenarioDocument* current = scenarios_.Current();
  if (!current) return;
  block::SelectCorner(current->Scenario(), column, row);
  pane_.DrawScreen();
}

void TMapEditing::BlockDeselect() {
  TScenarioDocument* current = scenarios_.Current();
  if (current && block::Deselect(current->Scenario())) pane_.DrawScreen();
}
