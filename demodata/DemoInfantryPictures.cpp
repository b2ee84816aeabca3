// Infantry: a standing figure in 8 directions (frame f faces ((8 - f) mod 8) × 45 degrees clockwise
// from north, as the vehicles' frames do), seen from above and the south: feet, legs, body, arms
// with what the soldier carries, head. Soldiers wear the house colours; civilians and agents their
// own clothes. The attack dog runs on four legs.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "demodata/DrawFamilies.h"
#include "demodata/DrawPacking.h"
#include "demodata/DrawVehicle.h"

namespace {

constexpr int InfantryDirections = 8;
constexpr int FrameW = 20, FrameH = 24;
constexpr double Pi = 3.14159265358979323846;
constexpr uint8_t Skin = 57, Dark = 28, Gun = 24, Red = 251, Yellow = 248;

enum class TCarry { Nothing, Rifle, Grenade, Rocket, Flamer, Toolbox, Pistols, Bag, Bandage, Coil, Wrench };

struct TFigure {
  int Shirt;        // palette index of the clothes; -1 for the house colours
  int Trousers;
  int Hat;          // -1 none, -2 a house-coloured helmet, else a colour
  TCarry Carry;
  uint8_t Mark = 0; // a mark on the chest (a red cross, a tie...), 0 for none
};

uint8_t Cloth(int colour, double shade) {
  return colour < 0 ? Vehicle::HouseShade(0.2 + shade * 0.5) : static_cast<uint8_t>(colour);
}

TRawImagePtr Figure(const TFigure& fig, double heading) {
  TRawImagePtr img = NewRawImage(FrameW, FrameH);
  const double a = heading * Pi / 180;
  const double fx = std::sin(a), fy = -std::cos(a);  // facing on the screen
  const double cx = 10, hip = 15;
  const bool away = fy < -0.3;  // facing north: the back is seen
  // Shadow at the feet.
  for (int y = 19; y < 23; ++y)
    for (int x = 5; x < 17; ++x) {
      const double dx = (x - 11.0) / 5, dy = (y - 21.0) / 1.8;
      if (dx * dx + dy * dy <= 1 && (x + y) % 2 == 0) img->At(x, y) = Vehicle::ShadowColour;
    }
  // Legs in a stride along the facing.
  Draw::Line(*img, cx - 1, hip, cx - 1.5 + fx * 2, 20 + fy, 1.6, static_cast<uint8_t>(fig.Trousers));
  Draw::Line(*img, cx + 1, hip, cx + 1.5 - fx * 1.5, 20 - fy * 0.8, 1.6, static_cast<uint8_t>(fig.Trousers));
  auto carried = [&] {
    const double hx = cx + fx * 3, hy = 12 + fy * 2;  // the hands
    switch (fig.Carry) {
      case TCarry::Rifle: Draw::Line(*img, hx - fx * 2, hy - fy, hx + fx * 5, hy + fy * 3, 1, Gun); break;
      case TCarry::Grenade: Draw::FillEllipse(*img, hx + fx, 9, 1.5, 1.5, 22); break;
      case TCarry::Rocket: Draw::Line(*img, cx - fx * 4, 9 - fy * 2, cx + fx * 6, 9 + fy * 3, 2, 22);
                           Draw::Pixel(*img, static_cast<int>(cx + fx * 6), static_cast<int>(9 + fy * 3), Red); break;
      case TCarry::Flamer: Draw::Line(*img, hx, hy, hx + fx * 4, hy + fy * 2, 1, 22);
                           Draw::Pixel(*img, static_cast<int>(hx + fx * 4), static_cast<int>(hy + fy * 2), 13); break;
      case TCarry::Toolbox: Draw::FillRect(*img, static_cast<int>(cx + 3), 14, 3, 2, Red); break;
      case TCarry::Pistols: Draw::Pixel(*img, static_cast<int>(hx + fx * 2 - 2), static_cast<int>(hy + fy), Gun);
                            Draw::Pixel(*img, static_cast<int>(hx + fx * 2 + 2), static_cast<int>(hy + fy), Gun); break;
      case TCarry::Bag: Draw::FillEllipse(*img, cx - fx * 3, 12 - fy * 2, 2, 2, 181); break;
      case TCarry::Bandage: Draw::FillRect(*img, static_cast<int>(cx - 5), 12, 2, 3, 15); break;
      case TCarry::Coil: Draw::Line(*img, hx, hy, hx + fx * 5, hy + fy * 3, 1.5, 22); break;
      case TCarry::Wrench: Draw::Line(*img, hx, hy, hx + fx * 3, hy - 2, 1, 18); break;
      case TCarry::Nothing: break;
    }
  };
  // What is carried in front is drawn over the body, what is behind it under.
  if (away) carried();
  if (fig.Carry == TCarry::Flamer || fig.Carry == TCarry::Coil)
    Draw::FillEllipse(*img, cx - fx * 3, 11 - fy * 2, 2.2, 3, fig.Carry == TCarry::Flamer ? 13 : 165);  // the pack
  Draw::FillEllipse(*img, cx, 11.5, 3.3, 4, Cloth(fig.Shirt, 0.3));
  Draw::FillEllipse(*img, cx - 1, 11, 1.6, 3, Cloth(fig.Shirt, 0.0));
  if (fig.Mark == Red) {
    Draw::FillRect(*img, static_cast<int>(cx) - 1, 10, 3, 1, Red);
    Draw::FillRect(*img, static_cast<int>(cx), 9, 1, 3, Red);
  } else if (fig.Mark) {
    Draw::FillRect(*img, static_cast<int>(cx), 9, 1, 4, fig.Mark);
  }
  if (!away) carried();
  // The head: a face towards the viewer, hair or a helmet seen from behind.
  Draw::FillEllipse(*img, cx + fx * 0.5, 5.5, 2.6, 2.6, away ? static_cast<uint8_t>(182) : Skin);
  if (fig.Hat == -2) Draw::FillEllipse(*img, cx + fx * 0.5, 4.5, 2.9, 1.9, Vehicle::HouseShade(0.55));
  else if (fig.Hat >= 0) Draw::FillEllipse(*img, cx + fx * 0.5, 4.2, 3, 1.7, static_cast<uint8_t>(fig.Hat));
  if (!away) Draw::Pixel(*img, static_cast<int>(cx + fx * 1.5), 6, Dark);  // the eyes look where the figure faces
  TRawImagePtr out = CloneRawImage(img.get());
  // Outline only the figure, not its shadow.
  for (int y = 0; y < FrameH; ++y)
    for (int x = 0; x < FrameW; ++x)
      if (out->At(x, y) == Vehicle::ShadowColour) out->At(x, y) = 0;
  Draw::Outline(*out, Vehicle::OutlineColour);
  for (int y = 0; y < FrameH; ++y)
    for (int x = 0; x < FrameW; ++x)
      if (out->At(x, y) == 0 && img->At(x, y) == Vehicle::ShadowColour) out->At(x, y) = Vehicle::ShadowColour;
  return out;
}

TRawImagePtr DogFrame(double heading) {
  return Vehicle::Turned(FrameW, heading, [](TRawImage& img, const TTurnedFrame& f) {
    for (int k = -1; k <= 1; k += 2)
      for (int side = -1; side <= 1; side += 2) f.Line(img, side * 1.5, k * 3.5, side * 3.5, k * 3.5 + 1, 1, 182);
    f.Line(img, 0, -5, 0, -8, 1, 180);                 // tail
    f.Ellipse(img, 0, 0, 2.3, 5, 179);                 // body
    f.Ellipse(img, 0, 5.5, 2, 2.4, 180);               // head
    f.Ellipse(img, 0, 7.5, 1, 1, 30);                  // muzzle
  });
}

const std::map<std::string, TFigure>& Figures() {
  static const std::map<std::string, TFigure> figures = {
      {"E1", {-1, Dark, -2, TCarry::Rifle}},
      {"E2", {-1, Dark, -2, TCarry::Grenade}},
      {"E3", {-1, Dark, -2, TCarry::Rocket}},
      {"E4", {-1, Dark, -2, TCarry::Flamer}},
      {"E6", {-1, Dark, Yellow, TCarry::Toolbox}},
      {"E7", {52, Dark, 29, TCarry::Pistols, static_cast<uint8_t>(Vehicle::HouseShade(0.3))}},
      {"SPY", {21, 24, 27, TCarry::Nothing, static_cast<uint8_t>(Vehicle::HouseShade(0.3))}},
      {"THF", {29, 29, 29, TCarry::Bag}},
      {"MEDI", {16, 22, -1, TCarry::Bandage, Red}},
      {"GNRL", {-1, Dark, Yellow, TCarry::Pistols}},
      {"C1", {163, 28, -1, TCarry::Nothing}},
      {"C2", {50, 182, -1, TCarry::Nothing}},
      {"C3", {231, 26, -1, TCarry::Nothing}},
      {"C4", {12, 24, 181, TCarry::Nothing}},
      {"C5", {13, 28, -1, TCarry::Nothing}},
      {"C6", {194, 181, -1, TCarry::Nothing}},
      {"C7", {20, 27, 29, TCarry::Nothing}},
      {"C8", {203, 24, -1, TCarry::Nothing}},
      {"C9", {227, 172, -1, TCarry::Nothing}},
      {"C10", {17, 183, 181, TCarry::Nothing}},
      {"HOLBRECK", {16, 24, 20, TCarry::Nothing, 167}},
      {"DELPHI", {22, 26, 29, TCarry::Pistols}},
      {"CHAN", {28, 29, -1, TCarry::Nothing, 251}},
      {"SHOK", {-1, Dark, -2, TCarry::Coil}},
      {"MECH", {170, 172, -1, TCarry::Wrench, static_cast<uint8_t>(Vehicle::HouseShade(0.3))}},
  };
  return figures;
}

}  // namespace

void AddInfantry(TDemoFiles& files, const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    std::vector<TRawImagePtr> frames;
    for (int f = 0; f < InfantryDirections; ++f) {
      const double heading = Vehicle::FrameHeading(f, InfantryDirections);
      if (id == "DOG") {
        frames.push_back(DogFrame(heading));
        continue;
      }
      const auto it = Figures().find(id);
      if (it == Figures().end()) break;
      frames.push_back(Figure(it->second, heading));
    }
    if (frames.empty()) continue;
    // Civilians carry the palette in their files; soldiers are stored as deltas against frame 0.
    const bool civilian = id[0] == 'C' && id != "CHAN";
    files.push_back({id + ".SHP", PackSprite(frames, civilian ? TFramePacking::Chain : TFramePacking::Deltas, civilian)});
  }
}
