// Vehicles: 32 direction frames of the hull (see demodata/DrawVehicle.h for the direction
// convention), and for the types whose turret or superstructure the image cache draws on
// separately, further frames in the same sprite: turrets 32..63 (tanks, the Mobile Radar
// Jammer's dish), the gap generator's turning panel 32..39, the Phase Transport's cloaking frames
// 32..37 and turret 38..69. The ants have 8 direction frames.

#include <cmath>
#include <string>
#include <vector>

#include "demodata/DrawFamilies.h"
#include "demodata/DrawPacking.h"
#include "demodata/DrawVehicle.h"

namespace {

using namespace Vehicle;

// The count of hull frames and, through TurretFrames, of turret frames; VehicleFile puts the extra
// frames after the hull, so with 32 hull frames a turret starts at frame 32.
constexpr int Directions32 = 32;
// Palette indices shared by several vehicles: the windscreens and cockpits, and the harvester's
// ore and the folded crane.
constexpr uint8_t Glass = 167, Yellow = 248;

// Size is the side of each frame, passed to Directions and Turned (the cloaking loop walks Size ×
// Size pixels); Length and Width are the hull's extent and Track the width of each track.
struct TTank {
  int Size;
  double Length, Width, Track;
};

// A tracked hull without anything on top.
TDrawTurned TrackedHull(TTank t) {
  // t is captured by value so the returned drawer does not depend on the caller's TTank. The hull
  // body sits between the tracks: for the light tank {28, 20, 15, 3.5} it is 15 - 7 + 2 = 10 wide
  // and runs from -9 to 9 along its length.
  return [t](TRawImage& img, const TTurnedFrame& f) {
    Tracks(img, f, t.Length, t.Width, t.Track);
    Hull(img, f, t.Width - 2 * t.Track + 2, -t.Length / 2 + 1, t.Length / 2 - 1);
  };
}

// A wheeled truck: a cab at the front, a bed behind it, `bed` drawn on it.
TDrawTurned Truck(double length, double width, int wheels, TDrawTurned bed) {
  // Everything, bed included, is captured by copy. Wheels go first so the hull covers their inner
  // half, then the cab at the +length/2 end, its windscreen, and the bed last so it lies on top; a
  // null bed (as the jeep passes) draws nothing.
  return [=](TRawImage& img, const TTurnedFrame& f) {
    Wheels(img, f, length, width, wheels);
    Hull(img, f, width - 3, -length / 2, length / 2);
    f.Rect(img, -width / 2 + 2, length / 2 - 7, width / 2 - 2, length / 2 - 1, HouseShade(0.2));
    f.Rect(img, -width / 2 + 3, length / 2 - 4, width / 2 - 3, length / 2 - 2, Glass);  // windscreen
    if (bed) bed(img, f);
  };
}

// The turret frames: the turret drawn alone, turned like the hull frames.
std::vector<TRawImagePtr> TurretFrames(int size, const TDrawTurned& turret) {
  // The turret frames use the hull's size and the same 32 directions, so turret frame k is drawn
  // turned like hull frame k.
  return Directions(size, Directions32, turret, false);
}

// more is taken by value, so callers can move their frames in; each pointer is moved out, leaving
// more with empty pointers.
void Append(std::vector<TRawImagePtr>& to, std::vector<TRawImagePtr> more) {
  for (TRawImagePtr& p : more) to.push_back(std::move(p));
}

// Hull frames 0..31, then the extra frames; the hull as a key frame followed by a chain of deltas,
// the extra frames as deltas against their own key frame.
TDemoFile VehicleFile(const std::string& id, std::vector<TRawImagePtr> hull, std::vector<TRawImagePtr> extra,
                      bool withPalette = false) {
  // For a tank with 32 hull and 32 turret frames this gives the runs {0, 32, Chain} and {32, 32,
  // Deltas}, 64 frames in all; with no extra frames only the chain run is made. The runs are built
  // before Append because Append grows hull and changes hull.size().
  std::vector<TFrameRun> runs = {{0, static_cast<int>(hull.size()), TFramePacking::Chain}};
  if (!extra.empty()) runs.push_back({static_cast<int>(hull.size()), static_cast<int>(extra.size()), TFramePacking::Deltas});
  Append(hull, std::move(extra));
  return {id + ".SHP", PackSprite(hull, runs, withPalette)};
}

// A single barrel is centred; with two or more, the first sits at x = -1.8 and the rest at +1.8.
// Barrels start at v + r/2 and are drawn before the round turret so it covers their roots.
TDrawTurned GunTurret(double r, double barrel, int barrels, double v = 0) {
  return [=](TRawImage& img, const TTurnedFrame& f) {
    for (int k = 0; k < barrels; ++k) Barrel(img, f, barrels == 1 ? 0 : (k ? 1.8 : -1.8), v + r * 0.5, barrel, 1.6);
    RoundTurret(img, f, v, r);
  };
}

// Hull and turret share t.Size so both sets of frames have the same dimensions.
TDemoFile Tank(const std::string& id, TTank t, double turretR, double barrel, int barrels) {
  return VehicleFile(id, Directions(t.Size, Directions32, TrackedHull(t)), TurretFrames(t.Size, GunTurret(turretR, barrel, barrels)));
}

// The Mammoth draws its own turret rather than GunTurret: twin barrels at ±2.2 first, then the
// square turret over their roots.
TDemoFile Mammoth() {
  const TTank t{40, 30, 24, 6};
  const TDrawTurned turret = [](TRawImage& img, const TTurnedFrame& f) {
    Barrel(img, f, -2.2, 4, 14, 2);
    Barrel(img, f, 2.2, 4, 14, 2);
    f.Rect(img, -7, -6, 7, 6, HouseShade(0.5));
    f.Rect(img, -6, -5, 6, 5, HouseShade(0.3));
    // Rocket pods on both sides of the turret.
    f.Rect(img, -10, -4, -7, 3, 24);
    f.Rect(img, 7, -4, 10, 3, 24);
    f.Ellipse(img, 2.5, -2.5, 1.5, 1.5, HouseShade(0.75));
  };
  return VehicleFile("4TNK", Directions(t.Size, Directions32, TrackedHull(t)), TurretFrames(t.Size, turret));
}

// Passing {} as the extra frames leaves the sprite as the 32 hull frames in one chain.
TDemoFile Apc() {
  const TTank t{32, 24, 16, 3.5};
  return VehicleFile("APC", Directions(t.Size, Directions32, [t](TRawImage& img, const TTurnedFrame& f) {
                       TrackedHull(t)(img, f);
                       f.Rect(img, -3, -8, 3, -3, HouseShade(0.65));  // rear hatch
                       f.Ellipse(img, 2, 5, 2, 2, 24);
                       Barrel(img, f, 2, 5, 5, 1);
                     }), {});
}

TDemoFile MineLayer() {
  const TTank t{32, 24, 18, 4};
  return VehicleFile("MNLY", Directions(t.Size, Directions32, [t](TRawImage& img, const TTurnedFrame& f) {
                       TrackedHull(t)(img, f);
                       f.Rect(img, -5, -11, 5, -5, 26);
                       for (int k = -1; k <= 1; ++k) f.Ellipse(img, k * 3, -8, 1.2, 1.2, 251);
                     }), {});
}

TDemoFile Jeep() {
  return VehicleFile("JEEP", Directions(24, Directions32, [](TRawImage& img, const TTurnedFrame& f) {
                       Truck(16, 10, 2, nullptr)(img, f);
                       f.Ellipse(img, 0, -3, 2, 2, 24);
                       Barrel(img, f, 0, -3, 6, 1);
                     }), {});
}

// The last argument asks PackSprite to put the palette in the file, as the construction vehicle
// also does.
TDemoFile Harvester() {
  const TTank t{40, 30, 22, 5};
  return VehicleFile("HARV", Directions(t.Size, Directions32, [t](TRawImage& img, const TTurnedFrame& f) {
                       TrackedHull(t)(img, f);
                       f.Rect(img, -5, 8, 5, 14, HouseShade(0.2));
                       f.Rect(img, -3, 11, 3, 13, Glass);
                       // The ore bin with its load.
                       f.Rect(img, -7, -13, 7, 6, 26);
                       f.Ellipse(img, 0, -4, 6, 8, 178);
                       f.Ellipse(img, -1, -5, 3.5, 5, Yellow);
                     }), {}, true);
}

TDemoFile Artillery() {
  const TTank t{32, 20, 16, 3.5};
  return VehicleFile("ARTY", Directions(t.Size, Directions32, [t](TRawImage& img, const TTurnedFrame& f) {
                       TrackedHull(t)(img, f);
                       Barrel(img, f, 0, 0, 16, 2);
                       f.Rect(img, -4, -4, 4, 3, HouseShade(0.6));
                     }), {});
}

// The dish is stored as turret frames 32..63 so the image cache can turn it apart from the truck.
TDemoFile RadarJammer() {
  const TDrawTurned dish = [](TRawImage& img, const TTurnedFrame& f) {
    f.Line(img, 0, 0, 0, 3, 1.5, 22);
    f.Ellipse(img, 0, 3, 5, 2, 18);
    f.Ellipse(img, 0, 3.5, 3.5, 1.2, HouseShade(0.3));
  };
  // The dish frames use size 32, the same as the truck's hull frames.
  return VehicleFile("MRJ", Directions(32, Directions32, Truck(24, 14, 3, [](TRawImage& img, const TTurnedFrame& f) {
                       f.Rect(img, -5, -11, 5, 2, HouseShade(0.6));
                     })), TurretFrames(32, dish));
}

// The panel frames are drawn at the hull's size 32 but only eight angles, 0, 22.5 .. 157.5; they
// follow the hull as frames 32..39, packed as deltas.
TDemoFile GapTruck() {
  // The generator's panel turns through eight steps of a half turn.
  std::vector<TRawImagePtr> panel;
  for (int k = 0; k < 8; ++k)
    panel.push_back(Turned(32, k * 22.5, [](TRawImage& img, const TTurnedFrame& f) {
      f.Rect(img, -6, -1.5, 6, 1.5, HouseShade(0.3));
      f.Rect(img, -5, -0.5, 5, 0.5, 252);
      f.Ellipse(img, 0, 0, 2, 2, 22);
    }, false));
  // The truck and its bed are the same as the radar jammer's; only the extra frames differ.
  return VehicleFile("MGG", Directions(32, Directions32, Truck(24, 14, 3, [](TRawImage& img, const TTurnedFrame& f) {
                       f.Rect(img, -5, -11, 5, 2, HouseShade(0.6));
                     })), std::move(panel));
}

TDemoFile ConstructionVehicle() {
  const TTank t{44, 34, 24, 5};
  return VehicleFile("MCV", Directions(t.Size, Directions32, [t](TRawImage& img, const TTurnedFrame& f) {
                       TrackedHull(t)(img, f);
                       f.Rect(img, -8, -14, 8, 8, HouseShade(0.55));
                       f.Rect(img, -7, -13, 7, 7, HouseShade(0.35));
                       f.Rect(img, -5, 11, 5, 15, Glass);
                       f.Line(img, -6, -12, 6, 6, 2, Yellow);  // the folded crane
                     }), {}, true);
}

TDemoFile RocketLauncher() {
  // The 36-pixel frame leaves room for the 28-long truck as it turns, where the 24-long trucks use
  // 32.
  return VehicleFile("V2RL", Directions(36, Directions32, Truck(28, 14, 3, [](TRawImage& img, const TTurnedFrame& f) {
                       f.Rect(img, -2.5, -13, 2.5, 6, 17);
                       f.Rect(img, -2.5, 4, 2.5, 7, 251);
                       f.Polygon(img, {{-4, -13}, {4, -13}, {0, -10}}, 22);
                     })), {});
}

TDemoFile SupplyTruck() {
  return VehicleFile("TRUK", Directions(32, Directions32, Truck(24, 13, 3, [](TRawImage& img, const TTurnedFrame& f) {
                       f.Rect(img, -5.5, -11, 5.5, 4, 52);
                       f.Line(img, -5, -7, 5, -7, 1, 54);
                       f.Line(img, -5, -2, 5, -2, 1, 54);
                     })), {});
}

TDemoFile ChronoTank() {
  const TTank t{36, 26, 20, 4.5};
  return VehicleFile("CTNK", Directions(t.Size, Directions32, [t](TRawImage& img, const TTurnedFrame& f) {
                       TrackedHull(t)(img, f);
                       f.Ellipse(img, -6, -2, 3, 6, 165);
                       f.Ellipse(img, 6, -2, 3, 6, 165);
                       f.Ellipse(img, -6, -3, 1.5, 3, 161);
                       f.Ellipse(img, 6, -3, 1.5, 3, 161);
                       Barrel(img, f, 0, 2, 10, 1.5);
                     }), {});
}

TDemoFile TeslaTank() {
  const TTank t{36, 26, 20, 4.5};
  const TDrawTurned coil = [](TRawImage& img, const TTurnedFrame& f) {
    RoundTurret(img, f, 0, 5.5);
    f.Line(img, -2, 2, -2, 9, 1, 203);
    f.Line(img, 2, 2, 2, 9, 1, 203);
    f.Ellipse(img, 0, 0, 2.5, 2.5, 165);
    f.Ellipse(img, -0.5, -0.5, 1, 1, 15);
  };
  return VehicleFile("TTNK", Directions(t.Size, Directions32, TrackedHull(t)), TurretFrames(t.Size, coil));
}

TDemoFile MadTank() {
  const TTank t{36, 26, 20, 4.5};
  return VehicleFile("QTNK", Directions(t.Size, Directions32, [t](TRawImage& img, const TTurnedFrame& f) {
                       TrackedHull(t)(img, f);
                       f.Ellipse(img, 0, -1, 6.5, 6.5, 24);
                       f.Ellipse(img, 0, -1, 4.5, 4.5, 216);
                       f.Ellipse(img, -1, -2, 2, 2, 212);
                     }), {});
}

// Six cloaking frames plus 32 turret frames put the turret at 38..69 after the 32 hull frames.
TDemoFile PhaseTransport() {
  const TTank t{36, 26, 18, 4};
  std::vector<TRawImagePtr> extra;
  // Frames 32..37: the hull fading out as it cloaks, every step leaving out more of its pixels.
  for (int k = 0; k < 6; ++k) {
    // Every cloaking frame is the hull at angle 0 only. With the same seed 77 at every step and a
    // threshold that grows with k, each frame clears every pixel the previous frame cleared and
    // more.
    TRawImagePtr fading = Turned(t.Size, 0, TrackedHull(t));
    for (int y = 0; y < t.Size; ++y)
      for (int x = 0; x < t.Size; ++x)
        if (Draw::Noise(x, y, 77, 6) <= k) fading->At(x, y) = 0;
    extra.push_back(std::move(fading));
  }
  // The turret is appended after the fading frames, so both form the single Deltas run that
  // VehicleFile builds for the extra frames.
  Append(extra, TurretFrames(t.Size, [](TRawImage& img, const TTurnedFrame& f) {
    f.Rect(img, -3.5, -3, 3.5, 3, HouseShade(0.5));
    f.Rect(img, -2.5, 3, -0.5, 8, 22);
    f.Rect(img, 0.5, 3, 2.5, 8, 22);
  }));
  return VehicleFile("STNK", Directions(t.Size, Directions32, [t](TRawImage& img, const TTurnedFrame& f) {
                       TrackedHull(t)(img, f);
                       f.Polygon(img, {{-6, 12}, {6, 12}, {4, 6}, {-4, 6}}, HouseShade(0.1));
                     }), std::move(extra));
}

// An ant: head, thorax and abdomen along its heading, six legs and two feelers.
TDemoFile Ant(const std::string& id, int first, int last) {
  // Ants use 8 directions, not 32, and no extra frames. The legs, in the last colour of the range,
  // are drawn first so the three body parts, shaded from the first..last ramp, cover their roots.
  std::vector<TRawImagePtr> frames = Directions(32, 8, [first, last](TRawImage& img, const TTurnedFrame& f) {
    const uint8_t leg = static_cast<uint8_t>(last);
    for (int k = -1; k <= 1; ++k)
      for (int side = -1; side <= 1; side += 2) f.Line(img, 0, k * 3.0, side * 9.0, k * 4.0 - 2, 1, leg);
    f.Line(img, -1, 10, -4, 15, 1, leg);
    f.Line(img, 1, 10, 4, 15, 1, leg);
    f.Ellipse(img, 0, -7, 4.5, 6, Draw::Ramp(first, last, 0.5));
    f.Ellipse(img, 0, 1, 2.5, 3.5, Draw::Ramp(first, last, 0.3));
    f.Ellipse(img, 0, 7, 3.5, 3.5, Draw::Ramp(first, last, 0.4));
    f.Ellipse(img, -1, 8, 1, 1, 15);
  });
  // Every ant frame is packed as a key frame, unlike the chained hull frames of the other
  // vehicles.
  return {id + ".SHP", PackSprite(frames, TFramePacking::Keys)};
}

}  // namespace

// The files are pushed in this order; each call builds its whole sprite at once.
void AddVehicles(TDemoFiles& files) {
  files.push_back(Mammoth());
  files.push_back(Tank("3TNK", {36, 26, 20, 5}, 6, 12, 2));
  files.push_back(Tank("2TNK", {32, 24, 18, 4}, 5.5, 11, 1));
  files.push_back(Tank("1TNK", {28, 20, 15, 3.5}, 4.5, 9, 1));
  files.push_back(Apc());
  files.push_back(MineLayer());
  files.push_back(Jeep());
  files.push_back(Harvester());
  files.push_back(Artillery());
  files.push_back(RadarJammer());
  files.push_back(GapTruck());
  files.push_back(ConstructionVehicle());
  files.push_back(RocketLauncher());
  files.push_back(SupplyTruck());
}

void AddExpansionVehicles(TDemoFiles& files) {
  // ANT3 and DTRK are left out on purpose: the editor shows its labelled placeholders for them.
  files.push_back(Ant("ANT1", 200, 207));
  files.push_back(Ant("ANT2", 229, 239));
  files.push_back(ChronoTank());
  files.push_back(TeslaTank());
  files.push_back(MadTank());
  files.push_back(PhaseTransport());
}
