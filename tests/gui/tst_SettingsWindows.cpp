// The scenario settings through the real windows: the house and basic dialogs of the Ini menu, New
// scenario, and text mode; each confirmed dialog one undo step, Cancel changing nothing.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "dialogs/BasicForm.h"
#include "dialogs/HousesForm.h"
#include "dialogs/NewScenarioForm.h"
#include "dialogs/ProblemsForm.h"
#include "dialogs/TextForm.h"
#include "edit/IniEdits.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/ImageControl.h"
#include "editor/Problems.h"
#include "editor/SettingsActions.h"
#include "scenario/ScenarioLint.h"
#include "graphics/GrData.h"
#include "ini/Ini.h"
#include "scenario/Scenario.h"

using guitest::EditorRun;

namespace {

// A scenario of our own in the working directory, opened as the File command does.
void OpenText(EditorRun& run, const std::string& name, const std::string& text) {
  testutil::WriteFile(run.WorkFile(name), text);
  ASSERT_TRUE(run.Open(name));
  run.messages.Clear();
}

std::string Value(TScenario& s, const std::string& section, const std::string& key) {
  return s.Ini.VariableExists(section, key) ? s.Ini.GetIniVariable(section, key, "") : "<missing>";
}

const char* const Houses =
    "[Basic]\r\nName=Houses\r\n[Map]\r\nTheater=SNOW\r\n[Spain]\r\nTechLevel=120\r\n[Greece]\r\nTechLevel=120\r\n"
    "[USSR]\r\nPlayerControl=YES\r\nAllies=USSR,Ukraine\r\nMaxVessel=100\r\n";

// A font whose narrow and wide letters take the same room (the platform's own flag is not told
// reliably by every font database).
bool FixedPitch(const QFont& font) {
  const QFontMetrics m(font);
  return m.horizontalAdvance('i') == m.horizontalAdvance('W') && m.horizontalAdvance('.') == m.horizontalAdvance('M');
}

// The theater the image cache shows.
int CacheTheater(TGrData& cache) {
  for (int t = 0; t < TGrData::TheaterCount; ++t)
    if (cache.Th == cache.Theaters[static_cast<size_t>(t)].get()) return t;
  return -1;
}

}  // namespace

TEST(SettingsWindows, HouseDialogLimitsTheHousesShownAndWritesOnOk) {
  EditorRun run;
  OpenText(run, "houses.ini", Houses);
  TScenario& s = *run.form().Scenarios().CurrentScenario();
  const std::string before = SavedText(s);

  // Cancel: nothing written, no step.
  guitest::AnswerModal([](QWidget* w) {
    auto* d = qobject_cast<THouseForm*>(w);
    ASSERT_NE(d, nullptr);
    d->Credits->setValue(42);
    d->CancelButton->click();
  });
  run.Trigger("Houses1");
  EXPECT_EQ(SavedText(s), before);
  EXPECT_EQ(run.form().Scenarios().Current()->History().Count(), 0u);

  guitest::AnswerModal([](QWidget* w) {
    auto* d = qobject_cast<THouseForm*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "House properties");
    ASSERT_EQ(d->Houses->count(), 12);
    EXPECT_EQ(d->Houses->currentRow(), 0);  // Spain, on screen from the start
    EXPECT_EQ(d->TechLevel->value(), 99);
    EXPECT_FALSE(d->MaxVessel->isEnabled());
    d->Houses->setCurrentRow(2);  // USSR
    EXPECT_TRUE(d->PlayerControl->isChecked());
    EXPECT_TRUE(d->Allies->item(2)->isSelected());
    EXPECT_TRUE(d->Allies->item(4)->isSelected());
    d->Credits->setValue(7000);  // beyond the range: the nearest end
    d->Edge->setCurrentIndex(3);
    d->OkButton->click();
  });
  run.Trigger("Houses1");
  EXPECT_EQ(Value(s, "Spain", "TechLevel"), "99");
  EXPECT_EQ(Value(s, "Greece", "TechLevel"), "120");  // never shown
  EXPECT_EQ(Value(s, "USSR", "PlayerControl"), "yes");
  EXPECT_EQ(Value(s, "USSR", "Allies"), "Ukraine");
  EXPECT_EQ(Value(s, "USSR", "MaxVessel"), "<missing>");
  EXPECT_EQ(Value(s, "USSR", "Credits"), "5000");
  EXPECT_EQ(Value(s, "USSR", "Edge"), "West");
  EXPECT_TRUE(run.messages.entries.empty());

  // One step, named; undo gives back the exact text.
  auto* undo = run.form().findChild<QAction*>("Undo1");
  EXPECT_EQ(undo->text(), "&Undo Houses");
  run.Trigger("Undo1");
  EXPECT_EQ(SavedText(s), before);
  EXPECT_FALSE(run.form().Scenarios().Current()->Modified());
}

TEST(SettingsWindows, BasicDialogEditsEachKindAndTheNameChangesTheCaption) {
  EditorRun run;
  OpenText(run, "basic.ini", "[Basic]\r\nName=Old Name\r\nCarryOverMoney=0.75\r\nPercent=300\r\n[Map]\r\nTheater=SNOW\r\n");
  TScenario& s = *run.form().Scenarios().CurrentScenario();
  EXPECT_EQ(run.form().windowTitle(), "basic.ini \"Old Name\"");

  // Cancel still leaves the defaults reading stored, as a step of their own.
  guitest::AnswerModal([](QWidget* w) {
    auto* d = qobject_cast<TEFBasic*>(w);
    ASSERT_NE(d, nullptr);
    d->CancelButton->click();
  });
  run.Trigger("Basic1");
  EXPECT_EQ(Value(s, "Basic", "Theme"), "No theme");
  EXPECT_EQ(run.form().findChild<QAction*>("Undo1")->text(), "&Undo Basic (defaults)");

  auto select = [](TEFBasic* d, const char* key) {
    for (int i = 0; i < d->Variable->count(); ++i)
      if (d->Variable->item(i)->text().startsWith(key + QString(" "))) {
        d->Variable->setCurrentRow(i);
        return true;
      }
    return false;
  };
  guitest::AnswerModal([&](QWidget* w) {
    auto* d = qobject_cast<TEFBasic*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "'Basic' section");
    ASSERT_EQ(d->Variable->count(), 22);
    EXPECT_EQ(d->Variable->item(0)->text(), "Name           Old Name");
    EXPECT_EQ(d->Notebook1->currentIndex(), TEFBasic::StringPage);
    d->StringParm->setText("New Name");
    ASSERT_TRUE(select(d, "CarryOverMoney"));
    EXPECT_EQ(d->Notebook1->currentIndex(), TEFBasic::NumberPage);
    EXPECT_EQ(d->NumParm->value(), 750);
    EXPECT_EQ(d->NumParm->maximum(), 1000);
    d->NumParm->setValue(125);
    ASSERT_TRUE(select(d, "Percent"));
    EXPECT_EQ(d->NumParm->maximum(), 100);
    EXPECT_EQ(d->NumParm->value(), 100);  // 300 shows as the top of the range
    ASSERT_TRUE(select(d, "ToCarryOver"));
    EXPECT_EQ(d->Notebook1->currentIndex(), TEFBasic::ComboPage);
    EXPECT_EQ(d->ComboParm->count(), 2);
    d->ComboParm->setCurrentIndex(1);
    ASSERT_TRUE(select(d, "Theme"));
    EXPECT_EQ(d->ComboParm->count(), 40);
    EXPECT_EQ(d->ComboParm->currentText(), "No theme");
    EXPECT_TRUE(d->Variable->item(0)->text().endsWith("New Name"));  // the entry follows its editor
    d->OkButton->click();
  });
  run.Trigger("Basic1");
  EXPECT_EQ(Value(s, "Basic", "Name"), "New Name");
  EXPECT_EQ(Value(s, "Basic", "CarryOverMoney"), "0.125");
  EXPECT_EQ(Value(s, "Basic", "Percent"), "100");
  EXPECT_EQ(Value(s, "Basic", "ToCarryOver"), "yes");
  EXPECT_EQ(run.form().windowTitle(), "basic.ini \"New Name\"");
  EXPECT_NE(run.form().findChild<QAction*>("N11")->text().indexOf("New Name"), -1);
  run.Trigger("Undo1");
  EXPECT_EQ(run.form().windowTitle(), "basic.ini \"Old Name\"");
  EXPECT_EQ(Value(s, "Basic", "Percent"), "300");
}

TEST(SettingsWindows, NewScenarioTakesTheNameAndTheater) {
  struct Row {
    QString typed;
    int theater;
    std::string title, theaterName;
  };
  const Row rows[] = {{"", 2, "NewMap1.mpr \"New Map\"", "WINTER"}, {"  coast.mpr ", 0, "coast.mpr \"New Map\"", "DESERT"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    EditorRun run;
    guitest::AnswerModal([&](QWidget* w) {
      auto* d = qobject_cast<TEFNew*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), "New scenario");
      EXPECT_EQ(d->FileName->text(), "NewMap1.mpr");
      EXPECT_EQ(d->Theater->currentIndex(), 0);
      ASSERT_EQ(d->Theater->count(), 3);
      d->FileName->setText(r.typed);
      d->Theater->setCurrentIndex(r.theater);
      d->OkButton->click();
    });
    run.Trigger("Newscenario1");
    ASSERT_EQ(run.form().Scenarios().Count(), 1);
    TScenario& s = *run.form().Scenarios().CurrentScenario();
    EXPECT_EQ(s.Title, r.title);
    EXPECT_EQ(run.form().windowTitle().toStdString(), r.title);
    EXPECT_EQ(s.Theater, r.theater);
    EXPECT_EQ(CacheTheater(run.cache()), r.theater);
    EXPECT_EQ(Value(s, "Map", "Theater"), r.theaterName);
    EXPECT_FALSE(run.form().Scenarios().Current()->Modified());
    EXPECT_TRUE(run.messages.entries.empty());
    EXPECT_TRUE(run.form().findChild<QMenu*>("Ini1")->menuAction()->isVisible());

    // Cancel opens nothing.
    guitest::AnswerModal([](QWidget* w) { qobject_cast<TEFNew*>(w)->CancelButton->click(); });
    run.Trigger("Newscenario1");
    EXPECT_EQ(run.form().Scenarios().Count(), 1);
  }
}

TEST(SettingsWindows, MenusFollowTheNumberOfOpenScenarios) {
  EditorRun run;
  TEditForm& f = run.form();
  auto* ini = f.findChild<QMenu*>("Ini1");
  auto* newItem = f.findChild<QAction*>("Newscenario1");
  ASSERT_NE(ini, nullptr);
  ASSERT_NE(newItem, nullptr);
  EXPECT_FALSE(ini->menuAction()->isVisible());
  EXPECT_TRUE(newItem->isVisible());
  for (const char* always : {"Rules1", "Mix1", "Docs1"}) EXPECT_TRUE(f.findChild<QMenu*>(always)->menuAction()->isVisible()) << always;
  // The Ini menu sits after the Mode menu, and the Rules, Mix and Docs menus after it.
  const QList<QAction*> bar = f.menuBar()->actions();
  const auto at = [&](const char* menu) { return bar.indexOf(f.findChild<QMenu*>(menu)->menuAction()); };
  EXPECT_LT(at("Mode1"), at("Ini1"));
  EXPECT_LT(at("Ini1"), at("Rules1"));
  EXPECT_LT(at("Rules1"), at("Mix1"));
  EXPECT_LT(at("Mix1"), at("Docs1"));
  for (int i = 0; i < TOpenScenarios::MaxOpen; ++i) ASSERT_TRUE(run.Open(EditorRun::ScenarioNames()[static_cast<size_t>(i % 6)]));
  EXPECT_TRUE(ini->menuAction()->isVisible());
  EXPECT_FALSE(newItem->isVisible());
  // Nine open: New does nothing, not even asking.
  f.FileActions().NewScenario();
  EXPECT_EQ(f.Scenarios().Count(), TOpenScenarios::MaxOpen);
}

TEST(SettingsWindows, TextModeShowsTheSavedTextAndAppliesEditsAsOneStep) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  TScenario& s = *f.Scenarios().CurrentScenario();
  f.Pane().CenterViewOn(70, 70);
  const TPoint view = f.Pane().View().ViewOrigin;
  const std::string before = SavedText(s);
  const int theater = s.Theater;
  ASSERT_NE(theater, 2);
  run.messages.Clear();

  // The text shown is what a save writes; Cancel and Esc change nothing. The shortcut first, while
  // the editor is the active window.
  for (bool esc : {true, false}) {
    guitest::AnswerModal([&](QWidget* w) {
      auto* d = qobject_cast<TEFText*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), "scg01ea.ini");
      EXPECT_EQ(d->Text(), before);
      EXPECT_EQ(d->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
      EXPECT_TRUE(FixedPitch(d->Memo1->font()));
      d->Memo1->appendPlainText("[Basic]\nZZZ=9");
      if (esc) QTest::keyClick(d->Memo1, Qt::Key_Escape);
      else d->BitBtn2->click();
    });
    if (esc) {
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f, guitest::EventWaitMs));
      QTest::keyClick(&run.screen(), Qt::Key_T, Qt::ControlModifier);
    } else {
      f.findChild<QToolButton*>("SpeedButton6")->click();
    }
    ASSERT_TRUE(guitest::AllModalAnswersRan());
    EXPECT_EQ(SavedText(s), before);
    EXPECT_EQ(f.Scenarios().Current()->History().Count(), 0u);
  }

  // A key added to [Basic] stays; the theater switches the graphics and the lists at once.
  guitest::AnswerModal([&](QWidget* w) {
    auto* d = qobject_cast<TEFText*>(w);
    ASSERT_NE(d, nullptr);
    QString text = d->Memo1->toPlainText();
    text.replace("[Basic]\n", "[Basic]\nZZZ=1\n");
    const int at = text.indexOf("Theater=");
    ASSERT_GE(at, 0);
    text.replace(at, text.indexOf('\n', at) - at, "Theater=WINTER");
    d->Memo1->setPlainText(text);
    d->BitBtn1->click();
  });
  run.Trigger("Text1");
  EXPECT_EQ(s.Theater, 2);
  EXPECT_EQ(CacheTheater(run.cache()), 2);
  EXPECT_EQ(f.Modes().ListBox(1)->count(), static_cast<int>(ObjectListEntries(1, run.cache()).size()));
  EXPECT_EQ(Value(s, "Basic", "ZZZ"), "1");
  EXPECT_NE(SavedText(s).find("ZZZ=1\r\n"), std::string::npos);
  EXPECT_EQ(f.Pane().View().ViewOrigin.x, view.x);  // the view stays where it was
  EXPECT_EQ(f.Pane().View().ViewOrigin.y, view.y);
  EXPECT_TRUE(run.messages.entries.empty());
  EXPECT_EQ(f.findChild<QAction*>("Undo1")->text(), "&Undo Text mode");

  run.Trigger("Undo1");
  EXPECT_EQ(SavedText(s), before);
  EXPECT_EQ(s.Theater, theater);
  EXPECT_EQ(CacheTheater(run.cache()), theater);
  EXPECT_FALSE(f.Scenarios().Current()->Modified());
}

// Text mode's load messages go where a file's go: into the problems window at once with the
// MessagesInList option, one box each without it; many unusable lines are no flood of boxes.
TEST(SettingsWindows, TextModeReportsBadLinesAsLoadingDoes) {
  constexpr int BadLines = 40;
  for (bool inList : {true, false}) {
    SCOPED_TRACE(inList ? "in the list" : "boxes");
    TEditFormOptions options;
    options.messagesInList = inList;
    EditorRun run(options);
    OpenText(run, "bad.ini", "[Basic]\r\nName=Bad\r\n[Map]\r\nTheater=SNOW\r\n");
    guitest::AnswerModal([](QWidget* w) {
      auto* d = qobject_cast<TEFText*>(w);
      ASSERT_NE(d, nullptr);
      QString lines = "[UNITS]";
      for (int i = 0; i < BadLines; ++i) lines += QString("\n%1=Nobody,2TNK,256,100,0,Guard,None").arg(i);
      d->Memo1->appendPlainText(lines);
      d->BitBtn1->click();
    });
    run.Trigger("Text1");
    std::vector<std::string> expected;
    for (int i = 0; i < BadLines; ++i)
      expected.push_back("Line skipped [UNITS]: '" + std::to_string(i) + "=Nobody,2TNK,256,100,0,Guard,None' - Invalid owner.");
    TProblemsForm& window = run.form().Problems().Window();
    if (inList) {
      EXPECT_TRUE(run.messages.entries.empty());
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(window.Heading->text().toStdString(), "Loading bad.ini (text mode)");
      std::vector<std::string> listed;
      for (const TLintFinding& finding : window.Findings()) listed.push_back(finding.Text);
      std::sort(listed.begin(), listed.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(listed, expected);
    } else {
      EXPECT_EQ(run.messages.Texts(), expected);
      EXPECT_FALSE(window.isVisible());
    }
    // The lines are kept as comments and written back so.
    EXPECT_NE(SavedText(*run.form().Scenarios().CurrentScenario()).find(";0=Nobody,2TNK,256,100,0,Guard,None\r\n"), std::string::npos);
    EXPECT_EQ(run.form().Scenarios().Current()->History().Count(), 1u);
  }
}

// A text that loading would refuse as a file (over 16 MB) is not applied: the window says so, stays
// open with the text, and the scenario is unchanged.
TEST(SettingsWindows, TextModeRefusesWhatLoadingWouldRefuse) {
  EditorRun run;
  OpenText(run, "small.ini", "[Basic]\r\nName=Small\r\n[Map]\r\nTheater=SNOW\r\n");
  const std::string before = SavedText(*run.form().Scenarios().CurrentScenario());
  bool answered = false;
  guitest::AnswerModal([&](QWidget* w) {
    auto* d = qobject_cast<TEFText*>(w);
    ASSERT_NE(d, nullptr);
    answered = true;
    // Lines of 64 bytes up to just over the limit.
    const QString line = QString("[Padding]\n") + QString(63, 'x') + "\n";
    QString text = d->Memo1->toPlainText() + "\n";
    text.reserve(17 << 20);
    while (text.size() <= (16 << 20)) text += line;
    d->Memo1->setPlainText(text);
    d->BitBtn1->click();
    ASSERT_EQ(run.messages.Texts().size(), 1u);
    const std::string said = run.messages.Texts()[0];
    EXPECT_EQ(said.rfind("The text is ", 0), 0u) << said;
    EXPECT_NE(said.find("16 MB"), std::string::npos) << said;
    EXPECT_NE(said.find("It is not applied."), std::string::npos) << said;
    EXPECT_TRUE(d->isVisible());
    EXPECT_GT(d->Text().size(), size_t{16} << 20);
    d->BitBtn2->click();
  });
  run.Trigger("Text1");
  EXPECT_TRUE(answered);
  EXPECT_EQ(SavedText(*run.form().Scenarios().CurrentScenario()), before);
  EXPECT_EQ(run.form().Scenarios().Current()->History().Count(), 0u);
}

// Lines that loading would cut to 255 characters are named before the text is applied: No keeps the
// window open with the text and the scenario as it was, Yes applies it as one step.
TEST(SettingsWindows, TextModeNamesCutLinesBeforeApplying) {
  EditorRun run;
  OpenText(run, "long.ini", "[Basic]\r\nName=Long\r\n[Map]\r\nTheater=SNOW\r\n");
  TScenario& s = *run.form().Scenarios().CurrentScenario();
  const std::string before = SavedText(s);
  const QString longLine = "1=" + QString(298, 'w');
  for (TModalResult answer : {TModalResult::No, TModalResult::Yes}) {
    SCOPED_TRACE(answer == TModalResult::Yes ? "yes" : "no");
    run.messages.Clear();
    run.messages.answers.push_back(answer);
    bool open = false;
    guitest::AnswerModal([&](QWidget* w) {
      auto* d = qobject_cast<TEFText*>(w);
      ASSERT_NE(d, nullptr);
      d->Memo1->appendPlainText("[Briefing]\n" + longLine);
      d->BitBtn1->click();
      open = d->isVisible();
      if (open) d->BitBtn2->click();
    });
    run.Trigger("Text1");
    ASSERT_FALSE(run.messages.entries.empty());
    const auto& asked = run.messages.entries[0];
    EXPECT_TRUE(asked.question);
    EXPECT_EQ(asked.text,
              "Line cut to 255 characters [Briefing]: 1 (300 characters).\nApply the text with these lines cut?");
    EXPECT_EQ(open, answer == TModalResult::No);
    EXPECT_EQ(run.form().Scenarios().Current()->History().Count(), answer == TModalResult::Yes ? 1u : 0u);
    if (answer == TModalResult::No) EXPECT_EQ(SavedText(s), before);
    else EXPECT_EQ(Value(s, "Briefing", "1"), std::string(253, 'w'));
  }
}
