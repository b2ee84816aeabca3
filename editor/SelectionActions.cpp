/*
 * Builds the Edit menu's selection and find commands and the selection counts label, and applies
 * each command to the current scenario through scenarios_.WithCurrent. UpdateItems sets which
 * actions are enabled. It runs when the current scenario changes, when a document changes, when a
 * watched document's selection changes, and after find, cut and copy. resultsOf_ names the
 * document the find results window was last filled for. It is set by Find, moved by a change of
 * the current scenario while the window is shown, and cleared when that document closes or no
 * scenario is current. Modal dialogs re-check the current scenario before applying.
 */
#include "editor/SelectionActions.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include "core/Messages.h"
#include "dialogs/FindForm.h"
#include "dialogs/FindResultsForm.h"
#include "dialogs/MassEditForm.h"
#include "dialogs/ReplaceTypeForm.h"
#include "dialogs/SelectQueryForm.h"
#include "dialogs/TeamPicker.h"
#include "dialogs/TriggerPicker.h"
#include "edit/AiTexts.h"
#include "edit/FindObjects.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/Selection.h"
#include "edit/SelectionEdits.h"
#include "editor/AiWindows.h"
#include "editor/MapEditing.h"
#include "editor/MapPane.h"
#include "editor/ModePanel.h"
#include "editor/OpenScenarios.h"
#include "qtutil/Latin1.h"
#include "qtutil/MenuItems.h"
#include "scenario/MapObject.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

// An empty selection gives an empty string, so the status bar label shows nothing instead of zero
// counts.
QString CountsText(const TSelection& selection) {
  return selection.Empty() ? QString() : "Selected: " + Latin1(selection.Counts().Text());
}

}  // namespace

// The clip is owned here and outlives every document, so a cut or copy from one scenario can be
// pasted into another if selection::CanPaste allows it.
TSelectionActions::TSelectionActions(TOpenScenarios& scenarios, TMapPane& pane, TModePanel& modes,
                                     TMapEditing& editing, TAiWindows& ai, TGrData& cache, QMenu* editMenu,
                                     QMainWindow* window)
    : QObject(window),
      scenarios_(scenarios),
      pane_(pane),
      modes_(modes),
      editing_(editing),
      cache_(cache),
      window_(window),
      clip_(std::make_unique<selection::TObjectClip>()) {
  setObjectName("SelectionActions");
  QMenu* m = editMenu;
  m->addSeparator();
  all_ = AddMenuItem(this, m, "SelectAll1", "Select &all", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { SelectAll(); });
  none_ = AddMenuItem(this, m, "SelectNone1", "Select &none", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { SelectNone(); });
  invert_ = AddMenuItem(this, m, "InvertSelection1", "&Invert selection", QKeySequence(Qt::CTRL | Qt::Key_I),
                        [this] { Invert(); });
  query_ = AddMenuItem(this, m, "SelectQuery1", "&Select...", QKeySequence(Qt::CTRL | Qt::Key_E),
                       [this] { SelectByDescription(); });
  m->addSeparator();
  find_ = AddMenuItem(this, m, "Find1", "&Find...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [this] { Find(); });
  next_ = AddMenuItem(this, m, "FindNext1", "Find ne&xt", QKeySequence(Qt::Key_F6), [this] { FindNext(true); });
  previous_ = AddMenuItem(this, m, "FindPrevious1", "Find &previous", QKeySequence(Qt::SHIFT | Qt::Key_F6),
                          [this] { FindNext(false); });
  m->addSeparator();
  cut_ = AddMenuItem(this, m, "CutSelection1", "Cu&t selection", QKeySequence(Qt::CTRL | Qt::Key_X),
                     [this] { CutSelection(); });
  copy_ = AddMenuItem(this, m, "CopySelection1", "&Copy selection", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                      [this] { CopySelection(); });
  paste_ = AddMenuItem(this, m, "PasteSelection1", "Paste selectio&n", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
                       [this] { PasteSelection(); });
  delete_ = AddMenuItem(this, m, "DeleteSelection1", "&Delete selection", QKeySequence(Qt::Key_Delete),
                        [this] { DeleteSelection(); });
  massEdit_ = AddMenuItem(this, m, "MassEdit1", "&Mass edit...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
                          [this] { MassEdit(); });
  replace_ = AddMenuItem(this, m, "ReplaceType1", "&Replace type...", QKeySequence(Qt::CTRL | Qt::Key_R),
                         [this] { ReplaceType(); });
  // A window shortcut fires while any widget of the main window has focus, not only while the
  // menu's owner does.
  for (QAction* item : {all_, none_, invert_, query_, find_, next_, previous_, cut_, copy_, paste_, delete_, massEdit_,
                        replace_})
    item->setShortcutContext(Qt::WindowShortcut);

  // The status bar is hidden until a scenario becomes current; the currentChanged handler shows it
  // again.
  counts_ = new QLabel(window);
  counts_->setObjectName("SelectionCounts");
  window->statusBar()->addPermanentWidget(counts_);
  window->statusBar()->hide();

  // Double-clicking or activating a match calls GoTo, which ignores matches unless the results
  // belong to the current document.
  results_ = new TFindResultsForm(window);
  results_->onActivate = [this](const TFindMatch& match) { GoTo(match); };
  // The next and previous keys work in the results window too.
  results_->addAction(next_);
  results_->addAction(previous_);

  // The pickers hand over their list entry text; the Select* methods look it up in the current
  // scenario, so an entry with no match leaves the selection unchanged.
  ai.TriggerPicker->selectUsers = [this](const std::string& entry) { SelectTriggerUsers(entry); };
  ai.TeamPicker->selectUsers = [this](const std::string& entry) { SelectTeamUsers(entry); };

  // Every opened document gets a selection listener, so counts and enabled items follow selection
  // changes made anywhere, not only through these actions.
  connect(&scenarios_, &TOpenScenarios::added, this, [this](TScenarioDocument* d) { Watch(d); });
  connect(&scenarios_, &TOpenScenarios::currentChanged, this, [this](TScenarioDocument* d) {
    window_->statusBar()->setVisible(d != nullptr);
    // The results window follows the current scenario: the same find, run on it.
    if (d && results_->isVisible() && resultsOf_ != d) {
      results_->ShowResults(d->Scenario(), results_->Results().Query(), false);
      resultsOf_ = d;
    } else if (!d) {
      results_->hide();
      resultsOf_ = nullptr;
    }
    SelectionChanged(d);
  });
  connect(&scenarios_, &TOpenScenarios::documentChanged, this, [this](TScenarioDocument* d) {
    // A change to the document behind the results refreshes the matches only while it is also
    // current; otherwise the list would show cells of a scenario the map is not displaying.
    if (d == resultsOf_ && d == scenarios_.Current()) results_->Refresh(d->Scenario());
    UpdateItems();
  });
  // resultsOf_ is dropped before the document goes, so the pointer comparisons elsewhere never
  // meet a closed document.
  connect(&scenarios_, &TOpenScenarios::aboutToClose, this, [this](TScenarioDocument* d) {
    if (d == resultsOf_) {
      results_->hide();
      resultsOf_ = nullptr;
    }
  });
  // No scenario is open yet, so this leaves only the actions that need none enabled.
  UpdateItems();
}

TSelectionActions::~TSelectionActions() = default;

void TSelectionActions::Watch(TScenarioDocument* document) {
  // The selection lives as long as its document; its listener goes with it.
  document->Selection().AddListener([this, document] { SelectionChanged(document); });
}

// The currentChanged handler also calls this with nullptr when the last scenario closes; Current()
// is then null too, so the label is cleared rather than skipped.
void TSelectionActions::SelectionChanged(TScenarioDocument* document) {
  if (document != scenarios_.Current()) return;
  counts_->setText(document ? CountsText(document->Selection()) : QString());
  pane_.RequestScreenRedraw();
  UpdateItems();
}

// Find next stays enabled whenever a scenario is open because FindNext falls back to the Find
// dialog when there are no results for it. Find previous needs actual matches in the current
// document.
void TSelectionActions::UpdateItems() {
  const TScenarioDocument* d = scenarios_.Current();
  const bool open = d != nullptr;
  const bool some = open && !d->Selection().Empty();
  for (QAction* item : {all_, none_, invert_, query_, find_}) item->setEnabled(open);
  for (QAction* item : {cut_, copy_, delete_, massEdit_, replace_}) item->setEnabled(some);
  none_->setEnabled(some);
  paste_->setEnabled(open && selection::CanPaste(*d, *clip_));
  const bool matches = open && resultsOf_ == d && results_->Results().Count() > 0;
  next_->setEnabled(open);
  previous_->setEnabled(matches);
}

int32_t TSelectionActions::VisibleMask() const { return pane_.View().VisibleMask; }

// Returning false leaves the key to the window's other handlers. Escape is checked before the
// modifier test, so only a bare Escape reaches editing_. The arrows also accept KeypadModifier
// because keypad arrows carry it. An empty selection lets the arrows through unhandled.
bool TSelectionActions::Key(int key, Qt::KeyboardModifiers modifiers) {
  TScenarioDocument* d = scenarios_.Current();
  if (!d || modes_.Mode() != TEditMode::Select) return false;
  if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) return editing_.Escape();
  if (modifiers != Qt::NoModifier && modifiers != Qt::KeypadModifier) return false;
  int dx = 0, dy = 0;
  switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
  }
  if (d->Selection().Empty()) return false;
  // One press moves by one cell, e.g. Left gives dx -1, dy 0.
  scenarios_.WithCurrent([dx, dy](TScenarioDocument& doc) { selection::Move(doc, dx, dy); });
  return true;
}

// Select all and Invert pass the pane's VisibleMask, so the selection follows what the view is set
// to show.
void TSelectionActions::SelectAll() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) { d.Selection().SelectAll(VisibleMask()); });
}

void TSelectionActions::SelectNone() {
  scenarios_.WithCurrent([](TScenarioDocument& d) { d.Selection().Clear(); });
}

void TSelectionActions::Invert() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) { d.Selection().Invert(VisibleMask()); });
}

void TSelectionActions::SelectByDescription() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    TSelectQueryForm form(window_);
    form.Fill(d, &cache_);
    // exec runs an event loop in which the current scenario may change; the query is then dropped
    // instead of being applied to a document that is no longer shown.
    if (form.exec() != QDialog::Accepted || scenarios_.Current() != &d) return;
    const std::vector<TMapObject*> found = MatchingObjects(d.Scenario(), form.Query());
    d.Selection().Set(found);
    if (found.empty()) ShowMessage("No object matches.", "Select");
  });
}

void TSelectionActions::Find() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    // The find dialog is created once and reused, so it keeps its fields between searches; when
    // results exist, their query is loaded into it first.
    if (!findForm_) findForm_ = new TFindForm(window_);
    if (resultsOf_) findForm_->SetQuery(results_->Results().Query());
    if (findForm_->exec() != QDialog::Accepted || scenarios_.Current() != &d) return;
    // resultsOf_ is set before UpdateItems so Find previous is enabled as soon as the new results
    // have any matches.
    resultsOf_ = &d;
    results_->ShowResults(d.Scenario(), findForm_->Query());
    UpdateItems();
  });
}

void TSelectionActions::FindNext(bool forward) {
  TScenarioDocument* d = scenarios_.Current();
  if (!d) return;
  // Nothing found yet in this scenario: the key asks what to find.
  if (resultsOf_ != d) {
    Find();
    return;
  }
  if (forward) results_->Next();
  else results_->Previous();
}

void TSelectionActions::GoTo(const TFindMatch& match) {
  TScenarioDocument* d = scenarios_.Current();
  if (!d || d != resultsOf_ || !match.Object) return;
  scenarios_.WithCurrent([&match](TScenarioDocument& doc) { doc.Selection().Set({match.Object}); });
  // Cell is a row-major index; with a size of 64, cell 130 would be column 2, row 2.
  pane_.CenterViewOn(match.Cell % ScenarioMapSize, match.Cell / ScenarioMapSize);
  pane_.RequestScreenRedraw();
  pane_.RequestRadarRedraw();
}

void TSelectionActions::CutSelection() {
  // UpdateItems follows because filling the clip changes whether Paste is enabled, and the clip
  // has no listener of its own.
  scenarios_.WithCurrent([this](TScenarioDocument& d) { selection::Cut(d, *clip_); });
  UpdateItems();
}

void TSelectionActions::CopySelection() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) { selection::Copy(d, *clip_); });
  UpdateItems();
}

void TSelectionActions::PasteSelection() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    if (!selection::CanPaste(d, *clip_)) return;
    // At the pointer; before the pointer came over the map, at the top-left cell of the view.
    const TPoint view = pane_.ScrollPosition();
    // The scroll position is in pixels; for example, a scroll of (250, 100) with 24-pixel cells
    // gives cell (10, 4).
    const TPoint at = editing_.PointerCell().value_or(TPoint{view.x / CellPixels, view.y / CellPixels});
    selection::Paste(d, *clip_, at.x, at.y);
  });
}

void TSelectionActions::DeleteSelection() {
  scenarios_.WithCurrent([](TScenarioDocument& d) { selection::Delete(d); });
}

void TSelectionActions::MassEdit() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    // The action is disabled on an empty selection, but the method is public and can be called
    // directly.
    if (d.Selection().Empty()) return;
    TMassEditForm form(window_);
    form.Fill(d);
    if (form.exec() != QDialog::Accepted || scenarios_.Current() != &d) return;
    selection::MassEdit(d, form.Changes());
  });
}

void TSelectionActions::ReplaceType() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    TReplaceTypeForm form(window_);
    // Fill reports false when no selected object has a type; the message is shown and the dialog
    // never opens.
    if (!form.Fill(d, &cache_)) {
      ShowMessage("The selection holds no objects that have a type.", "Replace type");
      return;
    }
    if (form.exec() != QDialog::Accepted || scenarios_.Current() != &d) return;
    const selection::TReplaceResult r = selection::ReplaceType(d, form.Kind(), form.Type());
    // Refused counts the objects ReplaceType left unchanged; the rest have already been replaced.
    if (r.Refused > 0)
      ShowMessage(std::to_string(r.Refused) + " of the objects keep their type: with the new one they would " +
                      "reach beyond the map or overlap another structure.",
                  "Replace type");
  });
}

void TSelectionActions::SelectTriggerUsers(const std::string& entry) {
  TScenarioDocument* d = scenarios_.Current();
  if (!d) return;
  if (const TTrigger* t = ai::TriggerOfEntry(d->Scenario(), entry))
    d->Selection().Set(TriggerMapUsers(d->Scenario(), t->Name));
}

void TSelectionActions::SelectTeamUsers(const std::string& entry) {
  TScenarioDocument* d = scenarios_.Current();
  if (!d) return;
  if (const TTeamType* t = ai::TeamOfEntry(d->Scenario(), entry)) d->Selection().Set(TeamMapUsers(d->Scenario(), *t));
}
