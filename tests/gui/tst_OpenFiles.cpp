// Opening scenario files from anywhere: File > Open file, the recent files kept in the settings
// file across runs, files dropped on the window, and several files named on the command line.
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "edit/ScenarioDocument.h"
#include "editor/RecentFiles.h"
#include "testutil/TestUtil.h"

using guitest::EditorRun;

namespace {

std::vector<std::string> OpenPaths(TEditForm& f) {
  std::vector<std::string> paths;
  for (int i = 0; i < f.Scenarios().Count(); ++i) paths.push_back(f.Scenarios().At(i)->FilePath());
  return paths;
}

// A copy of a demo scenario of the run's working directory in another directory.
std::string CopyElsewhere(EditorRun& run, const testutil::TempDir& dir, const std::string& name, const std::string& as) {
  const std::string target = dir.file(as);
  EXPECT_TRUE(QFile::copy(Q(run.WorkFile(name)), Q(target)));
  return target;
}

}  // namespace

// A file outside the working directory opens as its own file (saving writes it there); opening it
// again shows it instead of reading it twice.
TEST(OpenFiles, OpenFileTakesAFileAnywhere) {
  EditorRun run;
  testutil::TempDir elsewhere;
  const std::string path = CopyElsewhere(run, elsewhere, "scu01ea.ini", "scx01ea.ini");
  QString askedIn;
  run.form().FileActions().askOpenFileNames = [&](const QString& directory) {
    askedIn = directory;
    return QStringList{Q(path)};
  };
  run.Trigger("Openfile1");
  EXPECT_EQ(askedIn, QDir::currentPath());
  EXPECT_EQ(OpenPaths(run.form()), std::vector<std::string>{path});
  ASSERT_TRUE(run.form().Scenarios().SaveCurrent());
  EXPECT_EQ(run.messages.Texts().back(), "Saved to '" + path + "'.");

  ASSERT_TRUE(run.Open("scg01ea.ini"));
  run.Trigger("Openfile1");
  // The next question starts where the last file was.
  EXPECT_EQ(askedIn, Q(elsewhere.str()));
  EXPECT_EQ(run.form().Scenarios().Count(), 2);
  EXPECT_EQ(run.form().Scenarios().Current()->FilePath(), path);
  // Cancelled: nothing.
  run.form().FileActions().askOpenFileNames = [](const QString&) { return QStringList(); };
  run.Trigger("Openfile1");
  EXPECT_EQ(run.form().Scenarios().Count(), 2);
}

// The last files opened come back in the next run's File > Recent files, newest first; one that is
// gone is said so and leaves the list.
TEST(OpenFiles, RecentFilesAreKeptAcrossRuns) {
  testutil::TempDir kept;  // outlives the runs and their working directories
  TEditFormOptions options;
  options.settingsFile = Q(kept.file("VELKOR.ini"));
  std::vector<std::string> opened;
  {
    EditorRun run(options);
    for (const char* name : {"scg01ea.ini", "scu01ea.ini", "scg02ea.ini"})
      ASSERT_TRUE(run.form().FileActions().OpenFile(CopyElsewhere(run, kept, name, name)));
    // Again: shown, and first on the list once.
    ASSERT_TRUE(run.form().FileActions().OpenFile(kept.file("scg01ea.ini")));
    opened = OpenPaths(run.form());
    EXPECT_EQ(opened.size(), 3u);
  }
  const QSettings stored(options.settingsFile, QSettings::IniFormat);
  EXPECT_EQ(stored.value("Recent/File1").toString(), Q(opened[0]));

  EditorRun run(options);
  TRecentFiles& recent = run.form().FileActions().Recent();
  EXPECT_EQ(recent.Files(), (QStringList{Q(opened[0]), Q(opened[2]), Q(opened[1])}));
  auto* second = run.form().findChild<QAction*>("RecentFile2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->text(), "&2 scg02ea.ini  (" + Q(kept.str()) + ")");
  EXPECT_FALSE(run.form().findChild<QAction*>("RecentFile4")->isVisible());
  run.Trigger("RecentFile2");
  EXPECT_EQ(OpenPaths(run.form()), std::vector<std::string>{opened[2]});
  EXPECT_EQ(recent.Files().front(), Q(opened[2]));

  ASSERT_TRUE(QFile::remove(Q(opened[1])));
  run.Trigger("RecentFile3");
  EXPECT_EQ(run.messages.Texts().back(), "File '" + opened[1] + "' not found.");
  EXPECT_FALSE(recent.Files().contains(Q(opened[1])));
  EXPECT_EQ(run.form().Scenarios().Count(), 1);
}

// Scenario files dropped on the window open, each as its own file; a drop of no files is refused.
TEST(OpenFiles, DroppedFilesOpen) {
  EditorRun run;
  testutil::TempDir elsewhere;
  const std::string a = CopyElsewhere(run, elsewhere, "scg01ea.ini", "sca.ini");
  const std::string b = CopyElsewhere(run, elsewhere, "scu01ea.ini", "scb.ini");
  auto drop = [&](QMimeData& data) {
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&run.form(), &enter);
    const bool accepted = enter.isAccepted();
    if (accepted) {
      QDropEvent dropped(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&run.form(), &dropped);
    }
    QApplication::processEvents();
    return accepted;
  };
  QMimeData text;
  text.setText("not a file");
  EXPECT_FALSE(drop(text));
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(Q(a)), QUrl::fromLocalFile(Q(b))});
  EXPECT_TRUE(drop(files));
  EXPECT_EQ(OpenPaths(run.form()), (std::vector<std::string>{a, b}));
}

// Files named on the command line open each, in their order, the last one current, instead of the
// picker; only nine find room.
TEST(OpenFiles, CommandLineOpensEachFile) {
  testutil::TempDir elsewhere;
  TEditFormOptions options;
  options.scenarioArgs = {"scg01ea.ini", "scu01ea.ini"};
  {
    EditorRun run(options);
    EXPECT_EQ(run.pickerCalls, 0);
    ASSERT_EQ(run.form().Scenarios().Count(), 2);
    EXPECT_EQ(run.form().Scenarios().Current(), run.form().Scenarios().At(1));
    EXPECT_EQ(run.form().Scenarios().At(0)->FilePath(), run.WorkFile("scg01ea.ini"));
    EXPECT_EQ(run.form().Scenarios().At(1)->FilePath(), run.WorkFile("scu01ea.ini"));
  }
  // Files several times, and more than there is room for: each once, nine at most, one message.
  EditorRun run;
  std::vector<std::string> names = run.ScenarioNames();
  QStringList many;
  for (int i = 0; i < 11; ++i) {
    const std::string copy = run.WorkFile("scz" + std::to_string(i) + ".ini");
    ASSERT_TRUE(QFile::copy(Q(run.WorkFile(names[0])), Q(copy)));
    many << Q(copy);
  }
  many.prepend(many[0]);
  run.form().FileActions().OpenFiles(many);
  EXPECT_EQ(run.form().Scenarios().Count(), 9);
  EXPECT_EQ(run.messages.Texts().back(),
            "Nine scenarios are open: 2 more were not opened, the first '" + run.WorkFile("scz9.ini") + "'.");
}
