#include "app/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QThread>

#include "app/SetupForm.h"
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

bool TMainForm::AskForDirectory(const QString& message, int mode, const QString& start, QString& chosen) {
  // A screenshot run asks nobody: it says what is missing and ends.
  if (!commandLine_.screenshotFile.isEmpty()) {
    ShowMessage(message.toStdString());
    return false;
  }
  TSetupForm form;
  form.Prepare(message, mode, start);
  const bool found = form.Execute() == TModalResult::Ok;
  // The current directory is the one the program started in, whatever the dialog did.
  QDir::setCurrent(startDir_);
  if (found) chosen = form.Directory();
  return found;
}

// vorn1.mix in the starting directory wins; otherwise the stored directory (or the one given with
// --data, which replaces both) must hold it, or the setup dialog asks for one.
bool TMainForm::ResolveMixPath1() {
  const bool given = !commandLine_.dataDir.isEmpty();
  const QString stored = given ? commandLine_.dataDir : settings_->ReadString("Paths", "MixPath1", "");
  mixPath1_ = WithSeparator(stored.isEmpty() ? startDir_ : stored);
  if (!given && HasVorn1(S(startDir_))) {
    mixPath1_ = startDir_;
  } else if (!HasVorn1(S(mixPath1_))) {
    if (!AskForDirectory("Stormline:Ironfall data file not found: vorn1.mix", TSetupForm::LookForVorn1, mixPath1_,
                         mixPath1_))
      return false;
  }
  settings_->WriteString("Paths", "MixPath1", mixPath1_);
  return true;
}

bool TMainForm::ResolveMixPath2() {
  const bool given = !commandLine_.dataDir.isEmpty();
  const QString stored = given ? commandLine_.dataDir : settings_->ReadString("Paths", "MixPath2", "");
  mixPath2_ = WithSeparator(stored.isEmpty() ? mixPath1_ : stored);
  if (HasGameData(S(mixPath1_))) {
    mixPath2_ = mixPath1_;
  } else if (!HasGameData(S(mixPath2_))) {
    if (!AskForDirectory("Stormline:Ironfall data files not found: vorn.mix (or conquer.mix, interior.mix, snow.mix, "
                         "temperat.mix and general.mix).",
                         TSetupForm::LookForGameData, mixPath2_, mixPath2_))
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
  options.scenarioArg = commandLine_.scenario;
  options.screenshotFile = commandLine_.screenshotFile;
  options.screenshotSize = commandLine_.screenshotSize;
  options.mixPath1 = mixPath1_;
  // A screenshot run writes the messages to standard error, as they come.
  options.messagesInList = commandLine_.screenshotFile.isEmpty() && (!settings_ || settings_->MessagesInList());
  // A screenshot run asks nothing, so it neither offers nor keeps recovery files.
  if (commandLine_.screenshotFile.isEmpty()) options.recoveryDir = RecoveryDirectory();
  // For tests only: a shorter interval than the minute between recovery writes.
  bool ok = false;
  const int interval = qEnvironmentVariableIntValue("VELKOR_RECOVERY_INTERVAL_MS", &ok);
  if (ok && interval > 0) options.recoveryInterval = interval;
  return options;
}

QString TMainForm::RecoveryDirectory() {
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty() || !QDir::isAbsolutePath(data)) data = QDir::homePath() + "/.local/share";
  return QDir::cleanPath(data + "/velkor/recovery");
}

void TMainForm::Run() {
  if (Startup()) {
    showEditor();
  } else {
    exitCode_ = 1;
  }
  close();
  // Ends the program's event loop, which Run is called from. Outside any loop (tests call it
  // directly) a request to quit would only make the next modal dialog return at once.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitCode_);
}
