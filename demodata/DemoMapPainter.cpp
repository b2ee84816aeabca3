/*
 * Matches a theater's terrain templates against a material mask and writes the chosen template and
 * icon numbers into the Templates and Icons grids. Each tile and each mask cell is reduced to a
 * 16-bit pattern of 4 × 4 blocks, and a fit is scored by counting the bits where the two patterns
 * differ. The taken_ array is shared by every placement method. Fits refuses any position that
 * would cover a taken or off-map cell, and Place, Fill and Take mark cells as taken, so features
 * painted earlier keep later ones off their cells.
 */
#include "demodata/DemoMapPainter.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "catalogue/MapObjectTypes.h"
#include "graphics/Palette.h"

namespace {

constexpr int CellPixels = TemplateLayout::IconSize;  // 24
constexpr int Blocks = 4;                             // blocks across and down a cell
constexpr int BlockPixels = CellPixels / Blocks;      // 6
// All 16 block bits set; with waterBase, a cell whose mask pattern equals this is wholly water and
// needs no shore piece.
constexpr uint16_t AllBlocks = 0xFFFF;
constexpr int32_t ClearTemplate = 0;                  // CLEAR1, plain ground

int Popcount(uint16_t v) { return std::popcount(static_cast<unsigned>(v)); }

bool OnMap(int x, int y) { return x >= 0 && y >= 0 && x < MapCells && y < MapCells; }

// Row-major index into the MapCells × MapCells grids; callers check OnMap or Fits first, since a
// negative or overlarge coordinate would index outside them.
size_t CellOf(int x, int y) { return static_cast<size_t>(y * MapCells + x); }

// The block pattern of one tile: a block is set when more than half its pixels have the colours.
uint16_t TileBits(const TRawImage& tile, const TColourSet& colours) {
  uint16_t bits = 0;
  for (int by = 0; by < Blocks; ++by)
    for (int bx = 0; bx < Blocks; ++bx) {
      int count = 0;
      for (int y = 0; y < BlockPixels; ++y)
        for (int x = 0; x < BlockPixels; ++x)
          if (colours[tile.At(bx * BlockPixels + x, by * BlockPixels + y)]) ++count;
      // Bit by × 4 + bx, the same order MaskBits uses, so a tile pattern and a mask pattern can be
      // XORed block by block. A block has 36 pixels, so it needs at least 19 in the colours; 18 is
      // a tie and leaves the bit unset.
      if (2 * count > BlockPixels * BlockPixels) bits |= static_cast<uint16_t>(1u << (by * Blocks + bx));
    }
  return bits;
}

}  // namespace

// Only a reference to the set is kept, so the set must outlive the painter; taken_ starts all
// false from its initialiser.
TDemoMapPainter::TDemoMapPainter(const TDemoTemplateSet& set) : set_(set) {
  Templates.fill(NoTemplate);
  Icons.fill(0);
}

TColourSet TDemoMapPainter::WaterColours() {
  TColourSet c{};
  for (int i = PaletteRange::WaterFirst; i <= PaletteRange::WaterLast; ++i) c[static_cast<size_t>(i)] = true;
  return c;
}

TColourSet TDemoMapPainter::FeatureColours(const std::vector<int32_t>& family) const {
  // Computes the fraction of all decoded tile pixels of the listed templates that use each palette
  // index. Templates missing from the set and tiles that fail to decode add nothing, and a zero
  // total leaves every share at 0.
  auto histogram = [this](const std::vector<int32_t>& types, std::array<double, 256>& share) {
    std::array<uint64_t, 256> count{};
    uint64_t total = 0;
    TRawImage tile(CellPixels, CellPixels);
    for (int32_t type : types) {
      const TTemplateFile* f = set_.File(type);
      if (!f) continue;
      for (int n = 0; n < f->Width() * f->Height(); ++n) {
        if (!f->GetTileByIndex(n, tile)) continue;
        for (size_t i = 0; i < tile.Size(); ++i) ++count[tile.Pixels()[i]];
        total += tile.Size();
      }
    }
    for (size_t i = 0; i < 256; ++i) share[i] = total ? static_cast<double>(count[i]) / static_cast<double>(total) : 0.0;
  };
  std::array<double, 256> feature{}, ground{};
  histogram(family, feature);
  histogram({ClearTemplate}, ground);
  TColourSet c{};
  // Index 0 is never chosen. A colour qualifies when it covers over 0.2% of the family's pixels
  // and more than three times its share in plain ground: 0.01 against a ground share of 0.002
  // passes, 0.01 against 0.004 fails.
  for (size_t i = 1; i < 256; ++i) c[i] = feature[i] > 0.002 && feature[i] > 3.0 * ground[i];
  return c;
}

uint16_t TDemoMapPainter::MaskBits(const TMapMask& mask, int x, int y) {
  uint16_t bits = 0;
  for (int by = 0; by < Blocks; ++by)
    for (int bx = 0; bx < Blocks; ++bx)
      if (mask(x * CellPixels + bx * BlockPixels + BlockPixels / 2, y * CellPixels + by * BlockPixels + BlockPixels / 2))
        bits |= static_cast<uint16_t>(1u << (by * Blocks + bx));
  return bits;
}

TDemoMapPainter::TShape TDemoMapPainter::Shape(int32_t type, const TColourSet& colours) const {
  TShape s;
  s.Type = type;
  const TTemplateFile* f = set_.File(type);
  // A type not in the set gives a shape with a null Map, which Fits rejects and every caller
  // skips.
  if (!f) return s;
  s.Width = f->Width();
  s.Height = f->Height();
  s.Map = f->Map();
  // Positions whose tile fails to decode keep pattern 0.
  s.Bits.assign(static_cast<size_t>(s.Width * s.Height), 0);
  TRawImage tile(CellPixels, CellPixels);
  for (int n = 0; n < s.Width * s.Height; ++n)
    if (f->GetTileByIndex(n, tile)) s.Bits[static_cast<size_t>(n)] = TileBits(tile, colours);
  return s;
}

bool TDemoMapPainter::Free(int x, int y) const { return OnMap(x, y) && !taken_[CellOf(x, y)]; }

void TDemoMapPainter::Take(int x, int y) {
  if (OnMap(x, y)) taken_[CellOf(x, y)] = true;
}

bool TDemoMapPainter::Fits(const TShape& s, int x, int y) const {
  if (!s.Map) return false;
  for (int i = 0; i < s.Height; ++i)
    for (int j = 0; j < s.Width; ++j)
      if (s.Map[i * s.Width + j] != TemplateLayout::EmptyCell && !Free(x + j, y + i)) return false;
  return true;
}

void TDemoMapPainter::Place(const TShape& s, int x, int y) {
  // Nothing is rechecked here; callers run Fits first.
  StampTemplate(Templates, Icons, x, y, s.Type, set_);
  for (int i = 0; i < s.Height; ++i)
    for (int j = 0; j < s.Width; ++j)
      if (s.Map[i * s.Width + j] != TemplateLayout::EmptyCell) Take(x + j, y + i);
}

bool TDemoMapPainter::Stamp(int x, int y, int32_t type) {
  // An empty colour set gives all-zero patterns, which is enough here because Stamp only needs the
  // footprint.
  const TShape s = Shape(type, TColourSet{});
  if (!Fits(s, x, y)) return false;
  Place(s, x, y);
  return true;
}

int TDemoMapPainter::PaintFeature(const TMapMask& mask, const std::vector<int32_t>& family, const TColourSet& colours,
                                  bool waterBase, int x0, int y0, int x1, int y1) {
  std::vector<TShape> shapes;
  for (int32_t type : family) {
    TShape s = Shape(type, colours);
    if (s.Map) shapes.push_back(std::move(s));
  }
  if (shapes.empty()) return 0;

  // The mask of every cell of the map, once: placements look beyond the rectangle's edge.
  std::vector<uint16_t> target(MapCellCount, 0);
  for (int y = 0; y < MapCells; ++y)
    for (int x = 0; x < MapCells; ++x) target[CellOf(x, y)] = MaskBits(mask, x, y);
  // A cell the material only partly covers, left plain, shows an abrupt edge: that counts against
  // leaving it, so that a shore piece that fits only roughly is still preferred.
  constexpr int AbruptEdge = 4;
  auto plainCost = [&](uint16_t t) {
    const int n = Popcount(t);
    if (!waterBase) return n;
    // Cost of leaving a cell plain, in mismatched blocks. Without waterBase, plain ground has
    // pattern 0, so the cost is the number of set blocks. With waterBase, the cost is the minority
    // count plus AbruptEdge for a mixed cell: 10 water blocks cost min(10, 6) + 4 = 10, and a full
    // water cell costs 0.
    return std::min(n, 16 - n) + (n != 0 && n != 16 ? AbruptEdge : 0);
  };
  // With waterBase, only mixed cells ask for a shore piece; cells wholly water or wholly ground
  // are left for fills.
  auto needed = [&](uint16_t t) { return waterBase ? (t != 0 && t != AllBlocks) : t != 0; };

  int placed = 0;
  for (int y = std::max(0, y0); y <= std::min(MapCells - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(MapCells - 1, x1); ++x) {
      // Cells are visited in row order, and a placement takes its cells at once, so earlier cells
      // claim pieces first and a cell already covered by one is skipped.
      if (!Free(x, y) || !needed(target[CellOf(x, y)])) continue;
      int bestGain = 0;
      const TShape* best = nullptr;
      int bestX = 0, bestY = 0;
      for (const TShape& s : shapes)
        for (int ai = 0; ai < s.Height; ++ai)
          for (int aj = 0; aj < s.Width; ++aj) {
            if (s.Map[ai * s.Width + aj] == TemplateLayout::EmptyCell) continue;
            // Each non-empty position of each piece is tried as the one covering (x, y), which
            // moves the piece's origin up or left, possibly outside the rectangle.
            const int ox = x - aj, oy = y - ai;
            if (!Fits(s, ox, oy)) continue;
            int gain = 0;
            for (int i = 0; i < s.Height; ++i)
              for (int j = 0; j < s.Width; ++j) {
                const size_t n = static_cast<size_t>(i * s.Width + j);
                if (s.Map[n] == TemplateLayout::EmptyCell) continue;
                const uint16_t t = target[CellOf(ox + j, oy + i)];
                // Gain per covered cell is the cost of leaving it plain minus the blocks where the
                // piece's pattern differs from the mask. For mask 0x00F0 and tile 0x00F8 without
                // waterBase, this gives 4 − 1 = 3. Cells the material misses have a plain cost of
                // 0, so every set tile block there lowers the gain.
                gain += plainCost(t) - Popcount(static_cast<uint16_t>(t ^ s.Bits[n]));
              }
            // bestGain starts at 0, so only a strictly positive total is placed, and on equal gain
            // the first shape and anchor tried are kept.
            if (gain > bestGain) {
              bestGain = gain;
              best = &s;
              bestX = ox;
              bestY = oy;
            }
          }
      if (best) {
        Place(*best, bestX, bestY);
        ++placed;
      }
    }
  return placed;
}

int TDemoMapPainter::Fill(const TMapMask& mask, int32_t type, int x0, int y0, int x1, int y1) {
  const TTemplateFile* f = set_.File(type);
  if (!f) return 0;
  // The map positions of the template that hold an icon; a cell takes the one its position names,
  // or the first one when that position is empty.
  int firstIcon = -1;
  // Scans the positions in map order for the first non-empty one; with none, nothing can be
  // filled.
  for (int n = 0; n < f->Width() * f->Height() && firstIcon < 0; ++n)
    if (f->Map()[n] != TemplateLayout::EmptyCell) firstIcon = n;
  if (firstIcon < 0) return 0;
  int filled = 0;
  for (int y = std::max(0, y0); y <= std::min(MapCells - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(MapCells - 1, x1); ++x) {
      // At least 8 of the 16 samples must lie in the mask, so a cell exactly half covered is
      // filled.
      if (!Free(x, y) || Popcount(MaskBits(mask, x, y)) < 8) continue;
      // For a template 2 wide and 3 high, cell (5, 7) takes position (7 % 3) × 2 + 5 % 2 = 1 × 2 +
      // 1 = 3.
      int n = (y % f->Height()) * f->Width() + (x % f->Width());
      if (f->Map()[n] == TemplateLayout::EmptyCell) n = firstIcon;
      // Writes the grids directly instead of going through StampTemplate, with the type narrowed
      // to 16 bits and the position index to 8 bits.
      Templates[CellOf(x, y)] = static_cast<uint16_t>(type);
      Icons[CellOf(x, y)] = static_cast<uint8_t>(n);
      Take(x, y);
      ++filled;
    }
  return filled;
}

bool TDemoMapPainter::StampBest(const TMapMask& mask, const std::vector<int32_t>& types, const TColourSet& colours,
                                int x, int y, int radius) {
  // Any fitting position beats the starting maximum; only a strictly lower cost replaces the best,
  // so ties keep the earlier type and the earlier position in row order.
  int bestCost = std::numeric_limits<int>::max();
  TShape best;
  int bestX = 0, bestY = 0;
  for (int32_t type : types) {
    TShape s = Shape(type, colours);
    if (!s.Map) continue;
    // Each candidate top-left corner lies in a square of side 2 × radius + 1 around (x, y).
    for (int oy = y - radius; oy <= y + radius; ++oy)
      for (int ox = x - radius; ox <= x + radius; ++ox) {
        if (!Fits(s, ox, oy)) continue;
        int cost = 0;
        for (int i = 0; i < s.Height; ++i)
          for (int j = 0; j < s.Width; ++j) {
            const size_t n = static_cast<size_t>(i * s.Width + j);
            if (s.Map[n] != TemplateLayout::EmptyCell)
              cost += Popcount(static_cast<uint16_t>(MaskBits(mask, ox + j, oy + i) ^ s.Bits[n]));
          }
        if (cost < bestCost) {
          bestCost = cost;
          // A copy is kept, because s is rebuilt for each type.
          best = s;
          bestX = ox;
          bestY = oy;
        }
      }
  }
  // A null Map here means no type had any fitting position.
  if (!best.Map) return false;
  Place(best, bestX, bestY);
  return true;
}
