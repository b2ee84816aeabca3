// Ships: 16 direction frames (LST and the Helicarrier: one picture for every direction), and the
// turret sprites SSAM, TURR and MGUN with 32 direction frames. The image cache copies a turret frame
// onto each hull picture at a fixed place per direction; the hulls are laid out from those places,
// so that every turret stands on its deck.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "demodata/DrawFamilies.h"
#include "demodata/DrawPacking.h"
#include "demodata/DrawVehicle.h"

namespace {

using namespace Vehicle;

constexpr int ShipDirections = 16;
constexpr int TurretDirections = 32;
constexpr int TurretSize = 16;  // the turret sprites' frame size
constexpr double Pi = 3.14159265358979323846;

// Where the image cache puts a turret on direction picture d (the top-left corner of the turret
// frame), per ship.
using TMounts = std::array<TPointF, 8>;
constexpr TMounts CruiserFore = {{{27, 17}, {39, 21}, {45, 28}, {38, 34}, {26, 37}, {14, 34}, {8, 28}, {15, 20}}};
constexpr TMounts CruiserAft = {{{27, 43}, {9, 38}, {3, 28}, {11, 18}, {26, 14}, {43, 18}, {50, 28}, {45, 37}}};

// The direction picture d a ship frame shows, or -1 for the frames between (odd frames).
int PictureOfFrame(int frame) { return frame % 2 ? -1 : ((ShipDirections - frame) % ShipDirections) / 2; }

TPointF MountCentre(const TMounts& mounts, int frame) {
  auto centre = [&](int d) { return TPointF{mounts[d].X + TurretSize / 2.0, mounts[d].Y + TurretSize / 2.0}; };
  const int d = PictureOfFrame(frame);
  if (d >= 0) return centre(d);
  // Between two pictures: halfway between their mounts.
  const TPointF a = centre(PictureOfFrame(frame - 1)), b = centre(PictureOfFrame((frame + 1) % ShipDirections));
  return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

// A hull outline with a pointed bow, length l and beam w, in local units.
std::vector<TPointF> HullShape(double l, double w) {
  return {{0, l / 2}, {w / 2, l / 2 - w}, {w / 2, -l / 2 + 2}, {w / 2 - 2, -l / 2}, {-w / 2 + 2, -l / 2},
          {-w / 2, -l / 2 + 2}, {-w / 2, l / 2 - w}};
}

void Wake(TRawImage& img, const TTurnedFrame& f, double l) {
  f.Line(img, -2, -l / 2 - 1, -4, -l / 2 - 5, 1, 98);
  f.Line(img, 2, -l / 2 - 1, 4, -l / 2 - 5, 1, 98);
}

// A grey warship hull with a house-coloured stripe along the deck and a bridge amidships.
void WarshipHull(TRawImage& img, const TTurnedFrame& f, double l, double w, double bridgeV) {
  Wake(img, f, l);
  f.Polygon(img, HullShape(l, w), 24);
  f.Polygon(img, HullShape(l - 2, w - 2), 20);
  f.Line(img, 0, -l / 2 + 2, 0, l / 2 - w, 1.5, HouseShade(0.3));
  f.Rect(img, -w / 4, bridgeV - 3, w / 4, bridgeV + 3, 18);
  f.Rect(img, -w / 4 + 1, bridgeV + 1, w / 4 - 1, bridgeV + 2, 167);
}

TRawImagePtr TurnedAbout(int size, TPointF centre, double heading, const TDrawTurned& draw) {
  TRawImagePtr img = NewRawImage(size, size);
  draw(*img, TTurnedFrame(centre.X, centre.Y, heading));
  Draw::Outline(*img, OutlineColour);
  return img;
}

TDemoFile Cruiser() {
  std::vector<TRawImagePtr> frames;
  for (int f = 0; f < ShipDirections; ++f) {
    const TPointF fore = MountCentre(CruiserFore, f), aft = MountCentre(CruiserAft, f);
    const double dx = fore.X - aft.X, dy = fore.Y - aft.Y;
    const double spacing = std::hypot(dx, dy);
    const double heading = std::atan2(dx, -dy) * 180 / Pi;
    const TPointF mid{(fore.X + aft.X) / 2, (fore.Y + aft.Y) / 2};
    // The hull reaches well past both turrets; its length follows the mounts' spacing, which the
    // view shortens from north to south.
    frames.push_back(TurnedAbout(72, mid, heading, [spacing](TRawImage& img, const TTurnedFrame& t) {
      WarshipHull(img, t, spacing * 1.75, 15, 0);
      t.Ellipse(img, 0, spacing / 2, 4, 4, 22);   // the turret rings
      t.Ellipse(img, 0, -spacing / 2, 4, 4, 22);
    }));
  }
  return {"CA.SHP", PackSprite(frames, TFramePacking::Chain)};
}

TDemoFile Destroyer() {
  std::vector<TRawImagePtr> frames;
  for (int f = 0; f < ShipDirections; ++f)
    frames.push_back(TurnedAbout(64, {32, 28}, FrameHeading(f, ShipDirections), [](TRawImage& img, const TTurnedFrame& t) {
      WarshipHull(img, t, 40, 12, -7);
      t.Rect(img, -2, 9, 2, 15, 22);
      t.Line(img, 0, 12, 0, 19, 1.2, 22);  // the bow gun
    }));
  return {"DD.SHP", PackSprite(frames, TFramePacking::Chain)};
}

TDemoFile GunBoat() {
  std::vector<TRawImagePtr> frames;
  for (int f = 0; f < ShipDirections; ++f)
    frames.push_back(TurnedAbout(48, {23.5, 25}, FrameHeading(f, ShipDirections), [](TRawImage& img, const TTurnedFrame& t) {
      Wake(img, t, 30);
      t.Polygon(img, HullShape(30, 10), HouseShade(0.55));
      t.Polygon(img, HullShape(28, 8), HouseShade(0.3));
      t.Rect(img, -2.5, -6, 2.5, 0, 18);
    }));
  return {"PT.SHP", PackSprite(frames, TFramePacking::Deltas)};
}

TDemoFile Submarine(const std::string& id, bool missiles) {
  std::vector<TRawImagePtr> frames;
  for (int f = 0; f < ShipDirections; ++f)
    frames.push_back(TurnedAbout(48, {24, 24}, FrameHeading(f, ShipDirections), [missiles](TRawImage& img, const TTurnedFrame& t) {
      t.Ellipse(img, 0, 0, 5, 17, 28);
      t.Ellipse(img, -1, 1, 3.5, 15, 26);
      t.Rect(img, -2, 1, 2, 7, HouseShade(0.4));  // the tower
      if (missiles)
        for (int k = 0; k < 3; ++k) t.Rect(img, -1.5, -4 - k * 4, 1.5, -2 - k * 4, 251);
    }));
  return {id + ".SHP", PackSprite(frames, TFramePacking::Chain, missiles)};
}

TDemoFile LandingCraft() {
  std::vector<TRawImagePtr> frames;
  frames.push_back(TurnedAbout(48, {24, 24}, 0, [](TRawImage& img, const TTurnedFrame& t) {
    Wake(img, t, 34);
    t.Rect(img, -10, -17, 10, 17, 24);
    t.Rect(img, -9, -16, 9, 12, 20);
    t.Rect(img, -9, 12, 9, 17, HouseShade(0.3));  // the bow ramp
    t.Rect(img, -6, -14, 6, -8, HouseShade(0.5));
    t.Rect(img, -4, -13, 4, -11, 167);
  }));
  return {"LST.SHP", PackSprite(frames, TFramePacking::Keys)};
}

TDemoFile Helicarrier() {
  std::vector<TRawImagePtr> frames;
  frames.push_back(TurnedAbout(72, {36, 36}, 0, [](TRawImage& img, const TTurnedFrame& t) {
    Wake(img, t, 62);
    t.Polygon(img, HullShape(62, 24), 25);
    t.Rect(img, -11, -28, 11, 20, 21);
    for (int k = 0; k < 2; ++k) {
      t.Ellipse(img, -2, -16 + k * 22, 6, 6, 15);
      t.Ellipse(img, -2, -16 + k * 22, 5, 5, 21);
    }
    t.Rect(img, 7, -6, 11, 6, HouseShade(0.4));  // the island
  }));
  return {"CARR.SHP", PackSprite(frames, TFramePacking::Keys)};
}

// The turret sprites: 32 directions, TurretSize square, the pivot at the frame's centre.
TDemoFile TurretSprite(const std::string& id, const TDrawTurned& draw) {
  return {id + ".SHP", PackSprite(Directions(TurretSize, TurretDirections, draw, false), TFramePacking::Chain)};
}

}  // namespace

void AddShips(TDemoFiles& files) {
  files.push_back(Submarine("SS", false));
  files.push_back(Destroyer());
  files.push_back(Cruiser());
  files.push_back(LandingCraft());
  files.push_back(GunBoat());
  files.push_back(TurretSprite("SSAM", [](TRawImage& img, const TTurnedFrame& f) {
    f.Rect(img, -4, -4, 4, 3, HouseShade(0.5));
    f.Rect(img, -3, -1, -1, 7, 17);
    f.Rect(img, 1, -1, 3, 7, 17);
    f.Rect(img, -3, 6, -1, 7, 251);
    f.Rect(img, 1, 6, 3, 7, 251);
  }));
  files.push_back(TurretSprite("TURR", [](TRawImage& img, const TTurnedFrame& f) {
    f.Rect(img, -1.8, 2, -0.3, 8, 22);
    f.Rect(img, 0.3, 2, 1.8, 8, 22);
    f.Ellipse(img, 0, 0, 4.5, 4.5, HouseShade(0.6));
    f.Ellipse(img, -0.5, 0.5, 3.5, 3.5, HouseShade(0.25));
  }));
  files.push_back(TurretSprite("MGUN", [](TRawImage& img, const TTurnedFrame& f) {
    f.Rect(img, -0.6, 1, 0.6, 7, 24);
    f.Ellipse(img, 0, 0, 3, 3, HouseShade(0.45));
  }));
}

void AddExpansionShips(TDemoFiles& files) {
  files.push_back(Submarine("MSUB", true));
  files.push_back(Helicarrier());
}
