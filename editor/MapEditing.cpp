/*
 * Routes each mouse press, move, release and double click on the map screen to one of three
 * handlers: the template brush or fill, the select tool (Select mode, plain left button) or the
 * pointer tool. It also answers the pointer tool as its host by forwarding to the mode panel, the
 * map pane and the open scenarios. brush_ exists only during a stroke, and while it does, moves
 * and releases go to it alone. pointerCell_ keeps the cell reported by whichever tool took the
 * last press or move. Before the current scenario changes or closes, the stroke ends and both
 * tools end their gestures or forget.
 */
#include "editor/MapEditing.h"

#include <QAction>
#include <QMouseEvent>
#include <algorithm>
#include <random>

#include "dialogs/ObjectForms.h"
#include "edit/BlockCommands.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "edit/TemplateBrush.h"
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
  // Holds a reference, so the cache must outlive these shapes.
  explicit TCacheShapes(const TGrData& cache) : cache_(cache) {}
  bool GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const override {
    return cache_.GetTemplateInfo(type, width, height, map);
  }

private:
  const TGrData& cache_;
};

// A press or release reports the one button that changed (e->button()). A move reports the buttons
// held (e->buttons()), because a move has no button of its own and a release no longer holds its
// button.
TPointerEvent PointerEvent(const QMouseEvent* e, bool press, bool modernKeys) {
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
  // Ctrl+Shift stands for Alt: neither deletes nor scrolls then.
  if (modernKeys && p.ctrl && p.shift) {
    p.alt = true;
    p.ctrl = p.shift = false;
  }
  return p;
}

// The property dialogs by kind, and the undo names of their edits.
struct TObjectDialogKind {
  int32_t kind;
  const char* editName;
};
// Kept in the same order as the dialogs made in the constructor, because ObjectDialog pairs the
// two by index. EditObject indexes this array by TEFObject::TKind, so those values follow this
// order too.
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
  // Both tools take this object as their host; the cast reaches the private base from inside the
  // class.
  pointer_ = std::make_unique<TPointerTool>(static_cast<TPointerHost&>(*this));
  selector_ = std::make_unique<TSelectTool>(static_cast<TPointerHost&>(*this));
  // Building, Base, Unit, Vessel, Infantry: the order of ObjectDialogKinds.
  objectDialogs_ = {new TEFBuilding(window), new TEFBase(window), new TEFUnit(window), new TEFVessel(window),
                    new TEFInfant(window)};
  // The AI windows are captured by reference, so they must outlive the dialogs.
  for (TEFObject* d : objectDialogs_) d->showTrigger = [&ai](const std::string& name) { ai.ShowTriggerByName(name); };
  clearItem_ = AddMenuItem(this, nullptr, "Clear1", "C&lear", QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
    ToggleClearMode();
  });
  clearItem_->setCheckable(true);
  deleteItem_ = AddMenuItem(this, nullptr, "Deleteobjects1", "&Delete objects", QKeySequence(), [this] { DeleteObjects(); });

  TImageControl* screen = pane_.Screen();
  // A fresh seed each run, so random icons differ between sessions unless SeedBrush sets one.
  brushSeed_ = std::random_device()();
  screen->onPress = [this](QMouseEvent* e) {
    // With no current scenario the press is ignored. A press that the brush or fill takes goes no
    // further.
    if (!scenarios_.Current() || BrushPress(e)) return;
    const TPointerEvent p = PointerEvent(e, true, modernKeys_);
    if (Selecting(p)) {
      selector_->MouseDown(p);
      pointerCell_ = selector_->PointerCell();
    } else {
      pointer_->MouseDown(p);
      pointerCell_ = pointer_->PointerCell();
    }
    // The box is shown in pixels while the select tool holds one, and hidden otherwise.
    pane_.ShowSelectBox(selector_->Box() ? std::optional(CellsFrame(*selector_->Box())) : std::nullopt);
  };
  screen->onMove = [this](QMouseEvent* e) {
    // During a stroke every move goes to the brush, whatever the buttons. The screen redraws only
    // when StrokeTo reports a change.
    if (brush_) {
      const TPoint cell = CellAt(e);
      if (brush_->StrokeTo(cell.x, cell.y)) pane_.RequestScreenRedraw();
      return;
    }
    if (!scenarios_.Current()) return;
    const TPointerEvent p = PointerEvent(e, false, modernKeys_);
    // The select tool keeps moves only while the left button is held and it has a box or a drag
    // under way. Hovering and the other buttons go to the pointer tool.
    if (p.left && (selector_->Box() || selector_->Dragging())) {
      selector_->MouseMove(p);
      pointerCell_ = selector_->PointerCell();
    } else {
      pointer_->MouseMove(p);
      pointerCell_ = pointer_->PointerCell();
    }
    pane_.ShowSelectBox(selector_->Box() ? std::optional(CellsFrame(*selector_->Box())) : std::nullopt);
  };
  screen->onRelease = [this](QMouseEvent* e) {
    if (brush_) {
      // Only the left button's release ends the stroke; other releases are swallowed while it
      // lasts.
      if (e->button() == Qt::LeftButton) EndBrushStroke();
      return;
    }
    if (!scenarios_.Current()) return;
    // press is false here, but this is a release event, so PointerEvent reads the released button
    // and p.left means the left button went up.
    const TPointerEvent p = PointerEvent(e, false, modernKeys_);
    if (p.left && (selector_->Box() || selector_->Dragging())) selector_->MouseUp(p);
    else pointer_->MouseUp(p);
    pane_.ShowSelectBox(std::nullopt);
  };
  screen->onDoubleClick = [this](QMouseEvent* e) {
    // In Select mode the press that follows is all there is to a double click; with the brush or fill
    // on, the double click is their press (which follows it).
    if (scenarios_.Current() && !BrushTakes(e) && !Selecting(PointerEvent(e, true, modernKeys_)))
      pointer_->DoubleClick(PointerEvent(e, true, modernKeys_));
  };

  // A change keeps the tools' state but ends their gestures; a close (below) makes them forget as
  // well.
  connect(&scenarios_, &TOpenScenarios::aboutToChange, this, [this] {
    EndBrushStroke();
    pointer_->EndGestures();
    selector_->EndGestures();
    pane_.ShowSelectBox(std::nullopt);
  });
  connect(&scenarios_, &TOpenScenarios::aboutToClose, this, [this] {
    EndBrushStroke();
    pointer_->Forget();
    selector_->Forget();
    pane_.ShowSelectBox(std::nullopt);
  });
  // The random icons choice is offered for templates with several icons.
  connect(&modes_, &TModePanel::typeSelected, this, [this] {
    if (modes_.Mode() == TEditMode::Templates)
      modes_.SetRandomIconsOffered(OffersRandomIcons(*shapes_, modes_.SelectedType()));
  });
  // Opening a mode menu forgets a pick or delete that waits for a mode; choosing a mode does it.
  connect(&modes_, &TModePanel::modeMenuAboutToShow, this,
          [this] { pointer_->SetPendingAction(TPointerTool::TPending::None); });
  connect(&modes_, &TModePanel::modeChosen, this, [this] { pointer_->PerformPendingAction(); });
  // A second handler on typeSelected; it runs after the random-icons one, in connection order.
  connect(&modes_, &TModePanel::typeSelected, this, [this] { ReplaceTentativeType(); });
}

// The tools forget before the members they use are destroyed.
TMapEditing::~TMapEditing() {
  pointer_->Forget();
  selector_->Forget();
}

bool TMapEditing::Selecting(const TPointerEvent& e) const {
  // Ctrl does not keep the left button from selecting. With the modern keys, Ctrl+Shift has
  // already become Alt, so that press goes to the pointer tool.
  return modes_.Mode() == TEditMode::Select && e.left && !e.alt && !e.shift;
}

bool TMapEditing::Escape() {
  // Outside Select mode, Escape acts only while a box or a drag is under way. The box is hidden
  // whether or not the tool did anything.
  if (!scenarios_.Current() || (modes_.Mode() != TEditMode::Select && !selector_->Box() && !selector_->Dragging()))
    return false;
  const bool done = selector_->Escape();
  pane_.ShowSelectBox(std::nullopt);
  return done;
}

TPoint TMapEditing::CellAt(QMouseEvent* e) const {
  const QPoint at = e->position().toPoint();
  // Screen pixel to map pixel (through scroll and zoom), then map pixel to cell.
  return TPointerTool::CellOfPixel(TPointerTool::MapPixelAt(at.x(), at.y(), pane_.ScrollPosition(), pane_.View().ZoomPercent()));
}

bool TMapEditing::BrushTakes(const QMouseEvent* e) const {
  // Shift, Ctrl and Alt keep their meaning (scrolling, deleting, the block); so does clear mode.
  return scenarios_.Current() && modes_.Mode() == TEditMode::Templates &&
         modes_.TemplateTool() != TModePanel::TTemplateTool::Place && e->button() == Qt::LeftButton &&
         !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && !pointer_->ClearLocked();
}

bool TMapEditing::BrushPress(QMouseEvent* e) {
  if (!BrushTakes(e)) return false;
  TScenarioDocument* current = scenarios_.Current();
  const TModePanel::TTemplateTool tool = modes_.TemplateTool();
  const int32_t type = modes_.SelectedType();
  // With no type selected the press is still taken, so the pointer tool does not act on it.
  if (type < 0) return true;
  // A held placement or move ends before the brush edits the map.
  pointer_->EndGestures();
  auto brush = std::make_unique<TTemplateBrush>(*current, *shapes_);
  brush->RandomIcons = modes_.RandomIcons();
  // Post-increment: a brush seeded with 7 leaves 8 for the next stroke or fill.
  brush->Seed(brushSeed_++);
  const TPoint cell = CellAt(e);
  // A fill is done at once and its brush is dropped on return. The map redraws only when Fill
  // returns more than 0.
  if (tool == TModePanel::TTemplateTool::Fill) {
    if (brush->Fill(type, cell.x, cell.y) > 0) {
      pane_.RequestScreenRedraw();
      pane_.RequestRadarRedraw();
    }
    return true;
  }
  // The brush is kept in brush_ only when the stroke begins; moves and the left release then go to
  // it.
  if (brush->BeginStroke(type, cell.x, cell.y)) {
    brush_ = std::move(brush);
    pane_.RequestScreenRedraw();
  }
  return true;
}

void TMapEditing::EndBrushStroke() {
  if (!brush_) return;
  // brush_ is emptied before EndStroke, so a call back into EndBrushStroke during it finds no
  // stroke and returns.
  std::unique_ptr<TTemplateBrush> brush = std::move(brush_);
  brush->EndStroke();
  pane_.RequestScreenRedraw();
  pane_.RequestRadarRedraw();
}

const TTemplateShapes& TMapEditing::Shapes() { return *shapes_; }

TEFObject* TMapEditing::ObjectDialog(int32_t kind) const {
  // Relies on objectDialogs_ and ObjectDialogKinds sharing their order. A kind not in the table
  // gives null.
  for (size_t i = 0; i < objectDialogs_.size(); ++i)
    if (ObjectDialogKinds[i].kind == kind) return objectDialogs_[i];
  return nullptr;
}

void TMapEditing::ToggleClearMode() {
  pointer_->ToggleClearLocked();
  // The check mark is read back from the tool rather than flipped, so the two cannot drift apart.
  clearItem_->setChecked(pointer_->ClearLocked());
}

void TMapEditing::EndGestures() {
  EndBrushStroke();
  pointer_->EndGestures();
}

void TMapEditing::DeleteObjects() {
  TScenarioDocument* current = scenarios_.Current();
  if (!current) return;
  // A stroke or held placement ends before any object is removed.
  EndGestures();
  const int32_t mask = pane_.View().VisibleMask;
  if (current->View().BlockSelected) {
    // The redraw follows only when WithCurrent returns true.
    if (scenarios_.WithCurrent([mask](TScenarioDocument& d) { block::DeleteObjects(d, mask); })) {
      pane_.RequestScreenRedraw();
      pane_.RequestRadarRedraw();
    }
    return;
  }
  const TPoint cell = pointer_->PointerCell();
  // The cell index is row-major: cell (3, 2) gives 2 * ScenarioMapSize + 3. The search also uses
  // the pointer's sub-position.
  TMapObject* o = edits::FindCovering(current->Scenario(), mask & 0x3FF, cell.y * ScenarioMapSize + cell.x,
                                      pointer_->PointerSubPosition());
  if (!o) return;
  // A single WithCurrent call, so the removal is one undo step named "Delete".
  scenarios_.WithCurrent([o](TScenarioDocument& d) { edits::RemoveObject(d, "Delete", o); });
  pane_.RequestScreenRedraw();
  pane_.RequestRadarRedraw();
}

void TMapEditing::ReplaceTentativeType() {
  // A placement still held on the map takes the newly selected type.
  const int mode = modes_.Mode();
  // The range test takes Terrain through Infantry as consecutive values of TEditMode.
  if ((mode == TEditMode::Templates || (mode >= TEditMode::Terrain && mode <= TEditMode::Infantry)) &&
      pointer_->Tentative())
    pointer_->ReplaceTentative();
}

// The pointer tool's host calls below forward to the open scenarios, the mode panel or the map
// pane and add nothing of their own.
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
  // at is in the screen control's pixels; mapToGlobal turns it into desktop coordinates for the
  // choice menu.
  return modes_.ChooseKind(modes, pane_.Screen()->mapToGlobal(QPoint(at.x, at.y)));
}

void TMapEditing::EditObject(TMapObject* object) {
  TScenarioDocument* current = scenarios_.Current();
  if (!current || !object) return;
  TEFObject* dialog = ObjectDialog(object->Kind);
  if (!dialog) return;
  dialog->Fill(*object, current->Scenario(), cache_);
  // exec runs its own event loop, so the scenario may close meanwhile. Nothing is applied then,
  // nor when the dialog is cancelled.
  if (dialog->exec() != QDialog::Accepted || !scenarios_.Current()) return;
  std::unique_ptr<TMapObject> edited = dialog->Edited();
  if (!edited) return;
  // The undo name comes from the dialog's kind, used as an index into ObjectDialogKinds.
  const std::string name = ObjectDialogKinds[static_cast<int>(dialog->Kind())].editName;
  // A base entry is replaced together with the dialog's priority. Every other kind also passes its
  // settings on to later placements.
  if (dialog->Kind() == TEFObject::TKind::Base) {
    edits::EditBaseEntry(*current, name, object, std::move(edited), dialog->Priority());
  } else {
    const auto& h = static_cast<const THouseMapObject&>(*edited);
    // The edited house becomes the pointer's default. Units, ships and infantry also pass on their
    // facing and mission.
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
  // Drawn at once rather than after the redraw delay.
  block::SelectCorner(current->View(), column, row);
  pane_.DrawScreen();
}

void TMapEditing::BlockDeselect() {
  TScenarioDocument* current = scenarios_.Current();
  // Redraws only when Deselect reports that something was deselected.
  if (current && block::Deselect(current->View())) pane_.DrawScreen();
}
