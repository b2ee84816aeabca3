// The dialogs and the results window for many objects at once: mass edit, replace type, select by
// description, find and its results. Each is filled from a small scenario's document and its
// selection; the tests change a field, press OK and check what the dialog gives back and what the
// edit made of it in the saved text, undo included.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestUtil.h"
#include "SmallSelectionScenario.h"
#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "dialogs/FindForm.h"
#include "dialogs/FindResultsForm.h"
#include "dialogs/MassEditForm.h"
#include "dialogs/ReplaceTypeForm.h"
#include "dialogs/SelectQueryForm.h"
#include "edit/FindObjects.h"
#include "edit/ScenarioDocument.h"
#include "edit/Selection.h"
#include "edit/SelectionEdits.h"
#include "scenario/HouseObjects.h"
#include "scenario/Scenario.h"

namespace {

// Short aliases for the object kinds, so that the object lists given to Select and the expected
// kinds below stay on one line each.
constexpr int32_t B = TObjectKind::Building, U = TObjectKind::Unit, I = TObjectKind::Infantry,
                  C = TObjectKind::CellTrigger, W = TObjectKind::WayPoint;

using guitest::SmallSelectionText;

// The members are built in the order declared. The sink records messages before the scoped hook
// points at it, and the document is destroyed first, while messages are still being caught.
struct SmallDoc {
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TScenarioDocument> doc;

  SmallDoc() {
    auto scenario = std::make_unique<TScenario>("small.ini");
    // The scenario is filled from the shared small text before the document takes ownership of it,
    // so every SmallDoc starts from the same content and can be edited without touching another
    // test.
    scenario->GetIni(SmallSelectionText);
    doc = std::make_unique<TScenarioDocument>(std::move(scenario));
  }
  TScenario& s() { return doc->Scenario(); }
  // Walks the objects of one kind with NextObject, starting the cursor at -1, and returns the
  // first one at (x, y) whose Cell is not negative. A miss records a non-fatal failure and returns
  // nullptr, so the test goes on.
  TMapObject* At(int32_t kind, int32_t x, int32_t y) {
    int32_t i = -1;
    while (TIniObject* o = s().NextObject(kind, i))
      if (auto* m = static_cast<TMapObject*>(o); m->X == x && m->Y == y && m->Cell >= 0) return m;
    ADD_FAILURE() << "no object of kind " << kind << " at " << x << "," << y;
    return nullptr;
  }
  // Looks up each object by kind and position and replaces the document's selection with them in
  // the order given. A failed lookup puts nullptr into the list after its failure has been
  // recorded.
  void Select(std::initializer_list<std::tuple<int32_t, int32_t, int32_t>> objects) {
    std::vector<TMapObject*> list;
    for (auto [kind, x, y] : objects) list.push_back(At(kind, x, y));
    doc->Selection().Set(list);
  }
};

// The records of a section of a saved text, each ended by CR LF.
std::string Section(const std::string& text, const std::string& name) {
  const std::string head = "[" + name + "]\r\n";
  const size_t at = text.find(head);
  // A missing section gives an empty string, so comparing two missing sections counts as equal.
  if (at == std::string::npos) return "";
  const size_t start = at + head.size();
  // Takes everything up to and including the CR LF before the next header. The loop then trims
  // trailing blank lines. For example, "0=a\r\n\r\n[X]" gives "0=a\r\n\r\n" and then "0=a\r\n".
  std::string body = text.substr(start, text.find("\r\n[", start) + 2 - start);
  while (body.size() >= 4 && body.compare(body.size() - 4, 4, "\r\n\r\n") == 0) body.resize(body.size() - 2);
  return body;
}

// Runs the dialog modally; `answer` fills it, then OK (or Cancel) is clicked. The dialog's result.
int RunDialog(QDialog& dialog, std::function<void()> answer, bool ok = true) {
  // The answer is registered before exec, because exec blocks until the dialog closes. The
  // callback checks that the modal window is this dialog, fills it and clicks the button found by
  // its object name.
  guitest::AnswerModal([&dialog, answer, ok](QWidget* w) {
    EXPECT_EQ(w, &dialog);
    answer();
    QTest::mouseClick(dialog.findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn"), Qt::LeftButton);
  });
  return dialog.exec();
}

// The text the forms show in a field where the selected objects hold different values.
const QString Several = "(several)";

}  // namespace

TEST(MassEditForm, ShowsSeveralWhereValuesDifferAndWritesOnlyTheChangedField) {
  SmallDoc d;
  // Two structures and two units are selected, and the infantry is not.
  d.Select({{B, 20, 10}, {B, 30, 10}, {U, 10, 5}, {U, 15, 5}});
  const std::string before = d.doc->SavedText();
  TMassEditForm form;
  form.Fill(*d.doc);
  // Every field differs among the four except Rebuild (0 for both structures).
  EXPECT_EQ(form.House->currentText(), Several);
  // This is one entry more than in the next test, where the house is shared, because the
  // "(several)" entry is added only when values differ.
  EXPECT_EQ(form.House->count(), 21);
  EXPECT_EQ(form.Strength->text(), Several);
  EXPECT_EQ(form.Facing->text(), Several);
  EXPECT_EQ(form.Mission->currentText(), Several);
  EXPECT_EQ(form.Trigger->currentText(), Several);
  EXPECT_EQ(form.Sellable->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(form.Rebuild->checkState(), Qt::Unchecked);
  for (QWidget* w : std::initializer_list<QWidget*>{form.House, form.Strength, form.Facing, form.Mission, form.Trigger,
                                                    form.Sellable, form.Rebuild})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

  // Only Strength is touched, so Changes must carry that field alone, and the other fields stay
  // unset.
  ASSERT_EQ(RunDialog(form, [&] { form.Strength->setValue(200); }), QDialog::Accepted);
  const selection::TFieldChanges changes = form.Changes();
  EXPECT_EQ(changes.Strength, 200);
  EXPECT_FALSE(changes.House || changes.Facing || changes.Mission || changes.Trigger || changes.Sellable ||
               changes.Rebuild);
  // MassEdit returns the number of objects it wrote, here all four selected.
  EXPECT_EQ(selection::MassEdit(*d.doc, changes), 4);
  const std::string after = d.doc->SavedText();
  // Only the strength column changes. The cells follow y*128+x, so (20,10) is 1300 and (30,10) is
  // 1310.
  EXPECT_EQ(Section(after, "STRUCTURES"),
            "0=Greece,FACT,200,1300,0,None,1,0\r\n1=USSR,POWR,200,1310,0,None,0,0\r\n");
  EXPECT_EQ(Section(after, "UNITS"), "0=Greece,2TNK,200,650,64,Guard,alarm\r\n1=USSR,3TNK,200,655,128,Hunt,None\r\n");
  EXPECT_EQ(Section(after, "INFANTRY"), Section(before, "INFANTRY"));
  // A single undo takes back all four edits, and redo gives the same text again.
  ASSERT_TRUE(d.doc->Undo());
  EXPECT_EQ(d.doc->SavedText(), before);
  ASSERT_TRUE(d.doc->Redo());
  EXPECT_EQ(d.doc->SavedText(), after);
}

TEST(MassEditForm, SharedValuesShowAndFieldsNoObjectHasAreOff) {
  SmallDoc d;
  // A unit and a foot soldier: both Greece, 256 and Guard, facing and trigger differ; no sellable or
  // rebuild.
  d.Select({{U, 10, 5}, {I, 4, 7}});
  TMassEditForm form;
  form.Fill(*d.doc);
  EXPECT_EQ(form.House->currentText(), "Greece");
  // The house is shared, so there is no "(several)" entry.
  EXPECT_EQ(form.House->count(), 20);
  EXPECT_EQ(form.Strength->value(), 256);
  EXPECT_EQ(form.Strength->text(), "256");
  EXPECT_EQ(form.Mission->currentText(), "Guard");
  EXPECT_FALSE(form.Sellable->isEnabled());
  EXPECT_FALSE(form.Rebuild->isEnabled());
  // Choosing the shared value again, or "(several)" again, changes nothing.
  form.Trigger->setEditText("boom");
  form.Trigger->setEditText(Several);
  form.Mission->setCurrentIndex(form.Mission->findText("Hunt"));
  form.Facing->setValue(32);
  // The spin box's minimum is shown as "(several)", so setting it there takes back the facing
  // change.
  form.Facing->setValue(form.Facing->minimum());
  EXPECT_EQ(form.Facing->text(), Several);
  // Picking the house all the selected objects already share is not a change.
  form.House->setCurrentIndex(form.House->findText("Greece"));
  const selection::TFieldChanges changes = form.Changes();
  EXPECT_EQ(changes.Mission, MissionNames.IndexByName("Hunt"));
  EXPECT_FALSE(changes.House || changes.Strength || changes.Trigger || changes.Facing);
  EXPECT_EQ(selection::MassEdit(*d.doc, changes), 2);
  const std::string after = d.doc->SavedText();
  // Only the first unit is selected and changes. The second unit was already Hunt and is not
  // selected.
  EXPECT_EQ(Section(after, "UNITS"), "0=Greece,2TNK,256,650,64,Hunt,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n");
  EXPECT_EQ(Section(after, "INFANTRY"), "0=Greece,E1,256,900,1,Hunt,0,None\r\n");

  // A cell trigger alone: only the trigger applies; a new trigger is written, an empty one is "None"
  // (which the cell trigger refuses: it keeps its own).
  SmallDoc c;
  // The cell trigger sits at (104,7), which is cell 7*128+104 = 1000.
  c.Select({{C, 104, 7}});
  TMassEditForm cell;
  cell.Fill(*c.doc);
  for (QWidget* w : std::initializer_list<QWidget*>{cell.House, cell.Strength, cell.Facing, cell.Mission,
                                                    cell.Sellable, cell.Rebuild})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(cell.Trigger->isEnabled());
  // A cell trigger shows its own trigger, since it is the only object selected.
  EXPECT_EQ(cell.Trigger->currentText(), "alarm");
  ASSERT_EQ(RunDialog(cell, [&] { cell.Trigger->setEditText("boom"); }), QDialog::Accepted);
  const selection::TFieldChanges trigger = cell.Changes();
  EXPECT_EQ(trigger.Trigger, "boom");
  EXPECT_FALSE(trigger.House || trigger.Strength || trigger.Facing || trigger.Mission || trigger.Sellable ||
               trigger.Rebuild);
  EXPECT_EQ(selection::MassEdit(*c.doc, trigger), 1);
  // The record's key is the cell, 1000, and the new trigger name is written after it.
  EXPECT_EQ(Section(c.doc->SavedText(), "CellTriggers"), "1000=boom\r\n");
}

TEST(MassEditForm, CancelChangesNothing) {
  SmallDoc d;
  d.Select({{B, 20, 10}, {B, 30, 10}});
  const std::string before = d.doc->SavedText();
  TMassEditForm form;
  form.Fill(*d.doc);
  // Checking Sellable before Cancel must not reach the document, and Modified stays false.
  EXPECT_EQ(RunDialog(form, [&] { form.Sellable->setCheckState(Qt::Checked); }, false), QDialog::Rejected);
  EXPECT_EQ(d.doc->SavedText(), before);
  EXPECT_FALSE(d.doc->Modified());
}

TEST(ReplaceTypeForm, OffersTheSelectedKindsAndGivesTheChosenType) {
  SmallDoc d;
  d.Select({{B, 20, 10}, {B, 30, 10}, {U, 10, 5}, {I, 4, 7}, {W, 80, 15}});
  const std::string before = d.doc->SavedText();
  TReplaceTypeForm form;
  // Fill returns true because at least one selected kind has types.
  ASSERT_TRUE(form.Fill(*d.doc));
  // Waypoints have no types; the kind with the most selected objects comes first chosen.
  ASSERT_EQ(form.KindBox->count(), 3);
  EXPECT_EQ(form.KindBox->itemText(0), "Structures");
  EXPECT_EQ(form.KindBox->itemText(1), "Units");
  EXPECT_EQ(form.KindBox->itemText(2), "Infantry");
  // Structures are chosen first because they have the most selected objects, two against one unit
  // and one soldier.
  EXPECT_EQ(form.Kind(), B);
  EXPECT_EQ(form.CountLabel->text(), "2 structures selected");
  EXPECT_EQ(form.Type(), -1);  // FACT and POWR: no shared type
  // The type list holds every type of the chosen kind, not only the selected ones.
  EXPECT_EQ(form.TypeBox->count(), selection::TypeCount(B));

  const int32_t heavy = UnitTypes.IndexByID("2TNK"), mammoth = UnitTypes.IndexByID("4TNK");
  ASSERT_EQ(RunDialog(form,
                      [&] {
                        // Switching the kind refills the type list and chooses the one selected
                        // unit's type.
                        form.KindBox->setCurrentIndex(1);
                        // The one selected unit's type is chosen first.
                        EXPECT_EQ(form.Type(), heavy);
                        EXPECT_EQ(form.TypeBox->currentText().toStdString(), UnitTypes.Name(heavy));
                        form.TypeBox->setCurrentIndex(form.TypeBox->findText(QString::fromStdString(UnitTypes.Name(mammoth))));
                      }),
            QDialog::Accepted);
  EXPECT_EQ(form.Kind(), U);
  EXPECT_EQ(form.Type(), mammoth);
  // Only the selected unit of the chosen kind is replaced. The USSR tank was not selected.
  EXPECT_EQ(selection::ReplaceType(*d.doc, form.Kind(), form.Type()).Replaced, 1);
  EXPECT_EQ(Section(d.doc->SavedText(), "UNITS"),
            "0=Greece,4TNK,256,650,64,Guard,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n");
  ASSERT_TRUE(d.doc->Undo());
  EXPECT_EQ(d.doc->SavedText(), before);

  // Nothing with types selected: nothing to offer, OK is off.
  d.Select({{W, 80, 15}, {C, 104, 7}});
  EXPECT_FALSE(form.Fill(*d.doc));
  EXPECT_EQ(form.Kind(), 0);
  EXPECT_FALSE(form.findChild<QPushButton*>("OKBtn")->isEnabled());
}

TEST(ReplaceTypeForm, TypeEntriesNameTypesAsTheObjectListsDo) {
  struct Case {
    int32_t kind;
    int32_t count;
    std::function<std::string(int)> text;
  };
  // Overlays and terrain are named by their ID, while the other kinds use the display name. Base
  // shares the building list.
  const std::vector<Case> cases = {
      {TObjectKind::Overlay, 25, [](int t) { return OverlayTypes.ID(t); }},
      {TObjectKind::Terrain, 35, [](int t) { return TerrainTypes.ID(t); }},
      {B, 87, [](int t) { return BuildingTypes.Name(t); }},
      {TObjectKind::Base, 87, [](int t) { return BuildingTypes.Name(t); }},
      {U, 22, [](int t) { return UnitTypes.Name(t); }},
      {TObjectKind::Vessel, 7, [](int t) { return VesselTypes.Name(t); }},
      {I, 26, [](int t) { return InfantryTypes.Name(t); }},
  };
  for (const Case& c : cases) {
    const std::vector<TTypeEntry> entries = TypeEntries(c.kind, nullptr);
    ASSERT_EQ(static_cast<int32_t>(entries.size()), c.count) << c.kind;
    for (const TTypeEntry& e : entries) EXPECT_EQ(e.Text, c.text(e.Type)) << c.kind << " " << e.Type;
    // The last entry's type is one less than the count, which the counts in the cases rely on.
    EXPECT_EQ(entries.back().Type, c.count - 1) << c.kind;
  }
  // Kinds without types give empty lists, which is why the replace-type form leaves them out.
  EXPECT_TRUE(TypeEntries(W, nullptr).empty());
  EXPECT_TRUE(TypeEntries(C, nullptr).empty());
}

TEST(SelectQueryForm, GivesTheDescribedQuery) {
  SmallDoc d;
  TSelectQueryForm form;
  form.Fill(*d.doc);
  // No block marked: the whole map only.
  EXPECT_FALSE(form.InBlock->isEnabled());
  EXPECT_TRUE(form.WholeMap->isChecked());
  // The type list stays off while no single kind is chosen.
  EXPECT_FALSE(form.TypeBox->isEnabled());
  EXPECT_EQ(form.TriggerBox->findText("boom"), 3);

  ASSERT_EQ(RunDialog(form,
                      [&] {
                        form.KindBox->setCurrentIndex(form.KindBox->findText("Units"));
                        form.HouseBox->setCurrentIndex(form.HouseBox->findText("USSR"));
                      }),
            QDialog::Accepted);
  // Fields left as they were come back as -1 or an empty string, meaning they are not part of the
  // query.
  TObjectQuery q = form.Query();
  EXPECT_EQ(q.Kinds, U);
  EXPECT_EQ(q.Type, -1);
  EXPECT_EQ(q.House, HouseNames.IndexByName("USSR"));
  EXPECT_EQ(q.Trigger, "");
  EXPECT_EQ(q.Mission, -1);
  EXPECT_FALSE(q.InRect);
  // Of the two units, only the one at (15,5) belongs to USSR.
  std::vector<TMapObject*> found = MatchingObjects(d.s(), q);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], d.At(U, 15, 5));

  // A kind without missions: the mission list is off and asks nothing; a type of the kind narrows.
  form.MissionBox->setCurrentIndex(form.MissionBox->findText("Hunt"));
  form.KindBox->setCurrentIndex(form.KindBox->findText("Structures"));
  EXPECT_FALSE(form.MissionBox->isEnabled());
  EXPECT_TRUE(form.TypeBox->isEnabled());
  form.TypeBox->setCurrentIndex(form.TypeBox->findText(QString::fromStdString(BuildingTypes.Name(BuildingTypes.IndexByID("POWR")))));
  q = form.Query();
  EXPECT_EQ(q.Kinds, B);
  EXPECT_EQ(q.Mission, -1);
  EXPECT_EQ(q.Type, BuildingTypes.IndexByID("POWR"));
  found = MatchingObjects(d.s(), q);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], d.At(B, 30, 10));

  // A marked block is offered and chosen: any kind with the trigger "alarm" inside it.
  d.doc->View().BlockSelected = true;
  d.doc->View().BlockStart = {12, 8};
  d.doc->View().BlockEnd = {0, 0};
  // Filling again with a marked block enables the block choice and checks it.
  form.Fill(*d.doc);
  EXPECT_TRUE(form.InBlock->isChecked());
  // Index 0 of the kind list stands for every selectable kind, and index 0 of the house list
  // stands for any house.
  form.KindBox->setCurrentIndex(0);
  form.HouseBox->setCurrentIndex(0);
  form.TriggerBox->setCurrentIndex(form.TriggerBox->findText("alarm"));
  q = form.Query();
  EXPECT_EQ(q.Kinds, SelectableKinds);
  EXPECT_EQ(q.Type, -1);
  EXPECT_EQ(q.Trigger, "alarm");
  EXPECT_TRUE(q.InRect);
  EXPECT_EQ(q.Rect.X1, 0);
  EXPECT_EQ(q.Rect.Y1, 0);
  EXPECT_EQ(q.Rect.X2, 12);
  EXPECT_EQ(q.Rect.Y2, 8);
  found = MatchingObjects(d.s(), q);
  ASSERT_EQ(found.size(), 1u);  // the cell trigger at (104,7) is outside
  EXPECT_EQ(found[0], d.At(U, 10, 5));
  // With the whole map, the cell trigger at (104,7) matches as well, which gives two.
  form.WholeMap->setChecked(true);
  EXPECT_EQ(MatchingObjects(d.s(), form.Query()).size(), 2u);
}

TEST(FindForm, GivesTheQueryAndWantsAText) {
  TFindForm form;
  EXPECT_FALSE(form.Ok->isEnabled());
  // Spaces alone count as no text, so OK stays off.
  form.TextEdit->setText("   ");
  EXPECT_FALSE(form.Ok->isEnabled());
  ASSERT_EQ(RunDialog(form,
                      [&] {
                        form.ByBox->setCurrentIndex(form.ByBox->findText("Trigger"));
                        form.TextEdit->setText(" alarm ");
                      }),
            QDialog::Accepted);
  // Query trims the text, so " alarm " becomes "alarm".
  TFindQuery q = form.Query();
  EXPECT_EQ(q.By, TFindBy::Trigger);
  EXPECT_EQ(q.Text, "alarm");
  // SetQuery fills both fields, and OK turns on because the text is not blank.
  form.SetQuery({TFindBy::Cell, "10,5"});
  EXPECT_EQ(form.ByBox->currentText(), "Cell");
  EXPECT_EQ(form.TextEdit->text(), "10,5");
  EXPECT_TRUE(form.Ok->isEnabled());
  q = form.Query();
  EXPECT_EQ(q.By, TFindBy::Cell);
  EXPECT_EQ(q.Text, "10,5");
}

TEST(FindResultsForm, ListsMatchesActivatesThemAndFollowsTheDocument) {
  SmallDoc d;
  TFindResultsForm form;
  std::vector<TMapObject*> activated;
  form.onActivate = [&](const TFindMatch& m) { activated.push_back(m.Object); };
  // The query is in capitals while the triggers are lower case, so the search ignores case.
  const TFindQuery query{TFindBy::Trigger, "ALARM"};
  form.ShowResults(d.s(), query, false);
  EXPECT_TRUE(form.isVisible());
  // The unit at row 5 comes before the cell trigger at row 7; the rows say what FindObjects says.
  const std::vector<TFindMatch> expected = FindObjects(d.s(), query);
  ASSERT_EQ(expected.size(), 2u);
  ASSERT_EQ(form.List->topLevelItemCount(), 2);
  TMapObject* tank = d.At(U, 10, 5);
  TMapObject* cell = d.At(C, 104, 7);
  EXPECT_EQ(expected[0].Object, tank);
  EXPECT_EQ(expected[1].Object, cell);
  for (int r = 0; r < 2; ++r) {
    const QTreeWidgetItem* row = form.List->topLevelItem(r);
    // Each row shows the kind name, the cell position and the description of its match, as
    // FindObjects gives them.
    EXPECT_EQ(row->text(0).toStdString(), KindName(expected[static_cast<size_t>(r)].Kind));
    EXPECT_EQ(row->text(1).toStdString(), CellPosition(expected[static_cast<size_t>(r)].Cell));
    EXPECT_EQ(row->text(2).toStdString(), expected[static_cast<size_t>(r)].Description);
  }
  EXPECT_EQ(form.List->topLevelItem(0)->text(0), "unit");
  EXPECT_EQ(form.List->topLevelItem(1)->text(1), "(104, 7)");
  EXPECT_EQ(form.Summary->text(), "2 matches");
  EXPECT_TRUE(activated.empty());

  // Next and Previous wrap around; each activates its match and makes its row current.
  QTest::mouseClick(form.NextButton, Qt::LeftButton);
  QTest::mouseClick(form.NextButton, Qt::LeftButton);
  QTest::mouseClick(form.NextButton, Qt::LeftButton);
  QTest::mouseClick(form.PreviousButton, Qt::LeftButton);
  EXPECT_EQ(activated, (std::vector<TMapObject*>{tank, cell, tank, cell}));
  EXPECT_EQ(form.Results().Current(), 1);
  EXPECT_EQ(form.List->currentItem(), form.List->topLevelItem(1));

  // Enter on a row activates that row's match.
  activated.clear();
  form.List->setCurrentItem(form.List->topLevelItem(0));
  QTest::keyClick(form.List, Qt::Key_Return);
  EXPECT_EQ(activated, std::vector<TMapObject*>{tank});
  EXPECT_EQ(form.Results().Current(), 0);

  // After a change of the document the list follows it, and after the undo again.
  d.doc->Selection().Set({tank});
  selection::TFieldChanges none;
  none.Trigger = "None";
  ASSERT_EQ(selection::MassEdit(*d.doc, none), 1);
  form.Refresh(d.s());
  ASSERT_EQ(form.List->topLevelItemCount(), 1);
  EXPECT_EQ(form.List->topLevelItem(0)->text(1), "(104, 7)");
  // The summary uses the singular for one match.
  EXPECT_EQ(form.Summary->text(), "1 match");
  ASSERT_TRUE(d.doc->Undo());
  form.Refresh(d.s());
  EXPECT_EQ(form.List->topLevelItemCount(), 2);

  // No matches: Next and Previous do nothing.
  activated.clear();
  form.ShowResults(d.s(), {TFindBy::Trigger, "nothing"}, false);
  EXPECT_EQ(form.List->topLevelItemCount(), 0);
  EXPECT_EQ(form.Summary->text(), "No matches.");
  // Next and Previous return false when there is nothing to move to.
  EXPECT_FALSE(form.Next());
  EXPECT_FALSE(form.Previous());
  EXPECT_TRUE(activated.empty());
}
