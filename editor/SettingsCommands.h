#pragma once
// The editor window's scenario settings: the Ini menu (houses, the [Basic] section), "&New
// scenario" in the File menu, and text mode (Mode "Te&xt", Ctrl+T, the "T" button). Each confirmed
// dialog is one undoable edit of the current scenario (edit/IniEdits.h).

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class TEditForm;
class TEFBasic;
class TEFNew;
class TEFText;
class THouseForm;

class TSettingsCommands : public QObject {
  Q_OBJECT
public:
  explicit TSettingsCommands(TEditForm& form);

  // The File item "&New scenario" (after "&Open scenario") and the Ini menu at the end of the bar.
  QAction* AddNewScenarioItem(QMenu* fileMenu);
  QMenu* AddIniMenu(QMenuBar* bar);
  // Visibility with n scenarios open: "&New scenario" while n < 9, the Ini menu while n > 0.
  void UpdateMenus(int openCount);

  void Houses1Click();
  void Basic1Click();
  void Newscenario1Click();
  void Text1Click();

  THouseForm& HouseForm();
  TEFBasic& BasicForm();
  TEFNew& NewForm();
  TEFText& TextForm();

private:
  TEditForm& form_;
  QAction* newItem_ = nullptr;
  QMenu* iniMenu_ = nullptr;
  THouseForm* houseForm_ = nullptr;
  TEFBasic* basicForm_ = nullptr;
  TEFNew* newForm_ = nullptr;
  TEFText* textForm_ = nullptr;
};
