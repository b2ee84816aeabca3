// The setup dialog: the check of its mode runs on every change of directory and closes it with Ok.
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "app/SetupForm.h"
#include "graphics/GameData.h"
#include "testutil/TestUtil.h"

namespace {


// Chooses a directory in the dialog's tree as a user's selection does.
void Choose(QWidget* dialog, const QString& path) {
  // The current-index change stands in for the user's selection, so the dialog's directory check
  // runs here without any click; the click path is tested separately below.
  auto* tree = dialog->findChild<QTreeView*>("DirectoryListBox1");
  ASSERT_NE(tree, nullptr);
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  ASSERT_NE(model, nullptr);
  tree->setCurrentIndex(model->index(path));
}

}  // namespace

TEST(SetupForm, LooksLikeTheSetupWindow) {
  TSetupForm form;
  testutil::TempDir dir;
  // Prepare takes the message shown in Label1, the mode of the check, and the directory the tree
  // starts on.
  form.Prepare("Stormline:Ironfall data file not found: vorn1.mix", TSetupForm::LookForVorn1, Q(dir.str()));
  EXPECT_EQ(form.windowTitle(), "Stormline:ZQ Scenario Editor Setup");
  EXPECT_EQ(form.size(), QSize(310, 300));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());  // fixed
  auto* label = form.findChild<QLabel*>("Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Stormline:Ironfall data file not found: vorn1.mix");
  EXPECT_TRUE(label->wordWrap());
  auto* roots = form.findChild<QComboBox*>("DriveComboBox1");
  ASSERT_NE(roots, nullptr);
  EXPECT_NE(roots->findText("/"), -1);
  auto* files = form.findChild<QListView*>("FileListBox1");
  ASSERT_NE(files, nullptr);
  auto* fileModel = qobject_cast<QFileSystemModel*>(files->model());
  ASSERT_NE(fileModel, nullptr);
  EXPECT_EQ(fileModel->nameFilters(), QStringList{"*.mix"});
  // With nameFilterDisables off, files not matching *.mix are hidden from the list rather than
  // shown greyed.
  EXPECT_FALSE(fileModel->nameFilterDisables());
  ASSERT_NE(form.findChild<QPushButton*>("AbortBtn"), nullptr);
  // Showing the first directory ran no check and closed nothing.
  EXPECT_EQ(form.Directory(), "");
  EXPECT_EQ(form.result(), 0);
  // Centred on the screen, 310 x 300 inside.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), QSize(310, 300));
  const QRect area = form.screen()->availableGeometry();
  // The frame's centre may be off the screen's by one pixel, for rounding when a size is odd.
  EXPECT_LE(std::abs(form.frameGeometry().center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(form.frameGeometry().center().y() - area.center().y()), 1);
  EXPECT_TRUE(form.isVisible());
}

TEST(SetupForm, ChangingToADirectoryThatPassesTheCheckClosesItWithOk) {
  struct Row {
    const char* what;
    int mode;
    std::vector<std::string> badFiles;   // in the directory chosen first: the check fails there
    std::vector<std::string> goodFiles;  // in the directory chosen next
    int32_t layout;                      // GameDataLayout afterwards (mode 0 only)
  };
  // In each row the first directory lacks a needed file: vorn2.mix is not vorn1.mix, and the
  // five-archive set has no general.mix. The upper-case VORN1.MIX passing shows the name is
  // matched regardless of case.
  const std::vector<Row> rows = {
      {"vorn1.mix", TSetupForm::LookForVorn1, {"vorn2.mix", "conquer.mix"}, {"VORN1.MIX"}, 0},
      {"five archives", TSetupForm::LookForGameData, {"vorn1.mix", "desert.mix", "snow.mix", "winter.mix", "conquer.mix"},
       {"desert.mix", "snow.mix", "winter.mix", "conquer.mix", "general.mix"}, TGameData::LayoutSeparate},
      {"vorn.mix", TSetupForm::LookForGameData, {"general.mix"}, {"vorn.mix"}, TGameData::LayoutCombined},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testutil::TempDir start, bad, good;
    for (const std::string& f : r.badFiles) testutil::WriteFile(bad.file(f), "x");
    for (const std::string& f : r.goodFiles) testutil::WriteFile(good.file(f), "x");
    TSetupForm form;
    form.Prepare("message", r.mode, Q(start.str()));
    bool stayedOpen = false;
    // The answer runs inside Execute's modal loop, so the bad choice is checked before the good
    // one, and the dialog must still be open between them.
    guitest::AnswerModal([&](QWidget* w) {
      Choose(w, Q(bad.str()));
      stayedOpen = w->isVisible();
      Choose(w, Q(good.str()));
    });
    EXPECT_EQ(form.Execute(), TModalResult::Ok);
    EXPECT_TRUE(stayedOpen);
    // Directory() is the chosen path with a trailing slash.
    EXPECT_EQ(form.Directory(), Q(good.str()) + "/");
    if (r.mode == TSetupForm::LookForGameData) {
      // With the five separate archives the layout is LayoutSeparate; with vorn.mix alone it is
      // LayoutCombined.
      EXPECT_EQ(GameData().GameDataLayout, r.layout);
    }
  }
  // GameData() is shared by every test, so its layout is put back to LayoutNotFound for the tests
  // after this one.
  GameData().GameDataLayout = TGameData::LayoutNotFound;
}

TEST(SetupForm, ClickingTheDirectoryShownChecksItAgain) {
  testutil::TempDir dir;
  TSetupForm form;
  form.Prepare("message", TSetupForm::LookForVorn1, Q(dir.str()));
  guitest::AnswerModal([&](QWidget* w) {
    // The archive arrives while the dialog is open; a click on the same directory finds it.
    testutil::WriteFile(dir.file("vorn1.mix"), "x");
    auto* tree = w->findChild<QTreeView*>("DirectoryListBox1");
    ASSERT_NE(tree, nullptr);
    // The tree's current index is already this directory, so selecting it again changes nothing;
    // only the clicked signal makes the check run a second time.
    emit tree->clicked(tree->currentIndex());
  });
  EXPECT_EQ(form.Execute(), TModalResult::Ok);
  EXPECT_EQ(form.Directory(), Q(dir.str()) + "/");
}

TEST(SetupForm, AbortAndClosingTheWindowGiveAbort) {
  for (bool viaButton : {true, false}) {
    SCOPED_TRACE(viaButton ? "Abort button" : "window closed");
    testutil::TempDir dir;
    TSetupForm form;
    form.Prepare("message", TSetupForm::LookForVorn1, Q(dir.str()));
    guitest::AnswerModal([&](QWidget* w) {
      if (viaButton) {
        auto* abort = w->findChild<QPushButton*>("AbortBtn");
        ASSERT_NE(abort, nullptr);
        QTest::mouseClick(abort, Qt::LeftButton);
      } else {
        // Escape closes the dialog as closing the window does, and it too must give Abort with no
        // directory.
        QTest::keyClick(w, Qt::Key_Escape);
      }
    });
    EXPECT_EQ(form.Execute(), TModalResult::Abort);
    EXPECT_EQ(form.Directory(), "");
  }
}
