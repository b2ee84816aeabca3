#pragma once
// The common window of the trigger and team type pickers: a sorted list of the scenario's items
// (name in 8 characters and the owner, fixed-pitch), a read-only details pane for the selected one, and
// the buttons Edit, New, Delete, Cancel, one that brings up the other kind's list window, and "Select
// users" (the map objects that use the selected item become the map's selection).
//
// Each kind has two instances: the modal picker of the AI menu loop (Choose), and a list window that
// stays on top without blocking (the "View" one, no buttons), which other dialogs bring up at a named
// item (ShowByName). An instance remembers the scenario it was last filled from.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "core/Messages.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TScenario;

class TFSAiPicker : public QDialog {
  Q_OBJECT
public:
  enum class TKind { Triggers, TeamTypes };
  TFSAiPicker(TKind kind, QWidget* parent = nullptr);
  TKind Kind() const { return kind_; }

  // Clears the list and the details; lists the scenario's items (none for null) and selects the first.
  void Fill(const TScenario* scenario);
  const TScenario* FilledFrom() const { return scenario_; }
  // Selects the first entry that sorts after `name` (the entry of the item of that name, if there is
  // one); the selection stays as it is when there is none.
  void SelectAfter(const std::string& name);
  // The selected entry's text; empty when none is selected.
  std::string SelectedEntry() const;
  // Rebuilds the details for the selected entry (empty when it stands for no item).
  void ShowDetails();
  // Selects the first entry that matches the name (4 characters for triggers, 8 for team types,
  // letter case ignored; an empty name changes nothing), shows its details and brings the window up.
  void ShowByName(const std::string& name);
  // Shows the picker modally: Ok for Edit, Yes for New, No for Delete, Cancel for Cancel and Escape.
  TModalResult Choose();
  // Makes this instance the list window: the caption, no buttons, on top of the editor.
  void SetViewMode(const QString& caption);

  // Run by the "Teams" / "Trigs" button: bring up the other kind's list window.
  std::function<void()> showOther;
  // Run by the "Select users" button with the selected entry (not for none); the picker then closes
  // as with Cancel, so that the map shows what was selected.
  std::function<void(const std::string& entry)> selectUsers;

  QListWidget* List = nullptr;
  QPlainTextEdit* Memo = nullptr;
  QPushButton* EditButton = nullptr;
  QPushButton* NewButton = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* OtherButton = nullptr;
  QPushButton* UsersButton = nullptr;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::vector<std::string> Entries() const;
  TKind kind_;
  const TScenario* scenario_ = nullptr;
  QWidget* buttons_ = nullptr;
  QWidget* home_ = nullptr;  // the parent the window was made with
  bool viewMode_ = false;
};
