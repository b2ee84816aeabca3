// The program's side of the Tools menu and crash recovery: [Options] MessagesInList, where recovery
// files live ($XDG_DATA_HOME), what the editor window is given (nothing of either in a screenshot
// run), and the version on the command line, which needs no window system.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/Settings.h"
#include "testutil/DemoDataDir.h"
#include "testutil/ScopedGuards.h"
#include "testutil/TestUtil.h"

namespace {


}  // namespace

TEST(Settings, MessagesInListIsOnUnlessZero) {
  struct Row {
    const char* text;  // nullptr: key missing
    bool expected;
  };
  const Row rows[] = {{nullptr, true}, {"1", true}, {"0", false}, {"$0", false}, {" 0 ", false},
                      {"2", true},     {"no", true}, {"", true},   {"-1", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text ? r.text : "(missing)");
    testutil::TempDir dir;
    const QString path = Q(dir.file("VELKOR.ini"));
    if (r.text) {
      QSettings raw(path, QSettings::IniFormat);
      raw.setValue("Options/MessagesInList", r.text);
    }
    EXPECT_EQ(TSettings::OpenFile(path)->MessagesInList(), r.expected);
  }
}

TEST(MainForm, RecoveryDirectoryFollowsXdgDataHome) {
  struct Row {
    const char* value;  // nullptr: unset
    QString expected;
  };
  const QString home = QDir::homePath();
  const Row rows[] = {
      {"/data/home", "/data/home/velkor/recovery"},
      {"/data/home/", "/data/home/velkor/recovery"},
      {nullptr, home + "/.local/share/velkor/recovery"},
      {"", home + "/.local/share/velkor/recovery"},
      {"relative/path", home + "/.local/share/velkor/recovery"},  // only an absolute path counts
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value ? r.value : "(unset)");
    testutil::ScopedEnv env("XDG_DATA_HOME", r.value);
    EXPECT_EQ(TMainForm::RecoveryDirectory(), r.expected);
  }
}

// A screenshot run asks nothing and gathers nothing: no recovery, messages as they come (to
// standard error). The recovery interval is a minute unless a test shortens it.
TEST(MainForm, EditorOptionsForRecoveryAndMessages) {
  testutil::ScopedEnv data("XDG_DATA_HOME", "/data/home");
  struct Row {
    const char* screenshot;
    const char* interval;  // VELKOR_RECOVERY_INTERVAL_MS
    bool inList;
    QString dir;
    int expectedInterval;
  };
  const Row rows[] = {
      {"", nullptr, true, "/data/home/velkor/recovery", 60000},
      {"", "250", true, "/data/home/velkor/recovery", 250},
      {"", "0", true, "/data/home/velkor/recovery", 60000},
      {"", "soon", true, "/data/home/velkor/recovery", 60000},
      {"shot.png", nullptr, false, "", 60000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.screenshot) + " " + (r.interval ? r.interval : "-"));
    testutil::ScopedEnv interval("VELKOR_RECOVERY_INTERVAL_MS", r.interval);
    TCommandLine commandLine;
    commandLine.screenshotFile = r.screenshot;
    TMainForm form;
    form.SetCommandLine(commandLine);
    const TEditFormOptions options = form.EditorOptions();
    EXPECT_EQ(options.messagesInList, r.inList);
    EXPECT_EQ(options.recoveryDir, r.dir);
    EXPECT_EQ(options.recoveryInterval, r.expectedInterval);
  }
}

TEST(CommandLine, VersionIsAskedBeforeAnyOtherOption) {
  struct Row {
    std::vector<const char*> args;
    bool version;
  };
  const Row rows[] = {
      {{"velkor", "--version"}, true},
      {{"velkor", "--data", "/d", "--version"}, true},
      {{"velkor", "--", "--version"}, false},  // a scenario named --version
      {{"velkor", "-version"}, false},
      {{"velkor"}, false},
      {{"velkor", "x.ini"}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args.size() > 1 ? r.args.back() : "(none)");
    EXPECT_EQ(AsksForVersion(static_cast<int>(r.args.size()), r.args.data()), r.version);
  }
  EXPECT_TRUE(ParseCommandLine({"velkor", "--version"}).version);
  EXPECT_TRUE(ParseCommandLine({"velkor", "--version"}).error.isEmpty());
  EXPECT_TRUE(CommandLineHelp().contains("--version"));
}

// Both programs give the project's version in one line; the editor's needs no display.
TEST(CommandLine, BothProgramsPrintTheSameVersion) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.insert("QT_QPA_PLATFORM", "xcb");  // would fail to start if the version waited for a window system
  std::vector<std::string> versions;
  for (const char* program : {VELKOR_EXE, VELKOR_TOOL_EXE}) {
    SCOPED_TRACE(program);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {"--version"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError(), "");
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    ASSERT_TRUE(out.endsWith('\n'));
    const QStringList words = out.trimmed().split(' ');
    ASSERT_EQ(words.size(), 2) << out.toStdString();
    versions.push_back(words[1].toStdString());
  }
  EXPECT_EQ(versions[0], versions[1]);
  EXPECT_FALSE(versions[0].empty());
}

// A screenshot run writes the window's picture; it ends with 0 when it showed what was asked for and
// with 1 when the scenario it was given could not be opened.
TEST(CommandLine, AScreenshotOfAMissingScenarioEndsWithOne) {
  testutil::TempDir work;
  struct Row {
    const char* scenario;
    int exitCode;
  };
  for (const Row r : {Row{"", 0}, Row{"missing.ini", 1}}) {
    SCOPED_TRACE(r.scenario);
    const QString shot = QString::fromStdString(work.file("shot.png"));
    QFile::remove(shot);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(work.str()));
    QStringList args{"--data", QString::fromStdString(testutil::DemoDataDir()), "--screenshot", shot, "--size", "320x200"};
    if (*r.scenario) args << r.scenario;
    p.start(VELKOR_EXE, args);
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), r.exitCode) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(shot));
  }
}
