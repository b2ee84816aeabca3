/*
 * Provides the editor window's settings commands: the New scenario item, the Ini menu and text
 * mode, all working through the TEditForm that owns this object. Each dialog form is created on
 * first use and then reused with form_ as parent. Each handler takes the current document, ends
 * any map gestures, and runs one edit through edit/IniEdits.h or builds a new document. Text mode
 * applies the edited text and routes its load messages through the tools commands.
 */
#include "editor/SettingsCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "dialogs/BasicForm.h"
#include "dialogs/HousesForm.h"
#include "dialogs/NewScenarioForm.h"
#include "core/Messages.h"
#include "dialogs/TextForm.h"
#include "edit/IniEdits.h"
#include "edit/LineBreaks.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioSaving.h"
#include "editor/ToolsCommands.h"
#include "editor/EditForm.h"
#include "scenario/Scenario.h"

TSettingsCommands::TSettingsCommands(TEditForm& form) : QObject(&form), form_(form) {
  setObjectName("SettingsCommands");
}

QAction* TSettingsCommands::AddNewScenarioItem(QMenu* fileMenu) {
  newItem_ = fileMenu->addAction("&New scenario");
  newItem_->setObjectName("Newscenario1");
  connect(newItem_, &QAction::triggered, this, [this] { Newscenario1Click(); });
  return newItem_;
}

QMenu* TSettingsCommands::AddIniMenu(QMenuBar* bar) {
  iniMenu_ = bar->addMenu("&Ini");
  iniMenu_->setObjectName("Ini1");
  QAction* houses = iniMenu_->addAction("&Houses");
  houses->setObjectName("Houses1");
  connect(houses, &QAction::triggered, this, [this] { Houses1Click(); });
  QAction* basic = iniMenu_->addAction("&Basic");
  basic->setObjectName("Basic1");
  connect(basic, &QAction::triggered, this, [this] { Basic1Click(); });
  return iniMenu_;
}

// Visibility and enabled state move together. With MaxOpenScenarios at 9, eight open scenarios
// still show New scenario and nine hide it, and the Ini menu disappears when none is open. Either
// part is skipped if its Add method has not run.
void TSettingsCommands::UpdateMenus(int openCount) {
  if (newItem_) {
    newItem_->setVisible(openCount < TEditForm::MaxOpenScenarios);
    newItem_->setEnabled(openCount < TEditForm::MaxOpenScenarios);
  }
  if (iniMenu_) {
    iniMenu_->menuAction()->setVisible(openCount > 0);
    iniMenu_->menuAction()->setEnabled(openCount > 0);
  }
}

THouseForm& TSettingsCommands::HouseForm() {
  if (!houseForm_) houseForm_ = new THouseForm(&form_);
  return *houseForm_;
}

TEFBasic& TSettingsCommands::BasicForm() {
  if (!basicForm_) basicForm_ = new TEFBasic(&form_);
  return *basicForm_;
}

TEFNew& TSettingsCommands::NewForm() {
  if (!newForm_) newForm_ = new TEFNew(&form_);
  return *newForm_;
}

TEFText& TSettingsCommands::TextForm() {
  if (!textForm_) textForm_ = new TEFText(&form_);
  return *textForm_;
}

void TSettingsCommands::Houses1Click() {
  TScenarioDocument* document = form_.CurrentDocument();
  if (!document) return;
  // Gestures are ended first so a drag in progress on the map is not left half done while the
  // modal dialog runs and edits the scenario.
  form_.EndGestures();
  edits::EditHouses(*document, [this](THouseSettingsList& houses) { return HouseForm().Execute(houses); });
}

void TSettingsCommands::Basic1Click() {
  TScenarioDocument* document = form_.CurrentDocument();
  if (!document) return;
  form_.EndGestures();
  // The caption follows the new title through the document's change notice.
  edits::EditBasic(*document, [this](TBasicValues& values) { return BasicForm().Execute(values); });
}

void TSettingsCommands::Newscenario1Click() {
  // The limit is checked again here because the slot can be called directly, not only from the
  // menu item UpdateMenus hides.
  if (form_.OpenCount() >= TEditForm::MaxOpenScenarios) return;
  QString fileName;
  int theater = 0;
  if (!NewForm().Execute(fileName, theater)) return;
  // The file name is taken as Latin-1 text; the new scenario gets the view's current VisibleMask.
  std::unique_ptr<TScenario> scenario = NewScenario(fileName.toLatin1().toStdString(), theater, form_.View().VisibleMask);
  form_.AddAndShow(std::make_unique<TScenarioDocument>(std::move(scenario)));
}

void TSettingsCommands::Text1Click() {
  TScenarioDocument* document = form_.CurrentDocument();
  if (!document) return;
  form_.EndGestures();
  TScenario& scenario = document->Scenario();
  TEFText& window = TextForm();
  window.setWindowTitle(QString::fromLatin1(scenario.FileName.c_str()));
  // The text a save would write now, with the same messages; the final line break is not part of
  // what is loaded back.
  const std::string shown = SavedText(scenario);
  window.SetText(shown);
  // A text that loading would refuse from a file is not applied; the window keeps it for editing.
  window.save = [](const std::string& text) {
    const std::string refused = ScenarioTextSizeProblem(text.size(), "The text");
    if (!refused.empty()) ShowMessage(refused + " It is not applied.");
    return refused.empty();
  };
  const bool accepted = window.exec() == QDialog::Accepted;
  // The callback is cleared once the window closes, so a later use of the shared text form does
  // not reuse this check.
  window.save = nullptr;
  if (accepted) {
    // Its load messages go where a file's go: the problems window, or one box each.
    const std::string text = WithoutFinalLineBreak(window.Text());
    std::vector<TLintFinding> messages = form_.ToolsCommands().GatherLoadMessages(
        [&] { edits::ApplyScenarioText(*document, WithoutFinalLineBreak(shown), text); });
    form_.ToolsCommands().ShowLoadMessages(document, scenario.FileName + " (text mode)", std::move(messages));
  }
  // Clearing after every use keeps a large scenario text from lingering in the reused window.
  window.Clear();
}
