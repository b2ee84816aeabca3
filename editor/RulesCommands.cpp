/*
 * Adds the Rules and Mix menus to a given menu bar and runs their items. The Rules items edit
 * rules.ini or duskmoor.ini from the data directory, or load the default copy of either from the
 * game archives. Each of them ends in SaveRulesText, which runs the shared rules text window
 * modally with a save callback bound to RulesPath. The Mix items open the archive builder and the
 * explorer. All three windows are created on first use as children of the edit form.
 */
#include "editor/RulesCommands.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <system_error>

#include "archive/MixFile.h"
#include "archivewin/MixBuilderForm.h"
#include "archivewin/MixExplorerForm.h"
#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "core/ReplaceFile.h"
#include "dialogs/TextForm.h"
#include "editor/EditForm.h"
#include "graphics/GameData.h"

namespace {

const char* const RulesFile = "rules.ini";
const char* const ExpansionRulesFile = "duskmoor.ini";
const char* const LocalArchive = "local.mix";
const char* const NotFound = "Error: not found.";

// A default copy: the entry of an archive, or a message and false.
bool ReadDefaultCopy(TMixFile* archive, const std::string& entry, std::string& text) {
  // Size zero is taken as not found, so an empty entry is refused like a missing one; reading
  // starts only after the size limit has been checked.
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

TRulesCommands::TRulesCommands(TEditForm& form, const std::string& dataDirectory)
    : QObject(&form), form_(form), dataDirectory_(dataDirectory) {
  setObjectName("RulesCommands");
  // Made to end in a slash so that file names can be appended: "data" gives "data/duskmoor.ini".
  if (!dataDirectory_.empty() && dataDirectory_.back() != '/') dataDirectory_ += '/';
}

void TRulesCommands::AddMenus(QMenuBar* bar) {
  QMenu* rules = bar->addMenu("&Rules");
  rules->setObjectName("Rules1");
  auto add = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> handler) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    // The handler is moved into the connection, which lasts as long as both the item and this
    // object.
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return item;
  };
  add(rules, "rulesini1", "&rules.ini", [this] { EditRulesFile(0); })->setData(0);
  add(rules, "generalmix1", "i&ronfall.mix", [this] { EditDefaultRules(0); })->setData(0);
  // The separator is kept so that PrepareRulesMenu can hide it together with the expansion items.
  rulesSeparator_ = rules->addSeparator();
  duskmoorItem_ = add(rules, "duskmoorini1", "&duskmoor.ini", [this] { EditRulesFile(1); });
  duskmoorItem_->setData(1);
  expand2Item_ = add(rules, "expand2mix1", "e&xpand2.mix", [this] { EditDefaultRules(1); });
  expand2Item_->setData(1);

  QMenu* mix = bar->addMenu("Mi&x");
  mix->setObjectName("Mix1");
  add(mix, "Create1", "&Create", [this] { Create1Click(); });
  add(mix, "Explore1", "&Explore", [this] { Explore1Click(); });
}

void TRulesCommands::PrepareRulesMenu() {
  SetRulesKind(1);
  TMixFile* expansion = GameData().ExpansionMix.get();
  // Shown only when the expansion archive opened and finds duskmoor.ini.
  const bool present = expansion && expansion->Status == TMixFile::StatusOk && expansion->Find(ExpansionRulesFile) >= 0;
  for (QAction* item : {rulesSeparator_, duskmoorItem_, expand2Item_})
    if (item) item->setVisible(present);
}

void TRulesCommands::SetRulesKind(int kind) {
  // Any non-zero kind becomes 1.
  rulesKind_ = kind == 0 ? 0 : 1;
  rulesFileName_ = rulesKind_ == 0 ? RulesFile : ExpansionRulesFile;
}

std::string TRulesCommands::RulesPath() const {
  // The game looks its files up by name whatever their letter case; so do we, and write back to
  // the file that is there rather than beside it.
  const std::string found = FindFileNoCase(dataDirectory_.empty() ? "." : dataDirectory_, rulesFileName_);
  if (found.empty()) return dataDirectory_ + rulesFileName_;
  // When no data directory is set, the search runs in "." and only the found name is returned,
  // which matches the relative form of the not-found result.
  return dataDirectory_.empty() ? std::filesystem::path(found).filename().string() : found;
}

void TRulesCommands::EditRulesFile(int kind) {
  SetRulesKind(kind);
  const std::string path = RulesPath();
  std::error_code ec;
  // The error_code overload never throws; an error reads as not found.
  if (!std::filesystem::exists(path, ec)) {
    ShowMessage("File not found: " + dataDirectory_ + rulesFileName_ + ".");
    return;
  }
  std::string text, reason;
  if (!ReadWholeFile(path, text, &reason)) {
    ShowMessage("Can't read the file " + path + ": " + reason + ".");
    return;
  }
  // The title is converted from the path as UTF-8.
  RichForm().setWindowTitle(QString::fromStdString(path));
  RichForm().SetText(text);
  SaveRulesText();
}

void TRulesCommands::EditDefaultRules(int kind) {
  SetRulesKind(kind);
  RichForm().setWindowTitle(QString::fromStdString(rulesFileName_));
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

void TRulesCommands::SaveRulesText() {
  TEFRich& window = RichForm();
  const std::string path = RulesPath();
  // The window stays, with the text, until the file is written or the user lets the text go.
  window.save = [path](const std::string& text) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // Existence is checked when Save is pressed; any answer but Yes writes nothing.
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
  // After the modal run the callback is dropped and the text emptied, so the next opening starts
  // fresh.
  window.save = nullptr;
  window.Clear();
}

void TRulesCommands::Create1Click() {
  // The builder starts in the process's current directory.
  BuilderForm().Execute(QDir::currentPath());
}

void TRulesCommands::Explore1Click() { ExplorerForm().Explore(); }

TEFRich& TRulesCommands::RichForm() {
  // Created on first use as a child of the edit form and kept for later calls; the builder and the
  // explorer below follow the same rule.
  if (!richForm_) richForm_ = new TEFRich(&form_);
  return *richForm_;
}

TCreateMix& TRulesCommands::BuilderForm() {
  if (!builderForm_) builderForm_ = new TCreateMix(&form_);
  return *builderForm_;
}

TExploreMix& TRulesCommands::ExplorerForm() {
  if (!explorerForm_) explorerForm_ = new TExploreMix(&form_);
  return *explorerForm_;
}
