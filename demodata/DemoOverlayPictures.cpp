// Overlays: walls and fences with a frame for every combination of neighbours, ore and gems in
// their growth stages, crates, the flag stand and the farm fields.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "demodata/DrawFamilies.h"
#include "demodata/DrawPacking.h"
#include "demodata/DrawPrimitives.h"

namespace {

// Size of one map cell in pixels. Every frame here is drawn on this grid except the fields, which
// span 2 × 2 cells, and the haystacks, which span 1 or 2 cells in width.
constexpr int Cell = 24;
// Connection bits of a wall frame: the neighbours it joins.
constexpr int North = 1, East = 2, South = 4, West = 8;
// One frame for each combination of the four connection bits, with the frame index equal to the
// bit set: frame 5 (North | South) joins up and down.
constexpr int ConnectionFrames = 16;

enum class TWallKind { Sandbags, ChainLink, Concrete, Barbwire, WoodFence, WireFence };

// The course of a wall piece of thickness t: the centre square and an arm towards every connected
// side, as a mask of ones.
TRawImagePtr WallMask(int connections, int t) {
  TRawImagePtr mask = NewRawImage(Cell, Cell);
  // a is the margin that centres the square. For t = 14 it is 5, so the square covers pixels
  // 5..18, the north arm covers 0..4 and the south arm covers 19..23.
  const int a = (Cell - t) / 2;
  Draw::FillRect(*mask, a, a, t, t, 1);
  if (connections & North) Draw::FillRect(*mask, a, 0, t, a, 1);
  if (connections & South) Draw::FillRect(*mask, a, a + t, t, Cell - a - t, 1);
  if (connections & West) Draw::FillRect(*mask, 0, a, a, t, 1);
  if (connections & East) Draw::FillRect(*mask, a + t, a, Cell - a - t, t, 1);
  return mask;
}

// Posts at the centre and at the end of each arm, joined by `between` drawn along the arms.
template <typename F>
void AlongArms(int connections, F between) {
  const int c = Cell / 2;
  // Each arm runs from the centre (12, 12) to the middle of that side's edge, pixel 0 or 23, so
  // the arms of two joined cells end at adjacent pixels.
  if (connections & North) between(c, c, c, 0);
  if (connections & South) between(c, c, c, Cell - 1);
  if (connections & West) between(c, c, 0, c);
  if (connections & East) between(c, c, Cell - 1, c);
}

TRawImagePtr WallFrame(TWallKind kind, int connections) {
  TRawImagePtr img = NewRawImage(Cell, Cell);
  const int c = Cell / 2;
  switch (kind) {
    case TWallKind::Concrete: {
      // A block wall: light top, darker front face below it.
      TRawImagePtr mask = WallMask(connections, 14);
      for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x) {
          if (mask->At(x, y)) {
            // A wall pixel with no wall pixel directly above it is the top edge and takes the flat
            // index; the others take a noisy fill.
            img->At(x, y) = static_cast<uint8_t>(y > 0 && !mask->At(x, y - 1) ? 112 : 114 + Draw::Noise(x, y, 3, 3));
            continue;
          }
          // Up to five pixels below the wall form the face, with index 119 + k / 2, so distances
          // 1, 2–3 and 4–5 take three successive indices.
          for (int k = 1; k <= 5; ++k)
            if (y - k >= 0 && mask->At(x, y - k)) {
              img->At(x, y) = static_cast<uint8_t>(119 + k / 2);
              break;
            }
        }
      Draw::Outline(*img, 30);
      break;
    }
    case TWallKind::Sandbags: {
      TRawImagePtr mask = WallMask(connections, 12);
      // Bags laid in courses: an ellipse every few pixels along the wall.
      for (int y = 1; y < Cell; y += 4)
        for (int x = (y / 4) % 2 ? 2 : 0; x < Cell + 4; x += 6)
          if (mask->At(std::min(x, Cell - 1), y)) {
            // Each bag is two ellipses, the inner one smaller and shifted up-left, so each bag
            // gets a rim.
            Draw::FillEllipse(*img, x + 0.5, y + 1.5, 3.6, 2.6, 181);
            Draw::FillEllipse(*img, x, y + 1, 2.8, 1.8, 178);
          }
      Draw::Outline(*img, 30);
      break;
    }
    case TWallKind::ChainLink:
    case TWallKind::WireFence: {
      const bool chain = kind == TWallKind::ChainLink;
      AlongArms(connections, [&](int x0, int y0, int x1, int y1) {
        if (chain) {
          // Mesh: crossing diagonals along the arm.
          for (int k = 0; k <= 12; k += 3) {
            const double fx = x0 + (x1 - x0) * k / 12.0, fy = y0 + (y1 - y0) * k / 12.0;
            Draw::Line(*img, fx - 1.5, fy - 4, fx + 1.5, fy, 1, 18);
            Draw::Line(*img, fx + 1.5, fy - 4, fx - 1.5, fy, 1, 20);
          }
        } else {
          // Two strands, 4 pixels and 1 pixel above the arm's line.
          Draw::Line(*img, x0, y0 - 4, x1, y1 - 4, 1, 21);
          Draw::Line(*img, x0, y0 - 1, x1, y1 - 1, 1, 21);
        }
        // A post stands at each arm's far end; the centre post is drawn after the loop, so it lies
        // on top of the arms.
        Draw::FillRect(*img, x1 - 1, y1 - 6, 2, 7, 26);
      });
      Draw::FillRect(*img, c - 1, c - 7, 3, 8, 25);
      break;
    }
    case TWallKind::Barbwire:
      AlongArms(connections, [&](int x0, int y0, int x1, int y1) {
        for (int k = 0; k <= 12; k += 4) {
          const double fx = x0 + (x1 - x0) * k / 12.0, fy = y0 + (y1 - y0) * k / 12.0;
          for (int a = 0; a < 12; ++a) {
            // 0.5236 is about π / 6, so twelve steps go once round an ellipse with radii 3.2 and
            // 2.6, centred 2 pixels above the arm at fractions 0, 1/3, 2/3 and 1 of its length;
            // every third point takes the other colour.
            const double ang = a * 0.5236;
            Draw::Pixel(*img, static_cast<int>(fx + std::cos(ang) * 3.2), static_cast<int>(fy - 2 + std::sin(ang) * 2.6),
                        a % 3 == 0 ? 18 : 26);
          }
        }
      });
      // The same coil at the centre, drawn even when there are no connections.
      for (int a = 0; a < 12; ++a)
        Draw::Pixel(*img, static_cast<int>(c + std::cos(a * 0.5236) * 3.2), static_cast<int>(c - 2 + std::sin(a * 0.5236) * 2.6), 24);
      break;
    case TWallKind::WoodFence:
      AlongArms(connections, [&](int x0, int y0, int x1, int y1) {
        // Two rails 5 and 1 pixels above the arm, and a post 9 pixels tall at its end.
        Draw::Line(*img, x0, y0 - 5, x1, y1 - 5, 2, 179);
        Draw::Line(*img, x0, y0 - 1, x1, y1 - 1, 2, 179);
        Draw::FillRect(*img, x1 - 1, y1 - 8, 3, 9, 182);
      });
      Draw::FillRect(*img, c - 1, c - 8, 3, 9, 182);
      break;
  }
  return img;
}

void AddWall(TDemoFiles& files, const std::string& id, TWallKind kind) {
  std::vector<TRawImagePtr> frames;
  // Frame k is drawn for connection set k, so the sprite's frame order is the neighbours' bit
  // pattern.
  for (int k = 0; k < ConnectionFrames; ++k) frames.push_back(WallFrame(kind, k));
  files.push_back({id + ".SHP", PackSprite(frames, TFramePacking::Deltas)});
}

// Ore in growth stage `stage` (0 sparse .. 11 full): shaded nuggets strewn over the cell.
TRawImagePtr OreFrame(int variant, int stage, bool gems) {
  TRawImagePtr img = NewRawImage(Cell, Cell);
  // The nugget count grows with the stage. Ore goes from 3 at stage 0 to 25 at stage 11; gems use
  // 3 + 3 × stage, which gives 9 at their last stage, 2.
  const int count = gems ? 3 + stage * 3 : 3 + stage * 2;
  for (int k = 0; k < count; ++k) {
    // The noise arguments leave out the stage, so nugget k gets the same arguments in every stage,
    // and a later stage only adds nuggets with higher k. Variants 0..3 draw ore and 4..7 draw
    // gems.
    const double x = 3 + Draw::Noise(k, 0, 20 + variant, 18);
    const double y = 3 + Draw::Noise(k, 1, 20 + variant, 18);
    // The radius is 1.6 plus one eighth of a noise value.
    const double r = 1.6 + Draw::Noise(k, 2, 20 + variant, 10) / 8.0;
    if (gems) {
      // Crystals: small diamonds with a lit facet.
      Draw::FillPolygon(*img, {{x, y - r * 1.6}, {x + r, y}, {x, y + r * 1.2}, {x - r, y}}, 217);
      Draw::FillPolygon(*img, {{x, y - r * 1.6}, {x, y}, {x - r, y}}, 210);
      Draw::Pixel(*img, static_cast<int>(x - 1), static_cast<int>(y - r), 15);
    } else {
      Draw::ShadeEllipse(*img, x, y, r, r * 0.8, 80, 90);
      Draw::Pixel(*img, static_cast<int>(x - r * 0.4), static_cast<int>(y - r * 0.4), 227);  // a glint
    }
  }
  return img;
}

TRawImagePtr CrateFrame(int kind) {
  TRawImagePtr img = NewRawImage(Cell, Cell);
  // kind is the index into the names of AddCrates: 1 uses the steel colours, and 2 puts a foam
  // ring under a crate drawn in the kind 0 colours.
  if (kind == 2) {
    // Floating: a ring of foam round the crate.
    Draw::FillEllipse(*img, 12, 14, 11, 8, 98);
    Draw::FillEllipse(*img, 12, 14, 9, 6.5, 102);
  }
  const bool steel = kind == 1;
  Draw::FillRect(*img, 5, 4, 14, 11, steel ? 18 : 177);
  Draw::FillRect(*img, 5, 15, 14, 5, steel ? 24 : 181);
  Draw::FrameRect(*img, 5, 4, 14, 16, steel ? 27 : 183);
  // Two crossing diagonals brace the upper panel.
  Draw::Line(*img, 6, 5, 17, 14, 1, steel ? 21 : 180);
  Draw::Line(*img, 17, 5, 6, 14, 1, steel ? 21 : 180);
  Draw::Pixel(*img, 12, 9, 248);
  return img;
}

TRawImagePtr FlagStand() {
  TRawImagePtr img = NewRawImage(Cell, Cell);
  Draw::FillEllipse(*img, 12, 19, 8, 3.5, 119);
  Draw::FillEllipse(*img, 12, 18.5, 7, 2.5, 114);
  Draw::FillRect(*img, 11, 3, 2, 16, 20);
  Draw::FillPolygon(*img, {{13, 3}, {21, 6}, {13, 9}}, 251);
  return img;
}

// Farm fields: furrows in rows, the crop in the field's colours; haystacks as shaded mounds.
TRawImagePtr FieldPicture(const std::string& id, TLook look) {
  const bool snow = look == TLook::Snow, desert = look == TLook::Desert;
  // V12 and V13 are haystacks, two and one cells wide; every other id is a field 2 × 2 cells in
  // size.
  if (id == "V12" || id == "V13") {
    const int stacks = id == "V12" ? 2 : 1;
    TRawImagePtr img = NewRawImage(Cell * stacks, Cell);
    for (int k = 0; k < stacks; ++k) {
      // A flat ellipse offset below and right of each mound, drawn first so the mound covers part
      // of it.
      Draw::FillEllipse(*img, 14 + k * 24, 19, 8, 3, 4);
      Draw::ShadeEllipse(*img, 12 + k * 24, 13, 9, 8, 82, 92);
      if (snow) Draw::FillEllipse(*img, 10 + k * 24, 8, 6, 3, 240);
    }
    Draw::Outline(*img, 93);
    return img;
  }
  TRawImagePtr img = NewRawImage(2 * Cell, 2 * Cell);
  int soil = desert ? 42 : 178, crop = 52, cropDark = 54;
  if (id == "V14") crop = 82, cropDark = 86;        // wheat
  else if (id == "V15") crop = soil, cropDark = 183;  // fallow
  else if (id == "V16") crop = 50, cropDark = 127;   // corn
  else if (id == "V17") crop = 49, cropDark = 52;    // celery
  else if (id == "V18") crop = 53, cropDark = 126;   // potato
  for (int y = 0; y < 2 * Cell; ++y)
    for (int x = 0; x < 2 * Cell; ++x) {
      // Furrows repeat every 6 rows: rows 0–1 take soil + 2, and rows 2–5 take the crop speckled
      // with its dark colour. The fallow field V15 shows crop only on row 3, and its crop colour
      // is the soil.
      const int row = y % 6;
      uint8_t c = static_cast<uint8_t>(row < 2 ? soil + 2 : soil);
      if (row >= 2 && (id != "V15" || row == 3)) c = static_cast<uint8_t>(Draw::Noise(x, y, 5, 4) == 0 ? cropDark : crop);
      // In snow, noise-chosen pixels are overwritten after the crop, so the speckle lies over soil
      // and crop alike.
      if (snow && Draw::Noise(x, y, 6, 3) == 0) c = 241;
      img->At(x, y) = c;
    }
  Draw::FrameRect(*img, 0, 0, 2 * Cell, 2 * Cell, 183);
  return img;
}

}  // namespace

void AddWalls(TDemoFiles& files) {
  AddWall(files, "SBAG", TWallKind::Sandbags);
  AddWall(files, "CYCL", TWallKind::ChainLink);
  AddWall(files, "BRIK", TWallKind::Concrete);
  AddWall(files, "BARB", TWallKind::Barbwire);
  AddWall(files, "WOOD", TWallKind::WoodFence);
  AddWall(files, "FENC", TWallKind::WireFence);
}

void AddOreAndGems(TDemoFiles& files) {
  // Ore grows through 12 stages (frame 11 is the full field the editor shows), gems through 3.
  for (int v = 0; v < 4; ++v) {
    std::vector<TRawImagePtr> frames;
    for (int stage = 0; stage < 12; ++stage) frames.push_back(OreFrame(v, stage, false));
    // Variant v is written as GOLD0 (v + 1), so the files run from GOLD01 to GOLD04, and the gem
    // files from GEM01 to GEM04.
    files.push_back({"GOLD0" + std::to_string(v + 1) + ".SHP", PackSprite(frames, TFramePacking::Chain)});
  }
  for (int v = 0; v < 4; ++v) {
    std::vector<TRawImagePtr> frames;
    for (int stage = 0; stage < 3; ++stage) frames.push_back(OreFrame(v + 4, stage, true));
    files.push_back({"GEM0" + std::to_string(v + 1) + ".SHP", PackSprite(frames, TFramePacking::Deltas, v % 2 == 1)});
  }
}

void AddCrates(TDemoFiles& files) {
  // The order matches the kind numbers CrateFrame expects.
  const char* names[] = {"WCRATE", "SCRATE", "WWCRATE"};
  for (int k = 0; k < 3; ++k) {
    std::vector<TRawImagePtr> frames;
    frames.push_back(CrateFrame(k));
    files.push_back({std::string(names[k]) + ".SHP", PackSprite(frames, TFramePacking::Keys)});
  }
  std::vector<TRawImagePtr> flag;
  flag.push_back(FlagStand());
  files.push_back({"FPLS.SHP", PackSprite(flag, TFramePacking::Keys)});
}

void AddFields(TDemoFiles& files, TLook look, const std::string& extension) {
  // Each file name is the id plus the given extension: the theater's extension for desert and
  // snow, .SHP for the general set.
  for (const char* id : {"V12", "V13", "V14", "V15", "V16", "V17", "V18"}) {
    std::vector<TRawImagePtr> frames;
    frames.push_back(FieldPicture(id, look));
    files.push_back({std::string(id) + extension, PackSprite(frames, TFramePacking::Keys)});
  }
}
