// The editor window's open scenarios and file commands: open, switch, save, save as, close, quit,
// undo and redo, and the questions that keep unsaved changes from being lost.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "core/Messages.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/DocCommands.h"
#include "editor/OpenScenarios.h"
#include "editor/EditForm.h"
#include "editor/RecoveryCommands.h"
#include "editor/SettingsCommands.h"
#include "editor/ToolsCommands.h"
#include "graphics/GrData.h"
#include "scenario/ScenarioSources.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The caption of a numbered File item: "&<i> <title>", and " *" while the scenario has unsaved changes.
QString NumberedCaption(int i, const TScenarioDocument& d) {
  QString caption = QString("&%1 ").arg(i) + Q(d.Scenario().Title);
  if (d.Modified()) caption += " *";
  return caption;
}

}  // namespace

void TEditForm::EndGestures() { pointer_->EndGestures(); }

TScenarioDocument* TEditForm::CurrentDocument() const { return scenarios_->Current(); }
int TEditForm::OpenCount() const { return scenarios_->Count(); }
TScenarioDocument* TEditForm::OpenDocument(int i) const { return scenarios_->At(i); }

void TEditForm::ConnectScenarios() {
  connect(scenarios_, &TOpenScenarios::aboutToChange, this, [this] { EndGestures(); });
  connect(scenarios_, &TOpenScenarios::currentChanged, this, [this](TScenarioDocument* d) { ShowCurrent(d); });
  connect(scenarios_, &TOpenScenarios::currentEdited, this, [this](int32_t changes) { CurrentEdited(changes); });
  connect(scenarios_, &TOpenScenarios::documentChanged, this, [this](TScenarioDocument* d) {
    // The changed marks of the File items and the Edit menu follow every change, undo and save; so
    // does the recovery file.
    UpdateFileMenu();
    recovery_->Changed(d);
  });
  connect(scenarios_, &TOpenScenarios::countChanged, this, [this] { UpdateFileMenu(); });
  connect(scenarios_, &TOpenScenarios::aboutToAsk, this, [this] { FlushRedraws(); });
  connect(scenarios_, &TOpenScenarios::aboutToClose, this, [this](TScenarioDocument* d) {
    if (shown_ == d) shown_ = nullptr;
    recovery_->Closed(d);
    tools_->Forget(d);
    pointer_->Forget();
  });
}

void TEditForm::SetCurrentScenario(TScenarioDocument* document) { scenarios_->SetCurrent(document); }

void TEditForm::ShowCurrent(TScenarioDocument* document) {
  // The scenario shown before keeps its view position for when it is shown again.
  if (shown_) shown_->Scenario().ViewOrigin = {view_.ViewOrigin.x, view_.ViewOrigin.y};
  shown_ = document;
  if (document) {
    TScenario& s = document->Scenario();
    setWindowTitle(Q(s.Title));
    cache_.SetTheater(s.Theater);
    if (ClientHeight() == 0) ShowWorkingWindow();
    UpdateSidePanelVisibility();
    UpdateViewSize();
    scrollEventsEnabled_ = false;
    drawnOrigin_ = QPoint(-1, -1);
    drawnSize_ = QSize(-1, -1);
    hScrollBar_->setValue(s.ViewOrigin.x);
    vScrollBar_->setValue(s.ViewOrigin.y);
    MoveView(hScrollBar_->value(), vScrollBar_->value());
    scrollEventsEnabled_ = true;
    RefillLists();
  } else {
    screenTimer_->stop();
    radarTimer_->stop();
    setWindowTitle(ApplicationTitle);
    SetClientHeightZero();
  }
  RefillAiLists();
  UpdateEditMenu();
}

void TEditForm::UpdateFileMenu() {
  const int n = OpenCount();
  fileSeparator_->setVisible(n > 0);
  for (int i = 0; i < MaxOpenScenarios; ++i) {
    QAction* item = numberedItems_[static_cast<size_t>(i)];
    item->setVisible(i < n);
    if (i < n) item->setText(NumberedCaption(i + 1, *OpenDocument(i)));
  }
  openItem_->setVisible(n < MaxOpenScenarios);
  openItem_->setEnabled(n < MaxOpenScenarios);
  for (QAction* item : {saveItem_, saveAsItem_, closeItem_}) {
    item->setVisible(n > 0);
    item->setEnabled(n > 0);
  }
  for (QAction* item : {editMenu_->menuAction(), zoomItem_, gridItem_, visibleMenu_->menuAction(), modeMenu_->menuAction(),
                        blockMenu_->menuAction(), aiMenu_->menuAction()}) {
    item->setVisible(n > 0);
    item->setEnabled(n > 0);
  }
  settings_->UpdateMenus(n);
  docs_->UpdateMenus(n);
  tools_->UpdateMenus(n);
  UpdateEditMenu();
}

void TEditForm::UpdateEditMenu() {
  TScenarioDocument* current = CurrentDocument();
  const TEditHistory* h = current ? &current->History() : nullptr;
  undoItem_->setEnabled(h && h->CanUndo());
  redoItem_->setEnabled(h && h->CanRedo());
  undoItem_->setText(h && h->CanUndo() ? "&Undo " + Q(h->UndoName()) : QString("&Undo"));
  redoItem_->setText(h && h->CanRedo() ? "&Redo " + Q(h->RedoName()) : QString("&Redo"));
}

void TEditForm::CurrentEdited(int32_t changes) {
  if (changes & (TChange::Ground | TChange::Objects)) {
    RequestScreenRedraw();
    RequestRadarRedraw();
  }
  if (changes & TChange::Waypoints) RefillLists();
  if (changes & TChange::Settings) setWindowTitle(Q(CurrentDocument()->Scenario().Title));
  if (changes & TChange::Ai) RefillAiLists();
  if ((changes & TChange::Ai) && mode_ == TEditMode::CellTriggers) {
    mode_ = TEditMode::None;
    SetMode(TEditMode::CellTriggers);
  }
}

void TEditForm::AddAndShow(std::unique_ptr<TScenarioDocument> document) {
  scenarios_->Add(std::move(document));
  RequestScreenRedraw();
  DrawRadar();
}

bool TEditForm::OpenFromDialog() {
  std::string name;
  bool fromArchive = false;
  if (!pickScenario || !pickScenario(name, fromArchive)) return false;
  if (name.empty()) {
    ShowMessage("Can't find scenario.");
    return false;
  }
  // The whole name of the chosen line's file: the line itself shows at most 12 characters of it.
  return LoadAndShow(name, [&] {
    return fromArchive ? OpenScenarioFromArchive(name, view_.VisibleMask) : OpenScenarioFromFile("", name, view_.VisibleMask);
  });
}

bool TEditForm::LoadAndShow(const std::string& name, const std::function<std::unique_ptr<TScenario>()>& load) {
  std::unique_ptr<TScenario> s;
  std::vector<TLintFinding> messages = tools_->GatherLoadMessages([&] { s = load(); });
  if (s->Status != 0) {
    tools_->ShowLoadMessages(nullptr, name, std::move(messages));
    ShowMessage("Error " + std::to_string(s->Status) + ".");
    return false;
  }
  auto document = std::make_unique<TScenarioDocument>(std::move(s));
  TScenarioDocument* d = document.get();
  AddAndShow(std::move(document));
  tools_->ShowLoadMessages(d, name, std::move(messages));
  return true;
}

bool TEditForm::OpenFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) {
    ShowMessage("File '" + path.toStdString() + "' not found.");
    return false;
  }
  std::string dir = info.path().toStdString();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string name = info.fileName().toStdString();
  return LoadAndShow(name, [&] { return OpenScenarioFromFile(dir, name, view_.VisibleMask); });
}

void TEditForm::AskQuit() {
  if (AskMessage("Do you want to quit the editor ?", "Esc", TMsgButtons::YesNo) == TModalResult::Yes) close();
}

void TEditForm::Openscenario1Click() {
  if (OpenCount() < MaxOpenScenarios) OpenFromDialog();
}
void TEditForm::Savescenario1Click() { scenarios_->SaveCurrent(); }
void TEditForm::Saveas1Click() { scenarios_->SaveCurrentAs(); }
void TEditForm::Closescenario1Click() { scenarios_->CloseCurrent(); }
void TEditForm::Exit1Click() { close(); }

void TEditForm::N11Click(int tag) {
  if (OpenCount() >= tag) SetCurrentScenario(OpenDocument(tag - 1));
}

void TEditForm::Undo1Click() {
  scenarios_->WithCurrent([](TScenarioDocument& d) { d.Undo(); });
}

void TEditForm::Redo1Click() {
  scenarios_->WithCurrent([](TScenarioDocument& d) { d.Redo(); });
}
