/*
 * Builds the AI menu and runs the editing loops for triggers and team types on the current
 * scenario document. One template, RunLoop, serves both kinds. It is driven by a TLoopKind that
 * bundles the picker, the list window, the form callbacks and the ai:: operations of one kind, so
 * EditTriggers and EditTeamTypes differ only in that bundle. Every change reaches the document
 * through ai::Add, Edit or Delete with an undo name. EditOne serves the logic graph's
 * editRequested signal: it makes the object's document current and opens the matching form once,
 * outside any loop.
 */
#include "editor/AiActions.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <functional>
#include <memory>

#include "dialogs/TeamForm.h"
#include "dialogs/TeamPicker.h"
#include "dialogs/TriggerForm.h"
#include "dialogs/TriggerPicker.h"
#include "edit/AiEdits.h"
#include "edit/AiTexts.h"
#include "edit/ScenarioDocument.h"
#include "editor/AiWindows.h"
#include "editor/LogicGraphWindow.h"
#include "editor/OpenScenarios.h"
#include "qtutil/MenuItems.h"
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
  // The modal window shown at the start of each pass; its result decides the action.
  TFSAiPicker* picker;
  // Refilled after every pass, so the separate list window follows what the loop changed.
  TFSAiPicker* list;
  // Makes the default item for New; the loop owns it until add takes it.
  std::unique_ptr<TItem> (*create)();
  TItem* (*ofEntry)(const TScenario&, const std::string&);
  std::function<bool(const TItem&, const TScenario&)> edit;  // fill, show; true on OK
  std::function<void(TItem&)> write;
  void (*add)(TScenarioDocument&, const std::string&, std::unique_ptr<TItem>);
  // Gets the item in the scenario together with its edited copy; the loop itself never writes into
  // the original.
  void (*change)(TScenarioDocument&, const std::string&, TItem*, const TItem&);
  bool (*remove)(TScenarioDocument&, const std::string&, TItem*);
  const char *newName, *editName, *deleteName;
};

// Is the item still one of the scenario's objects?
bool InScenario(const TScenario& s, const TIniObject* o) { return o && s.Objects.IndexOf(const_cast<TIniObject*>(o)) >= 0; }

// Repeats pick, then act, until the picker returns anything but Ok, Yes or No: Yes makes a new
// item, No deletes the selected one, Ok edits it. current carries the name of the last item
// handled from one pass to the next.
template <class TItem>
void RunLoop(TScenarioDocument& document, const TLoopKind<TItem>& k) {
  TScenario& s = document.Scenario();
  std::string current;
  for (;;) {
    k.picker->Fill(&s);
    // The last handled name is handed to SelectAfter only when the list has entries; on the first
    // pass that name is empty.
    if (k.picker->List->count() > 0) k.picker->SelectAfter(current);
    const TModalResult choice = k.picker->Choose();
    if (choice != TModalResult::Ok && choice != TModalResult::Yes && choice != TModalResult::No) return;
    std::unique_ptr<TItem> fresh;
    TItem* item = nullptr;
    if (choice == TModalResult::Yes) {
      fresh = k.create();
      item = fresh.get();
    } else {
      const std::string entry = k.picker->SelectedEntry();
      // A missing selection, or an entry the scenario no longer holds, ends the whole loop rather
      // than just this pass.
      if (entry.empty()) return;
      item = k.ofEntry(s, entry);
      if (!item) return;
    }
    // Taken before the action, so after a delete the removed item's name still reaches SelectAfter
    // on the next pass.
    current = item->Name;
    if (choice == TModalResult::No) {
      k.remove(document, k.deleteName, item);
    } else if (k.edit(*item, s)) {
      if (fresh) {
        // The name is read again after Write, because the form may have renamed the item; fresh is
        // empty after the move.
        k.write(*fresh);
        current = fresh->Name;
        k.add(document, k.newName, std::move(fresh));
      } else {
        // The form writes into a copy, and change receives both the live item and that copy.
        TItem edited = *item;
        k.write(edited);
        k.change(document, k.editName, item, edited);
      }
    }
    // Only an item still in the scenario refreshes the name; for a new item whose form was
    // cancelled it stays as set above, since that item was never added.
    if (InScenario(s, item)) current = item->Name;
    k.list->Fill(&s);
  }
}

}  // namespace

// Three items call the two loops and show the graph window, and the graph's editRequested goes
// straight to EditOne. The menu's visibility is handed to ShowWhileOpen.
TAiActions::TAiActions(TOpenScenarios& scenarios, TAiWindows& windows, TLogicGraphWindow& graph, QWidget* window)
    : QObject(window), scenarios_(scenarios), windows_(windows) {
  setObjectName("AiActions");
  menu_ = new QMenu("&AI", window);
  menu_->setObjectName("AI1");
  AddMenuItem(this, menu_, "TeamTypes1", "&TeamTypes", QKeySequence(), [this] { EditTeamTypes(); });
  AddMenuItem(this, menu_, "Triggers1", "T&riggers", QKeySequence(), [this] { EditTriggers(); });
  // graph is captured by reference, so it must outlive this menu item.
  AddMenuItem(this, menu_, "Logicgraph1", "&Logic graph", QKeySequence(), [&graph] { graph.Show(); });
  connect(&graph, &TLogicGraphWindow::editRequested, this, &TAiActions::EditOne);
  scenarios_.ShowWhileOpen(menu_->menuAction());
}

void TAiActions::EditTriggers() {
  // The form's Fill and exec make up the edit step, and its Write later fills the new item or the
  // copy.
  TEFTrigger* form = windows_.TriggerForm;
  const TLoopKind<TTrigger> k{windows_.TriggerPicker,
                              windows_.TriggerList,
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
  // k lives in this stack frame, and the lambda captures it by reference.
  scenarios_.WithCurrent([&k](TScenarioDocument& d) { RunLoop(d, k); });
}

void TAiActions::EditTeamTypes() {
  TEFTeam* form = windows_.TeamForm;
  const TLoopKind<TTeamType> k{windows_.TeamPicker,
                               windows_.TeamList,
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
  scenarios_.WithCurrent([&k](TScenarioDocument& d) { RunLoop(d, k); });
}

// Does nothing for a document that is no longer open; otherwise it makes that document current
// first, so WithCurrent works on it.
void TAiActions::EditOne(TScenarioDocument* document, const TIniObject* object) {
  if (!scenarios_.IsOpen(document)) return;
  if (scenarios_.Current() != document) scenarios_.SetCurrent(document);
  scenarios_.WithCurrent([&](TScenarioDocument& d) {
    TScenario& s = d.Scenario();
    // The object may have been removed since the graph asked; a pointer that is not among the
    // scenario's objects is ignored.
    if (!InScenario(s, object)) return;
    auto* item = const_cast<TIniObject*>(object);
    // The object's dynamic type picks the form; any other kind of object is left alone.
    if (auto* trigger = dynamic_cast<TTrigger*>(item)) {
      TEFTrigger* form = windows_.TriggerForm;
      form->Fill(*trigger, s);
      if (form->exec() != QDialog::Accepted) return;
      // As in the loop, the form writes into a copy, and EditTrigger gets the live trigger and
      // that copy.
      TTrigger edited = *trigger;
      form->Write(edited);
      ai::EditTrigger(d, EditTriggerName, trigger, edited);
    } else if (auto* team = dynamic_cast<TTeamType*>(item)) {
      TEFTeam* form = windows_.TeamForm;
      form->Fill(*team, s);
      if (form->exec() != QDialog::Accepted) return;
      TTeamType edited = *team;
      form->Write(edited);
      ai::EditTeamType(d, EditTeamName, team, edited);
    }
  });
}
