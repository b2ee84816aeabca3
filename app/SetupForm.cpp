/*
 * Builds the setup dialog's fixed layout and wires its signals so that choosing a directory in the
 * tree, clicking it again or picking a root in the combo box can all end in DirectoryChanged.
 * DirectoryChanged points the archive list at that directory and, unless checking_ is off, runs
 * the mode's check and accepts the dialog on success. Prepare must be called before Execute: it
 * sets the message and the mode, then shows the start directory with checking_ off, so that first
 * directory is not checked. Two file system models share the work: one feeds the tree with
 * directories only, the other feeds the list with .mix files only.
 */
#include "app/SetupForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include "graphics/GameData.h"

namespace {

// The dialog's inside and its controls, in pixels.
constexpr int FormWidth = 310;
constexpr int FormHeight = 300;
// Each rectangle is x, y, width, height inside the fixed 310 by 300 client area; the tree and the
// file list sit side by side, both 185 pixels high.
const QRect MessageRect(4, 4, 301, 48);
const QRect RootsRect(4, 56, 147, 24);
const QRect TreeRect(4, 84, 147, 185);
const QRect FilesRect(159, 84, 147, 185);
const QRect AbortRect(231, 272, 75, 24);

// Converts to the local 8-bit file name encoding, because HasVorn1 and HasGameData take
// std::string paths.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

TSetupForm::TSetupForm(QWidget* parent) : QDialog(parent) {
  setObjectName("SetupForm");
  setWindowTitle("Stormline:ZQ Scenario Editor Setup");
  setFixedSize(FormWidth, FormHeight);
  setModal(true);

  message_ = new QLabel(this);
  message_->setObjectName("Label1");
  message_->setGeometry(MessageRect);
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // There are no drive letters here: the file system's roots stand in for them.
  roots_ = new QComboBox(this);
  roots_->setObjectName("DriveComboBox1");
  roots_->setGeometry(RootsRect);
  for (const QFileInfo& root : QDir::drives()) roots_->addItem(root.absoluteFilePath());

  dirModel_ = new QFileSystemModel(this);
  // Drives and hidden directories are included so that every root and every directory can be
  // reached in the tree.
  dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | QDir::Hidden);
  dirModel_->setRootPath(QString());
  tree_ = new QTreeView(this);
  tree_->setObjectName("DirectoryListBox1");
  tree_->setGeometry(TreeRect);
  tree_->setModel(dirModel_);
  // Only the name column stays; the model's other columns would crowd the narrow tree.
  for (int column = 1; column < dirModel_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->setHeaderHidden(true);

  // Informative only: the archives of the directory shown.
  fileModel_ = new QFileSystemModel(this);
  fileModel_->setFilter(QDir::Files | QDir::Hidden);
  fileModel_->setNameFilters({"*.mix"});  // letter case ignored
  // With false, files that do not match *.mix are hidden instead of being shown greyed out.
  fileModel_->setNameFilterDisables(false);
  files_ = new QListView(this);
  files_->setObjectName("FileListBox1");
  files_->setGeometry(FilesRect);
  files_->setModel(fileModel_);
  files_->setSelectionMode(QAbstractItemView::NoSelection);

  abort_ = new QPushButton(tr("Abort"), this);
  abort_->setObjectName("AbortBtn");
  abort_->setGeometry(AbortRect);
  // Without this, Enter in the tree could press Abort and close the dialog.
  abort_->setAutoDefault(false);
  connect(abort_, &QPushButton::clicked, this, &QDialog::reject);

  // currentChanged also fires when ShowDirectory or ChooseDirectory set the current index, so
  // those calls reach DirectoryChanged too.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { DirectoryChanged(current); });
  // A click on the directory already shown runs the check again (the files may have come since).
  connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& index) { DirectoryChanged(index); });
  connect(roots_, &QComboBox::activated, this, [this](int row) { RootChanged(row); });
  // The tree fills in as the directories are read: keep the directory shown in view.
  connect(dirModel_, &QFileSystemModel::directoryLoaded, this, [this] { RevealCurrent(); });
}

void TSetupForm::Prepare(const QString& message, int mode, const QString& startDirectory) {
  message_->setText(message);
  mode_ = mode;
  directory_.clear();
  // The start directory must be non-empty and exist; otherwise the process's current directory is
  // shown instead.
  const QString start = QDir(startDirectory).exists() && !startDirectory.isEmpty() ? startDirectory : QDir::currentPath();
  // The path is made absolute because dirModel_->index resolves only absolute paths.
  ShowDirectory(QDir(start).absolutePath());
}

TModalResult TSetupForm::Execute() {
  // Clearing here means Directory() is empty after an Abort, even when the dialog has been used
  // before.
  directory_.clear();
  return exec() == QDialog::Accepted ? TModalResult::Ok : TModalResult::Abort;
}

void TSetupForm::RevealCurrent() {
  const QModelIndex current = tree_->currentIndex();
  // Every ancestor is expanded, top-down from the parent, so that the current item is visible
  // before scrolling to it.
  for (QModelIndex up = current.parent(); up.isValid(); up = up.parent()) tree_->expand(up);
  tree_->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

void TSetupForm::ShowDirectory(const QString& path) {
  const QModelIndex index = dirModel_->index(path);
  // The slot connected to currentChanged still runs during this call, but it returns before the
  // check because checking_ is false.
  checking_ = false;
  tree_->setCurrentIndex(index);
  checking_ = true;
  RevealCurrent();
  files_->setRootIndex(fileModel_->setRootPath(path));
  for (int row = 0; row < roots_->count(); ++row) {
    // The last root whose text is a prefix of the path wins; with the single root "/", any
    // absolute path selects row 0.
    if (path.startsWith(roots_->itemText(row))) roots_->setCurrentIndex(row);
  }
}

void TSetupForm::ChooseDirectory(const QString& path) {
  const QModelIndex index = dirModel_->index(QDir(path).absolutePath());
  // A path the model cannot resolve changes nothing and runs no check.
  if (!index.isValid()) return;
  if (tree_->currentIndex() == index) {
    // currentChanged does not fire when the index is already current, so the check is run directly
    // here.
    DirectoryChanged(index);
  } else {
    tree_->setCurrentIndex(index);  // runs DirectoryChanged
    RevealCurrent();
  }
}

void TSetupForm::DirectoryChanged(const QModelIndex& index) {
  if (!index.isValid()) return;
  const QString path = dirModel_->filePath(index);
  // The file list follows the directory even when no check runs or the check fails.
  files_->setRootIndex(fileModel_->setRootPath(path));
  if (!checking_ || !Check(path)) return;
  // A trailing '/' is added only when the path lacks one: "/games/zq" becomes "/games/zq/", while
  // "/" stays "/".
  directory_ = path.endsWith('/') ? path : path + '/';
  accept();
}

void TSetupForm::RootChanged(int row) {
  if (row >= 0 && row < roots_->count()) ChooseDirectory(roots_->itemText(row));
}

bool TSetupForm::Check(const QString& path) const { return Passes(mode_, path); }

bool TSetupForm::Passes(int mode, const QString& path) {
  // Any mode other than LookForVorn1 runs the game data check.
  return mode == LookForVorn1 ? HasVorn1(LocalPath(path)) : HasGameData(LocalPath(path));
}

void TSetupForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the screen (the program's main window is off-screen).
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // frameGeometry includes the window frame, so it is the frame, not only the client area, that
    // gets centred.
    QRect outer = frameGeometry();
    outer.moveCenter(screen->availableGeometry().center());
    move(outer.topLeft());
  }
}
