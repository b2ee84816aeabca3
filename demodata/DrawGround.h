#pragma once
// Ground maps for the terrain templates: a picture of whole cells in which every pixel first gets a
// material (land, water, shore, road, cliff...) from shapes given as signed distances, then is
// painted in the colours of the theater's look with hash noise, so that neighbouring templates of
// one material match in colour and grain.

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/RawImage.h"
#include "demodata/DrawFamilies.h"
#include "demodata/DrawPrimitives.h"

enum class TGroundMaterial : uint8_t {
  Land, Water, Shore, Road, RoadEdge, CliffFace, CliffRim, CliffShadow, Foam, DeckAcross, DeckAlong,
  Rail, Gravel, DryBed, Debris, Count
};

// A signed distance in pixels: negative inside the shape, positive outside.
using TDistance = std::function<double(double x, double y)>;

// A band of a shape: every pixel whose (wobbled) signed distance is below Limit (and not below the
// limit of an earlier band) gets Material; a band of material Count leaves its pixels as they are.
struct TGroundBand {
  double Limit;
  TGroundMaterial Material;
};

class TGround {
public:
  // widthCells × heightCells cells of land; `seed` varies the wobble of the shapes' edges.
  TGround(int widthCells, int heightCells, uint32_t seed);

  int Width() const { return width_; }    // in pixels
  int Height() const { return height_; }  // in pixels
  int CellsX() const { return cellsX_; }
  int CellsY() const { return cellsY_; }

  // Paints the bands of the shape, the edges wobbled by up to `wobble` pixels.
  void Shape(const TDistance& distance, const std::vector<TGroundBand>& bands, double wobble);
  // Replaces material `from` by `to` where the shape (plain signed distance) is below 0.
  void Replace(const TDistance& distance, TGroundMaterial from, TGroundMaterial to);
  TGroundMaterial At(int x, int y) const { return static_cast<TGroundMaterial>(mask_[Index(x, y)]); }
  // True when the cell holds nothing but land.
  bool CellIsPlainLand(int cx, int cy) const;

  // The picture in the look's colours.
  TRawImagePtr Paint(TLook look) const;

private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  int cellsX_, cellsY_, width_, height_;
  uint32_t seed_;
  std::vector<uint8_t> mask_;
};

namespace GroundShapes {
// Distance to the polyline (points in pixels), minus the radius: a band around a path.
TDistance Path(std::vector<TPointF> points, double radius);
// Signed distance to the polyline's side: negative on the left of the direction of travel (for a
// path drawn left to right, above it), positive on the right.
TDistance Side(std::vector<TPointF> points);
// A disc (negative inside) and the outside of a disc.
TDistance Disc(double cx, double cy, double r);
TDistance NotDisc(double cx, double cy, double r);
// A half-plane: negative where (x, y) - (px, py) points along (nx, ny), which must not be (0, 0).
TDistance HalfPlane(double px, double py, double nx, double ny);
// Every pixel: a shape that covers the whole template.
TDistance Everywhere();
// The union (minimum) and the intersection (maximum) of two shapes.
TDistance Union(TDistance a, TDistance b);
TDistance Intersect(TDistance a, TDistance b);
// The pixels whose distance from shape `a` lies between low and high.
TDistance Between(TDistance a, double low, double high);
}  // namespace GroundShapes

// Value noise in 0..1 that changes smoothly over about `scale` pixels.
double SmoothNoise(double x, double y, uint32_t seed, double scale);
