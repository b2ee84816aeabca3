#include "editor/OpenScenarios.h"

#include <QAction>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <filesystem>

#include "core/Messages.h"
#include "edit/ScenarioDocument.h"
#include "scenario/Scenario.h"

namespace {

// The largest map (width * height in cells) the game's older versions take.
constexpr int MapSizeLimit = 9216;

}  // namespace

TOpenScenarios::TOpenScenarios(int32_t& layerMask, QWidget* dialogParent)
    : QObject(dialogParent), layerMask_(layerMask), dialogParent_(dialogParent) {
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
  d->AddListener([this, d](int32_t changes) { Changed(d, changes); });
  open_.push_back(std::move(document));
  SetCurrent(d);
  emit added(d);
  emit countChanged(Count());
}

void TOpenScenarios::SetCurrent(TScenarioDocument* document) {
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
  connect(this, &TOpenScenarios::countChanged, item, show);
}

void TOpenScenarios::CheckMapSize() const {
  if (!current_) return;
  const TScenario& s = current_->Scenario();
  if (s.MapWidth * s.MapHeight > MapSizeLimit) ShowMessage("Width * Height > 9216 - need V 2.0.");
}

bool TOpenScenarios::SaveCurrent() {
  bool saved = false;
  WithCurrent([&](TScenarioDocument& d) {
    const std::string path = saveDirectory_ + d.Scenario().FileName;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) &&
        AskMessage("The scenario '" + path + "' already exists. Overwrite ?", "Warning", TMsgButtons::OkCancel) !=
            TModalResult::Ok)
      return;
    CheckMapSize();
    saved = d.Save(saveDirectory_);
    ShowMessage(saved ? "Saved." : "Error.");
  });
  return saved;
}

bool TOpenScenarios::SaveCurrentAs() {
  bool saved = false;
  WithCurrent([&](TScenarioDocument& d) {
    const QString chosen = askSaveFileName ? askSaveFileName(QString::fromStdString(d.Scenario().FileName)) : QString();
    if (chosen.isEmpty()) return;
    const QFileInfo info(chosen);
    d.Scenario().Rename(info.fileName().toStdString());
    // The new name shows at once, saved or not.
    emit currentEdited(TChange::Settings);
    emit documentChanged(&d);
    std::string dir = info.absolutePath().toStdString();
    if (dir.empty() || dir.back() != '/') dir += '/';
    saveDirectory_ = dir;
    saved = SaveCurrent();
    saveDirectory_.clear();
  });
  return saved;
}

bool TOpenScenarios::ConfirmClose(TScenarioDocument* document) {
  if (!document || !document->Modified()) return true;
  if (document != current_) SetCurrent(document);
  emit aboutToAsk(document);
  switch (AskMessage("Save changes to " + document->Scenario().FileName + "?", ApplicationTitle,
                     TMsgButtons::SaveDiscardCancel)) {
    case TModalResult::Yes: return SaveCurrent();
    case TModalResult::No: return true;
    default: return false;
  }
}

bool TOpenScenarios::CloseCurrent() {
  if (!current_) return false;
  emit aboutToChange();
  if (!ConfirmClose(current_)) return false;
  TScenarioDocument* closing = current_;
  emit aboutToClose(closing);
  const auto it = std::find_if(open_.begin(), open_.end(), [closing](const auto& d) { return d.get() == closing; });
  // The closing scenario is no longer current while it goes: nothing is kept of its view.
  current_ = nullptr;
  std::unique_ptr<TScenarioDocument> gone = std::move(*it);
  open_.erase(it);
  emit countChanged(Count());
  SetCurrent(open_.empty() ? nullptr : open_.front().get());
  return true;
}

bool TOpenScenarios::ConfirmCloseAll() {
  emit aboutToChange();
  for (int i = 0; i < Count(); ++i)
    if (!ConfirmClose(At(i))) return false;
  return true;
}

void TOpenScenarios::ReleaseAll() {
  current_ = nullptr;
  while (!open_.empty()) {
    emit aboutToClose(open_.back().get());
    open_.pop_back();
  }
}

void TOpenScenarios::ForgetChanges() {
  for (auto& d : open_) d->History().SetClean();
}
