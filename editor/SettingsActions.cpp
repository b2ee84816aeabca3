#include "editor/SettingsActions.h"

#include <QAction>
#include <QMenu>

#include "dialogs/BasicForm.h"
#include "dialogs/HousesForm.h"
#include "dialogs/TextForm.h"
#include "edit/IniEdits.h"
#include "edit/LineBreaks.h"
#include "edit/ScenarioDocument.h"
#include "editor/OpenScenarios.h"
#include "qtutil/Latin1.h"
#include "qtutil/MenuItems.h"
#include "scenario/Scenario.h"

TSettingsActions::TSettingsActions(TOpenScenarios& scenarios, QWidget* window)
    : QObject(window), scenarios_(scenarios), window_(window) {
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
    if (window.exec() == QDialog::Accepted)
      edits::ApplyScenarioText(d, WithoutFinalLineBreak(shown), WithoutFinalLineBreak(window.Text()));
    window.Clear();
  });
}
