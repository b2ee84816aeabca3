// The Rules and Docs menus through the real windows: rules files written back byte for byte, Cancel
// and No writing nothing, the default copies from the archives, the manual and tutorial windows,
// and the six examples.
#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "archive/MixFile.h"
#include "dialogs/DocForm.h"
#include "dialogs/TextForm.h"
#include "edit/ScenarioDocument.h"
#include "editor/DocsActions.h"
#include "editor/ImageControl.h"
#include "editor/RulesActions.h"
#include "graphics/GameData.h"
#include "scenario/Scenario.h"
#include "demodata/DemoData.h"

using guitest::EditorRun;

namespace {

// The editor with its first data directory in a directory of the test's own.
struct RulesRun {
  testutil::TempDir data;
  std::unique_ptr<EditorRun> run;
  RulesRun() {
    TEditFormOptions options;
    options.mixPath1 = data.str();
    run = std::make_unique<EditorRun>(options);
  }
  TEditForm& form() { return run->form(); }
  std::string File(const char* name) const { return data.file(name); }
};

// Answers the rules window: checks what it shows, then presses Save or Cancel.
void AnswerRules(const std::string& expectedTitle, const std::string& expectedText, bool save,
                 std::function<void(TEFRich*)> edit = nullptr) {
  guitest::AnswerModal([=](QWidget* w) {
    auto* d = qobject_cast<TEFRich*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), expectedTitle);
    EXPECT_EQ(d->BitBtn1->text(), "Save");
    EXPECT_EQ(d->Text(), expectedText);
    if (edit) edit(d);
    (save ? d->BitBtn1 : d->BitBtn2)->click();
  });
}

}  // namespace

TEST(RulesMenu, SavingAnUnchangedRulesFileWritesItBackByteForByte) {
  // Line breaks of every kind, bytes of the 8-bit set (a non-breaking space among them), a tab.
  const std::vector<std::string> texts = {
      "[General]\r\nGameSpeed=4\r\n\r\n[E1]\r\nCost=100\r\n",
      "[General]\nName=lf only\n",
      "[Mixed]\r\nA=1\nB=2\rC=\xA0\xE9\t3",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    RulesRun r;
    testutil::WriteFile(r.File("rules.ini"), text);
    AnswerRules(r.File("rules.ini"), text, true);
    r.run->messages.answers.push_back(TModalResult::Yes);
    r.form().findChild<QAction*>("rulesini1")->trigger();
    EXPECT_EQ(testutil::ReadFile(r.File("rules.ini")), text);
    EXPECT_EQ(r.run->messages.Texts(), std::vector<std::string>{"Overwrite ini file ?"});
    EXPECT_EQ(r.run->messages.entries[0].caption, "File exists.");
    EXPECT_EQ(r.form().RulesActions().RulesKind(), 0);
    // Empty the next time.
    EXPECT_TRUE(r.form().RulesActions().RichForm().Memo1->toPlainText().isEmpty());
  }
}

// The typed text stays in the window until it is written or the user lets it go: a declined or
// failed save keeps the window, and every other way of closing it asks Save / Discard / Cancel.
TEST(RulesMenu, TheTypedTextIsKeptUntilItIsWrittenOrLetGo) {
  const std::string original = "[General]\r\nGameSpeed=4\r\n";
  const std::string edited = original + "X=1\r\n";
  enum Press { Save, Cancel, Escape, CloseButton };
  struct Row {
    const char* what;
    bool edit;
    bool removeDirectory;  // the data directory is gone before the press: writing fails
    Press press;
    std::vector<TModalResult> answers;
    std::vector<std::string> messages;  // "Q" stands for the window's question, "W" for the write error
    bool staysOpen, written;
  };
  const Row rows[] = {
      {"Cancel, nothing typed", false, false, Cancel, {}, {}, false, false},
      {"Cancel, Discard", true, false, Cancel, {TModalResult::No}, {"Q"}, false, false},
      {"Cancel, Cancel", true, false, Cancel, {TModalResult::Cancel}, {"Q"}, true, false},
      {"Esc, Save", true, false, Escape, {TModalResult::Yes, TModalResult::Yes}, {"Q", "Overwrite ini file ?"}, false, true},
      {"Esc, Save, No at the overwrite question", true, false, Escape, {TModalResult::Yes, TModalResult::No},
       {"Q", "Overwrite ini file ?"}, true, false},
      {"window closed, Discard", true, false, CloseButton, {TModalResult::No}, {"Q"}, false, false},
      {"Save, No at the overwrite question", true, false, Save, {TModalResult::No}, {"Overwrite ini file ?"}, true, false},
      {"Save, the write fails", true, true, Save, {}, {"W"}, true, false},
      {"Save, Yes", true, false, Save, {TModalResult::Yes}, {"Overwrite ini file ?"}, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RulesRun r;
    const std::string path = r.File("duskmoor.ini");
    testutil::WriteFile(path, original);
    const std::vector<std::string> expected = [&] {
      std::vector<std::string> out;
      for (const std::string& m : row.messages)
        out.push_back(m == "Q"   ? "Save changes to " + path + "?"
                      : m == "W" ? "There was an error writing the file " + path + ": No such file or directory."
                                 : m);
      return out;
    }();
    bool answered = false;
    guitest::AnswerModal([&](QWidget* w) {
      auto* d = qobject_cast<TEFRich*>(w);
      ASSERT_NE(d, nullptr);
      answered = true;
      if (row.edit) {
        d->Memo1->moveCursor(QTextCursor::End);
        d->Memo1->insertPlainText("X=1\n");
      }
      if (row.removeDirectory) std::filesystem::remove_all(r.data.path());
      r.run->messages.answers.assign(row.answers.begin(), row.answers.end());
      switch (row.press) {
        case Save: d->BitBtn1->click(); break;
        case Cancel: d->BitBtn2->click(); break;
        case Escape: QTest::keyClick(d->Memo1, Qt::Key_Escape); break;
        case CloseButton: d->close(); break;
      }
      EXPECT_EQ(r.run->messages.Texts(), expected);
      EXPECT_EQ(d->isVisible(), row.staysOpen);
      if (d->isVisible()) {
        EXPECT_EQ(d->Text(), edited);
        r.run->messages.answers = {TModalResult::No};  // Discard, so that the test can go on
        d->BitBtn2->click();
      }
    });
    r.form().findChild<QAction*>("duskmoorini1")->trigger();
    EXPECT_TRUE(answered);
    if (!row.removeDirectory) {
      EXPECT_EQ(testutil::ReadFile(path), row.written ? edited : original);
    }
    EXPECT_TRUE(r.form().RulesActions().RichForm().Memo1->toPlainText().isEmpty());
  }
}

TEST(RulesMenu, MissingFilesAndDefaultCopies) {
  RulesRun r;
  // No rules.ini yet.
  r.form().findChild<QAction*>("rulesini1")->trigger();
  EXPECT_EQ(r.run->messages.Texts(), std::vector<std::string>{"File not found: " + r.data.str() + "/rules.ini."});
  EXPECT_FALSE(std::filesystem::exists(r.File("rules.ini")));

  // The default copies: rules.ini from local.mix inside vorn1.mix, duskmoor.ini from vorn2.mix; saved
  // over the rules file of the data directory without a question when there is none.
  struct Row {
    const char* item;
    const char* file;
    std::string text;
  };
  for (const Row& row : {Row{"generalmix1", "rules.ini", DemoRulesText()}, Row{"expand2mix1", "duskmoor.ini", DemoExpansionRulesText()}}) {
    SCOPED_TRACE(row.item);
    r.run->messages.Clear();
    AnswerRules(row.file, row.text, true);
    r.form().findChild<QAction*>(row.item)->trigger();
    EXPECT_TRUE(r.run->messages.entries.empty());
    EXPECT_EQ(testutil::ReadFile(r.File(row.file)), row.text);
  }

  // A file that is there in another letter case is the one read and replaced.
  std::filesystem::remove(r.File("rules.ini"));
  testutil::WriteFile(r.File("RULES.INI"), "[Upper]\r\n");
  r.run->messages.Clear();
  AnswerRules(r.File("RULES.INI"), "[Upper]\r\n", true, [](TEFRich* d) {
    d->Memo1->moveCursor(QTextCursor::End);
    d->Memo1->insertPlainText("A=1");
  });
  r.run->messages.answers.push_back(TModalResult::Yes);
  r.form().findChild<QAction*>("rulesini1")->trigger();
  EXPECT_EQ(testutil::ReadFile(r.File("RULES.INI")), "[Upper]\r\nA=1");
  EXPECT_FALSE(std::filesystem::exists(r.File("rules.ini")));
}

TEST(RulesMenu, WithoutTheExpansionRulesItsItemsAreHidden) {
  RulesRun r;
  TEditForm& f = r.form();
  auto* dusk = f.findChild<QAction*>("duskmoorini1");
  auto* expand = f.findChild<QAction*>("expand2mix1");
  EXPECT_TRUE(dusk->isVisible());
  EXPECT_TRUE(expand->isVisible());
  EXPECT_EQ(f.RulesActions().RulesKind(), 1);
  EXPECT_EQ(f.RulesActions().RulesFileName(), "duskmoor.ini");

  // Without the expansion's archive the menu is prepared without them; "Error: not found." if asked.
  std::unique_ptr<TMixFile> expansion = std::move(GameData().ExpansionMix);
  f.RulesActions().PrepareRulesMenu();
  EXPECT_FALSE(dusk->isVisible());
  EXPECT_FALSE(expand->isVisible());
  r.run->messages.Clear();
  f.RulesActions().EditDefaultRules(1);
  EXPECT_EQ(r.run->messages.Texts(), std::vector<std::string>{"Error: not found."});
  GameData().ExpansionMix = std::move(expansion);
  f.RulesActions().PrepareRulesMenu();
  EXPECT_TRUE(dusk->isVisible());
}

TEST(DocsMenu, ManualAndTutorialWindowsShowTheirTexts) {
  EditorRun run;
  TEditForm& f = run.form();
  struct Row {
    const char* item;
    Qt::Key key;
    const char* caption;
    QString text;
  };
  for (const Row& r : {Row{"velkordoc1", Qt::Key_F11, "VELKOR.RTF", TDocsActions::ManualText()},
                       Row{"Tutorial1", Qt::Key_F12, "TUTORIAL.DOC", TDocsActions::TutorialText()}}) {
    SCOPED_TRACE(r.caption);
    ASSERT_GT(r.text.size(), 1000);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, guitest::EventWaitMs));
    QTest::keyClick(&run.screen(), r.key);
    TEFDoc* window = r.key == Qt::Key_F11 ? f.DocsActions().DocWindow() : f.DocsActions().TutorialWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), r.caption);
    EXPECT_EQ(window->Memo1->toPlainText(), r.text);
    EXPECT_TRUE(window->Memo1->isReadOnly());
    EXPECT_EQ(window->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    const QFontMetrics metrics(window->Memo1->font());
    EXPECT_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('W'));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->isModal());
    // The editor stays usable, and Esc closes the window, not the editor.
    QTest::keyClick(window->Memo1, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(run.messages.entries.empty());
    // The menu item shows the same window again.
    f.findChild<QAction*>(r.item)->trigger();
    EXPECT_TRUE(window->isVisible());
    window->close();
  }
}

TEST(DocsMenu, TheManualNamesEveryMenuItemAndShortcut) {
  EditorRun run;
  const QString manual = TDocsActions::ManualText();
  std::vector<QString> missing;
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      if (item->menu()) walk(item->menu());
      QString caption = item->text().remove('&');
      if (caption.isEmpty() || caption.front().isDigit() || item->objectName() == "FPS1") continue;  // numbered items
      if (!manual.contains(caption, Qt::CaseInsensitive)) missing.push_back(caption);
      for (const QKeySequence& key : item->shortcuts()) {
        // The manual writes the key names out in full.
        const QString text = key.toString(QKeySequence::PortableText).replace("Ins", "Insert");
        if (!manual.contains(text)) missing.push_back(text);
      }
    }
  };
  for (QAction* top : run.form().menuBar()->actions()) {
    if (top->menu()) {
      if (!manual.contains(top->text().remove('&'), Qt::CaseInsensitive)) missing.push_back(top->text());
      walk(top->menu());
    } else if (!manual.contains(top->text().remove('&'))) {
      missing.push_back(top->text());
    }
  }
  for (const QString& m : missing) ADD_FAILURE() << "the manual does not mention " << m.toStdString();
}

TEST(DocsMenu, EveryExampleLoadsWithoutAMessageAndResavesByteIdentically) {
  const char* names[] = {"Example 1", "Example 2", "Example 3", "Example 4", "Example 5", "Nice Landing"};
  for (int tag = 1; tag <= TDocsActions::ExampleCount; ++tag) {
    SCOPED_TRACE(tag);
    EditorRun run;
    TEditForm& f = run.form();
    f.findChild<QAction*>(QString("Example%1").arg(tag).toLatin1().constData())->trigger();
    ASSERT_EQ(f.Scenarios().Count(), 1);
    EXPECT_TRUE(run.messages.entries.empty()) << run.messages.entries.front().text;
    TScenario& s = *f.Scenarios().CurrentScenario();
    EXPECT_EQ(s.FileName, "scu01ea.ini");
    EXPECT_EQ(s.ScenarioName, names[tag - 1]);
    EXPECT_EQ(f.windowTitle().toStdString(), std::string("scu01ea.ini \"") + names[tag - 1] + "\"");
    EXPECT_EQ(s.Theater, 0);
    EXPECT_FALSE(f.Scenarios().Current()->Modified());
    if (tag <= 5) {
      EXPECT_EQ(s.MapX, 33);
      EXPECT_EQ(s.MapY, 50);
      EXPECT_EQ(s.MapWidth, 66);
      EXPECT_EQ(s.MapHeight, 66);
    } else {
      EXPECT_EQ(s.MapX, 54);
      EXPECT_EQ(s.MapY, 79);
      EXPECT_EQ(s.MapWidth, 39);
      EXPECT_EQ(s.MapHeight, 37);
    }
    EXPECT_EQ(s.Ini.GetIniVariable("Basic", "Player", ""), tag == 2 || tag == 3 ? "Greece" : "USSR");
    // [Basic] holds every key: looking at it in the dialog changes nothing.
    guitest::AnswerModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    run.Trigger("Basic1");
    EXPECT_EQ(f.Scenarios().Current()->History().Count(), 0u);

    // Saving writes scu01ea.ini into the current directory, the example's text to the byte.
    std::filesystem::remove(run.WorkFile("scu01ea.ini"));
    run.Trigger("Savescenario1");
    EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{"Saved to '" + run.WorkFile("scu01ea.ini") + "'."});
    EXPECT_EQ(testutil::ReadFile(run.WorkFile("scu01ea.ini")), TDocsActions::ExampleText(tag));
  }
}

TEST(DocsMenu, ExamplesGrowFromOneToTheNext) {
  // What each example adds, counted by kind: structures, units and infantry from the second on,
  // team types, triggers and cell triggers in the fourth and fifth, a briefing and rules in the sixth.
  EditorRun run;
  TEditForm& f = run.form();
  std::vector<std::array<int, 6>> counts;
  for (int tag = 1; tag <= TDocsActions::ExampleCount; ++tag) {
    f.DocsActions().OpenExample(tag);
    TScenario& s = *f.Scenarios().CurrentScenario();
    std::array<int, 6> c{};
    const int32_t kinds[] = {TObjectKind::Building, TObjectKind::Unit | TObjectKind::Infantry, TObjectKind::Terrain,
                             TObjectKind::TeamType, TObjectKind::Trigger, TObjectKind::CellTrigger};
    for (size_t k = 0; k < 6; ++k) {
      int32_t i = -1;
      while (s.NextObject(kinds[k], i)) ++c[k];
    }
    counts.push_back(c);
    if (tag == 6) {
      EXPECT_NE(s.Ini.SectionByName("Briefing"), nullptr);
      EXPECT_NE(s.Ini.SectionByName("3TNK"), nullptr);
    }
  }
  EXPECT_EQ(counts[0], (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
  for (size_t k : {0u, 1u, 2u}) EXPECT_GT(counts[1][k], 0) << k;
  EXPECT_GT(counts[2][0], counts[1][0]);
  EXPECT_GT(counts[2][1], counts[1][1]);
  for (size_t k : {3u, 4u, 5u}) {
    EXPECT_EQ(counts[2][k], 0);
    EXPECT_GT(counts[3][k], 0) << k;
  }
  EXPECT_GT(counts[4][4], counts[3][4]);
  for (size_t k = 0; k < 6; ++k) EXPECT_GT(counts[5][k], 0) << k;
  EXPECT_TRUE(run.messages.entries.empty());
  // Six open: the examples are still enabled; at nine they are not.
  EXPECT_TRUE(f.findChild<QAction*>("Example1")->isEnabled());
  for (int tag = 1; tag <= 3; ++tag) f.DocsActions().OpenExample(tag);
  EXPECT_EQ(f.Scenarios().Count(), 9);
  EXPECT_FALSE(f.findChild<QAction*>("Example1")->isEnabled());
  f.DocsActions().OpenExample(1);
  EXPECT_EQ(f.Scenarios().Count(), 9);
}
