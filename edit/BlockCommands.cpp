/*
 * Implements the block commands over a scenario document. Each command takes the block from the
 * document's view (BlockStart top-left, BlockEnd bottom-right, inclusive) and finds the map
 * objects it touches through Overlapping. Commands that change the scenario open a TEditScope, so
 * their removals, insertions and ground writes form one undo step, then mark the radar and fences
 * for refresh. Copy fills a TCopyBuffer with the ground and with object copies placed relative to
 * the block. Paste, checked by CanPaste, writes them back at the block's top-left cell.
 */
#include "edit/BlockCommands.h"

#include <algorithm>

#include "edit/ObjectCopy.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"

// Defined here, where TMapObject is a complete type, because destroying the vector of
// unique_ptr<TMapObject> needs it.
TCopyBuffer::TCopyBuffer() = default;
TCopyBuffer::~TCopyBuffer() = default;

namespace block {

namespace {

// The kinds Copy takes (filtered by visibility) and Paste clears under the pasted area; waypoints
// and cell triggers are not among them.
constexpr int32_t BlockObjectKinds = TObjectKind::Overlay | TObjectKind::Smudge | TObjectKind::Terrain |
                                     TObjectKind::Base | TObjectKind::Building | TObjectKind::Unit |
                                     TObjectKind::Vessel | TObjectKind::Infantry;

// An object covers columns X..X+SpanX and rows Y..Y+SpanY, both inclusive; it overlaps when both
// ranges meet the block's. For example, X=5 and SpanX=1 covers columns 5..6 and so meets a block
// starting at column 6.
bool Overlaps(const TMapObject& o, int32_t a, int32_t b, int32_t c, int32_t d) {
  return o.X <= b && o.Y <= d && o.X + o.SpanX >= a && o.Y + o.SpanY >= c;
}

// The map objects of the given kinds that overlap columns a..b and rows c..d, in object order.
std::vector<TMapObject*> Overlapping(const TScenario& s, int32_t kinds, int32_t a, int32_t b, int32_t c, int32_t d) {
  std::vector<TMapObject*> found;
  int32_t i = -1;
  while (TIniObject* o = s.NextObject(kinds, i)) {
    auto* m = dynamic_cast<TMapObject*>(o);
    // Objects with a negative Cell are not on the map and are skipped.
    if (m && m->Cell >= 0 && Overlaps(*m, a, b, c, d)) found.push_back(m);
  }
  return found;
}

}  // namespace

void SelectCorner(TScenarioView& v, int32_t cx, int32_t cy) {
  if (!v.BlockSelected) {
    v.BlockSelected = true;
    v.BlockStart = {cx, cy};
    v.BlockEnd = {cx, cy};
    return;
  }
  // The distance to the end corner is measured from one cell past it, so a tie moves the end.
  // Start (10,10), end (10,10), click at (11,11): d1 = 2 and d2 = 0, so the end moves there.
  const int64_t d1 = int64_t{v.BlockStart.x - cx} * (v.BlockStart.x - cx) + int64_t{v.BlockStart.y - cy} * (v.BlockStart.y - cy);
  const int64_t d2 = int64_t{v.BlockEnd.x - cx + 1} * (v.BlockEnd.x - cx + 1) + int64_t{v.BlockEnd.y - cy + 1} * (v.BlockEnd.y - cy + 1);
  if (d1 < d2) v.BlockStart = {cx, cy};
  else v.BlockEnd = {cx, cy};
  // After moving one corner, the block is normalised so that BlockStart stays the top-left and
  // BlockEnd the bottom-right, even when the click crossed the other corner.
  const TPoint a = v.BlockStart, b = v.BlockEnd;
  v.BlockStart = {std::min(a.x, b.x), std::min(a.y, b.y)};
  v.BlockEnd = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Deselect(TScenarioView& v) {
  if (!v.BlockSelected) return false;
  v.BlockSelected = false;
  return true;
}

bool CanClearWater(const TScenarioDocument& document) {
  // Not offered in theater 2.
  return document.View().BlockSelected && document.Scenario().Theater != 2;
}

bool CanPaste(const TScenarioDocument& document, const TCopyBuffer& buffer) {
  const TScenario& s = document.Scenario();
  // Paste is allowed only between scenarios that are both in theater 2 or both in another theater.
  return document.View().BlockSelected && buffer.Valid && ((buffer.Theater == 2) == (s.Theater == 2));
}

void Clear(TScenarioDocument& document, const TTemplateShapes& shapes, int32_t templ, int32_t visibleMask) {
  TScenario& s = document.Scenario();
  const TScenarioView& v = document.View();
  if (!v.BlockSelected) return;
  const int32_t x1 = v.BlockStart.x, y1 = v.BlockStart.y, x2 = v.BlockEnd.x, y2 = v.BlockEnd.y;
  TEditScope scope(document, "Clear block");
  const int32_t kinds = visibleMask & ~(TObjectKind::WayPoint | TObjectKind::CellTrigger) & 0x3FF;
  for (TMapObject* o : Overlapping(s, kinds, x1, x2, y1, y2)) edits::RemoveObject(document, "Clear block", o);
  int32_t w = 0, h = 0;
  const uint8_t* map = nullptr;
  // Without template info or with an empty template, only the objects are removed.
  if (shapes.GetTemplateInfo(templ, w, h, map) && w > 0 && h > 0) {
    std::vector<edits::TCellGround> cells;
    for (int32_t y = y1; y <= y2; ++y)
      for (int32_t x = x1; x <= x2; ++x) {
        // The template repeats from the block's top-left. With a 2 x 2 template, block column x1+2
        // uses template column 0 again.
        const int32_t i = (x - x1) % w, j = (y - y1) % h;
        // An icon byte of 255 marks a hole in the template; that cell keeps its current ground.
        if (map[j * w + i] == 255) continue;
        cells.push_back({y * ScenarioMapSize + x, static_cast<uint16_t>(templ), static_cast<uint8_t>(j * w + i)});
      }
    edits::SetGround(document, "Clear block", cells);
  }
  s.RadarChanged();
  s.FencesDirty = true;
}

int32_t DeleteObjects(TScenarioDocument& document, int32_t visibleMask) {
  TScenario& s = document.Scenario();
  const TScenarioView& v = document.View();
  if (!v.BlockSelected) return 0;
  const int32_t kinds = visibleMask & ~(TObjectKind::WayPoint | TObjectKind::CellTrigger) & 0x3FF;
  // All objects are collected before any is removed, so the NextObject walk ends before the object
  // list changes.
  const auto gone = Overlapping(s, kinds, v.BlockStart.x, v.BlockEnd.x, v.BlockStart.y, v.BlockEnd.y);
  // Nothing found means no edit scope is opened, so no empty undo step is made.
  if (gone.empty()) return 0;
  TEditScope scope(document, "Delete block objects");
  for (TMapObject* o : gone) edits::RemoveObject(document, "Delete block objects", o);
  s.RadarChanged();
  s.FencesDirty = true;
  return static_cast<int32_t>(gone.size());
}

void FillOverlay(TScenarioDocument& document, int32_t type) {
  TScenario& s = document.Scenario();
  const TScenarioView& v = document.View();
  if (!v.BlockSelected || type < 0) return;
  const int32_t x1 = v.BlockStart.x, y1 = v.BlockStart.y, x2 = v.BlockEnd.x, y2 = v.BlockEnd.y;
  TEditScope scope(document, "Fill block");
  std::vector<TIniObject*> gone;
  int32_t i = -1;
  while (TIniObject* o = s.NextObject(TObjectKind::Overlay, i)) {
    auto* m = static_cast<TMapObject*>(o);
    // Matched by anchor cell, not by span, and regardless of the visible mask.
    if (m->X >= x1 && m->X <= x2 && m->Y >= y1 && m->Y <= y2) gone.push_back(o);
  }
  for (TIniObject* o : gone) edits::RemoveObject(document, "Fill block", o);
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) edits::InsertObject(document, "Fill block", new TOverlay(y * ScenarioMapSize + x, type));
  s.RadarChanged();
  s.FencesDirty = true;
}

void SetBounds(TScenarioDocument& document) {
  TScenario& s = document.Scenario();
  const TScenarioView& v = document.View();
  if (!v.BlockSelected) return;
  // Clamps the rectangle to columns and rows 1..126. A block of 0..127 gives x = 1 and w =
  // min(127, 126) = 126, so columns 1..126.
  const int32_t x = std::max(1, v.BlockStart.x), y = std::max(1, v.BlockStart.y);
  const int32_t w = std::min(v.BlockEnd.x - x + 1, 127 - x), h = std::min(v.BlockEnd.y - y + 1, 127 - y);
  edits::SetMapRect(document, "Set bounds", x, y, w, h);
  s.RadarChanged();
}

// Only reads the scenario, so it makes no undo step; any earlier buffer contents are replaced.
void Copy(const TScenarioDocument& document, int32_t visibleMask, TCopyBuffer& buffer) {
  const TScenario& s = document.Scenario();
  const TScenarioView& v = document.View();
  if (!v.BlockSelected) return;
  const int32_t x1 = v.BlockStart.x, y1 = v.BlockStart.y, x2 = v.BlockEnd.x, y2 = v.BlockEnd.y;
  buffer.Objects.clear();
  buffer.Valid = true;
  buffer.Extent = {x2 - x1, y2 - y1};
  buffer.Theater = s.Theater;
  const size_t w = static_cast<size_t>(x2 - x1 + 1), h = static_cast<size_t>(y2 - y1 + 1);
  // Ground is stored row-major with the block's width: the cell at (x, y) goes to (y - y1) * w +
  // (x - x1).
  buffer.Templates.assign(w * h, 0);
  buffer.Icons.assign(w * h, 0);
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) {
      const size_t at = static_cast<size_t>(y - y1) * w + static_cast<size_t>(x - x1);
      buffer.Templates[at] = s.Templates[static_cast<size_t>(y * ScenarioMapSize + x)];
      buffer.Icons[at] = s.Icons[static_cast<size_t>(y * ScenarioMapSize + x)];
    }
  const int32_t kinds = visibleMask & BlockObjectKinds;
  for (TMapObject* o : Overlapping(s, kinds, x1, x2, y1, y2)) {
    // Copied with cell 0 and then given coordinates relative to the block; objects that BlockCopy
    // does not return are left out.
    std::unique_ptr<TMapObject> copy = BlockCopy(*o, 0);
    if (!copy) continue;
    copy->X = o->X - x1;
    copy->Y = o->Y - y1;
    buffer.Objects.push_back(std::move(copy));
  }
}

void Paste(TScenarioDocument& document, const TCopyBuffer& buffer, bool clip) {
  TScenario& s = document.Scenario();
  TScenarioView& v = document.View();
  if (!CanPaste(document, buffer)) return;
  const int32_t x1 = v.BlockStart.x, y1 = v.BlockStart.y;
  int32_t ew = buffer.Extent.x, eh = buffer.Extent.y;
  // Clipping limits the paste to the block's size. A buffer with Extent (4,4) into a block 2 wide
  // and 3 high gives ew = 1 and eh = 2, so 2 columns and 3 rows.
  if (clip) {
    ew = std::min(ew, v.BlockEnd.x - x1);
    eh = std::min(eh, v.BlockEnd.y - y1);
  }
  const std::string name = clip ? "Paste clip" : "Paste";
  TEditScope scope(document, name);
  // Clears the pasted area of all block kinds, visible or not, before placing the buffer's
  // objects.
  for (TMapObject* o : Overlapping(s, BlockObjectKinds, x1, x1 + ew, y1, y1 + eh)) edits::RemoveObject(document, name, o);
  // The stride is the buffer's full width even when clipped, so the clipped part still reads the
  // right buffer cells.
  const size_t w = static_cast<size_t>(buffer.Extent.x + 1);
  std::vector<edits::TCellGround> cells;
  // Rows and columns past 127 (the map's last) are dropped.
  for (int32_t y = y1; y <= std::min(y1 + eh, 127); ++y)
    for (int32_t x = x1; x <= std::min(x1 + ew, 127); ++x) {
      const size_t at = static_cast<size_t>(y - y1) * w + static_cast<size_t>(x - x1);
      cells.push_back({y * ScenarioMapSize + x, buffer.Templates[at], buffer.Icons[at]});
    }
  edits::SetGround(document, name, cells);
  for (const auto& copy : buffer.Objects) {
    const int32_t cx = copy->X, cy = copy->Y;
    // Skipped when the object's anchor falls off the map or outside the clipped extent.
    if (x1 + cx < 0 || x1 + cx > 127 || y1 + cy < 0 || y1 + cy > 127 || cx > ew || cy > eh) continue;
    // Also skipped when the object's span ends before the block's top-left.
    if (cx + copy->SpanX < 0 || cy + copy->SpanY < 0) continue;
    const int32_t cell = (y1 + cy) * ScenarioMapSize + x1 + cx;
    std::unique_ptr<TMapObject> pasted = BlockCopy(*copy, cell);
    if (!pasted) continue;
    // Infantry keep their sub-position within the cell; other kinds pass 0.
    const int32_t sub = pasted->Kind == TObjectKind::Infantry ? static_cast<TInfantry&>(*pasted).SubPosition : 0;
    const int32_t kind = pasted->Kind;
    // release hands the object to PlaceReplacing, which places it at the cell.
    edits::PlaceReplacing(document, name, pasted.release(), cell, sub, kind);
  }
  s.RadarChanged();
  s.FencesDirty = true;
  v.BlockSelected = false;
}

}  // namespace block
