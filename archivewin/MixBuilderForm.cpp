/*
 * Gathers loose files into a TMixBuilder and writes them out as one new archive. The left panel
 * browses the file system through two QFileSystemModel objects, one for the directory tree and one
 * for the files of the chosen directory. SetDirectory keeps the tree, the file list and the root
 * combo box on the same path. ">" and "<" change the builder and then rebuild the right-hand list
 * from its entry texts, so the builder, not the list widget, holds the entries. Execute is the way
 * in: it empties the builder and the list before the modal loop starts, and "Assemble" asks for
 * the target through the replaceable askArchiveName.
 */
#include "archivewin/MixBuilderForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeView>

#include "core/TextUtil.h"

namespace {

// List-box order: letter case ignored.
bool CaseLess(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

}  // namespace

TCreateMix::TCreateMix(QWidget* parent) : QDialog(parent) {
  setObjectName("CreateMix");
  setWindowTitle("Create new mix file");
  setMinimumSize(MinimumWidth, MinimumHeight);
  resize(InitialWidth, InitialHeight);

  // The panels and their children get no layout manager; LayoutPanels places them by absolute
  // geometry, at construction and on every resize.
  panel2_ = new QWidget(this);
  panel2_->setObjectName("Panel2");
  panel1_ = new QWidget(this);
  panel1_->setObjectName("Panel1");

  DriveComboBox1 = new QComboBox(panel2_);
  DriveComboBox1->setObjectName("DriveComboBox1");
  // No drive letters here: the file system roots take their place.
  for (const QFileInfo& root : QDir::drives()) DriveComboBox1->addItem(root.absoluteFilePath());

  directories_ = new QFileSystemModel(this);
  // Only directories, hidden ones included, go into the tree; NoDotAndDotDot keeps "." and ".."
  // out so no node leads back to its parent.
  directories_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  directories_->setRootPath(QDir::rootPath());
  DirectoryListBox1 = new QTreeView(panel2_);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  DirectoryListBox1->setModel(directories_);
  DirectoryListBox1->setHeaderHidden(true);
  // Column 0 holds the name; every further column the model offers is hidden.
  for (int c = 1; c < directories_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);

  files_ = new QFileSystemModel(this);
  // Files only: SetDirectory moves this model's root, so the list shows one directory's files at a
  // time.
  files_->setFilter(QDir::Files | QDir::Hidden);
  FileListBox1 = new QListView(panel2_);
  FileListBox1->setObjectName("FileListBox1");
  FileListBox1->setModel(files_);
  FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FileListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);

  Button2 = new QPushButton(">", panel2_);
  Button2->setObjectName("Button2");
  Button3 = new QPushButton("<", panel2_);
  Button3->setObjectName("Button3");
  ListBox1 = new QListWidget(panel1_);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Button4 = new QPushButton("Assemble", panel1_);
  Button4->setObjectName("Button4");
  // With autoDefault off, focusing one of these buttons does not make it the default, so Enter
  // does not press it.
  for (QPushButton* b : {Button2, Button3, Button4}) b->setAutoDefault(false);

  // The model reads directories in the background: once one is read, the current one comes into view.
  connect(directories_, &QFileSystemModel::directoryLoaded, this,
          [this] { DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex()); });
  connect(DriveComboBox1, &QComboBox::textActivated, this, [this](const QString& root) { SetDirectory(root); });
  // Mouse clicks and keyboard activation both go through SetDirectory, which also refreshes the
  // file list and the combo box.
  connect(DirectoryListBox1, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { SetDirectory(directories_->filePath(index)); });
  connect(DirectoryListBox1, &QTreeView::activated, this,
          [this](const QModelIndex& index) { SetDirectory(directories_->filePath(index)); });
  connect(FileListBox1, &QListView::doubleClicked, this, [this] { Button2Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button3Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

  askArchiveName = [this](const QString& directory) {
    // The save dialog starts in the remembered directory, with "default.mix" as the proposed name.
    QFileDialog dialog(this, "Save as", QDir(directory).filePath("default.mix"), "Mix files (*.mix)");
    dialog.setObjectName("SaveDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("mix");
    // The builder asks itself before replacing anything it is not sure about; the dialog asks too.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cancel, or an accepted dialog with nothing chosen, gives an empty text, which Button4Click
    // takes as "write nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
  LayoutPanels();
}

int TCreateMix::Execute(const QString& directory) {
  FormActivate(directory);
  return exec();
}

void TCreateMix::FormActivate(const QString& directory) {
  // An empty argument falls back to the process's current directory.
  rememberedDirectory_ = directory.isEmpty() ? QDir::currentPath() : directory;
  // Clearing the builder here means every Execute starts with no entries.
  builder_.Clear();
  ListBox1->clear();
  SetDirectory(rememberedDirectory_);
}

// The files model's root is the path most recently passed to SetDirectory.
QString TCreateMix::Directory() const { return files_->rootPath(); }

void TCreateMix::SetDirectory(const QString& directory) {
  // Relative paths are made absolute against the current directory, so that the model lookup and
  // the prefix test against the roots below compare full paths; for example "data" in "/home/u"
  // becomes "/home/u/data".
  const QString dir = QDir(directory).absolutePath();
  const QModelIndex index = directories_->index(dir);
  // The way down to the directory opens, so that the list shows where the files come from.
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) DirectoryListBox1->expand(up);
  DirectoryListBox1->setCurrentIndex(index);
  DirectoryListBox1->scrollTo(index);
  // setRootPath returns the index of the new root, and the list shows that index's children.
  FileListBox1->setRootIndex(files_->setRootPath(dir));
  FileListBox1->clearSelection();
  // Every root that prefixes the path is made current in turn, so the last match wins; where "/"
  // is the only root, every absolute path selects item 0.
  for (int i = 0; i < DriveComboBox1->count(); ++i)
    if (dir.startsWith(DriveComboBox1->itemText(i))) DriveComboBox1->setCurrentIndex(i);
}

void TCreateMix::Button2Click() {
  // In the list's order, as the user sees them.
  QModelIndexList selected = FileListBox1->selectionModel()->selectedIndexes();
  // selectedIndexes need not come in row order, so they are sorted by row before the names are
  // collected.
  std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<std::string> names;
  for (const QModelIndex& index : selected) names.push_back(files_->fileName(index).toStdString());
  if (names.empty()) return;
  // The names are bare file names; the directory is passed once so the builder can join each name
  // to it.
  builder_.AddFiles(Directory().toStdString(), names);
  FillArchiveList();
}

void TCreateMix::Button3Click() {
  std::vector<std::string> texts;
  // The texts shown came from builder_.EntryTexts(), so they are the forms RemoveEntries is handed
  // back.
  for (const QListWidgetItem* item : ListBox1->selectedItems()) texts.push_back(item->text().toStdString());
  if (texts.empty()) return;
  builder_.RemoveEntries(texts);
  FillArchiveList();
}

void TCreateMix::Button4Click() {
  // With no files, "Assemble" does nothing and no save dialog appears.
  if (builder_.Files().Count() == 0) return;
  const QString path = askArchiveName ? askArchiveName(rememberedDirectory_) : QString();
  if (path.isEmpty()) return;
  // encodeName turns the path into the local 8-bit file-name encoding for the builder's
  // std::string API; the message counts the files after Assemble returns.
  if (builder_.Assemble(QFile::encodeName(path).toStdString()))
    emit said(QString("Built %1 (%2 files)").arg(path).arg(builder_.Files().Count()));
}

void TCreateMix::FillArchiveList() {
  QStringList texts;
  for (const std::string& t : builder_.EntryTexts()) texts << QString::fromStdString(t);
  // The list is sorted without regard to case, so "b.shp" lands between "A.pal" and "C.aud",
  // whatever order the builder keeps.
  std::sort(texts.begin(), texts.end(), CaseLess);
  ListBox1->clear();
  ListBox1->addItems(texts);
}

void TCreateMix::resizeEvent(QResizeEvent* event) {
  // The base handler runs first, and LayoutPanels then reads the new width and height.
  QDialog::resizeEvent(event);
  LayoutPanels();
}

// The left panel keeps its width and the right one takes the rest. Inside the left one the
// directory list is 40 and the file list 10 pixels shorter than the panel, with ">" and "<" half
// way down; the archive list leaves 39 pixels below it for "Assemble".
void TCreateMix::LayoutPanels() {
  const int w = width(), h = height();
  panel2_->setGeometry(0, 0, LeftPanelWidth, h);
  // std::max(0, …) keeps each computed size from going negative when the dialog is narrower or
  // shorter than the offsets subtracted.
  panel1_->setGeometry(LeftPanelWidth, 0, std::max(0, w - LeftPanelWidth), h);
  const int ph = panel2_->height();
  DriveComboBox1->setGeometry(4, 4, 150, 26);
  DirectoryListBox1->setGeometry(4, 34, 150, std::max(0, ph - 40));
  FileListBox1->setGeometry(158, 4, 140, std::max(0, ph - 10));
  // With a panel height of 292, ">" spans 113 to 141 and "<" starts at 145, leaving a 4-pixel gap
  // around the middle at 146.
  Button2->setGeometry(302, ph / 2 - 33, 34, 28);
  Button3->setGeometry(302, ph / 2 - 1, 34, 28);
  const int rw = panel1_->width(), rh = panel1_->height();
  ListBox1->setGeometry(0, 4, std::max(0, rw - 7), std::max(0, rh - 39));
  // "Assemble" ends 4 pixels above the bottom, and the list ends 35 pixels above it, leaving a
  // 7-pixel gap.
  Button4->setGeometry(0, rh - 28, std::max(0, rw - 7), 24);
}
