#pragma once
// The editor window: the map of the current scenario with its scroll bars, the side panel (radar,
// buttons, object lists, preview), the menus, and the open scenarios.
//
// The window holds no scenario state of its own beyond the view: every open scenario is a
// TScenarioDocument, and every change to one goes through the edit layer, which announces it; the
// window answers by requesting redraws and refilling lists. Redraws are debounced by two one-shot
// timers (screen and radar) with the refresh delay.

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/BlockCommands.h"
#include "edit/PointerTool.h"
#include "graphics/RawImage.h"
#include "scenario/MapView.h"

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QScrollBar;
class QStackedWidget;
class QTimer;
class QToolButton;
class TGrData;
class TImageControl;
class TScenario;
class TScenarioDocument;
class TSetVisibleForm;
class TDocCommands;
class TRulesCommands;
class TSettingsCommands;
class TEFObject;
class TMapObject;
class TAiWindows;
class TToolsCommands;
class TRecoveryCommands;

// What the program hands the editor window when it shows it.
struct TEditFormOptions {
  // A scenario file to open at start (instead of the picker), or empty; the system's bytes.
  std::string scenarioArg;
  // When not empty: after start-up, write a picture of the whole window here as PNG and close.
  QString screenshotFile;
  // The window size for the screenshot (empty: maximized on the screen).
  QSize screenshotSize;
  // Interval of the redraw timers in milliseconds.
  int refreshDelay = 25;
  // The directory of the editor's own archives (the MixPath1 setting), where the rules files are
  // read and written; empty: the current directory.
  std::string mixPath1;
  // The messages of loading a scenario go to the problems window instead of one box each. Off for a
  // window made without settings; the program sets it from [Options] MessagesInList (default on).
  bool messagesInList = false;
  // Where the recovery files of changed scenarios are kept (editor/RecoveryCommands.h); empty: none
  // are written or offered.
  QString recoveryDir;
  // The least time between two recovery writes of one scenario, in milliseconds.
  int recoveryInterval = 60000;
};

class TEditForm : public QMainWindow, private TPointerHost {
  Q_OBJECT
public:
  static constexpr int MaxOpenScenarios = 9;
  static constexpr int MapPixels = 3072;
  static constexpr int SidePanelWidth = 150;

  TEditForm(TGrData& cache, TEditFormOptions options, QWidget* parent = nullptr);
  ~TEditForm() override;

  // --- state, for the program and for tests
  TScenarioDocument* CurrentDocument() const { return current_; }
  TScenario* Scenario() const;
  int OpenCount() const { return static_cast<int>(openScenarios_.size()); }
  TScenarioDocument* OpenDocument(int i) const;
  TMapView& View() { return view_; }
  int Mode() const override { return mode_; }
  int32_t SelectedType() const override { return selectedType_; }
  bool FixedMode() const override { return fixedMode_; }
  bool FirstActivation() const { return firstActivation_; }
  // The widgets of the object list area, by list number 1..10.
  QListWidget* ListBox(int list) const { return list >= 1 && list <= 10 ? lists_[static_cast<size_t>(list - 1)] : nullptr; }
  bool ScrollEventsEnabled() const { return scrollEventsEnabled_; }
  bool DragScrolling() const { return dragScrolling_; }
  // The process exit code after a screenshot run (0 written, 1 failed).
  int ExitCode() const { return exitCode_; }
  // Draws now whatever redraw is pending.
  void FlushRedraws();
  // A screen or radar redraw is requested and not yet drawn.
  bool RedrawPending() const;
  // The client area's height (0 while only the menu bar shows).
  int ClientHeight() const;
  // The Ini menu with New scenario and text mode; the Rules and Mix menus; the Docs menu.
  TSettingsCommands& SettingsCommands() const { return *settings_; }
  TRulesCommands& RulesCommands() const { return *rules_; }
  TDocCommands& DocCommands() const { return *docs_; }
  // The Tools menu, the problems window and the image export; crash recovery.
  TToolsCommands& ToolsCommands() const { return *tools_; }
  TRecoveryCommands& Recovery() const { return *recovery_; }

  // Shows the scenario picker, listed afresh; false when it was cancelled. Otherwise `fileName` is the chosen
  // scenario's whole file or entry name (empty when no line was selected) and `fromArchive` whether it
  // is an entry of the scenario archive. Replaceable by tests.
  std::function<bool(std::string& fileName, bool& fromArchive)> pickScenario;
  // Asks for the file name of "Save as" (empty: cancelled); replaceable by tests.
  std::function<QString(const QString& proposed)> askSaveFileName;

  // --- view (map, radar, scrolling, zoom, layers)
  void MoveView(int x, int y);
  void RequestScreenRedraw();
  void RequestRadarRedraw();
  void DrawScreen();
  void DrawRadar();
  void UpdateViewSize();
  void CenterViewOn(int column, int row);
  void SetVisible(int32_t bits, bool on);

  // --- modes, lists, preview
  void SetMode(int m) override;
  void UpdatePreview();
  void RefillLists();
  // The number of the waypoint chosen in the waypoint list (-1 none), and its line.
  int SelectedWaypoint() const;
  QListWidgetItem* WaypointItem(int number) const;

  // --- open scenarios and file commands
  void SetCurrentScenario(TScenarioDocument* document);
  void UpdateFileMenu();
  bool OpenFromDialog();
  // Opens a scenario file (the path as the system's bytes, or as text); it is the scenario's own file.
  bool OpenFile(const std::string& path);
  bool OpenFile(const QString& path);
  void AddAndShow(std::unique_ptr<TScenarioDocument> document);
  bool SaveCurrent();
  bool SaveCurrentAs();
  bool CloseCurrent();
  void AskQuit();
  void CheckMapSize();
  // The pointer on the map (placing, moving, deleting).
  TPointerTool& Pointer() { return *pointer_; }
  const TCopyBuffer& CopyBuffer() const { return copyBuffer_; }
  // The property dialog of a kind (TObjectKind bit of base, structure, unit, ship, infantry).
  TEFObject* ObjectDialog(int32_t kind) const;
  // Block commands.
  void Block1Click();
  void ClearlandClick(int tag);
  void ClearTemplate1Click();
  void FillOverlayClick();
  void Setbounds1Click();
  void CopyBlockClick();
  void PasteBlockClick();
  void Pasteclip1Click();
  void Clear1Click();
  // Undo and redo on the current scenario.
  void Undo1Click();
  void Redo1Click();

  // --- menu handlers (each also reachable as a QAction named after its item)
  void Openscenario1Click();
  void Savescenario1Click();
  void Saveas1Click();
  void Closescenario1Click();
  void Exit1Click();
  void N11Click(int tag);
  void Zoom1Click();
  void Grid1Click();
  void Set1Click();
  void Fixed1Click();
  void ChangeVisibility(QAction* item);
  void ModeFromMenu(QAction* item);
  void ListBox8DblClick();

  // --- AI menu (editor/AiCommands.cpp)
  void Triggers1Click();
  void TeamTypes1Click();
  void ListBox10DblClick();
  // The list windows at a named trigger / team type (brought up, selection unchanged for no name).
  void ShowTriggerByName(const std::string& name);
  void ShowTeamByName(const std::string& name);
  TAiWindows& AiWindows() const { return *ai_; }

signals:
  // The window has closed (the program ends).
  void Closed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // construction
  void BuildMenus();
  void BuildMapArea();
  void BuildSidePanel();
  QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                   std::function<void()> handler);
  void LayoutMapArea();
  void LayoutSidePanel();
  void UpdateSidePanelVisibility();
  void SetClientHeightZero();
  void ShowWorkingWindow();

  // start-up and screenshot
  void FormActivate();
  void TakeScreenshot();

  // view
  void HScrollBarChange();
  void VScrollBarChange();
  void SetScrollPositions(int x, int y);
  void RadarMouse(QMouseEvent* e, bool press);
  void ScreenMouseDown(QMouseEvent* e);
  void ScreenMouseMove(QMouseEvent* e);
  void ScreenMouseUp(QMouseEvent* e);
  void ScreenDblClick(QMouseEvent* e);
  bool ScrollKey(int key, Qt::KeyboardModifiers modifiers);
  void UpdateVisibleMenu();

  // pointer host
  TScenarioDocument* Document() override { return current_; }
  const TTemplateShapes& Shapes() override;
  int32_t VisibleMask() const override { return view_.VisibleMask; }
  bool Zoom() const override { return view_.Zoom; }
  TPoint ScrollPosition() const override;
  std::string SelectedWaypointEntry() const override;
  void SelectListEntry(int mode, const std::string& text) override;
  int ChooseKind(const std::vector<int>& modes, TPoint at) override;
  void EditObject(TMapObject* object) override;
  void RefreshWaypointEntry(const TWayPoint& waypoint) override;
  void DragScroll(TPoint mapPixel, bool shift) override;
  void SetCursor(TCursorKind cursor) override;
  void BlockCorner(int32_t column, int32_t row) override;
  void BlockDeselect() override;
  void BuildBlockMenu();
  void AfterBlockCommand();

  // modes
  QListWidget* ModeListBox(int mode) const;
  void FillList(int list);
  void UpdateModeChecks();

  // files
  bool ConfirmClose(TScenarioDocument* document);
  void RemoveDocument(TScenarioDocument* document);
  void DocumentChanged(TScenarioDocument* document, int32_t changes);
  void UpdateEditMenu();
  void BuildAi();
  void RefillAiLists();
  // Ends what a gesture holds on the map before a command switches, closes or changes the scenario.
  void EndGestures();
  // Opens a scenario from `load` with its load messages gathered (editor/ToolsCommands.h); on a
  // failed load (Status not 0) says "Error <status>." and returns false.
  // `ownPath` is the file the scenario comes from (empty: none of its own).
  bool LoadAndShow(const std::string& name, const std::string& ownPath,
                   const std::function<std::unique_ptr<TScenario>()>& load);
  // Saves the current scenario to `target` (asking before it replaces another file, refusing a text
  // loading would refuse), and on success makes it the scenario's own file, renamed to `newName`
  // when that is not empty. On failure or a No nothing changes and the scenario stays changed.
  bool WriteCurrent(const std::string& target, const std::string& newName);

  TGrData& cache_;
  TEditFormOptions options_;

  // view state
  TMapView view_;
  QPoint drawnOrigin_{-1, -1};
  QSize drawnSize_{-1, -1};
  bool scrollEventsEnabled_ = true;
  bool dragScrolling_ = false;
  QPoint dragAnchor_{0, 0};

  // modes
  int mode_ = 12;
  int32_t selectedType_ = -1;
  int previewMode_ = -1;
  int32_t listsTheater_ = -1;
  bool fixedMode_ = false;
  TRawImagePtr previewPicture_;

  // files
  bool firstActivation_ = true;
  std::vector<std::unique_ptr<TScenarioDocument>> openScenarios_;
  TScenarioDocument* current_ = nullptr;
  std::vector<int> listenerIds_;
  int exitCode_ = 0;
  bool closing_ = false;

  // widgets
  QWidget* mapArea_ = nullptr;
  QWidget* sidePanel_ = nullptr;
  TImageControl* screen_ = nullptr;
  TImageControl* radar_ = nullptr;
  TImageControl* preview_ = nullptr;
  QScrollBar* hScrollBar_ = nullptr;
  QScrollBar* vScrollBar_ = nullptr;
  QStackedWidget* notebook_ = nullptr;
  std::array<QListWidget*, 10> lists_{};
  std::array<QToolButton*, 6> buttons_{};
  QTimer* screenTimer_ = nullptr;
  QTimer* radarTimer_ = nullptr;
  TSetVisibleForm* visibleForm_ = nullptr;
  QWidget* picker_ = nullptr;

  // editing
  std::unique_ptr<TPointerTool> pointer_;
  std::unique_ptr<TTemplateShapes> shapes_;
  TCopyBuffer copyBuffer_;
  std::vector<TEFObject*> objectDialogs_;
  TAiWindows* ai_ = nullptr;
  QMenu* aiMenu_ = nullptr;

  // settings, rules, archives and documents (their menus and dialogs)
  friend class TSettingsCommands;
  friend class TRulesCommands;
  friend class TDocCommands;
  friend class TToolsCommands;
  friend class TRecoveryCommands;
  TSettingsCommands* settings_ = nullptr;
  TRulesCommands* rules_ = nullptr;
  TDocCommands* docs_ = nullptr;
  TToolsCommands* tools_ = nullptr;
  TRecoveryCommands* recovery_ = nullptr;
  // Menus inserted before the Ini menu go in front of it.
  QMenu* iniMenu_ = nullptr;

  // menus
  QMenu* fileMenu_ = nullptr;
  QMenu* blockMenu_ = nullptr;
  QAction* clearItem_ = nullptr;
  std::vector<QAction*> blockItems_;
  QMenu* editMenu_ = nullptr;
  QMenu* visibleMenu_ = nullptr;
  QMenu* modeMenu_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  QAction* openItem_ = nullptr;
  QAction* saveItem_ = nullptr;
  QAction* saveAsItem_ = nullptr;
  QAction* closeItem_ = nullptr;
  QAction* fileSeparator_ = nullptr;
  std::array<QAction*, MaxOpenScenarios> numberedItems_{};
  QAction* undoItem_ = nullptr;
  QAction* redoItem_ = nullptr;
  QAction* zoomItem_ = nullptr;
  QAction* gridItem_ = nullptr;
  QAction* fixedItem_ = nullptr;
  std::vector<QAction*> visibleItems_;
  std::vector<QAction*> modeItems_;   // tags 1..11, Mode menu
  std::vector<QAction*> popupItems_;  // tags 1..11, PopupMenu1
};
