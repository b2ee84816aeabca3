/*
 * Paints terrain templates onto the scenario's ground in two ways, a tiled brush stroke and a
 * flood fill, both turning cells into edits::SetGround calls. Each cell's icon is either its place
 * in the template tiled from an anchor cell or a seeded random pick. A stroke opens a history
 * transaction in BeginStroke; StampAt and StrokeTo then add ground inside it, and EndStroke
 * commits it or CancelStroke takes it back. stamped_ keeps any lattice place from being stamped
 * twice in one stroke. Fill makes a single SetGround call and is refused while a stroke is open,
 * since it reuses the brush's size and layout fields.
 */
#include "edit/TemplateBrush.h"

#include <cstdlib>

#include "catalogue/MapObjectTypes.h"
#include "edit/EditHistory.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"

namespace {

constexpr uint8_t NoIcon = 255;

// Rounds toward negative infinity, unlike C++ division, so cells left of or above the anchor fall
// in the right tile: FloorDiv(-1, 3) gives -1, not 0. Expects b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool OnMap(int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < ScenarioMapSize && y < ScenarioMapSize; }

// Template 0 and no template are the same plain ground.
uint16_t GroundKind(uint16_t templ) { return templ == NoTemplate ? 0 : templ; }

// How many of the cells would get other ground.
int32_t Changing(const TScenario& s, const std::vector<edits::TCellGround>& cells) {
  int32_t n = 0;
  for (const edits::TCellGround& c : cells) {
    const auto at = static_cast<size_t>(c.cell);
    // The bool adds 1 when either the template or the icon differs.
    n += s.Templates[at] != c.templ || s.Icons[at] != c.icon;
  }
  return n;
}

}  // namespace

bool TemplateIcons(const TTemplateShapes& shapes, int32_t type, std::vector<uint8_t>& icons, int32_t& width,
                   int32_t& height) {
  const uint8_t* map = nullptr;
  icons.clear();
  if (!shapes.GetTemplateInfo(type, width, height, map) || !map || width <= 0 || height <= 0) return false;
  // Keeps only the positions whose layout byte is not NoIcon, so an empty list means nothing can
  // be painted.
  for (int32_t i = 0; i < width * height; ++i)
    if (map[i] != NoIcon) icons.push_back(static_cast<uint8_t>(i));
  return !icons.empty();
}

bool OffersRandomIcons(const TTemplateShapes& shapes, int32_t type) {
  std::vector<uint8_t> icons;
  int32_t w = 0, h = 0;
  return TemplateIcons(shapes, type, icons, w, h) && icons.size() >= 2;
}

TTemplateBrush::TTemplateBrush(TScenarioDocument& document, const TTemplateShapes& shapes)
    : document_(document), shapes_(shapes) {}

TTemplateBrush::~TTemplateBrush() {
  // A brush destroyed mid-stroke keeps its changes as an entry rather than discarding them.
  if (stroking_) EndStroke();
}

std::string TTemplateBrush::Name(const char* verb, int32_t type) const {
  // An unknown type number is shown as digits, so the entry still gets a name.
  return std::string(verb) + " " + (type >= 0 && type < TemplateTypes.Count ? TemplateTypes.ID(type) : std::to_string(type));
}

bool TTemplateBrush::GroundFor(int32_t x, int32_t y, int32_t ax, int32_t ay, uint8_t& icon) {
  if (RandomIcons) {
    // icons_ is never empty here, because BeginStroke and Fill return early when TemplateIcons
    // fails.
    icon = icons_[random_() % icons_.size()];
    return true;
  }
  // The cell's column inside its tile: with width 3, anchor 10 and x = 8, FloorDiv(-2, 3) is -1,
  // so the column is 8 + 3 - 10 = 1.
  const int64_t column = x - FloorDiv(int64_t{x} - ax, width_) * width_ - ax;
  const int64_t row = y - FloorDiv(int64_t{y} - ay, height_) * height_ - ay;
  const int64_t at = row * width_ + column;
  if (map_[at] == NoIcon) return false;
  icon = static_cast<uint8_t>(at);
  return true;
}

bool TTemplateBrush::BeginStroke(int32_t type, int32_t x, int32_t y) {
  if (stroking_ || document_.History().InTransaction()) return false;
  int32_t w = 0, h = 0;
  // TemplateIcons fills icons_ for random mode, and map_ keeps the layout for the whole stroke.
  if (!TemplateIcons(shapes_, type, icons_, w, h) || !shapes_.GetTemplateInfo(type, w, h, map_)) return false;
  type_ = type;
  // Random icons are laid one cell at a time.
  width_ = RandomIcons ? 1 : w;
  height_ = RandomIcons ? 1 : h;
  // The transaction opens before the first StampAt, so the first stamp is part of the entry.
  if (!document_.History().Begin(Name("Brush", type))) return false;
  stroking_ = true;
  anchorX_ = lastX_ = x;
  anchorY_ = lastY_ = y;
  stamped_.clear();
  StampAt(x, y);
  return true;
}

bool TTemplateBrush::StampAt(int32_t x, int32_t y) {
  // Snaps to the lattice origin: with anchor 10, width 3 and x = 14, FloorDiv(4, 3) is 1, so px is
  // 13.
  const int64_t px = anchorX_ + FloorDiv(int64_t{x} - anchorX_, width_) * width_;
  const int64_t py = anchorY_ + FloorDiv(int64_t{y} - anchorY_, height_) * height_;
  // A tile partly on the map still paints its on-map cells; only a tile wholly off the map is
  // skipped.
  if (px <= -width_ || py <= -height_ || px >= ScenarioMapSize || py >= ScenarioMapSize) return false;
  if (!stamped_.insert({static_cast<int32_t>(px), static_cast<int32_t>(py)}).second) return false;
  std::vector<edits::TCellGround> cells;
  for (int32_t i = 0; i < height_; ++i)
    for (int32_t j = 0; j < width_; ++j) {
      const int32_t cx = static_cast<int32_t>(px) + j, cy = static_cast<int32_t>(py) + i;
      uint8_t icon = 0;
      if (!OnMap(cx, cy) || !GroundFor(cx, cy, anchorX_, anchorY_, icon)) continue;
      cells.push_back({cy * ScenarioMapSize + cx, static_cast<uint16_t>(type_), icon});
    }
  // Counted before SetGround, because afterwards the cells already match.
  const bool changes = Changing(document_.Scenario(), cells) > 0;
  edits::SetGround(document_, Name("Brush", type_), cells);
  return changes;
}

bool TTemplateBrush::StrokeTo(int32_t x, int32_t y) {
  if (!stroking_) return false;
  // The cells of the line from the last cell (Bresenham), so that a fast move leaves no gap.
  bool changed = false;
  int32_t cx = lastX_, cy = lastY_;
  // dy is kept negative so one error term covers every direction of the line.
  const int32_t dx = std::abs(x - cx), dy = -std::abs(y - cy);
  const int32_t sx = cx < x ? 1 : -1, sy = cy < y ? 1 : -1;
  int64_t error = int64_t{dx} + dy;
  while (cx != x || cy != y) {
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      cx += sx;
    }
    if (twice <= dx) {
      error += dx;
      cy += sy;
    }
    // StampAt is called first so that short-circuiting never skips a stamp.
    changed = StampAt(cx, cy) || changed;
  }
  lastX_ = x;
  lastY_ = y;
  return changed;
}

void TTemplateBrush::EndStroke() {
  if (!stroking_) return;
  stroking_ = false;
  stamped_.clear();
  // Commit returns the number of changes; zero leaves no entry and nothing to announce.
  const int32_t changes = document_.History().Commit();
  if (changes) document_.Announce(changes);
}

void TTemplateBrush::CancelStroke() {
  if (!stroking_) return;
  stroking_ = false;
  stamped_.clear();
  const int32_t changes = document_.History().Cancel(document_.Scenario());
  if (changes) document_.Announce(changes);
}

int32_t TTemplateBrush::Fill(int32_t type, int32_t x, int32_t y) {
  if (stroking_ || !OnMap(x, y)) return 0;
  int32_t w = 0, h = 0;
  if (!TemplateIcons(shapes_, type, icons_, w, h) || !shapes_.GetTemplateInfo(type, w, h, map_)) return 0;
  width_ = w;
  height_ = h;
  const TScenario& s = document_.Scenario();
  // The kind of ground under the start cell bounds the area.
  const uint16_t under = GroundKind(s.Templates[static_cast<size_t>(y * ScenarioMapSize + x)]);
  std::vector<bool> seen(ScenarioCellCount, false);
  std::vector<int32_t> pending{y * ScenarioMapSize + x};
  seen[static_cast<size_t>(pending.front())] = true;
  std::vector<edits::TCellGround> cells;
  // Cells are marked as seen when pushed, so each cell enters the stack at most once.
  while (!pending.empty()) {
    const int32_t cell = pending.back();
    pending.pop_back();
    const int32_t cx = cell % ScenarioMapSize, cy = cell / ScenarioMapSize;
    uint8_t icon = 0;
    if (GroundFor(cx, cy, x, y, icon)) cells.push_back({cell, static_cast<uint16_t>(type), icon});
    const int32_t next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
    for (const auto& n : next) {
      if (!OnMap(n[0], n[1])) continue;
      const int32_t neighbour = n[1] * ScenarioMapSize + n[0];
      if (seen[static_cast<size_t>(neighbour)] || GroundKind(s.Templates[static_cast<size_t>(neighbour)]) != under) continue;
      seen[static_cast<size_t>(neighbour)] = true;
      pending.push_back(neighbour);
    }
  }
  const int32_t changed = Changing(s, cells);
  edits::SetGround(document_, Name("Fill", type), cells);
  return changed;
}
