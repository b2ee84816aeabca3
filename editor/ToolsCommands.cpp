/*
 * Connects the Tools menu's scenario check, the problems window and the map image export to the
 * editor form. Messages gathered while a scenario loads are kept per document in loadMessages_;
 * Findings merges them with LintScenario's results, and the problems window, created on first use,
 * lists them. shown_ records which document that window describes, so GoTo can find its way back
 * and Forget can drop it when the document closes. GoTo follows a finding to its trigger, team
 * type, placed object or cell. The export draws the visible layers, clipped to the selected block
 * when one is set, and writes them to the path that askExportFileName returns.
 */
#include "editor/ToolsCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "core/Messages.h"
#include "dialogs/Latin1.h"
#include "dialogs/ProblemsForm.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/EditForm.h"
#include "scenario/MapImage.h"
#include "scenario/MapObject.h"
#include "scenario/Scenario.h"
#include "tools/PngWriter.h"

namespace {

// Passes questions on and keeps the plain messages.
class TGatheringSink : public TMessageSink {
public:
  explicit TGatheringSink(TMessageSink& next) : next_(next) {}
  // The caption is dropped; only the text becomes a finding.
  void Show(const std::string& text, const std::string&) override { texts.push_back(text); }
  // Questions need an answer now, so they go on to the next sink and are not gathered.
  TModalResult Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) override {
    return next_.Ask(text, caption, buttons);
  }
  std::vector<std::string> texts;

private:
  TMessageSink& next_;
};

// The editing mode that places and picks a kind of map object (0 for none).
int ModeOfKind(int32_t kind) {
  // Modes are tried from Overlay through CellTriggers, and the first one whose ModeKind matches is
  // returned.
  for (int mode = TEditMode::Overlay; mode <= TEditMode::CellTriggers; ++mode)
    if (ModeKind(mode) == kind) return mode;
  return 0;
}

// A finding may outlive its object. The object counts only when the scenario's Objects collection
// still finds that pointer. The const_cast is there because IndexOf is given a non-const pointer.
bool InScenario(const TScenario& s, const TIniObject* o) {
  return o && s.Objects.TCollect::IndexOf(const_cast<TIniObject*>(o)) >= 0;
}

}  // namespace

TToolsCommands::TToolsCommands(TEditForm& form) : QObject(&form), form_(form) {
  setObjectName("ToolsCommands");
  // The default asks with a non-native save dialog that starts at the proposed name in the current
  // folder and adds ".png" when no suffix is typed. A cancel or an empty selection returns an
  // empty string, which Exportmapimage1Click treats as cancelled.
  askExportFileName = [this](const QString& proposed) {
    QFileDialog dialog(&form_, "Export map image", QDir::current().filePath(proposed), "PNG images (*.png)");
    dialog.setObjectName("ExportDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("png");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
}

void TToolsCommands::AddExportItem(QMenu* fileMenu, QAction* before) {
  exportItem_ = new QAction(QString::fromUtf8("Export map image\u2026"), &form_);
  exportItem_->setObjectName("Exportmapimage1");
  connect(exportItem_, &QAction::triggered, this, [this] { Exportmapimage1Click(); });
  fileMenu->insertAction(before, exportItem_);
}

void TToolsCommands::AddMenu(QMenuBar* bar) {
  toolsMenu_ = bar->addMenu("&Tools");
  toolsMenu_->setObjectName("Tools1");
  QAction* check = toolsMenu_->addAction("Check scenario");
  check->setObjectName("Checkscenario1");
  // The shortcut works anywhere in the window, not only when the menu has focus.
  check->setShortcut(Qt::Key_F7);
  check->setShortcutContext(Qt::WindowShortcut);
  connect(check, &QAction::triggered, this, [this] { Checkscenario1Click(); });
}

void TToolsCommands::UpdateMenus(int openCount) {
  // The Tools menu is shown and hidden through its menuAction. An item that has not been added yet
  // is null and is skipped, so this can run before AddExportItem or AddMenu.
  for (QAction* item : {exportItem_, toolsMenu_ ? toolsMenu_->menuAction() : nullptr}) {
    if (!item) continue;
    item->setVisible(openCount > 0);
    item->setEnabled(openCount > 0);
  }
}

TProblemsForm& TToolsCommands::ProblemsWindow() {
  if (!problems_) {
    problems_ = new TProblemsForm(&form_);
    // Activating a finding in the window goes to GoTo, which reads shown_ to know the scenario.
    problems_->onActivate = [this](const TLintFinding& f) { GoTo(f); };
  }
  return *problems_;
}

std::vector<TLintFinding> TToolsCommands::GatherLoadMessages(const std::function<void()>& load) {
  // Without the option the messages are shown as usual, and there is nothing to return.
  if (!form_.options_.messagesInList) {
    load();
    return {};
  }
  TGatheringSink sink(Messages());
  {
    // The inner block limits the gathering sink to the load call itself.
    TScopedMessageSink scoped(&sink);
    load();
  }
  std::vector<TLintFinding> findings;
  for (const std::string& text : sink.texts) findings.push_back(LoadFinding(text));
  return findings;
}

void TToolsCommands::ShowLoadMessages(TScenarioDocument* document, const std::string& name,
                                      std::vector<TLintFinding> messages) {
  if (messages.empty()) return;
  // The kept copy is unsorted; Findings sorts after merging. A failed load shows its messages but
  // keeps none.
  if (document) loadMessages_[document] = messages;
  SortFindings(messages);
  // After a failed load shown_ is null, so activating one of these messages does nothing.
  shown_ = document;
  // The messages are there to read; the keyboard stays with the map.
  ProblemsWindow().ShowFindings("Loading " + Latin1(name), std::move(messages), false);
}

std::vector<TLintFinding> TToolsCommands::Findings(TScenarioDocument& document) {
  std::vector<TLintFinding> findings;
  const auto loaded = loadMessages_.find(&document);
  if (loaded != loadMessages_.end()) findings = loaded->second;
  // For example, two kept load messages and three lint results give five findings, which are
  // sorted together.
  std::vector<TLintFinding> checks = LintScenario(document.Scenario());
  findings.insert(findings.end(), std::make_move_iterator(checks.begin()), std::make_move_iterator(checks.end()));
  SortFindings(findings);
  return findings;
}

void TToolsCommands::Checkscenario1Click() {
  TScenarioDocument* d = form_.CurrentDocument();
  if (!d) return;
  form_.EndGestures();
  shown_ = d;
  ProblemsWindow().ShowFindings("Check scenario: " + Latin1(d->Scenario().FileName), Findings(*d));
}

void TToolsCommands::GoTo(const TLintFinding& finding) {
  TScenarioDocument* d = shown_;
  bool open = false;
  // The document may have closed since the window was filled, so it is looked for among the open
  // ones instead of being used directly.
  for (int i = 0; i < form_.OpenCount(); ++i) open = open || form_.OpenDocument(i) == d;
  if (!d || !open) return;
  form_.EndGestures();
  if (form_.CurrentDocument() != d) form_.SetCurrentScenario(d);
  TScenario& s = d->Scenario();
  // The scenario may have changed since the check: an object that has gone is not looked at.
  const TIniObject* object = InScenario(s, finding.Object) ? finding.Object : nullptr;
  // Triggers and team types have no map place; their list windows are opened at the name.
  if (object && object->Kind == TObjectKind::Trigger) {
    form_.ShowTriggerByName(object->GetName());
    return;
  }
  if (object && object->Kind == TObjectKind::TeamType) {
    form_.ShowTeamByName(object->GetName());
    return;
  }
  const auto* placed = dynamic_cast<const TMapObject*>(object);
  // Only an object on a cell is centred on. The mode that places its kind is chosen and its list
  // entry set to the name.
  if (placed && placed->Cell >= 0) {
    form_.CenterViewOn(placed->X, placed->Y);
    const int mode = ModeOfKind(placed->Kind);
    if (mode) {
      form_.SetMode(mode);
      form_.SelectListEntry(mode, placed->GetName());
    }
    form_.RequestScreenRedraw();
    return;
  }
  // Otherwise the finding's own cell is used: with map size N, cell 2N+3 is column 3, row 2.
  if (finding.Cell >= 0 && finding.Cell < ScenarioCellCount)
    form_.CenterViewOn(finding.Cell % ScenarioMapSize, finding.Cell / ScenarioMapSize);
}

void TToolsCommands::Forget(TScenarioDocument* document) {
  loadMessages_.erase(document);
  if (shown_ == document) shown_ = nullptr;
}

bool TToolsCommands::ExportMapImage(const std::string& path, std::string& error) {
  TScenarioDocument* d = form_.CurrentDocument();
  if (!d) {
    error = "No scenario is open.";
    return false;
  }
  form_.EndGestures();
  TScenario& s = d->Scenario();
  const int32_t layers = form_.view_.VisibleMask;
  TMapImageOptions options = WholeMapImage(layers);
  if (s.BlockSelected) BlockMapImage(layers, s.BlockStart.x, s.BlockStart.y, s.BlockEnd.x, s.BlockEnd.y, options);
  options.Grid = form_.view_.Grid;
  // A fresh local view goes to ComposeMapImage, not form_.view_; only the mask and the grid come
  // from the editor's view.
  TMapView view;
  const TRawImage* picture = ComposeMapImage(view, s, form_.cache_, options);
  if (!picture) {
    error = "Cannot write " + path + ": the map cannot be drawn.";
    return false;
  }
  return WritePng(path, *picture, error);
}

void TToolsCommands::Exportmapimage1Click() {
  TScenarioDocument* d = form_.CurrentDocument();
  if (!d || !askExportFileName) return;
  // The scenario's file name loses only its last suffix: "a.b.ini" proposes "a.b.png".
  const QString proposed = QFileInfo(Latin1(d->Scenario().FileName)).completeBaseName() + ".png";
  const QString chosen = askExportFileName(proposed);
  if (chosen.isEmpty()) return;
  std::string error;
  // encodeName turns the chosen name into the local file-name encoding before it is written.
  if (!ExportMapImage(QFile::encodeName(chosen).toStdString(), error)) ShowMessage(error);
}
