#pragma once
// The editor window's tools beyond the original ones: the Tools menu with "Check scenario" (F7) and
// its problems window, where the messages of loading a scenario are gathered too, and the File item
// "Export map image…".
//
// Checking lists the current scenario's findings (scenario/ScenarioLint.h): what loading it reported,
// then the checks, as velkor-tool scenario lint prints them. Activating a finding makes its scenario
// current, centres the view on its place and selects its object as a pick with the pointer does (a
// trigger or team type: its list window at its name).
//
// Export writes the whole map, or the selected block, with the visible layers (and the grid when it
// shows) as a PNG file: the picture velkor-tool render writes for the same options.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scenario/ScenarioLint.h"

class QAction;
class QMenu;
class QMenuBar;
class TEditForm;
class TProblemsForm;
class TScenarioDocument;

class TToolsCommands : public QObject {
  Q_OBJECT
public:
  explicit TToolsCommands(TEditForm& form);

  // "Export map image…" into the File menu before `before`; the Tools menu at the end of the bar.
  void AddExportItem(QMenu* fileMenu, QAction* before);
  void AddMenu(QMenuBar* bar);
  // Both items show while a scenario is open.
  void UpdateMenus(int openCount);

  void Checkscenario1Click();
  void Exportmapimage1Click();

  // Runs `load`. With the editor's MessagesInList option the messages it shows are gathered instead of
  // shown one box each, and returned as findings; without it they are shown and nothing is returned.
  std::vector<TLintFinding> GatherLoadMessages(const std::function<void()>& load);
  // Shows gathered load messages in the problems window (nothing when there are none) and keeps them
  // with the document for its checks; `document` is null when the load failed.
  void ShowLoadMessages(TScenarioDocument* document, const std::string& name, std::vector<TLintFinding> messages);
  // What "Check scenario" lists for an open scenario.
  std::vector<TLintFinding> Findings(TScenarioDocument& document);
  // Goes to a finding of the scenario the problems window shows (nothing when it was closed).
  void GoTo(const TLintFinding& finding);
  // The scenario is closing: its findings go.
  void Forget(TScenarioDocument* document);

  // Writes the export picture of the current scenario to `path`; false with a reason in `error`.
  bool ExportMapImage(const std::string& path, std::string& error);

  // The problems window (created on first use).
  TProblemsForm& ProblemsWindow();
  // Asks for the file name of the export (empty: cancelled); replaceable by tests.
  std::function<QString(const QString& proposed)> askExportFileName;

private:
  TEditForm& form_;
  QAction* exportItem_ = nullptr;
  QMenu* toolsMenu_ = nullptr;
  TProblemsForm* problems_ = nullptr;
  // The scenario whose findings the problems window shows (none after a failed load).
  TScenarioDocument* shown_ = nullptr;
  std::map<TScenarioDocument*, std::vector<TLintFinding>> loadMessages_;
};
