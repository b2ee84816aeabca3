#pragma once
// The Rules menu: the game's rules files ("rules.ini" and the expansion's "duskmoor.ini") edited in
// the rules text window and written to the directory of the editor's own archives, and the same
// files restored from the default copies inside the archives.

#include <QObject>
#include <QString>
#include <string>

class QAction;
class QMenu;
class QWidget;
class TEFRich;

class TRulesActions : public QObject {
  Q_OBJECT
public:
  // dataDirectory: the directory of the editor's own archives (the MixPath1 setting); empty for the
  // current directory.
  TRulesActions(const std::string& dataDirectory, QWidget* window);

  QMenu* Menu() const { return menu_; }

  // Start-up: the expansion's rules file is the current one; without the expansion's archive, or
  // without "duskmoor.ini" in it, its two items and their separator are hidden.
  void PrepareRulesMenu();

  // 0: "rules.ini"; 1: the expansion's "duskmoor.ini".
  void SetRulesKind(int kind);
  int RulesKind() const { return rulesKind_; }
  const std::string& RulesFileName() const { return rulesFileName_; }
  // Where a rules file is read and written: the data directory and the file of that name (in any
  // letter case, when one exists).
  std::string RulesPath() const;

  void EditRulesFile(int kind);
  void EditDefaultRules(int kind);
  // Shows the rules text window; "Save" writes its text to RulesPath (asking first when a file is
  // there) and closes it only when the file was written; closing it otherwise with changed text asks
  // Save / Discard / Cancel. The window is emptied once it has closed.
  void SaveRulesText();

  TEFRich& RichForm();

private:
  QWidget* window_;
  QMenu* menu_ = nullptr;
  std::string dataDirectory_;
  int rulesKind_ = 1;
  std::string rulesFileName_ = "duskmoor.ini";
  QAction* rulesSeparator_ = nullptr;
  QAction* duskmoorItem_ = nullptr;
  QAction* expand2Item_ = nullptr;
  TEFRich* richForm_ = nullptr;
};
