/*
 * Builds the Rules menu and runs its four items: editing rules.ini or duskmoor.ini from the data
 * directory, or loading the default copy of either from the game archives. Each item sets the
 * current kind, fills the shared rules text window and ends in SaveRulesText, which runs that
 * window modally with a save callback bound to RulesPath. PrepareRulesMenu runs at start-up: it
 * makes the expansion file current and hides its items when the expansion archive lacks it.
 */
#include "editor/RulesActions.h"

#include <QFile>
#include <QAction>
#include <QMenu>
#include <filesystem>
#include <system_error>

#include "archive/MixFile.h"
#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "core/ReplaceFile.h"
#include "dialogs/TextForm.h"
#include "graphics/GameData.h"
#include "qtutil/MenuItems.h"

namespace {

const char* const RulesFile = "rules.ini";
const char* const ExpansionRulesFile = "duskmoor.ini";
const char* const LocalArchive = "local.mix";
const char* const NotFound = "Error: not found.";

// A default copy: the entry of an archive, or a message and false.
bool ReadDefaultCopy(TMixFile* archive, const std::string& entry, std::string& text) {
  // A size of zero counts as not found, whether the entry is absent or empty; the size is also
  // checked against MaxDocumentFileSize before any bytes are read.
  if (!archive || archive->Status != TMixFile::StatusOk || archive->Size(entry) == 0) {
    ShowMessage(NotFound);
    return false;
  }
  if (archive->Size(entry) > MaxDocumentFileSize) {
    ShowMessage("Error: " + entry + " is " + FileTooLargeReason(MaxDocumentFileSize) + ".");
    return false;
  }
  std::vector<uint8_t> data;
  if (!archive->Get(entry, data)) return false;  // the archive said why
  text.assign(data.begin(), data.end());
  return true;
}

}  // namespace

TRulesActions::TRulesActions(const std::string& dataDirectory, QWidget* window)
    : QObject(window), window_(window), dataDirectory_(dataDirectory) {
  setObjectName("RulesActions");
  // A trailing slash lets file names be appended directly: "data" becomes "data/", so RulesPath
  // can give "data/rules.ini".
  if (!dataDirectory_.empty() && dataDirectory_.back() != '/') dataDirectory_ += '/';
  menu_ = new QMenu("&Rules", window);
  menu_->setObjectName("Rules1");
  AddMenuItem(this, menu_, "rulesini1", "&rules.ini", QKeySequence(), [this] { EditRulesFile(0); })->setData(0);
  AddMenuItem(this, menu_, "generalmix1", "i&ronfall.mix", QKeySequence(), [this] { EditDefaultRules(0); })->setData(0);
  rulesSeparator_ = menu_->addSeparator();
  duskmoorItem_ = AddMenuItem(this, menu_, "duskmoorini1", "&duskmoor.ini", QKeySequence(), [this] { EditRulesFile(1); });
  duskmoorItem_->setData(1);
  expand2Item_ = AddMenuItem(this, menu_, "expand2mix1", "e&xpand2.mix", QKeySequence(), [this] { EditDefaultRules(1); });
  expand2Item_->setData(1);
}

void TRulesActions::PrepareRulesMenu() {
  SetRulesKind(1);
  TMixFile* expansion = GameData().ExpansionMix.get();
  // The expansion items show only when that archive opened and contains duskmoor.ini.
  const bool present = expansion && expansion->Status == TMixFile::StatusOk && expansion->Find(ExpansionRulesFile) >= 0;
  for (QAction* item : {rulesSeparator_, duskmoorItem_, expand2Item_})
    if (item) item->setVisible(present);
}

void TRulesActions::SetRulesKind(int kind) {
  // Any kind other than 0 is taken as 1.
  rulesKind_ = kind == 0 ? 0 : 1;
  rulesFileName_ = rulesKind_ == 0 ? RulesFile : ExpansionRulesFile;
}

std::string TRulesActions::RulesPath() const {
  // The game looks its files up by name whatever their letter case; so do we, and write back to
  // the file that is there rather than beside it.
  const std::string found = FindFileNoCase(dataDirectory_.empty() ? "." : dataDirectory_, rulesFileName_);
  if (found.empty()) return dataDirectory_ + rulesFileName_;
  // With no data directory the search runs in "." and only the found file name is kept, so the
  // path has the same relative form as when nothing is found.
  return dataDirectory_.empty() ? std::filesystem::path(found).filename().string() : found;
}

void TRulesActions::EditRulesFile(int kind) {
  SetRulesKind(kind);
  const std::string path = RulesPath();
  std::error_code ec;
  // The error_code form never throws; a failed check counts as a missing file.
  if (!std::filesystem::exists(path, ec)) {
    ShowMessage("File not found: " + dataDirectory_ + rulesFileName_ + ".");
    return;
  }
  std::string text, reason;
  if (!ReadWholeFile(path, text, &reason)) {
    ShowMessage("Can't read the file " + path + ": " + reason + ".");
    return;
  }
  RichForm().setWindowTitle(QFile::decodeName(QByteArray::fromStdString(path)));
  RichForm().SetText(text);
  SaveRulesText();
}

void TRulesActions::EditDefaultRules(int kind) {
  SetRulesKind(kind);
  RichForm().setWindowTitle(QFile::decodeName(QByteArray::fromStdString(rulesFileName_)));
  std::string text;
  TGameData& data = GameData();
  if (kind == 0) {
    // rules.ini inside local.mix inside vorn1.mix.
    if (!data.Vorn1Mix || data.Vorn1Mix->Status != TMixFile::StatusOk || data.Vorn1Mix->Find(LocalArchive) < 0) {
      ShowMessage(NotFound);
      return;
    }
    TMixFile local(*data.Vorn1Mix, LocalArchive);
    if (local.Status != TMixFile::StatusOk) return;  // the reader said why
    if (!ReadDefaultCopy(&local, RulesFile, text)) return;
  } else if (!ReadDefaultCopy(data.ExpansionMix.get(), ExpansionRulesFile, text)) {
    return;
  }
  RichForm().SetText(text);
  SaveRulesText();
}

void TRulesActions::SaveRulesText() {
  TEFRich& window = RichForm();
  const std::string path = RulesPath();
  // The window stays, with the text, until the file is written or the user lets the text go.
  window.save = [path](const std::string& text) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // Existence is checked when saving, so a file created in the meantime still gets the question;
    // any answer but Yes writes nothing.
    if (exists && AskMessage("Overwrite ini file ?", "File exists.", TMsgButtons::YesNo) != TModalResult::Yes)
      return false;
    std::string reason;
    if (!ReplaceFile(path, text, &reason)) {
      ShowMessage("There was an error writing the file " + path + ": " + reason + ".");
      return false;
    }
    return true;
  };
  window.saveQuestion = "Save changes to " + path + "?";
  window.exec();
  // The callback is dropped and the text cleared after the modal run, so the next opening starts
  // without the last text or target.
  window.save = nullptr;
  window.Clear();
}

TEFRich& TRulesActions::RichForm() {
  // Created once as a child of the main window and reused by every later edit.
  if (!richForm_) richForm_ = new TEFRich(window_);
  return *richForm_;
}
