// The civilian buildings V01..V37 (the farm fields V12..V18 are drawn with the overlays): houses,
// churches, barns, huts, wells and the like, in the look of the land they stand in: tiled roofs and
// white walls in the general look, flat roofs and clay walls in the desert, snow on the roofs and
// timber walls in the snow. They use no house colours: civilians keep their colours for any owner.

#include <cmath>
#include <string>
#include <vector>

#include "demodata/DrawBuilding.h"
#include "demodata/DrawFamilies.h"
#include "demodata/DrawPacking.h"
#include "demodata/DrawPrimitives.h"

namespace {

using namespace Ramps;

constexpr uint8_t Glass = 167, Dark = 31, Wood = 181;

struct TStyle {
  TRampRange Roof;
  TRampRange Wall;
  bool Flat;  // flat roofs (desert) instead of pitched ones
};

TStyle StyleOf(TLook look, int variant) {
  switch (look) {
    case TLook::Desert: return {TRampRange{56, 61}, TRampRange{176, 181}, true};
    case TLook::Snow: return {TRampRange{240, 246}, TRampRange{178, 183}, false};
    default: return {variant % 2 ? Red : Brick, TRampRange{16, 23}, false};
  }
}

// A house body over (x, y, w) with a roof of `depth` and walls of `height`, windows and a door.
void House(TRawImage& img, const TStyle& s, int x, int y, int w, int depth, int height, int windows) {
  if (s.Flat)
    Build::Box(img, x, y, w, depth, height, s.Roof, s.Wall);
  else
    Build::PitchedHouse(img, x, y, w, depth, height, s.Roof, s.Wall);
  const int wallTop = y + depth;
  Build::Windows(img, x + 2, x + w - 2, wallTop + 2, windows, Glass);
  if (height >= 8) Build::Door(img, x + w / 2 - 2, wallTop + height, 4, 5, Wood);
}

void Chimney(TRawImage& img, int x, int y) {
  Draw::FillRect(img, x, y, 3, 6, 205);
  Draw::FillRect(img, x, y, 3, 1, 200);
}

void Steeple(TRawImage& img, const TStyle& s, int cx, int baseY, bool dome) {
  Build::Box(img, cx - 5, baseY - 20, 10, 4, 20, s.Wall, s.Wall);
  if (dome) {
    Build::Dome(img, cx, baseY - 20, 7, s.Roof);
  } else {
    Draw::FillPolygon(img, {{cx - 6.0, baseY - 20.0}, {cx + 6.0, baseY - 20.0}, {static_cast<double>(cx), baseY - 32.0}}, s.Roof.At(0.5));
    Draw::FillRect(img, cx, baseY - 37, 1, 6, 248);
    Draw::FillRect(img, cx - 2, baseY - 35, 5, 1, 248);
  }
}

void RoundHut(TRawImage& img, double cx, double baseY, double r, bool snow) {
  Build::Cylinder(img, cx, baseY - r * 0.8, r * 0.85, r * 0.8, Earth);
  Build::Dome(img, cx, baseY - r * 0.7, r, snow ? Snow : TRampRange{57, 63});
  Build::Door(img, static_cast<int>(cx) - 1, static_cast<int>(baseY), 3, 4, Dark);
}

TRawImagePtr Civilian(int number, TLook look) {
  const TStyle s = StyleOf(look, number);
  const bool snow = look == TLook::Snow, desert = look == TLook::Desert;
  auto canvas = [](int wc, int hc) { return NewRawImage(wc * 24, hc * 24); };
  TRawImagePtr img;
  switch (number) {
    case 1:   // church
    case 25:
      img = canvas(2, 2);
      House(*img, s, 4, 18, 30, 14, 12, 3);
      Steeple(*img, s, 40, 44, number == 25 || desert);
      break;
    case 2: case 4: case 10: case 27:  // cottages and small houses
      img = canvas(1, 1);
      House(*img, s, 2, 3, 20, 10, 9, 2);
      if (number == 10) Draw::FillRect(*img, 6, 5, 12, 2, 12);  // the toymaker's painted eaves
      if (!desert) Chimney(*img, 15, 1);
      break;
    case 3: case 11: case 22:  // farmhouse, storehouse, mud brick house
      img = canvas(2, 1);
      House(*img, s, 2, 3, 44, 10, 9, 5);
      break;
    case 5: case 26:  // manor, villa
      img = canvas(2, 2);
      House(*img, s, 3, 8, 42, 18, 16, 6);
      Build::Windows(*img, 5, 43, 34, 6, Glass);
      if (!desert) Chimney(*img, 10, 4), Chimney(*img, 36, 4);
      break;
    case 6:  // the barn
      img = canvas(2, 2);
      Build::PitchedHouse(*img, 3, 6, 42, 22, 16, snow ? Snow : TRampRange{200, 206}, Red);
      Draw::FillRect(*img, 16, 34, 16, 12, 236);
      Draw::Line(*img, 16, 34, 31, 45, 1, 15);
      Draw::Line(*img, 31, 34, 16, 45, 1, 15);
      break;
    case 7: case 8: case 29:  // shed, log cabin, shack
      img = canvas(1, 1);
      Build::PitchedHouse(*img, 3, 5, 18, 9, 8, snow ? Snow : Earth, Earth);
      for (int y = 16; y < 22; y += 2) Draw::FillRect(*img, 3, y, 18, 1, 183);
      break;
    case 9:  // the music factory: sawtooth roof
      img = canvas(2, 1);
      Build::Box(*img, 2, 6, 44, 8, 9, s.Roof, TRampRange{200, 206});
      for (int k = 0; k < 5; ++k) Draw::FillPolygon(*img, {{4.0 + k * 8, 6}, {12.0 + k * 8, 6}, {12.0 + k * 8, 1}}, s.Roof.At(0.2));
      Draw::FillEllipse(*img, 24, 18, 3, 2, 248);  // a note on the sign
      break;
    case 19: {  // the oil pump: a rocking beam on a trestle
      img = canvas(1, 1);
      Draw::FillRect(*img, 3, 19, 18, 3, 24);
      Draw::Line(*img, 9, 19, 12, 8, 2, 26);
      Draw::Line(*img, 15, 19, 12, 8, 2, 26);
      Draw::Line(*img, 3, 10, 21, 6, 2, 22);
      Draw::FillRect(*img, 2, 8, 4, 6, 25);
      Draw::Line(*img, 4, 12, 4, 19, 1, 27);
      break;
    }
    case 20: case 21: case 28:  // desert houses and a stall
      img = canvas(1, 1);
      House(*img, StyleOf(TLook::Desert, number), 2, 5, 20, 9, 8, 1);
      if (number == 28) for (int x = 2; x < 22; x += 4) Draw::FillRect(*img, x, 5, 2, 5, 251);
      break;
    case 23: case 30: {  // village well
      img = canvas(1, 1);
      Build::Cylinder(*img, 12, 12, 7, 6, Rock);
      Draw::FillEllipse(*img, 12, 12, 4.5, 2, 104);
      Draw::Line(*img, 6, 12, 6, 3, 1, Wood);
      Draw::Line(*img, 18, 12, 18, 3, 1, Wood);
      Draw::Line(*img, 5, 3, 19, 3, 2, number == 30 ? 179 : Wood);
      break;
    }
    case 24: {  // camel trader: striped awnings
      img = canvas(2, 1);
      for (int k = 0; k < 2; ++k) {
        for (int x = 0; x < 20; ++x)
          Draw::FillRect(*img, 3 + k * 23 + x, 4, 1, 10, (x / 3) % 2 ? 251 : 15);
        Draw::FillRect(*img, 3 + k * 23, 14, 20, 6, 183);
      }
      break;
    }
    case 31: case 32: case 33: case 35: case 36:  // huts
      img = canvas(1, 1);
      RoundHut(*img, 12, 21, number == 36 ? 10 : 9, snow);
      if (number == 31) Draw::FillRect(*img, 10, 8, 4, 3, 15), Draw::Pixel(*img, 11, 9, Dark);
      break;
    case 34:  // the long hut
      img = canvas(2, 1);
      Build::PitchedHouse(*img, 3, 4, 42, 10, 8, snow ? Snow : TRampRange{57, 63}, Earth);
      Build::Door(*img, 22, 22, 4, 5, Dark);
      break;
    default:  // 37, the studio: a great hall with a sign
      img = canvas(3, 2);
      Build::Box(*img, 3, 6, 66, 20, 16, s.Flat ? s.Roof : TRampRange{18, 26}, TRampRange{16, 24});
      Draw::FillRect(*img, 20, 30, 32, 7, 9);
      Draw::Label(*img, 23, 31, "STUDIO", 15);
      break;
  }
  Build::Finish(*img);
  return img;
}

}  // namespace

void AddCivilians(TDemoFiles& files, TLook look, const std::string& extension) {
  for (int number = 1; number <= 37; ++number) {
    if (number >= 12 && number <= 18) continue;  // the fields
    std::vector<TRawImagePtr> frames;
    frames.push_back(Civilian(number, look));
    frames.push_back(Build::Damaged(*frames[0], static_cast<uint32_t>(number)));
    const std::string id = (number < 10 ? "V0" : "V") + std::to_string(number);
    files.push_back({id + extension, PackSprite(frames, TFramePacking::Deltas, look == TLook::General && number % 4 == 0)});
  }
}
