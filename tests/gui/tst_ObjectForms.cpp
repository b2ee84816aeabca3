// The object property dialogs: filled from an object, the edited copy they give back, and the base
// plan's priorities.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "dialogs/ObjectForms.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "graphics/GrData.h"
#include "scenario/HouseObjects.h"
#include "scenario/Scenario.h"

using guitest::EditorRun;

TEST(ObjectForms, FilledFromTheObjectAndGivenBackEdited) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TScenario& s = *run.form().Scenarios().CurrentScenario();
  // ObjectDialog gives one dialog per kind, and the same unit dialog is filled again below, so
  // each Fill must replace all that the previous one showed.
  TEFObject& unit = *run.form().Editing().ObjectDialog(TObjectKind::Unit);
  // A strength beyond the spin's range shows the nearest bound and is written back with it.
  TUnit jeep(5 * 128 + 6, MissionNames.IndexByName("Hunt"), 64, "a_long_trigger_name", 500, 3,
             UnitTypes.IndexByID("JEEP"));
  // The cell 5 * 128 + 6 = 646 shows as X 6 and Y 5, so a row holds 128 cells.
  unit.Fill(jeep, s, run.cache());
  EXPECT_EQ(unit.windowTitle(), "Unit properties");
  EXPECT_EQ(unit.House->count(), 20);
  EXPECT_EQ(unit.House->currentIndex(), 3);
  EXPECT_EQ(unit.Structure->currentText().toStdString(), UnitTypes.Name(jeep.Type));
  // The 500 given above is beyond the spin's range, so the spin shows 256 instead.
  EXPECT_EQ(unit.Health->value(), 256);
  EXPECT_EQ(unit.X->value(), 6);
  EXPECT_EQ(unit.Y->value(), 5);
  EXPECT_EQ(unit.Mission->currentText(), "Hunt");
  EXPECT_GE(unit.Trigger->findText("None"), 0);
  EXPECT_EQ(unit.Trigger->currentText(), "a_long_trigger_name");
  auto edited = unit.Edited();
  EXPECT_EQ(static_cast<TUnit&>(*edited).Strength, 256);
  EXPECT_EQ(static_cast<TUnit&>(*edited).Trigger, "a_long_trigger_name");
  // A name in the game's 8-bit characters comes back with the same bytes.
  const std::string accented = "Zo\xEB_gate";
  jeep.Trigger = accented;
  unit.Fill(jeep, s, run.cache());
  // The combo reads each byte as one Latin-1 character, and Edited turns the text back into the
  // very same bytes.
  EXPECT_EQ(unit.Trigger->currentText(), QString::fromLatin1("Zo\xEB_gate"));
  EXPECT_EQ(static_cast<TUnit&>(*unit.Edited()).Trigger, accented);
  // Clearing the trigger stores "None".
  unit.Trigger->setEditText("");
  unit.Y->setValue(9);
  edited = unit.Edited();
  EXPECT_EQ(static_cast<TUnit&>(*edited).Trigger, "None");
  // Only Y changed, so the cell becomes 9 * 128 + 6 = 1158 with X still 6.
  EXPECT_EQ(edited->Cell, 9 * 128 + 6);

  // Structures: sellable and rebuild; the structure and infantry dialogs take 8 typed characters.
  TEFObject& building = *run.form().Editing().ObjectDialog(TObjectKind::Building);
  TBuilding powr(300, 1, 0, 0, "None", 200, 2, BuildingTypes.IndexByID("POWR"));
  building.Fill(powr, s, run.cache());
  EXPECT_TRUE(building.Rebuild->isChecked());
  EXPECT_FALSE(building.Sellable->isChecked());
  building.Sellable->setChecked(true);
  edited = building.Edited();
  EXPECT_EQ(static_cast<TBuilding&>(*edited).Sellable, 1);
  EXPECT_EQ(static_cast<TBuilding&>(*edited).Rebuild, 1);
  QLineEdit* line = building.Trigger->lineEdit();
  line->clear();
  QTest::keyClicks(line, "abcdefghijk");
  // Of the eleven keys typed, the first eight are kept and the last three are dropped.
  EXPECT_EQ(line->text(), "abcdefgh");

  // Infantry: the position in the cell.
  TEFObject& infantry = *run.form().Editing().ObjectDialog(TObjectKind::Infantry);
  TInfantry rifle(400, 3, 0, 0, "None", 256, 2, InfantryTypes.IndexByID("E1"));
  infantry.Fill(rifle, s, run.cache());
  EXPECT_TRUE(infantry.Corners[3]->isChecked());
  infantry.Corners[4]->setChecked(true);
  // The index of the checked Corners button becomes SubPosition.
  EXPECT_EQ(static_cast<TInfantry&>(*infantry.Edited()).SubPosition, 4);
}

TEST(ObjectForms, ATypeWithoutAPictureIsShownUnselectedAndKept) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEFObject& unit = *run.form().Editing().ObjectDialog(TObjectKind::Unit);
  // A type the list cannot show (no row of the table; the demo data has a picture or placeholder for
  // every row).
  const int32_t missing = 40;
  ASSERT_FALSE(run.cache().UnitExists(missing));
  TUnit odd(500, 0, 0, "None", 256, 2, missing);
  unit.Fill(odd, *run.form().Scenarios().CurrentScenario(), run.cache());
  // Index -1 means no row is selected, since type 40 has no row in the list.
  EXPECT_EQ(unit.Structure->currentIndex(), -1);
  // Edited keeps the type it was filled with and does not take one from the list.
  EXPECT_EQ(unit.Edited()->Type, missing);
}

TEST(ObjectForms, ABasePriorityTakesThatPlaceInThePlan) {
  EditorRun run;
  // The four base records have priorities 000 to 003 in the order they are written.
  testutil::WriteFile(run.WorkFile("scbase.ini"),
                      "[Basic]\r\nName=Base\r\n[Map]\r\nTheater=TEMPERATE\r\n[Base]\r\nPlayer=Greece\r\nCount=4\r\n"
                      "000=FACT,1000\r\n001=POWR,1005\r\n002=PROC,1010\r\n003=WEAP,1015\r\n");
  ASSERT_TRUE(run.Open("scbase.ini"));
  TScenarioDocument& d = *run.form().Scenarios().Current();
  TScenario& s = d.Scenario();
  TMapObject* weap = edits::FindAt(s, 1015, 0, TObjectKind::Base);
  ASSERT_NE(weap, nullptr);
  TEFObject& base = *run.form().Editing().ObjectDialog(TObjectKind::Base);
  base.Fill(*weap, s, run.cache());
  EXPECT_EQ(base.windowTitle(), "Base object properties");
  // WEAP is record 003, so the dialog shows priority 3.
  EXPECT_EQ(base.PriorityBox->value(), 3);
  base.PriorityBox->setValue(1);
  const std::string before = d.SavedText();
  // EditBaseEntry moves the entry to the new priority and shifts the entries between the old and
  // new places down by one.
  edits::EditBaseEntry(d, "Edit base entry", weap, base.Edited(), base.Priority());
  const std::string text = d.SavedText();
  for (const char* record : {"000=FACT,1000\r\n", "001=WEAP,1015\r\n", "002=POWR,1005\r\n", "003=PROC,1010\r\n"})
    EXPECT_NE(text.find(record), std::string::npos) << record;
  // The whole reordering is a single undo step, so one Undo brings back the exact text from
  // before.
  EXPECT_EQ(d.History().Count(), 1u);
  d.Undo();
  EXPECT_EQ(d.SavedText(), before);
}
