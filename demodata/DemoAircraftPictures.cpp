// Aircraft: 32 direction frames seen from above (the convention of demodata/DrawVehicle.h):
// helicopters with their rotors, planes with their wings, the body in the house colours. The
// editor places no aircraft on the map, but the game's archives hold their pictures, and so does
// the demo set.

#include <string>
#include <vector>

#include "demodata/DrawFamilies.h"
#include "demodata/DrawPacking.h"
#include "demodata/DrawVehicle.h"

namespace {

using namespace Vehicle;

constexpr int AircraftDirections = 32;
constexpr uint8_t Glass = 167, Rotor = 19;

void Rotors(TRawImage& img, const TTurnedFrame& f, double v, double r) {
  f.Line(img, -r, v - r * 0.3, r, v + r * 0.3, 1, Rotor);
  f.Line(img, -r * 0.3, v + r, r * 0.3, v - r, 1, Rotor);
  f.Ellipse(img, 0, v, 1.5, 1.5, 24);
}

void Helicopter(TRawImage& img, const TTurnedFrame& f, double length, double width, bool twin, bool stubWings) {
  f.Rect(img, -1, -length / 2, 1, 0, HouseShade(0.6));  // the tail boom
  f.Ellipse(img, 0, length * 0.12, width / 2, length * 0.32, HouseShade(0.35));
  f.Ellipse(img, 0, length * 0.3, width / 2 - 1, length * 0.1, Glass);
  if (stubWings) f.Rect(img, -width, 0, width, 2, HouseShade(0.6));
  if (twin) {
    f.Rect(img, -width / 2, -length / 2, width / 2, length * 0.3, HouseShade(0.35));
    Rotors(img, f, -length / 2 + 3, length * 0.35);
    Rotors(img, f, length * 0.3, length * 0.35);
  } else {
    f.Rect(img, -3, -length / 2, 3, -length / 2 + 2, HouseShade(0.6));  // the tail rotor's fin
    Rotors(img, f, length * 0.12, length * 0.45);
  }
}

void Plane(TRawImage& img, const TTurnedFrame& f, double length, double span, double sweep, bool propeller) {
  // Wings swept back by `sweep` pixels at the tips, tail plane at the rear.
  f.Polygon(img, {{0, 2}, {span / 2, -sweep}, {span / 2, -sweep - 3}, {0, -3}, {-span / 2, -sweep - 3}, {-span / 2, -sweep}},
            HouseShade(0.5));
  f.Polygon(img, {{0, -length / 2 + 4}, {span / 5, -length / 2}, {-span / 5, -length / 2}}, HouseShade(0.6));
  f.Ellipse(img, 0, 0, 2, length / 2, HouseShade(0.3));
  f.Ellipse(img, 0, length * 0.25, 1, 2.5, Glass);
  if (propeller) f.Line(img, -4, length / 2, 4, length / 2, 1, Rotor);
}

TDemoFile Aircraft(const std::string& id, int size, const TDrawTurned& draw) {
  return {id + ".SHP", PackSprite(Directions(size, AircraftDirections, draw), TFramePacking::Chain)};
}

}  // namespace

void AddAircraft(TDemoFiles& files) {
  files.push_back(Aircraft("TRAN", 40, [](TRawImage& img, const TTurnedFrame& f) { Helicopter(img, f, 30, 8, true, false); }));
  files.push_back(Aircraft("BADR", 48, [](TRawImage& img, const TTurnedFrame& f) { Plane(img, f, 36, 44, 4, true); }));
  files.push_back(Aircraft("U2", 48, [](TRawImage& img, const TTurnedFrame& f) { Plane(img, f, 26, 46, 1, false); }));
  files.push_back(Aircraft("MIG", 32, [](TRawImage& img, const TTurnedFrame& f) { Plane(img, f, 26, 18, 9, false); }));
  files.push_back(Aircraft("YAK", 32, [](TRawImage& img, const TTurnedFrame& f) { Plane(img, f, 22, 24, 1, true); }));
  files.push_back(Aircraft("HELI", 36, [](TRawImage& img, const TTurnedFrame& f) { Helicopter(img, f, 26, 5, false, true); }));
  files.push_back(Aircraft("HIND", 36, [](TRawImage& img, const TTurnedFrame& f) { Helicopter(img, f, 28, 8, false, true); }));
}
