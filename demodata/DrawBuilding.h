#pragma once
// Pieces of buildings seen from above and the south (the map's three-quarter view): boxes with a
// roof and a front wall, cylinders, domes, pitched roofs, windows and doors. Ramps are palette
// ranges light to dark; the house ramp 80..95 marks the parts drawn in the owner's colours.

#include <cstdint>

#include "graphics/RawImage.h"

struct TRampRange {
  int First;
  int Last;
  uint8_t At(double t) const;  // t 0 light .. 1 dark
};

namespace Ramps {
constexpr TRampRange Concrete{112, 123};
constexpr TRampRange Grey{16, 31};
constexpr TRampRange House{80, 95};
constexpr TRampRange Earth{176, 183};
constexpr TRampRange Sand{56, 63};
constexpr TRampRange Rock{129, 142};
constexpr TRampRange Red{229, 239};
constexpr TRampRange Green{144, 155};
constexpr TRampRange Blue{160, 175};
constexpr TRampRange Snow{240, 247};
constexpr TRampRange Brick{200, 207};
constexpr TRampRange Gem{208, 223};
}  // namespace Ramps

namespace Build {

// A box whose roof covers (x, y, w, depth) and whose front wall of `height` pixels hangs below the
// roof: the roof lit from the upper left, the wall a shade darker, edges marked.
void Box(TRawImage& img, int x, int y, int w, int depth, int height, TRampRange roof, TRampRange wall);
// An upright cylinder: top ellipse centred (cx, top) of radius r (flattened), body `height` high.
void Cylinder(TRawImage& img, double cx, double top, double r, double height, TRampRange ramp);
// A dome resting on the line y = baseY, radius r.
void Dome(TRawImage& img, double cx, double baseY, double r, TRampRange ramp);
// A pitched roof over (x, y, w, depth) with the ridge running left to right, and a front gable wall
// of `height` below it.
void PitchedHouse(TRawImage& img, int x, int y, int w, int depth, int height, TRampRange roof, TRampRange wall);
// A row of windows along a wall: n windows of size 3 × 4 between x0 and x1 at y.
void Windows(TRawImage& img, int x0, int x1, int y, int n, uint8_t glass);
// A door of w × h with its bottom at y.
void Door(TRawImage& img, int x, int bottomY, int w, int h, uint8_t colour);
// A dark outline around everything drawn.
void Finish(TRawImage& img);
// The damaged look of a picture: cracks, soot and missing pieces, for a second frame.
TRawImagePtr Damaged(const TRawImage& img, uint32_t seed);

}  // namespace Build
