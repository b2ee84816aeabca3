/*
 * Draws parts of buildings into a palette image, each shade taken from a TRampRange by a value t
 * from 0 (light) to 1 (dark). Box and PitchedHouse fill the roof rows first and then the wall rows
 * starting at y + depth, so the wall hangs below the roof. Windows and Door add details over what
 * is already drawn. Finish draws the outline, and Damaged returns a marked copy, leaving its input
 * untouched.
 */
#include "demodata/DrawBuilding.h"

#include <algorithm>
#include <cmath>

#include "demodata/DrawPrimitives.h"

// Maps t through Draw::Ramp onto the palette indices First..Last.
uint8_t TRampRange::At(double t) const { return Draw::Ramp(First, Last, t); }

namespace Build {

namespace {
constexpr uint8_t OutlineColour = 30;
}

void Box(TRawImage& img, int x, int y, int w, int depth, int height, TRampRange roof, TRampRange wall) {
  for (int py = 0; py < depth; ++py)
    for (int px = 0; px < w; ++px) {
      // Roof shade grows towards the lower right. For w 10, depth 6 and pixel (5, 3), t = 0.25 +
      // 0.3 × 8 / 16 = 0.4.
      double t = 0.25 + 0.3 * (px + py) / (w + depth);
      if (py == 0 || px == 0) t = 0.05;
      // Runs after the top/left test, so the top-right corner pixel takes 0.7 rather than 0.05.
      if (px == w - 1) t = 0.7;
      Draw::Pixel(img, x + px, y + py, roof.At(t));
    }
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < w; ++px) {
      // The wall darkens from 0.55 at its top towards 0.8 at its bottom. The top row and the right
      // column are then overridden.
      double t = 0.55 + 0.25 * py / std::max(1, height);
      if (py == 0) t = 0.85;
      if (px == w - 1) t = 0.95;
      Draw::Pixel(img, x + px, y + depth + py, wall.At(t));
    }
}

void Cylinder(TRawImage& img, double cx, double top, double r, double height, TRampRange ramp) {
  // Flattens the ellipses to 0.45 of the radius; for r 10 the ellipses are 4.5 pixels high.
  const double ry = r * 0.45;
  // The bottom ellipse is drawn first so that the body columns and then the top ellipse cover its
  // upper half.
  Draw::FillEllipse(img, cx, top + height, r, ry, ramp.At(0.8));
  for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
    const double u = (x + 0.5 - cx) / r;
    if (u < -1 || u > 1) continue;
    // u runs from −1 at the left edge to 1 at the right, giving t from 0.2 to 0.9, so the body
    // darkens to the right.
    const uint8_t c = ramp.At(0.2 + 0.35 * (u + 1));
    for (int y = static_cast<int>(top); y < static_cast<int>(top + height); ++y) Draw::Pixel(img, x, y, c);
  }
  Draw::FillEllipse(img, cx, top, r, ry, ramp.At(0.1));
  // A smaller, lighter-rimmed inner ellipse set slightly right and down gives the top a lip.
  Draw::FillEllipse(img, cx + r * 0.1, top + ry * 0.1, r * 0.75, ry * 0.7, ramp.At(0.25));
}

void Dome(TRawImage& img, double cx, double baseY, double r, TRampRange ramp) {
  // The lower half of the ellipse is cut off by the base line.
  for (int y = static_cast<int>(baseY - r); y < static_cast<int>(baseY + r * 0.3); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - baseY) / r;
      // Below the base (dy > 0) a pixel must also lie inside an ellipse only 0.3 r tall.
      if (dx * dx + dy * dy > 1 || (dy > 0 && dx * dx + (dy / 0.3) * (dy / 0.3) > 1)) continue;
      // Distance from a light point at the upper left. At (−0.45, −0.55) t is 0; at the right edge
      // (1, 0) t ≈ 1.55 / 1.6 ≈ 0.97.
      const double lx = dx + 0.45, ly = dy + 0.55;
      Draw::Pixel(img, x, y, ramp.At(std::sqrt(lx * lx + ly * ly) / 1.6));
    }
}

void PitchedHouse(TRawImage& img, int x, int y, int w, int depth, int height, TRampRange roof, TRampRange wall) {
  // Rows above the ridge form the light back slope, rows below it the darker front slope.
  const int ridge = y + depth / 2;
  for (int py = 0; py < depth; ++py)
    for (int px = 0; px < w; ++px) {
      const bool back = y + py < ridge;
      double t = back ? 0.15 + 0.1 * py / std::max(1, depth) : 0.45 + 0.2 * (py - depth / 2.0) / std::max(1, depth);
      if (y + py == ridge) t = 0.05;
      // Brightens every fourth column of the front slope into stripes. For example, px 2, 6 and 10
      // are brightened because (px + 2) % 4 == 0.
      if ((px + (back ? 0 : 2)) % 4 == 0 && !back) t += 0.15;
      Draw::Pixel(img, x + px, y + py, roof.At(t));
    }
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < w; ++px) Draw::Pixel(img, x + px, y + depth + py, wall.At(py == 0 ? 0.7 : 0.3 + 0.2 * py / height));
}

// Spaces the windows evenly. With x0 0, x1 30 and n 3, step is 10, the centres are 5, 15 and 25,
// and the windows start at 4, 14 and 24.
void Windows(TRawImage& img, int x0, int x1, int y, int n, uint8_t glass) {
  // Also keeps the step from dividing by zero.
  if (n <= 0) return;
  const double step = (x1 - x0) / static_cast<double>(n);
  for (int k = 0; k < n; ++k) {
    const int x = static_cast<int>(x0 + step * (k + 0.5)) - 1;
    Draw::FillRect(img, x, y, 3, 4, glass);
    Draw::Pixel(img, x, y, 15);
  }
}

void Door(TRawImage& img, int x, int bottomY, int w, int h, uint8_t colour) {
  Draw::FillRect(img, x, bottomY - h, w, h, colour);
  // The frame is drawn after the fill and reaches one pixel past the door on the left, right and
  // top.
  Draw::FrameRect(img, x - 1, bottomY - h - 1, w + 2, h + 1, OutlineColour);
}

void Finish(TRawImage& img) { Draw::Outline(img, OutlineColour); }

TRawImagePtr Damaged(const TRawImage& img, uint32_t seed) {
  TRawImagePtr out = CloneRawImage(&img);
  for (int y = 0; y < out->Height(); ++y)
    for (int x = 0; x < out->Width(); ++x) {
      uint8_t& c = out->At(x, y);
      // Pixels of value 0 stay 0, so no marks appear outside the drawn shape.
      if (c == 0) continue;
      // The sum of a sine and a cosine lies in −2..2. Values above 1.3 form wavy soot patches that
      // the seed shifts; the remaining pixels get holes where the noise is 0.
      const double s = std::sin(x * 0.4 + seed) + std::cos(y * 0.33 + seed * 0.7);
      if (s > 1.3) c = 29;                                   // soot
      else if (Draw::Noise(x, y, seed, 23) == 0) c = 31;     // holes
    }
  return out;
}

}  // namespace Build
