#pragma once
// The scenario picker ("Load Scenario"): the scenarios of the current directory and of the game's
// scenario archive, one line each with source, file name, scenario name, size and theater, in a
// fixed-pitch font, sorted ignoring letter case. OK (or a double click on a line) confirms the
// selected line; Refresh lists again.

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "scenario/ScenarioSources.h"

class QListWidget;
class QPushButton;
class TMixFile;

class TFSScenario : public QDialog {
  Q_OBJECT
public:
  explicit TFSScenario(QWidget* parent = nullptr);

  // Fills the list from the current directory and the scenario archive (GameData().ScenarioMix) and
  // selects the first line. Files that cannot be read are reported through the message sink.
  void Refresh();
  // The selected line's text; empty when no line is selected.
  QString SelectedLine() const;
  // What the selected line stands for: the whole file or entry name (the line shows at most 12
  // characters of it) and whether it comes from the scenario archive. Empty name when none.
  std::string SelectedFileName() const;
  bool SelectedFromArchive() const;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* refresh_ = nullptr;
  std::vector<TScenarioPickerEntry> entries_;
};
