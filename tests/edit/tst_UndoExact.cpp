// Undo is exact: on a busy demo scenario with the real pictures, every gesture, block command and
// dialog write-back undoes to the very text the scenario had before it and redoes to the text it had
// after it, and the object lists stay in order after every step.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "DemoRig.h"
#include "edit/FindObjects.h"
#include "edit/ObjectCopy.h"
#include "edit/ScenarioEdits.h"
#include "edit/Selection.h"
#include "edit/SelectionEdits.h"
#include "graphics/GrData.h"
#include "scenario/HouseObjects.h"
#include "scenario/ImageCachePictures.h"
#include "scenario/MapObjects.h"

using namespace edittest;

namespace {

using BusyRig = TDemoRig;

// Both lists hold the same objects, each sorted by its key.
::testing::AssertionResult ListsInOrder(const TScenario& s) {
  if (s.Objects.Count() != s.Search.Count()) return ::testing::AssertionFailure() << "the lists differ in size";
  for (int32_t i = 1; i < s.Objects.Count(); ++i)
    if (s.Objects.Object(i - 1)->SortKey > s.Objects.Object(i)->SortKey)
      return ::testing::AssertionFailure() << "Objects out of order at " << i;
  for (int32_t i = 1; i < s.Search.Count(); ++i)
    if (s.Search.Object(i - 1)->SearchKey > s.Search.Object(i)->SearchKey)
      return ::testing::AssertionFailure() << "Search out of order at " << i;
  return ::testing::AssertionSuccess();
}

// One random action on the rig: a gesture of any mode, a block command or a dialog write-back.
void RandomAction(BusyRig& r, std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TFakeHost& h = *r.host;
  TScenario& s = r.doc().Scenario();
  h.mode = pick(TEditMode::Templates, TEditMode::CellTriggers);
  if (h.mode <= TEditMode::Infantry) {
    const auto entries = ObjectListEntries(ModeList(h.mode), *r.cache);
    h.selectedType = entries.empty() ? -1 : TypeOfEntry(h.mode, entries[static_cast<size_t>(pick(0, static_cast<int>(entries.size()) - 1))]);
  }
  if (h.mode == TEditMode::Waypoints) {
    const auto entries = WaypointListEntries(s);
    h.waypointEntry = entries.empty() ? "" : entries[static_cast<size_t>(pick(0, static_cast<int>(entries.size()) - 1))];
  }
  if (h.mode == TEditMode::CellTriggers) {
    const auto entries = CellTriggerListEntries(s);
    r.doc().View().SelectedCellTrigger = entries.empty() ? "" : UpperCase(entries.front());
  }
  h.fixedMode = pick(0, 3) == 0;
  h.popupAnswer = pick(0, 2) == 0 ? 0 : pick(TEditMode::Overlay, TEditMode::CellTriggers);
  const int32_t cx = pick(0, 127), cy = pick(0, 127);
  const int32_t px = cx * 24 + pick(0, 23), py = cy * 24 + pick(0, 23);
  switch (pick(0, 9)) {
    case 0:
    case 1: {  // click or drag with the left button, sometimes in clear mode
      const bool ctrl = pick(0, 4) == 0;
      r.tool->MouseDown(AtPixel(px, py, {true, false, ctrl}));
      for (int k = pick(0, 6); k > 0; --k) r.tool->MouseMove(AtPixel(px + 24 * k, py + 11 * k, {true, false, ctrl}));
      r.tool->MouseUp(AtPixel(px, py, {true, false, ctrl}));
      break;
    }
    case 2: {  // double click
      r.tool->MouseDown(AtPixel(px, py, {true}));
      r.tool->MouseUp(AtPixel(px, py, {true}));
      r.tool->DoubleClick(AtPixel(px, py, {true}));
      r.tool->MouseDown(AtPixel(px, py, {true}));
      r.tool->MouseUp(AtPixel(px, py, {true}));
      break;
    }
    case 3:
    case 4: {  // pick and move with the right button, on an object when there is one
      int32_t i = -1, n = pick(0, 400);
      TMapObject* target = nullptr;
      while (TIniObject* o = s.NextObject(0x3FF, i))
        if (auto* m = dynamic_cast<TMapObject*>(o); m && m->Cell >= 0 && n-- <= 0) {
          target = m;
          break;
        }
      const int32_t gx = target ? target->X * 24 + 12 : px, gy = target ? target->Y * 24 + 12 : py;
      r.tool->MouseDown(AtPixel(gx, gy, {false, true}));
      for (int k = pick(0, 5); k > 0; --k) r.tool->MouseMove(AtPixel(gx + 24 * pick(-3, 3), gy + 24 * pick(-3, 3), {false, true}));
      r.tool->MouseUp(AtPixel(gx, gy, {false, true}));
      break;
    }
    case 5: {  // a block command
      TScenarioView& v = r.doc().View();
      v.BlockSelected = false;
      block::SelectCorner(v, cx, cy);
      block::SelectCorner(v, std::min(127, cx + pick(0, 12)), std::min(127, cy + pick(0, 12)));
      switch (pick(0, 4)) {
        case 0: block::Clear(r.doc(), *r.pictures, pick(0, 1) ? ClearLandTemplate : ClearWaterTemplate, r.mask); break;
        case 1: block::FillOverlay(r.doc(), pick(0, 24)); break;
        case 2: block::SetBounds(r.doc()); break;
        case 3: block::Copy(r.doc(), r.mask, r.buffer); break;
        default: block::Paste(r.doc(), r.buffer, pick(0, 1) == 1); break;
      }
      break;
    }
    case 6: {  // a property dialog confirmed: another house and facing, or another place in the base plan
      int32_t i = -1, n = pick(0, 200);
      THouseMapObject* target = nullptr;
      while (TIniObject* o = s.NextObject(TObjectKind::Base | TObjectKind::Building | TObjectKind::Unit |
                                              TObjectKind::Vessel | TObjectKind::Infantry,
                                          i))
        if (n-- <= 0) {
          target = static_cast<THouseMapObject*>(o);
          break;
        }
      if (!target) break;
      std::unique_ptr<TMapObject> copy(static_cast<TMapObject*>(CloneObject(*target).release()));
      copy->Cell = cy * 128 + cx;
      copy->UpdateVars();
      copy->UpdateKey();
      if (target->Kind == TObjectKind::Base) {
        edits::EditBaseEntry(r.doc(), "Edit base entry", target, std::move(copy), pick(0, 10));
      } else {
        static_cast<THouseMapObject&>(*copy).House = pick(0, 9);
        static_cast<THouseMapObject&>(*copy).Facing = pick(0, 7) * 32;
        edits::ReplaceObject(r.doc(), "Edit object", target, std::move(copy));
      }
      break;
    }
    default: {  // a tentative placement dragged around and taken back
      r.tool->MouseDown(AtPixel(px, py, {true}));
      r.tool->MouseMove(AtPixel(px + 30, py + 50, {true}));
      r.tool->EndGestures();
      break;
    }
  }
}

// One random selection, or a random operation on the selection (selecting first when it is empty);
// `atOpen` gets the selection the operation begins with.
void RandomSelectionAction(BusyRig& r, std::mt19937& rng, selection::TObjectClip& clip,
                           std::vector<TMapObject*>& atOpen) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TScenarioDocument& d = r.doc();
  TSelection& sel = d.Selection();
  const int32_t x = pick(0, 127), y = pick(0, 127);
  const TCellRect rect{x, y, std::min(127, x + pick(0, 30)), std::min(127, y + pick(0, 30))};
  const int32_t mask = pick(0, 2) == 0 ? SelectableKinds : (1 << pick(0, 9)) | (1 << pick(0, 9)) | (1 << pick(0, 9));
  const int what = pick(0, 9);
  if (what >= 2 && what != 6 && sel.Empty()) sel.SelectBox(rect, mask, TSelectHow::Replace);
  atOpen = sel.Objects();
  switch (what) {
    case 0: sel.SelectBox(rect, mask, static_cast<TSelectHow>(pick(0, 3))); break;
    case 1:
      switch (pick(0, 3)) {
        case 0: sel.SelectAll(mask); break;
        case 1: sel.Invert(mask); break;
        case 2: sel.Clear(); break;
        default: sel.SelectAt(y * 128 + x, pick(0, 4), mask, static_cast<TSelectHow>(pick(0, 3))); break;
      }
      break;
    case 2: selection::Delete(d); break;
    case 3: selection::Move(d, pick(-5, 5), pick(-5, 5)); break;
    case 4: {  // a drag with the pointer, passing over other objects, ended or taken back
      selection::TSelectionDrag drag;
      if (!drag.Begin(d)) break;
      for (int k = pick(1, 5); k > 0; --k) drag.To(pick(-6, 6), pick(-6, 6));
      if (pick(0, 4) == 0) drag.Cancel();
      else drag.End();
      break;
    }
    case 5:
      if (pick(0, 1)) selection::Copy(d, clip);
      else selection::Cut(d, clip);
      break;
    case 6: selection::Paste(d, clip, x, y); break;
    case 7: {
      selection::TFieldChanges c;
      if (pick(0, 1)) c.House = pick(0, 19);
      if (pick(0, 2) == 0) c.Strength = pick(1, 256);
      if (pick(0, 2) == 0) c.Facing = pick(0, 255);
      if (pick(0, 2) == 0) c.Mission = pick(0, 22);
      if (pick(0, 3) == 0) c.Sellable = pick(0, 1);
      if (pick(0, 3) == 0) c.Rebuild = pick(0, 1);
      if (pick(0, 3) == 0) c.Trigger = pick(0, 1) ? "None" : "trig" + std::to_string(pick(0, 3));
      selection::MassEdit(d, c);
      break;
    }
    case 8: {
      const int32_t kind = 1 << pick(0, 7);
      selection::ReplaceType(d, kind, pick(0, selection::TypeCount(kind) - 1));
      break;
    }
    default: {  // select by description
      TObjectQuery q;
      q.Kinds = mask;
      if (pick(0, 1)) q.House = pick(0, 9);
      if (pick(0, 2) == 0) q.Mission = pick(0, 22);
      q.InRect = pick(0, 1) == 1;
      q.Rect = rect;
      sel.Set(MatchingObjects(d.Scenario(), q));
      break;
    }
  }
}

// Random gestures, block commands and dialog write-backs (and, with `selections`, operations on the
// selection) with undo and redo among them: every undo and redo gives back the exact text of its
// history position, and the selection that position had.
void RandomSession(uint32_t seed, int steps, bool selections) {
  BusyRig r("scg01ea.ini");
  std::mt19937 rng(seed);
  TScenarioDocument& d = r.doc();
  TSelection& sel = d.Selection();
  selection::TObjectClip clip;
  // texts[i]: the saved text at history position i, along the current branch; opened[i] and
  // closed[i]: the selection when entry i opened and when it closed.
  std::vector<std::string> texts = {d.SavedText()};
  std::vector<std::vector<TMapObject*>> opened, closed;
  std::set<std::string> made;  // the names of the entries made
  for (int step = 0; step < steps; ++step) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
    if (roll < 12) {
      if (d.Undo()) {
        ASSERT_EQ(d.SavedText(), texts[d.History().Index()]) << "undo at step " << step;
        ASSERT_EQ(sel.Objects(), opened[d.History().Index()]) << "undo at step " << step;
      }
    } else if (roll < 20) {
      if (d.Redo()) {
        ASSERT_EQ(d.SavedText(), texts[d.History().Index()]) << "redo at step " << step;
        ASSERT_EQ(sel.Objects(), closed[d.History().Index() - 1]) << "redo at step " << step;
      }
    } else {
      const size_t before = d.History().Index();
      std::vector<TMapObject*> atOpen = sel.Objects();
      if (selections && roll >= 60) RandomSelectionAction(r, rng, clip, atOpen);
      else RandomAction(r, rng);
      ASSERT_FALSE(d.History().InTransaction()) << "step " << step;
      const size_t after = d.History().Index();
      if (after == before + 1) {
        texts.resize(after);
        texts.push_back(d.SavedText());
        ASSERT_NE(texts[after], texts[before]) << "an entry that changed nothing, step " << step;
        opened.resize(before);
        closed.resize(before);
        opened.push_back(atOpen);
        closed.push_back(sel.Objects());
        made.insert(d.History().UndoName());
      } else {
        ASSERT_EQ(after, before) << "step " << step;
        ASSERT_EQ(d.SavedText(), texts[before]) << "a change without an entry, step " << step;
      }
    }
    ASSERT_TRUE(ListsInOrder(d.Scenario())) << "step " << step;
    // The selection names only placed objects the scenario holds.
    ASSERT_EQ(static_cast<int32_t>(sel.Objects().size()), sel.Count()) << "step " << step;
  }
  // All the way back, and all the way forward again.
  while (d.Undo()) {}
  EXPECT_EQ(d.SavedText(), texts.front());
  EXPECT_FALSE(d.Modified());
  while (d.Redo()) {}
  EXPECT_EQ(d.SavedText(), texts.back());
  if (!selections) return;
  for (const char* name : {selection::DeleteStepName, selection::MoveStepName, selection::CutStepName,
                           selection::PasteStepName, selection::EditStepName, selection::ReplaceStepName})
    EXPECT_TRUE(made.count(name)) << "the session made no entry " << name;
}

}  // namespace

TEST(UndoExact, RandomGesturesUndoAndRedoToTheExactText) { RandomSession(20261213, 2500, false); }

TEST(UndoExact, RandomSelectionOperationsUndoAndRedoToTheExactTextAndSelection) {
  RandomSession(20261214, 2500, true);
}
