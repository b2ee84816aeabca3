/*
 * Creates the AI pickers, list windows and forms once, all parented to the given window. It wires
 * them so each can open the other kind's list window by name. The two list windows are refilled
 * from the current scenario whenever the current document changes. After an edit they are refilled
 * only when its change flags include TChange::Ai.
 */
#include "editor/AiWindows.h"

#include "dialogs/TeamForm.h"
#include "dialogs/TeamPicker.h"
#include "dialogs/TriggerForm.h"
#include "dialogs/TriggerPicker.h"
#include "edit/EditHistory.h"
#include "edit/ScenarioDocument.h"
#include "editor/OpenScenarios.h"

TAiWindows::TAiWindows(TOpenScenarios& scenarios, QWidget* window)
    : QObject(window),
      TriggerPicker(new TFSTrigger(window)),
      TriggerList(new TFSTrigger(window)),
      TeamPicker(new TFSTeam(window)),
      TeamList(new TFSTeam(window)),
      TriggerForm(new TEFTrigger(window)),
      TeamForm(new TEFTeam(window)),
      scenarios_(scenarios) {
  setObjectName("AiWindows");
  TriggerList->setObjectName("FSTriggerView");
  TeamList->setObjectName("FSTeamView");
  TriggerList->SetViewMode("View triggers");
  TeamList->SetViewMode("View team types");

  // The lambdas capture this, so the windows call back into this object.
  const auto showTeam = [this](const std::string& name) { ShowTeamByName(name); };
  const auto showTrigger = [this](const std::string& name) { ShowTriggerByName(name); };
  for (TFSAiPicker* p : {static_cast<TFSAiPicker*>(TriggerPicker), static_cast<TFSAiPicker*>(TriggerList)})
    p->showOther = [showTeam] { showTeam(std::string()); };
  for (TFSAiPicker* p : {static_cast<TFSAiPicker*>(TeamPicker), static_cast<TFSAiPicker*>(TeamList)})
    p->showOther = [showTrigger] { showTrigger(std::string()); };
  TriggerForm->showTeam = showTeam;
  TriggerForm->showTrigger = showTrigger;
  TeamForm->showTrigger = showTrigger;

  connect(&scenarios_, &TOpenScenarios::currentChanged, this, [this] { RefillLists(); });
  // changes is a bit set; an edit without the Ai bit leaves the lists as they are.
  connect(&scenarios_, &TOpenScenarios::currentEdited, this, [this](int32_t changes) {
    if (changes & TChange::Ai) RefillLists();
  });
}

void TAiWindows::RefillLists() {
  // Both lists are filled from the same pointer, whatever CurrentScenario returns.
  const TScenario* s = scenarios_.CurrentScenario();
  TriggerList->Fill(s);
  TeamList->Fill(s);
}

void TAiWindows::ShowTriggerByName(const std::string& name) { TriggerList->ShowByName(name); }

void TAiWindows::ShowTeamByName(const std::string& name) { TeamList->ShowByName(name); }
