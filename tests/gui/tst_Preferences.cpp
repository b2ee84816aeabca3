// Tools > Preferences: what the dialog accepts goes to VELKOR.ini, comes back at the next start, and
// reaches the open editor window at once; directories that fail the setup dialog's checks are refused.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "app/MainForm.h"
#include "app/PreferencesForm.h"
#include "app/Settings.h"
#include "core/Messages.h"
#include "editor/EditForm.h"
#include "editor/KeysActions.h"
#include "editor/MapPane.h"
#include "testutil/DemoDataDir.h"
#include "testutil/ScopedGuards.h"
#include "testutil/TestUtil.h"

namespace {

// The program started from the demo data directory, its settings file in a directory of its own.
struct PreferencesRun {
  testutil::TempDir exe;
  testutil::ScopedCurrentDir cwd;
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  PreferencesRun() {
    TMainForm::ExecutableDir() = Q(exe.str());
    QDir::setCurrent(Q(testutil::DemoDataDir()));
  }
  ~PreferencesRun() { TMainForm::ExecutableDir().clear(); }
  QString SettingsFile() const { return Q(exe.file("VELKOR.ini")); }
};

QString DemoDir() { return QDir::cleanPath(Q(testutil::DemoDataDir())) + "/"; }

}  // namespace

TEST(Preferences, AcceptedPreferencesAreWrittenAndReachTheWindow) {
  PreferencesRun run;
  TMainForm form;
  ASSERT_TRUE(form.Startup());
  TEditForm editor(*form.ImageCache(), form.EditorOptions());
  EXPECT_EQ(editor.KeysActions().Keymap(), TKeymap::Classic);

  TPreferences wanted;
  wanted.mixPath1 = DemoDir();
  wanted.mixPath2 = DemoDir();
  wanted.refreshDelay = 40;
  wanted.messagesInList = false;
  wanted.modernKeys = true;
  wanted.gridLines = true;
  wanted.outlineLabels = true;
  TPreferences shown;
  guitest::AnswerModal([&](QWidget* w) {
    auto* d = qobject_cast<TPreferencesForm*>(w);
    ASSERT_NE(d, nullptr);
    shown = d->Preferences();
    d->MixPath1->setText(QDir::cleanPath(Q(testutil::DemoDataDir())));  // the separator is added
    d->RefreshDelay->setValue(40);
    d->Messages->setCurrentIndex(1);
    d->Keys->setCurrentIndex(1);
    d->GridLines->setChecked(true);
    d->OutlineLabels->setChecked(true);
    d->accept();
  });
  form.ShowPreferences(editor);
  ASSERT_TRUE(guitest::AllModalAnswersRan());
  // The dialog opened with the settings in force.
  EXPECT_EQ(shown.mixPath1, form.MixPath1());
  EXPECT_EQ(shown.refreshDelay, 25);
  EXPECT_TRUE(shown.messagesInList);
  EXPECT_FALSE(shown.modernKeys);

  // Written, read back by a settings file of its own and by the next start.
  const auto settings = TSettings::OpenFile(run.SettingsFile());
  EXPECT_EQ(TPreferences::Read(*settings), wanted);
  EXPECT_EQ(settings->ReadString("Options", "Keys", "").toStdString(), "modern");
  EXPECT_EQ(settings->ScreenRefreshDelay(), 40);
  EXPECT_FALSE(settings->MessagesInList());
  TMainForm next;
  ASSERT_TRUE(next.Startup());
  const TEditFormOptions options = next.EditorOptions();
  EXPECT_EQ(options.refreshDelay, 40);
  EXPECT_TRUE(options.modernKeys);
  EXPECT_TRUE(options.gridLines);
  EXPECT_TRUE(options.outlineLabels);

  // The open window took them at once.
  EXPECT_EQ(editor.KeysActions().Keymap(), TKeymap::Modern);
  EXPECT_TRUE(editor.findChild<QAction*>("Modernkeys1")->isChecked());
  EXPECT_TRUE(editor.findChild<QAction*>("Undo1")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
  EXPECT_TRUE(editor.Pane().View().GridLines);
  EXPECT_TRUE(editor.Pane().View().OutlineLabels);
}

// A directory without what the setup dialog looks for keeps the dialog open with a message; the
// settings stay as they were.
TEST(Preferences, DirectoriesFailingTheChecksAreRefused) {
  PreferencesRun run;
  TMainForm form;
  ASSERT_TRUE(form.Startup());
  TEditForm editor(*form.ImageCache(), form.EditorOptions());
  testutil::TempDir empty;
  struct Row {
    QString path1, path2;
    std::string message;
  };
  const Row rows[] = {
      {Q(empty.str()), DemoDir(), "The editor's data directory '" + empty.str() + "/' has no vorn1.mix."},
      {DemoDir(), Q(empty.str()),
       "The game data directory '" + empty.str() +
           "/' lacks the game's archives: vorn.mix (or conquer.mix, interior.mix, snow.mix, temperat.mix and "
           "general.mix)."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    const std::string before = testutil::ReadFile(run.SettingsFile().toStdString());
    run.messages.Clear();
    bool stayedOpen = false;
    guitest::AnswerModal([&](QWidget* w) {
      auto* d = qobject_cast<TPreferencesForm*>(w);
      ASSERT_NE(d, nullptr);
      d->MixPath1->setText(r.path1);
      d->MixPath2->setText(r.path2);
      d->Keys->setCurrentIndex(1);
      d->accept();
      stayedOpen = d->isVisible() && d->result() != QDialog::Accepted;
      d->reject();
    });
    form.ShowPreferences(editor);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{r.message});
    EXPECT_EQ(testutil::ReadFile(run.SettingsFile().toStdString()), before);
    EXPECT_EQ(editor.KeysActions().Keymap(), TKeymap::Classic);
  }
}
