#pragma once
// A small procedural drawing kit for the demo pictures: filled shapes, thick lines, outlines,
// shading ramps, hash noise and a rotating frame of reference, all drawing palette indices into a
// TRawImage. Everything clips to the picture. Deterministic: no hidden state, noise is a hash of
// the position and a seed.

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/RawImage.h"

struct TPointF {
  double X = 0;
  double Y = 0;
};

namespace Draw {

// A well-mixed 32-bit hash of (x, y, seed).
uint32_t Hash(int x, int y, uint32_t seed);
// Hash(x, y, seed) reduced to 0..range-1 (range >= 1).
int Noise(int x, int y, uint32_t seed, int range);
// A palette index inside the ramp first..last (light to dark, as the palette's ramps run):
// t = 0 gives first, t = 1 gives last, values outside are clamped.
uint8_t Ramp(int first, int last, double t);

// One pixel, ignored outside the picture.
void Pixel(TRawImage& image, int x, int y, uint8_t colour);
// The pixels x..x+w-1, y..y+h-1.
void FillRect(TRawImage& image, int x, int y, int w, int h, uint8_t colour);
// A one-pixel frame around the same rectangle.
void FrameRect(TRawImage& image, int x, int y, int w, int h, uint8_t colour);
// Every pixel whose centre lies inside the ellipse.
void FillEllipse(TRawImage& image, double cx, double cy, double rx, double ry, uint8_t colour);
// An ellipse lit from the upper left: its pixels shade through the ramp first..last by their
// distance from the lit point.
void ShadeEllipse(TRawImage& image, double cx, double cy, double rx, double ry, int first, int last);
// Every pixel whose centre lies inside the polygon (even-odd rule).
void FillPolygon(TRawImage& image, const std::vector<TPointF>& points, uint8_t colour);
// A line of the given width with square ends.
void Line(TRawImage& image, double x0, double y0, double x1, double y1, double width, uint8_t colour);
// Every transparent pixel (colour 0) next to a pixel of another colour than `colour` (left, right,
// above or below) becomes `colour`: a crisp silhouette line around everything drawn so far.
void Outline(TRawImage& image, uint8_t colour);
// Replaces every pixel of colour `from` by `to`.
void Recolour(TRawImage& image, uint8_t from, uint8_t to);
// Small-font text with its top-left corner at (x, y); the text centred on (cx, cy).
void Label(TRawImage& image, int x, int y, const std::string& text, uint8_t colour);
void LabelCentred(TRawImage& image, int cx, int cy, const std::string& text, uint8_t colour);
// Copies the non-zero pixels of `source` onto `dest` at (x, y).
void Stamp(TRawImage& dest, int x, int y, const TRawImage& source);

// The pixels in use as a vector, row by row.
std::vector<uint8_t> PixelsOf(const TRawImage& image);

}  // namespace Draw

// A frame of reference turned to a compass heading, for drawing things that face a direction:
// local u runs to the object's right, local v forward. Heading 0 points up (north), a quarter turn
// points right (east): the heading grows clockwise on the screen.
class TTurnedFrame {
public:
  TTurnedFrame(double centreX, double centreY, double headingDegrees);
  TPointF At(double u, double v) const;
  // A rectangle u0..u1 × v0..v1 in local units.
  void Rect(TRawImage& image, double u0, double v0, double u1, double v1, uint8_t colour) const;
  // A polygon given in local units.
  void Polygon(TRawImage& image, const std::vector<TPointF>& local, uint8_t colour) const;
  // An ellipse with radii ru (across) and rv (along), approximated by a 24-sided polygon.
  void Ellipse(TRawImage& image, double u, double v, double ru, double rv, uint8_t colour) const;
  void Line(TRawImage& image, double u0, double v0, double u1, double v1, double width, uint8_t colour) const;
  // The same frame moved by (dx, dy) screen pixels.
  TTurnedFrame Shifted(double dx, double dy) const;
  double Heading() const { return heading_; }

private:
  double cx_, cy_, heading_;
  double rightX_, rightY_, forwardX_, forwardY_;
};
