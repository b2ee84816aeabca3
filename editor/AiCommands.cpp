// The editor window's AI menu: the TeamTypes and Triggers loops (picker, then editor, until Cancel),
// the list windows that other dialogs bring up at a named item, and their refilling. Every confirmed
// New, Edit or Delete is one edit of the scenario (edit/AiEdits.h).
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include "dialogs/ObjectForms.h"
#include "dialogs/TeamForm.h"
#include "dialogs/TeamPicker.h"
#include "dialogs/TriggerForm.h"
#include "dialogs/TriggerPicker.h"
#include "edit/AiEdits.h"
#include "edit/AiTexts.h"
#include "edit/ScenarioDocument.h"
#include "editor/AiWindows.h"
#include "editor/EditForm.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

// Undo names of the loops' edits.
const char* const NewTriggerName = "New trigger";
const char* const EditTriggerName = "Edit trigger";
const char* const DeleteTriggerName = "Delete trigger";
const char* const NewTeamName = "New team type";
const char* const EditTeamName = "Edit team type";
const char* const DeleteTeamName = "Delete team type";

// What the loop needs of one kind: its windows and operations.
template <class TItem>
struct TLoopKind {
  // The modal chooser shown at the top of every pass.
  TFSAiPicker* picker;
  TFSAiPicker* list;
  std::unique_ptr<TItem> (*create)();
  // Looks up a picker entry in the scenario; a null result ends the loop.
  TItem* (*ofEntry)(const TScenario&, const std::string&);
  std::function<bool(const TItem&, const TScenario&)> edit;  // fill, show; true on OK
  std::function<void(TItem&)> write;
  void (*add)(TScenarioDocument&, const std::string&, std::unique_ptr<TItem>);
  void (*change)(TScenarioDocument&, const std::string&, TItem*, const TItem&);
  bool (*remove)(TScenarioDocument&, const std::string&, TItem*);
  // Undo names passed to add, change and remove.
  const char *newName, *editName, *deleteName;
};

// Is the item still one of the scenario's objects?
bool InScenario(const TScenario& s, const TIniObject* o) { return o && s.Objects.IndexOf(const_cast<TIniObject*>(o)) >= 0; }

// One pass per picker choice: Yes creates, Ok edits the chosen entry, No deletes it, and any other
// result returns. The scenario is only written through add, change and remove.
template <class TItem>
void RunLoop(TScenarioDocument& document, const TLoopKind<TItem>& k) {
  TScenario& s = document.Scenario();
  std::string current;
  for (;;) {
    k.picker->Fill(&s);
    if (k.picker->List->count() > 0) k.picker->SelectAfter(current);
    const TModalResult choice = k.picker->Choose();
    if (choice != TModalResult::Ok && choice != TModalResult::Yes && choice != TModalResult::No) return;
    std::unique_ptr<TItem> fresh;
    TItem* item = nullptr;
    // Here only fresh holds the new item; the form edits it before it ever joins the scenario.
    if (choice == TModalResult::Yes) {
      fresh = k.create();
      item = fresh.get();
    } else {
      const std::string entry = k.picker->SelectedEntry();
      if (entry.empty()) return;
      item = k.ofEntry(s, entry);
      if (!item) return;
    }
    current = item->Name;
    if (choice == TModalResult::No) {
      k.remove(document, k.deleteName, item);
    } else if (k.edit(*item, s)) {
      if (fresh) {
        k.write(*fresh);
        current = fresh->Name;
        k.add(document, k.newName, std::move(fresh));
      } else {
        TItem edited = *item;
        k.write(edited);
        // change decides what happens to the original; the loop only passes it along with the
        // edited copy.
        k.change(document, k.editName, item, edited);
      }
    }
    if (InScenario(s, item)) current = item->Name;
    // Refilled even when nothing changed, so the view list matches the scenario after every pass.
    k.list->Fill(&s);
  }
}

}  // namespace

// Creates the six AI windows parented to the form and cross-links them, so each can bring up the
// other kind's list window. It then inserts the AI menu and connects the double-click on list box
// 10. blockMenu_ is dereferenced here and must already exist; only the object dialogs already in
// objectDialogs_ get the trigger link.
void TEditForm::BuildAi() {
  ai_ = new TAiWindows(this);
  ai_->TriggerPicker = new TFSTrigger(this);
  ai_->TriggerList = new TFSTrigger(this);
  ai_->TeamPicker = new TFSTeam(this);
  ai_->TeamList = new TFSTeam(this);
  ai_->TriggerForm = new TEFTrigger(this);
  ai_->TeamForm = new TEFTeam(this);
  ai_->TriggerList->setObjectName("FSTriggerView");
  ai_->TeamList->setObjectName("FSTeamView");
  ai_->TriggerList->SetViewMode("View triggers");
  ai_->TeamList->SetViewMode("View team types");

  // Both helpers go through ai_, so the windows created above must exist before either is called.
  const auto showTeam = [this](const std::string& name) { ShowTeamByName(name); };
  const auto showTrigger = [this](const std::string& name) { ShowTriggerByName(name); };
  // A trigger window's showOther opens the team-type list, and a team window's opens the trigger
  // list, each with an empty name.
  for (TFSAiPicker* p : {static_cast<TFSAiPicker*>(ai_->TriggerPicker), static_cast<TFSAiPicker*>(ai_->TriggerList)})
    p->showOther = [showTeam] { showTeam(std::string()); };
  for (TFSAiPicker* p : {static_cast<TFSAiPicker*>(ai_->TeamPicker), static_cast<TFSAiPicker*>(ai_->TeamList)})
    p->showOther = [showTrigger] { showTrigger(std::string()); };
  ai_->TriggerForm->showTeam = showTeam;
  ai_->TriggerForm->showTrigger = showTrigger;
  ai_->TeamForm->showTrigger = showTrigger;
  // Every object dialog can bring up the trigger list at a named trigger.
  for (TEFObject* d : objectDialogs_) d->showTrigger = showTrigger;

  // "&AI" follows "&Block" (and comes before the menus after it).
  QMenuBar* bar = menuBar();
  aiMenu_ = new QMenu("&AI", this);
  aiMenu_->setObjectName("AI1");
  const QList<QAction*> items = bar->actions();
  // Example: with bar items File, Edit, Block, View, block is 2 and the AI menu goes in before
  // View at 3. If Block is last or not found, the menu is appended instead.
  const qsizetype block = items.indexOf(blockMenu_->menuAction());
  if (block >= 0 && block + 1 < items.size()) bar->insertMenu(items[block + 1], aiMenu_);
  else bar->addMenu(aiMenu_);
  AddItem(aiMenu_, "TeamTypes1", "&TeamTypes", QKeySequence(), [this] { TeamTypes1Click(); });
  AddItem(aiMenu_, "Triggers1", "T&riggers", QKeySequence(), [this] { Triggers1Click(); });

  // Double-clicking a name in list box 10 opens the trigger list at that name.
  connect(ListBox(10), &QListWidget::itemDoubleClicked, this, [this] { ListBox10DblClick(); });
}

// Returns early when BuildAi has not run; with no current document both lists are filled from a
// null scenario.
void TEditForm::RefillAiLists() {
  if (!ai_) return;
  const TScenario* s = CurrentDocument() ? &CurrentDocument()->Scenario() : nullptr;
  ai_->TriggerList->Fill(s);
  ai_->TeamList->Fill(s);
}

void TEditForm::ShowTriggerByName(const std::string& name) { ai_->TriggerList->ShowByName(name); }

void TEditForm::ShowTeamByName(const std::string& name) { ai_->TeamList->ShowByName(name); }

void TEditForm::ListBox10DblClick() {
  const QListWidgetItem* item = ListBox(10)->currentItem();
  // Needs an open document and a current item that is also selected; otherwise the double-click
  // does nothing.
  if (!CurrentDocument() || !item || !item->isSelected()) return;
  // The entry's text, as Latin-1 bytes, is used as the trigger name.
  ShowTriggerByName(item->text().toLatin1().toStdString());
}

// Runs the trigger loop on the current document with the trigger windows from BuildAi, after
// EndGestures.
void TEditForm::Triggers1Click() {
  if (!CurrentDocument()) return;
  EndGestures();
  TEFTrigger* form = ai_->TriggerForm;
  TLoopKind<TTrigger> k{ai_->TriggerPicker,
                        ai_->TriggerList,
                        &ai::NewTrigger,
                        &ai::TriggerOfEntry,
                        [form](const TTrigger& t, const TScenario& s) {
                          form->Fill(t, s);
                          return form->exec() == QDialog::Accepted;
                        },
                        [form](TTrigger& t) { form->Write(t); },
                        &ai::AddTrigger,
                        &ai::EditTrigger,
                        &ai::DeleteTrigger,
                        NewTriggerName,
                        EditTriggerName,
                        DeleteTriggerName};
  // The loop works on this one document for its whole run.
  RunLoop(*CurrentDocument(), k);
}

// Same steps as Triggers1Click, with the team-type windows and the ai:: team operations.
void TEditForm::TeamTypes1Click() {
  if (!CurrentDocument()) return;
  EndGestures();
  TEFTeam* form = ai_->TeamForm;
  TLoopKind<TTeamType> k{ai_->TeamPicker,
                         ai_->TeamList,
                         &ai::NewTeamType,
                         &ai::TeamOfEntry,
                         [form](const TTeamType& t, const TScenario& s) {
                           form->Fill(t, s);
                           return form->exec() == QDialog::Accepted;
                         },
                         [form](TTeamType& t) { form->Write(t); },
                         &ai::AddTeamType,
                         &ai::EditTeamType,
                         &ai::DeleteTeamType,
                         NewTeamName,
                         EditTeamName,
                         DeleteTeamName};
  RunLoop(*CurrentDocument(), k);
}
