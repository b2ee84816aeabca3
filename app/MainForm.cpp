#include "app/MainForm.h"

#include <QApplication>
#include <QDir>

#include "editor/EditorForm.h"

namespace {

QString WithSeparator(QString dir) {
  if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
  return dir;
}

}  // namespace

QString& TMainForm::ExecutableDir() {
  static QString dir;
  return dir;
}

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Form1");
  resize(310, 79);
  move(-2000, y());
  showEditor = [] {
    TEditorForm editor;
    editor.exec();
  };
}

TMainForm::~TMainForm() = default;

bool TMainForm::Startup() {
  startDir_ = WithSeparator(QDir::currentPath());
  QString exeDir = ExecutableDir().isEmpty() ? QCoreApplication::applicationDirPath() : ExecutableDir();
  settings_ = std::make_unique<TSettings>(exeDir);

  // Game data location: the directory checks come with the game data set.
  QString p1 = settings_->ReadString("Paths", "MixPath1", "");
  mixPath1_ = WithSeparator(p1.isEmpty() ? startDir_ : p1);
  settings_->WriteString("Paths", "MixPath1", mixPath1_);
  QString p2 = settings_->ReadString("Paths", "MixPath2", "");
  mixPath2_ = WithSeparator(p2.isEmpty() ? mixPath1_ : p2);
  settings_->WriteString("Paths", "MixPath2", mixPath2_);

  refreshDelay_ = settings_->ScreenRefreshDelay();
  return true;
}

void TMainForm::Run() {
  if (Startup()) showEditor();
  close();
  QCoreApplication::quit();
}
