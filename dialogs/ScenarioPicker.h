#pragma once
// The scenario picker ("Load Scenario"): the scenarios of the current directory and of the game's
// scenario archive, one line each with source, file name, scenario name, size and theater, in a
// fixed-pitch font, sorted ignoring letter case. Column headers over the lines sort them by a column
// when clicked (again: the other way). The selected scenario's radar picture shows beside the list.
// OK (or a double click on a line) confirms the selected line; Refresh lists again.

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <QString>
#include <string>
#include <vector>

#include "scenario/ScenarioSources.h"

class QHeaderView;
class QLabel;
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
  // Sorts the lines by a column (0 source, 1 file, 2 name, 3 size, 4 theater), as a header click does;
  // the selected scenario stays selected.
  void SortBy(int column, bool descending);
  // The radar picture of the selected scenario (null when none could be read).
  QImage RadarPicture() const;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void FillList(int selectRow);
  void ShowRadar();
  void AlignHeader();

  QListWidget* list_ = nullptr;
  QHeaderView* header_ = nullptr;
  QLabel* radar_ = nullptr;
  QImage radarPicture_;
  // The layers the radar picture shows (all of them); the loaded scenario refers to it.
  int32_t radarLayers_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* refresh_ = nullptr;
  std::vector<TScenarioPickerEntry> entries_;
};
