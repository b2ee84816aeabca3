#pragma once
// The program's start-up: it carries the startup sequence and owns the process-wide state
// (settings file, paths, refresh delay, game data set, image cache). It is no window; the first
// window the user sees is the setup dialog or the editor.

#include <QFile>
#include <QString>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "editor/EditForm.h"

class TGrData;
class TImageCachePictures;

class TMainForm : public QObject {
  Q_OBJECT
public:
  explicit TMainForm(QObject* parent = nullptr);
  // Releases the image cache, then closes the game data set, then the settings file.
  ~TMainForm() override;

  // The startup sequence; returns false when the program must quit without showing the editor.
  bool Startup();
  // Startup, then the editor window modally, then close: what the first activation does.
  void Run();

  // The starting directory and the data directories as text (each ends in '/'); the program keeps
  // them as the system's bytes.
  QString StartDir() const { return Shown(startDir_); }
  QString MixPath1() const { return Shown(mixPath1_); }
  QString MixPath2() const { return Shown(mixPath2_); }
  const std::string& MixPath1Bytes() const { return mixPath1_; }
  int RefreshDelay() const { return refreshDelay_; }
  TSettings* Settings() const { return settings_.get(); }
  TGrData* ImageCache() const { return imageCache_.get(); }

  // Where the executable lives (tests point it elsewhere).
  static QString& ExecutableDir();
  // Shows the editor window modally; replaceable by tests.
  std::function<void()> showEditor;
  // The parsed command line (main hands it over before the event loop starts).
  void SetCommandLine(const TCommandLine& commandLine) { commandLine_ = commandLine; }
  const TCommandLine& CommandLine() const { return commandLine_; }
  // The editor window's options from the command line and the settings.
  TEditFormOptions EditorOptions() const;
  // Tools > Preferences: the preferences dialog on the settings; what it accepts is written to the
  // settings file and given to the editor window (the data directories count from the next start).
  void ShowPreferences(TEditForm& editor);
  // Where recovery files are kept: $XDG_DATA_HOME/velkor/recovery, with ~/.local/share when the
  // variable is unset, empty or not an absolute path.
  static QString RecoveryDirectory();
  // The program's exit code: the editor's after a screenshot run; 1 when the start-up ended it.
  int ExitCode() const { return exitCode_; }

private:
  int RunEditor();
  // The setup dialog with the message and mode; true with `chosen` set when a directory passed.
  // In a screenshot run only the message is shown, and the answer is no.
  bool AskForDirectory(const QString& message, int mode, const QString& start, QString& chosen);
  // The --data directory's bytes (empty: none given).
  std::string DataDirPath() const;
  // Stores a data directory in the settings when the file can give it back byte for byte.
  void Remember(const char* key, const std::string& path);
  static QString Shown(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
  bool ResolveMixPath1();
  bool ResolveMixPath2();
  void Release();

  TCommandLine commandLine_;
  std::unique_ptr<TSettings> settings_;
  std::string startDir_, mixPath1_, mixPath2_;
  int refreshDelay_ = 25;
  int exitCode_ = 0;
  std::unique_ptr<TGrData> imageCache_;
  std::unique_ptr<TImageCachePictures> pictures_;
};
