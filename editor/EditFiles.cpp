// The editor window's open scenarios and file commands: open, switch, save, save as, close, quit,
// undo and redo, and the questions that keep unsaved changes from being lost.
#include <QAction>
#include <QApplication>
#include <QFile>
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
#include "edit/ScenarioSaving.h"
#include "editor/DocCommands.h"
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
  // Item 2 for a modified scenario titled "Map" reads "&2 Map *"; the & makes the digit the item's
  // mnemonic.
  QString caption = QString("&%1 ").arg(i) + Q(d.Scenario().Title);
  if (d.Modified()) caption += " *";
  return caption;
}

// CheckMapSize compares MapWidth * MapHeight against this limit: 96 by 96 is exactly 9216 and
// passes, while 97 by 96 is 9312 and warns.
constexpr int MapSizeLimit = 9216;

}  // namespace

void TEditForm::EndGestures() { pointer_->EndGestures(); }

// Switching stores the outgoing scenario's view origin back into it, so returning to that scenario
// restores its scroll position.
void TEditForm::SetCurrentScenario(TScenarioDocument* document) {
  if (current_) current_->Scenario().ViewOrigin = {view_.ViewOrigin.x, view_.ViewOrigin.y};
  EndGestures();
  current_ = document;
  if (current_) {
    TScenario& s = current_->Scenario();
    setWindowTitle(Q(s.Title));
    cache_.SetTheater(s.Theater);
    // A client height of zero means only the menu bar shows, so the first scenario shown grows the
    // window to working size.
    if (ClientHeight() == 0) ShowWorkingWindow();
    UpdateSidePanelVisibility();
    UpdateViewSize();
    // Scroll events are off while both bars are set, so that MoveView runs once below instead of
    // once per bar.
    scrollEventsEnabled_ = false;
    // Impossible values here ensure no earlier drawing counts as matching the new view.
    drawnOrigin_ = QPoint(-1, -1);
    drawnSize_ = QSize(-1, -1);
    hScrollBar_->setValue(s.ViewOrigin.x);
    vScrollBar_->setValue(s.ViewOrigin.y);
    // The values are read back from the bars, which clamp to their ranges, so a stored origin
    // outside the map is pulled into range.
    MoveView(hScrollBar_->value(), vScrollBar_->value());
    scrollEventsEnabled_ = true;
    RefillLists();
  } else {
    setWindowTitle(ApplicationTitle);
    SetClientHeightZero();
  }
  RefillAiLists();
  UpdateEditMenu();
}

void TEditForm::UpdateFileMenu() {
  // Item i shows openScenarios_[i] with the number i + 1, in the order the scenarios were opened.
  const int n = OpenCount();
  fileSeparator_->setVisible(n > 0);
  for (int i = 0; i < MaxOpenScenarios; ++i) {
    QAction* item = numberedItems_[static_cast<size_t>(i)];
    item->setVisible(i < n);
    if (i < n) item->setText(NumberedCaption(i + 1, *openScenarios_[static_cast<size_t>(i)]));
  }
  // Open is hidden and disabled once MaxOpenScenarios scenarios are open.
  openItem_->setVisible(n < MaxOpenScenarios);
  openItem_->setEnabled(n < MaxOpenScenarios);
  for (QAction* item : {saveItem_, saveAsItem_, closeItem_}) {
    item->setVisible(n > 0);
    item->setEnabled(n > 0);
  }
  // The editing menus and items show only while at least one scenario is open.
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
  const bool can = current_ != nullptr;
  const TEditHistory* h = can ? &current_->History() : nullptr;
  undoItem_->setEnabled(h && h->CanUndo());
  redoItem_->setEnabled(h && h->CanRedo());
  undoItem_->setText(h && h->CanUndo() ? "&Undo " + Q(h->UndoName()) : QString("&Undo"));
  redoItem_->setText(h && h->CanRedo() ? "&Redo " + Q(h->RedoName()) : QString("&Redo"));
}

void TEditForm::DocumentChanged(TScenarioDocument* document, int32_t changes) {
  if (document == current_) {
    // changes is a bit mask. TChange::All reruns the whole switch onto the same scenario;
    // otherwise only the parts named by the set bits are refreshed.
    if (changes & TChange::All) {
      SetCurrentScenario(current_);
    } else {
      if (changes & (TChange::Ground | TChange::Objects)) {
        RequestScreenRedraw();
        RequestRadarRedraw();
      }
      if (changes & TChange::Waypoints) RefillLists();
      if (changes & TChange::Settings) setWindowTitle(Q(current_->Scenario().Title));
      if (changes & TChange::Ai) RefillAiLists();
      // The mode is reset first, so SetMode switches from None instead of finding CellTriggers
      // already set, and rebuilds that mode after an AI change.
      if ((changes & TChange::Ai) && mode_ == TEditMode::CellTriggers) {
        mode_ = TEditMode::None;
        SetMode(TEditMode::CellTriggers);
      }
    }
  }
  // The changed marks of the File items and the Edit menu follow every change, undo and save; so
  // does the recovery file.
  UpdateFileMenu();
  recovery_->Changed(document);
}

void TEditForm::AddAndShow(std::unique_ptr<TScenarioDocument> document) {
  TScenarioDocument* d = document.get();
  // The listener holds the raw pointer, which stays valid while openScenarios_ owns the document.
  d->AddListener([this, d](int32_t changes) { DocumentChanged(d, changes); });
  openScenarios_.push_back(std::move(document));
  SetCurrentScenario(d);
  RequestScreenRedraw();
  DrawRadar();
  UpdateFileMenu();
}

bool TEditForm::OpenFromDialog() {
  std::string name;
  bool fromArchive = false;
  // An unset pickScenario or a cancelled pick returns false without a message.
  if (!pickScenario || !pickScenario(name, fromArchive)) return false;
  if (name.empty()) {
    ShowMessage("Can't find scenario.");
    return false;
  }
  // The whole name of the chosen line's file: the line itself shows at most 12 characters of it.
  // A file of the picker's list lies in the current directory; that is the scenario's own file.
  return LoadAndShow(name, fromArchive ? std::string() : ScenarioSavePath("", name), [&] {
    return fromArchive ? OpenScenarioFromArchive(name, view_.VisibleMask) : OpenScenarioFromFile("", name, view_.VisibleMask);
  });
}

bool TEditForm::LoadAndShow(const std::string& name, const std::string& ownPath,
                            const std::function<std::unique_ptr<TScenario>()>& load) {
  std::unique_ptr<TScenario> s;
  // Messages raised while loading are collected rather than shown at once. On failure they are
  // shown with no document, followed by the error number.
  std::vector<TLintFinding> messages = tools_->GatherLoadMessages([&] { s = load(); });
  if (s->Status != 0) {
    tools_->ShowLoadMessages(nullptr, name, std::move(messages));
    ShowMessage("Error " + std::to_string(s->Status) + ".");
    return false;
  }
  auto document = std::make_unique<TScenarioDocument>(std::move(s));
  document->SetFilePath(ownPath);
  TScenarioDocument* d = document.get();
  AddAndShow(std::move(document));
  // On success the messages are shown only after the document is current, tied to that document.
  tools_->ShowLoadMessages(d, name, std::move(messages));
  return true;
}

bool TEditForm::OpenFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload keeps exists from throwing; any failure counts as not found.
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    ShowMessage("File '" + path + "' not found.");
    return false;
  }
  const std::filesystem::path p(path);
  std::string dir = p.parent_path().string();
  // "maps/a.ini" gives dir "maps/" and name "a.ini", while a bare "a.ini" leaves dir empty.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string name = p.filename().string();
  return LoadAndShow(name, ScenarioSavePath(path, ""), [&] { return OpenScenarioFromFile(dir, name, view_.VisibleMask); });
}

// QFile::encodeName gives the path in the local file system encoding.
bool TEditForm::OpenFile(const QString& path) { return OpenFile(QFile::encodeName(path).toStdString()); }

void TEditForm::CheckMapSize() {
  if (!current_) return;
  const TScenario& s = current_->Scenario();
  // This only warns; WriteCurrent goes on to save.
  if (s.MapWidth * s.MapHeight > MapSizeLimit) ShowMessage("Width * Height > 9216 - need V 2.0.");
}

// Requires current_ to be set. The steps run in order: size check, overwrite question, map-size
// warning, then the write. The own path and the name change only after a successful write.
bool TEditForm::WriteCurrent(const std::string& target, const std::string& newName) {
  TScenarioDocument& d = *current_;
  // Taken once: the text checked is the text written.
  const std::string text = d.SavedText();
  const std::string tooLarge = ScenarioTextSizeProblem(text.size(), "The scenario '" + target + "'");
  if (!tooLarge.empty()) {
    ShowMessage(tooLarge + " Nothing was saved.");
    return false;
  }
  if (SaveAsksBeforeReplacing(target, d.FilePath()) &&
      AskMessage("The scenario '" + target + "' already exists. Overwrite ?", "Warning", TMsgButtons::OkCancel) !=
          TModalResult::Ok)
    return false;
  CheckMapSize();
  std::string error;
  if (!d.SaveTo(target, text, &error)) {
    ShowMessage(SaveFailedMessage(target, error));
    return false;
  }
  // From now on the scenario's own file, and under the chosen name.
  d.SetFilePath(target);
  if (!newName.empty()) {
    d.Scenario().Rename(newName);
    setWindowTitle(Q(d.Scenario().Title));
    UpdateFileMenu();
  }
  ShowMessage("Saved to '" + target + "'.");
  return true;
}

bool TEditForm::SaveCurrent() {
  if (!current_) return false;
  EndGestures();
  // An empty new name keeps the scenario's name.
  return WriteCurrent(ScenarioSavePath(current_->FilePath(), current_->Scenario().FileName), std::string());
}

bool TEditForm::SaveCurrentAs() {
  if (!current_) return false;
  EndGestures();
  const TScenarioDocument& d = *current_;
  // Proposes the scenario's own path if it has one; otherwise it proposes its file name.
  const QString proposed = d.FilePath().empty() ? Q(d.Scenario().FileName) : QFile::decodeName(QByteArray::fromStdString(d.FilePath()));
  // An unset askSaveFileName or a cancelled dialog gives an empty name and nothing is saved.
  const QString chosen = askSaveFileName ? askSaveFileName(proposed) : QString();
  if (chosen.isEmpty()) return false;
  // The system's bytes of the chosen path; nothing changes before the file is written.
  const std::string target = ScenarioSavePath(QFile::encodeName(chosen).toStdString(), "");
  const std::string name = std::filesystem::path(target).filename().string();
  const std::string refused = ChosenScenarioNameProblem(name);
  if (!refused.empty()) {
    ShowMessage(refused);
    return false;
  }
  return WriteCurrent(target, name);
}

bool TEditForm::ConfirmClose(TScenarioDocument* document) {
  // A null or unmodified document closes without a question.
  if (!document || !document->Modified()) return true;
  // The scenario asked about is made current and drawn first, so the user sees which one the
  // question is about.
  if (document != current_) SetCurrentScenario(document);
  FlushRedraws();
  const std::string& file = document->FilePath().empty() ? document->Scenario().FileName : document->FilePath();
  switch (AskMessage("Save changes to " + file + "?", ApplicationTitle,
                     TMsgButtons::SaveDiscardCancel)) {
    // A failed save returns false, so the scenario stays open.
    case TModalResult::Yes: return SaveCurrent();
    case TModalResult::No: return true;
    default: return false;
  }
}

void TEditForm::RemoveDocument(TScenarioDocument* document) {
  auto it = std::find_if(openScenarios_.begin(), openScenarios_.end(),
                         [document](const auto& d) { return d.get() == document; });
  if (it == openScenarios_.end()) return;
  // Moved out first, so the document outlives the calls below that drop references to it; it is
  // destroyed on return.
  std::unique_ptr<TScenarioDocument> gone = std::move(*it);
  openScenarios_.erase(it);
  recovery_->Closed(document);
  tools_->Forget(document);
  pointer_->Forget();
  if (current_ == document) current_ = nullptr;
}

bool TEditForm::CloseCurrent() {
  if (!current_) return false;
  EndGestures();
  if (!ConfirmClose(current_)) return false;
  TScenarioDocument* closing = current_;
  // The closing scenario keeps no view position; the next one brings its own.
  current_ = nullptr;
  RemoveDocument(closing);
  UpdateFileMenu();
  if (openScenarios_.empty()) {
    screenTimer_->stop();
    radarTimer_->stop();
    SetCurrentScenario(nullptr);
  } else {
    // The first scenario still open becomes current.
    SetCurrentScenario(openScenarios_.front().get());
  }
  UpdateFileMenu();
  return true;
}

void TEditForm::AskQuit() {
  if (AskMessage("Do you want to quit the editor ?", "Esc", TMsgButtons::YesNo) == TModalResult::Yes) close();
}

void TEditForm::Openscenario1Click() {
  if (OpenCount() < MaxOpenScenarios) OpenFromDialog();
}
void TEditForm::Savescenario1Click() { SaveCurrent(); }
void TEditForm::Saveas1Click() { SaveCurrentAs(); }
void TEditForm::Closescenario1Click() { CloseCurrent(); }
void TEditForm::Exit1Click() { close(); }

void TEditForm::N11Click(int tag) {
  // Tags are 1-based: tag 3 selects openScenarios_[2]. A tag beyond the open count is ignored.
  if (OpenCount() >= tag) SetCurrentScenario(openScenarios_[static_cast<size_t>(tag - 1)].get());
}

void TEditForm::Undo1Click() {
  if (!current_) return;
  // Any gesture in progress is ended before the history moves; the same holds for redo.
  EndGestures();
  current_->Undo();
}

void TEditForm::Redo1Click() {
  if (!current_) return;
  EndGestures();
  current_->Redo();
}
