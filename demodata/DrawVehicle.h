#pragma once
// Pieces of vehicles seen from above, drawn in a turned frame (u across, v forward; see
// TTurnedFrame), and the turning of a drawing through the directions of a sprite.
//
// Direction frames: frame f of a sprite of n directions faces the compass heading
// ((n - f) mod n) × 360 / n degrees, clockwise from north. Frame 0 faces north (up), and the frames
// count counter-clockwise: with 32 directions frame 8 faces west, 16 south and 24 east. The image
// cache's direction pictures (picture d is frame (32 - 4d) mod 32) then run clockwise from north,
// as a unit's facing does: facing 0 points up and facing 64 (direction 2) to the east.

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/RawImage.h"
#include "demodata/DrawPrimitives.h"

using TDrawTurned = std::function<void(TRawImage& image, const TTurnedFrame& frame)>;

namespace Vehicle {

constexpr uint8_t OutlineColour = 30;
constexpr uint8_t ShadowColour = 4;  // a dark hole under the transparent copies: a cast shadow

// The compass heading of frame f of n directions.
double FrameHeading(int frame, int directions);

// The drawing in a size × size frame centred on the picture, turned to `heading`, outlined, with a
// checkered cast shadow of what it drew, shifted down and right, where nothing else is drawn.
TRawImagePtr Turned(int size, double heading, const TDrawTurned& draw, bool shadow = true);
// The n direction frames of the drawing.
std::vector<TRawImagePtr> Directions(int size, int directions, const TDrawTurned& draw, bool shadow = true);

// House-coloured body parts, light to dark (the house ramp 80..95).
uint8_t HouseShade(double t);

// Tracks along both sides: length l, overall width w, each track tw wide, with tread marks.
void Tracks(TRawImage& img, const TTurnedFrame& f, double l, double w, double tw);
// n wheels a side along a body of length l and width w.
void Wheels(TRawImage& img, const TTurnedFrame& f, double l, double w, int n);
// A hull box from v0 (rear) to v1 (front), w wide: house colours, lit front plate, dark rear.
void Hull(TRawImage& img, const TTurnedFrame& f, double w, double v0, double v1);
// A barrel from the pivot forward, `length` long and `width` wide, offset u across.
void Barrel(TRawImage& img, const TTurnedFrame& f, double u, double v0, double length, double width);
// A round turret of radius r at v, house coloured, with a hatch.
void RoundTurret(TRawImage& img, const TTurnedFrame& f, double v, double r);

}  // namespace Vehicle
