// The template brush and fill: what they paint, one undo entry each, and exact undo.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "PointerHarness.h"
#include "catalogue/MapObjectTypes.h"
#include "edit/ScenarioEdits.h"
#include "edit/TemplateBrush.h"

using namespace edittest;

namespace {

// Templates of the fake shapes: 2 x 2 squares, and 5, an L without its top-right icon.
constexpr int32_t Square = 7;
constexpr int32_t Ell = 5;
constexpr int32_t Other = 9;

struct BrushDoc {
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TScenarioDocument> doc;
  TSquareShapes shapes;
  std::vector<int32_t> announced;
  BrushDoc() {
    auto s = std::make_unique<TScenario>("small.ini");
    s->GetIni(SmallScenarioText());
    doc = std::make_unique<TScenarioDocument>(std::move(s));
    doc->AddListener([this](int32_t changes) { announced.push_back(changes); });
  }
  TScenario& s() { return doc->Scenario(); }
  uint16_t T(int x, int y) { return s().Templates[static_cast<size_t>(y * 128 + x)]; }
  uint8_t I(int x, int y) { return s().Icons[static_cast<size_t>(y * 128 + x)]; }
  void Paint(int x1, int y1, int x2, int y2, uint16_t t) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        s().Templates[static_cast<size_t>(y * 128 + x)] = t;
        s().Icons[static_cast<size_t>(y * 128 + x)] = 0;
      }
  }
  // Undo gives back `before` exactly, redo `after`, undo again `before`.
  void ExpectExactUndo(const std::string& before) {
    const std::string after = doc->SavedText();
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->SavedText(), before);
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(doc->SavedText(), after);
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->SavedText(), before);
  }
};

struct TGround {
  std::array<uint16_t, ScenarioCellCount> templates;
  std::array<uint8_t, ScenarioCellCount> icons;
};
TGround Ground(const TScenario& s) { return {s.Templates, s.Icons}; }
// Template and icon of every cell whose ground differs from `before`.
std::map<std::pair<int, int>, std::pair<int, int>> Changed(const TGround& before, const TScenario& after) {
  std::map<std::pair<int, int>, std::pair<int, int>> out;
  for (size_t i = 0; i < before.templates.size(); ++i)
    if (before.templates[i] != after.Templates[i] || before.icons[i] != after.Icons[i])
      out[{static_cast<int>(i % 128), static_cast<int>(i / 128)}] = {after.Templates[i], after.Icons[i]};
  return out;
}

}  // namespace

// A stroke stamps the template on the lattice its first cell starts, in steps of the template's size:
// along a row, then down a column, and across a diagonal jump without gaps; passing a place twice
// stamps it once. The whole stroke is one entry named after the template, announced at its end.
TEST(TemplateBrush, AStrokeTilesTheTemplateAlongItsCellsAsOneEntry) {
  BrushDoc d;
  d.Paint(0, 0, 127, 127, Other);
  const std::string before = d.doc->SavedText();
  const TGround start = Ground(d.s());
  TTemplateBrush brush(*d.doc, d.shapes);
  ASSERT_TRUE(brush.BeginStroke(Square, 10, 10));
  EXPECT_TRUE(brush.InStroke());
  EXPECT_FALSE(brush.BeginStroke(Square, 20, 20));
  EXPECT_TRUE(brush.StrokeTo(15, 10));   // places 12 and 14 of row 10
  EXPECT_FALSE(brush.StrokeTo(14, 11));  // still inside the stamp at (14, 10)
  EXPECT_TRUE(brush.StrokeTo(15, 13));   // place (14, 12)
  EXPECT_TRUE(brush.StrokeTo(9, 17));    // the line back: places (12..14, 14), (10, 16), (8, 16)
  EXPECT_TRUE(d.announced.empty());
  brush.EndStroke();
  EXPECT_FALSE(brush.InStroke());
  ASSERT_EQ(d.announced.size(), 1u);
  EXPECT_EQ(d.announced[0] & TChange::Ground, TChange::Ground);
  EXPECT_EQ(d.doc->History().UndoName(), "Brush " + TemplateTypes.ID(Square));
  EXPECT_EQ(d.doc->History().Count(), 1u);

  // Exactly the cells of these stamps changed, each with the icon of its place in the template. The
  // line from (15, 13) to (9, 17) runs through (14, 14), (13, 14), (12, 15), (11, 16), (10, 16), (9, 17).
  std::map<std::pair<int, int>, std::pair<int, int>> expected;
  const std::pair<int, int> places[] = {{10, 10}, {12, 10}, {14, 10}, {14, 12}, {14, 14}, {12, 14}, {10, 16}, {8, 16}};
  for (const auto& [px, py] : places)
    for (int i = 0; i < 4; ++i) expected[{px + i % 2, py + i / 2}] = {Square, i};
  EXPECT_EQ(Changed(start, d.s()), expected);
  d.ExpectExactUndo(before);
}

// Stamps half off the map keep the part on it; a template's cells without an icon keep their ground;
// a stroke that changed nothing leaves no entry; a cancelled stroke leaves the ground as it was.
TEST(TemplateBrush, EdgesHolesEmptyAndCancelledStrokes) {
  BrushDoc d;
  d.Paint(0, 0, 127, 127, Other);
  const TGround start = Ground(d.s());
  TTemplateBrush brush(*d.doc, d.shapes);
  ASSERT_TRUE(brush.BeginStroke(Ell, 127, 127));
  brush.StrokeTo(124, 127);  // places 125 and 123
  brush.EndStroke();
  // Places 127, 125 and 123 of the last row: only their top-left icon is on the map and has an
  // icon (the L lacks its top-right, which keeps its ground at 126 and 124).
  const std::map<std::pair<int, int>, std::pair<int, int>> expected = {
      {{127, 127}, {Ell, 0}}, {{125, 127}, {Ell, 0}}, {{123, 127}, {Ell, 0}}};
  EXPECT_EQ(Changed(start, d.s()), expected);
  EXPECT_EQ(d.doc->History().Count(), 1u);

  // The same stroke again changes nothing: no new entry.
  ASSERT_TRUE(brush.BeginStroke(Ell, 127, 127));
  EXPECT_FALSE(brush.StrokeTo(124, 127));
  brush.EndStroke();
  EXPECT_EQ(d.doc->History().Count(), 1u);

  const std::string before = d.doc->SavedText();
  ASSERT_TRUE(brush.BeginStroke(Square, 40, 40));
  brush.StrokeTo(50, 44);
  EXPECT_NE(d.doc->SavedText(), before);
  brush.CancelStroke();
  EXPECT_EQ(d.doc->SavedText(), before);
  EXPECT_EQ(d.doc->History().Count(), 1u);

  // A template that does not exist starts nothing; an open transaction of another operation neither.
  EXPECT_FALSE(brush.BeginStroke(-1, 5, 5));
  ASSERT_TRUE(d.doc->History().Begin("Other"));
  EXPECT_FALSE(brush.BeginStroke(Square, 5, 5));
  d.doc->History().Commit();
}

// Random icons: a stroke lays one cell at a time, each with one of the template's icons (never the
// L's missing one); the same seed gives the same ground, another seed other ground. Templates with
// at least two icons offer the option.
TEST(TemplateBrush, RandomIconsAreSeededAndTakenFromTheTemplate) {
  auto stroke = [](uint32_t seed) {
    BrushDoc d;
    d.Paint(0, 0, 127, 127, Other);
    const TGround start = Ground(d.s());
    TTemplateBrush brush(*d.doc, d.shapes);
    brush.RandomIcons = true;
    brush.Seed(seed);
    EXPECT_TRUE(brush.BeginStroke(Ell, 20, 30));
    brush.StrokeTo(59, 30);
    brush.EndStroke();
    EXPECT_EQ(d.doc->History().Count(), 1u);
    return Changed(start, d.s());
  };
  const auto first = stroke(1), again = stroke(1), other = stroke(2);
  ASSERT_EQ(first.size(), 40u);  // cells 20..59 of row 30, one each
  std::set<int> icons;
  for (const auto& [cell, ground] : first) {
    EXPECT_EQ(cell.second, 30);
    EXPECT_EQ(ground.first, Ell);
    EXPECT_NE(ground.second, 1);
    icons.insert(ground.second);
  }
  EXPECT_EQ(icons, (std::set<int>{0, 2, 3}));
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);

  TSquareShapes shapes;
  EXPECT_TRUE(OffersRandomIcons(shapes, Ell));
  EXPECT_FALSE(OffersRandomIcons(shapes, 401));
}

// Fill: the connected area of the template under the cell (four neighbours), to the map's edge and
// up to other templates, gets the new template tiled from the cell; template 0 and no template are
// one plain ground; a diagonal contact does not connect. One entry, undone exactly.
TEST(TemplateBrush, FillReplacesTheConnectedAreaOfOneTemplate) {
  BrushDoc d;
  d.Paint(0, 0, 127, 127, Other);
  // The area: a 6 x 4 block at the top-left corner of the map, half no template, half template 0,
  // walled by Other, with a cell touching it only diagonally at (6, 4).
  d.Paint(0, 0, 2, 3, NoTemplate);
  d.Paint(3, 0, 5, 3, 0);
  d.Paint(6, 4, 6, 4, 0);
  d.Paint(20, 20, 21, 21, 0);  // the same template, not connected
  const std::string before = d.doc->SavedText();
  const TGround start = Ground(d.s());
  TTemplateBrush brush(*d.doc, d.shapes);
  EXPECT_EQ(brush.Fill(Square, 3, 1), 24);
  std::map<std::pair<int, int>, std::pair<int, int>> expected;
  for (int y = 0; y <= 3; ++y)
    for (int x = 0; x <= 5; ++x) expected[{x, y}] = {Square, ((y - 1) & 1) * 2 + ((x - 3) & 1)};
  EXPECT_EQ(Changed(start, d.s()), expected);
  EXPECT_EQ(d.doc->History().Count(), 1u);
  EXPECT_EQ(d.doc->History().UndoName(), "Fill " + TemplateTypes.ID(Square));
  d.ExpectExactUndo(before);

  // Random icons fill every cell of the area, the L's three icons only.
  brush.RandomIcons = true;
  brush.Seed(5);
  EXPECT_EQ(brush.Fill(Ell, 0, 0), 24);
  const auto random = Changed(start, d.s());
  ASSERT_EQ(random.size(), 24u);
  for (const auto& [cell, ground] : random) {
    EXPECT_EQ(ground.first, Ell);
    EXPECT_NE(ground.second, 1);
  }
  // An L tiled without random icons leaves the cells of its missing icon alone.
  ASSERT_TRUE(d.doc->Undo());
  brush.RandomIcons = false;
  EXPECT_EQ(brush.Fill(Ell, 0, 0), 18);

  // Off the map, no template, or filling an area with what it holds: nothing, no entry.
  const size_t entries = d.doc->History().Count();
  EXPECT_EQ(brush.Fill(Square, -1, 0), 0);
  EXPECT_EQ(brush.Fill(Square, 0, 128), 0);
  EXPECT_EQ(brush.Fill(401, 0, 0), 0);
  EXPECT_EQ(brush.Fill(Ell, 0, 0), 0);
  EXPECT_EQ(d.doc->History().Count(), entries);
}
