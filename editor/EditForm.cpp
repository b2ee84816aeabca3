/*
 * Main editor window. The constructor creates the shared TOpenScenarios and passes it by reference
 * to each part: map pane, mode panel, AI windows, map editing and the menu action objects. It then
 * wires their signals, builds the menu bar and starts with only the menu bar showing. A current
 * scenario grows the window and lays out the map area, splitter and side panel; with none left it
 * shrinks back to the menu bar. Keys pass through an application-wide event filter, start-up runs
 * from the event loop after the first show, and closing asks about each changed scenario.
 */
#include "editor/EditForm.h"

#include <QFile>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "core/Messages.h"
#include "core/ReplaceFile.h"
#include "edit/EditHistory.h"
#include "edit/ScenarioDocument.h"
#include "editor/AiActions.h"
#include "editor/AiWindows.h"
#include "editor/BlockActions.h"
#include "editor/CheckActions.h"
#include "editor/DocsActions.h"
#include "editor/EditActions.h"
#include "editor/FileActions.h"
#include "editor/LogicGraphWindow.h"
#include "editor/KeysActions.h"
#include "editor/MapEditing.h"
#include "editor/MapPane.h"
#include "editor/MixActions.h"
#include "editor/ModePanel.h"
#include "editor/OpenScenarios.h"
#include "editor/PanelSplitter.h"
#include "editor/Problems.h"
#include "editor/Recovery.h"
#include "editor/RulesActions.h"
#include "editor/SelectionActions.h"
#include "editor/SettingsActions.h"
#include "editor/StatusBar.h"
#include "editor/ViewActions.h"
#include "graphics/GrData.h"
#include "qtutil/Latin1.h"
#include "qtutil/MenuItems.h"
#include "scenario/Scenario.h"

TEditForm::TEditForm(TGrData& cache, TEditFormOptions options, QWidget* parent)
    : QMainWindow(parent), cache_(cache), options_(std::move(options)) {
  setObjectName("EditForm");
  setWindowTitle(ApplicationTitle);
  auto* central = new QWidget(this);
  central->setObjectName("Panel1");
  setCentralWidget(central);
  mapArea_ = new QWidget(central);
  sidePanel_ = new QWidget(central);
  splitter_ = new TPanelSplitter(central);
  // The stored width is held between SidePanelWidth and WidestSidePanel.
  sidePanelWidth_ = std::clamp(options_.sidePanelWidth, SidePanelWidth, WidestSidePanel);
  // x is the splitter's position. With a central width of 1000 and x = 700, the requested width is
  // 300 less half the splitter thickness, before clamping.
  splitter_->onDrag = [this](int x) { SetSidePanelWidth(centralWidget()->width() - x - TPanelSplitter::Thickness / 2); };
  // The width is reported only when a drag ends, so listeners get one value per drag.
  splitter_->onDragEnd = [this] { emit sidePanelWidthChanged(sidePanelWidth_); };

  pane_ = new TMapPane(cache_, options_.refreshDelay, mapArea_, sidePanel_);
  scenarios_ = new TOpenScenarios(this);
  // The window shows a scenario before the parts do: they lay themselves out in the space it gives.
  connect(scenarios_, &TOpenScenarios::currentChanged, this, [this](TScenarioDocument* d) { ShowCurrent(d); });
  connect(scenarios_, &TOpenScenarios::currentEdited, this, [this](int32_t changes) {
    if (changes & TChange::Settings) setWindowTitle(Latin1(scenarios_->Current()->Scenario().Title));
    pane_->ShowEdits(changes);
  });
  connect(scenarios_, &TOpenScenarios::added, pane_, [this] {
    pane_->RequestScreenRedraw();
    pane_->DrawRadar();
  });
  // Pending redraws are flushed before a question dialog, so the map behind it is up to date.
  connect(scenarios_, &TOpenScenarios::aboutToAsk, pane_, [this] { pane_->FlushRedraws(); });
  connect(scenarios_, &TOpenScenarios::aboutToClose, pane_, [this](TScenarioDocument* d) { pane_->Forget(d); });

  // The order matters: each part takes references to those made before it, and the selection
  // actions need the Edit menu to exist already.
  modes_ = new TModePanel(*scenarios_, *pane_, cache_, sidePanel_, this);
  ai_ = new TAiWindows(*scenarios_, this);
  connect(modes_, &TModePanel::cellTriggerActivated, ai_, &TAiWindows::ShowTriggerByName);
  editing_ = new TMapEditing(*scenarios_, *pane_, *modes_, *ai_, cache_, this);
  problems_ = new TProblems(*scenarios_, options_.messagesInList, this);

  file_ = new TFileActions(*scenarios_, *problems_, *pane_, cache_, this, options_.settingsFile);
  edit_ = new TEditActions(*scenarios_, this);
  view_ = new TViewActions(*scenarios_, *pane_, this);
  block_ = new TBlockActions(*scenarios_, *pane_, *modes_, *editing_, this);
  graph_ = new TLogicGraphWindow(*scenarios_, this);
  aiActions_ = new TAiActions(*scenarios_, *ai_, *graph_, this);
  settings_ = new TSettingsActions(*scenarios_, *problems_, this);
  rules_ = new TRulesActions(options_.mixPath1, this);
  mix_ = new TMixActions(this);
  docs_ = new TDocsActions(*scenarios_, this);
  check_ = new TCheckActions(*scenarios_, *problems_, *pane_, *modes_, *ai_, this);
  connect(graph_, &TLogicGraphWindow::placeRequested, check_, &TCheckActions::GoTo);
  selection_ = new TSelectionActions(*scenarios_, *pane_, *modes_, *editing_, *ai_, cache_, edit_->Menu(), this);
  recovery_ = new TRecovery(*scenarios_, *problems_, options_.recoveryDir, options_.recoveryInterval, this);
  keys_ = new TKeysActions(*editing_, this);
  status_ = new TStatusBar(statusBar(), *scenarios_, *pane_, *modes_);
  statusBar()->setObjectName("StatusBar1");
  connect(scenarios_, &TOpenScenarios::said, status_, &TStatusBar::Say);
  connect(file_, &TFileActions::said, status_, &TStatusBar::Say);
  connect(mix_, &TMixActions::said, status_, &TStatusBar::Say);
  // The menu bar and side buttons are built after every action object exists; the live options,
  // including the keymap, come last.
  BuildMenuBar();
  LinkSideButtons();
  ApplyLiveOptions(options_);

  // The filter sees events of every object in the application. eventFilter needs this to catch
  // keys before controls do and to catch resizes of the central widget.
  qApp->installEventFilter(this);
  // Window creation: only the menu bar shows, as wide as the screen (or the screenshot).
  QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
  const int width = options_.screenshotSize.isValid() ? options_.screenshotSize.width() : screen.width();
  move(screen.topLeft());
  // The width falls back to 800 with no screen. The height of 1 is then fixed to the menu bar's
  // height by ShowMenuBarOnly.
  resize(width > 0 ? width : 800, 1);
  ShowMenuBarOnly();
}

TEditForm::~TEditForm() {
  // The filter is removed first, so no events reach parts while the window is torn down.
  qApp->removeEventFilter(this);
  pane_->StopRedraws();
  // The scenarios are released without a question: nothing of them is kept for recovery.
  scenarios_->ReleaseAll();
  recovery_->CloseAll();
}

void TEditForm::BuildMenuBar() {
  QMenuBar* bar = menuBar();
  bar->addMenu(file_->Menu());
  bar->addMenu(edit_->Menu());
  // The Delete item goes after a separator at the end of the Edit menu.
  edit_->Menu()->addSeparator();
  edit_->Menu()->addAction(editing_->DeleteItem());
  for (QAction* item : {view_->ZoomItem(), view_->GridItem()}) {
    // Adding the actions to the window as well keeps their shortcuts working.
    addAction(item);
    bar->addAction(item);
  }
  bar->addMenu(view_->VisibleMenu());
  QMenu* modeMenu = modes_->ModeMenu();
  modeMenu->addAction(editing_->ClearItem());
  modeMenu->addAction(modes_->FixedItem());
  modeMenu->addAction(settings_->TextItem());
  bar->addMenu(modeMenu);
  bar->addMenu(block_->Menu());
  bar->addMenu(aiActions_->Menu());
  bar->addMenu(settings_->IniMenu());
  bar->addMenu(rules_->Menu());
  bar->addMenu(mix_->Menu());
  bar->addMenu(docs_->Menu());
  check_->Menu()->addSeparator();
  check_->Menu()->addAction(keys_->ModernItem());
  AddMenuItem(this, check_->Menu(), "Preferences1", QString::fromUtf8("&Preferences\u2026"), QKeySequence(),
              [this] { emit preferencesRequested(); });
  bar->addMenu(check_->Menu());
  bar->addMenu(keys_->HelpMenu());
}

void TEditForm::LinkSideButtons() {
  modes_->SetButton(0, [this] { pane_->ToggleZoom(); }, view_->ZoomItem(), view_->ZoomItem());
  modes_->SetButton(1, [this] { pane_->ToggleGrid(); }, view_->GridItem(), view_->GridItem());
  modes_->SetButton(2, [this] { editing_->ToggleClearMode(); }, editing_->ClearItem(), editing_->ClearItem());
  modes_->SetButton(3, [this] { modes_->ToggleFixedMode(); }, modes_->FixedItem(), modes_->FixedItem());
  // findChild looks up the action by object name and gives null if there is none.
  modes_->SetButton(4, [this] { view_->ChooseVisibleLayers(); }, nullptr, view_->findChild<QAction*>("Set1"));
  modes_->SetButton(5, [this] { settings_->EditAsText(); }, nullptr, settings_->TextItem());
}

void TEditForm::ShowCurrent(TScenarioDocument* document) {
  if (document) {
    const TScenario& s = document->Scenario();
    setWindowTitle(Latin1(s.Title));
    cache_.SetTheater(s.Theater);
    if (ClientHeight() == 0) ShowWorkingWindow();
    LayOutPanes();
  }
  // For a scenario the window has already grown and been laid out by this point; with none the
  // pane is cleared before the window shrinks.
  pane_->Show(document);
  if (!document) {
    setWindowTitle(ApplicationTitle);
    ShowMenuBarOnly();
  }
}

void TEditForm::LayOutPanes() {
  QWidget* c = centralWidget();
  // The panel shows only with a current scenario, a central area taller than 370 and a window
  // wider than 300.
  const bool panel = scenarios_ && scenarios_->Current() && c->height() > 370 && width() > 300;
  // The panel as wide as set, but never wider than half the window.
  const int panelWidth = std::max(SidePanelWidth, std::min(sidePanelWidth_, c->width() / 2));
  // The map area takes what the panel and splitter leave, never below zero.
  const int mapWidth = std::max(0, c->width() - (panel ? panelWidth + TPanelSplitter::Thickness : 0));
  sidePanel_->setVisible(panel);
  splitter_->setVisible(panel);
  mapArea_->setGeometry(0, 0, mapWidth, c->height());
  splitter_->setGeometry(mapWidth, 0, TPanelSplitter::Thickness, c->height());
  sidePanel_->setGeometry(c->width() - panelWidth, 0, panelWidth, c->height());
  pane_->Layout();
  modes_->Layout();
}

void TEditForm::ApplyLiveOptions(const TEditFormOptions& options) {
  // Only these live fields are copied; the rest of options_ keeps its start-up values.
  options_.refreshDelay = options.refreshDelay;
  options_.messagesInList = options.messagesInList;
  options_.modernKeys = options.modernKeys;
  options_.gridLines = options.gridLines;
  options_.outlineLabels = options.outlineLabels;
  pane_->SetRefreshDelay(options.refreshDelay);
  problems_->SetMessagesInList(options.messagesInList);
  // Every action is made: the keymap goes over them.
  keys_->SetKeymap(options.modernKeys ? TKeymap::Modern : TKeymap::Classic);
  pane_->View().GridLines = options.gridLines;
  pane_->View().OutlineLabels = options.outlineLabels;
  if (scenarios_->Current()) pane_->RequestScreenRedraw();
}

void TEditForm::SetSidePanelWidth(int width) {
  width = std::clamp(width, SidePanelWidth, WidestSidePanel);
  // An unchanged width skips the layout.
  if (width == sidePanelWidth_) return;
  sidePanelWidth_ = width;
  LayOutPanes();
}

// Zero means the central widget is hidden, which is the menu-bar-only state; callers use this to
// detect it.
int TEditForm::ClientHeight() const { return centralWidget()->isVisible() ? centralWidget()->height() : 0; }

void TEditForm::ShowMenuBarOnly() {
  centralWidget()->hide();
  statusBar()->hide();
  const int h = menuBar()->sizeHint().height();
  // Equal minimum and maximum heights keep the window from being resized taller. A maximized
  // window is made normal first so the resize takes effect.
  setMinimumHeight(h);
  setMaximumHeight(h);
  if (isMaximized()) showNormal();
  resize(width(), h);
}

void TEditForm::ShowWorkingWindow() {
  // The height limits from ShowMenuBarOnly are lifted before the window grows.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  centralWidget()->show();
  statusBar()->show();
  if (options_.screenshotSize.isValid()) {
    // A screenshot run uses exactly its requested size.
    resize(options_.screenshotSize);
    return;
  }
  // As large as the screen allows; a window manager then maximizes it properly.
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // Only resizes of the central widget trigger a layout; the event still goes on to the base
    // class.
    if (watched == centralWidget()) LayOutPanes();
    return QMainWindow::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  // The window sees keys before its controls, but not those meant for a dialog or popup of its own.
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this || QApplication::activeModalWidget() || QApplication::activePopupWidget())
    return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // The selection actions get the first look at every key; returning true consumes the key.
  if (selection_->Key(key->key(), key->modifiers())) return true;
  if (key->key() == Qt::Key_Escape) {
    // With the modern keys Esc ends a gesture; with the classic ones it asks to quit.
    if (modes_->EscapeInFilter(watched)) return true;
    if (keys_->Keymap() == TKeymap::Modern) editing_->EndGestures();
    else AskQuit();
    return true;
  }
  // Keys nothing here claims go on to the watched widget.
  if (pane_->ScrollKey(key->key(), key->modifiers())) return true;
  return QMainWindow::eventFilter(watched, event);
}

void TEditForm::AskQuit() {
  if (AskMessage("Do you want to quit the editor ?", "Esc", TMsgButtons::YesNo) == TModalResult::Yes) close();
}

void TEditForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstActivation_) {
    // Start-up runs once the window is up, from the event loop.
    QTimer::singleShot(0, this, [this] {
      // The flag is checked again because several show events can queue several timers. Only the
      // first runs StartUp, which clears the flag.
      if (firstActivation_) StartUp();
    });
  }
}

void TEditForm::StartUp() {
  firstActivation_ = false;
  rules_->PrepareRulesMenu();
  const bool screenshot = !options_.screenshotFile.isEmpty();
  // The zoom from the options is applied around the view's top-left corner when it differs from
  // the current zoom.
  if (options_.zoomPercent != pane_->View().ZoomPercent()) pane_->ZoomAround(options_.zoomPercent, QPoint(0, 0));
  // Changes a previous run could not save come first; opened, they stand in for the picker.
  if (!screenshot) recovery_->OfferAtStart();
  for (const std::string& path : options_.scenarioArgs)
    if (!scenarios_->Full()) file_->OpenFile(path);
  // The picker opens only when nothing is current after recovery and the command line.
  if (!scenarios_->Current() && !screenshot) file_->OpenFromPicker();
  if (screenshot) {
    // A scenario asked for and not opened fails the run, though the picture of the window is kept.
    if (!options_.scenarioArgs.empty() && !scenarios_->Current()) exitCode_ = 1;
    TakeScreenshot();
  }
}

void TEditForm::TakeScreenshot() {
  // Events are processed before and after drawing so layout and painting finish before grab takes
  // the picture.
  QApplication::processEvents();
  pane_->UpdateViewSize();
  if (scenarios_->Current()) {
    pane_->DrawScreen();
    pane_->DrawRadar();
  }
  QApplication::processEvents();
  const QImage picture = grab().toImage();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  std::string error;
  bool written = false;
  if (picture.isNull() || !picture.save(&buffer, "PNG")) {
    error = "the window could not be drawn";
  } else {
    // The PNG is built in memory, then written to the target through ReplaceFile.
    written = ReplaceFile(QFile::encodeName(options_.screenshotFile).toStdString(),
                          std::string(png.constData(), static_cast<size_t>(png.size())), &error);
  }
  if (!written) {
    // A failure is reported on stderr and sets exit code 1.
    std::fprintf(stderr, "velkor: cannot write %s: %s\n", options_.screenshotFile.toLocal8Bit().constData(),
                 error.c_str());
    exitCode_ = 1;
  }
  // The screenshot run leaves without questions.
  scenarios_->ForgetChanges();
  close();
}

void TEditForm::closeEvent(QCloseEvent* event) {
  // Every changed scenario is asked about, one by one, as the current one.
  if (!scenarios_->ConfirmCloseAll()) {
    event->ignore();
    return;
  }
  // After acceptance redraws stop and recovery files close before Closed is emitted.
  pane_->StopRedraws();
  recovery_->CloseAll();
  event->accept();
  emit Closed();
}
