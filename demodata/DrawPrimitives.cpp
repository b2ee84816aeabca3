/*
 * Draws palette indices into a TRawImage with clipped fills, ellipses, scanline polygons, thick
 * lines, outlines and recolouring, plus a position hash for deterministic noise and TTurnedFrame
 * for drawing in a rotated local frame. Each shape ends in FillRect, FillPolygon or a per-pixel
 * write that checks the picture bounds. TTurnedFrame maps local (u, v) to screen points and passes
 * the resulting polygons to Draw::FillPolygon or Draw::Line. No function keeps state between
 * calls.
 */
#include "demodata/DrawPrimitives.h"

#include <algorithm>
#include <cmath>

#include "graphics/TextDrawing.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

bool Inside(const TRawImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.Width() && y < image.Height();
}

}  // namespace

namespace Draw {

// Seed, x and y are each multiplied by their own odd constant and XORed together, then shift-XOR
// and multiply rounds spread every input bit over the whole word.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

int Noise(int x, int y, uint32_t seed, int range) {
  // Any range of 1 or less gives 0, so a zero or negative range never reaches the modulo.
  return range <= 1 ? 0 : static_cast<int>(Hash(x, y, seed) % static_cast<uint32_t>(range));
}

uint8_t Ramp(int first, int last, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Works for ramps that run either way: first 80, last 95, t 0.5 gives 80 + lround(7.5) = 88.
  return static_cast<uint8_t>(first + static_cast<int>(std::lround(t * (last - first))));
}

void Pixel(TRawImage& image, int x, int y, uint8_t colour) {
  if (Inside(image, x, y)) image.At(x, y) = colour;
}

void FillRect(TRawImage& image, int x, int y, int w, int h, uint8_t colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // A rectangle reaching past an edge is cut there; a zero or negative w or h leaves x1 <= x0 or
  // y1 <= y0 and draws nothing.
  const int x1 = std::min(x + w, image.Width()), y1 = std::min(y + h, image.Height());
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) image.At(px, py) = colour;
}

void FrameRect(TRawImage& image, int x, int y, int w, int h, uint8_t colour) {
  // With h == 1 the top and bottom rows coincide, and with w == 1 the two sides do, which only
  // redraws the same pixels.
  if (w <= 0 || h <= 0) return;
  FillRect(image, x, y, w, 1, colour);
  FillRect(image, x, y + h - 1, w, 1, colour);
  FillRect(image, x, y, 1, h, colour);
  FillRect(image, x + w - 1, y, 1, h, colour);
}

namespace {

// The pixels of the picture that an ellipse's bounding rectangle touches (inclusive bounds).
struct TPixelBox {
  int x0, y0, x1, y1;
};

TPixelBox EllipseBox(const TRawImage& image, double cx, double cy, double rx, double ry) {
  // Outer bounds are floored and ceiled so every pixel the ellipse touches is included; a box
  // wholly outside the picture ends with x0 > x1 or y0 > y1 and the loops below do nothing.
  return {std::max(0, static_cast<int>(std::floor(cx - rx))), std::max(0, static_cast<int>(std::floor(cy - ry))),
          std::min(image.Width() - 1, static_cast<int>(std::ceil(cx + rx))),
          std::min(image.Height() - 1, static_cast<int>(std::ceil(cy + ry)))};
}

}  // namespace

void FillEllipse(TRawImage& image, double cx, double cy, double rx, double ry, uint8_t colour) {
  if (rx <= 0 || ry <= 0) return;
  const TPixelBox b = EllipseBox(image, cx, cy, rx, ry);
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      // Pixel centres are tested in coordinates scaled by the radii, so the ellipse becomes the
      // unit circle.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) image.At(x, y) = colour;
    }
}

void ShadeEllipse(TRawImage& image, double cx, double cy, double rx, double ry, int first, int last) {
  if (rx <= 0 || ry <= 0) return;
  // The light point sits up and left of the centre, inside the ellipse.
  const double lx = cx - rx * 0.4, ly = cy - ry * 0.45;
  const TPixelBox b = EllipseBox(image, cx, cy, rx, ry);
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy > 1.0) continue;
      const double ex = (x + 0.5 - lx) / rx, ey = (y + 0.5 - ly) / ry;
      // Distance from the light point in radius units, divided by 1.45: the centre pixel is about
      // 0.60 away, giving t of about 0.42; the far edge is about 1.60 away, so t passes 1 and Ramp
      // clamps it to last.
      image.At(x, y) = Ramp(first, last, std::sqrt(ex * ex + ey * ey) / 1.45);
    }
}

void FillPolygon(TRawImage& image, const std::vector<TPointF>& points, uint8_t colour) {
  if (points.size() < 3) return;
  double minY = points[0].Y, maxY = points[0].Y;
  for (const TPointF& p : points) {
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  // Only rows whose centres can fall between the lowest and highest vertex are scanned, clipped to
  // the picture.
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(image.Height() - 1, static_cast<int>(std::ceil(maxY)));
  std::vector<double> xs;
  for (int y = y0; y <= y1; ++y) {
    // Each row is sampled at its pixel centre.
    const double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const TPointF& a = points[i];
      // The index wraps, so the last vertex joins the first and the polygon is always closed.
      const TPointF& b = points[(i + 1) % points.size()];
      // Half-open test: a vertex on the scan line counts for only one of its two edges, and
      // horizontal edges never match, so the division below never divides by zero.
      if ((a.Y <= sy && b.Y > sy) || (b.Y <= sy && a.Y > sy))
        xs.push_back(a.X + (sy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings pair up in sorted order (even-odd rule); a stray odd one at the end is dropped.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // First and last pixel whose centre lies inside the span: crossings 2.3 and 5.8 give xa =
      // ceil(1.8) = 2 and xb = floor(5.3) = 5.
      const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
      const int xb = std::min(image.Width() - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
      for (int x = xa; x <= xb; ++x) image.At(x, y) = colour;
    }
  }
}

void Line(TRawImage& image, double x0, double y0, double x1, double y1, double width, uint8_t colour) {
  double dx = x1 - x0, dy = y1 - y0;
  const double len = std::sqrt(dx * dx + dy * dy);
  // Half the width, never less than half a pixel, so thin lines still cover pixel centres.
  const double h = std::max(width, 1.0) / 2;
  // A zero-length segment has no direction; it becomes a square of the given width, at least one
  // pixel.
  if (len < 1e-9) {
    FillRect(image, static_cast<int>(std::floor(x0 - h + 0.5)), static_cast<int>(std::floor(y0 - h + 0.5)),
             std::max(1, static_cast<int>(std::lround(width))), std::max(1, static_cast<int>(std::lround(width))),
             colour);
    return;
  }
  // The unit direction, later scaled by h, gives both the end extension and the sideways offset.
  dx /= len;
  dy /= len;
  // Extend by half the width at both ends and widen across: a rectangle around the segment.
  const double ex = dx * h, ey = dy * h, nx = -dy * h, ny = dx * h;
  FillPolygon(image,
              {{x0 - ex + nx, y0 - ey + ny}, {x1 + ex + nx, y1 + ey + ny}, {x1 + ex - nx, y1 + ey - ny},
               {x0 - ex - nx, y0 - ey - ny}},
              colour);
}

void Outline(TRawImage& image, uint8_t colour) {
  const int w = image.Width(), h = image.Height();
  // Marks are gathered in a separate pass, and all writes happen only afterwards.
  std::vector<uint8_t> mark(static_cast<size_t>(w) * h, 0);
  auto solid = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const uint8_t c = image.At(x, y);
    // Pixels already in the outline colour do not count as solid, so an existing outline is not
    // grown further.
    return c != 0 && c != colour;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (image.At(x, y) == 0 && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
        mark[static_cast<size_t>(y) * w + x] = 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (mark[static_cast<size_t>(y) * w + x]) image.At(x, y) = colour;
}

void Recolour(TRawImage& image, uint8_t from, uint8_t to) {
  uint8_t* p = image.Pixels();
  // Walks the raw buffer of Size() bytes directly rather than through At.
  for (size_t i = 0; i < image.Size(); ++i)
    if (p[i] == from) p[i] = to;
}

void Label(TRawImage& image, int x, int y, const std::string& text, uint8_t colour) {
  DrawSmallText(image, x, y, text, colour);
}

void LabelCentred(TRawImage& image, int cx, int cy, const std::string& text, uint8_t colour) {
  // The text's width is halved to centre it across, and the top is moved up 3 pixels from cy.
  DrawSmallText(image, cx - SmallTextWidth(text) / 2, cy - 3, text, colour);
}

void Stamp(TRawImage& dest, int x, int y, const TRawImage& source) {
  for (int sy = 0; sy < source.Height(); ++sy)
    for (int sx = 0; sx < source.Width(); ++sx) {
      const uint8_t c = source.At(sx, sy);
      // Colour 0 is transparent in the source; Pixel clips what falls outside dest.
      if (c != 0) Pixel(dest, x + sx, y + sy, c);
    }
}

std::vector<uint8_t> PixelsOf(const TRawImage& image) {
  return std::vector<uint8_t>(image.Pixels(), image.Pixels() + image.Size());
}

}  // namespace Draw

TTurnedFrame::TTurnedFrame(double centreX, double centreY, double headingDegrees)
    : cx_(centreX), cy_(centreY), heading_(headingDegrees) {
  // Worked case: heading 90 gives forward (1, 0), east, and right (0, 1), down the screen.
  const double a = headingDegrees * Pi / 180.0;
  // Heading 0 faces up the screen (y decreasing); the heading turns clockwise.
  forwardX_ = std::sin(a);
  forwardY_ = -std::cos(a);
  rightX_ = std::cos(a);
  rightY_ = std::sin(a);
}

TPointF TTurnedFrame::At(double u, double v) const {
  // u steps along the right vector and v along the forward vector from the centre.
  return {cx_ + u * rightX_ + v * forwardX_, cy_ + u * rightY_ + v * forwardY_};
}

void TTurnedFrame::Rect(TRawImage& image, double u0, double v0, double u1, double v1, uint8_t colour) const {
  Draw::FillPolygon(image, {At(u0, v0), At(u1, v0), At(u1, v1), At(u0, v1)}, colour);
}

void TTurnedFrame::Polygon(TRawImage& image, const std::vector<TPointF>& local, uint8_t colour) const {
  std::vector<TPointF> points;
  points.reserve(local.size());
  for (const TPointF& p : local) points.push_back(At(p.X, p.Y));
  Draw::FillPolygon(image, points, colour);
}

void TTurnedFrame::Ellipse(TRawImage& image, double u, double v, double ru, double rv, uint8_t colour) const {
  std::vector<TPointF> points;
  constexpr int Sides = 24;
  for (int i = 0; i < Sides; ++i) {
    // Points run round the ellipse in 24 equal angle steps, turned into screen space before
    // filling.
    const double a = 2 * Pi * i / Sides;
    points.push_back(At(u + ru * std::cos(a), v + rv * std::sin(a)));
  }
  Draw::FillPolygon(image, points, colour);
}

void TTurnedFrame::Line(TRawImage& image, double u0, double v0, double u1, double v1, double width,
                        uint8_t colour) const {
  const TPointF a = At(u0, v0), b = At(u1, v1);
  Draw::Line(image, a.X, a.Y, b.X, b.Y, width, colour);
}

TTurnedFrame TTurnedFrame::Shifted(double dx, double dy) const {
  // The turn vectors are rebuilt from the stored heading.
  return TTurnedFrame(cx_ + dx, cy_ + dy, heading_);
}
