// Terrain objects (trees, tree clumps, the ore mine, ice floes, boxes) and smudges (craters, scorch
// marks, the concrete bibs under structures), drawn for each theater's look.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "demodata/DrawFamilies.h"
#include "demodata/DrawPacking.h"
#include "demodata/DrawPrimitives.h"

namespace {

constexpr uint8_t Shadow = 4;  // drawn as a dark hole by the transparent copies: a cast shadow

// A checkered cast shadow: every other pixel of the ellipse, so the ground shows through.
void CastShadow(TRawImage& img, double cx, double cy, double rx, double ry) {
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1 && (x + y) % 2 == 0 && img.At(x, y) == 0) img.At(x, y) = Shadow;
    }
}

// One tree with its foot at (x, y) and a crown of radius r, in the look's kind of tree: leafy
// (general), a palm or dry bush (desert), a snowy fir (snow).
void Tree(TRawImage& img, double x, double y, double r, TLook look, uint32_t seed) {
  CastShadow(img, x + r * 0.7, y - r * 0.2, r * 0.9, r * 0.45);
  if (look == TLook::Snow) {
    Draw::FillRect(img, static_cast<int>(x - 1), static_cast<int>(y - r * 0.5), 3, static_cast<int>(r * 0.5) + 1, 182);
    for (int tier = 0; tier < 3; ++tier) {
      const double top = y - r * 2.1 + tier * r * 0.55, half = r * (0.45 + 0.25 * tier);
      const double bottom = top + r * 0.9;
      Draw::FillPolygon(img, {{x, top}, {x + half, bottom}, {x - half, bottom}}, 126);
      Draw::FillPolygon(img, {{x, top}, {x + half * 0.15, bottom}, {x - half, bottom}}, 125);
      Draw::Line(img, x - half * 0.8, bottom - 1, x - 1, top + 2, 1.5, 240);  // snow on the lit side
    }
    return;
  }
  Draw::FillRect(img, static_cast<int>(x - 1), static_cast<int>(y - r), 3, static_cast<int>(r) + 1, 181);
  if (look == TLook::Desert && seed % 2 == 0) {
    // A palm: fronds from the top of a tall trunk.
    Draw::Line(img, x, y, x + 1, y - r * 1.6, 2, 180);
    const double tx = x + 1, ty = y - r * 1.6;
    for (int k = 0; k < 6; ++k) {
      const double a = -2.6 + k * 1.05;
      Draw::Line(img, tx, ty, tx + std::cos(a) * r * 0.9, ty + std::sin(a) * r * 0.55 + 2, 2, k % 2 ? 157 : 158);
    }
    return;
  }
  const int first = look == TLook::Desert ? 156 : 49;
  const int last = look == TLook::Desert ? 159 : 127;
  for (int k = 0; k < 4; ++k) {
    const double ox = (Draw::Noise(k, 0, seed, 100) / 100.0 - 0.5) * r * 0.9;
    const double oy = (Draw::Noise(k, 1, seed, 100) / 100.0 - 0.5) * r * 0.6;
    Draw::ShadeEllipse(img, x + ox, y - r * 1.2 + oy, r * 0.62, r * 0.55, first, last);
  }
}

TRawImagePtr TreePicture(int index, TLook look) {
  const bool big = index % 3 != 1;
  const int w = big ? 48 : 24, h = big ? 48 : 24;
  TRawImagePtr img = NewRawImage(w, h);
  const double r = big ? 11 + index % 4 : 6.5;
  Tree(*img, w * 0.45, h - 4, r, look, static_cast<uint32_t>(index));
  if (big && index % 2 == 0) Tree(*img, w * 0.7, h - 8, r * 0.6, look, static_cast<uint32_t>(index + 7));
  Draw::Outline(*img, look == TLook::Snow ? 143 : 127);
  return img;
}

TRawImagePtr ClumpPicture(int index, TLook look) {
  const int w = index % 2 ? 72 : 48, h = 48;
  TRawImagePtr img = NewRawImage(w, h);
  const int count = 3 + index % 3;
  for (int k = 0; k < count; ++k) {
    const double x = 10 + Draw::Noise(k, 0, 50 + index, w - 20);
    const double y = 22 + k * 20.0 / count + Draw::Noise(k, 1, 50 + index, 6);
    Tree(*img, x, y, 7 + Draw::Noise(k, 2, 50 + index, 4), look, static_cast<uint32_t>(k + index * 3));
  }
  Draw::Outline(*img, look == TLook::Snow ? 143 : 127);
  return img;
}

TRawImagePtr IcePicture(int index) {
  const int w = index % 2 ? 48 : 24, h = index >= 3 ? 48 : 24;
  TRawImagePtr img = NewRawImage(w, h);
  std::vector<TPointF> points;
  for (int k = 0; k < 9; ++k) {
    const double a = k * 6.2831853 / 9;
    const double r = 0.72 + 0.25 * Draw::Noise(k, 0, 70 + index, 100) / 100.0;
    points.push_back({w / 2.0 + std::cos(a) * r * (w / 2.0 - 1), h / 2.0 + std::sin(a) * r * (h / 2.0 - 1)});
  }
  Draw::FillPolygon(*img, points, 244);
  for (TPointF& p : points) p = {p.X * 0.8 + w * 0.08, p.Y * 0.75 + h * 0.08};
  Draw::FillPolygon(*img, points, 241);
  Draw::Line(*img, w * 0.3, h * 0.35, w * 0.55, h * 0.5, 1, 246);
  Draw::Outline(*img, 98);
  return img;
}

TRawImagePtr MinePicture() {
  TRawImagePtr img = NewRawImage(48, 24);
  CastShadow(*img, 30, 19, 16, 5);
  Draw::ShadeEllipse(*img, 22, 14, 17, 9, 130, 141);
  Draw::FillEllipse(*img, 22, 14, 6, 4, 31);  // the shaft
  Draw::Line(*img, 14, 10, 30, 10, 2, 181);     // its headframe
  Draw::Line(*img, 16, 10, 16, 16, 1, 181);
  Draw::Line(*img, 28, 10, 28, 16, 1, 181);
  for (int k = 0; k < 6; ++k)
    Draw::FillEllipse(*img, 8 + Draw::Noise(k, 0, 91, 30), 16 + Draw::Noise(k, 1, 91, 6), 1.5, 1.2, static_cast<uint8_t>(81 + k % 3));
  Draw::Outline(*img, 142);
  return img;
}

// Boxes and crates stacked indoors, seen from above and the front.
TRawImagePtr BoxesPicture(int index) {
  const int w = index % 3 == 2 ? 48 : 24, h = index >= 6 ? 48 : 24;
  TRawImagePtr img = NewRawImage(w, h);
  const bool metal = index % 2 == 1;
  const int count = (w / 24) * (h / 24) + index % 2;
  for (int k = 0; k < count; ++k) {
    const int bw = 10 + Draw::Noise(k, 0, 80 + index, 6), bh = 8 + Draw::Noise(k, 1, 80 + index, 5);
    const int x = 1 + Draw::Noise(k, 2, 80 + index, std::max(1, w - bw - 2));
    const int y = 1 + Draw::Noise(k, 3, 80 + index, std::max(1, h - bh - 6));
    Draw::FillRect(*img, x, y, bw, bh, metal ? 19 : 178);                 // top
    Draw::FillRect(*img, x, y + bh, bw, 4, metal ? 25 : 181);             // front
    Draw::FrameRect(*img, x, y, bw, bh + 4, metal ? 28 : 183);
    Draw::Line(*img, x + 1, y + 1, x + bw - 2, y + bh - 2, 1, metal ? 22 : 180);  // a strap
  }
  return img;
}

// Craters and scorch marks: smudges on the ground, 24 × 24.
TRawImagePtr CraterPicture(int index, TLook look) {
  TRawImagePtr img = NewRawImage(24, 24);
  const double r = 5 + index;
  const uint8_t rim = look == TLook::Snow ? 22 : 60, pit = look == TLook::Snow ? 44 : 45;
  Draw::FillEllipse(*img, 12, 12, std::min(11.0, r + 1.5), std::min(11.0, r + 1.5) * 0.8, rim);
  Draw::ShadeEllipse(*img, 12.5, 12.5, std::min(10.0, r), std::min(10.0, r) * 0.75, 40, 47);
  Draw::FillEllipse(*img, 13, 13, r * 0.4, r * 0.3, pit);
  for (int k = 0; k < 8; ++k) Draw::Pixel(*img, Draw::Noise(k, 0, 30 + index, 24), Draw::Noise(k, 1, 30 + index, 24), pit);
  return img;
}

TRawImagePtr ScorchPicture(int index) {
  TRawImagePtr img = NewRawImage(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const double dx = (x - 11.5) / (6.0 + index), dy = (y - 12.0) / (4.5 + index * 0.8);
      const double d = dx * dx + dy * dy + Draw::Noise(x, y, 40 + index, 40) / 100.0;
      if (d < 0.55) img->At(x, y) = 31;
      else if (d < 0.9) img->At(x, y) = 29;
      else if (d < 1.2 && (x + y) % 2 == 0) img->At(x, y) = 27;
    }
  return img;
}

// The concrete bib of a structure `cells` wide: a slab of cells × 2 cells, cut into its cell frames
// line by line (frame cells × line + column).
std::vector<TRawImagePtr> BibFrames(int cells, TLook look) {
  TRawImagePtr slab = NewRawImage(cells * 24, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < cells * 24; ++x) {
      uint8_t c = static_cast<uint8_t>(114 + Draw::Noise(x, y, 60 + cells, 3));
      if (x % 24 == 0 || y % 24 == 0) c = 119;
      if (x == 0 || y == 0) c = 112;
      if (x == cells * 24 - 1 || y == 47) c = 121;
      if (look == TLook::Snow && Draw::Noise(x, y, 61, 9) == 0) c = 240;
      if (look == TLook::Desert && Draw::Noise(x, y, 62, 13) == 0) c = 58;
      slab->At(x, y) = c;
    }
  // A crack across one slab and an oil stain on another.
  Draw::Line(*slab, 5, 30, 16, 38, 1, 121);
  Draw::FillEllipse(*slab, cells * 24 - 14, 14, 4, 2.5, 120);
  std::vector<TRawImagePtr> frames;
  for (int line = 0; line < 2; ++line)
    for (int col = 0; col < cells; ++col) {
      TRawImagePtr cell = NewRawImage(24, 24);
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) cell->At(x, y) = slab->At(col * 24 + x, line * 24 + y);
      frames.push_back(std::move(cell));
    }
  return frames;
}

std::vector<TRawImagePtr> One(TRawImagePtr picture) {
  std::vector<TRawImagePtr> frames;
  frames.push_back(std::move(picture));
  return frames;
}

}  // namespace

void AddTerrainObjects(TDemoFiles& files, int theater) {
  const TLook look = TheaterLook(theater);
  const std::string ext = "." + TheaterTypes.Extension(theater);
  for (int row = 0; row < 35; ++row) {
    const std::string id = TerrainTypes.ID(row);
    TRawImagePtr picture;
    if (look == TLook::Indoor) {
      if (id.rfind("BOXES", 0) == 0) picture = BoxesPicture(row - 26);
    } else if (id == "MINE") {
      picture = MinePicture();
    } else if (id.rfind("TC", 0) == 0) {
      picture = ClumpPicture(row - 16, look);
    } else if (id[0] == 'T') {
      picture = TreePicture(row - 1, look);
    } else if (id.rfind("ICE", 0) == 0 && look == TLook::Snow) {
      picture = IcePicture(row - 21);
    }
    if (!picture) continue;
    // The desert's trees carry the palette in their files, as some of the game's sprites do.
    files.push_back({id + ext, PackSprite(One(std::move(picture)), TFramePacking::Keys, look == TLook::Desert)});
  }
}

void AddSmudges(TDemoFiles& files, int theater) {
  const TLook look = TheaterLook(theater);
  if (look == TLook::Indoor) return;
  const std::string ext = "." + TheaterTypes.Extension(theater);
  for (int row = 0; row < 15; ++row) {
    const std::string id = SmudgeTypes.ID(row);
    std::vector<TRawImagePtr> frames;
    if (row < 6) frames = One(CraterPicture(row, look));
    else if (row < 12) frames = One(ScorchPicture(row - 6));
    else frames = BibFrames(16 - row, look);
    files.push_back({id + ext, PackSprite(frames, TFramePacking::Keys, look == TLook::Snow)});
  }
}
