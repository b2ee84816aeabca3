// The outdoor terrain templates (desert and snow): clear ground, water and shores, water cliffs,
// boulders, patches, rivers and their falls and fords, bridges, cliffs, roads and rocky flats.
// Every template is a ground map (demodata/DrawGround.h) painted in the theater's look.

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "demodata/DrawFamilies.h"
#include "demodata/DrawGround.h"
#include "demodata/DrawPacking.h"

namespace {

using M = TGroundMaterial;
using namespace GroundShapes;

constexpr double C = 24;  // pixels per cell

TPointF P(double cx, double cy) { return {cx * C, cy * C}; }

struct TSize {
  int W, H;
};

// The template picture, its cells and the cells it leaves empty.
struct TDrawnTemplate {
  TRawImagePtr Picture;
  int W = 0, H = 0;
  std::vector<bool> Empty;
};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The digits after the prefix as a number (SH07 -> 7); 0 when there are none.
int Ordinal(const std::string& id, size_t prefixLength) {
  int n = 0;
  for (size_t i = prefixLength; i < id.size() && id[i] >= '0' && id[i] <= '9'; ++i) n = n * 10 + (id[i] - '0');
  return n;
}

// Leaves out the cells that hold only land: the shapes of shores and cliffs then show the empty
// cells of the icon map (byte 255).
std::vector<bool> PlainLandCells(const TGround& g) {
  std::vector<bool> empty;
  bool any = false, all = true;
  for (int cy = 0; cy < g.CellsY(); ++cy)
    for (int cx = 0; cx < g.CellsX(); ++cx) {
      const bool e = g.CellIsPlainLand(cx, cy);
      empty.push_back(e);
      any = any || e;
      all = all && e;
    }
  if (!any || all) return {};
  return empty;
}

TDrawnTemplate Finish(const TGround& g, TLook look, std::vector<bool> empty = {}) {
  TDrawnTemplate t;
  t.Picture = g.Paint(look);
  t.W = g.CellsX();
  t.H = g.CellsY();
  t.Empty = std::move(empty);
  return t;
}

// The water side of a shore or water cliff: kinds 0..3 straight edges with the water to the north,
// east, south and west; 4..7 water in a corner (NE, SE, SW, NW); 8..11 water all round but a land
// corner.
TDistance WaterSide(int kind, double w, double h) {
  const double r = 0.75 * std::min(w, h) + 4;
  switch (kind % 12) {
    case 0: return HalfPlane(0, h * 0.45, 0, -1);
    case 1: return HalfPlane(w * 0.55, 0, 1, 0);
    case 2: return HalfPlane(0, h * 0.55, 0, 1);
    case 3: return HalfPlane(w * 0.45, 0, -1, 0);
    case 4: return Disc(w, 0, r);
    case 5: return Disc(w, h, r);
    case 6: return Disc(0, h, r);
    case 7: return Disc(0, 0, r);
    case 8: return NotDisc(w, 0, r);
    case 9: return NotDisc(w, h, r);
    case 10: return NotDisc(0, h, r);
    default: return NotDisc(0, 0, r);
  }
}

TDrawnTemplate Shore(int i, TLook look, bool cliff) {
  static const TSize sizes[] = {{3, 3}, {2, 2}, {3, 2}, {2, 3}, {1, 1}, {2, 1}, {1, 2}, {4, 3}};
  const TSize s = sizes[(i / 3) % 8];
  TGround g(s.W, s.H, 100 + i);
  const int kind = cliff ? i + 5 : i;
  if (cliff)
    g.Shape(WaterSide(kind, s.W * C, s.H * C),
            {{-2, M::Water}, {0, M::Foam}, {8, M::CliffFace}, {10, M::CliffRim}}, 3);
  else
    g.Shape(WaterSide(kind, s.W * C, s.H * C), {{0, M::Water}, {5, M::Shore}}, 4);
  const bool leaveOut = s.W * s.H >= 4 && i % 3 == 0;
  return Finish(g, look, leaveOut ? PlainLandCells(g) : std::vector<bool>{});
}

// The course of river piece k (cell units) and its size.
struct TCourse {
  TSize Size;
  std::vector<TPointF> Points;
};

TCourse RiverCourse(int k) {
  switch (k % 15) {
    case 0: return {{2, 2}, {{1, 0}, {1, 2}}};
    case 1: return {{2, 2}, {{0, 1}, {2, 1}}};
    case 2: return {{2, 3}, {{1, 0}, {0.8, 1.5}, {1, 3}}};
    case 3: return {{3, 2}, {{0, 1}, {1.5, 1.2}, {3, 1}}};
    case 4: return {{2, 2}, {{1, 0}, {1.1, 0.6}, {1.4, 0.9}, {2, 1}}};
    case 5: return {{2, 2}, {{2, 1}, {1.4, 1.1}, {1.1, 1.4}, {1, 2}}};
    case 6: return {{2, 2}, {{1, 2}, {0.9, 1.4}, {0.6, 1.1}, {0, 1}}};
    case 7: return {{2, 2}, {{0, 1}, {0.6, 0.9}, {0.9, 0.6}, {1, 0}}};
    case 8: return {{3, 3}, {{0, 0}, {1.5, 1.4}, {3, 3}}};
    case 9: return {{3, 3}, {{3, 0}, {1.6, 1.5}, {0, 3}}};
    case 10: return {{2, 3}, {{0.6, 0}, {1.4, 1.5}, {0.6, 3}}};
    case 11: return {{3, 2}, {{0, 0.6}, {1.5, 1.4}, {3, 0.6}}};
    case 12: return {{2, 2}, {{1, 0}, {1, 1.1}}};
    case 13: return {{3, 3}, {{1.5, 0}, {1.5, 1.5}}};
    default: return {{4, 2}, {{0, 1}, {1, 0.7}, {2, 1.3}, {3, 0.7}, {4, 1}}};
  }
}

std::vector<TPointF> ToPixels(const std::vector<TPointF>& cells) {
  std::vector<TPointF> out;
  for (const TPointF& p : cells) out.push_back(P(p.X, p.Y));
  return out;
}

TDrawnTemplate River(int k, TLook look, double radius = 7) {
  const TCourse course = RiverCourse(k);
  TGround g(course.Size.W, course.Size.H, 200 + k);
  const auto path = ToPixels(course.Points);
  TDistance shape = Path(path, 0);
  // A river that starts or ends inside the template opens into a pond there.
  if (k % 15 == 12) shape = Union(shape, Disc(P(1, 1.2).X, P(1, 1.2).Y, 8));
  if (k % 15 == 13) shape = Union(shape, Disc(P(1.5, 1.8).X, P(1.5, 1.8).Y, 20));
  g.Shape(shape, {{radius, M::Water}, {radius + 3, M::Shore}}, 2);
  return Finish(g, look);
}

// How far a cliff face drops, in pixels.
constexpr double CliffFaceDepth = 12;

// A cliff across a template: rim on the left of the course, the face and its shadow on the right.
void CliffAcross(TGround& g, const std::vector<TPointF>& pixels, double wobble) {
  g.Shape(Side(pixels), {{-3, M::Count}, {0, M::CliffRim}, {CliffFaceDepth, M::CliffFace}, {CliffFaceDepth + 3, M::CliffShadow}}, wobble);
}

TDistance CliffBand(const std::vector<TPointF>& pixels) { return Between(Side(pixels), -3, CliffFaceDepth + 3); }

TDrawnTemplate Falls(int k, TLook look) {
  const bool vertical = k < 2;
  const TSize s = vertical ? TSize{2, k == 0 ? 2 : 3} : TSize{k == 2 ? 3 : 4, 2};
  TGround g(s.W, s.H, 300 + k);
  const double mid = vertical ? s.H * C / 2 - 5 : s.W * C / 2 - 5;
  const std::vector<TPointF> cliff =
      vertical ? std::vector<TPointF>{{0, mid}, {s.W * C, mid}} : std::vector<TPointF>{{mid, s.H * C}, {mid, 0}};
  CliffAcross(g, cliff, 1.5);
  const std::vector<TPointF> river = vertical ? std::vector<TPointF>{P(1, 0), P(1, s.H)}
                                              : std::vector<TPointF>{P(0, 1), P(s.W, 1)};
  g.Shape(Path(river, 0), {{7, M::Water}, {10, M::Shore}}, 2);
  g.Replace(Intersect(Path(river, 8), CliffBand(cliff)), M::Water, M::Foam);
  g.Replace(Intersect(Path(river, 8), CliffBand(cliff)), M::Shore, M::CliffFace);
  return Finish(g, look);
}

void Deck(TGround& g, const std::vector<TPointF>& pixels, bool acrossX, double radius) {
  g.Shape(Path(pixels, 0), {{radius, acrossX ? M::DeckAcross : M::DeckAlong}, {radius + 2, M::Rail}}, 0);
}

TDrawnTemplate Ford(int k, TLook look) {
  const bool vertical = k == 0;
  const TSize s = vertical ? TSize{2, 3} : TSize{3, 2};
  TGround g(s.W, s.H, 320 + k);
  const auto river = vertical ? std::vector<TPointF>{P(1, 0), P(1, 3)} : std::vector<TPointF>{P(0, 1), P(3, 1)};
  const auto road = vertical ? std::vector<TPointF>{P(0, 1.5), P(2, 1.5)} : std::vector<TPointF>{P(1.5, 0), P(1.5, 2)};
  g.Shape(Path(river, 0), {{8, M::Water}, {11, M::Shore}}, 2);
  g.Replace(Path(road, 6), M::Water, M::Gravel);
  g.Replace(Path(road, 6), M::Shore, M::Road);
  g.Replace(Path(road, 6), M::Land, M::Road);
  return Finish(g, look);
}

// Bridges: over a river (damaged ones with a gap in the deck), over a dry ravine (H), broken over
// a dry bed (X).
enum class TUnder { River, Ravine, DryBed };

TDrawnTemplate Bridge(bool horizontal, TUnder under, bool broken, int seed, TSize s, TLook look,
                      double deckRadius = 7) {
  TGround g(s.W, s.H, 400 + seed);
  const double w = s.W * C, h = s.H * C;
  // The bridge runs along its axis; what it crosses runs across the middle.
  const auto across = horizontal ? std::vector<TPointF>{{w / 2, 0}, {w / 2, h}} : std::vector<TPointF>{{0, h / 2}, {w, h / 2}};
  const auto axis = horizontal ? std::vector<TPointF>{{0, h / 2}, {w, h / 2}} : std::vector<TPointF>{{w / 2, 0}, {w / 2, h}};
  const double gap = (horizontal ? w : h) * 0.22;
  if (under == TUnder::River) {
    g.Shape(Path(across, 0), {{gap, M::Water}, {gap + 4, M::Shore}}, 2);
  } else {
    g.Shape(Path(across, 0), {{gap - 6, M::DryBed}, {gap, M::CliffFace}, {gap + 3, M::CliffRim}}, 2);
  }
  g.Replace(Path(axis, 6), M::Land, M::Road);
  Deck(g, {axis[0], axis[1]}, horizontal, deckRadius);
  if (broken) {
    const TPointF mid{w / 2, h / 2};
    const M below = under == TUnder::River ? M::Water : M::DryBed;
    const TDistance hole = Disc(mid.X + 3, mid.Y - 2, deckRadius + 3);
    g.Replace(hole, horizontal ? M::DeckAcross : M::DeckAlong, below);
    g.Replace(hole, M::Rail, below);
    g.Replace(Disc(mid.X - 5, mid.Y + 6, 4), below, M::Debris);
    g.Replace(Disc(mid.X + 8, mid.Y + 8, 3), below, M::Debris);
  }
  return Finish(g, look);
}

// Bridge pieces: end on the left or top (A), end on the right or bottom (B), middle over water
// (C and after).
TDrawnTemplate BridgePiece(bool horizontal, int piece, int seed, double deckRadius, TLook look) {
  TGround g(2, 2, 500 + seed);
  const double w = 2 * C, h = 2 * C;
  const auto axis = horizontal ? std::vector<TPointF>{{0, h / 2}, {w, h / 2}} : std::vector<TPointF>{{w / 2, 0}, {w / 2, h}};
  if (piece >= 2) {
    g.Shape(Everywhere(), {{1e9, M::Water}}, 0);
  } else {
    // The water lies beyond the end: on the right/bottom for an A piece, on the left/top for B.
    const TDistance water = horizontal ? HalfPlane(piece == 0 ? w * 0.6 : w * 0.4, 0, piece == 0 ? 1 : -1, 0)
                                       : HalfPlane(0, piece == 0 ? h * 0.6 : h * 0.4, 0, piece == 0 ? 1 : -1);
    g.Shape(water, {{0, M::Water}, {4, M::Shore}}, 3);
    g.Replace(Path(axis, 6), M::Land, M::Road);
  }
  Deck(g, axis, horizontal, deckRadius);
  if (piece >= 3) {
    // Pylons under the deck, at places that differ between the middle pieces.
    const double at = (piece % 2 == 0 ? 0.3 : 0.7) * (horizontal ? w : h);
    const TPointF p = horizontal ? TPointF{at, h / 2 + deckRadius + 3} : TPointF{w / 2 + deckRadius + 3, at};
    g.Replace(Disc(p.X, p.Y, 3), M::Water, M::Debris);
  }
  return Finish(g, look);
}

TDrawnTemplate Cliff(int i, TLook look) {
  static const TSize sizes[] = {{2, 2}, {3, 2}, {2, 3}, {3, 3}, {2, 1}, {1, 2}, {3, 1}, {4, 2}};
  const TSize s = sizes[i % 8];
  const double w = s.W * C, h = s.H * C;
  TGround g(s.W, s.H, 600 + i);
  std::vector<TPointF> course;
  switch ((i / 2) % 9) {
    case 0: course = {{0, h * 0.4}, {w, h * 0.45}}; break;
    case 1: course = {{w, h * 0.5}, {0, h * 0.45}}; break;
    case 2: course = {{w * 0.5, 0}, {w * 0.45, h}}; break;
    case 3: course = {{w * 0.45, h}, {w * 0.5, 0}}; break;
    case 4: course = {{0, 0}, {w, h}}; break;
    case 5: course = {{0, h}, {w, 0}}; break;
    case 6: course = {{0, h * 0.3}, {w * 0.45, h * 0.4}, {w * 0.65, h}}; break;
    case 7: course = {{w * 0.4, 0}, {w * 0.55, h * 0.55}, {w, h * 0.65}}; break;
    default: course = {{0, h * 0.45}, {w * 0.65, h * 0.45}}; break;
  }
  if ((i / 2) % 9 == 8) {
    // A cliff that runs out inside the template.
    g.Shape(Intersect(Side(course), Path(course, CliffFaceDepth + 3)),
            {{-3, M::Count}, {0, M::CliffRim}, {CliffFaceDepth, M::CliffFace}, {CliffFaceDepth + 3, M::CliffShadow}}, 2);
  } else {
    CliffAcross(g, course, 2.5);
  }
  const bool leaveOut = s.W * s.H >= 4 && i % 2 == 0;
  return Finish(g, look, leaveOut ? PlainLandCells(g) : std::vector<bool>{});
}

TDrawnTemplate Road(int i, TLook look, bool fix) {
  static const TSize bigger[] = {{1, 2}, {2, 1}, {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2},
                                 {2, 2}, {1, 2}, {2, 1}, {2, 2}, {2, 2}, {1, 3}, {3, 1}};
  const int kind = fix ? 11 + i % 4 : i % 15;
  TSize s = bigger[kind];
  if (!fix && i >= 15) s = {s.W + (i % 2), s.H + ((i + 1) % 2)};
  if (fix) s = i % 3 == 0 ? TSize{1, 1} : (i % 3 == 1 ? TSize{2, 1} : TSize{1, 2});
  const double w = s.W * C, h = s.H * C;
  const double cx = w / 2, cy = h / 2;
  TGround g(s.W, s.H, 700 + i + (fix ? 50 : 0));
  std::vector<std::vector<TPointF>> ways;
  switch (kind) {
    case 0: ways = {{{cx, 0}, {cx, h}}}; break;
    case 1: ways = {{{0, cy}, {w, cy}}}; break;
    case 2: ways = {{{cx, 0}, {cx, cy - 6}, {cx + 6, cy}, {w, cy}}}; break;
    case 3: ways = {{{w, cy}, {cx + 6, cy}, {cx, cy + 6}, {cx, h}}}; break;
    case 4: ways = {{{cx, h}, {cx, cy + 6}, {cx - 6, cy}, {0, cy}}}; break;
    case 5: ways = {{{0, cy}, {cx - 6, cy}, {cx, cy - 6}, {cx, 0}}}; break;
    case 6: ways = {{{cx, 0}, {cx, h}}, {{cx, cy}, {w, cy}}}; break;
    case 7: ways = {{{0, cy}, {w, cy}}, {{cx, cy}, {cx, h}}}; break;
    case 8: ways = {{{cx, 0}, {cx, h}}, {{0, cy}, {w, cy}}}; break;
    case 9: ways = {{{cx, 0}, {cx, cy + 4}}}; break;
    case 10: ways = {{{w, cy}, {cx - 4, cy}}}; break;
    case 11: ways = {{{0, 0}, {w, h}}}; break;
    case 12: ways = {{{w, 0}, {0, h}}}; break;
    case 13: ways = {{{cx, 0}, {cx - 3, cy}, {cx, h}}}; break;
    default: ways = {{{0, cy}, {cx, cy + 3}, {w, cy}}}; break;
  }
  for (const auto& way : ways) g.Shape(Path(way, 0), {{5, M::Road}, {7, M::RoadEdge}}, 1.2);
  // Where two ways meet, the edge of one must not cut across the other.
  for (const auto& way : ways) g.Replace(Path(way, 5), M::RoadEdge, M::Road);
  return Finish(g, look);
}

TDrawnTemplate Patch(int i, TLook look) {
  static const TSize sizes[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {2, 2}, {3, 2}, {1, 1}, {2, 1}, {2, 2}};
  const TSize s = sizes[i % 9];
  const double w = s.W * C, h = s.H * C;
  TGround g(s.W, s.H, 800 + i);
  const double r = std::min(w, h) * 0.38;
  g.Shape(Union(Disc(w * 0.45, h * 0.5, r), Disc(w * 0.6, h * 0.4, r * 0.8)), {{0, M::Gravel}}, 4);
  return Finish(g, look);
}

// Stones on the ground, lit from the upper left, with their shadow below right.
void Stones(TRawImage& image, int count, double minR, double maxR, uint32_t seed, TLook look) {
  for (int k = 0; k < count; ++k) {
    const double x = 4 + Draw::Noise(k, 1, seed, std::max(1, image.Width() - 8));
    const double y = 4 + Draw::Noise(k, 2, seed, std::max(1, image.Height() - 8));
    const double r = minR + (maxR - minR) * Draw::Noise(k, 3, seed, 100) / 100.0;
    Draw::FillEllipse(image, x + r * 0.35, y + r * 0.4, r, r * 0.75, look == TLook::Snow ? 246 : 63);
    Draw::ShadeEllipse(image, x, y, r, r * 0.75, 130, 141);
    if (look == TLook::Snow) Draw::FillEllipse(image, x - r * 0.2, y - r * 0.35, r * 0.6, r * 0.3, 240);
  }
}

TDrawnTemplate Boulders(int i, TLook look) {
  static const TSize sizes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 1}};
  const TSize s = sizes[i % 6];
  TGround g(s.W, s.H, 900 + i);
  TDrawnTemplate t = Finish(g, look);
  Stones(*t.Picture, s.W * s.H + 1, 4.5, 8.5, 910 + i, look);
  return t;
}

TDrawnTemplate Flats(int i, TLook look) {
  static const TSize sizes[] = {{2, 2}, {3, 2}, {2, 1}, {1, 1}, {3, 3}, {2, 3}};
  const TSize s = sizes[i % 6];
  TGround g(s.W, s.H, 950 + i);
  g.Shape(Disc(s.W * C * 0.5, s.H * C * 0.5, std::min(s.W, s.H) * C * 0.4), {{0, M::Gravel}}, 6);
  TDrawnTemplate t = Finish(g, look);
  Stones(*t.Picture, s.W * s.H * 3, 1.5, 3.5, 960 + i, look);
  return t;
}

// CLEAR1: 4 × 4 cells of open ground, every icon with its own small details.
TDrawnTemplate Clear(TLook look) {
  TGround g(4, 4, 1);
  TDrawnTemplate t = Finish(g, look);
  TRawImage& img = *t.Picture;
  for (int cell = 0; cell < 16; ++cell) {
    const int ox = (cell % 4) * 24, oy = (cell / 4) * 24;
    const uint32_t seed = 1000 + cell;
    switch (cell % 4) {
      case 1: {  // pebbles
        TRawImagePtr part = NewRawImage(24, 24);
        Stones(*part, 2 + cell % 3, 1.2, 2.4, seed, look);
        Draw::Stamp(img, ox, oy, *part);
        break;
      }
      case 2:  // tufts: dry grass in the desert, rocks through the snow
        for (int k = 0; k < 5; ++k) {
          const int x = ox + 3 + Draw::Noise(k, 0, seed, 18), y = oy + 3 + Draw::Noise(k, 1, seed, 18);
          const uint8_t c = look == TLook::Snow ? 22 : 38;
          Draw::Pixel(img, x, y, c);
          Draw::Pixel(img, x - 1, y + 1, c);
          Draw::Pixel(img, x + 1, y + 1, c);
          Draw::Pixel(img, x, y + 1, look == TLook::Snow ? 24 : 40);
        }
        break;
      case 3: {  // a crack or a drift line
        const double x0 = ox + 3 + Draw::Noise(0, 0, seed, 8), y0 = oy + 4 + Draw::Noise(0, 1, seed, 6);
        const double x1 = x0 + 8 + Draw::Noise(0, 2, seed, 6), y1 = y0 + 6 + Draw::Noise(0, 3, seed, 8);
        Draw::Line(img, x0, y0, (x0 + x1) / 2 + 2, (y0 + y1) / 2 - 1, 1, look == TLook::Snow ? 244 : 60);
        Draw::Line(img, (x0 + x1) / 2 + 2, (y0 + y1) / 2 - 1, x1, y1, 1, look == TLook::Snow ? 244 : 60);
        break;
      }
      default:
        break;
    }
  }
  return t;
}

// The outdoor template of a row, or no picture for rows that are not outdoor templates.
TDrawnTemplate OutdoorTemplate(const std::string& id, TLook look) {
  if (id == "CLEAR1") return Clear(look);
  if (id == "W1" || id == "W2") {
    const int n = id == "W1" ? 1 : 2;
    TGround g(n, n, 50 + n);
    g.Shape(Everywhere(), {{1e9, M::Water}}, 0);
    return Finish(g, look);
  }
  if (StartsWith(id, "SH")) return Shore(Ordinal(id, 2) - 1, look, false);
  if (StartsWith(id, "WC")) return Shore(Ordinal(id, 2) - 1, look, true);
  if (id.size() == 2 && id[0] == 'B') return Boulders(Ordinal(id, 1) - 1, look);
  if (id.size() == 3 && id[0] == 'P') return Patch(Ordinal(id, 1), look);
  if (StartsWith(id, "RV")) return River(Ordinal(id, 2) - 1, look);
  if (StartsWith(id, "RC")) return River(3 + Ordinal(id, 2), look, 6);  // tight bends
  if (StartsWith(id, "FALLS")) return Falls((id[5] - '1') * 2 + (id.size() > 6 ? 1 : 0), look);
  if (StartsWith(id, "FORD")) return Ford(id[4] - '1', look);
  if (StartsWith(id, "BRIDGE")) {
    const bool horizontal = id[6] == '1';
    const std::string tail = id.substr(7);
    const TSize s = horizontal ? TSize{3, 2} : TSize{2, 3};
    if (tail.empty()) return Bridge(horizontal, TUnder::River, false, id[6], s, look);
    if (tail == "D") return Bridge(horizontal, TUnder::River, true, id[6] + 2, s, look);
    if (tail == "H") return Bridge(horizontal, TUnder::Ravine, false, id[6] + 4, s, look);
    return Bridge(horizontal, TUnder::DryBed, true, id[6] + 6, s, look);
  }
  if (StartsWith(id, "BR") && id.size() == 4) {
    const int series = id[2] - '0';
    if (id[3] == 'X') return Bridge(series == 1, TUnder::DryBed, true, 20 + series, {2, 2}, look, 6);
    const bool horizontal = series != 2;
    return BridgePiece(horizontal, id[3] - 'A', series * 10 + id[3], series == 3 ? 9 : 7, look);
  }
  if (id.size() == 3 && id[0] == 'S') return Cliff(Ordinal(id, 1) - 1, look);
  if (id.size() == 3 && id[0] == 'D') return Road(Ordinal(id, 1) - 1, look, false);
  if (StartsWith(id, "RF")) return Road(Ordinal(id, 2) - 1, look, true);
  if (id.size() == 3 && id[0] == 'F') return Flats(Ordinal(id, 1) - 1, look);
  return {};
}

bool IsIndoorRow(const std::string& id) {
  for (const char* p : {"ARRO", "FLOR", "GFLR", "GSTR", "LWAL", "STRP", "WALL", "XTRA"})
    if (StartsWith(id, p)) return true;
  return false;
}

}  // namespace

void AddTemplates(TDemoFiles& files, int theater) {
  const TLook look = TheaterLook(theater);
  const std::string ext = "." + TheaterTypes.Extension(theater);
  for (int row = 0; row < 401; ++row) {
    const std::string id = TemplateTypes.ID(row);
    if (id == "HILL01") continue;
    if (look == TLook::Indoor) {
      if (id != "CLEAR1" && !IsIndoorRow(id)) continue;
      files.push_back({id + ext, IndoorTemplateFile(id)});
      continue;
    }
    if (IsIndoorRow(id)) continue;
    TDrawnTemplate t = OutdoorTemplate(id, look);
    if (!t.Picture) continue;
    files.push_back({id + ext, PackTemplate(*t.Picture, t.W, t.H, t.Empty)});
  }
}

TDemoFile HillTemplate(int theater) {
  const TLook look = TheaterLook(theater);
  const std::string name = "HILL01." + TheaterTypes.Extension(theater);
  if (look == TLook::Indoor) return {name, IndoorHillFile()};
  TGround g(3, 3, 77);
  // A mesa: a raised top with a rim, its face falling away all round.
  g.Shape(Disc(36, 32, 26), {{-3, M::Count}, {0, M::CliffRim}, {8, M::CliffFace}, {10, M::CliffShadow}}, 3);
  TRawImagePtr picture = g.Paint(look);
  return {name, PackTemplate(*picture, 3, 3)};
}
