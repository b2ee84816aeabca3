// The military structures, mines and barrels, the War Factory's door overlay WEAP2 and the
// expansion's hive and larvae. Each picture covers its footprint in whole cells; structures that
// stand on a bib leave their lowest pixels free so that the concrete shows in front of them. The
// parts drawn in the house ramp (80..95) take the owner's colours.

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "demodata/DrawBuilding.h"
#include "demodata/DrawFamilies.h"
#include "demodata/DrawPacking.h"
#include "demodata/DrawPrimitives.h"

namespace {

using namespace Ramps;

// Palette indices used directly as colours. This Red sits in an inner scope and so hides the Red
// brought in by using namespace Ramps; the ramp has to be written Ramps::Red, as Barrels does.
constexpr uint8_t Yellow = 248, Red = 251, Cyan = 252, White = 15, Dark = 31;

// A canvas whose size is a whole number of 24-pixel cells, so Canvas(3, 2) is 72 × 48.
TRawImagePtr Canvas(int wc, int hc) { return NewRawImage(wc * 24, hc * 24); }

// A band in the house colours, shaded from its top.
void HouseBand(TRawImage& img, int x, int y, int w, int h) {
  // Row py gets House.At(0.15 + 0.5 * py / h), starting at 0.15 on the top row and never quite
  // reaching 0.65. For h = 3 the rows are 0.15, about 0.32 and about 0.48. The max keeps the
  // divisor at least 1.
  for (int py = 0; py < h; ++py) Draw::FillRect(img, x, y + py, w, 1, House.At(0.15 + 0.5 * py / std::max(1, h)));
}

// A 1 × 10 pole at x, with a 6 × 4 cloth to its right whose lower two rows are painted in a second
// house shade.
void Flag(TRawImage& img, int x, int y) {
  Draw::FillRect(img, x, y, 1, 10, 20);
  Draw::FillRect(img, x + 1, y, 6, 4, House.At(0.2));
  Draw::FillRect(img, x + 1, y + 2, 6, 2, House.At(0.5));
}

// A five-pointed star of outer radius r.
void Star(TRawImage& img, double cx, double cy, double r, uint8_t colour) {
  // Ten points alternate between radius r and 0.42 r. They start at -1.5708 rad, straight up, and
  // step 0.6283 rad, a tenth of a turn. Heights are squashed by 0.8 to match the view.
  std::vector<TPointF> points;
  for (int k = 0; k < 10; ++k) {
    const double a = -1.5708 + k * 0.6283, rr = k % 2 ? r * 0.42 : r;
    points.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.8});
  }
  Draw::FillPolygon(img, points, colour);
}

// Six points scaled by s. At s = 1 the shape spans x - 2 to x + 3 and runs 10 pixels down from y,
// which the power plant relies on when it centres it at w / 2.
void Bolt(TRawImage& img, double x, double y, double s) {
  Draw::FillPolygon(img, {{x + 2 * s, y}, {x - 2 * s, y + 5 * s}, {x + 0.5 * s, y + 5 * s}, {x - 1.5 * s, y + 10 * s},
                          {x + 3 * s, y + 4 * s}, {x + 0.5 * s, y + 4 * s}},
                    Yellow);
}

TRawImagePtr TechCenter() {  // ATEK: a block with a satellite dish
  TRawImagePtr img = Canvas(2, 2);
  Build::Box(*img, 4, 8, 40, 18, 12, Concrete, Concrete);
  HouseBand(*img, 4, 27, 40, 3);
  Build::Windows(*img, 6, 42, 31, 6, 167);
  // A mast from y 18 up to y 9 carries the dish centred at (29, 8), with a house-coloured centre
  // on top.
  Draw::Line(*img, 30, 18, 30, 9, 2, 22);
  Draw::ShadeEllipse(*img, 29, 8, 9, 5, 16, 24);
  Draw::FillEllipse(*img, 29, 8, 2, 1.5, House.At(0.3));
  Build::Finish(*img);
  return img;
}

TRawImagePtr IronCurtain() {
  TRawImagePtr img = Canvas(2, 2);
  Build::Box(*img, 4, 10, 40, 18, 12, TRampRange{20, 30}, Grey);
  // The nested ellipses go from the largest to the smallest, so each one paints over the middle of
  // the one before.
  Draw::FillEllipse(*img, 24, 18, 16, 9, Gem.At(0.7));
  Draw::FillEllipse(*img, 24, 19, 11, 6, Gem.At(0.3));
  Draw::FillEllipse(*img, 24, 20, 6, 3, Gem.At(0.9));
  HouseBand(*img, 4, 29, 40, 3);
  Build::Finish(*img);
  return img;
}

TRawImagePtr WarFactory() {
  TRawImagePtr img = Canvas(3, 2);
  Build::Box(*img, 2, 4, 68, 20, 16, Concrete, Concrete);
  for (int k = 0; k < 3; ++k) HouseBand(*img, 8 + k * 20, 8, 14, 10);
  // This rectangle is x 22..49, y 28..39. FactoryDoor fills the very same area, so WEAP2 drawn at
  // (0, 0) covers the opening exactly.
  Draw::FillRect(*img, 22, 28, 28, 12, 27);  // the door opening, closed by WEAP2
  Build::Finish(*img);
  return img;
}

// WEAP2: the War Factory's door, drawn over the factory at (0, 0): everything else is colour 0.
TRawImagePtr FactoryDoor() {
  // The door uses the same 72 × 48 canvas as the factory, so both pictures share one coordinate
  // frame. It is not passed through Build::Finish.
  TRawImagePtr img = Canvas(3, 2);
  // ((x + y) / 3) % 2 makes diagonal bands three pixels wide. At (22, 28), x + y = 50 gives 16,
  // which is even, so Dark; sums 53..55 give 17, so Yellow.
  for (int y = 28; y < 40; ++y)
    for (int x = 22; x < 50; ++x) img->At(x, y) = ((x + y) / 3) % 2 ? Yellow : Dark;
  Draw::FrameRect(*img, 22, 28, 28, 12, 24);
  return img;
}

TRawImagePtr Chronosphere() {
  TRawImagePtr img = Canvas(2, 2);
  Build::Box(*img, 4, 18, 40, 16, 6, Concrete, Grey);
  Draw::FillEllipse(*img, 24, 22, 18, 6, House.At(0.4));
  Draw::FillEllipse(*img, 24, 22, 14, 4, House.At(0.8));
  Draw::ShadeEllipse(*img, 24, 16, 11, 11, Blue.First, Blue.Last);
  // The white spot sits up and to the left of the ball's centre at (24, 16).
  Draw::FillEllipse(*img, 21, 12, 3, 2, White);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Pillbox(bool camo) {
  TRawImagePtr img = Canvas(1, 1);
  // The camouflaged box swaps Concrete for another ramp and adds two spots; the firing slit and
  // house mark are the same for both.
  Build::Dome(*img, 12, 18, 10, camo ? TRampRange{48, 55} : Concrete);
  if (camo) {
    Draw::FillEllipse(*img, 8, 13, 3, 2, 126);
    Draw::FillEllipse(*img, 15, 11, 3, 2, 125);
  }
  Draw::FillRect(*img, 6, 15, 12, 2, Dark);
  Draw::FillRect(*img, 10, 9, 4, 2, House.At(0.2));
  Build::Finish(*img);
  return img;
}

TRawImagePtr RadarDome() {
  TRawImagePtr img = Canvas(2, 2);
  Build::Box(*img, 6, 24, 36, 6, 8, Concrete, Concrete);
  Build::Dome(*img, 24, 26, 17, TRampRange{16, 25});
  HouseBand(*img, 6, 32, 36, 3);
  Build::Finish(*img);
  return img;
}

TRawImagePtr GapGenerator() {
  TRawImagePtr img = Canvas(1, 2);
  Build::Box(*img, 6, 16, 12, 6, 24, Grey, Grey);
  HouseBand(*img, 6, 30, 12, 3);
  Draw::FillEllipse(*img, 12, 11, 10, 5, House.At(0.3));
  Draw::FillEllipse(*img, 12, 11, 6, 3, Cyan);
  Draw::FillEllipse(*img, 12, 11, 2, 1, White);
  Build::Finish(*img);
  return img;
}

// AGUN gets two barrels rising from (10, 11) and (14, 11) to the top rows. GUN gets one barrel
// from the centre out to (22, 7).
TRawImagePtr GunTurret(bool antiAir) {
  TRawImagePtr img = Canvas(1, 1);
  Build::Box(*img, 3, 10, 18, 7, 5, Concrete, Concrete);
  Draw::ShadeEllipse(*img, 12, 12, 6, 5, 16, 27);
  if (antiAir) {
    Draw::Line(*img, 10, 11, 6, 1, 1.5, 22);
    Draw::Line(*img, 14, 11, 10, 1, 1.5, 22);
  } else {
    Draw::Line(*img, 12, 12, 22, 7, 2, 24);
  }
  Draw::FillRect(*img, 10, 18, 4, 2, House.At(0.2));
  Build::Finish(*img);
  return img;
}

TRawImagePtr FlameTower() {
  TRawImagePtr img = Canvas(1, 1);
  Build::Cylinder(*img, 12, 7, 8, 12, Concrete);
  HouseBand(*img, 4, 13, 16, 2);
  // A nozzle four pixels wide at the top of the tower, with one Yellow pixel at its tip.
  Draw::FillRect(*img, 10, 1, 4, 6, 13);
  Draw::Pixel(*img, 11, 1, Yellow);
  Build::Finish(*img);
  return img;
}

TRawImagePtr ConstructionYard() {
  TRawImagePtr img = Canvas(3, 3);
  Build::Box(*img, 4, 14, 64, 26, 18, Concrete, Concrete);
  HouseBand(*img, 8, 18, 20, 16);
  HouseBand(*img, 44, 18, 20, 16);
  Build::Windows(*img, 6, 66, 46, 8, 167);
  Build::Door(*img, 30, 58, 12, 9, 27);
  // The crane over the yard.
  Draw::Line(*img, 56, 4, 56, 40, 3, Yellow);
  Draw::Line(*img, 14, 6, 60, 4, 3, Yellow);
  Draw::Line(*img, 18, 6, 18, 14, 1, 22);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Refinery() {
  TRawImagePtr img = Canvas(3, 3);
  Build::Box(*img, 26, 10, 42, 26, 20, Concrete, Concrete);
  HouseBand(*img, 30, 14, 34, 6);
  Build::Cylinder(*img, 13, 10, 9, 22, Concrete);
  Build::Cylinder(*img, 13, 30, 8, 16, Concrete);
  HouseBand(*img, 5, 38, 16, 2);
  // Ore tipped at the front of the plant, and the chute it comes down.
  Draw::ShadeEllipse(*img, 46, 58, 12, 6, 176, 183);
  // Nine Yellow pixels scattered over the ore heap, offset from (38, 55) by Draw::Noise with
  // spreads of 16 across and 6 down.
  for (int k = 0; k < 9; ++k) Draw::Pixel(*img, 38 + Draw::Noise(k, 0, 5, 16), 55 + Draw::Noise(k, 1, 5, 6), Yellow);
  Draw::Line(*img, 46, 50, 46, 56, 3, 24);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Silo() {
  TRawImagePtr img = Canvas(1, 1);
  Build::Cylinder(*img, 12, 6, 9, 13, Concrete);
  HouseBand(*img, 3, 13, 18, 3);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Helipad() {
  TRawImagePtr img = Canvas(2, 2);
  Draw::FillEllipse(*img, 24, 22, 21, 15, 121);
  Draw::FillEllipse(*img, 24, 21, 20, 14, 116);
  // The white ellipse is overpainted by a slightly smaller one of the pad colour, which leaves a
  // thin white ring; the three rects then form the letter.
  Draw::FillEllipse(*img, 24, 21, 12, 8, White);
  Draw::FillEllipse(*img, 24, 21, 10, 6.5, 116);
  Draw::FillRect(*img, 19, 16, 2, 10, White);
  Draw::FillRect(*img, 27, 16, 2, 10, White);
  Draw::FillRect(*img, 19, 20, 10, 2, White);
  // k % 2 picks x 6 or 40 and k < 2 picks y 12 or 28, which puts a marker on each of the four
  // corners (6, 12), (40, 12), (6, 28) and (40, 28).
  for (int k = 0; k < 4; ++k) Draw::FillRect(*img, k % 2 ? 40 : 6, k < 2 ? 12 : 28, 3, 3, House.At(0.2));
  Build::Finish(*img);
  return img;
}

TRawImagePtr SamSite() {
  TRawImagePtr img = Canvas(2, 1);
  Build::Box(*img, 2, 10, 44, 7, 5, Concrete, Concrete);
  HouseBand(*img, 18, 12, 12, 4);
  Draw::Line(*img, 12, 14, 34, 6, 3, 17);
  Draw::Line(*img, 14, 17, 36, 9, 3, 17);
  // The red pixels sit just past the upper ends of the two rails.
  Draw::Pixel(*img, 35, 5, Red);
  Draw::Pixel(*img, 37, 8, Red);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Airfield() {
  TRawImagePtr img = Canvas(4, 2);
  Draw::FillRect(*img, 2, 14, 92, 22, 27);
  Draw::FrameRect(*img, 2, 14, 92, 22, 24);
  // Dashes start at x = 8, 18, …, 78: eight dashes of 6 pixels, since 88 fails the x < 86 test.
  for (int x = 8; x < 86; x += 10) Draw::FillRect(*img, x, 24, 6, 2, White);
  HouseBand(*img, 2, 14, 4, 22);
  HouseBand(*img, 90, 14, 4, 22);
  Build::Box(*img, 66, 2, 16, 8, 6, Concrete, Concrete);
  Build::Windows(*img, 66, 82, 10, 3, Cyan);
  Build::Finish(*img);
  return img;
}

TRawImagePtr PowerPlant(bool advanced) {
  TRawImagePtr img = advanced ? Canvas(3, 3) : Canvas(2, 2);
  const int w = img->Width();
  Build::Box(*img, 4, advanced ? 18 : 12, w - 8, advanced ? 22 : 14, advanced ? 18 : 12, Concrete, Concrete);
  const int turbines = advanced ? 3 : 2;
  // Turbines are spread evenly from x = 12 to x = w - 12. For w = 48 that gives 12 and 36; for w =
  // 72 it gives 12, 36 and 60. Dividing by turbines - 1 needs at least two turbines, and both
  // branches give that.
  for (int k = 0; k < turbines; ++k) Build::Cylinder(*img, 12 + k * (w - 24) / (turbines - 1.0), 4, 6, 16, Grey);
  HouseBand(*img, 4, advanced ? 41 : 27, w - 8, 3);
  Bolt(*img, w / 2.0, advanced ? 45 : 29, advanced ? 1.6 : 1.0);
  Build::Finish(*img);
  return img;
}

TRawImagePtr SovietTech() {
  TRawImagePtr img = Canvas(3, 3);
  Build::Box(*img, 4, 12, 64, 28, 18, TRampRange{18, 30}, Grey);
  Star(*img, 36, 25, 11, Red);
  HouseBand(*img, 4, 41, 64, 4);
  Draw::Line(*img, 12, 14, 12, 2, 1, 20);
  Draw::Line(*img, 60, 14, 60, 4, 1, 20);
  Draw::Pixel(*img, 12, 2, Red);
  Draw::Pixel(*img, 60, 4, Red);
  Build::Windows(*img, 6, 66, 50, 8, 167);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Hospital() {
  TRawImagePtr img = Canvas(2, 2);
  Build::Box(*img, 4, 8, 40, 20, 12, TRampRange{16, 22}, TRampRange{16, 24});
  // The two bars are both centred on (24, 18): the upright is 6 × 16 and the crossbar 16 × 6.
  Draw::FillRect(*img, 21, 10, 6, 16, Red);
  Draw::FillRect(*img, 16, 15, 16, 6, Red);
  HouseBand(*img, 4, 29, 40, 2);
  Build::Windows(*img, 6, 42, 32, 5, 167);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Barracks(bool soviet) {
  TRawImagePtr img = Canvas(2, 2);
  if (soviet) {
    Build::Box(*img, 3, 10, 42, 16, 10, Earth, Earth);
    Star(*img, 24, 17, 6, Red);
    // Seven ellipses along y 39, six pixels apart, from x 6 to 42.
    for (int k = 0; k < 7; ++k) Draw::FillEllipse(*img, 6 + k * 6, 39, 3.2, 2.2, 60);
  } else {
    Build::PitchedHouse(*img, 4, 10, 40, 18, 10, TRampRange{48, 55}, TRampRange{50, 55});
    Build::Door(*img, 20, 38, 8, 7, 126);
  }
  // Both kinds of barracks get the flag and the house band; only the body differs. BARR maps to
  // soviet and TENT to the other kind.
  Flag(*img, 40, 2);
  HouseBand(*img, 4, 28, 8, 8);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Kennel() {
  TRawImagePtr img = Canvas(1, 1);
  Build::PitchedHouse(*img, 3, 5, 18, 9, 7, Earth, TRampRange{200, 206});
  Draw::FillEllipse(*img, 12, 19, 3, 3.5, Dark);
  HouseBand(*img, 3, 14, 18, 1);
  Build::Finish(*img);
  return img;
}

TRawImagePtr ServiceDepot() {
  TRawImagePtr img = Canvas(3, 3);
  std::vector<TPointF> hex;
  // Six corners at 60° steps (1.0472 rad) around (36, 40), 32 pixels out across and 24 down, which
  // makes a flattened hexagon.
  for (int k = 0; k < 6; ++k) hex.push_back({36 + std::cos(k * 1.0472) * 32, 40 + std::sin(k * 1.0472) * 24});
  Draw::FillPolygon(*img, hex, 121);
  // The corners are overwritten in place. They shrink by 0.9 and move up 2, so the first fill
  // shows as a rim that is widest along the bottom. The markers further down use these shrunken
  // corners: corner 0 goes from (68, 40) to (64.8, 38).
  for (TPointF& p : hex) p = {36 + (p.X - 36) * 0.9, 38 + (p.Y - 40) * 0.9};
  Draw::FillPolygon(*img, hex, 116);
  // A wrench on the pad.
  Draw::Line(*img, 26, 50, 44, 32, 3, White);
  Draw::FillEllipse(*img, 46, 30, 4, 4, White);
  Draw::FillEllipse(*img, 47, 29, 1.8, 1.8, 116);
  for (int k = 0; k < 6; ++k) Draw::FillRect(*img, static_cast<int>(hex[k].X) - 1, static_cast<int>(hex[k].Y) - 1, 3, 3, House.At(0.2));
  Build::Box(*img, 26, 2, 20, 8, 6, Concrete, Concrete);
  Build::Finish(*img);
  return img;
}

TRawImagePtr BioLab() {
  TRawImagePtr img = Canvas(2, 2);
  Build::Box(*img, 4, 12, 40, 16, 12, Concrete, Concrete);
  Build::Cylinder(*img, 14, 6, 6, 12, Green);
  Build::Cylinder(*img, 32, 6, 6, 12, Green);
  HouseBand(*img, 4, 29, 40, 3);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Offices() {  // MISS
  TRawImagePtr img = Canvas(3, 2);
  Build::Box(*img, 3, 4, 66, 14, 20, TRampRange{16, 24}, Concrete);
  // Two rows of windows, at y 21 and y 28.
  for (int row = 0; row < 2; ++row) Build::Windows(*img, 5, 67, 21 + row * 7, 10, 167);
  HouseBand(*img, 3, 4, 66, 2);
  Build::Door(*img, 32, 38, 8, 6, 27);
  Build::Finish(*img);
  return img;
}

TRawImagePtr NavalYard() {
  TRawImagePtr img = Canvas(3, 3);
  // Piers round a basin that lies open to the south; the water of the map shows between them.
  Build::Box(*img, 2, 4, 68, 10, 4, Concrete, Concrete);
  Build::Box(*img, 2, 14, 10, 50, 4, Concrete, Concrete);
  Build::Box(*img, 60, 14, 10, 50, 4, Concrete, Concrete);
  HouseBand(*img, 2, 4, 68, 2);
  Draw::Line(*img, 8, 10, 8, 30, 2, Yellow);
  Draw::Line(*img, 8, 10, 36, 16, 2, Yellow);
  Flag(*img, 64, 2);
  Build::Finish(*img);
  return img;
}

TRawImagePtr SubPen() {
  TRawImagePtr img = Canvas(3, 3);
  Build::Box(*img, 6, 10, 60, 24, 20, Concrete, Concrete);
  HouseBand(*img, 6, 34, 60, 3);
  // The tunnel mouth in the front wall, water inside it.
  Draw::FillEllipse(*img, 36, 54, 13, 14, Dark);
  Draw::FillRect(*img, 24, 50, 24, 4, 104);
  // Everything from row 54 down is set to colour 0 after drawing. That is the bottom 18 rows of
  // the 72-pixel canvas, and it also cuts off the lower half of the tunnel ellipse centred on y
  // 54.
  Draw::FillRect(*img, 0, 54, img->Width(), img->Height() - 54, 0);
  Build::Finish(*img);
  return img;
}

TRawImagePtr MissileSilo() {
  TRawImagePtr img = Canvas(2, 1);
  Build::Box(*img, 2, 3, 44, 14, 5, Concrete, Concrete);
  for (int k = 0; k < 2; ++k) {
    // Two 16 × 10 hatches, at x 6 and x 26, striped with the same three-pixel diagonal pattern as
    // WEAP2.
    for (int y = 5; y < 15; ++y)
      for (int x = 0; x < 16; ++x) img->At(6 + k * 20 + x, y) = ((x + y) / 3) % 2 ? House.At(0.3) : 26;
  }
  Build::Finish(*img);
  return img;
}

TRawImagePtr CommandPost() {
  TRawImagePtr img = Canvas(2, 2);
  Build::Box(*img, 6, 14, 36, 14, 10, TRampRange{48, 55}, TRampRange{124, 127});
  Draw::Line(*img, 12, 16, 12, 2, 1, 20);
  Draw::Line(*img, 36, 16, 36, 6, 1, 20);
  Draw::ShadeEllipse(*img, 26, 12, 6, 3.5, 16, 24);
  HouseBand(*img, 6, 29, 36, 3);
  Build::Finish(*img);
  return img;
}

TRawImagePtr TeslaCoil() {
  TRawImagePtr img = Canvas(1, 2);
  Build::Cylinder(*img, 12, 32, 9, 10, Grey);
  HouseBand(*img, 3, 36, 18, 3);
  Draw::FillRect(*img, 10, 12, 4, 22, 26);
  // Rings at y 14, 18, 22, 26 and 30 down the column.
  for (int y = 14; y < 32; y += 4) Draw::FillEllipse(*img, 12, y, 6, 1.6, Brick.At(0.3));
  Draw::ShadeEllipse(*img, 12, 9, 6, 6, Blue.First, Blue.Last);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Mine(bool antiVehicle) {
  TRawImagePtr img = Canvas(1, 1);
  // The anti-vehicle mine is wider and flatter. Mines are not passed through Build::Finish.
  Draw::FillEllipse(*img, 12, 14, antiVehicle ? 6 : 4, antiVehicle ? 3.5 : 2.5, 24);
  Draw::FillEllipse(*img, 12, 13, antiVehicle ? 4.5 : 3, antiVehicle ? 2.5 : 1.7, 20);
  Draw::Pixel(*img, 12, 13, Red);
  if (!antiVehicle)
    for (int k = -1; k <= 1; ++k) Draw::Line(*img, 12 + k * 2, 12, 12 + k * 3, 9, 1, 22);
  return img;
}

TRawImagePtr Barrels(int count) {
  TRawImagePtr img = Canvas(1, 1);
  const double xs[] = {12, 7, 16}, ys[] = {8, 10, 11};
  // Barrels are drawn from the last index to the first, so the one at (12, 8) lands on top. count
  // can be at most 3, the size of xs and ys: BARL draws one barrel and BRL3 all three.
  for (int k = count - 1; k >= 0; --k) Build::Cylinder(*img, xs[k], ys[k], 4.5, 9, Ramps::Red);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Hive() {  // QUEE
  TRawImagePtr img = Canvas(2, 2);
  Build::Dome(*img, 24, 40, 21, Earth);
  for (int k = 0; k < 5; ++k)
    Draw::FillEllipse(*img, 10 + k * 7, 30 + (k % 2) * 6, 2.5, 2, Dark);
  Draw::ShadeEllipse(*img, 24, 24, 6, 5, 200, 207);
  Build::Finish(*img);
  return img;
}

TRawImagePtr Larvae(int count) {
  TRawImagePtr img = Canvas(1, 1);
  for (int k = 0; k < count; ++k) {
    // A single larva is centred at x 12. With two, they sit at (8, 12) and (16, 15). Each body is
    // four overlapping ellipses 2.5 apart, with a dark pixel at its front end.
    const double x = count == 1 ? 12 : 8 + k * 8, y = 12 + k * 3;
    for (int s = 0; s < 4; ++s) Draw::FillEllipse(*img, x - 4 + s * 2.5, y, 2.2, 2, static_cast<uint8_t>(227));
    Draw::Pixel(*img, static_cast<int>(x + 4), static_cast<int>(y), Dark);
  }
  Build::Finish(*img);
  return img;
}

// The picture of a structure ID, or none for IDs drawn elsewhere (walls, fields, civilians).
TRawImagePtr StructurePicture(const std::string& id) {
  // Built once on first use. Several IDs share a drawer (WEAP/WEAF, DOME/DOMF, FACT/FACF,
  // SYRD/SYRF, SPEN/SPEF), so those files hold the same picture.
  static const std::map<std::string, std::function<TRawImagePtr()>> drawers = {
      {"ATEK", TechCenter},
      {"IRON", IronCurtain},
      {"WEAP", WarFactory},
      {"WEAF", WarFactory},
      {"PDOX", Chronosphere},
      {"PBOX", [] { return Pillbox(false); }},
      {"HBOX", [] { return Pillbox(true); }},
      {"DOME", RadarDome},
      {"DOMF", RadarDome},
      {"GAP", GapGenerator},
      {"GUN", [] { return GunTurret(false); }},
      {"AGUN", [] { return GunTurret(true); }},
      {"FTUR", FlameTower},
      {"FACT", ConstructionYard},
      {"FACF", ConstructionYard},
      {"PROC", Refinery},
      {"SILO", Silo},
      {"HPAD", Helipad},
      {"SAM", SamSite},
      {"AFLD", Airfield},
      {"POWR", [] { return PowerPlant(false); }},
      {"APWR", [] { return PowerPlant(true); }},
      {"STEK", SovietTech},
      {"HOSP", Hospital},
      {"BARR", [] { return Barracks(true); }},
      {"TENT", [] { return Barracks(false); }},
      {"KENN", Kennel},
      {"FIX", ServiceDepot},
      {"BIO", BioLab},
      {"MISS", Offices},
      {"SYRD", NavalYard},
      {"SYRF", NavalYard},
      {"SPEN", SubPen},
      {"SPEF", SubPen},
      {"MSLO", MissileSilo},
      {"FCOM", CommandPost},
      {"TSLA", TeslaCoil},
      {"MINV", [] { return Mine(true); }},
      {"MINP", [] { return Mine(false); }},
      {"BARL", [] { return Barrels(1); }},
      {"BRL3", [] { return Barrels(3); }},
      {"QUEE", Hive},
      {"LAR1", [] { return Larvae(1); }},
      {"LAR2", [] { return Larvae(2); }},
  };
  const auto it = drawers.find(id);
  // Each call runs the drawer again. In AddStructures every known picture is therefore drawn
  // twice: once for the test and once inside StructureFile.
  return it == drawers.end() ? nullptr : it->second();
}

// A structure's file: the intact picture and, for the larger ones, a damaged second frame stored
// as a delta against it; every fifth structure carries the palette in its file.
TDemoFile StructureFile(const std::string& id, int row) {
  std::vector<TRawImagePtr> frames;
  frames.push_back(StructurePicture(id));
  // The damaged frame is added only when the area is above 576 pixels, one cell. The 1 × 1
  // pictures keep a single frame, while the 24 × 48 gap generator gets two. The row seeds
  // Build::Damaged.
  if (frames[0]->Width() * frames[0]->Height() > 24 * 24) frames.push_back(Build::Damaged(*frames[0], static_cast<uint32_t>(row)));
  // Rows 0, 5, 10 and so on carry the palette.
  return {id + ".SHP", PackSprite(frames, TFramePacking::Deltas, row % 5 == 0)};
}

}  // namespace

void AddStructures(TDemoFiles& files) {
  // Rows 0 to 83 of BuildingTypes; IDs with no drawer are skipped.
  for (int row = 0; row < 84; ++row) {
    const std::string id = BuildingTypes.ID(row);
    if (!StructurePicture(id)) continue;  // walls, fields and civilians come from their own families
    files.push_back(StructureFile(id, row));
  }
  // WEAP2 is not a BuildingTypes row. It is packed on its own as a single Keys frame rather than
  // as Deltas.
  std::vector<TRawImagePtr> door;
  door.push_back(FactoryDoor());
  files.push_back({"WEAP2.SHP", PackSprite(door, TFramePacking::Keys)});
}

void AddExpansionStructures(TDemoFiles& files) {
  // Rows 84 to 86 go straight to StructureFile without the StructurePicture test used above, so
  // each of their IDs needs an entry in drawers.
  for (int row = 84; row <= 86; ++row) files.push_back(StructureFile(BuildingTypes.ID(row), row));
}
