/*
 * Shows the entries of an archive in a modal dialog and lets the user go down into archives stored
 * inside it. levels_ is a stack of TMixBrowser objects. ExplorePath puts the outer archive at the
 * bottom, OpenRow pushes a browser opened on an entry of the current one, and BackClick and
 * LeaveAll pop browsers, calling Finish on each before it is dropped. After every push or pop,
 * FillList rebuilds the list, the title and the Back button from the innermost browser. Text
 * passes between Qt strings and the browser's std::string through Latin1.
 */
#include "archivewin/MixExplorerForm.h"

#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive/MixBrowser.h"
#include "core/Messages.h"
#include "qtutil/Latin1.h"

namespace {

// Expand asks before it replaces a file.
void AskBeforeReplacing(TMixBrowser& browser) {
  // Each browser this window makes, outer or inner, gets this callback; only a Yes answer allows
  // the existing file to be replaced.
  browser.SetReplaceQuestion([](const std::string& path) {
    return AskMessage("The file " + path + " already exists. Replace it?", "Expand", TMsgButtons::YesNo) ==
           TModalResult::Yes;
  });
}

}  // namespace

TExploreMix::TExploreMix(QWidget* parent) : QDialog(parent) {
  setObjectName("ExploreMix");
  setWindowTitle("Mix explorer");
  setFixedSize(ClientWidth, ClientHeight);

  PathLabel = new QLabel(this);
  PathLabel->setObjectName("PathLabel");
  PathLabel->setTextFormat(Qt::PlainText);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  // In a fixed-pitch font every character has the same width, so row texts padded with spaces line
  // up in columns.
  ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Button1 = new QPushButton("Find", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton("Expand", this);
  Button2->setObjectName("Button2");
  Button2->setAutoDefault(false);
  Button3 = new QPushButton("Back", this);
  Button3->setObjectName("Button3");
  Button3->setAutoDefault(false);
  Button3->setToolTip("Back to the archive this one is stored in");

  // Enter in the edit box runs Find (the default button).
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { BackClick(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OpenRow(ListBox1->row(item)); });

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Edit1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addStretch(1);
  buttons->addWidget(Button3);
  auto* columns = new QHBoxLayout;
  columns->addWidget(ListBox1, 1);
  columns->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PathLabel);
  layout->addLayout(columns, 1);

  askArchivePath = [this] {
    QFileDialog dialog(this, "Open", QDir::currentPath(), "Mix files (Stormline) (*.mix)");
    dialog.setObjectName("OpenDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
}

TExploreMix::~TExploreMix() = default;

// The innermost level is the last one pushed; with nothing open, the result is null.
TMixBrowser* TExploreMix::Current() const { return levels_.empty() ? nullptr : levels_.back().get(); }

bool TExploreMix::Explore() {
  const QString path = askArchivePath ? askArchivePath() : QString();
  if (path.isEmpty()) return false;
  return ExplorePath(path);
}

bool TExploreMix::ExplorePath(const QString& path) {
  // Any levels left from an earlier call are finished before the new archive is opened.
  LeaveAll();
  auto browser = std::make_unique<TMixBrowser>();
  AskBeforeReplacing(*browser);
  // On failure nothing is pushed and the browser is dropped without Finish.
  if (!browser->Open(QFile::encodeName(path).toStdString())) return false;
  levels_.push_back(std::move(browser));
  Edit1->clear();
  FillList(-1);
  ListBox1->setFocus();
  // exec blocks until the window closes; the levels still open at that point, after any Back or
  // double clicks, are then left.
  exec();
  LeaveAll();
  return true;
}

void TExploreMix::LeaveAll() {
  // Popping from the back finishes each inner browser before the one it was opened from.
  while (!levels_.empty()) {
    levels_.back()->Finish();
    levels_.pop_back();
  }
}

void TExploreMix::FillList(int select) {
  TMixBrowser* b = Current();
  ListBox1->clear();
  if (!b) return;
  for (const std::string& row : b->RowTexts()) ListBox1->addItem(Latin1(row));
  // A select of -1, or a row beyond the list, leaves no row current.
  if (select >= 0 && select < ListBox1->count()) {
    ListBox1->setCurrentRow(select);
    ListBox1->scrollToItem(ListBox1->item(select));
  }
  PathLabel->setText(Latin1(b->Title()));
  // Back is enabled only with two or more levels, since the outer archive has nothing around it.
  Button3->setEnabled(levels_.size() > 1);
}

void TExploreMix::Button1Click() {
  TMixBrowser* b = Current();
  if (!b) return;
  // An empty search moves the focus to the edit box instead of searching.
  if (Edit1->text().isEmpty()) {
    Edit1->setFocus();
    return;
  }
  const int row = b->Find(Latin1(Edit1->text()));
  // A negative row from Find (no match) leaves the list and its selection untouched.
  if (row >= 0) FillList(row);
}

void TExploreMix::Button2Click() {
  TMixBrowser* b = Current();
  const int row = ListBox1->currentRow();
  // A row can be current without being selected, so Expand also requires the current item to be
  // selected.
  if (!b || row < 0 || !ListBox1->currentItem() || !ListBox1->currentItem()->isSelected()) return;
  std::string directory = QFile::encodeName(expandDirectory).toStdString();
  // A slash is appended so the browser can join the entry's file name to the directory, e.g.
  // "/tmp/out" becomes "/tmp/out/"; an empty text stays empty.
  if (!directory.empty() && directory.back() != '/') directory += '/';
  if (b->Expand(row, directory))
    emit said("Expanded " + Latin1(b->ExpandFileName(row)) + " into " + expandDirectory);
}

void TExploreMix::OpenRow(int row) {
  TMixBrowser* b = Current();
  if (!b || row < 0) return;
  auto inner = std::make_unique<TMixBrowser>();
  AskBeforeReplacing(*inner);
  // If the entry does not open as an archive, nothing is pushed and the list stays as it is.
  if (!inner->OpenEntry(*b, row)) return;
  levels_.push_back(std::move(inner));
  FillList(-1);
}

void TExploreMix::BackClick() {
  if (levels_.size() < 2) return;
  // The inner browser is finished before it is destroyed, as in LeaveAll.
  levels_.back()->Finish();
  levels_.pop_back();
  FillList(-1);
}
