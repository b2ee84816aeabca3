// The program shell: settings file and startup sequence.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GuiTestUtil.h"
#include "app/CommandLine.h"

#include "app/MainForm.h"
#include "app/Settings.h"
#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "testutil/DemoDataDir.h"
#include "testutil/ScopedGuards.h"
#include "testutil/TestUtil.h"

namespace {


// The executable in a directory of its own, the working directory somewhere else; messages recorded.
struct StartupRun {
  testutil::TempDir exe, work;
  testutil::ScopedCurrentDir cwd;
  TRecordingSink messages;
  // Declared after messages, so the sink it installs is built after the recorder and removed
  // before it; every message that start-up reports while a StartupRun lives lands in messages.
  TScopedMessageSink scoped{&messages};
  StartupRun() {
    // ExecutableDir() hands back a reference that this assignment writes, so the settings file is
    // looked for in exe rather than beside the test binary.
    TMainForm::ExecutableDir() = Q(exe.str());
    QDir::setCurrent(Q(work.str()));
  }
  ~StartupRun() {
    // Cleared so that a later test does not look for its settings in a directory that is deleted
    // along with this run.
    TMainForm::ExecutableDir().clear();
  }
  std::string SettingsFile() const { return exe.file("VELKOR.ini"); }
  void Store(const char* key, const QString& value) {
    // A QSettings made for each call writes the value to the file when it goes out of scope, so a
    // form opened afterwards reads it.
    QSettings s(Q(SettingsFile()), QSettings::IniFormat);
    s.setValue(key, value);
  }
};

// Chooses a directory in the setup dialog's tree as a user's selection does.
void ChooseDirectory(QWidget* dialog, const QString& path) {
  // ASSERT_NE in a void function only returns from ChooseDirectory; the calling test goes on with
  // the failure recorded.
  auto* tree = dialog->findChild<QTreeView*>("DirectoryListBox1");
  ASSERT_NE(tree, nullptr);
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  ASSERT_NE(model, nullptr);
  // The selection goes through the model's index for the path, so the path must be one the file
  // system model can resolve.
  tree->setCurrentIndex(model->index(path));
}

// While it lives, a modal dialog that shows up fails the test and is closed, so that a start-up that
// should not ask anything cannot hang the test when it does.
class NoModalExpected {
public:
  NoModalExpected() {
    // The timer polls every 20 ms. A modal dialog runs its own event loop, so the timer still
    // fires while start-up waits in it.
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "unexpected dialog: " << w->windowTitle().toStdString();
        // Rejecting makes the dialog's exec return, which lets the blocked call go on. A modal
        // widget that is not a QDialog is only reported.
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      }
    });
    timer_.start();
  }

private:
  // Held by value, so the polling stops when the guard is destroyed.
  QTimer timer_;
};

// A copy of the demo data set.
void CopyDemoData(const testutil::TempDir& to) {
  // Copies rather than links, so a test may overwrite a file in its copy without touching the
  // shared demo data.
  for (const auto& entry : std::filesystem::directory_iterator(testutil::DemoDataDir()))
    std::filesystem::copy_file(entry.path(), to.path() / entry.path().filename());
}

}  // namespace

// Worked rows: "1000" is clamped down to 200, "0" and "-7" up to 5, and "0x20" and "$20" read as
// hex 32. Text that is not a whole number ("abc", "12x", "") gives the default 25, as does a
// missing key.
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
    // A fresh directory for each row, so one row's key cannot leak into the next.
    testutil::TempDir dir;
    QString path = Q(dir.file("VELKOR.ini"));
    if (r.text) {
      // Scoped to the if block, so its destructor flushes the value to disk before OpenFile reads
      // the file. The missing-key row writes no file at all.
      QSettings raw(path, QSettings::IniFormat);
      raw.setValue("Options/ScreenRefreshDelay", r.text);
    }
    EXPECT_EQ(TSettings::OpenFile(path)->ScreenRefreshDelay(), r.expected);
  }
}

TEST(MainForm, StartingInTheDataDirectoryUsesItForBothPathsAndOpensEverything) {
  StartupRun run;
  const QString data = Q(testutil::DemoDataDir());
  // Stored paths that point elsewhere; the checks below show that starting in the data directory
  // wins over them.
  run.Store("Paths/MixPath1", "/somewhere/else/");
  run.Store("Paths/MixPath2", "/somewhere/else/");
  // Overrides the working directory that StartupRun set, which makes the demo data the starting
  // directory.
  QDir::setCurrent(data);
  TMainForm form;
  ASSERT_TRUE(form.Startup());
  // The start directory and both paths are expected to be the current path with the separator
  // appended.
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
  // The settings file stays next to the executable even though the working directory is the data
  // directory.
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
  // Hex with the 0x prefix; it comes back as a delay of 64 below.
  run.Store("Options/ScreenRefreshDelay", "0x40");
  TMainForm form;
  ASSERT_TRUE(form.Startup());
  // The start directory is the run's working directory, not the stored data path.
  EXPECT_EQ(form.StartDir(), Q(run.work.str()) + "/");
  EXPECT_EQ(form.MixPath1(), Q(data) + "/");
  EXPECT_EQ(form.MixPath2(), Q(data) + "/");  // the main archives lie beside vorn1.mix
  EXPECT_EQ(form.RefreshDelay(), 64);
}

TEST(MainForm, AbortingTheSetupDialogEndsTheProgramWithoutTheEditor) {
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
      // Only vorn1.mix is in the working directory, so that archive is found and the main archives
      // are what the dialog reports.
      ASSERT_TRUE(QFile::copy(Q(testutil::DemoDataDir()) + "vorn1.mix", Q(run.work.file("vorn1.mix"))));
    }
    TMainForm form;
    int shown = 0;
    // The hook stands in for showing the editor, so the test can count whether Run reached it.
    form.showEditor = [&] { ++shown; };
    QString said;
    guitest::AnswerModal([&](QWidget* w) {
      // The dialog itself says what is missing.
      if (auto* label = w->findChild<QLabel*>("Label1")) said = label->text();
      auto* abort = w->findChild<QPushButton*>("AbortBtn");
      ASSERT_NE(abort, nullptr);
      // A mouse click on Abort, rather than a call to reject(), so the dialog's own button
      // handling ends the start-up.
      QTest::mouseClick(abort, Qt::LeftButton);
    });
    form.Run();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(said, r.message);
    EXPECT_TRUE(run.messages.entries.empty());
    // Aborting leaves the working directory as the run set it.
    EXPECT_EQ(QDir::currentPath(), Q(run.work.str()));
  }
}

TEST(MainForm, TheSetupDialogFindsTheDataAndStartupGoesOn) {
  struct Row {
    const char* what;
    bool vorn1InWork;     // the starting directory holds vorn1.mix (it wins for MixPath1)
    const char* message;  // the dialog's
    bool path1IsWork;
  };
  const Row rows[] = {
      {"vorn1.mix not found", false, "Stormline:Ironfall data file not found: vorn1.mix", false},
      {"main archives not found", true,
       "Stormline:Ironfall data files not found: vorn.mix (or conquer.mix, interior.mix, snow.mix, "
       "temperat.mix and general.mix).",
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StartupRun run;
    // Stored paths that do not exist, so neither the settings nor a fallback gives the data and
    // the dialog has to ask.
    run.Store("Paths/MixPath1", "/no/such/directory/");
    run.Store("Paths/MixPath2", "/no/such/directory/");
    if (r.vorn1InWork) {
      ASSERT_TRUE(QFile::copy(Q(testutil::DemoDataDir()) + "vorn1.mix", Q(run.work.file("vorn1.mix"))));
    }
    const QString demo = Q(testutil::DemoDataDir());
    QString said;
    guitest::AnswerModal([&](QWidget* w) {
      if (auto* label = w->findChild<QLabel*>("Label1")) said = label->text();
      ChooseDirectory(w, demo);
    });
    TMainForm form;
    ASSERT_TRUE(form.Startup());
    EXPECT_EQ(said, r.message);
    const QString work = Q(run.work.str()) + "/";
    // When the working directory already holds vorn1.mix, it stays MixPath1 and only MixPath2
    // comes from the dialog's choice.
    EXPECT_EQ(form.MixPath1(), r.path1IsWork ? work : demo);
    EXPECT_EQ(form.MixPath2(), demo);
    EXPECT_EQ(GameData().GameDataLayout, TGameData::LayoutSeparate);
    EXPECT_EQ(QDir::currentPath() + "/", work);  // restored after the dialog
    QSettings written(Q(run.SettingsFile()), QSettings::IniFormat);
    EXPECT_EQ(written.value("Paths/MixPath1").toString(), form.MixPath1());
    EXPECT_EQ(written.value("Paths/MixPath2").toString(), demo);
    EXPECT_TRUE(run.messages.entries.empty());
  }
}

TEST(MainForm, DataOptionIsUsedForBothPathsAndRemembered) {
  testutil::TempDir empty;
  const QString demo = Q(testutil::DemoDataDir());
  struct Row {
    const char* what;
    QString cwd;         // empty: the run's own working directory
    QString dataDir;     // as given after --data
    bool dialog;         // the setup dialog shows (and is answered with the demo data)
  };
  // In the last row the starting directory holds the data, yet an empty --data directory still
  // makes the dialog ask: the option is tried before the starting directory.
  const std::vector<Row> rows = {
      {"from another directory, over the settings", "", demo, false},
      {"without its trailing separator", "", demo.chopped(1), false},
      {"over a starting directory that holds game data", Q(empty.str()), demo, false},
      {"a directory without the data asks", demo, Q(empty.str()), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StartupRun run;
    run.Store("Paths/MixPath1", "/somewhere/else/");
    run.Store("Paths/MixPath2", "/somewhere/else/");
    // Rows with an empty cwd keep the work directory that StartupRun set.
    if (!r.cwd.isEmpty()) QDir::setCurrent(r.cwd);
    TCommandLine commandLine;
    commandLine.dataDir = r.dataDir;
    TMainForm form;
    form.SetCommandLine(commandLine);
    // SetCommandLine keeps the option as given; the checks below show the separator appended once
    // Startup has run.
    EXPECT_EQ(form.CommandLine().dataDir, r.dataDir);
    bool asked = false;
    // Only rows that expect no dialog get the guard, because it would reject the dialog that a
    // dialog row is meant to answer.
    std::unique_ptr<NoModalExpected> guard;
    if (r.dialog) {
      guitest::AnswerModal([&](QWidget* w) {
        asked = true;
        ChooseDirectory(w, demo);
      });
    } else {
      guard = std::make_unique<NoModalExpected>();
    }
    ASSERT_TRUE(form.Startup());
    EXPECT_EQ(asked, r.dialog);
    // Both paths come from --data, or from the dialog's choice, and are stored over the paths the
    // settings held.
    EXPECT_EQ(form.MixPath1(), demo);
    EXPECT_EQ(form.MixPath2(), demo);
    QSettings written(Q(run.SettingsFile()), QSettings::IniFormat);
    EXPECT_EQ(written.value("Paths/MixPath1").toString(), demo);
    EXPECT_EQ(written.value("Paths/MixPath2").toString(), demo);
    EXPECT_TRUE(run.messages.entries.empty());
  }
}

TEST(MainForm, ArchivesThatDoNotOpenAreNamedAndOnlyRequiredOnesEndTheProgram) {
  struct Row {
    const char* damaged;
    bool starts;
    std::vector<std::string> messages;  // DIR/ stands for the data directory
  };
  // A damaged conquer.mix or vorn1.mix ends the start-up with one message. A damaged hires1.mix or
  // vorn2.mix gives two messages and the editor is still shown.
  const std::vector<Row> rows = {
      {"conquer.mix", false,
       {"The game archive DIR/conquer.mix cannot be opened: Invalid mix format. The editor cannot run without it."}},
      {"vorn1.mix", false,
       {"The game archive DIR/vorn1.mix cannot be opened: Invalid mix format. The editor cannot run without it."}},
      {"hires1.mix", true, {"Invalid mix format.", "Wrong 'hires1.mix'."}},
      {"vorn2.mix", true, {"Invalid mix format.", "Wrong 'expand.mix' or 'vorn2.mix"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.damaged);
    StartupRun run;
    testutil::TempDir data;
    CopyDemoData(data);
    // Overwrites the copied archive with plain text, so the file exists but cannot be read as an
    // archive.
    testutil::WriteFile(data.file(r.damaged), "not an archive at all");
    TCommandLine commandLine;
    commandLine.dataDir = Q(data.str());
    TMainForm form;
    form.SetCommandLine(commandLine);
    int shown = 0;
    form.showEditor = [&] { ++shown; };
    form.Run();
    EXPECT_EQ(shown, r.starts ? 1 : 0);
    std::vector<std::string> expected;
    for (std::string m : r.messages) {
      // Only the three letters DIR are replaced and the slash is kept: "DIR/conquer.mix" becomes
      // the data directory, a slash and conquer.mix.
      if (m.find("DIR/") != std::string::npos) m.replace(m.find("DIR/"), 3, data.str());
      expected.push_back(m);
    }
    EXPECT_EQ(run.messages.Texts(), expected);
  }
}

TEST(MainForm, NonsenseInTheSettingsFileNeverStopsTheStart) {
  const std::string demo = testutil::DemoDataDir();
  // A copy of the data set in a directory whose name has a comma: the settings reader must not split it.
  testutil::TempDir comma;
  // The comma is part of the directory name; a reader that split unquoted values at commas would
  // hand back a list instead of this path.
  const std::string commaDir = comma.file("games,ironfall");
  std::filesystem::create_directory(commaDir);
  for (const auto& entry : std::filesystem::directory_iterator(demo))
    std::filesystem::create_symlink(entry.path(), std::filesystem::path(commaDir) / entry.path().filename());
  std::string garbage;
  // 4096 bytes from a fixed formula, so the same garbage is written on every run.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);

  struct Row {
    const char* what;
    std::string text;     // the whole settings file
    bool dialog;          // the setup dialog asks (answered with the demo data)
    std::string mixPath1;
    int delay;
  };
  // Rows whose MixPath1 cannot be used fall back to the dialog. A delay that cannot be read falls
  // back to 25, except the smallest integer, which is clamped to 5.
  const std::vector<Row> rows = {
      {"a missing directory", "[Paths]\nMixPath1=/no/such/dir/\n", true, demo, 25},
      {"a file instead of a directory", "[Paths]\nMixPath1=" + demo + "vorn1.mix\n", true, demo, 25},
      {"a very long path", "[Paths]\nMixPath1=/" + std::string(5000, 'x') + "\n", true, demo, 25},
      {"control characters", "[Paths]\nMixPath1=\x01\x02\x7f\x1b[0m\n", true, demo, 25},
      {"a Windows path", "[Paths]\nMixPath1=C:\\Games\\Ironfall\\\n", true, demo, 25},
      {"an unquoted comma", "[Paths]\nMixPath1=" + commaDir + "/\nMixPath2=" + commaDir + "\n", false,
       commaDir + "/", 25},
      {"a nonsense MixPath2 beside a good MixPath1", "[Paths]\nMixPath1=" + demo + "\nMixPath2=@@@\n", false, demo,
       25},
      {"binary garbage", garbage, true, demo, 25},
      {"a delay beyond 64 bits", "[Paths]\nMixPath1=" + demo + "\n[Options]\nScreenRefreshDelay=99999999999999999999\n",
       false, demo, 25},
      {"the smallest integer as delay", "[Paths]\nMixPath1=" + demo + "\n[Options]\nScreenRefreshDelay=-2147483648\n",
       false, demo, 5},
      {"a bare hex prefix", "[Paths]\nMixPath1=" + demo + "\n[Options]\nScreenRefreshDelay=0x\n", false, demo, 25},
      {"a bare dollar", "[Paths]\nMixPath1=" + demo + "\n[Options]\nScreenRefreshDelay=$\n", false, demo, 25},
      {"an exponent", "[Paths]\nMixPath1=" + demo + "\n[Options]\nScreenRefreshDelay=1e3\n", false, demo, 25},
      {"a list as delay", "[Paths]\nMixPath1=" + demo + "\n[Options]\nScreenRefreshDelay=40,50\n", false, demo, 25},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StartupRun run;
    // The whole file is written raw, not through QSettings, so malformed content reaches the
    // reader as it stands.
    testutil::WriteFile(run.SettingsFile(), r.text);
    bool asked = false;
    std::unique_ptr<NoModalExpected> guard;
    if (r.dialog) {
      guitest::AnswerModal([&](QWidget* w) {
        asked = true;
        ChooseDirectory(w, Q(demo));
      });
    } else {
      guard = std::make_unique<NoModalExpected>();
    }
    TMainForm form;
    ASSERT_TRUE(form.Startup());
    EXPECT_EQ(asked, r.dialog);
    EXPECT_EQ(form.MixPath1(), Q(r.mixPath1));
    EXPECT_EQ(form.RefreshDelay(), r.delay);
    EXPECT_TRUE(run.messages.entries.empty());
  }
}

// A --data directory whose name is in Latin-1 (no UTF-8, so no text gives it back) is used by its
// bytes; the settings file, which could not give it back, keeps what it had.
TEST(MainForm, ALatin1DataDirectoryIsUsedByItsBytes) {
  StartupRun run;
  run.Store("Paths/MixPath1", "/somewhere/else/");
  // The directory name holds a byte that is not valid UTF-8.
  const std::string data = run.work.file("d\xe9mo");
  std::filesystem::create_directory(data);
  for (const auto& entry : std::filesystem::directory_iterator(testutil::DemoDataDir()))
    std::filesystem::create_symlink(entry.path(), data + "/" + entry.path().filename().string());
  TMainForm form;
  // Parsing from bytes keeps the name's raw bytes, which text could not give back.
  form.SetCommandLine(ParseCommandLineBytes({"velkor", "--data", data}));
  NoModalExpected guard;
  ASSERT_TRUE(form.Startup());
  // Compared as bytes, because MixPath1 as a QString could not represent the name.
  EXPECT_EQ(form.MixPath1Bytes(), data + "/");
  EXPECT_TRUE(run.messages.entries.empty());
  EXPECT_EQ(form.EditorOptions().mixPath1, data + "/");
  QSettings written(Q(run.SettingsFile()), QSettings::IniFormat);
  // The stored path keeps its old value, since the name could not be written back as text.
  EXPECT_EQ(written.value("Paths/MixPath1").toString(), "/somewhere/else/");
}

TEST(MainForm, ASettingsFileThatCannotBeUsedStillStarts) {
  StartupRun run;
  // A directory where the settings file should be: nothing can be read from or written to it.
  std::filesystem::create_directory(run.SettingsFile());
  QDir::setCurrent(Q(testutil::DemoDataDir()));
  NoModalExpected guard;
  TMainForm form;
  ASSERT_TRUE(form.Startup());
  EXPECT_EQ(form.MixPath1(), Q(testutil::DemoDataDir()));
  EXPECT_EQ(form.RefreshDelay(), 25);
}

TEST(MainForm, AScreenshotRunAsksNothingAndEndsWithOneWhenTheDataIsMissing) {
  struct Row {
    const char* what;
    bool vorn1InData;  // the --data directory holds vorn1.mix
    const char* message;
  };
  const Row rows[] = {
      {"no vorn1.mix", false, "Stormline:Ironfall data file not found: vorn1.mix"},
      {"no main archives", true,
       "Stormline:Ironfall data files not found: vorn.mix (or conquer.mix, interior.mix, snow.mix, "
       "temperat.mix and general.mix)."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StartupRun run;
    testutil::TempDir data;
    if (r.vorn1InData) {
      ASSERT_TRUE(QFile::copy(Q(testutil::DemoDataDir()) + "vorn1.mix", Q(data.file("vorn1.mix"))));
    }
    TCommandLine commandLine;
    commandLine.dataDir = Q(data.str());
    commandLine.screenshotFile = Q(run.work.file("shot.png"));
    TMainForm form;
    form.SetCommandLine(commandLine);
    int shown = 0;
    form.showEditor = [&] { ++shown; };
    // Any dialog here fails the row, since a screenshot run must not wait for an answer.
    NoModalExpected guard;
    form.Run();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(form.ExitCode(), 1);
    EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{r.message});
  }
}

TEST(MainForm, EditorOptionsComeFromTheCommandLine) {
  TCommandLine commandLine;
  commandLine.scenario = "maps/scx.ini";
  commandLine.screenshotFile = "shot.png";
  commandLine.screenshotSize = QSize(640, 480);
  // --data names the data directory, so it must not appear among the scenario arguments.
  commandLine.dataDir = "/data";  // not a scenario
  TMainForm form;
  form.SetCommandLine(commandLine);
  const TEditFormOptions options = form.EditorOptions();
  EXPECT_EQ(options.scenarioArgs, std::vector<std::string>{"maps/scx.ini"});
  EXPECT_EQ(options.screenshotFile, "shot.png");
  EXPECT_EQ(options.screenshotSize, QSize(640, 480));
  // The editor gets the refresh delay the form holds.
  EXPECT_EQ(options.refreshDelay, form.RefreshDelay());
}

TEST(MainForm, RunShowsTheEditorOnceAndEnds) {
  StartupRun run;
  QDir::setCurrent(Q(testutil::DemoDataDir()));
  // The start-up makes no window of its own: when the editor is due, no window is there.
  const QWidgetList before = QApplication::topLevelWidgets();
  TMainForm form;
  int shown = 0;
  QStringList windows;
  form.showEditor = [&] {
    ++shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!before.contains(w)) windows << QString(w->metaObject()->className()) + " " + w->windowTitle();
  };
  form.Run();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(windows.isEmpty()) << windows.join(", ").toStdString();
}

TEST(MainForm, UnwritableExecutableDirectoryUsesTheUserConfigDirectory) {
  StartupRun run;
  testutil::TempDir config;
  // Points the user config directory at a temporary directory for the length of this test.
  testutil::ScopedEnv configHome("XDG_CONFIG_HOME", config.str());
  // A directory that cannot be written to (it does not even exist; as root, permission bits would not stop us).
  TMainForm::ExecutableDir() = Q(run.work.file("no/such/dir"));
  QDir::setCurrent(Q(testutil::DemoDataDir()));
  {
    TMainForm form;
    ASSERT_TRUE(form.Startup());
    // The fallback file lies in a subdirectory of the user config directory.
    EXPECT_EQ(form.Settings()->FilePath(), Q(config.file("velkor/VELKOR.ini")));
  }
  EXPECT_TRUE(QFile::exists(Q(config.file("velkor/VELKOR.ini"))));
}
