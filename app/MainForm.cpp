#include "app/MainForm.h"

#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QThread>

#include "app/PreferencesForm.h"
#include "app/SetupForm.h"
#include "core/Messages.h"
#include "editor/EditForm.h"
#include "editor/KeysActions.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "scenario/ImageCachePictures.h"

namespace {

// Paths are kept as the system's bytes (a name in Latin-1 has no text that gives it back); text
// only for showing them and for the settings file.
std::string WithSeparator(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string CurrentDirectory() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

}  // namespace

QString& TMainForm::ExecutableDir() {
  static QString dir;
  return dir;
}

TMainForm::TMainForm(QObject* parent) : QObject(parent) {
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
  std::error_code ec;
  std::filesystem::current_path(startDir_, ec);
  if (found) chosen = form.Directory();
  return found;
}

std::string TMainForm::DataDirPath() const {
  return commandLine_.dataDirPath.empty() ? Local(commandLine_.dataDir) : commandLine_.dataDirPath;
}

void TMainForm::Remember(const char* key, const std::string& path) {
  // A path the settings file cannot give back byte for byte is used for this run only.
  if (Local(Shown(path)) == path) settings_->WriteString("Paths", key, Shown(path));
}

// vorn1.mix in the starting directory wins; otherwise the stored directory (or the one given with
// --data, which replaces both) must hold it, or the setup dialog asks for one.
bool TMainForm::ResolveMixPath1() {
  const bool given = !DataDirPath().empty();
  const std::string stored = given ? DataDirPath() : Local(settings_->ReadString("Paths", "MixPath1", ""));
  mixPath1_ = WithSeparator(stored.empty() ? startDir_ : stored);
  if (!given && HasVorn1(startDir_)) {
    mixPath1_ = startDir_;
  } else if (!HasVorn1(mixPath1_)) {
    QString chosen;
    if (!AskForDirectory("Stormline:Ironfall data file not found: vorn1.mix", TSetupForm::LookForVorn1, Shown(mixPath1_),
                         chosen))
      return false;
    mixPath1_ = Local(chosen);
  }
  Remember("MixPath1", mixPath1_);
  return true;
}

bool TMainForm::ResolveMixPath2() {
  const bool given = !DataDirPath().empty();
  const std::string stored = given ? DataDirPath() : Local(settings_->ReadString("Paths", "MixPath2", ""));
  mixPath2_ = WithSeparator(stored.empty() ? mixPath1_ : stored);
  if (HasGameData(mixPath1_)) {
    mixPath2_ = mixPath1_;
  } else if (!HasGameData(mixPath2_)) {
    QString chosen;
    if (!AskForDirectory("Stormline:Ironfall data files not found: vorn.mix (or conquer.mix, interior.mix, snow.mix, "
                         "temperat.mix and general.mix).",
                         TSetupForm::LookForGameData, Shown(mixPath2_), chosen))
      return false;
    mixPath2_ = Local(chosen);
  }
  Remember("MixPath2", mixPath2_);
  return true;
}

bool TMainForm::Startup() {
  startDir_ = WithSeparator(CurrentDirectory());
  QString exeDir = ExecutableDir().isEmpty() ? QCoreApplication::applicationDirPath() : ExecutableDir();
  settings_ = std::make_unique<TSettings>(exeDir);

  if (!ResolveMixPath1() || !ResolveMixPath2()) return false;
  if (!OpenDataSet(mixPath1_, mixPath2_)) return false;

  imageCache_ = std::make_unique<TGrData>(GameData());
  pictures_ = std::make_unique<TImageCachePictures>(*imageCache_);
  SetObjectPictures(pictures_.get());

  refreshDelay_ = settings_->ScreenRefreshDelay();
  return true;
}

int TMainForm::RunEditor() {
  TEditFormOptions options = EditorOptions();
  TEditForm editor(*imageCache_, options);
  if (settings_ && commandLine_.screenshotFile.isEmpty())
    QObject::connect(&editor, &TEditForm::sidePanelWidthChanged, [this](int width) { settings_->SetSidePanelWidth(width); });
  QObject::connect(&editor, &TEditForm::preferencesRequested, [this, &editor] { ShowPreferences(editor); });
  if (settings_ && commandLine_.screenshotFile.isEmpty())
    QObject::connect(&editor.KeysActions(), &TKeysActions::keymapChosen,
                     [this](TKeymap keymap) { settings_->WriteString("Options", "Keys", KeymapName(keymap)); });
  QEventLoop loop;
  QObject::connect(&editor, &TEditForm::Closed, &loop, &QEventLoop::quit);
  editor.show();
  loop.exec();
  return editor.ExitCode();
}

TEditFormOptions TMainForm::EditorOptions() const {
  TEditFormOptions options;
  options.refreshDelay = refreshDelay_;
  options.scenarioArgs = commandLine_.scenarioPaths;
  if (options.scenarioArgs.empty() && !commandLine_.scenario.isEmpty()) options.scenarioArgs.push_back(Local(commandLine_.scenario));
  if (settings_) options.settingsFile = settings_->FilePath();
  options.screenshotFile = commandLine_.screenshotFile;
  options.screenshotSize = commandLine_.screenshotSize;
  options.zoomPercent = commandLine_.zoomPercent;
  options.mixPath1 = mixPath1_;
  if (settings_) options.sidePanelWidth = settings_->SidePanelWidth();
  if (settings_) {
    const TPreferences p = TPreferences::Read(*settings_);
    options.modernKeys = p.modernKeys;
    options.gridLines = p.gridLines;
    options.outlineLabels = p.outlineLabels;
  }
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

void TMainForm::ShowPreferences(TEditForm& editor) {
  if (!settings_) return;
  TPreferences p = TPreferences::Read(*settings_);
  if (p.mixPath1.isEmpty()) p.mixPath1 = MixPath1();
  if (p.mixPath2.isEmpty()) p.mixPath2 = MixPath2();
  TPreferencesForm form(&editor);
  form.Load(p);
  if (form.exec() != QDialog::Accepted) return;
  form.Preferences().Write(*settings_);
  refreshDelay_ = settings_->ScreenRefreshDelay();
  TEditFormOptions options = EditorOptions();
  options.messagesInList = settings_->MessagesInList();
  editor.ApplyLiveOptions(options);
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
  // Ends the program's event loop, which Run is called from. Outside any loop (tests call it
  // directly) a request to quit would only make the next modal dialog return at once.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitCode_);
}
