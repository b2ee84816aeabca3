// The indoor templates: steel floor plates (CLEAR1), painted arrows, floors, grates, grated strips,
// low and high walls, hazard stripes and machinery.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "demodata/DrawFamilies.h"
#include "demodata/DrawPacking.h"
#include "demodata/DrawPrimitives.h"

namespace {

constexpr int C = 24;

struct TSize {
  int W, H;
};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int Ordinal(const std::string& id) {
  int n = 0;
  for (char c : id)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

// Steel floor plates of one cell each: a light upper-left seam, a dark lower-right one, rivets in
// the corners and a faint grain.
void Plates(TRawImage& img, uint32_t seed) {
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const int px = x % C, py = y % C;
      uint8_t c = static_cast<uint8_t>(23 + Draw::Noise(x, y, seed, 5) / 4);
      if (px == 0 || py == 0) c = 20;
      if (px == C - 1 || py == C - 1) c = 28;
      if ((px == 3 || px == C - 4) && (py == 3 || py == C - 4)) c = 18;
      img.At(x, y) = c;
    }
}

void Grate(TRawImage& img, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      Draw::Pixel(img, x, y, ((x - x0) % 4 == 0 || (y - y0) % 4 == 0) ? 21 : 30);
  Draw::FrameRect(img, x0, y0, w, h, 19);
}

// An arrow painted on the floor, pointing at `heading` degrees (0 up, clockwise).
void Arrow(TRawImage& img, double cx, double cy, double heading, double length, uint8_t colour) {
  const TTurnedFrame f(cx, cy, heading);
  f.Rect(img, -2.5, -length / 2, 2.5, length / 2 - 5, colour);
  f.Polygon(img, {{-7, length / 2 - 6}, {7, length / 2 - 6}, {0, length / 2 + 2}}, colour);
}

// A wall run along the cell-unit polyline: a top face `thick` pixels wide with a lit upper edge,
// and a front face `face` pixels high below it, with seams; heavy walls carry lamps on their face.
struct TWallLook {
  uint8_t TopEdge, Top;
  int FaceFirst;  // the face shades FaceFirst .. FaceFirst + 3 downwards
  bool Lamps;
};

void WallRun(TRawImage& img, const std::vector<TPointF>& cells, double thick, int face, const TWallLook& look) {
  TRawImagePtr mask = NewRawImage(img.Width(), img.Height());
  for (size_t i = 0; i + 1 < cells.size(); ++i)
    Draw::Line(*mask, cells[i].X * C, cells[i].Y * C, cells[i + 1].X * C, cells[i + 1].Y * C, thick, 1);
  for (const TPointF& p : cells)
    Draw::FillRect(*mask, static_cast<int>(p.X * C - thick / 2), static_cast<int>(p.Y * C - thick / 2),
                   static_cast<int>(thick), static_cast<int>(thick), 1);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      if (mask->At(x, y)) {
        const bool edge = y == 0 || !mask->At(x, y - 1);
        // Rivets here and there on the top.
        img.At(x, y) = edge || Draw::Noise(x, y, 5, 37) == 0 ? look.TopEdge : look.Top;
        continue;
      }
      for (int k = 1; k <= face; ++k)
        if (y - k >= 0 && mask->At(x, y - k)) {
          uint8_t c = static_cast<uint8_t>(look.FaceFirst + (k * 3) / face);
          if (x % 8 == 0) c = static_cast<uint8_t>(look.FaceFirst + 3);  // panel seams
          if (look.Lamps && k == 3 && x % 8 == 4) c = 248;
          img.At(x, y) = c;
          break;
        }
    }
}

struct TIndoor {
  TRawImagePtr Picture;
  TSize Size;
  std::vector<bool> Empty;
};

TIndoor Start(TSize s, uint32_t seed) {
  TIndoor t{NewRawImage(s.W * C, s.H * C), s, {}};
  Plates(*t.Picture, seed);
  return t;
}

// Wall courses of the wall rows, in cell units, with their sizes: straight runs, corners, tees,
// ends and crossings; L-shaped ones leave their outer cell empty.
struct TWallShape {
  TSize Size;
  std::vector<std::vector<TPointF>> Runs;
  int EmptyCell;  // -1 for none
};

TWallShape WallShape(int i) {
  switch (i % 12) {
    case 0: return {{2, 1}, {{{0, 0.5}, {2, 0.5}}}, -1};
    case 1: return {{1, 2}, {{{0.5, 0}, {0.5, 2}}}, -1};
    case 2: return {{2, 2}, {{{0.5, 2}, {0.5, 0.5}, {2, 0.5}}}, 3};
    case 3: return {{2, 2}, {{{0, 0.5}, {1.5, 0.5}, {1.5, 2}}}, 2};
    case 4: return {{2, 2}, {{{0.5, 0}, {0.5, 1.5}, {2, 1.5}}}, 1};
    case 5: return {{2, 2}, {{{0, 1.5}, {1.5, 1.5}, {1.5, 0}}}, 0};
    case 6: return {{3, 2}, {{{0, 0.5}, {3, 0.5}}, {{1.5, 0.5}, {1.5, 2}}}, -1};
    case 7: return {{1, 1}, {{{0, 0.5}, {0.6, 0.5}}}, -1};
    case 8: return {{3, 1}, {{{0, 0.5}, {3, 0.5}}}, -1};
    case 9: return {{1, 3}, {{{0.5, 0}, {0.5, 3}}}, -1};
    case 10: return {{3, 3}, {{{0, 1.5}, {3, 1.5}}, {{1.5, 0}, {1.5, 3}}}, -1};
    default: return {{1, 1}, {{{0.5, 0}, {0.5, 0.6}}}, -1};
  }
}

TIndoor Walls(int i, bool light) {
  const TWallShape shape = WallShape(i + (light ? 3 : 0));
  TIndoor t = Start(shape.Size, 40 + i);
  const TWallLook lightLook{16, 17, 19, false}, heavyLook{21, 27, 28, true};
  for (const auto& run : shape.Runs) {
    if (light)
      WallRun(*t.Picture, run, 8, 5, lightLook);
    else
      WallRun(*t.Picture, run, 14, 11, heavyLook);
  }
  if (shape.EmptyCell >= 0 && i % 2 == 0) {
    t.Empty.assign(static_cast<size_t>(shape.Size.W * shape.Size.H), false);
    t.Empty[static_cast<size_t>(shape.EmptyCell)] = true;
  }
  return t;
}

TIndoor Arrows(int n) {
  const TSize s = n % 3 == 0 ? TSize{2, 1} : (n % 3 == 1 ? TSize{1, 1} : TSize{1, 2});
  TIndoor t = Start(s, 60 + n);
  if (n == 3) {
    // A shaft in the floor: nothing to stand on.
    Draw::FillRect(*t.Picture, 2, 2, s.W * C - 4, s.H * C - 4, 31);
    Draw::FrameRect(*t.Picture, 2, 2, s.W * C - 4, s.H * C - 4, 26);
    Draw::FillRect(*t.Picture, 3, 3, s.W * C - 6, 3, 29);
    return t;
  }
  Arrow(*t.Picture, s.W * C / 2.0, s.H * C / 2.0, 45.0 * (n % 8), std::min(s.W, s.H) * C - 6, n % 2 ? 248 : 15);
  return t;
}

TIndoor Floors(int n) {
  static const TSize sizes[] = {{1, 1}, {2, 2}, {2, 1}, {3, 2}, {1, 2}, {2, 2}, {1, 1}};
  const TSize s = sizes[(n - 1) % 7];
  TIndoor t = Start(s, 80 + n);
  TRawImage& img = *t.Picture;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      uint8_t c = img.At(x, y);
      switch ((n - 1) % 4) {
        case 0: c = ((x / 6 + y / 6) % 2) ? 19 : 24; break;                               // checker tiles
        case 1: c = static_cast<uint8_t>(y % 6 == 0 ? 183 : 178 + Draw::Noise(x / 9, y / 6, 9, 3)); break;  // planks
        case 2: c = static_cast<uint8_t>(x % 12 == 0 || y % 12 == 0 ? 120 : 114 + Draw::Noise(x, y, 8, 3)); break;
        default: c = static_cast<uint8_t>(x % 8 == 0 || y % 8 == 0 ? 170 : 166); break;  // blue tiles
      }
      img.At(x, y) = c;
    }
  return t;
}

TIndoor Grates(int n) {
  static const TSize sizes[] = {{1, 1}, {2, 2}, {2, 1}, {1, 2}, {3, 2}};
  const TSize s = sizes[(n - 1) % 5];
  TIndoor t = Start(s, 100 + n);
  Grate(*t.Picture, 2, 2, s.W * C - 4, s.H * C - 4);
  return t;
}

TIndoor GratedStrips(int n) {
  const bool across = n % 2 == 1;
  const int len = 1 + n % 3;
  const TSize s = across ? TSize{len, 1} : TSize{1, len};
  TIndoor t = Start(s, 120 + n);
  if (across)
    Grate(*t.Picture, 0, 7, s.W * C, 10);
  else
    Grate(*t.Picture, 7, 0, 10, s.H * C);
  return t;
}

TIndoor Stripes(int n) {
  const bool across = n % 2 == 1;
  const TSize s = across ? TSize{1 + n % 2 + n / 6, 1} : TSize{1, 1 + n / 6};
  TIndoor t = Start(s, 140 + n);
  TRawImage& img = *t.Picture;
  const int x0 = across ? 0 : 6, y0 = across ? 6 : 0;
  const int w = across ? s.W * C : 12, h = across ? 12 : s.H * C;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) img.At(x, y) = ((x + y) / 4) % 2 ? 248 : 30;
  return t;
}

TIndoor Machinery(int n) {
  static const TSize sizes[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  const TSize s = sizes[(n - 1) % 4];
  TIndoor t = Start(s, 160 + n);
  TRawImage& img = *t.Picture;
  const int w = s.W * C, h = s.H * C;
  switch ((n - 1) % 4) {
    case 0:  // a console with a screen and lamps
    case 1:
      Draw::FillRect(img, 3, 4, w - 6, h - 10, 27);
      Draw::FillRect(img, 3, h - 6, w - 6, 3, 29);
      Draw::FillRect(img, 6, 6, w - 12, std::max(4, h / 2 - 6), 196);
      Draw::FrameRect(img, 6, 6, w - 12, std::max(4, h / 2 - 6), 18);
      for (int k = 0; k < w / 6; ++k) Draw::Pixel(img, 6 + k * 5, h - 10, k % 2 ? 251 : 249);
      break;
    case 2:  // a tank
      Draw::FillEllipse(img, w / 2.0 + 3, h / 2.0 + 4, w / 2.0 - 5, h / 2.0 - 5, 30);
      Draw::ShadeEllipse(img, w / 2.0, h / 2.0, w / 2.0 - 5, h / 2.0 - 5, 16, 27);
      Draw::FillRect(img, w / 2 - 3, h / 2 - 3, 6, 6, 248);
      break;
    default:  // pipes
      for (int k = 0; k < 3; ++k) {
        const int x = 4 + k * (w - 8) / 3;
        Draw::FillRect(img, x, 0, 5, h, 25);
        Draw::FillRect(img, x + 1, 0, 2, h, 19);
        Draw::FillRect(img, x - 1, h / 2 - 2, 7, 4, 13);
      }
      break;
  }
  return t;
}

// CLEAR1 indoors: 4 × 4 floor plates, each with its own wear.
TIndoor Floor() {
  TIndoor t = Start({4, 4}, 1);
  TRawImage& img = *t.Picture;
  for (int cell = 0; cell < 16; ++cell) {
    const int ox = (cell % 4) * C, oy = (cell / 4) * C;
    // A few plates carry wear; most are plain, so that a floor of many CLEAR1 blocks shows no
    // obvious pattern.
    switch (cell) {
      case 1:
        Draw::FillEllipse(img, ox + 9, oy + 13, 4, 2.5, 26);  // an oil stain
        break;
      case 6:
        Draw::Line(img, ox + 5, oy + 17, ox + 17, oy + 14, 1, 22);  // a scratch
        break;
      case 11:
        Draw::FillEllipse(img, ox + 12, oy + 12, 3, 3, 28);  // a drain
        Draw::Line(img, ox + 10, oy + 12, ox + 14, oy + 12, 1, 22);
        break;
      case 13:
        Draw::FrameRect(img, ox + 7, oy + 7, 10, 10, 26);  // a hatch
        break;
      default:
        break;
    }
  }
  return t;
}

}  // namespace

std::vector<uint8_t> IndoorTemplateFile(const std::string& id) {
  TIndoor t;
  const int n = Ordinal(id);
  if (id == "CLEAR1") t = Floor();
  else if (StartsWith(id, "ARRO")) t = Arrows(n);
  else if (StartsWith(id, "FLOR")) t = Floors(n);
  else if (StartsWith(id, "GFLR")) t = Grates(n);
  else if (StartsWith(id, "GSTR")) t = GratedStrips(n);
  else if (StartsWith(id, "LWAL")) t = Walls(n - 1, true);
  else if (StartsWith(id, "STRP")) t = Stripes(n);
  else if (StartsWith(id, "WALL")) t = Walls(n - 1, false);
  else if (StartsWith(id, "XTRA")) t = Machinery(n);
  else return {};
  return PackTemplate(*t.Picture, t.Size.W, t.Size.H, t.Empty);
}

std::vector<uint8_t> IndoorHillFile() {
  TIndoor t = Start({3, 3}, 200);
  TRawImage& img = *t.Picture;
  // A raised platform with steps down at the front.
  Draw::FillRect(img, 6, 6, 60, 44, 18);
  Draw::FrameRect(img, 6, 6, 60, 44, 16);
  Draw::FillRect(img, 6, 50, 60, 10, 26);
  for (int k = 0; k < 3; ++k) Draw::FillRect(img, 24, 50 + k * 5, 24, 4, static_cast<uint8_t>(20 + k * 2));
  return PackTemplate(img, 3, 3);
}
