#pragma once
// The editor window. It makes the parts and lays them out: the map pane (map picture, scroll bars,
// radar), the mode panel (the side panel's lists, buttons and preview), map editing (the pointer on
// the map), one action set per menu, and crash recovery, all around the open scenarios. It orders
// the menu bar, shows only the menu bar while no scenario is open, asks before Esc quits, and runs
// the start-up (the scenario picker, recovery, a scenario named on the command line, a screenshot).
//
// The window holds no scenario state: every open scenario is a TScenarioDocument in TOpenScenarios,
// and every change to one goes through the edit layer, which announces it; the parts listen.

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class TAiActions;
class TAiWindows;
class TBlockActions;
class TCheckActions;
class TDocsActions;
class TEditActions;
class TFileActions;
class TKeysActions;
class TGrData;
class TLogicGraphWindow;
class TMapEditing;
class TMapPane;
class TMixActions;
class TModePanel;
class TOpenScenarios;
class TPanelSplitter;
class TProblems;
class TRecovery;
class TRulesActions;
class TScenarioDocument;
class TSelectionActions;
class TSettingsActions;
class TStatusBar;
class TViewActions;

// What the program hands the editor window when it shows it.
struct TEditFormOptions {
  // The scenario files to open at start (instead of the picker), at most nine; the system's bytes.
  std::vector<std::string> scenarioArgs;
  // The settings file the recent files are kept in (empty: none are kept).
  QString settingsFile;
  // When not empty: after start-up, write a picture of the whole window here as PNG and close.
  QString screenshotFile;
  // The window size for the screenshot (empty: maximized on the screen).
  QSize screenshotSize;
  // The map's zoom level at start in percent (one of TMapView::ZoomLevels).
  int zoomPercent = 100;
  // Interval of the redraw timers in milliseconds.
  int refreshDelay = 25;
  // The directory of the editor's own archives (the MixPath1 setting), where the rules files are
  // read and written; empty: the current directory.
  std::string mixPath1;
  // The messages of loading a scenario go to the problems window instead of one box each. Off for a
  // window made without settings; the program sets it from [Options] MessagesInList (default on).
  bool messagesInList = false;
  // Where the recovery files of changed scenarios are kept (editor/Recovery.h); empty: none are
  // written or offered.
  QString recoveryDir;
  // The least time between two recovery writes of one scenario, in milliseconds.
  int recoveryInterval = 60000;
  // The side panel's width in pixels (the window keeps it between the narrowest and half its own
  // width); the program keeps it in [Options] SidePanelWidth.
  int sidePanelWidth = 150;
  // The modern keys instead of the classic ones (editor/Keymap.h).
  bool modernKeys = false;
  // The grid as lines instead of dots, and labels in outlined text at every zoom (scenario/MapView.h).
  bool gridLines = false;
  bool outlineLabels = false;
};

class TEditForm : public QMainWindow {
  Q_OBJECT
public:
  // The narrowest side panel, and the widest the handle makes it.
  static constexpr int SidePanelWidth = 150;
  static constexpr int WidestSidePanel = 600;

  TEditForm(TGrData& cache, TEditFormOptions options, QWidget* parent = nullptr);
  ~TEditForm() override;

  // The parts, for the program and for tests.
  TOpenScenarios& Scenarios() const { return *scenarios_; }
  TMapPane& Pane() const { return *pane_; }
  TModePanel& Modes() const { return *modes_; }
  TMapEditing& Editing() const { return *editing_; }
  TAiWindows& Ai() const { return *ai_; }
  TProblems& Problems() const { return *problems_; }
  TLogicGraphWindow& LogicGraph() const { return *graph_; }
  TRecovery& Recovery() const { return *recovery_; }
  TFileActions& FileActions() const { return *file_; }
  TBlockActions& BlockActions() const { return *block_; }
  TSettingsActions& SettingsActions() const { return *settings_; }
  TRulesActions& RulesActions() const { return *rules_; }
  TMixActions& MixActions() const { return *mix_; }
  TDocsActions& DocsActions() const { return *docs_; }
  TSelectionActions& SelectionActions() const { return *selection_; }
  TKeysActions& KeysActions() const { return *keys_; }
  TStatusBar& Status() const { return *status_; }

  bool FirstActivation() const { return firstActivation_; }
  // The client area's height (0 while only the menu bar shows).
  int ClientHeight() const;
  // The process exit code after a screenshot run (0 written, 1 failed).
  int ExitCode() const { return exitCode_; }
  // Asks whether to quit (Esc) and closes the window on Yes.
  void AskQuit();
  // The side panel's width as the user left it (the panel may show narrower in a small window).
  int SidePanelWidthSetting() const { return sidePanelWidth_; }
  void SetSidePanelWidth(int width);
  // Takes the options that can change while the window is open: the refresh delay, where loading's
  // messages go, the keys, the grid and label look.
  void ApplyLiveOptions(const TEditFormOptions& options);

signals:
  // The window has closed (the program ends).
  void Closed();
  // Tools > Preferences was chosen (the program shows its preferences dialog).
  void preferencesRequested();
  // The side panel's handle was dragged to a new width.
  void sidePanelWidthChanged(int width);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void BuildMenuBar();
  void LinkSideButtons();
  void ShowCurrent(TScenarioDocument* document);
  void LayOutPanes();
  void ShowMenuBarOnly();
  void ShowWorkingWindow();
  void StartUp();
  void TakeScreenshot();

  TGrData& cache_;
  TEditFormOptions options_;
  bool firstActivation_ = true;
  int exitCode_ = 0;

  QWidget* mapArea_ = nullptr;
  QWidget* sidePanel_ = nullptr;
  TPanelSplitter* splitter_ = nullptr;
  int sidePanelWidth_ = SidePanelWidth;
  TMapPane* pane_ = nullptr;
  TOpenScenarios* scenarios_ = nullptr;
  TModePanel* modes_ = nullptr;
  TAiWindows* ai_ = nullptr;
  TMapEditing* editing_ = nullptr;
  TProblems* problems_ = nullptr;
  TLogicGraphWindow* graph_ = nullptr;
  TFileActions* file_ = nullptr;
  TEditActions* edit_ = nullptr;
  TViewActions* view_ = nullptr;
  TBlockActions* block_ = nullptr;
  TAiActions* aiActions_ = nullptr;
  TSettingsActions* settings_ = nullptr;
  TRulesActions* rules_ = nullptr;
  TMixActions* mix_ = nullptr;
  TDocsActions* docs_ = nullptr;
  TCheckActions* check_ = nullptr;
  TSelectionActions* selection_ = nullptr;
  TRecovery* recovery_ = nullptr;
  TKeysActions* keys_ = nullptr;
  TStatusBar* status_ = nullptr;
};
