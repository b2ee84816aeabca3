#include "editor/EditForm.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "core/Messages.h"
#include "core/ReplaceFile.h"
#include "dialogs/ObjectForms.h"
#include "dialogs/ScenarioPicker.h"
#include "dialogs/SetVisibleForm.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/DocCommands.h"
#include "editor/ImageControl.h"
#include "editor/RecoveryCommands.h"
#include "editor/RulesCommands.h"
#include "editor/SettingsCommands.h"
#include "editor/ToolsCommands.h"
#include "scenario/Scenario.h"

namespace {

struct TVisibleItem {
  const char* name;
  const char* caption;
  int32_t bit;
};
constexpr TVisibleItem VisibleItems[] = {
    {"Overlay1", "&Overlay", 1},        {"Smudge1", "&Smudge", 2},          {"Terrain1", "&Terrain", 4},
    {"Base1", "&Base", 8},              {"Structures1", "St&ructures", 16}, {"Units1", "&Units", 32},
    {"Ships1", "S&hips", 64},           {"Infantry1", "&Infantry", 128},    {"WayPoints1", "&WayPoints", 256},
    {"CellTriggers1", "&CellTriggers", 512}, {"TriggerName1", "Trigger Name", 4096},
};

struct TModeItem {
  const char* caption;
  const char* popupCaption;
};
constexpr TModeItem ModeItems[11] = {
    {"Te&mplates", "Te&mplates"}, {"&Overlay", "&Overlay"},     {"&Smudge", "&Smudge"},
    {"&Terrain", "&Terrain"},     {"&Base", "&Base"},           {"St&ructures", "St&ructures"},
    {"&Units", "&Units"},         {"S&hips", "S&hips"},         {"&Infantry", "&Infantry"},
    {"&Waypoits", "&WayPoints"},  {"&CellTriggers", "&CellTriggers"},
};

struct TPanelButton {
  const char* caption;
  const char* hint;
  bool sticky;  // stays down while its setting is on
};
constexpr TPanelButton PanelButtons[6] = {
    {"Z", "Zoom", true},  {"G", "Grid", true},    {"C", "Clear mode", true},
    {"F", "Fix current mode", true}, {"V", "Set visible layers", false}, {"T", "Text mode", false},
};

}  // namespace

TEditForm::TEditForm(TGrData& cache, TEditFormOptions options, QWidget* parent)
    : QMainWindow(parent), cache_(cache), options_(std::move(options)) {
  setObjectName("EditForm");
  setWindowTitle(ApplicationTitle);
  qApp->installEventFilter(this);
  previewPicture_ = NewRawImage(PreviewWidth, PreviewHeight);
  pointer_ = std::make_unique<TPointerTool>(static_cast<TPointerHost&>(*this));
  auto* picker = new TFSScenario(this);
  picker_ = picker;
  pickScenario = [picker](std::string& fileName, bool& fromArchive) {
    // Listed afresh each time: files saved since it last showed are there too.
    picker->Refresh();
    if (picker->exec() != QDialog::Accepted) return false;
    fileName = picker->SelectedFileName();
    fromArchive = picker->SelectedFromArchive();
    return true;
  };
  askSaveFileName = [this](const QString& proposed) {
    QFileDialog dialog(this, "Save as", QDir::current().filePath(proposed), "Scenario files (*.ini *.mpr)");
    dialog.setObjectName("SaveDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("ini");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The editor asks about replacing a file itself, naming it, and only when it is not the
    // scenario's own file: one question, not two.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };

  screenTimer_ = new QTimer(this);
  screenTimer_->setSingleShot(true);
  screenTimer_->setInterval(options_.refreshDelay);
  connect(screenTimer_, &QTimer::timeout, this, [this] { DrawScreen(); });
  radarTimer_ = new QTimer(this);
  radarTimer_->setSingleShot(true);
  radarTimer_->setInterval(options_.refreshDelay);
  connect(radarTimer_, &QTimer::timeout, this, [this] { DrawRadar(); });

  auto* central = new QWidget(this);
  central->setObjectName("Panel1");
  setCentralWidget(central);
  BuildMenus();
  BuildMapArea();
  BuildSidePanel();
  visibleForm_ = new TSetVisibleForm(this);
  objectDialogs_ = {new TEFBuilding(this), new TEFBase(this), new TEFUnit(this), new TEFVessel(this), new TEFInfant(this)};
  BuildAi();
  recovery_ = new TRecoveryCommands(*this, options_.recoveryDir, options_.recoveryInterval);

  // Window creation: fixed lists, no mode, the file menu for no scenario; only the menu bar shows.
  for (int list = 6; list <= 8; ++list) FillList(list);
  SetMode(TEditMode::None);
  UpdateFileMenu();
  view_.SetVisible(0, true);  // trigger names follow the mask from the start
  UpdateVisibleMenu();
  UpdateViewSize();
  QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
  const int width = options_.screenshotSize.isValid() ? options_.screenshotSize.width() : screen.width();
  move(screen.topLeft());
  resize(width > 0 ? width : 800, 1);
  SetClientHeightZero();
}

TEditForm::~TEditForm() {
  qApp->removeEventFilter(this);
  pointer_->Forget();
  screenTimer_->stop();
  radarTimer_->stop();
  // The scenarios are released without a question: nothing of them is kept for recovery.
  recovery_->CloseAll();
  current_ = nullptr;
  openScenarios_.clear();
}

TScenario* TEditForm::Scenario() const { return current_ ? &current_->Scenario() : nullptr; }

TScenarioDocument* TEditForm::OpenDocument(int i) const {
  return i >= 0 && i < OpenCount() ? openScenarios_[static_cast<size_t>(i)].get() : nullptr;
}

QAction* TEditForm::AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                            std::function<void()> handler) {
  auto* item = new QAction(caption, this);
  item->setObjectName(name);
  if (!shortcut.isEmpty()) {
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
  }
  connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
  if (menu) menu->addAction(item);
  else addAction(item);
  return item;
}

void TEditForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  settings_ = new TSettingsCommands(*this);
  rules_ = new TRulesCommands(*this, options_.mixPath1);
  docs_ = new TDocCommands(*this);
  tools_ = new TToolsCommands(*this);
  fileMenu_ = bar->addMenu("&File");
  fileMenu_->setObjectName("File1");
  openItem_ = AddItem(fileMenu_, "Openscenario1", "&Open scenario", Qt::Key_F3, [this] { Openscenario1Click(); });
  settings_->AddNewScenarioItem(fileMenu_);
  saveItem_ = AddItem(fileMenu_, "Savescenario1", "&Save scenario", Qt::Key_F2, [this] { Savescenario1Click(); });
  saveAsItem_ = AddItem(fileMenu_, "Saveas1", "Save &as", Qt::Key_F4, [this] { Saveas1Click(); });
  closeItem_ = AddItem(fileMenu_, "Closescenario1", "&Close scenario", Qt::Key_F8, [this] { Closescenario1Click(); });
  tools_->AddExportItem(fileMenu_, closeItem_);
  fileMenu_->addSeparator();
  AddItem(fileMenu_, "Exit1", "&Exit", QKeySequence(), [this] { Exit1Click(); });
  fileSeparator_ = fileMenu_->addSeparator();
  for (int i = 0; i < MaxOpenScenarios; ++i) {
    const QByteArray name = QByteArray("N") + QByteArray::number(i + 1) + "1";
    numberedItems_[static_cast<size_t>(i)] =
        AddItem(fileMenu_, name.constData(), QString("&%1").arg(i + 1),
                QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + i)), [this, i] { N11Click(i + 1); });
    numberedItems_[static_cast<size_t>(i)]->setData(i + 1);
  }

  editMenu_ = bar->addMenu("&Edit");
  editMenu_->setObjectName("EditMenu1");
  undoItem_ = AddItem(editMenu_, "Undo1", "&Undo", QKeySequence(), [this] { Undo1Click(); });
  undoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
  redoItem_ = AddItem(editMenu_, "Redo1", "&Redo", QKeySequence(), [this] { Redo1Click(); });
  redoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

  zoomItem_ = AddItem(nullptr, "Zoom1", "&Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Zoom1Click(); });
  zoomItem_->setCheckable(true);
  bar->addAction(zoomItem_);
  gridItem_ = AddItem(nullptr, "Grid1", "&Grid", QKeySequence(Qt::CTRL | Qt::Key_G), [this] { Grid1Click(); });
  gridItem_->setCheckable(true);
  bar->addAction(gridItem_);

  visibleMenu_ = bar->addMenu("&Visible");
  visibleMenu_->setObjectName("Visible1");
  AddItem(visibleMenu_, "Set1", "S&et", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Set1Click(); });
  visibleMenu_->addSeparator();
  for (const TVisibleItem& v : VisibleItems) {
    if (v.bit == 4096) visibleMenu_->addSeparator();
    QAction* item = AddItem(visibleMenu_, v.name, v.caption, QKeySequence(), nullptr);
    item->disconnect(this);
    item->setCheckable(true);
    item->setData(v.bit);
    connect(item, &QAction::triggered, this, [this, item] { ChangeVisibility(item); });
    visibleItems_.push_back(item);
  }

  modeMenu_ = bar->addMenu(QString::fromStdString(ModeMenuTitle(TEditMode::None)));
  modeMenu_->setObjectName("Mode1");
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName("PopupMenu1");
  for (int tag = 1; tag <= 11; ++tag) {
    for (bool popup : {false, true}) {
      const QByteArray name = (popup ? QByteArray("PopupMode") : QByteArray("Mode")) + QByteArray::number(tag);
      QMenu* menu = popup ? popupMenu1_ : modeMenu_;
      QAction* item = AddItem(menu, name.constData(), popup ? ModeItems[tag - 1].popupCaption : ModeItems[tag - 1].caption,
                              QKeySequence(), nullptr);
      item->disconnect(this);
      item->setCheckable(true);
      item->setData(tag);
      connect(item, &QAction::triggered, this, [this, item] { ModeFromMenu(item); });
      (popup ? popupItems_ : modeItems_).push_back(item);
    }
  }
  modeMenu_->addSeparator();
  clearItem_ = AddItem(modeMenu_, "Clear1", "C&lear", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Clear1Click(); });
  clearItem_->setCheckable(true);
  fixedItem_ = AddItem(modeMenu_, "Fixed1", "&Fixed", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Fixed1Click(); });
  fixedItem_->setCheckable(true);
  AddItem(modeMenu_, "Text1", "Te&xt", QKeySequence(Qt::CTRL | Qt::Key_T), [this] { settings_->Text1Click(); });
  // Opening a mode menu forgets a pick or delete that waits for a mode.
  connect(popupMenu1_, &QMenu::aboutToShow, this, [this] { pointer_->SetPendingAction(TPointerTool::TPending::None); });
  connect(modeMenu_, &QMenu::aboutToShow, this, [this] { pointer_->SetPendingAction(TPointerTool::TPending::None); });
  BuildBlockMenu();
  iniMenu_ = settings_->AddIniMenu(bar);
  rules_->AddMenus(bar);
  docs_->AddMenu(bar);
  tools_->AddMenu(bar);
}

void TEditForm::BuildMapArea() {
  mapArea_ = new QWidget(centralWidget());
  mapArea_->setObjectName("MapArea");
  screen_ = new TImageControl("Screen", mapArea_);
  screen_->onPress = [this](QMouseEvent* e) { ScreenMouseDown(e); };
  screen_->onMove = [this](QMouseEvent* e) { ScreenMouseMove(e); };
  screen_->onRelease = [this](QMouseEvent* e) { ScreenMouseUp(e); };
  screen_->onDoubleClick = [this](QMouseEvent* e) { ScreenDblClick(e); };
  screen_->onResize = [this] { UpdateViewSize(); };
  hScrollBar_ = new QScrollBar(Qt::Horizontal, mapArea_);
  hScrollBar_->setObjectName("HScrollBar");
  vScrollBar_ = new QScrollBar(Qt::Vertical, mapArea_);
  vScrollBar_->setObjectName("VScrollBar");
  for (QScrollBar* bar : {hScrollBar_, vScrollBar_}) bar->setFocusPolicy(Qt::NoFocus);
  connect(hScrollBar_, &QScrollBar::valueChanged, this, [this] { HScrollBarChange(); });
  connect(vScrollBar_, &QScrollBar::valueChanged, this, [this] { VScrollBarChange(); });
}

void TEditForm::BuildSidePanel() {
  sidePanel_ = new QWidget(centralWidget());
  sidePanel_->setObjectName("Panel2");
  sidePanel_->setAutoFillBackground(true);
  radar_ = new TImageControl("Radar", sidePanel_);
  radar_->setGeometry(19, 3, 128, 128);
  radar_->onPress = [this](QMouseEvent* e) { RadarMouse(e, true); };
  radar_->onMove = [this](QMouseEvent* e) { RadarMouse(e, false); };
  std::function<void()> actions[6] = {[this] { Zoom1Click(); },  [this] { Grid1Click(); },
                                      [this] { Clear1Click(); },  [this] { Fixed1Click(); },
                                      [this] { Set1Click(); },    [this] { settings_->Text1Click(); }};
  for (int i = 0; i < 6; ++i) {
    auto* b = new QToolButton(sidePanel_);
    b->setObjectName(QString("SpeedButton%1").arg(i + 1));
    b->setText(PanelButtons[i].caption);
    b->setToolTip(PanelButtons[i].hint);
    b->setCheckable(PanelButtons[i].sticky);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(2, 5 + 21 * i, 16, 21);
    connect(b, &QToolButton::clicked, this, [this, i, action = actions[i]] {
      action();
      // The button shows the setting, whatever the click did to it.
      UpdateModeChecks();
    });
    buttons_[static_cast<size_t>(i)] = b;
  }

  notebook_ = new QStackedWidget(sidePanel_);
  notebook_->setObjectName("Notebook1");
  notebook_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(notebook_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    popupMenu1_->exec(notebook_->mapToGlobal(p));
  });
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int i = 0; i < 10; ++i) {
    auto* list = new QListWidget(notebook_);
    list->setObjectName(QString("ListBox%1").arg(i + 1));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& p) {
      popupMenu1_->exec(list->mapToGlobal(p));
    });
    if (i == 8) list->setFont(fixed);
    connect(list, &QListWidget::currentRowChanged, this, [this] { UpdatePreview(); });
    lists_[static_cast<size_t>(i)] = list;
    notebook_->addWidget(list);
  }
  connect(lists_[8], &QListWidget::itemDoubleClicked, this, [this] { ListBox8DblClick(); });
  notebook_->addWidget(new QWidget(notebook_));  // page 10: no list

  preview_ = new TImageControl("Preview", sidePanel_);
  preview_->hide();
}

void TEditForm::LayoutMapArea() {
  const int w = mapArea_->width(), h = mapArea_->height();
  screen_->setGeometry(0, 2, std::max(0, w - 17), std::max(0, h - 18));
  vScrollBar_->setGeometry(w - 16, 2, 16, std::max(0, h - 18));
  hScrollBar_->setGeometry(0, h - 17, std::max(0, w - 17), 16);
}

void TEditForm::LayoutSidePanel() {
  const int h = sidePanel_->height();
  notebook_->setGeometry(3, 133, 144, std::max(0, h - 330));
  preview_->setGeometry(3, h - 195, PreviewWidth, PreviewHeight);
}

void TEditForm::UpdateSidePanelVisibility() {
  QWidget* c = centralWidget();
  const bool show = current_ && c->height() > 370 && width() > 300;
  sidePanel_->setVisible(show);
  const int panel = show ? SidePanelWidth : 0;
  mapArea_->setGeometry(0, 0, std::max(0, c->width() - panel), c->height());
  sidePanel_->setGeometry(c->width() - SidePanelWidth, 0, SidePanelWidth, c->height());
  LayoutMapArea();
  LayoutSidePanel();
}

int TEditForm::ClientHeight() const {
  return centralWidget()->isVisible() ? centralWidget()->height() : 0;
}

void TEditForm::SetClientHeightZero() {
  centralWidget()->hide();
  const int h = menuBar()->sizeHint().height();
  setMinimumHeight(h);
  setMaximumHeight(h);
  if (isMaximized()) showNormal();
  resize(width(), h);
}

void TEditForm::ShowWorkingWindow() {
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  centralWidget()->show();
  if (options_.screenshotSize.isValid()) {
    resize(options_.screenshotSize);
    return;
  }
  // As large as the screen allows; a window manager then maximizes it properly.
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == mapArea_) LayoutMapArea();
    else if (watched == sidePanel_) LayoutSidePanel();
    else if (watched == centralWidget()) UpdateSidePanelVisibility();
    return QMainWindow::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  // The window sees keys before its controls, but not those meant for a dialog or popup of its own.
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this || QApplication::activeModalWidget() || QApplication::activePopupWidget())
    return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape) {
    AskQuit();
    return true;
  }
  if (ScrollKey(key->key(), key->modifiers())) return true;
  return QMainWindow::eventFilter(watched, event);
}

void TEditForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstActivation_) {
    // Start-up runs once the window is up, from the event loop.
    QTimer::singleShot(0, this, [this] {
      if (firstActivation_) FormActivate();
    });
  }
}

void TEditForm::FormActivate() {
  firstActivation_ = false;
  rules_->PrepareRulesMenu();
  const bool screenshot = !options_.screenshotFile.isEmpty();
  // Changes a previous run could not save come first; opened, they stand in for the picker.
  if (!screenshot) recovery_->OfferAtStart();
  if (!options_.scenarioArg.empty()) OpenFile(options_.scenarioArg);
  if (!current_ && !screenshot) OpenFromDialog();
  if (screenshot) TakeScreenshot();
}

void TEditForm::TakeScreenshot() {
  QApplication::processEvents();
  UpdateViewSize();
  if (current_) {
    DrawScreen();
    DrawRadar();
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
    written = ReplaceFile(options_.screenshotFile.toStdString(),
                          std::string(png.constData(), static_cast<size_t>(png.size())), &error);
  }
  if (!written) {
    std::fprintf(stderr, "velkor: cannot write %s: %s\n", options_.screenshotFile.toLocal8Bit().constData(),
                 error.c_str());
    exitCode_ = 1;
  }
  // The screenshot run leaves without questions.
  for (auto& d : openScenarios_) d->History().SetClean();
  close();
}

void TEditForm::closeEvent(QCloseEvent* event) {
  EndGestures();
  // Every changed scenario is asked about, one by one, as the current one.
  for (int i = 0; i < OpenCount(); ++i) {
    TScenarioDocument* d = OpenDocument(i);
    if (!ConfirmClose(d)) {
      event->ignore();
      return;
    }
  }
  screenTimer_->stop();
  radarTimer_->stop();
  recovery_->CloseAll();
  event->accept();
  closing_ = true;
  emit Closed();
}
