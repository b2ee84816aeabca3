#include "app/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>

#include "core/Messages.h"
#include "editor/EditForm.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "scenario/ImageCachePictures.h"

namespace {

QString WithSeparator(QString dir) {
  if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
  return dir;
}

std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

QString& TMainForm::ExecutableDir() {
  static QString dir;
  return dir;
}

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Form1");
  resize(310, 79);
  move(-2000, y());
  showEditor = [this] { exitCode_ = RunEditor(); };
}

TMainForm::~TMainForm() { Release(); }

void TMainForm::Release() {
  if (pictures_) SetObjectPictures(nullptr);
  pictures_.reset();
  imageCache_.reset();
  CloseDataSet();
  settings_.reset();
}

// vorn1.mix in the starting directory wins; otherwise the stored directory must hold it.
// Until the setup dialog exists, a failed check says what is missing and the program ends.
bool TMainForm::ResolveMixPath1() {
  QString stored = settings_->ReadString("Paths", "MixPath1", "");
  mixPath1_ = WithSeparator(stored.isEmpty() ? startDir_ : stored);
  if (HasVorn1(S(startDir_))) {
    mixPath1_ = startDir_;
  } else if (!HasVorn1(S(mixPath1_))) {
    ShowMessage("Stormline:Ironfall data file not found: vorn1.mix");
    return false;
  }
  settings_->WriteString("Paths", "MixPath1", mixPath1_);
  return true;
}

bool TMainForm::ResolveMixPath2() {
  QString stored = settings_->ReadString("Paths", "MixPath2", "");
  mixPath2_ = WithSeparator(stored.isEmpty() ? mixPath1_ : stored);
  if (HasGameData(S(mixPath1_))) {
    mixPath2_ = mixPath1_;
  } else if (!HasGameData(S(mixPath2_))) {
    ShowMessage(
        "Stormline:Ironfall data files not found: vorn.mix (or conquer.mix, interior.mix, snow.mix, "
        "temperat.mix and general.mix).");
    return false;
  }
  settings_->WriteString("Paths", "MixPath2", mixPath2_);
  return true;
}

bool TMainForm::Startup() {
  startDir_ = WithSeparator(QDir::currentPath());
  QString exeDir = ExecutableDir().isEmpty() ? QCoreApplication::applicationDirPath() : ExecutableDir();
  settings_ = std::make_unique<TSettings>(exeDir);

  if (!ResolveMixPath1() || !ResolveMixPath2()) return false;
  if (!OpenDataSet(S(mixPath1_), S(mixPath2_))) return false;

  imageCache_ = std::make_unique<TGrData>(GameData());
  pictures_ = std::make_unique<TImageCachePictures>(*imageCache_);
  SetObjectPictures(pictures_.get());

  refreshDelay_ = settings_->ScreenRefreshDelay();
  return true;
}

int TMainForm::RunEditor() {
  TEditFormOptions options = EditorOptions();
  TEditForm editor(*imageCache_, options);
  QEventLoop loop;
  QObject::connect(&editor, &TEditForm::Closed, &loop, &QEventLoop::quit);
  editor.show();
  loop.exec();
  return editor.ExitCode();
}

TEditFormOptions TMainForm::EditorOptions() const {
  TEditFormOptions options;
  options.refreshDelay = refreshDelay_;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--screenshot" && i + 1 < args.size()) {
      options.screenshotFile = args[++i];
    } else if (args[i] == "--size" && i + 1 < args.size()) {
      const QStringList wh = args[++i].split('x');
      if (wh.size() == 2) options.screenshotSize = QSize(wh[0].toInt(), wh[1].toInt());
    } else if (args[i] == "--data" && i + 1 < args.size()) {
      ++i;
    } else if (!args[i].startsWith('-') && options.scenarioArg.isEmpty()) {
      options.scenarioArg = args[i];
    }
  }
  return options;
}

void TMainForm::Run() {
  if (Startup()) showEditor();
  close();
  QCoreApplication::exit(exitCode_);
}
