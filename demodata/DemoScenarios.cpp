/*
 * Builds the six demo scenarios from the demo picture files: two busy outdoor maps (desert, and
 * snow drawn mirrored), a busy indoor bunker, two simple outdoor maps and a simple indoor one.
 * Each one makes a template set and a TFootprints table from the pictures, paints the terrain with
 * the builder's painter, then calls ClassifyGround and only after that places objects. Placement
 * goes through the builder's checked Add*Near calls, whose failures are ignored, so pieces placed
 * earlier take the cells and later ones fit around them. Team types and triggers go in last, and
 * Text produces the document. Fixed seeds for a small xorshift generator keep every run identical.
 */
#include "demodata/DemoScenarios.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "archive/MixId.h"
#include "catalogue/MapObjectTypes.h"
#include "graphics/SpriteFile.h"
#include "demodata/DemoScenarioBuilder.h"

namespace {

// Masks receive map pixels; dividing by 24 turns them into cells, so pixel 36 lies at 1.5 cells.
constexpr double CellSize = 24.0;  // map pixels per cell
constexpr int DesertTheater = 0, SnowTheater = 1, IndoorTheater = 2;

// A small deterministic generator (xorshift), the same on every platform.
class TRandom {
public:
  // A zero state would stay zero under xorshift forever, so seed 0 becomes 1.
  explicit TRandom(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // 0 .. n - 1
  int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  template <typename T>
  const T& Pick(const std::vector<T>& v) { return v[static_cast<size_t>(Below(static_cast<int>(v.size())))]; }

private:
  uint32_t state_;
};

// ---- Shapes on the map, in cells (fractions allowed); masks take map pixels.

struct TPoint2 {
  double X, Y;
};
using TPolyline = std::vector<TPoint2>;

// Projects the point onto the segment and clamps t to [0, 1] to get the nearest point. A
// zero-length segment measures to a. For example, (5, 3) against (0, 0)-(10, 0) gives t = 0.5 and
// distance 3.
double SegmentDistance(double px, double py, const TPoint2& a, const TPoint2& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - a.X) * dx + (py - a.Y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.X + t * dx - px, ey = a.Y + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// Points within halfWidth cells of the line.
TMapMask Band(TPolyline line, double halfWidth) {
  // A polyline with fewer than two points matches nothing. A half width of 0.3 makes the band 0.6
  // cells wide.
  return [line = std::move(line), halfWidth](int x, int y) {
    const double px = x / CellSize, py = y / CellSize;
    for (size_t i = 0; i + 1 < line.size(); ++i)
      if (SegmentDistance(px, py, line[i], line[i + 1]) < halfWidth) return true;
    return false;
  };
}

// An ellipse whose rim wobbles a little, so that a lake does not look drawn with compasses.
TMapMask Lake(TPoint2 centre, double rx, double ry, double phase) {
  return [=](int x, int y) {
    const double dx = x / CellSize - centre.X, dy = y / CellSize - centre.Y;
    const double a = std::atan2(dy, dx);
    // The rim scales the radius by between 0.84 and 1.16. The phase shifts the wobble, so
    // different seeds give differently shaped lakes.
    const double rim = 1.0 + 0.10 * std::sin(3 * a + phase) + 0.06 * std::sin(5 * a + 2 * phase);
    return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) < rim * rim;
  };
}

TMapMask Either(TMapMask a, TMapMask b) {
  return [a = std::move(a), b = std::move(b)](int x, int y) { return a(x, y) || b(x, y); };
}

TMapMask Nothing() {
  return [](int, int) { return false; };
}

// A layout drawn for the west-to-east orientation; the mirror flips it across the map's middle.
struct TMirror {
  bool On = false;
  // Cell indices mirror to MapCells - 1 - x, while continuous coordinates such as cell edges
  // mirror to MapCells - x. Cell 10 and edge 10.0 therefore land on the same side of the same cell
  // boundary.
  int X(int x) const { return On ? MapCells - 1 - x : x; }
  double X(double x) const { return On ? MapCells - x : x; }
  TPoint2 P(double x, double y) const { return {X(x), y}; }
  TPolyline Line(std::initializer_list<TPoint2> points) const {
    TPolyline out;
    for (const TPoint2& p : points) out.push_back(P(p.X, p.Y));
    return out;
  }
  // Facings point the other way across a mirror: 64 (east) becomes 192 (west).
  int Facing(int f) const { return On ? (256 - f) % 256 : f; }
};

// ---- Picture sizes.

class TFootprints {
public:
  // emplace never replaces an entry, so the first file noted for an ID wins: theater pictures
  // before conquer.mix, and conquer.mix before the expansion.
  explicit TFootprints(const TDemoPictureFiles& pictures, int theater) {
    const std::string ext = "." + TheaterTypes.Extension(theater);
    // Theater pictures first: a civilian building looks different in every theater.
    for (const TDemoFile& f : pictures.Theaters[static_cast<size_t>(theater)]) Note(f, ext);
    for (const TDemoFile& f : pictures.Conquer) Note(f, ".SHP");
    for (const TDemoFile& f : pictures.Expansion) Note(f, ".SHP");
  }
  // Has the TDemoFootprint shape, so the builder can use it directly. It returns false for IDs
  // without a picture.
  bool operator()(const std::string& id, int& width, int& height) const {
    const auto found = sizes_.find(MixUpperCase(id));
    if (found == sizes_.end()) return false;
    width = found->second.first;
    height = found->second.second;
    return true;
  }

private:
  void Note(const TDemoFile& f, const std::string& extension) {
    const std::string name = MixUpperCase(f.Name);
    // Names that do not end in the extension, or consist of nothing but it, are ignored.
    if (name.size() <= extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
      return;
    TSpriteHeader header;
    if (!ReadSpriteHeader(f.Data.data(), f.Data.size(), header) || header.FrameCount <= 0 || header.Width <= 0 ||
        header.Height <= 0)
      return;
    const std::string id = name.substr(0, name.size() - extension.size());
    // Pixels round up to whole 24-pixel cells: 24 gives 1, 25 gives 2 and 48 gives 2.
    sizes_.emplace(id, std::make_pair((header.Width + 23) / 24, (header.Height + 23) / 24));
  }
  std::map<std::string, std::pair<int, int>> sizes_;
};

// ---- Common pieces.

void StandardBasic(TDemoScenarioBuilder& b, const std::string& name, const std::string& player,
                   const std::string& theme) {
  // Fills every [Basic] key with fixed values except name, player and theme; no movies are set.
  b.SetBasic("Name", name);
  b.SetBasic("Intro", "<none>");
  b.SetBasic("Brief", "<none>");
  b.SetBasic("Win", "<none>");
  b.SetBasic("Lose", "<none>");
  b.SetBasic("Action", "<none>");
  b.SetBasic("Player", player);
  b.SetBasic("Theme", theme);
  b.SetBasic("CarryOverMoney", "0");
  b.SetBasic("ToCarryOver", "no");
  b.SetBasic("ToInherit", "no");
  b.SetBasic("TimerInherit", "no");
  b.SetBasic("CivEvac", "no");
  b.SetBasic("NewINIFormat", "3");
  b.SetBasic("EndOfGame", "no");
  b.SetBasic("NoSpyPlane", "no");
  b.SetBasic("SkipScore", "no");
  b.SetBasic("OneTimeOnly", "no");
  b.SetBasic("SkipMapSelect", "no");
  b.SetBasic("Official", "yes");
  b.SetBasic("FillSilos", "no");
  b.SetBasic("TruckCrate", "no");
  b.SetBasic("Percent", "0");
}

// Gives each house the same fixed limits; credits, tech level and IQ are written as decimal text.
void House(TDemoScenarioBuilder& b, const std::string& house, bool player, int tech, int credits, int iq,
           const std::string& edge, const std::string& allies) {
  b.SetHouse(house, "Allies", allies);
  b.SetHouse(house, "MaxBuilding", "150");
  b.SetHouse(house, "MaxUnit", "150");
  b.SetHouse(house, "MaxInfantry", "150");
  b.SetHouse(house, "MaxVessel", "100");
  b.SetHouse(house, "Edge", edge);
  b.SetHouse(house, "Credits", std::to_string(credits));
  b.SetHouse(house, "TechLevel", std::to_string(tech));
  b.SetHouse(house, "IQ", std::to_string(iq));
  b.SetHouse(house, "PlayerControl", player ? "yes" : "no");
}

// The template types of a theater that objects may stand on: plain ground, roads, floors.
std::vector<int32_t> Walkable(const TDemoTemplateSet& set, std::initializer_list<const char*> prefixes) {
  // Template 0 is always included alongside the named families.
  std::vector<int32_t> out = {0};
  for (const char* p : prefixes) {
    const std::vector<int32_t> f = set.Family(p);
    out.insert(out.end(), f.begin(), f.end());
  }
  return out;
}

// A blob of ore: the middle grown furthest (GOLD04), the rim least (GOLD01); gems likewise.
void OreField(TDemoScenarioBuilder& b, TRandom& rnd, int cx, int cy, int radius, bool gems) {
  // Uses four overlay types starting at first, one per growth stage.
  const int first = gems ? 9 : 5;
  for (int y = cy - radius; y <= cy + radius; ++y)
    for (int x = cx - radius; x <= cx + radius; ++x) {
      // Adds a random 0 to 0.825 to the distance so that the rim is ragged.
      const double d = std::hypot(x - cx, y - cy) + rnd.Below(100) / 120.0;
      if (d > radius) continue;
      // For radius 4: d = 0 gives stage 3, d = 2.5 gives 3 - 2 = 1, and d = 4 gives 3 - 3 = 0.
      // Cells on water or under objects are refused by AddOverlay and stay bare.
      const int stage = std::clamp(3 - static_cast<int>(d * 4 / (radius + 1)), 0, 3);
      b.AddOverlay(first + stage, x, y);
    }
}

void Forest(TDemoScenarioBuilder& b, TRandom& rnd, const std::vector<std::string>& trees, int cx, int cy, int radius,
            int count) {
  // count is the number of attempts, not of trees placed; spots that fail AddTerrain are simply
  // skipped.
  for (int i = 0; i < count; ++i)
    b.AddTerrain(rnd.Pick(trees), cx + rnd.Between(-radius, radius), cy + rnd.Between(-radius, radius));
}

// The IDs of a table that the data set has pictures for (so that nothing is placed invisible).
std::vector<std::string> Available(const TFootprints& sizes, const std::vector<std::string>& ids) {
  // Keeps the order of ids, dropping those without a picture.
  std::vector<std::string> out;
  int w = 0, h = 0;
  for (const std::string& id : ids)
    if (sizes(id, w, h)) out.push_back(id);
  return out;
}

std::vector<std::string> TerrainIds(const char* prefix) {
  std::vector<std::string> out;
  // A prefix match over the whole terrain table, so "T" takes every ID that starts with T.
  for (int i = 0; i < TerrainTypes.Count; ++i)
    if (TerrainTypes.ID(i).rfind(prefix, 0) == 0) out.push_back(TerrainTypes.ID(i));
  return out;
}

// ---- Outdoor terrain: a lake with shores, a river under a bridge, roads, cliffs, rocks and patches.

struct TOutdoorLayout {
  TMapMask Water;  // lake and river: where ships may sail and nothing else stands
};

// The order of the painting steps decides which template wins a cell. The bridge goes first, then
// the lake's shores and open water, then the river's own pieces and shores, then the remaining
// water, roads, cliffs and decor. ClassifyGround comes last.
TOutdoorLayout PaintOutdoor(TDemoScenarioBuilder& b, const TMirror& m, bool withRiver, uint32_t seed) {
  TDemoMapPainter& p = b.Painter;
  const TDemoTemplateSet& set = p.Set();
  const TColourSet water = TDemoMapPainter::WaterColours();

  // Rivers and roads run along cell edges, straight or at 45 degrees, and cliffs through cell
  // middles, as the theaters' river, road and cliff pieces are drawn; half a cell wide.
  const TMapMask lake = Lake(m.P(94, 27), 18, 12.5, seed % 7);
  const TPolyline riverLine =
      m.Line({{86, 30}, {68, 48}, {68, 56}, {58, 66}, {58, 76}, {48, 86}, {48, 96}, {38, 106}, {38, 128}});
  const TMapMask river = withRiver ? Band(riverLine, 0.3) : Nothing();
  const TPolyline roadA = m.Line({{0, 70}, {104, 70}, {104, 62}, {128, 62}});
  const TPolyline roadB = m.Line({{24, 70}, {24, 38}, {20, 38}, {20, 0}});
  const TPolyline roadC = m.Line({{78, 70}, {78, 128}});
  const TMapMask roads = Either(Band(roadA, 0.3), Either(Band(roadB, 0.3), Band(roadC, 0.3)));
  const TMapMask cliffs = Either(Band(m.Line({{84, 88.5}, {116, 88.5}}), 0.3), Band(m.Line({{4, 100.5}, {26, 100.5}}), 0.3));

  // The bridge first, where the road crosses the river: of the river bridges, the one whose deck
  // and water lie best on the road and the river there.
  if (withRiver) {
    std::vector<int32_t> bridges;
    for (const char* id : {"BRIDGE1", "BRIDGE2"}) {
      const int32_t t = TemplateTypes.IndexByID(id);
      if (set.Has(t)) bridges.push_back(t);
    }
    TColourSet colours = p.FeatureColours(bridges);
    // The bridge is matched against road and water colours together, so its deck and the water
    // under it can both fit.
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = colours[i] || water[i];
    const TPoint2 at = m.P(58, 70);
    p.StampBest(Either(river, roads), bridges, colours, static_cast<int>(at.X) - 1, static_cast<int>(at.Y) - 1, 2);
  }
  const TMapMask allWater = Either(lake, river);
  // Shores around the lake, then the river's own templates, then open water.
  const int32_t w1 = TemplateTypes.IndexByID("W1"), w2 = TemplateTypes.IndexByID("W2");
  // Open water uses W1 where the theater has it and W2 otherwise.
  const int32_t fill = set.Has(w1) ? w1 : w2;
  p.PaintFeature(lake, set.Family("SH"), water, true, 0, 0, 127, 127);
  // The lake's open water before the river, so that the river's pieces end at the lake.
  p.Fill(lake, fill, 0, 0, 127, 127);
  if (withRiver) {
    p.PaintFeature(river, set.Family("RV"), water, false, 0, 0, 127, 127);
    // River cells no river template fits: shore pieces, then water.
    p.PaintFeature(river, set.Family("SH"), water, true, 0, 0, 127, 127);
  }
  p.Fill(allWater, fill, 0, 0, 127, 127);
  // Roads and cliffs on what is left.
  const std::vector<int32_t> roadFamily = set.Family("D");
  p.PaintFeature(roads, roadFamily, p.FeatureColours(roadFamily), false, 0, 0, 127, 127);
  const std::vector<int32_t> cliffFamily = set.Family("S");
  p.PaintFeature(cliffs, cliffFamily, p.FeatureColours(cliffFamily), false, 0, 0, 127, 127);
  // A few boulders and patches on plain ground, away from where the bases go.
  TRandom rnd(seed);
  std::vector<int32_t> decor = set.Family("B");
  for (int32_t t : set.Family("P")) decor.push_back(t);
  // 24 attempts. Each needs the 5 by 5 cells from (x-1, y-1) to (x+3, y+3) free of water, roads
  // and earlier templates.
  for (int i = 0; i < 24 && !decor.empty(); ++i) {
    const int x = m.X(rnd.Between(44, 84)), y = rnd.Between(10, 120);
    bool plain = true;
    for (int dy = -1; dy <= 3 && plain; ++dy)
      for (int dx = -1; dx <= 3 && plain; ++dx)
        plain = TDemoMapPainter::MaskBits(allWater, x + dx, y + dy) == 0 && p.Free(x + dx, y + dy) &&
                TDemoMapPainter::MaskBits(roads, x + dx, y + dy) == 0;
    if (plain) p.Stamp(x, y, rnd.Pick(decor));
  }
  // Only W1 and W2 count as open water. River pieces and shores become Blocked, so ships can only
  // go where fully covered open water lies.
  b.ClassifyGround(allWater, Walkable(set, {"D"}), {w1, w2});
  return {allWater};
}

// ---- The busy outdoor scenario, for desert (west to east) and snow (mirrored).

// What the parts of the busy outdoor scenario share while they fill it in.
struct TOutdoor {
  TDemoScenarioBuilder& b;
  const TMirror& m;
  const TFootprints& sizes;
  TRandom& rnd;
  bool snow;
};

// Coordinates are in the west-to-east layout, and every caller passes X through the mirror.
struct TPlace {
  const char* Id;
  int X, Y;
};

void OutdoorHouses(TOutdoor& o) {
  TDemoScenarioBuilder& b = o.b;
  // The edges swap with the mirror, so each house still enters from its own side.
  House(b, "Greece", true, 10, 60, 0, o.snow ? "East" : "West", "Greece,England,France,GoodGuy");
  House(b, "USSR", false, 10, 120, 4, o.snow ? "West" : "East", "USSR,Ukraine,BadGuy");
  House(b, "England", false, 10, 0, 0, "North", "England,Greece");
  House(b, "Ukraine", false, 10, 0, 2, "South", "Ukraine,USSR");
  House(b, "Neutral", false, 0, 0, 0, "North", "Neutral");
  House(b, "Special", false, 0, 0, 0, "North", "Special");
  b.SetBasePlayer("USSR");
}

// Greece: the player's base in the north-west (north-east when mirrored).
void AlliedBase(TOutdoor& o) {
  TDemoScenarioBuilder& b = o.b;
  const TMirror& m = o.m;
  const TPlace alliedBase[] = {{"FACT", 26, 22}, {"POWR", 14, 14}, {"POWR", 18, 14}, {"APWR", 30, 14},
                               {"TENT", 34, 24}, {"WEAP", 26, 30}, {"PROC", 34, 36}, {"SILO", 40, 40},
                               {"SILO", 42, 40}, {"DOME", 14, 26}, {"ATEK", 14, 34}, {"FIX", 20, 40},
                               {"HPAD", 38, 14}, {"GAP", 40, 28}, {"HOSP", 10, 42}, {"MISS", 44, 18},
                               {"PDOX", 30, 44}, {"WEAF", 44, 48}, {"FACF", 10, 52}, {"DOMF", 36, 52},
                               {"AFLD", 46, 30}};
  // Buildings search up to 6 cells, defences 3 and the yard 8. Failures are ignored, so where
  // space is tight, list order decides which structure gets a spot.
  for (const TPlace& s : alliedBase) b.AddStructureNear("Greece", s.Id, m.X(s.X), s.Y, 6);
  const TPlace alliedDefence[] = {{"GUN", 44, 24}, {"GUN", 46, 36}, {"PBOX", 30, 50}, {"HBOX", 22, 50},
                                  {"AGUN", 24, 10}, {"AGUN", 36, 46}, {"GUN", 14, 50}};
  for (const TPlace& s : alliedDefence) b.AddStructureNear("Greece", s.Id, m.X(s.X), s.Y, 3);
  b.AddStructureNear("Greece", "SYRD", m.X(78), 28, 8);
  // Sandbags round the north of the base, a chain-link fence to the south.
  b.AddWallLine(0, m.X(10), 10, m.X(48), 10);
  b.AddWallLine(0, m.X(48), 10, m.X(48), 22);
  b.AddWallLine(1, m.X(8), 56, m.X(44), 56);
  b.AddWallLine(3, m.X(46), 44, m.X(46), 54);
}

// USSR: the computer's base in the south-east, below the cliffs and beside the road.
void SovietBase(TOutdoor& o) {
  TDemoScenarioBuilder& b = o.b;
  const TMirror& m = o.m;
  const TPlace sovietBase[] = {{"FACT", 100, 100}, {"POWR", 110, 96},  {"POWR", 114, 100}, {"APWR", 108, 110},
                               {"BARR", 94, 96},   {"WEAP", 92, 104},  {"PROC", 104, 76},  {"SILO", 112, 76},
                               {"STEK", 114, 108}, {"KENN", 88, 100},  {"AFLD", 96, 112},  {"IRON", 112, 116},
                               {"MSLO", 104, 116}, {"BIO", 86, 112},   {"FCOM", 110, 68},  {"SYRF", 104, 40},
                               {"SPEF", 108, 30}};
  // The computer's base plan: the main buildings where they stand, in building order.
  const std::string sovietPlan[] = {"FACT", "POWR", "BARR", "WEAP", "PROC", "APWR", "STEK", "KENN", "AFLD"};
  std::map<std::string, std::pair<int, int>> planned;
  // Records where the first successful structure of each ID went; a second POWR does not replace
  // the first. The plan thus names only structures that were really placed, at their real top-left
  // cells.
  for (const TPlace& s : sovietBase)
    if (b.AddStructureNear("USSR", s.Id, m.X(s.X), s.Y, 6) && !planned.count(s.Id)) planned[s.Id] = b.LastStructure();
  for (const std::string& id : sovietPlan)
    if (planned.count(id)) b.AddBase(id, planned[id].first, planned[id].second);
  b.AddStructureNear("USSR", "SPEN", m.X(106), 22, 8);
  const TPlace sovietDefence[] = {{"TSLA", 86, 92}, {"TSLA", 98, 88},  {"SAM", 116, 92}, {"SAM", 90, 118},
                                  {"FTUR", 84, 104}, {"FTUR", 96, 94}, {"GUN", 100, 72}, {"MINV", 80, 70},
                                  {"MINP", 82, 72}, {"MINP", 84, 74}};
  for (const TPlace& s : sovietDefence) b.AddStructureNear("USSR", s.Id, m.X(s.X), s.Y, 3);
  b.AddWallLine(2, m.X(82), 88, m.X(82), 118);
  b.AddWallLine(2, m.X(82), 88, m.X(88), 88);
  b.AddWallLine(23, m.X(118), 70, m.X(118), 84);
}

// A village between the two, with its fields and a wooden fence.
void Village(TOutdoor& o) {
  TDemoScenarioBuilder& b = o.b;
  const TMirror& m = o.m;
  std::vector<std::string> village;
  // Takes a fixed range of the building table, leaving out part of it.
  for (int i = 45; i <= 81; ++i)
    if (i < 56 || i > 62) village.push_back(BuildingTypes.ID(i));
  village = Available(o.sizes, village);
  for (size_t i = 0; i < village.size() && i < 14; ++i)
    b.AddStructureNear("Neutral", village[i], m.X(54 + static_cast<int>(i % 5) * 4), 34 + static_cast<int>(i / 5) * 4, 3);
  // Seven overlay types placed 2 cells apart along row 48.
  for (int f = 13; f <= 19; ++f) b.AddOverlay(f, m.X(52 + (f - 13) * 2), 48);
  b.AddWallLine(4, m.X(50), 30, m.X(72), 30);
  b.AddStructureNear("Neutral", "BARL", m.X(66), 44, 3);
  b.AddStructureNear("Neutral", "BRL3", m.X(68), 46, 3);
  b.AddStructureNear("Neutral", "V19", m.X(60), 50, 4);
}

// Ore and gems, crates, a flag, trees, craters and scorch marks.
void Landscape(TOutdoor& o) {
  TDemoScenarioBuilder& b = o.b;
  const TMirror& m = o.m;
  TRandom& rnd = o.rnd;
  OreField(b, rnd, m.X(44), 84, 4, false);
  OreField(b, rnd, m.X(96), 52, 4, false);
  OreField(b, rnd, m.X(106), 88, 3, false);
  OreField(b, rnd, m.X(60), 104, 2, true);
  OreField(b, rnd, m.X(24), 64, 2, true);
  b.AddOverlay(21, m.X(64), 90);
  b.AddOverlay(22, m.X(30), 80);
  b.AddOverlay(24, m.X(90), 58);
  b.AddOverlay(20, m.X(62), 40);

  // Trees: woods and single ones.
  std::vector<std::string> trees = Available(o.sizes, TerrainIds("T"));
  if (!trees.empty()) {
    Forest(b, rnd, trees, m.X(30), 88, 7, 40);
    Forest(b, rnd, trees, m.X(70), 22, 5, 20);
    Forest(b, rnd, trees, m.X(114), 48, 4, 14);
    Forest(b, rnd, trees, m.X(56), 112, 6, 20);
    // Scattered over the whole map without the mirror.
    for (int i = 0; i < 40; ++i) b.AddTerrain(rnd.Pick(trees), rnd.Between(9, 118), rnd.Between(9, 118));
  }
  // Tries a second spot when the first is taken or unsuitable.
  if (!b.AddTerrain("MINE", m.X(50), 96)) b.AddTerrain("MINE", m.X(52), 98);
  for (const std::string& ice : Available(o.sizes, TerrainIds("ICE")))
    for (int i = 0; i < 3; ++i) b.AddTerrain(ice, m.X(rnd.Between(84, 104)), rnd.Between(20, 34));

  // Craters and scorch marks where the fighting was.
  const std::vector<std::string> smudges = {"CR1", "CR2", "CR3", "CR4", "CR5", "CR6",
                                            "SC1", "SC2", "SC3", "SC4", "SC5", "SC6"};
  // 40 attempts in the battlefield between the bases; a cell that already has a smudge refuses
  // another.
  for (int i = 0; i < 40; ++i) b.AddSmudge(rnd.Pick(smudges), m.X(rnd.Between(48, 84)), rnd.Between(56, 84));
}

// Waypoints: starts, paths, the home point.
void OutdoorWaypoints(TOutdoor& o) {
  const TPlace waypoints[] = {{"0", 26, 36}, {"1", 100, 92}, {"2", 60, 60}, {"3", 40, 66}, {"4", 72, 66},
                              {"5", 96, 62}, {"6", 22, 54}, {"7", 76, 90}, {"8", 58, 36}, {"9", 90, 30},
                              {"10", 12, 70}, {"11", 118, 60}, {"12", 34, 104}, {"98", 64, 64}};
  // The ID text is parsed as the waypoint number.
  for (const TPlace& w : waypoints) o.b.AddWaypoint(std::stoi(w.Id), o.m.X(w.X), w.Y);
}

// Vehicles and ships.
void Vehicles(TOutdoor& o) {
  TDemoScenarioBuilder& b = o.b;
  const TMirror& m = o.m;
  const char* alliedTanks[] = {"2TNK", "2TNK", "1TNK", "1TNK", "JEEP", "APC", "ARTY", "MGG", "MRJ", "MNLY", "TRUK"};
  // Four vehicles to a row, 2 cells apart, each searching up to 3 cells from its spot.
  for (size_t i = 0; i < std::size(alliedTanks); ++i)
    b.AddUnitNear("Greece", alliedTanks[i], m.X(28 + static_cast<int>(i % 4) * 2), 60 + static_cast<int>(i / 4) * 2, 3,
                  m.Facing(64), "Guard");
  b.AddUnitNear("Greece", "MCV", m.X(20), 46, 3, m.Facing(128));
  b.AddUnitNear("Greece", "HARV", m.X(44), 82, 3, m.Facing(32), "Harvest");
  const char* sovietTanks[] = {"3TNK", "3TNK", "3TNK", "4TNK", "4TNK", "V2RL", "V2RL", "APC", "ARTY", "HARV", "3TNK", "TRUK"};
  for (size_t i = 0; i < std::size(sovietTanks); ++i)
    b.AddUnitNear("USSR", sovietTanks[i], m.X(88 + static_cast<int>(i % 4) * 2), 78 + static_cast<int>(i / 4) * 2, 3,
                  m.Facing(192), i == 9 ? "Harvest" : "Area Guard", i < 3 ? "convoy" : "None");
  for (int i = 0; i < 8; ++i)
    b.AddUnitNear("Ukraine", i % 2 ? "3TNK" : "APC", m.X(100 + i), 60, 4, m.Facing(160), "Hunt");
  b.AddUnitNear("England", "2TNK", m.X(12), 74, 3, m.Facing(64), "Sleep");
  b.AddUnitNear("England", "JEEP", m.X(14), 76, 3, m.Facing(64), "Sleep");

  // Ships on the lake.
  const char* alliedShips[] = {"DD", "CA", "PT", "PT", "LST"};
  for (size_t i = 0; i < std::size(alliedShips); ++i)
    b.AddShipNear("Greece", alliedShips[i], m.X(84 + static_cast<int>(i) * 3), 24 + static_cast<int>(i % 2) * 4, 5,
                  m.Facing(64));
  for (int i = 0; i < 4; ++i) b.AddShipNear("USSR", "SS", m.X(100 + i * 2), 30, 5, m.Facing(192), "Hunt");
}

// Infantry: squads of every kind at both bases, civilians in the village.
void Infantry(TOutdoor& o) {
  TDemoScenarioBuilder& b = o.b;
  const TMirror& m = o.m;
  const char* alliedFoot[] = {"E1", "E1", "E1", "E3", "E3", "E6", "SPY", "MEDI", "E7", "THF", "E1", "E2"};
  // 6 squads of 12. Three soldiers aim at each centre cell (i % 3 picks the row), so centres fill
  // up to five before spilling into neighbouring cells.
  for (int squad = 0; squad < 6; ++squad)
    for (size_t i = 0; i < std::size(alliedFoot); ++i)
      b.AddInfantryNear("Greece", alliedFoot[i], m.X(16 + squad * 5), 58 + static_cast<int>(i % 3), 4, m.Facing(64),
                        squad == 5 ? "Area Guard" : "Guard");
  const char* sovietFoot[] = {"E1", "E1", "E2", "E4", "E4", "DOG", "E1", "E3", "E1", "E2", "DOG", "E1"};
  for (int squad = 0; squad < 7; ++squad)
    for (size_t i = 0; i < std::size(sovietFoot); ++i)
      b.AddInfantryNear("USSR", sovietFoot[i], m.X(84 + squad * 4), 84 + static_cast<int>(i % 3), 4, m.Facing(192),
                        squad < 2 ? "Ambush" : "Guard", squad == 0 ? "ambush" : "None");
  for (int i = 0; i < 10; ++i)
    b.AddInfantryNear("Neutral", "C" + std::to_string(i + 1), m.X(56 + (i % 5) * 3), 42 + (i / 5) * 3, 3, 0, "Guard");
  b.AddInfantryNear("Neutral", "CHAN", m.X(62), 38, 3, 0, "Sleep");
  b.AddInfantryNear("Greece", "GNRL", m.X(26), 20, 4, m.Facing(128), "Sleep");
  b.AddInfantryNear("USSR", "DELPHI", m.X(108), 104, 4, 0, "Sleep");
}

// The AI: cell triggers, team types and triggers referring to one another.
void OutdoorAi(TOutdoor& o) {
  TDemoScenarioBuilder& b = o.b;
  const TMirror& m = o.m;
  // Cell triggers across the road into the Soviet base.
  for (int y = 58; y <= 66; ++y) b.AddCellTrigger(m.X(80), y, "ambush");
  for (int x = 60; x <= 66; ++x) b.AddCellTrigger(m.X(x), 100, "gems");

  using TTeam = TDemoScenarioBuilder::TTeam;
  using TTrig = TDemoScenarioBuilder::TTrig;
  // Teams and triggers refer to each other by name; Text turns the names into numbers, so they may
  // be added in any order.
  b.AddTeam(TTeam{"tanks1", 2, 3, 7, 0, 0, 1, "attack",
                  {{"3TNK", 3}, {"V2RL", 1}, {"E1", 4}},
                  {{3, 4}, {3, 3}, {0, 2}, {11, 14}}});  // move 4, move 3, attack buildings, hunt
  b.AddTeam(TTeam{"dogs", 2, 2, 5, 1, 1, 1, "",
                  {{"DOG", 3}, {"E1", 2}},
                  {{16, 7}, {16, 2}, {6, 0}}});  // patrol 7, patrol 2, jump to 0
  b.AddTeam(TTeam{"navy", 2, 0, 6, 0, 0, 9, "",
                  {{"SS", 3}},
                  {{3, 9}, {0, 6}}});  // move 9, attack ships
  b.AddTeam(TTeam{"relief", 1, 16, 9, 0, 0, 10, "reinforce",
                  {{"E1", 5}, {"2TNK", 2}, {"MEDI", 1}},
                  {{3, 3}, {2, 1}, {5, 20}}});  // move 3, tight formation, guard
  b.AddTeam(TTeam{"convoy", 4, 1, 4, 0, 0, 11, "convoy",
                  {{"TRUK", 2}, {"APC", 1}},
                  {{3, 5}, {3, 4}, {3, 3}, {8, 0}}});  // along the road, unload
  b.AddTrigger(TTrig{"attack", 0, 2, 0, 13, 40, 0, 0, "", "", 4, -1, 0, -1, "tanks1", "", "", ""});
  b.AddTrigger(TTrig{"ambush", 0, 2, 0, 24, 1, 0, 0, "", "", 6, 2 - 256, 0, -1, "", "", "", ""});
  b.AddTrigger(TTrig{"reinforce", 1, 1, 0, 16, 3, 0, 0, "", "", 7, -1, 21, 3 - 256, "relief", "", "", ""});
  b.AddTrigger(TTrig{"convoy", 0, 4, 2, 23, 0, 7, 0, "convoy", "", 7, -1, 12, -1, "convoy", "", "", "convoy"});
  b.AddTrigger(TTrig{"gems", 0, 2, 0, 24, 1, 0, 0, "", "", 4, -1, 0, -1, "dogs", "", "", ""});
  b.AddTrigger(TTrig{"navy", 2, 2, 0, 13, 60, 0, 0, "", "", 4, -1, 13, 2 - 256, "navy", "", "", ""});
  b.AddTrigger(TTrig{"win", 0, 1, 0, 11, 2, 0, 0, "", "", 1, 1 - 256, 0, -1, "", "", "", ""});
  b.AddTrigger(TTrig{"lose", 0, 2, 0, 11, 1, 0, 0, "", "", 2, 1 - 256, 0, -1, "", "", "", ""});
  b.AddTrigger(TTrig{"radar", 0, 2, 0, 7, 0, 0, 0, "", "", 22, -1, 20, 4 - 256, "", "attack", "", ""});
  // The radar dome is placed after its trigger is defined, and may land anywhere within 6 cells.
  b.AddStructureNear("USSR", "DOME", m.X(96), 108, 6, 256, "radar");
}

std::string BusyOutdoor(const TDemoPictureFiles& pictures, int theater) {
  const TDemoTemplateSet set(pictures.Theaters[static_cast<size_t>(theater)], theater);
  const TFootprints sizes(pictures, theater);
  TDemoScenarioBuilder b(set, sizes);
  // Only the snow version is mirrored.
  const TMirror m{theater == SnowTheater};
  const bool snow = theater == SnowTheater;
  TRandom rnd(snow ? 0x5a0e1u : 0xde5e7u);
  TOutdoor o{b, m, sizes, rnd, snow};

  StandardBasic(b, snow ? "Frozen Ford" : "Dry Crossing", "Greece", snow ? "FROZEN" : "HELL226M");
  b.SetMapTheater(TheaterTypes.Name(theater));
  // Set before painting and classifying, so that everything outside cells 8 to 119 is Blocked.
  b.SetRectangle(8, 8, 112, 112);
  OutdoorHouses(o);
  // Painting and ClassifyGround must come before the first object; the bases then go first and
  // claim their ground before the village, landscape and troops.
  PaintOutdoor(b, m, true, snow ? 11u : 5u);
  AlliedBase(o);
  SovietBase(o);
  Village(o);
  Landscape(o);
  OutdoorWaypoints(o);
  Vehicles(o);
  Infantry(o);
  OutdoorAi(o);
  b.SetOther("Briefing", "1", snow ? "Hold the ford until the thaw." : "Cross the river and take the eastern base.");
  return b.Text();
}

// ---- The busy indoor scenario: rooms with walls and floors, corridors, crates and barrels.

struct TRoom {
  int X0, Y0, X1, Y1;  // cells; the walls run through the middles of the outer rows and columns
};

// The light walls of the rooms: lines through the middles of their outer cells, a door cell left
// open where a door is.
TMapMask RoomWalls(std::vector<TRoom> rooms, std::vector<TPoint2> doors) {
  std::vector<TPolyline> outlines;
  for (const TRoom& r : rooms) {
    const double x0 = r.X0 + 0.5, y0 = r.Y0 + 0.5, x1 = r.X1 + 0.5, y1 = r.Y1 + 0.5;
    outlines.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
  }
  return [outlines = std::move(outlines), doors = std::move(doors)](int x, int y) {
    const double cx = x / CellSize, cy = y / CellSize;
    for (const TPoint2& d : doors)
      if (cx >= d.X && cx < d.X + 1 && cy >= d.Y && cy < d.Y + 1) return false;
    for (const TPolyline& line : outlines)
      for (size_t i = 0; i + 1 < line.size(); ++i)
        if (SegmentDistance(cx, cy, line[i], line[i + 1]) < 0.3) return true;
    return false;
  };
}

// The passage between two doors facing each other: three cells wide.
TRoom Corridor(const TPoint2& a, const TPoint2& b) {
  const int ax = static_cast<int>(a.X), ay = static_cast<int>(a.Y), bx = static_cast<int>(b.X), by = static_cast<int>(b.Y);
  // Doors on one row give a passage three cells tall, centred on that row. For example, (44, 32)
  // and (48, 32) give {44, 31, 48, 33}; otherwise the passage is three cells wide around the
  // doors' column.
  if (ay == by) return {std::min(ax, bx), ay - 1, std::max(ax, bx), ay + 1};
  return {ax - 1, std::min(ay, by), ax + 1, std::max(ay, by)};
}

void FloorRoom(TDemoMapPainter& p, const TRoom& r, int32_t type) {
  int32_t w = 0, h = 0;
  const uint8_t* map = nullptr;
  if (!p.Set().GetTemplateInfo(type, w, h, map)) return;
  // Only whole templates inside the walls. With X0 = 26, X1 = 44 and w = 2, x runs 27, 29, ...,
  // 41, covering columns 27 to 42 and leaving 43 bare.
  for (int y = r.Y0 + 1; y + h - 1 < r.Y1; y += h)
    for (int x = r.X0 + 1; x + w - 1 < r.X1; x += w) p.Stamp(x, y, type);
}

// Paints rooms and the passages between their doors: light walls round the rooms, a floor in each
// room, and solid wall blocks everywhere else inside (x0, y0)-(x1, y1).
void PaintIndoor(TDemoMapPainter& p, const std::vector<TRoom>& rooms, const std::vector<TPoint2>& doors,
                 const std::vector<int32_t>& floors, int x0, int y0, int x1, int y1) {
  const TDemoTemplateSet& set = p.Set();
  const std::vector<int32_t> light = set.Family("LWAL");
  p.PaintFeature(RoomWalls(rooms, doors), light, p.FeatureColours(light), false, x0, y0, x1, y1);
  // Floors cycle through the list room by room.
  for (size_t i = 0; i < rooms.size() && !floors.empty(); ++i) FloorRoom(p, rooms[i], floors[i % floors.size()]);
  std::vector<TRoom> open = rooms;
  for (size_t i = 0; i + 1 < doors.size(); i += 2) open.push_back(Corridor(doors[i], doors[i + 1]));
  // What is open stays plain floor where no floor template went.
  for (const TRoom& r : open)
    for (int y = r.Y0; y <= r.Y1; ++y)
      for (int x = r.X0; x <= r.X1; ++x) p.Take(x, y);
  // Solid blocks: the wall templates that fill their whole rectangle.
  std::vector<int32_t> blocks;
  for (int32_t t : set.Family("WALL")) {
    int32_t w = 0, h = 0;
    const uint8_t* map = nullptr;
    set.GetTemplateInfo(t, w, h, map);
    if (std::none_of(map, map + w * h, [](uint8_t b) { return b == TemplateLayout::EmptyCell; })) blocks.push_back(t);
  }
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (size_t k = 0; k < blocks.size() && p.Free(x, y); ++k)
        p.Stamp(x, y, blocks[(k + static_cast<size_t>(x * 7 + y * 3)) % blocks.size()]);
}

// Arrows and fittings go first, then rooms and solid walls, then ClassifyGround, and only then the
// objects.
std::string BusyIndoor(const TDemoPictureFiles& pictures) {
  const int theater = IndoorTheater;
  const TDemoTemplateSet set(pictures.Theaters[theater], theater);
  const TFootprints sizes(pictures, theater);
  TDemoScenarioBuilder b(set, sizes);
  TRandom rnd(0x1d00u);

  StandardBasic(b, "Bunker Nine", "Greece", "SEARCH");
  b.SetMapTheater(TheaterTypes.Name(theater));
  // The rectangle spans cells 24 to 95 by 24 to 87, the same bounds PaintIndoor fills.
  b.SetRectangle(24, 24, 72, 64);
  House(b, "Greece", true, 10, 0, 0, "North", "Greece,GoodGuy");
  House(b, "USSR", false, 10, 0, 3, "North", "USSR,BadGuy");
  House(b, "BadGuy", false, 10, 0, 3, "North", "BadGuy,USSR");
  House(b, "Neutral", false, 0, 0, 0, "North", "Neutral");
  b.SetBasePlayer("USSR");

  const std::vector<TRoom> rooms = {{26, 26, 44, 40}, {48, 26, 74, 38}, {78, 26, 93, 44}, {26, 44, 40, 62},
                                    {44, 42, 74, 64}, {78, 48, 93, 70}, {26, 66, 56, 84}, {60, 72, 93, 84}};
  // In pairs facing each other; a corridor joins each pair.
  const std::vector<TPoint2> doors = {{44, 32}, {48, 32}, {74, 30}, {78, 30}, {34, 40}, {34, 44},
                                      {40, 52}, {44, 52}, {60, 38}, {60, 42}, {74, 56}, {78, 56},
                                      {34, 62}, {34, 66}, {56, 78}, {60, 78}, {86, 44}, {86, 48},
                                      {86, 70}, {86, 72}, {66, 64}, {66, 72}};
  TDemoMapPainter& p = b.Painter;
  // Room floors: the floor templates of at least two cells each way, so that a room shows few seams.
  std::vector<int32_t> floors;
  for (const char* f : {"FLOR", "GFLR"})
    for (int32_t t : set.Family(f)) {
      int32_t w = 0, h = 0;
      const uint8_t* map = nullptr;
      // Also skips templates whose details cannot be read.
      if (set.GetTemplateInfo(t, w, h, map) && w >= 2 && h >= 2) floors.push_back(t);
    }
  // Arrows and fittings on some floors first, so that the floors go round them.
  std::vector<int32_t> marks = set.Family("ARRO");
  for (int32_t t : set.Family("XTRA")) marks.push_back(t);
  for (int i = 0; i < 24 && !marks.empty(); ++i) {
    const TRoom& r = rooms[static_cast<size_t>(rnd.Below(static_cast<int>(rooms.size())))];
    p.Stamp(rnd.Between(r.X0 + 2, r.X1 - 3), rnd.Between(r.Y0 + 2, r.Y1 - 3), rnd.Pick(marks));
  }
  PaintIndoor(p, rooms, doors, floors, 24, 24, 95, 87);
  std::vector<int32_t> walkable = Walkable(set, {"FLOR", "GFLR", "GSTR", "STRP", "ARRO", "XTRA"});
  b.ClassifyGround(Nothing(), walkable);

  // Crates, boxes and barrels in the store rooms.
  const std::vector<std::string> boxes = Available(sizes, TerrainIds("BOXES"));
  if (!boxes.empty()) {
    Forest(b, rnd, boxes, 86, 36, 5, 30);
    Forest(b, rnd, boxes, 40, 76, 6, 24);
    Forest(b, rnd, boxes, 62, 30, 4, 12);
  }
  // Every third barrel, from i = 0, is BRL3 and the rest BARL.
  for (int i = 0; i < 14; ++i) b.AddStructureNear("Neutral", i % 3 ? "BARL" : "BRL3", rnd.Between(62, 90), rnd.Between(70, 82), 2);
  for (int i = 0; i < 8; ++i) b.AddStructureNear("USSR", i % 2 ? "MINP" : "MINV", rnd.Between(46, 72), rnd.Between(44, 62), 2);
  // The guard posts, rebuilt by the base plan where they stand.
  const std::pair<const char*, std::pair<int, int>> defences[] = {
      {"PBOX", {86, 60}}, {"FTUR", {84, 52}}, {"GUN", {50, 34}}, {"TSLA", {70, 46}}};
  for (const auto& [id, at] : defences)
    if (b.AddStructureNear("USSR", id, at.first, at.second, 3)) b.AddBase(id, b.LastStructure().first, b.LastStructure().second);
  b.AddStructureNear("Greece", "HBOX", 32, 30, 3);
  for (int x = 0; x < 6; ++x) b.AddOverlay(21 + (x % 2), 30 + x, 36);  // crates
  b.AddOverlay(24, 52, 80);
  b.AddWallLine(2, 46, 60, 56, 60);
  b.AddWallLine(3, 30, 56, 38, 56);
  b.AddWallLine(0, 64, 46, 64, 52);
  b.AddWallLine(1, 80, 62, 90, 62);
  b.AddWallLine(23, 28, 70, 36, 70);
  b.AddWallLine(4, 80, 74, 80, 80);
  OreField(b, rnd, 70, 80, 1, false);
  OreField(b, rnd, 30, 80, 1, true);
  b.AddUnitNear("USSR", "3TNK", 60, 54, 4, 128, "Guard");
  b.AddUnitNear("USSR", "APC", 66, 58, 4, 64, "Guard");

  // The rescue party, the guards, the prisoners and the scientists.
  const char* party[] = {"E7", "SPY", "E6", "MEDI", "THF", "E1", "E1", "E3", "E3", "E1"};
  for (size_t i = 0; i < std::size(party); ++i)
    b.AddInfantryNear("Greece", party[i], 30 + static_cast<int>(i % 4), 30 + static_cast<int>(i / 4), 3, 96);
  const char* guards[] = {"E1", "E2", "E4", "DOG", "E1", "E3", "E1", "SHOK", "E1", "E2"};
  const std::pair<int, int> posts[] = {{56, 30}, {66, 32}, {84, 30}, {32, 50}, {56, 50}, {68, 60}, {84, 58},
                                       {40, 72}, {70, 76}, {88, 78}, {50, 46}, {86, 66}};
  for (const auto& [px, py] : posts)
    for (size_t i = 0; i < std::size(guards); ++i)
      b.AddInfantryNear(i % 4 == 3 ? "BadGuy" : "USSR", guards[i], px + static_cast<int>(i % 3), py + static_cast<int>(i / 3) % 3, 3,
                        rnd.Below(8) * 32, i % 2 ? "Guard" : "Area Guard", px == 84 && py == 58 ? "alarm" : "None");
  for (int i = 0; i < 10; ++i)
    b.AddInfantryNear("Neutral", "C" + std::to_string(i + 1), 46 + (i % 5) * 2, 70 + (i / 5) * 2, 3, 0, "Sleep");
  b.AddInfantryNear("Neutral", "HOLBRECK", 88, 80, 3, 0, "Sleep", "rescue");
  b.AddInfantryNear("Neutral", "DELPHI", 90, 30, 3, 0, "Sleep");
  b.AddInfantryNear("Neutral", "CHAN", 90, 32, 3, 0, "Sleep");
  b.AddInfantryNear("USSR", "GNRL", 86, 76, 3, 0, "Guard");
  b.AddInfantryNear("Greece", "MECH", 34, 34, 3, 96);

  const std::pair<int, std::pair<int, int>> waypoints[] = {
      {0, {32, 32}}, {1, {60, 32}}, {2, {86, 34}}, {3, {60, 52}}, {4, {86, 58}},
      {5, {40, 74}}, {6, {76, 76}}, {7, {32, 52}}, {98, {60, 52}}};
  for (const auto& [n, at] : waypoints) b.AddWaypoint(n, at.first, at.second);
  for (int y = 30; y <= 33; ++y) b.AddCellTrigger(45, y, "alarm");
  for (int x = 84; x <= 88; ++x) b.AddCellTrigger(x, 46, "alarm");
  b.AddCellTrigger(58, 76, "rescue");

  using TTeam = TDemoScenarioBuilder::TTeam;
  using TTrig = TDemoScenarioBuilder::TTrig;
  b.AddTeam(TTeam{"guards", 2, 2, 8, 0, 0, 4, "alarm", {{"E1", 4}, {"DOG", 2}}, {{3, 1}, {11, 13}}});
  b.AddTeam(TTeam{"hunters", 9, 3, 9, 0, 0, 6, "", {{"E4", 2}, {"E2", 2}, {"SHOK", 1}}, {{16, 3}, {16, 5}, {6, 0}}});
  b.AddTeam(TTeam{"escape", 1, 0, 5, 0, 0, 5, "rescue", {{"E7", 1}, {"E6", 1}}, {{3, 7}, {3, 0}, {14, 0}}});
  b.AddTrigger(TTrig{"alarm", 0, 2, 0, 24, 1, 0, 0, "", "", 4, -1, 4, -1, "guards", "", "hunters", ""});
  b.AddTrigger(TTrig{"rescue", 0, 1, 0, 1, 1, 0, 0, "", "", 7, -1, 28, 1, "escape", "", "", ""});
  b.AddTrigger(TTrig{"timer", 2, 2, 0, 13, 100, 0, 0, "", "", 22, -1, 0, -1, "", "alarm", "", ""});
  b.AddTrigger(TTrig{"lost", 0, 1, 0, 23, 0, 0, 0, "escape", "", 1, 1 - 256, 12, -1, "", "", "", "timer"});
  b.AddTrigger(TTrig{"dead", 0, 2, 0, 7, 0, 0, 0, "", "", 2, 1 - 256, 0, -1, "", "", "", ""});
  // Placed last, after its trigger; it may end up on any free cell within 4 of (36, 32).
  b.AddInfantryNear("Greece", "E7", 36, 32, 4, 96, "Guard", "dead");
  b.SetOther("Briefing", "1", "Find the professor in the lower store rooms and bring him out alive.");
  return b.Text();
}

// ---- The simple scenarios.

std::string SimpleOutdoor(const TDemoPictureFiles& pictures, int theater) {
  const TDemoTemplateSet set(pictures.Theaters[static_cast<size_t>(theater)], theater);
  const TFootprints sizes(pictures, theater);
  TDemoScenarioBuilder b(set, sizes);
  // Here the desert map is the mirrored one, the other way round from the busy maps.
  const TMirror m{theater == DesertTheater};
  TRandom rnd(theater == SnowTheater ? 0x51u : 0xd1u);
  const bool snow = theater == SnowTheater;
  StandardBasic(b, snow ? "Snow Skirmish" : "Outpost", snow ? "Multi1" : "USSR", "No theme");
  b.SetMapTheater(TheaterTypes.Name(theater));
  // The lake lies in the playable part of both (the desert map is the mirror image).
  if (snow) b.SetRectangle(44, 8, 76, 70);
  else b.SetRectangle(16, 8, 70, 70);
  // The snow map uses the multiplayer houses and gets only waypoints; the desert map gets a small
  // base.
  House(b, snow ? "Multi1" : "USSR", true, 10, 100, 0, "North", "");
  House(b, snow ? "Multi2" : "Greece", false, 10, 100, 2, "South", "");
  b.SetBasePlayer(snow ? "Multi2" : "Greece");
  // No river, so the water is the lake alone.
  PaintOutdoor(b, m, false, snow ? 3u : 9u);
  const std::vector<std::string> trees = Available(sizes, TerrainIds("T"));
  for (int i = 0; i < 20 && !trees.empty(); ++i) b.AddTerrain(rnd.Pick(trees), m.X(rnd.Between(52, 70)), rnd.Between(40, 68));
  OreField(b, rnd, m.X(60), 50, 3, false);
  OreField(b, rnd, m.X(90), 56, 3, false);
  if (snow) {
    b.AddWaypoint(0, m.X(56), 46);
    b.AddWaypoint(1, m.X(104), 58);
    b.AddWaypoint(2, m.X(64), 66);
    b.AddWaypoint(3, m.X(100), 44);
    b.AddWaypoint(98, m.X(80), 50);
  } else {
    b.AddStructureNear("USSR", "FACT", m.X(60), 60, 4);
    b.AddStructureNear("USSR", "POWR", m.X(56), 66, 4);
    b.AddUnitNear("USSR", "MCV", m.X(64), 56, 3, 0);
    for (int i = 0; i < 6; ++i) b.AddInfantryNear("USSR", "E1", m.X(66), 62, 2, 0);
    b.AddStructureNear("Greece", "PBOX", m.X(100), 50, 4);
    b.AddWaypoint(0, m.X(60), 62);
    b.AddWaypoint(98, m.X(62), 60);
  }
  return b.Text();
}

std::string SimpleIndoor(const TDemoPictureFiles& pictures) {
  const int theater = IndoorTheater;
  const TDemoTemplateSet set(pictures.Theaters[theater], theater);
  const TFootprints sizes(pictures, theater);
  TDemoScenarioBuilder b(set, sizes);
  StandardBasic(b, "Cellar", "Greece", "No theme");
  b.SetMapTheater(TheaterTypes.Name(theater));
  // Spans cells 40 to 69 by 40 to 63, the bounds PaintIndoor fills.
  b.SetRectangle(40, 40, 30, 24);
  House(b, "Greece", true, 10, 0, 0, "North", "");
  House(b, "USSR", false, 10, 0, 0, "North", "");
  b.SetBasePlayer("USSR");
  const std::vector<TRoom> rooms = {{42, 42, 54, 56}, {58, 42, 68, 56}};
  TDemoMapPainter& p = b.Painter;
  // One door pair, so one corridor {54, 47, 58, 49} joins the two rooms.
  PaintIndoor(p, rooms, {{54, 48}, {58, 48}}, set.Family("FLOR"), 40, 40, 69, 63);
  b.ClassifyGround(Nothing(), Walkable(set, {"FLOR"}));
  // All four calls aim at (46, 46), which takes them all as sub-positions 0 to 3.
  for (int i = 0; i < 4; ++i) b.AddInfantryNear("Greece", "E1", 46, 46, 2, 64);
  for (int i = 0; i < 3; ++i) b.AddInfantryNear("USSR", "E1", 62, 50, 2, 192, "Guard");
  b.AddWaypoint(0, 46, 46);
  b.AddWaypoint(98, 50, 50);
  return b.Text();
}

}  // namespace

// Only the theater, conquer and expansion archives are produced, which are the ones TFootprints
// reads.
TDemoPictureFiles DemoPictureFiles() {
  TDemoPictureFiles p;
  for (int t = 0; t < 3; ++t) p.Theaters[static_cast<size_t>(t)] = DemoTheaterFiles(t);
  p.Conquer = DemoConquerFiles();
  p.Expansion = DemoExpansionFiles();
  return p;
}

std::vector<TDemoScenario> DemoScenarios(const TDemoPictureFiles& pictures) {
  // Every scenario is built anew from the pictures given. The last field is true for the three
  // busy scenarios and false for the simple ones.
  return {
      {"scg01ea.ini", BusyOutdoor(pictures, DesertTheater), DesertTheater, true},
      {"scu01ea.ini", BusyOutdoor(pictures, SnowTheater), SnowTheater, true},
      {"scg02ea.ini", BusyIndoor(pictures), IndoorTheater, true},
      {"scu02ea.ini", SimpleOutdoor(pictures, DesertTheater), DesertTheater, false},
      {"scm01ea.ini", SimpleOutdoor(pictures, SnowTheater), SnowTheater, false},
      {"scma1ea.ini", SimpleIndoor(pictures), IndoorTheater, false},
  };
}

// Draws the pictures first and builds the scenarios from them.
std::vector<TDemoScenario> DemoScenarios() { return DemoScenarios(DemoPictureFiles()); }
