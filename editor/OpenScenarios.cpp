/*
 * Owns the open scenario documents in opening order and points at the current one, which is null
 * or one of them. Each added document gets a listener that sends its changes through Changed,
 * which becomes currentChanged or currentEdited for the current document and documentChanged for
 * every document. Saving runs inside WithCurrent, so aboutToChange fires before any question is
 * asked. WriteCurrent checks the text, asks, writes, and only then takes the new path and name.
 * Closing asks through ConfirmClose and emits aboutToClose before the document is destroyed, so
 * listeners can drop their pointers to it.
 */
#include "editor/OpenScenarios.h"

#include <QAction>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <filesystem>

#include "core/Messages.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioSaving.h"
#include "qtutil/Latin1.h"
#include "scenario/Scenario.h"

namespace {

// The largest map (width * height in cells) the game's older versions take.
constexpr int MapSizeLimit = 9216;

}  // namespace

TOpenScenarios::TOpenScenarios(QWidget* dialogParent) : QObject(dialogParent), dialogParent_(dialogParent) {
  setObjectName("OpenScenarios");
}

TOpenScenarios::~TOpenScenarios() { ReleaseAll(); }

TScenario* TOpenScenarios::CurrentScenario() const { return current_ ? &current_->Scenario() : nullptr; }

TScenarioDocument* TOpenScenarios::At(int i) const {
  return i >= 0 && i < Count() ? open_[static_cast<size_t>(i)].get() : nullptr;
}

bool TOpenScenarios::IsOpen(const TScenarioDocument* document) const {
  return document && std::any_of(open_.begin(), open_.end(), [document](const auto& d) { return d.get() == document; });
}

void TOpenScenarios::Add(std::unique_ptr<TScenarioDocument> document) {
  TScenarioDocument* d = document.get();
  // The listener passes the document itself to Changed, so Changed can tell the current document
  // from the others.
  d->AddListener([this, d](int32_t changes) { Changed(d, changes); });
  open_.push_back(std::move(document));
  SetCurrent(d);
  emit added(d);
  emit countChanged(Count());
}

void TOpenScenarios::SetCurrent(TScenarioDocument* document) {
  // A document that is not open is ignored. Null is accepted and means no current scenario.
  // Setting the same document again still emits both signals.
  if (document && !IsOpen(document)) return;
  emit aboutToChange();
  current_ = document;
  emit currentChanged(current_);
}

bool TOpenScenarios::WithCurrent(const std::function<void(TScenarioDocument&)>& command) {
  if (!current_) return false;
  emit aboutToChange();
  command(*current_);
  return true;
}

void TOpenScenarios::Changed(TScenarioDocument* document, int32_t changes) {
  if (document == current_) {
    // A change that includes the TChange::All bits is shown anew as a whole. Other nonzero bits go
    // out as currentEdited. Zero emits nothing for the current document, yet documentChanged still
    // fires for every document.
    if (changes & TChange::All) emit currentChanged(current_);
    else if (changes) emit currentEdited(changes);
  }
  emit documentChanged(document);
}

void TOpenScenarios::ShowWhileOpen(QAction* item) {
  const auto show = [item](int count) {
    item->setVisible(count > 0);
    item->setEnabled(count > 0);
  };
  show(Count());
  // The item is the connection's context, so the connection ends when the item is destroyed. The
  // show call just before gives the item its state for the present count.
  connect(this, &TOpenScenarios::countChanged, item, show);
}

void TOpenScenarios::CheckMapSize() const {
  if (!current_) return;
  const TScenario& s = current_->Scenario();
  if (s.MapWidth * s.MapHeight > MapSizeLimit) ShowMessage("Width * Height > 9216 - need V 2.0.");
}

bool TOpenScenarios::WriteCurrent(TScenarioDocument& d, const std::string& target, const std::string& newName) {
  // Taken once: the text checked is the text written.
  const std::string text = d.SavedText();
  // The size check comes before the overwrite question, so a text that is too large never prompts
  // the user and never touches the target.
  const std::string tooLarge = ScenarioTextSizeProblem(text.size(), "The scenario '" + target + "'");
  if (!tooLarge.empty()) {
    ShowMessage(tooLarge + " Nothing was saved.");
    return false;
  }
  // A Cancel here leaves both the file and the scenario unchanged, and the scenario stays
  // modified.
  if (SaveAsksBeforeReplacing(target, d.FilePath()) &&
      AskMessage("The scenario '" + target + "' already exists. Overwrite ?", "Warning", TMsgButtons::OkCancel) !=
          TModalResult::Ok)
    return false;
  // This is only a warning; the save goes on.
  CheckMapSize();
  std::string error;
  if (!d.SaveTo(target, text, &error)) {
    ShowMessage(SaveFailedMessage(target, error));
    return false;
  }
  // From now on the scenario's own file, and under the chosen name.
  d.SetFilePath(target);
  // Only Save As passes a name. The rename is announced as a Settings edit, and also as
  // documentChanged so that lists of open scenarios show the new name.
  if (!newName.empty()) {
    d.Scenario().Rename(newName);
    emit currentEdited(TChange::Settings);
    emit documentChanged(&d);
  }
  ShowMessage("Saved to '" + target + "'.");
  emit said("Saved " + QFile::decodeName(QByteArray::fromStdString(target)));
  return true;
}

bool TOpenScenarios::SaveCurrent() {
  bool saved = false;
  WithCurrent([&](TScenarioDocument& d) {
    // An empty name keeps the scenario's name. When no scenario is open, WithCurrent runs nothing
    // and `saved` stays false.
    saved = WriteCurrent(d, ScenarioSavePath(d.FilePath(), d.Scenario().FileName), std::string());
  });
  return saved;
}

bool TOpenScenarios::SaveCurrentAs() {
  bool saved = false;
  WithCurrent([&](TScenarioDocument& d) {
    // The proposal is the scenario's own file when it has one, and otherwise its file name read as
    // Latin-1.
    const QString proposed =
        d.FilePath().empty() ? Latin1(d.Scenario().FileName) : QFile::decodeName(QByteArray::fromStdString(d.FilePath()));
    // With no askSaveFileName set, the choice is empty and nothing is saved.
    const QString chosen = askSaveFileName ? askSaveFileName(proposed) : QString();
    if (chosen.isEmpty()) return;
    // The system's bytes of the chosen path; nothing changes before the file is written.
    const std::string target = ScenarioSavePath(QFile::encodeName(chosen).toStdString(), "");
    // The name checked and adopted is the last part of the final path, e.g. "/maps/test.ini" gives
    // "test.ini".
    const std::string name = std::filesystem::path(target).filename().string();
    const std::string refused = ChosenScenarioNameProblem(name);
    if (!refused.empty()) {
      ShowMessage(refused);
      return;
    }
    saved = WriteCurrent(d, target, name);
  });
  return saved;
}

bool TOpenScenarios::ConfirmClose(TScenarioDocument* document) {
  // A null or unmodified document closes without a question.
  if (!document || !document->Modified()) return true;
  // The document is made current first, because Yes saves through SaveCurrent, which works on the
  // current scenario.
  if (document != current_) SetCurrent(document);
  emit aboutToAsk(document);
  const std::string& file = document->FilePath().empty() ? document->Scenario().FileName : document->FilePath();
  switch (AskMessage("Save changes to " + file + "?", ApplicationTitle, TMsgButtons::SaveDiscardCancel)) {
    // A failed save returns false, so the close is cancelled. No discards the changes, and any
    // other answer cancels.
    case TModalResult::Yes: return SaveCurrent();
    case TModalResult::No: return true;
    default: return false;
  }
}

bool TOpenScenarios::CloseCurrent() {
  if (!current_) return false;
  emit aboutToChange();
  // ConfirmClose may show a dialog, so gestures are ended before it.
  if (!ConfirmClose(current_)) return false;
  TScenarioDocument* closing = current_;
  emit aboutToClose(closing);
  const auto it = std::find_if(open_.begin(), open_.end(), [closing](const auto& d) { return d.get() == closing; });
  // The closing scenario is no longer current while it goes: nothing is kept of its view.
  current_ = nullptr;
  // `gone` keeps the document alive until the function returns, so it is destroyed only after the
  // new count and the new current scenario have been announced.
  std::unique_ptr<TScenarioDocument> gone = std::move(*it);
  open_.erase(it);
  emit countChanged(Count());
  // The first open scenario becomes current, or none when the last one closed.
  SetCurrent(open_.empty() ? nullptr : open_.front().get());
  return true;
}

bool TOpenScenarios::ConfirmCloseAll() {
  emit aboutToChange();
  // The loop stops at the first refusal. Scenarios saved before that stay saved, and the last one
  // asked about stays current.
  for (int i = 0; i < Count(); ++i)
    if (!ConfirmClose(At(i))) return false;
  return true;
}

void TOpenScenarios::ReleaseAll() {
  // current_ is cleared first, and the documents are released last-opened first, each one
  // announced through aboutToClose. No countChanged or currentChanged is emitted.
  current_ = nullptr;
  while (!open_.empty()) {
    emit aboutToClose(open_.back().get());
    open_.pop_back();
  }
}

void TOpenScenarios::ForgetChanges() {
  // Only the undo histories are marked clean; no file is written.
  for (auto& d : open_) d->History().SetClean();
}
