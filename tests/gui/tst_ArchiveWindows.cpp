// The archive builder and explorer windows through their real widgets: collecting files, the
// duplicate and long-name rules, assembling, and exploring plain, encrypted and nested archives.
#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "archive/MixBrowser.h"
#include "archive/MixFile.h"
#include "archive/MixId.h"
#include "archive/MixLayout.h"
#include "archive/MixWriter.h"
#include "archivewin/MixBuilderForm.h"
#include "archivewin/MixExplorerForm.h"
#include "editor/RulesActions.h"
#include "testutil/DemoDataDir.h"
#include "demodata/DemoData.h"

using guitest::EditorRun;

namespace {

// Selects the files of these names in the builder's file list, once the list has read them.
void SelectFiles(TCreateMix& d, const std::vector<QString>& names) {
  // QFileSystemModel fills its rows in the background after the root is set, so the list may still
  // be empty here; the helper first waits up to three seconds for any row, then up to three more
  // for every named file. An ASSERT inside only leaves this helper, not the test.
  auto* model = static_cast<QFileSystemModel*>(d.FileListBox1->model());
  const QModelIndex root = d.FileListBox1->rootIndex();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) > 0; }, 3000));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const QString& n : names)
          if (!model->index(QDir(d.Directory()).filePath(n)).isValid()) return false;
        return true;
      },
      3000));
  // Clearing first makes the selection exactly these names, so files picked by an earlier call are
  // not added again.
  d.FileListBox1->clearSelection();
  for (const QString& n : names)
    d.FileListBox1->selectionModel()->select(model->index(QDir(d.Directory()).filePath(n)), QItemSelectionModel::Select);
}

// Each row's text in list order, so whole rows can be compared as std::string.
std::vector<std::string> Rows(const QListWidget* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
  return rows;
}

// The index of the first row whose text begins with name, or -1 when none does.
int RowStarting(const QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(name)) return i;
  return -1;
}

}  // namespace

TEST(ArchiveWindows, BuilderCollectsFilesFromSeveralDirectoriesAndAssembles) {
  EditorRun run;
  // Two directories so that b can offer RULES.INI, which differs from a's rules.ini only in case,
  // and so that files from several places end up in one archive.
  testutil::TempDir a, b;
  testutil::WriteFile(a.file("rules.ini"), "[General]\r\n");
  testutil::WriteFile(a.file("empty.bin"), "");
  testutil::WriteFile(a.file("thirteen.char"), "x");
  testutil::WriteFile(b.file("RULES.INI"), "other");
  testutil::WriteFile(b.file("mouse.shp"), "shape");
  const std::string out = a.file("built.mix");

  TCreateMix& d = run.form().MixActions().BuilderForm();
  // Answering the name question in code keeps a file dialog from opening; the archive goes into
  // a's directory as built.mix.
  d.askArchiveName = [&](const QString&) { return QString::fromStdString(out); };
  // AnswerModal runs this once the builder shows modally; everything done to the window happens
  // inside, and reject() ends the modal loop so the Trigger below returns.
  guitest::AnswerModal([&](QWidget* w) {
    ASSERT_EQ(w, &d);
    EXPECT_EQ(d.windowTitle(), "Create new mix file");
    EXPECT_GE(d.width(), TCreateMix::MinimumWidth);
    EXPECT_GE(d.height(), TCreateMix::MinimumHeight);
    d.SetDirectory(QString::fromStdString(a.str()));
    // thirteen.char has thirteen characters, so three picked files give two rows.
    SelectFiles(d, {"rules.ini", "empty.bin", "thirteen.char"});
    d.Button2->click();
    // The long name is skipped silently.
    EXPECT_EQ(d.ListBox1->count(), 2);
    d.SetDirectory(QString::fromStdString(b.str()));
    // Of these two only mouse.shp adds a row (2 + 1 = 3); RULES.INI is the duplicate reported in
    // the messages checked after Trigger.
    SelectFiles(d, {"RULES.INI", "mouse.shp"});
    d.Button2->click();
    EXPECT_EQ(d.ListBox1->count(), 3);
    // Remove one and put it back by double click.
    ASSERT_GE(RowStarting(d.ListBox1, "MOUSE.SHP"), 0);
    d.ListBox1->item(RowStarting(d.ListBox1, "MOUSE.SHP"))->setSelected(true);
    // Button3 removes the selected row, so RowStarting gives -1 for MOUSE.SHP afterwards.
    d.Button3->click();
    EXPECT_EQ(RowStarting(d.ListBox1, "MOUSE.SHP"), -1);
    SelectFiles(d, {"mouse.shp"});
    d.Button2Click();
    EXPECT_EQ(d.ListBox1->count(), 3);
    // Button4 is the only button pressed before reject, and the status bar check below expects an
    // archive of three files.
    d.Button4->click();
    d.reject();
  });
  run.Trigger("Create1");
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{"RULES.INI - duplicated."});
  // The editor's status bar says what was built.
  EXPECT_EQ(run.form().statusBar()->currentMessage().toStdString(), "Built " + out + " (3 files)");

  // The archive: three files and the names entry last, the empty file with size 0.
  TMixBrowser built;
  // TMixBrowser reads the written file without the window; a build from the builder is not
  // encrypted.
  ASSERT_TRUE(built.Open(out));
  EXPECT_FALSE(built.Encrypted());
  const auto index = built.Index();
  ASSERT_EQ(index.size(), 4u);
  // Four index entries: the three files, then the names entry with the id MixLayout::NamesEntryId.
  EXPECT_EQ(index.back()->Id, MixLayout::NamesEntryId);
  EXPECT_EQ(index.back()->Name, "* dir");
  std::vector<uint8_t> data;
  bool found = false;
  // Looking up the lower-case name finds the file listed as RULES.INI; found is passed but only
  // the return value is checked.
  ASSERT_TRUE(built.Get("rules.ini", data, found));
  EXPECT_EQ(std::string(data.begin(), data.end()), "[General]\r\n");
  ASSERT_TRUE(built.Get("empty.bin", data, found));
  // A zero-byte file still gets its own entry and comes back empty.
  EXPECT_TRUE(data.empty());

  // Opening the window again starts with no files.
  guitest::AnswerModal([&](QWidget*) {
    // The builder form is the same object each time, so both its list and the builder's file set
    // must have been emptied between visits.
    EXPECT_EQ(d.ListBox1->count(), 0);
    EXPECT_EQ(d.Builder().Files().Count(), 0);
    // Escape closes the modal so the second Trigger returns.
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  run.Trigger("Create1");
}

TEST(ArchiveWindows, ExplorerShowsABuiltArchiveByNameAndAsksNothing) {
  EditorRun run;
  testutil::TempDir dir;
  testutil::WriteFile(dir.file("rules.ini"), "[General]\r\n");
  testutil::WriteFile(dir.file("scg01ea.ini"), "[Basic]\r\n");
  // TMixBuilder assembles without the window, giving the explorer a known archive with its names
  // entry.
  TMixBuilder builder;
  builder.AddFiles(dir.str(), {"rules.ini", "scg01ea.ini"});
  ASSERT_TRUE(builder.Assemble(dir.file("plain.mix")));

  TExploreMix& x = run.form().MixActions().ExplorerForm();
  x.askArchivePath = [&] { return QString::fromStdString(dir.file("plain.mix")); };
  guitest::AnswerModal([&](QWidget* w) {
    ASSERT_EQ(w, &x);
    EXPECT_EQ(x.windowTitle(), "Mix explorer");
    // The window opens at the fixed client size the class constants give.
    EXPECT_EQ(x.size(), QSize(TExploreMix::ClientWidth, TExploreMix::ClientHeight));
    std::vector<std::string> rows = Rows(x.ListBox1);
    ASSERT_EQ(rows.size(), 3u);
    // Two files plus the names entry, which stays the last row with its number after padding.
    EXPECT_EQ(rows.back(), "* dir            24");
    // The trailing spaces in the prefix require the padded column after the name, so a longer name
    // beginning with RULES.INI would not match.
    EXPECT_NE(RowStarting(x.ListBox1, "RULES.INI   "), -1);
    EXPECT_FALSE(x.Button3->isEnabled());  // nothing to go back to
    // Find a name it has: its row is selected, nothing new is learnt.
    x.Edit1->setText("scg01ea.ini");
    // Return in the edit runs the same find as Button1 below; a name the archive already knows
    // only moves the current row to it.
    QTest::keyClick(x.Edit1, Qt::Key_Return);
    EXPECT_EQ(x.ListBox1->currentRow(), RowStarting(x.ListBox1, "SCG01EA.INI"));
    x.Edit1->setText("missing.ini");
    x.Button1->click();
    x.reject();
  });
  run.Trigger("Explore1");
  // "Not found." and no question when closing.
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{"Not found."});
  // No plain.hdr beside the archive: nothing was learnt, so nothing was written.
  EXPECT_FALSE(std::filesystem::exists(dir.file("plain.hdr")));
}

TEST(ArchiveWindows, ExplorerOpensTheGamesEncryptedArchivesAndTheArchivesInside) {
  EditorRun run;
  testutil::TempDir copy;
  // A copy of the demo data's vorn1.mix: its names file is written beside it.
  std::filesystem::copy_file(testutil::DemoDataDir() + "/vorn1.mix", copy.file("vorn1.mix"));
  // Working on copies keeps names files and expanded files in the temporary directory, out of the
  // demo data.
  std::filesystem::copy_file(testutil::DemoDataDir() + "/general.mix", copy.file("general.mix"));
  TExploreMix& x = run.form().MixActions().ExplorerForm();
  // Expanded entries are written here rather than into the current directory.
  x.expandDirectory = QString::fromStdString(copy.str());

  // The scenario archive: every demo scenario by name.
  x.askArchivePath = [&] { return QString::fromStdString(copy.file("general.mix")); };
  guitest::AnswerModal([&](QWidget*) {
    // Each scenario name must begin some row, in upper case.
    for (const std::string& name : EditorRun::ScenarioNames()) {
      QString upper = QString::fromStdString(name).toUpper();
      EXPECT_NE(RowStarting(x.ListBox1, upper), -1) << name;
    }
    x.reject();
  });
  run.Trigger("Explore1");
  EXPECT_TRUE(run.messages.entries.empty());

  x.askArchivePath = [&] { return QString::fromStdString(copy.file("vorn1.mix")); };
  guitest::AnswerModal([&](QWidget*) {
    const int local = RowStarting(x.ListBox1, "LOCAL.MIX");
    ASSERT_NE(local, -1);
    // Expand with no row selected does nothing.
    x.ListBox1->clearSelection();
    // With no row selected Button2 writes nothing and says nothing; the only message at the end is
    // the one for RULES.INI.
    x.Button2->click();
    // Into local.mix: its rules file, expanded into the directory.
    x.OpenRow(local);
    EXPECT_EQ(x.Depth(), 2);
    EXPECT_EQ(x.PathLabel->text().toStdString(), copy.file("vorn1.mix") + " > LOCAL.MIX");
    const int rules = RowStarting(x.ListBox1, "RULES.INI");
    ASSERT_NE(rules, -1);
    x.ListBox1->setCurrentRow(rules);
    // Button2 expands the current row into expandDirectory under its listed name, RULES.INI.
    x.Button2->click();
    x.BackClick();
    EXPECT_EQ(x.Depth(), 1);
    EXPECT_NE(RowStarting(x.ListBox1, "LOCAL.MIX"), -1);
    x.reject();
  });
  run.Trigger("Explore1");
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{"Saved as RULES.INI"});
  EXPECT_TRUE(run.form().statusBar()->currentMessage().startsWith("Expanded RULES.INI into "))
      << run.form().statusBar()->currentMessage().toStdString();
  // The expanded bytes equal the demo rules text, so the nested archive was read through
  // correctly.
  EXPECT_EQ(testutil::ReadFile(copy.file("RULES.INI")), DemoRulesText());
}

TEST(ArchiveWindows, ExplorerOffersToSaveNamesItLearnt) {
  EditorRun run;
  testutil::TempDir dir;
  // An archive without names: a scenario (the scan names it) and a file only Find can name.
  TMixWriter w;
  // The archive holds ids and no names: SCG05EA.INI is a name the explorer's scan supplies,
  // secret.txt one only Find can.
  w.AddId(MixId("SCG05EA.INI"), {'s'});
  w.AddId(MixId("secret.txt"), {'t'});
  ASSERT_TRUE(w.WriteFile(dir.file("game.mix"), true));
  TExploreMix& x = run.form().MixActions().ExplorerForm();
  x.askArchivePath = [&] { return QString::fromStdString(dir.file("game.mix")); };
  // Cancel first, then Ok: after Cancel nothing is saved, so the second visit still has a name to
  // learn and asks again.
  for (TModalResult answer : {TModalResult::Cancel, TModalResult::Ok}) {
    run.messages.Clear();
    run.messages.answers.push_back(answer);
    guitest::AnswerModal([&](QWidget*) {
      EXPECT_NE(RowStarting(x.ListBox1, "SCG05EA.INI"), -1);
      // The entry with no known name yet is listed by a row beginning "*000".
      EXPECT_NE(RowStarting(x.ListBox1, "*000"), -1);
      x.Edit1->setText("secret.txt");
      x.Button1->click();
      // Find names the entry and selects its row; this learnt name is what the closing question is
      // about.
      EXPECT_EQ(x.ListBox1->currentRow(), RowStarting(x.ListBox1, "SECRET.TXT"));
      x.reject();
    });
    run.Trigger("Explore1");
    ASSERT_EQ(run.messages.entries.size(), 1u);
    EXPECT_EQ(run.messages.entries[0].text, "Save info about found entries ?");
    EXPECT_EQ(run.messages.entries[0].caption, "New entries found.");
    EXPECT_EQ(std::filesystem::exists(dir.file("game.hdr")), answer == TModalResult::Ok);
  }
  // The saved names file lists the found name in upper case with a CRLF line end.
  EXPECT_EQ(testutil::ReadFile(dir.file("game.hdr")).find("SECRET.TXT\r\n") != std::string::npos, true);

  // The next visit knows the names and asks nothing.
  run.messages.Clear();
  // This visit reads game.hdr, so SECRET.TXT is named from the start and no question follows.
  guitest::AnswerModal([&](QWidget*) {
    EXPECT_NE(RowStarting(x.ListBox1, "SECRET.TXT"), -1);
    x.reject();
  });
  run.Trigger("Explore1");
  EXPECT_TRUE(run.messages.entries.empty());
}

TEST(ArchiveWindows, ExplorerRefusesWhatIsNoArchive) {
  EditorRun run;
  testutil::TempDir dir;
  // Six zero bytes: a file the explorer does not read as an archive.
  testutil::WriteBytes(dir.file("zero.mix"), {0, 0, 0, 0, 0, 0});
  TExploreMix& x = run.form().MixActions().ExplorerForm();
  x.askArchivePath = [&] { return QString::fromStdString(dir.file("zero.mix")); };
  // No window opens.
  run.Trigger("Explore1");
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{"Format not supported (ZQ?)."});
  // Depth stays 0: the refusal opened no level.
  EXPECT_EQ(x.Depth(), 0);
  // Cancelled: nothing at all.
  run.messages.Clear();
  // An empty path from the question stands for Cancel.
  x.askArchivePath = [] { return QString(); };
  run.Trigger("Explore1");
  EXPECT_TRUE(run.messages.entries.empty());
}
