#include "editor/SettingsActions.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>

#include "core/Messages.h"
#include "dialogs/BasicForm.h"
#include "dialogs/HousesForm.h"
#include "dialogs/TextForm.h"
#include "edit/IniEdits.h"
#include "edit/LineBreaks.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioSaving.h"
#include "editor/OpenScenarios.h"
#include "editor/Problems.h"
#include "qtutil/Latin1.h"
#include "qtutil/MenuItems.h"
#include "scenario/Scenario.h"

TSettingsActions::TSettingsActions(TOpenScenarios& scenarios, TProblems& problems, QWidget* window)
    : QObject(window), scenarios_(scenarios), problems_(problems), window_(window) {
  setObjectName("SettingsActions");
  iniMenu_ = new QMenu("&Ini", window);
  iniMenu_->setObjectName("Ini1");
  AddMenuItem(this, iniMenu_, "Houses1", "&Houses", QKeySequence(), [this] { EditHouses(); });
  AddMenuItem(this, iniMenu_, "Basic1", "&Basic", QKeySequence(), [this] { EditBasic(); });
  textItem_ = AddMenuItem(this, nullptr, "Text1", "Te&xt", QKeySequence(Qt::CTRL | Qt::Key_T), [this] { EditAsText(); });
  scenarios_.ShowWhileOpen(iniMenu_->menuAction());
}

THouseForm& TSettingsActions::HouseForm() {
  if (!houseForm_) houseForm_ = new THouseForm(window_);
  return *houseForm_;
}

TEFBasic& TSettingsActions::BasicForm() {
  if (!basicForm_) basicForm_ = new TEFBasic(window_);
  return *basicForm_;
}

TEFText& TSettingsActions::TextForm() {
  if (!textForm_) textForm_ = new TEFText(window_);
  return *textForm_;
}

void TSettingsActions::EditHouses() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    edits::EditHouses(d, [this](THouseSettingsList& houses) { return HouseForm().Execute(houses); });
  });
}

void TSettingsActions::EditBasic() {
  // The caption follows the new title through the document's change notice.
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    edits::EditBasic(d, [this](TBasicValues& values) { return BasicForm().Execute(values); });
  });
}

void TSettingsActions::EditAsText() {
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    TScenario& scenario = d.Scenario();
    TEFText& window = TextForm();
    window.setWindowTitle(Latin1(scenario.FileName));
    // The text a save would write now, with the same messages; the final line break is not part of
    // what is loaded back.
    const std::string shown = SavedText(scenario);
    window.SetText(shown);
    // A text that loading would refuse from a file is not applied; the window keeps it for editing.
    // Lines that loading would cut are named first, and the text is applied only on a yes.
    window.save = [](const std::string& text) {
      const std::string refused = ScenarioTextSizeProblem(text.size(), "The text");
      if (!refused.empty()) {
        ShowMessage(refused + " It is not applied.");
        return false;
      }
      const std::vector<std::string> cut = LongLineMessages(text);
      if (cut.empty()) return true;
      std::string question;
      const size_t listed = std::min<size_t>(cut.size(), 10);
      for (size_t i = 0; i < listed; ++i) question += cut[i] + "\n";
      if (cut.size() > listed) question += "(and " + std::to_string(cut.size() - listed) + " more)\n";
      return AskMessage(question + "Apply the text with these lines cut?", "Text", TMsgButtons::YesNo) ==
             TModalResult::Yes;
    };
    const bool accepted = window.exec() == QDialog::Accepted;
    window.save = nullptr;
    if (accepted) {
      // Its load messages go where a file's go: the problems window, or one box each.
      const std::string text = WithoutFinalLineBreak(window.Text());
      std::vector<TLintFinding> messages = problems_.GatherLoadMessages(
          [&] { edits::ApplyScenarioText(d, WithoutFinalLineBreak(shown), text); });
      problems_.ShowLoadMessages(&d, scenario.FileName + " (text mode)", std::move(messages));
    }
    window.Clear();
  });
}
