#include "demodata/DrawVehicle.h"

#include <algorithm>
#include <cmath>

namespace Vehicle {

double FrameHeading(int frame, int directions) {
  return ((directions - frame % directions) % directions) * 360.0 / directions;
}

TRawImagePtr Turned(int size, double heading, const TDrawTurned& draw, bool shadow) {
  TRawImagePtr img = NewRawImage(size, size);
  draw(*img, TTurnedFrame(size / 2.0, size / 2.0, heading));
  Draw::Outline(*img, OutlineColour);
  if (!shadow) return img;
  // The shadow falls two pixels down and right of the outlined shape, on every other pixel.
  TRawImagePtr out = CloneRawImage(img.get());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (out->At(x, y) == 0 && x >= 2 && y >= 2 && img->At(x - 2, y - 2) != 0 && (x + y) % 2 == 0)
        out->At(x, y) = ShadowColour;
  return out;
}

std::vector<TRawImagePtr> Directions(int size, int directions, const TDrawTurned& draw, bool shadow) {
  std::vector<TRawImagePtr> frames;
  for (int f = 0; f < directions; ++f) frames.push_back(Turned(size, FrameHeading(f, directions), draw, shadow));
  return frames;
}

uint8_t HouseShade(double t) { return Draw::Ramp(80, 95, t); }

void Tracks(TRawImage& img, const TTurnedFrame& f, double l, double w, double tw) {
  for (int side = -1; side <= 1; side += 2) {
    const double u0 = side < 0 ? -w / 2 : w / 2 - tw, u1 = u0 + tw;
    f.Rect(img, u0, -l / 2, u1, l / 2, 27);
    // Tread bars across the track every three pixels.
    for (double v = -l / 2 + 1; v < l / 2; v += 3) f.Line(img, u0 + 0.5, v, u1 - 0.5, v, 1, 24);
  }
}

void Wheels(TRawImage& img, const TTurnedFrame& f, double l, double w, int n) {
  for (int k = 0; k < n; ++k) {
    const double v = -l / 2 + 3 + k * (l - 6) / std::max(1, n - 1);
    for (int side = -1; side <= 1; side += 2) f.Ellipse(img, side * (w / 2 - 1.2), v, 1.8, 2.8, 28);
  }
}

void Hull(TRawImage& img, const TTurnedFrame& f, double w, double v0, double v1) {
  // Chamfered front corners and a lit glacis plate show which way the hull points.
  const double c = std::min(3.0, w / 4), plate = v1 - (v1 - v0) * 0.22;
  f.Polygon(img, {{-w / 2, v0}, {w / 2, v0}, {w / 2, v1 - c}, {w / 2 - c, v1}, {-w / 2 + c, v1}, {-w / 2, v1 - c}},
            HouseShade(0.4));
  f.Polygon(img, {{-w / 2, plate}, {w / 2, plate}, {w / 2, v1 - c}, {w / 2 - c, v1}, {-w / 2 + c, v1}, {-w / 2, v1 - c}},
            HouseShade(0.15));
  f.Rect(img, -w / 2, v0, w / 2, v0 + (v1 - v0) * 0.15, HouseShade(0.7));
  // A lit left edge and a dark right edge give the hull its relief whatever way it faces.
  f.Line(img, -w / 2 + 0.5, v0, -w / 2 + 0.5, v1 - c, 1, HouseShade(0.05));
  f.Line(img, w / 2 - 0.5, v0, w / 2 - 0.5, v1 - c, 1, HouseShade(0.85));
}

void Barrel(TRawImage& img, const TTurnedFrame& f, double u, double v0, double length, double width) {
  f.Rect(img, u - width / 2, v0, u + width / 2, v0 + length, 22);
  f.Rect(img, u - width / 2, v0 + length - 1.5, u + width / 2, v0 + length, 26);
}

void RoundTurret(TRawImage& img, const TTurnedFrame& f, double v, double r) {
  f.Ellipse(img, 0, v, r, r, HouseShade(0.55));
  f.Ellipse(img, -r * 0.15, v + r * 0.15, r * 0.8, r * 0.8, HouseShade(0.3));
  f.Ellipse(img, r * 0.3, v - r * 0.3, r * 0.3, r * 0.3, HouseShade(0.75));
}

}  // namespace Vehicle
