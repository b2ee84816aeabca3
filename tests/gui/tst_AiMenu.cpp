// The AI menu through its real windows: the TeamTypes and Triggers loops driven through the pickers
// and editors, the saved text after each sequence, undo and redo of each step from the Edit menu, the
// list windows brought up at a name, and the editors' controls for the parameter kinds.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "dialogs/ObjectForms.h"
#include "dialogs/TeamForm.h"
#include "dialogs/TeamPicker.h"
#include "dialogs/TriggerForm.h"
#include "dialogs/TriggerPicker.h"
#include "edit/AiEdits.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/AiWindows.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"
#include "testutil/TestUtil.h"

using guitest::EditorRun;

namespace {

// "alarm" (entered by USSR -> reinforcement with "strike") is fired by two cell triggers, a structure
// and a unit; "chain" (after 5 -> force "alarm", create "guards"); "strike" is started by "alarm".
const char* const Mission =
    "[Basic]\r\nName=AI test\r\n\r\n[Map]\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n\r\n"
    "[STRUCTURES]\r\n0=USSR,POWR,256,1000,0,alarm,1,0\r\n\r\n"
    "[UNITS]\r\n0=USSR,3TNK,256,1100,0,Guard,alarm\r\n\r\n"
    "[CellTriggers]\r\n1300=alarm\r\n1301=alarm\r\n\r\n"
    "[Trigs]\r\nalarm=0,2,0,0,1,-1,2,0,-1,0,7,0,-1,-1,0,-1,-1,-1\r\n"
    "chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,0,-1,4,1,-1,-1\r\n\r\n"
    "[TeamTypes]\r\nstrike=2,0,7,0,0,-1,0,1,3TNK:2,1,0:1\r\nguards=1,0,5,5,1,-1,-1,1,E1:2,0\r\n";

using Lines = std::vector<std::string>;
// The [Trigs] lines of the untouched mission as the editor saves them after opening, not as
// Mission spells them: chain now comes first and some fields differ. Every row's run asserts this
// baseline first, so a row that expects no change can simply expect Trigs.
const Lines Trigs = {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,0,-1,-1",
                     "alarm=0,2,0,0,1,-1,2,0,-1,0,7,1,-1,-1,0,-1,-1,-1"};
// Likewise the saved [TeamTypes] lines: guards before strike, with strike's line not identical to
// Mission's.
const Lines Teams = {"guards=1,0,5,5,1,-1,-1,1,E1:2,0", "strike=2,0,7,0,0,-1,1,1,3TNK:2,1,0:1"};
// Both cell triggers name alarm; a rename of alarm has to rewrite both, as the siren row expects.
const Lines Cells = {"1300=alarm", "1301=alarm"};

using testutil::Section;

// The editor with the mission open.
struct MissionRun {
  // Declared first so that it is built before the constructor body writes into its work directory.
  EditorRun run;
  // Writes and opens the mission, then drops the messages that opening recorded, so a test counts
  // only the messages of its own steps.
  MissionRun() {
    testutil::WriteFile(run.WorkFile("scai.ini"), Mission);
    EXPECT_TRUE(run.Open("scai.ini"));
    run.messages.Clear();
  }
  TEditForm& form() { return run.form(); }
  TAiWindows& ai() { return run.form().Ai(); }
  // The full text the current scenario would save; the tests compare single sections of it and,
  // after undo, the whole of it.
  std::string Text() { return run.form().Scenarios().Current()->SavedText(); }
  // The number of history entries; a row's undo and redo loops run exactly this many times.
  size_t Steps() { return run.form().Scenarios().Current()->History().Count(); }
};

// --- answering a loop: one answer per modal window, in order

using Answer = std::function<void(QWidget*)>;

// Arms only the answer at index i; each answer arms the one after it. This keeps at most one
// answer waiting, so the windows are answered strictly in the order the vector gives.
void Chain(std::shared_ptr<std::vector<Answer>> answers, size_t i) {
  // Past the last answer nothing is armed; a window asked for beyond that is left to RunWith's
  // watchdog.
  if (i >= answers->size()) return;
  // Arming must happen before the answer clicks: a click can run the next window's exec() inside
  // it, and code after the click would only run once that window had closed.
  guitest::AnswerModal([answers, i](QWidget* w) {
    Chain(answers, i + 1);  // armed first: it looks for the next window once this one is closed
    (*answers)[i](w);
  });
}

// Runs a menu command whose modal windows the answers handle. A loop that asks more than the
// answers give is ended (every window cancelled) and the test fails instead of hanging.
void RunWith(EditorRun& run, const char* item, std::vector<Answer> answers) {
  // A repeating timer that fires inside the nested modal loops. Its interval is twice the answer
  // wait, so it never cuts off an answer still waiting within its own limit. Until the loop ends,
  // it rejects the active dialog every interval.
  QTimer watchdog;
  watchdog.setInterval(guitest::WatchdogMs);
  bool fired = false;
  QObject::connect(&watchdog, &QTimer::timeout, [&fired] {
    fired = true;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  watchdog.start();
  // Armed before Trigger because the menu command itself runs the first window's exec() and only
  // returns when the whole loop has ended.
  Chain(std::make_shared<std::vector<Answer>>(std::move(answers)), 0);
  run.Trigger(item);
  // The loop has ended here; stopping the watchdog keeps it out of the test's later steps.
  watchdog.stop();
  EXPECT_FALSE(fired) << "the loop asked for more windows than the answers gave";
  // If the loop ended with answers left over, the armed one is still polling. qWaitFor runs the
  // event loop until it has either run or failed after EventWaitMs, so no stray answer fires in a
  // later step.
  EXPECT_TRUE(QTest::qWaitFor([] { return guitest::AllModalAnswersRan(); }, guitest::EventWaitMs));
}

// A failed ASSERT here leaves only this helper, so the caller goes on; the test is still marked
// failed.
void Click(QWidget* w, const char* name) {
  auto* b = w->findChild<QPushButton*>(name);
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

// A picker answer: select the first entry starting with `entry` (none: keep the selection) and press
// a button (BitBtn1 Edit, BitBtn3 New, BitBtn4 Delete, BitBtn2 Cancel).
Answer Pick(const char* caption, std::string entry, const char* button) {
  // The entry is captured by value, so the answer stays valid after Pick's argument is gone.
  return [caption, entry, button](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), caption);
    auto* list = w->findChild<QListWidget*>("ListBox1");
    ASSERT_NE(list, nullptr);
    // An empty entry keeps whatever the picker has selected: for New and Cancel, or to take the
    // entry the loop itself selected.
    if (!entry.empty()) {
      bool found = false;
      // Matches by prefix because a row holds more than the name: "alarm" selects "alarm   USSR".
      // The search stops at the first match.
      for (int i = 0; i < list->count() && !found; ++i)
        if (list->item(i)->text().startsWith(QString::fromStdString(entry))) {
          list->setCurrentRow(i);
          found = true;
        }
      // When nothing matches the test fails, but the button is still pressed so that the loop goes
      // on and ends.
      EXPECT_TRUE(found) << entry;
    }
    Click(w, button);
  };
}
// The two picker answers differ only in the caption they expect.
Answer PickTrigger(std::string entry, const char* button) { return Pick("Select trigger", std::move(entry), button); }
Answer PickTeam(std::string entry, const char* button) { return Pick("Select team type", std::move(entry), button); }
// Object names of the picker's buttons, used as the `button` argument of Pick.
const char* const Edit = "BitBtn1";
const char* const New = "BitBtn3";
const char* const Delete = "BitBtn4";
const char* const Cancel = "BitBtn2";

// A null fill only presses the button. If the cast fails, the ASSERT returns with the window still
// open; the answer helper then reports it and rejects every modal.
Answer TriggerDialog(std::function<void(TEFTrigger&)> fill, bool ok = true) {
  return [fill, ok](QWidget* w) {
    auto* f = qobject_cast<TEFTrigger*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Trigger");
    if (fill) fill(*f);
    Click(f, ok ? "OKBtn" : "CancelBtn");
  };
}

// The same answer for the team type editor.
Answer TeamDialog(std::function<void(TEFTeam&)> fill, bool ok = true) {
  return [fill, ok](QWidget* w) {
    auto* f = qobject_cast<TEFTeam*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Team type");
    if (fill) fill(*f);
    Click(f, ok ? "OKBtn" : "CancelBtn");
  };
}

// findText looks for an exact, case-sensitive match, so a label that differs in any character
// fails here instead of selecting the wrong entry.
void Select(QComboBox* box, const char* text) {
  const int i = box->findText(text);
  ASSERT_GE(i, 0) << text;
  box->setCurrentIndex(i);
}

}  // namespace

// The AI menu is hidden without a scenario and sits right after Block in the menu bar. It shows
// once a scenario opens, and closing the scenario hides it and empties the list windows.
TEST(AiMenu, TheMenuFollowsBlockWhileAScenarioIsOpen) {
  EditorRun run;
  TEditForm& f = run.form();
  auto* ai = f.findChild<QMenu*>("AI1");
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->title(), "&AI");
  EXPECT_FALSE(ai->menuAction()->isVisible());
  const QList<QAction*> bar = f.menuBar()->actions();
  const qsizetype at = bar.indexOf(ai->menuAction());
  // A position above 0 also keeps bar[at - 1] in range.
  ASSERT_GT(at, 0);
  EXPECT_EQ(bar[at - 1], f.findChild<QMenu*>("Block1")->menuAction());
  // Ini1 is checked only when the form has one.
  if (auto* ini = f.findChild<QMenu*>("Ini1")) {
    EXPECT_EQ(bar.indexOf(ini->menuAction()), at + 1);
  }
  ASSERT_EQ(ai->actions().size(), 3);
  EXPECT_EQ(ai->actions()[0]->text(), "&TeamTypes");
  EXPECT_EQ(ai->actions()[1]->text(), "T&riggers");
  EXPECT_EQ(ai->actions()[2]->text(), "&Logic graph");  // added after the two loops

  testutil::WriteFile(run.WorkFile("scai.ini"), Mission);
  ASSERT_TRUE(run.Open("scai.ini"));
  EXPECT_TRUE(ai->menuAction()->isVisible());
  // The windows: two pickers and two list windows without buttons.
  TAiWindows& w = f.Ai();
  EXPECT_EQ(w.TriggerPicker->windowTitle(), "Select trigger");
  EXPECT_EQ(w.TeamPicker->windowTitle(), "Select team type");
  EXPECT_EQ(w.TriggerList->windowTitle(), "View triggers");
  EXPECT_EQ(w.TeamList->windowTitle(), "View team types");
  EXPECT_FALSE(w.TriggerList->EditButton->isVisibleTo(w.TriggerList));
  EXPECT_TRUE(w.TriggerPicker->EditButton->isVisibleTo(w.TriggerPicker));
  EXPECT_EQ(w.TriggerPicker->OtherButton->text(), "Teams");
  EXPECT_EQ(w.TeamPicker->OtherButton->text(), "Trigs");
  // Set as current, the scenario fills the list windows.
  EXPECT_EQ(w.TriggerList->List->count(), 2);
  // A list row is the name padded to eight columns, then the house: "guards" plus two spaces.
  EXPECT_EQ(w.TeamList->List->item(0)->text(), "guards  Greece");

  run.Trigger("Closescenario1");
  EXPECT_FALSE(ai->menuAction()->isVisible());
  EXPECT_EQ(w.TriggerList->List->count(), 0);
  // After the close, the list window refers to no scenario at all.
  EXPECT_EQ(w.TriggerList->FilledFrom(), nullptr);
}

// Each row runs one menu loop through the real windows; the saved sections are checked exactly, then
// every step the loop made is undone from the Edit menu back to the opened text and redone again.
TEST(AiMenu, LoopsWriteTheExpectedTextAndUndoStepByStep) {
  // steps is the expected history count, so each row also says how many undoable steps its loop
  // made.
  struct Row {
    const char* what;
    const char* item;
    // A function of the run, so that rows can queue message-box answers in it before the loop
    // starts.
    std::function<std::vector<Answer>(MissionRun&)> answers;
    size_t steps;
    Lines trigs, teams, cells;
  };
  const std::vector<Row> rows = {
      {"New trigger, OK: x owned by USSR, temporary, simple, no event, no action", "Triggers1",
       [](MissionRun&) {
         // Each vector lists one answer per window in the order the loop opens them, always ending
         // with Cancel in the picker to leave the loop.
         return std::vector<Answer>{PickTrigger("", New), TriggerDialog([](TEFTrigger& d) {
                                      EXPECT_EQ(d.TriggerName->text(), "x");
                                      EXPECT_EQ(d.Owner->currentText(), "USSR");
                                      EXPECT_EQ(d.TriggerType->currentText(), "temporary");
                                      EXPECT_EQ(d.EventOp->currentIndex(), 0);
                                      EXPECT_EQ(d.Event[0]->currentText(), "-No Event-");
                                      EXPECT_EQ(d.Action[0]->currentText(), "-No Action-");
                                    }),
                                    PickTrigger("", Cancel)};
       },
       1,
       {"x=0,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1", "chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,2,-1,4,0,-1,-1",
        "alarm=0,2,0,0,1,-1,2,0,-1,0,7,1,-1,-1,0,-1,-1,-1"},
       {"guards=1,0,5,5,1,-1,-1,1,E1:2,0", "strike=2,0,7,0,0,-1,2,1,3TNK:2,1,0:1"}, Cells},
      {"New trigger, Cancel: nothing", "Triggers1",
       [](MissionRun&) {
         // Cancel in the editor returns to the picker, and the picker's Cancel ends the loop: no
         // step, and every section keeps its opened text.
         return std::vector<Answer>{PickTrigger("", New), TriggerDialog(nullptr, false), PickTrigger("", Cancel)};
       },
       0, Trigs, Teams, Cells},
      {"Edit alarm: renamed, speech 3 for action 1: -253, the cell triggers follow", "Triggers1",
       [](MissionRun&) {
         // The speech list has 116 entries. Index 3 is written as -253, and the rename to siren
         // reaches both cell triggers.
         return std::vector<Answer>{PickTrigger("alarm", Edit), TriggerDialog([](TEFTrigger& d) {
                                      d.TriggerName->setText("siren");
                                      Select(d.Action[0], "Play speech...");
                                      EXPECT_EQ(d.ActionNotebook[0]->currentIndex(), TEFTrigger::ComboPage);
                                      EXPECT_EQ(d.ActionCombo[0]->count(), 116);
                                      d.ActionCombo[0]->setCurrentIndex(3);
                                    }),
                                    PickTrigger("", Cancel)};
       },
       1,
       {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,0,-1,-1", "siren=0,2,0,0,1,-1,2,0,-1,0,21,-1,-1,-253,0,-1,-1,-1"},
       Teams, {"1300=siren", "1301=siren"}},
      {"Edit chain: operator and with event 2 credits 40 written", "Triggers1",
       [](MissionRun&) {
         // Event 2 is hidden until the operator leaves "simple"; index 1 shows it, and its
         // parameter 40 then appears in the written line.
         return std::vector<Answer>{PickTrigger("chain", Edit), TriggerDialog([](TEFTrigger& d) {
                                      EXPECT_FALSE(d.Event[1]->isVisibleTo(&d));
                                      d.EventOp->setCurrentIndex(1);
                                      EXPECT_TRUE(d.Event[1]->isVisibleTo(&d));
                                      Select(d.Event[1], "Credits exceed (x100)...");
                                      EXPECT_EQ(d.EventNotebook[1]->currentIndex(), TEFTrigger::NumberPage);
                                      d.EventParm[1]->setValue(40);
                                    }),
                                    PickTrigger("", Cancel)};
       },
       1, {"chain=0,2,1,1,13,-1,5,12,-1,40,22,-1,1,-1,4,0,-1,-1", Trigs[1]}, Teams, Cells},
      {"Edit chain: with operator simple an event 2 is not written (no change at all)", "Triggers1",
       [](MissionRun&) {
         // With the operator left at simple, the choice for event 2 is not written; the editor
         // finds no difference, so no step is recorded.
         return std::vector<Answer>{PickTrigger("chain", Edit), TriggerDialog([](TEFTrigger& d) {
                                      Select(d.Event[1], "Credits exceed (x100)...");
                                      d.EventParm[1]->setValue(40);
                                    }),
                                    PickTrigger("", Cancel)};
       },
       0, Trigs, Teams, Cells},
      {"Edit chain: -No Action- for action 2 writes position 4 = 0", "Triggers1",
       [](MissionRun&) {
         // Index 0 of the action list is "-No Action-"; choosing it drops action 2's team from the
         // written line.
         return std::vector<Answer>{PickTrigger("chain", Edit), TriggerDialog([](TEFTrigger& d) {
                                      EXPECT_EQ(d.Action[1]->currentText(), "Create Team...");
                                      EXPECT_EQ(d.ActionTeam[1]->currentText(), "guards");
                                      d.Action[1]->setCurrentIndex(0);
                                    }),
                                    PickTrigger("", Cancel)};
       },
       1, {"chain=0,2,0,0,13,-1,5,0,-1,0,22,-1,1,-1,0,-1,-1,-1", Trigs[1]}, Teams, Cells},
      {"Delete alarm, answered Yes: its users keep the name, the AI writes -1", "Triggers1",
       [](MissionRun& m) {
         // The delete confirmation is answered from this queue instead of a real box.
         m.run.messages.answers.push_back(TModalResult::Yes);
         return std::vector<Answer>{PickTrigger("alarm", Delete), PickTrigger("", Cancel)};
       },
       1, {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,-1,-1,4,0,-1,-1"},
       {"guards=1,0,5,5,1,-1,-1,1,E1:2,0", "strike=2,0,7,0,0,-1,-1,1,3TNK:2,1,0:1"}, Cells},
      {"Delete alarm, answered No: nothing", "Triggers1",
       [](MissionRun& m) {
         m.run.messages.answers.push_back(TModalResult::No);
         return std::vector<Answer>{PickTrigger("alarm", Delete), PickTrigger("", Cancel)};
       },
       0, Trigs, Teams, Cells},
      {"New then edit in one loop: two steps; the loop comes back to the new one", "Triggers1",
       [](MissionRun&) {
         // Two steps: OK on the new trigger makes one and OK on its edit another. The loop reopens
         // the picker between them.
         return std::vector<Answer>{
             PickTrigger("", New), TriggerDialog(nullptr),
             [](QWidget* w) {
               // The loop selects the entry of the trigger it just made.
               EXPECT_EQ(w->findChild<QListWidget*>("ListBox1")->currentItem()->text(), "x       USSR");
               Click(w, Edit);
             },
             TriggerDialog([](TEFTrigger& d) {
               d.TriggerName->setText("boom");
               Select(d.Action[0], "Force Trigger...");
               EXPECT_EQ(d.ActionNotebook[0]->currentIndex(), TEFTrigger::TriggerPage);
               // The trigger box is editable, so it can name the trigger being renamed, boom
               // itself.
               d.ActionTrigger[0]->setEditText("boom");
             }),
             PickTrigger("", Cancel)};
       },
       2,
       {"boom=0,2,0,0,0,-1,0,0,-1,0,22,-1,0,-1,0,-1,-1,-1", "chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,2,-1,4,0,-1,-1",
        "alarm=0,2,0,0,1,-1,2,0,-1,0,7,1,-1,-1,0,-1,-1,-1"},
       {"guards=1,0,5,5,1,-1,-1,1,E1:2,0", "strike=2,0,7,0,0,-1,2,1,3TNK:2,1,0:1"}, Cells},
      {"Escape in the picker leaves the loop as Cancel does", "Triggers1",
       [](MissionRun&) {
         // Escape on the list closes the picker as Cancel does, so this single answer is the whole
         // loop.
         return std::vector<Answer>{[](QWidget* w) {
           QTest::keyClick(w->findChild<QListWidget*>("ListBox1"), Qt::Key_Escape);
         }};
       },
       0, Trigs, Teams, Cells},
      {"New team type, OK without changes: the default line", "TeamTypes1",
       [](MissionRun&) {
         // OK with the editor untouched still makes a step: the new X line, listed first.
         return std::vector<Answer>{PickTeam("", New), TeamDialog(nullptr), PickTeam("", Cancel)};
       },
       1, {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,1,-1,-1", "alarm=0,2,0,0,1,-1,2,0,-1,0,7,2,-1,-1,0,-1,-1,-1"},
       {"X=1,0,7,0,0,-1,-1,1,E1:1,0", "guards=1,0,5,5,1,-1,-1,1,E1:2,0", "strike=2,0,7,0,0,-1,1,1,3TNK:2,1,0:1"},
       Cells},
      {"Edit guards, OK: max 5 shows as 2 and is written so", "TeamTypes1",
       [](MissionRun&) {
         // The spin box shows 2 for the file's 5, and OK writes that shown value back, so even an
         // unchanged dialog makes one step.
         return std::vector<Answer>{PickTeam("guards", Edit),
                                    TeamDialog([](TEFTeam& d) { EXPECT_EQ(d.Max->value(), 2); }),
                                    PickTeam("", Cancel)};
       },
       1, Trigs, {"guards=1,0,5,2,1,-1,-1,1,E1:2,0", Teams[1]}, Cells},
      {"Edit guards, Cancel: max stays 5", "TeamTypes1",
       [](MissionRun&) {
         // Cancel writes nothing, so the 5 stays in the text.
         return std::vector<Answer>{PickTeam("guards", Edit), TeamDialog(nullptr, false), PickTeam("", Cancel)};
       },
       0, Trigs, Teams, Cells},
      {"Edit strike: renamed, two riflemen, an order after the first; the trigger follows the rename", "TeamTypes1",
       [](MissionRun&) {
         // Button1 adds one of the selected member per click: two clicks give "  2 Rifle
         // Infantry". Button4 inserts the order after the current row 0 and moves the selection to
         // it.
         return std::vector<Answer>{PickTeam("strike", Edit), TeamDialog([](TEFTeam& d) {
                                      d.TeamName->setText("assault");
                                      EXPECT_EQ(d.TeamMember->currentText(), "Heavy Tank");
                                      d.TeamMember->setCurrentIndex(0);
                                      d.findChild<QPushButton*>("Button1")->click();
                                      d.findChild<QPushButton*>("Button1")->click();
                                      EXPECT_EQ(d.TeamList->item(0)->text(), "  2 Rifle Infantry");
                                      Select(d.Order, "Move to waypoint...");
                                      EXPECT_TRUE(d.NumParm->isVisibleTo(&d));
                                      d.NumParm->setValue(3);
                                      d.Orders->setCurrentRow(0);
                                      d.findChild<QPushButton*>("Button4")->click();
                                      EXPECT_EQ(d.Orders->currentRow(), 1);
                                      EXPECT_EQ(d.Orders->item(1)->text(), "1 Move to waypoint... 3");
                                    }),
                                    PickTeam("", Cancel)};
       },
       1, Trigs, {Teams[0], "assault=2,0,7,0,0,-1,1,2,E1:2,3TNK:2,2,0:1,3:3"}, Cells},
      {"Delete guards, answered Yes: chain's create team writes -1", "TeamTypes1",
       [](MissionRun& m) {
         // The new line for chain and the removal of guards's line are the one step this row
         // expects.
         m.run.messages.answers.push_back(TModalResult::Yes);
         return std::vector<Answer>{PickTeam("guards", Delete), PickTeam("", Cancel)};
       },
       1, {"chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,1,-1,4,-1,-1,-1", "alarm=0,2,0,0,1,-1,2,0,-1,0,7,0,-1,-1,0,-1,-1,-1"},
       {"strike=2,0,7,0,0,-1,1,1,3TNK:2,1,0:1"}, Cells},
  };
  // A fresh editor and scenario per row, so no row sees another's steps; the trace names the row
  // in any failure.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MissionRun m;
    const std::string opened = m.Text();
    // ASSERT, not EXPECT: if the opened text differs from the baseline, every later comparison of
    // the row would be meaningless.
    ASSERT_EQ(Section(opened, "Trigs"), Trigs);
    ASSERT_EQ(Section(opened, "TeamTypes"), Teams);
    RunWith(m.run, row.item, row.answers(m));
    EXPECT_EQ(m.Steps(), row.steps);
    const std::string after = m.Text();
    EXPECT_EQ(Section(after, "Trigs"), row.trigs);
    EXPECT_EQ(Section(after, "TeamTypes"), row.teams);
    EXPECT_EQ(Section(after, "CellTriggers"), row.cells);
    // Undoing every step must give back the opened text byte for byte and clear the modified flag.
    for (size_t i = 0; i < row.steps; ++i) m.run.Trigger("Undo1");
    EXPECT_EQ(m.Text(), opened);
    EXPECT_FALSE(m.form().Scenarios().Current()->Modified());
    // Redo must then rebuild exactly the text the loop produced.
    for (size_t i = 0; i < row.steps; ++i) m.run.Trigger("Redo1");
    EXPECT_EQ(m.Text(), after);
  }
}

// The confirmation counts each kind of user of alarm. The undo item's text names the step, and the
// list window is refilled after the step and after its undo.
TEST(AiMenu, DeletingAUsedTriggerAsksFirstAndTheUndoNameSaysWhat) {
  MissionRun m;
  m.run.messages.answers.push_back(TModalResult::Yes);
  RunWith(m.run, "Triggers1", {PickTrigger("alarm", Delete), PickTrigger("", Cancel)});
  // Exactly one message was recorded, the confirmation; nothing else was shown during the loop.
  ASSERT_EQ(m.run.messages.entries.size(), 1u);
  EXPECT_EQ(m.run.messages.entries[0].text,
            "Trigger alarm is used by 1 team type, 1 trigger, 2 cell triggers, 1 structure and 1 unit. Delete it "
            "anyway? (They keep its name, which then names no trigger.)");
  EXPECT_EQ(m.form().findChild<QAction*>("Undo1")->text(), "&Undo Delete trigger");
  // The list window was refilled after the step.
  EXPECT_EQ(m.ai().TriggerList->List->count(), 1);
  m.run.Trigger("Undo1");
  EXPECT_EQ(m.ai().TriggerList->List->count(), 2);
}

// With no entries, Edit or Delete ends the loop at once, so one answer per loop is enough and no
// step is made.
TEST(AiMenu, EditOrDeleteWithoutEntriesLeaveTheLoop) {
  EditorRun run;
  testutil::WriteFile(run.WorkFile("scempty.ini"), "[Map]\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n");
  ASSERT_TRUE(run.Open("scempty.ini"));
  // Both buttons go through both loops on the same empty scenario.
  for (const char* button : {Edit, Delete}) {
    RunWith(run, "Triggers1", {[button](QWidget* w) {
              EXPECT_EQ(w->findChild<QListWidget*>("ListBox1")->count(), 0);
              Click(w, button);
            }});
    RunWith(run, "TeamTypes1", {PickTeam("", button)});
  }
  EXPECT_EQ(run.form().Scenarios().Current()->History().Count(), 0u);
}

// The editor is filled straight from a parsed trigger, without the picker loop, to check what each
// control shows and what Write gives back.
TEST(AiMenu, TheTriggerEditorShowsWhatTheFileHolds) {
  MissionRun m;
  TEFTrigger& d = *m.ai().TriggerForm;
  TScenario& s = *m.form().Scenarios().CurrentScenario();
  // A file value 3 (not negative) for a speech shows speech 3 and is written as -253.
  TTrigger t("t=2,1,3,1,22,-1,0,12,-1,40,21,-1,-1,3,19,-1,-1,-65535");
  // Error code 0 means the line parsed; with a parse failure, the checks below would test defaults
  // instead.
  ASSERT_EQ(t.ErrorCode, 0);
  d.Fill(t, s);
  EXPECT_EQ(d.TriggerType->currentText(), "constant");
  EXPECT_EQ(d.Owner->currentText(), "Greece");
  EXPECT_EQ(d.EventOp->currentText().toStdString(), "complex     event1 => action1; event2 => action2");
  EXPECT_EQ(d.EventNotebook[0]->currentIndex(), TEFTrigger::ComboPage);
  EXPECT_EQ(d.EventCombo[0]->count(), 7);
  EXPECT_EQ(d.EventCombo[0]->currentText(), "Transport Helicopter");
  EXPECT_EQ(d.EventParm[1]->value(), 40);
  EXPECT_EQ(d.ActionCombo[0]->currentIndex(), 3);
  EXPECT_EQ(d.ActionCombo[1]->count(), 165);
  EXPECT_EQ(d.ActionCombo[1]->currentIndex(), 1);
  TTrigger written = t;
  d.Write(written);
  // Written back, the file's speech 3 becomes -253, while position 18's -65535 is written as it
  // was read.
  EXPECT_EQ(written.Value(14), -253);
  EXPECT_EQ(written.Value(18), -65535);
  // A house list selects USSR when its event is chosen; the team and trigger boxes list the names.
  Select(d.Event[0], "Entered by...");
  EXPECT_EQ(d.EventCombo[0]->currentText(), "USSR");
  // Two entries each: the mission's two team types and its two triggers.
  EXPECT_EQ(d.ActionTeam[0]->count(), 2);
  EXPECT_EQ(d.ActionTrigger[1]->count(), 2);
  // With position 4 = 0, action 2 shows "-No Action-" whatever position 15 holds.
  TTrigger noSecond("t=0,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,19,-1,-1,-1");
  d.Fill(noSecond, s);
  EXPECT_EQ(d.Action[1]->currentIndex(), 0);
  EXPECT_EQ(d.ActionNotebook[1]->currentIndex(), TEFTrigger::EmptyPage);
}

// Each path that brings up a list window should select the named entry in it, with its details in
// the memo beside the list.
TEST(AiMenu, ListWindowsComeUpAtTheNamedItem) {
  MissionRun m;
  TAiWindows& w = m.ai();
  // From an object dialog's button, as the structure dialog's SpeedButton1 does.
  auto* building = m.form().Editing().ObjectDialog(TObjectKind::Building);
  ASSERT_NE(building, nullptr);
  ASSERT_TRUE(static_cast<bool>(building->showTrigger));
  // "ALA" selects alarm, so the name is matched by prefix without regard to case.
  building->showTrigger("ALA");
  EXPECT_TRUE(w.TriggerList->isVisible());
  EXPECT_EQ(w.TriggerList->List->currentItem()->text(), "alarm   USSR");
  EXPECT_TRUE(w.TriggerList->Memo->toPlainText().startsWith("Name:      alarm\nOwner:     USSR\n"));
  EXPECT_TRUE(w.TriggerList->Memo->toPlainText().contains("Linked to: CellTriggers - 2\n           Buildings - 1"));
  // An empty name only brings the window up.
  w.TriggerList->List->setCurrentRow(0);
  // The row set just before stays current: an empty name selects nothing.
  m.form().Ai().ShowTriggerByName("");
  EXPECT_EQ(w.TriggerList->List->currentRow(), 0);
  // The trigger picker's Teams button brings up the team list window.
  w.TriggerPicker->Fill(m.form().Scenarios().CurrentScenario());
  w.TriggerPicker->OtherButton->click();
  EXPECT_TRUE(w.TeamList->isVisible());
  // The trigger editor's button beside action 1's team.
  w.TeamList->List->setCurrentRow(0);
  TEFTrigger& d = *w.TriggerForm;
  d.Fill(*ai::ResolveTrigger(*m.form().Scenarios().CurrentScenario(), "alarm"), *m.form().Scenarios().CurrentScenario());
  d.findChild<QToolButton*>("SpeedButton3")->click();
  EXPECT_EQ(w.TeamList->List->currentItem()->text(), "strike  USSR");
  EXPECT_TRUE(w.TeamList->Memo->toPlainText().endsWith("Linked triggers: alarm"));
  // A double click in the cell trigger list.
  m.form().Modes().SetMode(TEditMode::CellTriggers);
  // The cell trigger list has a single row, although two cells name alarm.
  QListWidget* cells = m.form().Modes().ListBox(10);
  ASSERT_EQ(cells->count(), 1);
  cells->setCurrentRow(0);
  w.TriggerList->List->setCurrentRow(1);
  // The signal is emitted directly, as a real double click would emit it, without any mouse
  // events.
  emit cells->itemDoubleClicked(cells->item(0));
  EXPECT_EQ(w.TriggerList->List->currentItem()->text(), "alarm   USSR");
}

// A name longer than the box allows to be typed survives Fill and Write unchanged, while typing
// stops at eight characters.
TEST(AiMenu, TheTeamEditorsTriggerBoxKeepsALongName) {
  MissionRun m;
  TEFTeam& d = *m.ai().TeamForm;
  TTeamType team("t=1,0,7,0,0,-1,-1,1,E1:1,0");
  team.TriggerName = "averylongtrigger";
  d.Fill(team, *m.form().Scenarios().CurrentScenario());
  EXPECT_EQ(d.Trigger->currentText(), "averylongtrigger");
  TTeamType written = team;
  d.Write(written);
  EXPECT_EQ(written.TriggerName, "averylongtrigger");
  // Typing is held to 8 characters.
  d.Fill(TTeamType("t=1,0,7,0,0,-1,-1,1,E1:1,0"), *m.form().Scenarios().CurrentScenario());
  d.Trigger->lineEdit()->clear();
  QTest::keyClicks(d.Trigger->lineEdit(), "abcdefghijk");
  // "abcdefghijk" is cut to its first eight letters.
  EXPECT_EQ(d.Trigger->currentText(), "abcdefgh");
}
