/*
 * Builds terrain pictures in two steps. TGround holds one material byte per pixel, all Land at
 * first; Shape and Replace then overwrite materials where signed-distance functions from
 * GroundShapes are negative or below band limits, so later calls win. Paint turns each material
 * into a palette index through GroundColour, using the look and position-based noise. SmoothNoise
 * supplies both the wobble of shape edges and the large-scale variation of colours.
 */
#include "demodata/DrawGround.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/Palette.h"

namespace {

// Side of one cell in pixels; a ground's pixel size is always a whole number of cells.
constexpr int CellPixels = 24;

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Projects the point onto the segment and clamps to 0..1, so points beyond an end measure to that
// end; a zero-length segment measures to a. The cross product's sign tells the side: for a = (0,
// 0), b = (10, 0) and point (5, −3), the distance is 3 and cross is −30.
double DistanceToSegment(double x, double y, const TPointF& a, const TPointF& b, double* cross) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - a.X) * dx + (y - a.Y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double px = a.X + t * dx - x, py = a.Y + t * dy - y;
  if (cross) *cross = dx * (y - a.Y) - dy * (x - a.X);
  return std::sqrt(px * px + py * py);
}

// The colour of one ground pixel. Large-scale value noise keeps the grain from looking like a
// regular pattern; the same material has the same colours in every template of a look.
uint8_t GroundColour(TGroundMaterial m, TLook look, int x, int y, uint32_t seed) {
  const bool snow = look == TLook::Snow;
  // The different seed offsets keep the grain noise n, the smooth noise s and the speckle noise
  // unrelated to each other.
  const int n = Draw::Noise(x, y, seed + 11, 16);
  const double s = SmoothNoise(x, y, seed + 3, 14);
  switch (m) {
    case TGroundMaterial::Land: {
      // Rare single-pixel speckles are tested first, so they override every other land rule.
      if (Draw::Noise(x, y, seed + 97, 61) == 0) return snow ? 21 : 37;
      int c = snow ? 241 : 57;
      if (n < 4) --c;
      if (n > 12) ++c;
      if (s > 0.68) ++c;
      // Outside snow, low smooth noise replaces the ±1 shading entirely. For example, n 2 with s
      // 0.7 gives 57, but any s below 0.25 gives 56.
      if (s < 0.25 && !snow) c = 56;
      return static_cast<uint8_t>(c);
    }
    case TGroundMaterial::Shore:
      if (snow) return n < 6 ? 21 : (n < 12 ? 23 : 244);
      return static_cast<uint8_t>(n < 8 ? 60 : (n < 14 ? 61 : 59));
    case TGroundMaterial::Water: {
      const int base = snow ? 104 : 101;
      // s lies in 0..1, so water spans base..base + 3.
      int c = base + static_cast<int>(s * 3.0);
      // Diagonal crest lines repeat every 11 pixels along x + 2y and are bent by a second noise;
      // only some crest pixels (n < 10) get the crest colour.
      const int wave = (x + 2 * y + static_cast<int>(SmoothNoise(x, y, seed + 5, 8) * 12)) % 11;
      if (wave == 0 && n < 10) c = snow ? 99 : 97;
      return static_cast<uint8_t>(c);
    }
    case TGroundMaterial::Road:
      if (snow) return static_cast<uint8_t>(n < 5 ? 180 : (n < 13 ? 181 : 182));
      return static_cast<uint8_t>(n < 5 ? 177 : (n < 13 ? 178 : 179));
    case TGroundMaterial::RoadEdge:
      return snow ? 183 : 181;
    case TGroundMaterial::CliffFace: {
      // Vertical streaks: the face of a drop seen from the south.
      const int streak = Draw::Noise(x, 0, seed + 17, 6);
      // The cap keeps the sum at or below 142, the last index of the Rock ramp.
      return static_cast<uint8_t>(std::min(142, 131 + streak + (y % 5 == 0 ? 2 : 0) + (n < 3 ? 2 : 0)));
    }
    case TGroundMaterial::CliffRim:
      if (snow) return n < 10 ? 240 : 243;
      return static_cast<uint8_t>(n < 8 ? 129 : 130);
    case TGroundMaterial::CliffShadow:
      if (snow) return n < 8 ? 245 : 246;
      return static_cast<uint8_t>(n < 8 ? 62 : 63);
    case TGroundMaterial::Foam:
      return n < 9 ? 15 : 97;
    case TGroundMaterial::DeckAcross:  // planks across a bridge running left to right
      // Every fourth column is a gap line between planks.
      return static_cast<uint8_t>(x % 4 == 0 ? 182 : (n < 3 ? 179 : 178));
    case TGroundMaterial::DeckAlong:   // planks across a bridge running top to bottom
      return static_cast<uint8_t>(y % 4 == 0 ? 182 : (n < 3 ? 179 : 178));
    case TGroundMaterial::Rail:
      return 26;
    case TGroundMaterial::Gravel:
      if (snow) return static_cast<uint8_t>(19 + n / 4);
      return static_cast<uint8_t>(n < 5 ? 60 : (n < 10 ? 62 : (n < 14 ? 36 : 38)));
    case TGroundMaterial::DryBed:
      if (snow) return static_cast<uint8_t>(244 + n / 6);
      return static_cast<uint8_t>((x + y) % 7 == 0 && n < 8 ? 183 : 61 + n / 6);
    case TGroundMaterial::Debris:
      return static_cast<uint8_t>(134 + n / 3);
    case TGroundMaterial::Count:
      break;
  }
  // Only Count reaches this fallback.
  return 1;
}

}  // namespace

// Bilinear value noise on a lattice of `scale` pixels. Corner values come from the hash's low 16
// bits scaled to 0..1, and the smoothstep weights 3f² − 2f³ remove creases at lattice lines. For
// scale 14 and x 21, gx is 1.5, so the result is midway between columns 1 and 2.
double SmoothNoise(double x, double y, uint32_t seed, double scale) {
  const double gx = x / scale, gy = y / scale;
  const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
  const double fx = gx - ix, fy = gy - iy;
  auto v = [&](int a, int b) { return (Draw::Hash(a, b, seed) & 0xFFFF) / 65535.0; };
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  return Lerp(Lerp(v(ix, iy), v(ix + 1, iy), sx), Lerp(v(ix, iy + 1), v(ix + 1, iy + 1), sx), sy);
}

// The size_t cast makes the pixel count multiply in size_t rather than int.
TGround::TGround(int widthCells, int heightCells, uint32_t seed)
    : cellsX_(widthCells),
      cellsY_(heightCells),
      width_(widthCells * CellPixels),
      height_(heightCells * CellPixels),
      seed_(seed),
      mask_(static_cast<size_t>(width_) * height_, static_cast<uint8_t>(TGroundMaterial::Land)) {}

void TGround::Shape(const TDistance& distance, const std::vector<TGroundBand>& bands, double wobble) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // 2s − 1 lies in −1..1, so the edges shift by at most `wobble` pixels over about 9-pixel
      // features.
      const double d = distance(x + 0.5, y + 0.5) + wobble * (2 * SmoothNoise(x, y, seed_, 9) - 1);
      // The first band whose limit exceeds d wins, so bands must come in rising order. For bands
      // (−4 Water, 0 Shore, 3 Count): d −6 gives Water, −1 gives Shore, 2 keeps the old material,
      // and 5 matches no band.
      for (const TGroundBand& band : bands)
        if (d < band.Limit) {
          if (band.Material != TGroundMaterial::Count) mask_[Index(x, y)] = static_cast<uint8_t>(band.Material);
          break;
        }
    }
}

void TGround::Replace(const TDistance& distance, TGroundMaterial from, TGroundMaterial to) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (At(x, y) == from && distance(x + 0.5, y + 0.5) < 0) mask_[Index(x, y)] = static_cast<uint8_t>(to);
}

bool TGround::CellIsPlainLand(int cx, int cy) const {
  for (int y = cy * CellPixels; y < (cy + 1) * CellPixels; ++y)
    for (int x = cx * CellPixels; x < (cx + 1) * CellPixels; ++x)
      if (At(x, y) != TGroundMaterial::Land) return false;
  return true;
}

TRawImagePtr TGround::Paint(TLook look) const {
  TRawImagePtr out = NewRawImage(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out->At(x, y) = GroundColour(At(x, y), look, x, y, 7);
  return out;
}

namespace GroundShapes {

TDistance Path(std::vector<TPointF> points, double radius) {
  return [points = std::move(points), radius](double x, double y) {
    // With no points, best stays 1e9 and the path covers nothing.
    double best = 1e9;
    for (size_t i = 0; i + 1 < points.size(); ++i)
      best = std::min(best, DistanceToSegment(x, y, points[i], points[i + 1], nullptr));
    // A segment loop needs two points, so a single point is measured directly.
    if (points.size() == 1) best = std::hypot(x - points[0].X, y - points[0].Y);
    return best - radius;
  };
}

TDistance Side(std::vector<TPointF> points) {
  return [points = std::move(points)](double x, double y) {
    double best = 1e9, cross = 0;
    // The strict comparison keeps the first segment when two are equally near.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      double c = 0;
      const double d = DistanceToSegment(x, y, points[i], points[i + 1], &c);
      if (d < best) {
        best = d;
        cross = c;
      }
    }
    // On the screen y grows downwards: a negative cross product is on the left of travel.
    return cross < 0 ? -best : best;
  };
}

TDistance Disc(double cx, double cy, double r) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

TDistance NotDisc(double cx, double cy, double r) {
  return [=](double x, double y) { return r - std::hypot(x - cx, y - cy); };
}

TDistance HalfPlane(double px, double py, double nx, double ny) {
  const double len = std::hypot(nx, ny);
  // Dividing by the normal's length gives true pixel distances. With p (0, 0) and n (0, 2), the
  // point (0, 5) gives −5.
  return [=](double x, double y) { return -((x - px) * nx + (y - py) * ny) / len; };
}

TDistance Everywhere() {
  // Below any practical band limit, so the first band always matches.
  return [](double, double) { return -1e9; };
}

TDistance Intersect(TDistance a, TDistance b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

TDistance Between(TDistance a, double low, double high) {
  return [a = std::move(a), low, high](double x, double y) {
    const double d = a(x, y);
    // Negative only when low < d < high. With low 2 and high 5, d 3 gives −1 and d 6 gives 1.
    return std::max(low - d, d - high);
  };
}

TDistance Union(TDistance a, TDistance b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

}  // namespace GroundShapes
