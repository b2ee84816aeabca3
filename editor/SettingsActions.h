#pragma once
// The scenario's settings: the Ini menu (houses, the [Basic] section) and text mode (Mode "Te&xt",
// Ctrl+T, the "T" button), where the whole scenario is edited as its INI text. Each confirmed dialog
// is one undoable edit of the current scenario (edit/IniEdits.h). The messages of loading a text go
// where a file's go (the problems window, or one box each).

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TEFBasic;
class TEFText;
class THouseForm;
class TOpenScenarios;
class TProblems;

class TSettingsActions : public QObject {
  Q_OBJECT
public:
  TSettingsActions(TOpenScenarios& scenarios, TProblems& problems, QWidget* window);

  QMenu* IniMenu() const { return iniMenu_; }
  // The Mode menu's "Te&xt" item.
  QAction* TextItem() const { return textItem_; }

  void EditHouses();
  void EditBasic();
  void EditAsText();

  THouseForm& HouseForm();
  TEFBasic& BasicForm();
  TEFText& TextForm();

private:
  TOpenScenarios& scenarios_;
  TProblems& problems_;
  QWidget* window_;
  QMenu* iniMenu_ = nullptr;
  QAction* textItem_ = nullptr;
  THouseForm* houseForm_ = nullptr;
  TEFBasic* basicForm_ = nullptr;
  TEFText* textForm_ = nullptr;
};
