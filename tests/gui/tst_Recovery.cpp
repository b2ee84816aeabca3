// Crash recovery through the real window: a changed scenario gets its recovery file within the
// interval and never more often, the file follows the unsaved state (saving, undoing back, closing
// remove it), an editor killed with SIGKILL leaves its file, and the next start offers it: open,
// discard or keep for later. Files of an editor still running are left alone.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QLockFile>
#include <QSysInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/types.h>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "dialogs/RecoveryForm.h"
#include "edit/Recovery.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "editor/Recovery.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioSources.h"
#include "testutil/DemoDataDir.h"
#include "testutil/TestUtil.h"

using guitest::EditorRun;
namespace fs = std::filesystem;

namespace {


std::vector<fs::path> RecoveryFiles(const std::string& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == RecoveryExtension) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

TRecoveryRecord ReadRecord(const std::string& path) {
  TRecoveryRecord r;
  std::string error;
  EXPECT_TRUE(ReadRecoveryFile(path, r, &error)) << error;
  return r;
}

TEditFormOptions RecoveryOptions(const std::string& dir, int interval) {
  TEditFormOptions o;
  o.recoveryDir = Q(dir);
  o.recoveryInterval = interval;
  return o;
}

// One change of the scenario's bounds: one undo step.
void Change(TScenarioDocument& d, int width) { edits::SetMapRect(d, "Bounds", 2, 3, width, 40); }

// A file of a session that ended without a trace of its lock: what a crash leaves after a reboot.
std::string SeedLeftFile(const std::string& dir, const std::string& session, const std::string& fileName,
                         const std::string& text) {
  TRecoveryRecord r;
  r.FileName = fileName;
  r.Title = fileName + " \"left\"";
  r.Written = 1700000000;
  r.Text = text;
  const std::string path = (fs::path(dir) / (session + "-1" + RecoveryExtension)).string();
  EXPECT_TRUE(WriteRecoveryFile(path, r));
  return path;
}

// Clicks a button of the recovery dialog for the lines selected by `select` (all when empty).
void AnswerRecovery(const char* button, std::vector<int> select = {}, QStringList* lines = nullptr) {
  guitest::AnswerModal([=](QWidget* w) {
    auto* dialog = qobject_cast<TRecoveryForm*>(w);
    ASSERT_NE(dialog, nullptr);
    if (lines) {
      lines->clear();
      for (int i = 0; i < dialog->List->count(); ++i) *lines << dialog->List->item(i)->text();
    }
    if (!select.empty()) {
      dialog->List->clearSelection();
      for (int i : select) dialog->List->item(i)->setSelected(true);
    }
    dialog->findChild<QPushButton*>(button)->click();
  });
}

}  // namespace

// The first change starts the interval; changes within it wait; the file holds what saving would
// write, and the next write comes no sooner than an interval after the change that asked for it.
TEST(Recovery, ChangedScenarioIsWrittenAtMostOncePerInterval) {
  testutil::TempDir dir;
  constexpr int Interval = 400;
  EditorRun run(RecoveryOptions(dir.str(), Interval));
  ASSERT_TRUE(run.Open("scm01ea.ini"));
  TScenarioDocument& d = *run.form().Scenarios().Current();
  TRecovery& recovery = run.form().Recovery();
  EXPECT_EQ(recovery.FileOf(&d), "");
  QElapsedTimer clock;
  clock.start();
  for (int w = 50; w < 53; ++w) Change(d, w);
  QTest::qWait(Interval / 2);
  EXPECT_EQ(recovery.Writes(), 0);
  EXPECT_TRUE(RecoveryFiles(dir.str()).empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return recovery.Writes() == 1; }, 5000));
  EXPECT_GE(clock.elapsed(), Interval * 95 / 100);  // coarse timers may run 5 % early
  ASSERT_EQ(RecoveryFiles(dir.str()).size(), 1u);
  const TRecoveryRecord first = ReadRecord(RecoveryFiles(dir.str())[0].string());
  EXPECT_EQ(first.FileName, "scm01ea.ini");
  EXPECT_EQ(first.Text, d.SavedText());

  clock.restart();
  Change(d, 60);
  QTest::qWait(Interval / 2);
  EXPECT_EQ(recovery.Writes(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return recovery.Writes() == 2; }, 5000));
  EXPECT_GE(clock.elapsed(), Interval * 95 / 100);
  ASSERT_EQ(RecoveryFiles(dir.str()).size(), 1u);  // the same file, replaced
  EXPECT_EQ(ReadRecord(RecoveryFiles(dir.str())[0].string()).Text, d.SavedText());
  EXPECT_NE(d.SavedText(), first.Text);
}

// Every way out of the unsaved state takes the file away; a new change brings it back.
TEST(Recovery, FileGoesWithTheUnsavedChanges) {
  struct Row {
    const char* what;
    std::function<void(EditorRun&)> end;
    bool documentStays;
  };
  const std::vector<Row> rows = {
      {"saved",
       [](EditorRun& r) {
         r.messages.answers = {TModalResult::Ok};  // overwrite
         r.Trigger("Savescenario1");
       },
       true},
      {"undone back to the saved state", [](EditorRun& r) { r.Trigger("Undo1"); }, true},
      {"closed, discarded",
       [](EditorRun& r) {
         r.messages.answers = {TModalResult::No};
         r.Trigger("Closescenario1");
       },
       false},
      {"closed, saved",
       [](EditorRun& r) {
         r.messages.answers = {TModalResult::Yes, TModalResult::Ok};
         r.Trigger("Closescenario1");
       },
       false},
      {"editor closed, discarded",
       [](EditorRun& r) {
         r.messages.answers = {TModalResult::No};
         r.form().close();
       },
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testutil::TempDir dir;
    EditorRun run(RecoveryOptions(dir.str(), 20));
    ASSERT_TRUE(run.Open("scu02ea.ini"));
    TScenarioDocument* d = run.form().Scenarios().Current();
    Change(*d, 55);
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecoveryFiles(dir.str()).size() == 1; }, 5000));
    r.end(run);
    EXPECT_TRUE(RecoveryFiles(dir.str()).empty());
    if (r.documentStays) {
      EXPECT_FALSE(d->Modified());
      Change(*d, 56);
      EXPECT_TRUE(QTest::qWaitFor([&] { return RecoveryFiles(dir.str()).size() == 1; }, 5000));
    }
  }
}

// A gesture holding the scenario (a tentative placement, a stroke) is never written half done.
TEST(Recovery, NoWriteInTheMiddleOfAGesture) {
  testutil::TempDir dir;
  EditorRun run(RecoveryOptions(dir.str(), 20));
  ASSERT_TRUE(run.Open("scu02ea.ini"));
  TScenarioDocument& d = *run.form().Scenarios().Current();
  Change(d, 55);
  ASSERT_TRUE(d.History().Begin("Held"));
  QTest::qWait(200);
  EXPECT_EQ(run.form().Recovery().Writes(), 0);
  d.History().Cancel(d.Scenario());
  EXPECT_TRUE(QTest::qWaitFor([&] { return run.form().Recovery().Writes() == 1; }, 5000));
  EXPECT_EQ(ReadRecord(RecoveryFiles(dir.str()).at(0).string()).Text, d.SavedText());
}

// The editor killed with SIGKILL (no chance to clean up) leaves its file; the next start offers it
// instead of the picker, and "Open" brings the changed scenario back as an unsaved one, now kept by
// the new session.
TEST(Recovery, KilledEditorsChangesAreOfferedAtTheNextStart) {
  testutil::TempDir work, xdg;
  const std::string scenario = work.file("scm01ea.ini");
  {
    QProcess extract;
    extract.start(VELKOR_TOOL_EXE, {"mix", "extract", Q(testutil::DemoDataDir() + "/general.mix"), "scm01ea.ini", "-d",
                                    Q(work.str())});
    ASSERT_TRUE(extract.waitForFinished(30000));
    ASSERT_EQ(extract.exitCode(), 0);
  }
  const std::string recoveryDir = xdg.str() + "/velkor/recovery";

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", Q(xdg.str()));
  env.insert("XDG_CONFIG_HOME", Q(xdg.str()));
  env.insert("VELKOR_RECOVERY_INTERVAL_MS", "50");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(Q(work.str()));
  child.start(VELKOR_RECOVERY_CHILD, {"--data", Q(testutil::DemoDataDir()), Q(scenario)});
  ASSERT_TRUE(child.waitForStarted(10000));
  QByteArray said;
  const bool written = QTest::qWaitFor(
      [&] {
        said += child.readAllStandardOutput();
        return said.contains("changed") && RecoveryFiles(recoveryDir).size() == 1;
      },
      30000);
  if (!written) {
    child.kill();
    child.waitForFinished();
    FAIL() << "no recovery file; the child said: " << said.toStdString() << child.readAllStandardError().toStdString();
  }
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  const std::vector<fs::path> left = RecoveryFiles(recoveryDir);
  ASSERT_EQ(left.size(), 1u);

  // Started again, with the same recovery directory.
  QStringList lines;
  AnswerRecovery("OpenButton", {}, &lines);
  EditorRun run(RecoveryOptions(recoveryDir, 60000));
  EXPECT_TRUE(guitest::AllModalAnswersRan());
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith("scm01ea.ini ")) << lines[0].toStdString();
  EXPECT_EQ(run.pickerCalls, 0);
  TEditForm& f = run.form();
  ASSERT_EQ(f.Scenarios().Count(), 1);
  TScenarioDocument& d = *f.Scenarios().Current();
  EXPECT_TRUE(d.Modified());
  EXPECT_EQ(d.Scenario().FileName, "scm01ea.ini");

  // The very text the killed editor had: the same file with the same change.
  TScenarioDocument expected(OpenScenarioFromFile(work.str() + "/", "scm01ea.ini"));
  Change(expected, 50);
  EXPECT_EQ(d.SavedText(), expected.SavedText());

  // The new session keeps it now; the old file and the old lock are gone.
  EXPECT_FALSE(fs::exists(left[0]));
  const std::vector<fs::path> now = RecoveryFiles(recoveryDir);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(Q(now[0].string()), f.Recovery().FileOf(&d));
  EXPECT_EQ(ReadRecord(now[0].string()).Text, d.SavedText());
  size_t locks = 0;
  for (const auto& e : fs::directory_iterator(recoveryDir)) locks += e.path().extension() == ".lock";
  EXPECT_EQ(locks, 1u);  // this session's
}

// Keep for later leaves the file for the next start, Discard removes it, each for the selected lines;
// what is opened and what is kept can differ within one offer.
TEST(Recovery, LeftFilesAreOpenedDiscardedOrKept) {
  testutil::TempDir dir;
  const std::string text = testutil::ReadFile(testutil::Fixture("lint/clean.ini"));
  const std::string a = SeedLeftFile(dir.str(), "11-1", "a.ini", text);
  const std::string b = SeedLeftFile(dir.str(), "22-2", "b.ini", text);
  {
    AnswerRecovery("KeepButton");
    EditorRun run(RecoveryOptions(dir.str(), 60000));
    EXPECT_TRUE(guitest::AllModalAnswersRan());
    EXPECT_EQ(run.form().Scenarios().Count(), 0);
  }
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(fs::exists(b));
  {
    // The second line opened, then the first discarded.
    guitest::AnswerModal([](QWidget* w) {
      auto* dialog = qobject_cast<TRecoveryForm*>(w);
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->List->count(), 2);
      dialog->List->clearSelection();
      dialog->List->item(1)->setSelected(true);
      dialog->OpenButton->click();
      ASSERT_TRUE(dialog->isVisible());
      ASSERT_EQ(dialog->List->count(), 1);
      dialog->List->item(0)->setSelected(true);
      dialog->DiscardButton->click();
    });
    EditorRun run(RecoveryOptions(dir.str(), 60000));
    EXPECT_TRUE(guitest::AllModalAnswersRan());
    ASSERT_EQ(run.form().Scenarios().Count(), 1);
    EXPECT_EQ(run.form().Scenarios().Current()->Scenario().FileName, "b.ini");
    EXPECT_EQ(run.form().Scenarios().Current()->SavedText(), text);
    EXPECT_TRUE(run.form().Scenarios().Current()->Modified());
  }
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
  EXPECT_TRUE(RecoveryFiles(dir.str()).empty());  // the opened one went when the editor ended
}

// A second editor on the same directory does not offer what the first one, still running, keeps;
// a file that is not a recovery file is neither offered nor removed.
TEST(Recovery, FilesOfARunningEditorAreNotOffered) {
  testutil::TempDir dir;
  const std::string stranger = dir.file("notes" + std::string(RecoveryExtension));
  testutil::WriteFile(stranger, "not a recovery file");
  EditorRun run(RecoveryOptions(dir.str(), 60000));
  ASSERT_TRUE(run.Open("scu02ea.ini"));
  TScenarioDocument& d = *run.form().Scenarios().Current();
  Change(d, 55);
  ASSERT_TRUE(run.form().Recovery().WriteNow(&d));

  TEditForm second(run.cache(), RecoveryOptions(dir.str(), 60000));
  int asked = 0;
  second.Recovery().askRecovery = [&asked](const QStringList&) {
    ++asked;
    return std::vector<TRecoveryForm::TChoice>();
  };
  second.Recovery().OfferAtStart();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(RecoveryFiles(dir.str()).size(), 2u);
  EXPECT_TRUE(fs::exists(stranger));
}

// A directory that cannot be used is said once at start, and editing goes on without recovery
// files: one that cannot be made, and one that is a symbolic link, whose target keeps its mode.
TEST(Recovery, UnusableDirectoryIsReportedOnce) {
  testutil::TempDir work;
  testutil::WriteFile(work.file("plain"), "a file where the directory should be");
  fs::create_directory(work.file("target"));
  fs::permissions(work.file("target"), fs::perms(0755));
  fs::create_directory_symlink(work.file("target"), work.file("link"));
  struct Row {
    const char* what;
    std::string dir, reason;
  };
  const Row rows[] = {
      {"cannot be made", work.file("plain") + "/recovery", " cannot be used."},
      {"a symbolic link", work.file("link"), " is a symbolic link; it is not used."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EditorRun run(RecoveryOptions(r.dir, 20));
    EXPECT_EQ(run.messages.Texts(),
              std::vector<std::string>{"The recovery directory " + r.dir + r.reason +
                                       " Unsaved changes are not kept for recovery."});
    EXPECT_FALSE(run.form().Recovery().Enabled());
    ASSERT_TRUE(run.Open("scu02ea.ini"));
    Change(*run.form().Scenarios().Current(), 55);
    QTest::qWait(100);
    EXPECT_EQ(run.form().Recovery().Writes(), 0);
    EXPECT_EQ(run.messages.Texts().size(), 1u);
  }
  EXPECT_EQ(fs::status(work.file("target")).permissions() & fs::perms::all, fs::perms(0755));
  EXPECT_TRUE(fs::is_empty(work.file("target")));
}

// The directory holds the user's work: whether made now or there before, it is the owner's alone.
TEST(Recovery, DirectoryIsOwnerOnly) {
  testutil::TempDir work;
  const std::string made = work.file("made/recovery");
  const std::string open = work.file("open");
  fs::create_directory(open);
  fs::permissions(open, fs::perms(0777));
  for (const std::string& dir : {made, open}) {
    SCOPED_TRACE(dir);
    EditorRun run(RecoveryOptions(dir, 60000));
    EXPECT_TRUE(run.messages.entries.empty());
    EXPECT_TRUE(run.form().Recovery().Enabled());
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

// Writes that fail (the directory went away) are said once, not at every write.
TEST(Recovery, AFailedWriteIsSaidOnce) {
  testutil::TempDir work;
  const std::string dir = work.file("recovery");
  EditorRun run(RecoveryOptions(dir, 60000));
  ASSERT_TRUE(run.Open("scu02ea.ini"));
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TRecovery& recovery = run.form().Recovery();
  ASSERT_TRUE(recovery.Enabled());
  fs::remove_all(dir);
  run.messages.Clear();
  for (int i = 0; i < 2; ++i) {
    TScenarioDocument& d = *run.form().Scenarios().At(i);
    Change(d, 50 + i);
    EXPECT_FALSE(recovery.WriteNow(&d));
    Change(d, 60 + i);
    EXPECT_FALSE(recovery.WriteNow(&d));
  }
  const auto texts = run.messages.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind("Cannot write the recovery file " + dir + "/", 0), 0u) << texts[0];
  EXPECT_NE(texts[0].find(": No such file or directory. Unsaved changes are not kept for recovery."), std::string::npos)
      << texts[0];
  EXPECT_EQ(recovery.Writes(), 0);
}

// Lock files of editors that ended are removed at start, with or without files of theirs; the lock
// of an editor that still runs stays.
TEST(Recovery, LocksOfEndedEditorsAreRemovedAtStart) {
  testutil::TempDir dir;
  QProcess ended;
  ended.start("true", {});
  ASSERT_TRUE(ended.waitForStarted());
  const qint64 endedPid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished());
  const std::string lockText = std::to_string(endedPid) + "\n" + QCoreApplication::applicationName().toStdString() +
                               "\n" + QSysInfo::machineHostName().toStdString() + "\n";
  const std::string stale = dir.file(std::to_string(endedPid) + "-1.lock");
  testutil::WriteFile(stale, lockText);
  QLockFile held(Q(dir.file("1-2.lock")));
  held.setStaleLockTime(0);
  ASSERT_TRUE(held.tryLock(0));

  EditorRun run(RecoveryOptions(dir.str(), 60000));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(dir.file("1-2.lock")));
  EXPECT_TRUE(run.messages.entries.empty());
}

