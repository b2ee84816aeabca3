#pragma once
// The File menu: open (through the scenario picker), open a file anywhere (the standard file
// dialog), the recent files, new scenario, save, save as, export of the map picture, close, exit,
// and one item per open scenario (Ctrl+F1..F9) that makes it the current one, marked " *" while it
// has unsaved changes. The items follow the open scenarios. Scenario files dropped on the window
// are opened too.
//
// "Changes since opened…" lists what changed in the current scenario since its file was written, as
// velkor-tool scenario diff prints it (logic/DiffWithFile.h), in a text window beside the editor.
//
// Export writes the whole map, or the selected block, with the visible layers (and the grid when it
// shows) as a PNG file: the picture velkor-tool render writes for the same options.

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QWidget;
class TEFDoc;
class TEFNew;
class TGrData;
class TMapPane;
class TOpenScenarios;
class TProblems;
class TRecentFiles;

class TFileActions : public QObject {
  Q_OBJECT
public:
  // `window`: closed by Exit; the owner of the menu and the dialogs; files dropped on it are opened.
  // `settingsFile`: where the recent files are kept (empty: for this run only).
  TFileActions(TOpenScenarios& scenarios, TProblems& problems, TMapPane& pane, TGrData& cache, QWidget* window,
               const QString& settingsFile = QString());

  QMenu* Menu() const { return menu_; }

  // Shows the scenario picker and opens the chosen scenario; false when nothing was opened.
  bool OpenFromPicker();
  // Opens a scenario file (the path as the system's bytes, or as text); says so when it is not there.
  // The file is the scenario's own: saving writes it back there.
  bool OpenFile(const std::string& path);
  bool OpenFile(const QString& path);
  // Opens several files in turn (one open already is shown) as long as fewer than nine scenarios
  // are open, and says how many were left; the number of files opened or shown.
  int OpenFiles(const QStringList& paths);
  // "Open file...": asks for files (askOpenFileNames) and opens them.
  void OpenFileAsked();
  TRecentFiles& Recent() const { return *recent_; }
  // Asks for a file name and theater and opens a new scenario.
  void NewScenario();
  // Writes the export picture of the current scenario to `path`; false with a reason in `error`.
  bool ExportMapImage(const std::string& path, std::string& error);
  void ExportMapImageAsked();

  TEFNew& NewForm();
  // Shows the current scenario's changes since its file was written (or why there are none to show).
  TEFDoc& ShowChanges();

  // Shows the scenario picker, listed afresh; false when it was cancelled. Otherwise `fileName` is the chosen
  // scenario's whole file or entry name (empty when no line was selected) and `fromArchive` whether it
  // is an entry of the scenario archive. Replaceable by tests.
  std::function<bool(std::string& fileName, bool& fromArchive)> pickScenario;
  // Asks for the file name of the export (empty: cancelled); replaceable by tests.
  std::function<QString(const QString& proposed)> askExportFileName;
  // Asks for the scenario files to open (empty: cancelled), starting in `directory`; replaceable by
  // tests.
  std::function<QStringList(const QString& directory)> askOpenFileNames;

signals:
  // A short message for the status bar ("Exported /path/map.png").
  void said(const QString& message);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ShowOpenScenarios();

  TOpenScenarios& scenarios_;
  TProblems& problems_;
  TMapPane& pane_;
  TGrData& cache_;
  QWidget* window_;
  QMenu* menu_ = nullptr;
  QAction* openItem_ = nullptr;
  QAction* openFileItem_ = nullptr;
  TRecentFiles* recent_ = nullptr;
  // Where "Open file..." starts: the directory of the file opened last.
  QString lastDirectory_;
  QAction* newItem_ = nullptr;
  QAction* saveItem_ = nullptr;
  QAction* saveAsItem_ = nullptr;
  QAction* exportItem_ = nullptr;
  QAction* closeItem_ = nullptr;
  QAction* scenarioSeparator_ = nullptr;
  std::array<QAction*, 9> scenarioItems_{};
  TEFNew* newForm_ = nullptr;
  TEFDoc* changes_ = nullptr;
};
