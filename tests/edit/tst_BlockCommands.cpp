// Blocks: selecting corners, clear, fill, bounds, copy and paste, each one undo step.
#include <gtest/gtest.h>

#include "PointerHarness.h"
#include "edit/BlockCommands.h"
#include "edit/ScenarioEdits.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"

using namespace edittest;

namespace {

std::pair<int32_t, int32_t> P(TPoint p) { return {p.x, p.y}; }
std::pair<int32_t, int32_t> P(int32_t x, int32_t y) { return {x, y}; }

struct Doc {
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TScenarioDocument> doc;
  TSquareShapes shapes;
  explicit Doc(const std::string& theater = "TEMPERATE") {
    auto s = std::make_unique<TScenario>("small.ini");
    std::string text = SmallScenarioText();
    text.replace(text.find("TEMPERATE"), 9, theater);
    s->GetIni(text);
    doc = std::make_unique<TScenarioDocument>(std::move(s));
  }
  TScenario& s() { return doc->Scenario(); }
  TScenarioView& v() { return doc->View(); }
  void Select(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    v().BlockSelected = false;
    block::SelectCorner(v(), x1, y1);
    block::SelectCorner(v(), x2, y2);
  }
  int Count(int32_t kind) {
    int n = 0;
    int32_t i = -1;
    while (s().NextObject(kind, i)) ++n;
    return n;
  }
};

}  // namespace

TEST(BlockCommands, CornersMoveByTheNearerCornerRule) {
  Doc d;
  TScenarioView& s = d.v();
  block::SelectCorner(s, 10, 10);
  EXPECT_EQ(P(s.BlockStart), P(10, 10));
  EXPECT_EQ(P(s.BlockEnd), P(10, 10));
  block::SelectCorner(s, 20, 15);  // d1 = 125, d2 = 97: the second corner moves
  EXPECT_EQ(P(s.BlockStart), P(10, 10));
  EXPECT_EQ(P(s.BlockEnd), P(20, 15));
  block::SelectCorner(s, 11, 11);  // d1 = 2: the first corner moves
  EXPECT_EQ(P(s.BlockStart), P(11, 11));
  block::SelectCorner(s, 5, 3);  // left of and above: becomes the top-left corner
  EXPECT_EQ(P(s.BlockStart), P(5, 3));
  EXPECT_EQ(P(s.BlockEnd), P(20, 15));
  EXPECT_TRUE(block::Deselect(s));
  EXPECT_FALSE(block::Deselect(s));
}

TEST(BlockCommands, SetBoundsStaysInsideTheMapAndIsOneStep) {
  struct Row {
    int32_t x1, y1, x2, y2, x, y, w, h;
  };
  const Row rows[] = {{100, 5, 127, 30, 100, 5, 27, 26}, {0, 0, 127, 127, 1, 1, 126, 126}, {3, 4, 3, 4, 3, 4, 1, 1}};
  for (const Row& r : rows) {
    Doc d;
    const std::string before = d.doc->SavedText();
    d.Select(r.x1, r.y1, r.x2, r.y2);
    block::SetBounds(*d.doc);
    EXPECT_EQ(d.s().MapX, r.x);
    EXPECT_EQ(d.s().MapY, r.y);
    EXPECT_EQ(d.s().MapWidth, r.w);
    EXPECT_EQ(d.s().MapHeight, r.h);
    EXPECT_EQ(d.doc->History().Count(), 1u);
    d.doc->Undo();
    EXPECT_EQ(d.doc->SavedText(), before);
  }
}

TEST(BlockCommands, ClearRemovesVisibleObjectsOnlyAndRepeatsTheTemplate) {
  Doc d;
  const std::string before = Dump(d.s());
  d.Select(8, 4, 12, 6);  // the two units at (10, 5) and (15, 5): only the first is inside
  const int units = d.Count(TObjectKind::Unit);
  const int32_t hidden = 0x13FF & ~TObjectKind::Unit;
  block::Clear(*d.doc, d.shapes, 5, hidden);
  EXPECT_EQ(d.Count(TObjectKind::Unit), units);  // the unit layer is hidden: units stay
  // Template 5 is an L: the hole at (1, 0) of each 2 x 2 repeat keeps its ground.
  EXPECT_EQ(d.s().Templates[4 * 128 + 8], 5);
  EXPECT_EQ(d.s().Icons[5 * 128 + 9], 3);
  EXPECT_NE(d.s().Templates[4 * 128 + 9], 5);
  d.doc->Undo();
  EXPECT_EQ(Dump(d.s()), before);
  block::Clear(*d.doc, d.shapes, ClearLandTemplate, 0x13FF);
  EXPECT_EQ(d.Count(TObjectKind::Unit), units - 1);
  EXPECT_EQ(d.doc->History().Count(), 1u);
  d.doc->Undo();
  EXPECT_EQ(Dump(d.s()), before);
}

// Deleting the block's objects takes the visible ones overlapping it and keeps the ground; nothing to
// delete leaves no step.
TEST(BlockCommands, DeleteObjectsKeepsGroundAndHiddenLayers) {
  Doc d;
  d.Select(8, 4, 12, 6);  // the unit at (10, 5) is inside, the one at (15, 5) is not
  const std::string before = Dump(d.s());
  const int units = d.Count(TObjectKind::Unit);
  const auto ground = d.s().Templates;
  EXPECT_EQ(block::DeleteObjects(*d.doc, 0x13FF & ~TObjectKind::Unit), 0);
  EXPECT_EQ(d.doc->History().Count(), 0u);
  EXPECT_EQ(block::DeleteObjects(*d.doc, 0x13FF), 1);
  EXPECT_EQ(d.Count(TObjectKind::Unit), units - 1);
  EXPECT_EQ(d.s().Templates, ground);
  EXPECT_EQ(d.doc->History().Count(), 1u);
  d.doc->Undo();
  EXPECT_EQ(Dump(d.s()), before);
  d.doc->View().BlockSelected = false;
  EXPECT_EQ(block::DeleteObjects(*d.doc, 0x13FF), 0);
}

TEST(BlockCommands, FillPutsOneOverlayOnEveryCellAndUndoesExactly) {
  Doc d;
  edits::InsertObject(*d.doc, "Setup", new TOverlay(2 * 128 + 2, 0));
  d.doc->History().Clear();
  const std::string before = Dump(d.s());
  d.Select(2, 2, 4, 3);
  block::FillOverlay(*d.doc, 7);
  EXPECT_EQ(d.Count(TObjectKind::Overlay), 6);
  EXPECT_EQ(edits::FindAt(d.s(), 2 * 128 + 2, 0, TObjectKind::Overlay)->Type, 7);
  EXPECT_EQ(d.doc->History().Count(), 1u);
  d.doc->Undo();
  EXPECT_EQ(Dump(d.s()), before);
}

TEST(BlockCommands, CopyAndPasteAcrossScenariosWithTheTheaterRule) {
  Doc from, to;
  // A two-cell-wide structure anchored one column left of the block overlaps it.
  TMapObject* wide = new TBuilding(20 * 128 + 29, 0, 0, 0, "alarm", 256, 1, 3);
  wide->SpanX = 1;
  edits::InsertObject(*from.doc, "Setup", wide);
  from.Select(30, 20, 39, 29);
  // Template 9 on every cell of the block, so that a paste shows on every cell it reaches, with an
  // icon of its own on each: 10 x row + column within the block.
  for (int32_t y = 20; y <= 29; ++y)
    for (int32_t x = 30; x <= 39; ++x) {
      from.s().Templates[static_cast<size_t>(y * 128 + x)] = 9;
      from.s().Icons[static_cast<size_t>(y * 128 + x)] = static_cast<uint8_t>((y - 20) * 10 + (x - 30));
    }
  TCopyBuffer buffer;
  block::Copy(*from.doc, 0x13FF, buffer);
  ASSERT_TRUE(buffer.Valid);
  EXPECT_EQ(P(buffer.Extent), P(9, 9));
  ASSERT_EQ(buffer.Objects.size(), 1u);
  EXPECT_EQ(buffer.Objects[0]->X, -1);
  EXPECT_EQ(static_cast<THouseMapObject&>(*buffer.Objects[0]).Trigger, "None");
  buffer.Objects[0]->SpanX = 1;  // as its picture gives it in the editor

  // Pasting at column 0 drops the structure (its column would be -1); at column 5 it comes along.
  to.Select(0, 0, 0, 0);
  const int before = to.Count(TObjectKind::Building);
  block::Paste(*to.doc, buffer, false);
  EXPECT_EQ(to.Count(TObjectKind::Building), before);
  EXPECT_EQ(to.s().Templates[0], 9);
  EXPECT_FALSE(to.v().BlockSelected);
  EXPECT_FALSE(block::CanPaste(*to.doc, buffer));
  to.Select(6, 50, 6, 50);
  block::Paste(*to.doc, buffer, false);
  EXPECT_EQ(to.Count(TObjectKind::Building), before + 1);
  EXPECT_NE(edits::FindAt(to.s(), 50 * 128 + 5, 0, TObjectKind::Building), nullptr);

  // Clipped to a 3 x 4 block: only the buffer's top-left 3 x 4 cells, each from its own place in the
  // buffer, and the objects anchored there; the cells beyond the block that the whole buffer would
  // cover keep what they had.
  auto unitAt = [](int32_t x, int32_t y) {
    auto unit = std::make_unique<TUnit>(0, 0, 0, "None", 256, 1, 0);
    unit->X = x;
    unit->Y = y;
    return unit;
  };
  buffer.Objects.push_back(unitAt(1, 2));  // inside the clip
  buffer.Objects.push_back(unitAt(5, 0));  // beyond its three columns
  const std::string beforeClip = Dump(to.s());
  const auto templatesBefore = to.s().Templates;
  const auto iconsBefore = to.s().Icons;
  ASSERT_EQ(edits::FindAt(to.s(), 70 * 128 + 75, 0, TObjectKind::Unit), nullptr);
  to.Select(70, 70, 72, 73);
  block::Paste(*to.doc, buffer, true);
  for (int32_t y = 70; y <= 79; ++y)
    for (int32_t x = 70; x <= 79; ++x) {
      const size_t cell = static_cast<size_t>(y * 128 + x);
      const bool inside = x <= 72 && y <= 73;
      ASSERT_NE(templatesBefore[cell], 9) << x << "," << y;
      EXPECT_EQ(to.s().Templates[cell], inside ? 9 : templatesBefore[cell]) << x << "," << y;
      EXPECT_EQ(to.s().Icons[cell], inside ? (y - 70) * 10 + (x - 70) : iconsBefore[cell]) << x << "," << y;
    }
  EXPECT_NE(edits::FindAt(to.s(), 72 * 128 + 71, 0, TObjectKind::Unit), nullptr);
  EXPECT_EQ(edits::FindAt(to.s(), 70 * 128 + 75, 0, TObjectKind::Unit), nullptr);
  EXPECT_NE(Dump(to.s()), beforeClip);
  const auto entries = to.doc->History().Count();
  to.doc->Undo();
  EXPECT_EQ(Dump(to.s()), beforeClip);
  EXPECT_EQ(entries, 3u);

  // Theaters: 2 only with 2.
  Doc winter("WINTER");
  winter.Select(1, 1, 2, 2);
  EXPECT_FALSE(block::CanPaste(*winter.doc, buffer));
  EXPECT_FALSE(block::CanClearWater(*winter.doc));
  TCopyBuffer fromWinter;
  block::Copy(*winter.doc, 0x13FF, fromWinter);
  to.Select(1, 1, 1, 1);
  EXPECT_FALSE(block::CanPaste(*to.doc, fromWinter));
  Doc snow("SNOW");
  snow.Select(1, 1, 1, 1);
  EXPECT_TRUE(block::CanPaste(*snow.doc, buffer));
}
