// The program shell: settings file and startup sequence.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "app/Settings.h"
#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "testutil/DemoDataDir.h"
#include "testutil/TestUtil.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The executable in a directory of its own, the working directory somewhere else; messages recorded.
struct StartupRun {
  testutil::TempDir exe, work;
  QString oldCwd = QDir::currentPath();
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  StartupRun() {
    TMainForm::ExecutableDir() = Q(exe.str());
    QDir::setCurrent(Q(work.str()));
  }
  ~StartupRun() {
    QDir::setCurrent(oldCwd);
    TMainForm::ExecutableDir().clear();
  }
  std::string SettingsFile() const { return exe.file("VELKOR.ini"); }
  void Store(const char* key, const QString& value) {
    QSettings s(Q(SettingsFile()), QSettings::IniFormat);
    s.setValue(key, value);
  }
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

TEST(MainForm, StartingInTheDataDirectoryUsesItForBothPathsAndOpensEverything) {
  StartupRun run;
  const QString data = Q(testutil::DemoDataDir());
  run.Store("Paths/MixPath1", "/somewhere/else/");
  run.Store("Paths/MixPath2", "/somewhere/else/");
  QDir::setCurrent(data);
  TMainForm form;
  ASSERT_TRUE(form.Startup());
  const QString start = QDir::currentPath() + "/";
  EXPECT_EQ(form.StartDir(), start);
  EXPECT_EQ(form.MixPath1(), start);
  EXPECT_EQ(form.MixPath2(), start);
  EXPECT_EQ(form.RefreshDelay(), 25);
  EXPECT_TRUE(run.messages.entries.empty());

  // The data set is open and the image cache built from it.
  EXPECT_EQ(GameData().GameDataLayout, TGameData::LayoutSeparate);
  ASSERT_NE(GameData().ConquerMix, nullptr);
  ASSERT_NE(form.ImageCache(), nullptr);
  EXPECT_EQ(form.ImageCache()->Status, TGrData::StatusOk);

  // The settings file is next to the executable and holds both paths, ending in the separator;
  // ScreenRefreshDelay is only read, never written.
  ASSERT_TRUE(QFile::exists(Q(run.SettingsFile())));
  EXPECT_FALSE(QFile::exists(data + "/VELKOR.ini"));
  QSettings written(Q(run.SettingsFile()), QSettings::IniFormat);
  EXPECT_EQ(written.value("Paths/MixPath1").toString(), start);
  EXPECT_EQ(written.value("Paths/MixPath2").toString(), start);
  EXPECT_FALSE(written.contains("Options/ScreenRefreshDelay"));
}

TEST(MainForm, StoredPathsAreUsedFromAnotherDirectoryAndGetTheirSeparator) {
  StartupRun run;
  std::string data = testutil::DemoDataDir();
  data.pop_back();  // stored without the trailing separator
  run.Store("Paths/MixPath1", Q(data));
  run.Store("Options/ScreenRefreshDelay", "0x40");
  TMainForm form;
  ASSERT_TRUE(form.Startup());
  EXPECT_EQ(form.StartDir(), Q(run.work.str()) + "/");
  EXPECT_EQ(form.MixPath1(), Q(data) + "/");
  EXPECT_EQ(form.MixPath2(), Q(data) + "/");  // the main archives lie beside vorn1.mix
  EXPECT_EQ(form.RefreshDelay(), 64);
}

TEST(MainForm, MissingGameDataEndsTheProgramWithoutTheEditor) {
  struct Row {
    bool vorn1;  // put a copy of vorn1.mix into the working directory
    const char* message;
  };
  const Row rows[] = {
      {false, "Stormline:Ironfall data file not found: vorn1.mix"},
      {true,
       "Stormline:Ironfall data files not found: vorn.mix (or conquer.mix, interior.mix, snow.mix, "
       "temperat.mix and general.mix)."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    StartupRun run;
    if (r.vorn1) {
      ASSERT_TRUE(QFile::copy(Q(testutil::DemoDataDir()) + "vorn1.mix", Q(run.work.file("vorn1.mix"))));
    }
    TMainForm form;
    int shown = 0;
    form.showEditor = [&] { ++shown; };
    form.Run();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{r.message});
  }
}

TEST(MainForm, RunShowsTheEditorOnceAndEnds) {
  StartupRun run;
  QDir::setCurrent(Q(testutil::DemoDataDir()));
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
  StartupRun run;
  testutil::TempDir config;
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.str()));
  // A directory that cannot be written to (it does not even exist; as root, permission bits would not stop us).
  TMainForm::ExecutableDir() = Q(run.work.file("no/such/dir"));
  QDir::setCurrent(Q(testutil::DemoDataDir()));
  {
    TMainForm form;
    ASSERT_TRUE(form.Startup());
    EXPECT_EQ(form.Settings()->FilePath(), Q(config.file("velkor/VELKOR.ini")));
  }
  EXPECT_TRUE(QFile::exists(Q(config.file("velkor/VELKOR.ini"))));
  if (oldConfig.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", oldConfig);
}
