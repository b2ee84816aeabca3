/*
 * Builds the File menu and sends every way of opening a scenario into TOpenScenarios: the picker,
 * the file dialog, the recent files and files dropped on the window all go through OpenFromPicker
 * or OpenFile, and TProblems reports how each open went. The menu follows the open scenarios
 * because the added, countChanged and documentChanged signals call ShowOpenScenarios, which
 * relabels the per-scenario items and hides the open and new items once the list is full. The
 * dialogs sit in std::function members set in the constructor, and the menu lambdas call whichever
 * asker is installed when they fire. Export draws the current scenario's map with the pane's
 * visible layers and grid and writes a PNG, and the changes window diffs the scenario against its
 * file.
 */
#include "editor/FileActions.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <filesystem>

#include "core/Messages.h"
#include "qtutil/Latin1.h"
#include "dialogs/DocForm.h"
#include "dialogs/NewScenarioForm.h"
#include "dialogs/ScenarioPicker.h"
#include "edit/IniEdits.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioSaving.h"
#include "editor/MapPane.h"
#include "editor/OpenScenarios.h"
#include "editor/Problems.h"
#include "editor/RecentFiles.h"
#include "qtutil/MenuItems.h"
#include "scenario/MapImage.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioSources.h"
#include "graphics/PngWriter.h"
#include "logic/DiffWithFile.h"

namespace {

// The caption of a scenario's item: "&<i> <title>", and " *" while the scenario has unsaved changes.
QString ScenarioCaption(int i, const TScenarioDocument& d) {
  // For slot 3 with the title "Bridge" and unsaved changes this gives "&3 Bridge *"; the & makes
  // the digit the item's mnemonic.
  QString caption = QString("&%1 ").arg(i) + Latin1(d.Scenario().Title);
  if (d.Modified()) caption += " *";
  return caption;
}

// The item is hidden and disabled together, so it neither shows nor triggers.
void SetShown(QAction* item, bool shown) {
  item->setVisible(shown);
  item->setEnabled(shown);
}

QString AskFileName(QWidget* parent, const char* objectName, const QString& caption, const QString& proposed,
                    const QString& filter, const QString& suffix, bool confirmOverwrite) {
  // Qt's own dialog, not the native one, and the objectName lets tests find it. A relative
  // proposed name starts in the current directory.
  QFileDialog dialog(parent, caption, QDir::current().filePath(proposed), filter);
  dialog.setObjectName(objectName);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A typed name without a suffix gets one, so "map" with the suffix "png" comes back as
  // ".../map.png".
  dialog.setDefaultSuffix(suffix);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // A rejected dialog and an accepted one with no file both give the empty string, which callers
  // read as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

// The local files among the URLs of a drag (a drop of anything else is not taken).
QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  // With no data or no URLs the list is empty, and the event filter then does not take the drag or
  // drop.
  if (!data || !data->hasUrls()) return files;
  // Only URLs that give a non-empty local path count, so a web link in the same drop is skipped.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files << url.toLocalFile();
  return files;
}

}  // namespace

// The order matters here. The askers and recent_ are set before the menu items that use them,
// scenarioItems_ is filled before the signals are connected, and ShowOpenScenarios runs last so
// the menu matches whatever is already open.
TFileActions::TFileActions(TOpenScenarios& scenarios, TProblems& problems, TMapPane& pane, TGrData& cache,
                           QWidget* window, const QString& settingsFile)
    : QObject(window), scenarios_(scenarios), problems_(problems), pane_(pane), cache_(cache), window_(window) {
  setObjectName("FileActions");
  askOpenFileNames = [window](const QString& directory) {
    // Both cases of the extensions are listed in the filter, and several existing files can be
    // picked at once.
    QFileDialog dialog(window, "Open file", directory, "Scenario files (*.ini *.mpr *.INI *.MPR);;All files (*)");
    dialog.setObjectName("OpenFileDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
  };
  // A chosen recent file goes through OpenFiles, so it gets the same full-list and already-open
  // handling as a file picked in the dialog.
  recent_ = new TRecentFiles(settingsFile, [this](const QString& path) { OpenFiles({path}); }, window);
  window->setAcceptDrops(true);
  // This object's eventFilter sees the window's DragEnter and Drop events, and setAcceptDrops lets
  // the window receive them at all.
  window->installEventFilter(this);
  // The picker is made once and owned by the window; every pickScenario call reuses it.
  auto* picker = new TFSScenario(window);
  pickScenario = [picker](std::string& fileName, bool& fromArchive) {
    // Listed afresh each time: files saved since it last showed are there too.
    picker->Refresh();
    if (picker->exec() != QDialog::Accepted) return false;
    fileName = picker->SelectedFileName();
    fromArchive = picker->SelectedFromArchive();
    return true;
  };
  // The editor asks about replacing a scenario file itself, naming it, and only when it is not the
  // scenario's own file: one question, not two.
  scenarios_.askSaveFileName = [window](const QString& proposed) {
    return AskFileName(window, "SaveDialog1", "Save as", proposed, "Scenario files (*.ini *.mpr)", "ini", false);
  };
  // Unlike save, export lets the dialog itself ask before it replaces an existing PNG.
  askExportFileName = [window](const QString& proposed) {
    return AskFileName(window, "ExportDialog1", "Export map image", proposed, "PNG images (*.png)", "png", true);
  };

  menu_ = new QMenu("&File", window);
  menu_->setObjectName("File1");
  openItem_ = AddMenuItem(this, menu_, "Openscenario1", "&Open scenario", Qt::Key_F3, [this] {
    // F3 does nothing while the list is full, and ShowOpenScenarios also hides and disables the
    // item then.
    if (!scenarios_.Full()) OpenFromPicker();
  });
  openFileItem_ = AddMenuItem(this, menu_, "Openfile1", QString::fromUtf8("Open &file\u2026"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { OpenFileAsked(); });
  menu_->addMenu(recent_->Menu());
  newItem_ = AddMenuItem(this, menu_, "Newscenario1", "&New scenario", QKeySequence(), [this] { NewScenario(); });
  saveItem_ = AddMenuItem(this, menu_, "Savescenario1", "&Save scenario", Qt::Key_F2, [this] { scenarios_.SaveCurrent(); });
  saveAsItem_ = AddMenuItem(this, menu_, "Saveas1", "Save &as", Qt::Key_F4, [this] { scenarios_.SaveCurrentAs(); });
  exportItem_ = AddMenuItem(this, menu_, "Exportmapimage1", QString::fromUtf8("Export map image\u2026"), QKeySequence(),
                            [this] { ExportMapImageAsked(); });
  closeItem_ = AddMenuItem(this, menu_, "Closescenario1", "&Close scenario", Qt::Key_F8, [this] { scenarios_.CloseCurrent(); });
  // This item is not kept among the members; it goes to ShowWhileOpen, not to ShowOpenScenarios.
  scenarios_.ShowWhileOpen(AddMenuItem(this, menu_, "Changessinceopened1", QString::fromUtf8("Changes since opened\u2026"),
                                       QKeySequence(), [this] { ShowChanges(); }));
  menu_->addSeparator();
  AddMenuItem(this, menu_, "Exit1", "&Exit", QKeySequence(), [window] { window->close(); });
  // The separator is kept so ShowOpenScenarios can hide it when no scenario is open.
  scenarioSeparator_ = menu_->addSeparator();
  // One item per slot, all made up front and only shown or hidden later. For i = 0 the object name
  // is "N11", the caption "&1" and the key Ctrl+F1; i = 2 gives "N31", "&3" and Ctrl+F3. Each item
  // looks up At(i) when it fires, so it always picks whatever scenario is at that position then.
  for (int i = 0; i < TOpenScenarios::MaxOpen; ++i) {
    const QByteArray name = QByteArray("N") + QByteArray::number(i + 1) + "1";
    QAction* item = AddMenuItem(this, menu_, name.constData(), QString("&%1").arg(i + 1),
                                QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + i)),
                                [this, i] { scenarios_.SetCurrent(scenarios_.At(i)); });
    // The item's data is its slot number counted from 1.
    item->setData(i + 1);
    scenarioItems_[static_cast<size_t>(i)] = item;
  }
  // Every scenario opened from a file of its own goes first on the recent files.
  connect(&scenarios_, &TOpenScenarios::added, this, [this](TScenarioDocument* d) {
    // A document with an empty FilePath is not put on the recent files.
    if (d && !d->FilePath().empty()) recent_->Add(QFile::decodeName(QByteArray::fromStdString(d->FilePath())));
  });
  // A change in the count and a change to a document both relabel the items, so the " *" mark
  // follows unsaved changes.
  connect(&scenarios_, &TOpenScenarios::countChanged, this, [this] { ShowOpenScenarios(); });
  connect(&scenarios_, &TOpenScenarios::documentChanged, this, [this] { ShowOpenScenarios(); });
  ShowOpenScenarios();
}

void TFileActions::ShowOpenScenarios() {
  const int n = scenarios_.Count();
  scenarioSeparator_->setVisible(n > 0);
  for (int i = 0; i < TOpenScenarios::MaxOpen; ++i) {
    QAction* item = scenarioItems_[static_cast<size_t>(i)];
    // Slots at or past the count are hidden and keep their old text. With 2 open, items 1 and 2
    // show and items 3 and up are hidden.
    item->setVisible(i < n);
    if (i < n) item->setText(ScenarioCaption(i + 1, *scenarios_.At(i)));
  }
  SetShown(openItem_, !scenarios_.Full());
  SetShown(openFileItem_, !scenarios_.Full());
  // The recent files entry is a submenu, so it is hidden through its menu action.
  recent_->Menu()->menuAction()->setVisible(!scenarios_.Full());
  SetShown(newItem_, !scenarios_.Full());
  // Save, save as, export and close need a scenario, so they show only while at least one is open.
  for (QAction* item : {saveItem_, saveAsItem_, exportItem_, closeItem_}) SetShown(item, n > 0);
}

bool TFileActions::OpenFromPicker() {
  std::string name;
  bool fromArchive = false;
  // A missing asker counts the same as a cancelled picker.
  if (!pickScenario || !pickScenario(name, fromArchive)) return false;
  // An accepted picker with no line selected gives an empty name.
  if (name.empty()) {
    ShowMessage("Can't find scenario.");
    return false;
  }
  // The whole name of the chosen line's file: the line itself shows at most 12 characters of it.
  // A file of the picker's list lies in the current directory; that is the scenario's own file.
  return problems_.OpenWithMessages(name, fromArchive ? std::string() : ScenarioSavePath("", name), [&] {
    return fromArchive ? OpenScenarioFromArchive(name) : OpenScenarioFromFile("", name);
  });
}

bool TFileActions::OpenFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload of exists means a failed check counts as not found instead of
  // throwing. A missing file is also taken off the recent files, in the same ScenarioSavePath form
  // it was added in.
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    ShowMessage("File '" + path + "' not found.");
    recent_->Remove(QFile::decodeName(QByteArray::fromStdString(ScenarioSavePath(path, ""))));
    return false;
  }
  // A file that is open already is shown, not read a second time.
  const std::string own = ScenarioSavePath(path, "");
  for (int i = 0; i < scenarios_.Count(); ++i) {
    if (scenarios_.At(i)->FilePath() == own) {
      scenarios_.SetCurrent(scenarios_.At(i));
      // Showing a file that is already open still puts it first on the recent files.
      recent_->Add(QFile::decodeName(QByteArray::fromStdString(own)));
      return true;
    }
  }
  // This check comes after the search for an open file, so a file that is open already is still
  // shown when the list is full.
  if (scenarios_.Full()) {
    ShowMessage("Nine scenarios are open: close one to open '" + path + "'.");
    return false;
  }
  const std::filesystem::path p(path);
  // "maps/a.ini" gives the directory "maps/" and the name "a.ini". A bare "a.ini" gives an empty
  // directory, which stays empty and does not become "/".
  std::string dir = p.parent_path().string();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string name = p.filename().string();
  return problems_.OpenWithMessages(name, ScenarioSavePath(path, ""),
                                    [&] { return OpenScenarioFromFile(dir, name); });
}

// The text is turned into the system's file name bytes with encodeName before the byte overload
// runs.
bool TFileActions::OpenFile(const QString& path) { return OpenFile(QFile::encodeName(path).toStdString()); }

int TFileActions::OpenFiles(const QStringList& paths) {
  int opened = 0;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    // Full is checked before each file. With 5 paths and the list full after the 2nd, i is 2 and
    // the message says 3 were not opened, starting with the 3rd; any of those already open is not
    // shown either.
    if (scenarios_.Full()) {
      ShowMessage("Nine scenarios are open: " + std::to_string(paths.size() - i) + " more were not opened, the first '" +
                  QFile::encodeName(paths[i]).toStdString() + "'.");
      break;
    }
    if (OpenFile(paths[i])) ++opened;
    // This is updated whether or not the open worked, so the next dialog starts where the last
    // file was, even one that was not found.
    if (!paths[i].isEmpty()) lastDirectory_ = QFileInfo(paths[i]).absolutePath();
  }
  return opened;
}

void TFileActions::OpenFileAsked() {
  if (scenarios_.Full() || !askOpenFileNames) return;
  // Before any file has been opened, the dialog starts in the current directory.
  const QStringList chosen = askOpenFileNames(lastDirectory_.isEmpty() ? QDir::currentPath() : lastDirectory_);
  OpenFiles(chosen);
}

bool TFileActions::eventFilter(QObject* watched, QEvent* event) {
  // A drag is taken only when it carries a local file; anything else goes on to
  // QObject::eventFilter.
  if (watched == window_ && event->type() == QEvent::DragEnter) {
    auto* drag = static_cast<QDragEnterEvent*>(event);
    if (!LocalFiles(drag->mimeData()).isEmpty()) {
      drag->acceptProposedAction();
      return true;
    }
  } else if (watched == window_ && event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = LocalFiles(drop->mimeData());
    if (!files.isEmpty()) {
      drop->acceptProposedAction();
      // Opened after the drop has ended: a message box inside a drop would hold the dragging program.
      QMetaObject::invokeMethod(this, [this, files] { OpenFiles(files); }, Qt::QueuedConnection);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

TEFNew& TFileActions::NewForm() {
  // The form is made on first use, owned by the window, and reused after that.
  if (!newForm_) newForm_ = new TEFNew(window_);
  return *newForm_;
}

void TFileActions::NewScenario() {
  if (scenarios_.Full()) return;
  QString fileName;
  int theater = 0;
  if (!NewForm().Execute(fileName, theater)) return;
  // The qualified ::NewScenario is the free function that builds the scenario, not this method.
  scenarios_.Add(std::make_unique<TScenarioDocument>(::NewScenario(Latin1(fileName), theater)));
}

bool TFileActions::ExportMapImage(const std::string& path, std::string& error) {
  bool written = false;
  // The error is set beforehand so it stands if the lambda does not run; the lambda clears it or
  // replaces it.
  error = "No scenario is open.";
  scenarios_.WithCurrent([&](TScenarioDocument& d) {
    TScenario& s = d.Scenario();
    const int32_t layers = pane_.View().VisibleMask;
    TMapImageOptions options = WholeMapImage(layers);
    const TScenarioView& v = d.View();
    // A selected block narrows the options from the whole map to the block's corners. The grid
    // settings below are copied after this, so they hold for both cases.
    if (v.BlockSelected) BlockMapImage(layers, v.BlockStart.x, v.BlockStart.y, v.BlockEnd.x, v.BlockEnd.y, options);
    options.Grid = pane_.View().Grid;
    options.GridLines = pane_.View().GridLines;
    options.OutlineLabels = pane_.View().OutlineLabels;
    TMapView view;
    const TRawImage* picture = ComposeMapImage(view, s, cache_, options, v.Marks());
    // A null picture means the map could not be drawn; the message names the target path.
    if (!picture) {
      error = "Cannot write " + path + ": the map cannot be drawn.";
      return;
    }
    error.clear();
    // WritePng fills error itself when writing fails.
    written = WritePng(path, *picture, error);
  });
  return written;
}

void TFileActions::ExportMapImageAsked() {
  TScenarioDocument* d = scenarios_.Current();
  if (!d || !askExportFileName) return;
  // The proposal swaps the last extension: "north.ini" gives "north.png", and "a.b.ini" gives
  // "a.b.png".
  const QString proposed = QFileInfo(Latin1(d->Scenario().FileName)).completeBaseName() + ".png";
  const QString chosen = askExportFileName(proposed);
  if (chosen.isEmpty()) return;
  std::string error;
  // A failure goes to a message box, and a success goes to the status bar through said.
  if (!ExportMapImage(QFile::encodeName(chosen).toStdString(), error)) ShowMessage(error);
  else emit said("Exported " + chosen);
}

TEFDoc& TFileActions::ShowChanges() {
  // The window is made once; every call refreshes its title and text for the current scenario.
  if (!changes_) {
    changes_ = new TEFDoc("Changes since opened", QString(), window_);
    changes_->setObjectName("ChangesForm");
  }
  scenarios_.WithCurrent([this](TScenarioDocument& d) {
    const logic::TFileDiff result = logic::DiffWithFile(d.FilePath(), d.Scenario());
    // Paths are the system's bytes, the diff's texts the scenario's characters.
    QString text;
    // An unreadable file shows only the reading problem. Otherwise the text starts with the
    // no-changes line when the diff is equal, and then has one line per diff entry.
    if (!result.Read) text = QString::fromLocal8Bit(result.Problem);
    else if (result.Diff.Equal()) text = "No changes since " + QFile::decodeName(d.FilePath().c_str()) + " was written.";
    for (const logic::TDiffEntry& e : result.Diff.Entries) text += Latin1(logic::DiffLine(e)) + "\n";
    changes_->setWindowTitle("Changes since opened: " + Latin1(d.Scenario().FileName));
    changes_->Memo1->setPlainText(text);
    changes_->ShowDocument();
  });
  return *changes_;
}
