// The program shell: settings file and startup sequence.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "app/Settings.h"
#include "testutil/TestUtil.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Runs the startup sequence with the executable in exeDir and the working directory in workDir.
struct StartupRun {
  testutil::TempDir exe, work;
  QString oldCwd = QDir::currentPath();
  StartupRun() { TMainForm::ExecutableDir() = Q(exe.str()); }
  ~StartupRun() {
    QDir::setCurrent(oldCwd);
    TMainForm::ExecutableDir().clear();
  }
  std::string SettingsFile() const { return exe.file("VELKOR.ini"); }
};

}  // namespace

TEST(Settings, ScreenRefreshDelayIsParsedAndClamped) {
  struct Row {
    const char* text;  // nullptr: key missing
    int expected;
  };
  const Row rows[] = {
      {nullptr, 25}, {"25", 25},  {"1000", 200}, {"0", 5},     {"0x20", 32}, {"$20", 32},
      {"0X1f", 31},  {"abc", 25}, {"", 25},      {"-7", 5},    {"150", 150}, {"12x", 25},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text ? r.text : "(missing)");
    testutil::TempDir dir;
    QString path = Q(dir.file("VELKOR.ini"));
    if (r.text) {
      QSettings raw(path, QSettings::IniFormat);
      raw.setValue("Options/ScreenRefreshDelay", r.text);
    }
    EXPECT_EQ(TSettings::OpenFile(path)->ScreenRefreshDelay(), r.expected);
  }
}

TEST(MainForm, FirstStartWritesBothPathsEndingInSeparator) {
  StartupRun run;
  QDir::setCurrent(Q(run.work.str()));
  TMainForm form;
  ASSERT_TRUE(form.Startup());
  const QString work = QDir(Q(run.work.str())).canonicalPath() + "/";
  EXPECT_EQ(form.StartDir(), work);
  EXPECT_EQ(form.MixPath1(), work);
  EXPECT_EQ(form.MixPath2(), work);
  EXPECT_EQ(form.RefreshDelay(), 25);

  // The file is next to the executable, not in the working directory.
  ASSERT_TRUE(QFile::exists(Q(run.SettingsFile())));
  EXPECT_FALSE(QFile::exists(Q(run.work.file("VELKOR.ini"))));
  QSettings written(Q(run.SettingsFile()), QSettings::IniFormat);
  EXPECT_EQ(written.value("Paths/MixPath1").toString(), work);
  EXPECT_EQ(written.value("Paths/MixPath2").toString(), work);
  // ScreenRefreshDelay is only read, never written.
  EXPECT_FALSE(written.contains("Options/ScreenRefreshDelay"));
}

TEST(MainForm, StoredPathsAreKeptAndGetTheirSeparator) {
  StartupRun run;
  {
    QSettings s(Q(run.SettingsFile()), QSettings::IniFormat);
    s.setValue("Paths/MixPath1", "/games/ironfall");
    s.setValue("Options/ScreenRefreshDelay", "0x40");
  }
  QDir::setCurrent(Q(run.work.str()));
  TMainForm form;
  ASSERT_TRUE(form.Startup());
  EXPECT_EQ(form.MixPath1(), "/games/ironfall/");
  EXPECT_EQ(form.MixPath2(), "/games/ironfall/");  // MixPath2 defaults to MixPath1
  EXPECT_EQ(form.RefreshDelay(), 64);
}

TEST(MainForm, RunShowsTheEditorOnceAndEnds) {
  StartupRun run;
  QDir::setCurrent(Q(run.work.str()));
  TMainForm form;
  int shown = 0;
  form.showEditor = [&] { ++shown; };
  form.Run();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(form.isVisible());
}

TEST(MainForm, HiddenMainWindowIsOffScreen) {
  TMainForm form;
  EXPECT_EQ(form.windowTitle(), "Form1");
  EXPECT_EQ(form.size(), QSize(310, 79));
  EXPECT_EQ(form.x(), -2000);
}

TEST(MainForm, UnwritableExecutableDirectoryUsesTheUserConfigDirectory) {
  testutil::TempDir config, work;
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.str()));
  // A directory that cannot be written to (it does not even exist; as root, permission bits would not stop us).
  TMainForm::ExecutableDir() = Q(work.file("no/such/dir"));
  const QString oldCwd = QDir::currentPath();
  QDir::setCurrent(Q(work.str()));
  {
    TMainForm form;
    ASSERT_TRUE(form.Startup());
    EXPECT_EQ(form.Settings()->FilePath(), Q(config.file("velkor/VELKOR.ini")));
  }
  EXPECT_TRUE(QFile::exists(Q(config.file("velkor/VELKOR.ini"))));
  QDir::setCurrent(oldCwd);
  TMainForm::ExecutableDir().clear();
  if (oldConfig.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", oldConfig);
}
