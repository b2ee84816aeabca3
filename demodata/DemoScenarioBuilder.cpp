/*
 * Collects a scenario as keyed records per section and turns them into INI text. Objects are
 * checked against per-cell grids: the ground class, an occupied flag, infantry sub-position bits
 * and the overlay type. The ground class comes from ClassifyGround, so the painter must finish and
 * SetRectangle and ClassifyGround must run before any object is added. Until then every cell
 * counts as Land, and Inside uses the default rectangle. Each Add* call checks the grids first,
 * then marks them and appends a record, and the Near forms retry the same call ring by ring. Text
 * emits the sections in a fixed order and turns team and trigger names into record positions.
 */
#include "demodata/DemoScenarioBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"

namespace {

std::string Num(int v) { return std::to_string(v); }

// Puts a comma between fields and none at the end: {"a", "b", "c"} gives "a,b,c", and an empty
// list gives "".
std::string Join(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    out += fields[i];
  }
  return out;
}

// The base plan's record names: three digits at least.
std::string BaseKey(int n) {
  char text[16];
  // "%03d" pads with zeros but does not cut: 7 gives "007", 42 gives "042" and 1234 gives "1234".
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// Matches the five low bits of each infantry_ byte; bits 5 to 7 are never set.
constexpr int MaxInfantryPerCell = 5;

}  // namespace

TDemoScenarioBuilder::TDemoScenarioBuilder(const TDemoTemplateSet& set, TDemoFootprint footprint)
    : Painter(set), footprint_(std::move(footprint)) {
  // Every cell is Land until ClassifyGround runs; occupied_ and infantry_ start cleared through
  // their {} initialisers.
  ground_.fill(TGround::Land);
  overlays_.fill(NoOverlay);
}

// The rectangle feeds Inside and is also written to [Map]. A second call replaces both, because
// Add overwrites an existing key in place.
void TDemoScenarioBuilder::SetRectangle(int x, int y, int width, int height) {
  mapX_ = x;
  mapY_ = y;
  mapWidth_ = width;
  mapHeight_ = height;
  Add("Map", "X", Num(x));
  Add("Map", "Y", Num(y));
  Add("Map", "Width", Num(width));
  Add("Map", "Height", Num(height));
}

void TDemoScenarioBuilder::SetBasic(const std::string& key, const std::string& value) { Add("Basic", key, value); }

void TDemoScenarioBuilder::SetMapTheater(const std::string& theater) { Add("Map", "Theater", theater); }

void TDemoScenarioBuilder::SetHouse(const std::string& house, const std::string& key, const std::string& value) {
  // houses_ keeps the order in which houses were first named, so that Text writes their sections
  // in that order; a house named again is not listed twice.
  if (std::find(houses_.begin(), houses_.end(), house) == houses_.end()) houses_.push_back(house);
  Add(house, key, value);
}

void TDemoScenarioBuilder::SetOther(const std::string& section, const std::string& key, const std::string& value) {
  // Same first-seen ordering as for houses, for the sections Text writes after the object
  // sections.
  if (std::find(others_.begin(), others_.end(), section) == others_.end()) others_.push_back(section);
  Add(section, key, value);
}

// Looks up the key by linear search. An existing key gets its new value at its old position, and a
// new key goes at the end, so records keep insertion order. records_[section] creates an empty
// section on first use.
void TDemoScenarioBuilder::Add(const std::string& section, const std::string& key, const std::string& value) {
  TRecords& r = records_[section];
  for (auto& [k, v] : r)
    if (k == key) {
      v = value;
      return;
    }
  r.emplace_back(key, value);
}

bool TDemoScenarioBuilder::Inside(int x, int y) const {
  // Half-open on the far sides: X 8 with width 112 admits x from 8 to 119.
  return x >= mapX_ && y >= mapY_ && x < mapX_ + mapWidth_ && y < mapY_ + mapHeight_;
}

// The rectangle test comes first, so no cell outside it can become Land or Water. Water needs
// every mask bit set, so a shore cell that is only partly covered is Blocked. Land needs no bits
// at all. When openWater is empty, no cell becomes Water.
void TDemoScenarioBuilder::ClassifyGround(const TMapMask& water, const std::vector<int32_t>& walkable,
                                          const std::vector<int32_t>& openWater) {
  for (int y = 0; y < MapCells; ++y)
    for (int x = 0; x < MapCells; ++x) {
      const size_t c = static_cast<size_t>(Cell(x, y));
      const uint16_t bits = TDemoMapPainter::MaskBits(water, x, y);
      const uint16_t t = Painter.Templates[c];
      const bool plain = t == NoTemplate || std::find(walkable.begin(), walkable.end(), t) != walkable.end();
      if (!Inside(x, y)) ground_[c] = TGround::Blocked;
      else if (bits == 0xFFFF && std::find(openWater.begin(), openWater.end(), t) != openWater.end())
        ground_[c] = TGround::Water;
      else if (bits == 0 && plain) ground_[c] = TGround::Land;
      else ground_[c] = TGround::Blocked;
    }
}

TDemoScenarioBuilder::TGround TDemoScenarioBuilder::Ground(int x, int y) const {
  // Coordinates off the grid count as Blocked. The && in FreeLand and FreeWater therefore stops
  // before occupied_ or infantry_ is indexed for them, and neighbour probes need no range checks
  // of their own.
  if (x < 0 || y < 0 || x >= MapCells || y >= MapCells) return TGround::Blocked;
  return ground_[static_cast<size_t>(Cell(x, y))];
}

bool TDemoScenarioBuilder::FreeLand(int x, int y) const {
  // A cell holding any infantry is not free land. Vehicles, structures, terrain and overlays
  // therefore never share a cell with soldiers.
  return Ground(x, y) == TGround::Land && !occupied_[static_cast<size_t>(Cell(x, y))] &&
         infantry_[static_cast<size_t>(Cell(x, y))] == 0;
}

bool TDemoScenarioBuilder::FreeWater(int x, int y) const {
  return Ground(x, y) == TGround::Water && !occupied_[static_cast<size_t>(Cell(x, y))];
}

// width and height come from the picture size, and a bib adds one row: a 3 by 2 picture with a bib
// checks 3 by 3 cells. The listed yard IDs check every cell with FreeWater instead of FreeLand.
bool TDemoScenarioBuilder::StructureFits(const std::string& id, int x, int y, int& width, int& height,
                                         bool& onWater) const {
  const int type = BuildingTypes.IndexByID(id);
  if (type < 0 || !footprint_(id, width, height)) return false;
  // A structure on a bib has the bib's row under it as well.
  if (BuildingTypes.Bib(type)) ++height;
  // Naval yards and sub pens stand in the water.
  onWater = id == "SYRD" || id == "SPEN" || id == "SYRF" || id == "SPEF";
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j)
      if (onWater ? !FreeWater(x + j, y + i) : !FreeLand(x + j, y + i)) return false;
  return true;
}

bool TDemoScenarioBuilder::AddStructure(const std::string& house, const std::string& id, int x, int y, int strength,
                                        int facing, const std::string& trigger, bool sellable, bool rebuild) {
  int width = 0, height = 0;
  bool onWater = false;
  // An unknown house, an unknown ID, a missing picture or any unsuitable cell ends the call before
  // any grid is touched.
  if (HouseNames.IndexByName(house) < 0 || !StructureFits(id, x, y, width, height, onWater)) return false;
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) occupied_[static_cast<size_t>(Cell(x + j, y + i))] = true;
  // Keeps the top-left cell where the structure actually went, which may differ from what a Near
  // caller asked for.
  lastStructure_ = {x, y};
  // Keys are a running count ("0", "1", ...). The value is house, ID, strength, cell, facing,
  // trigger and the two 0/1 flags, with cell = y * MapCells + x.
  Add("STRUCTURES", Num(structures_++),
      Join({house, id, Num(strength), Num(Cell(x, y)), Num(facing), trigger, sellable ? "1" : "0", rebuild ? "1" : "0"}));
  ++objects_;
  return true;
}

// Tests the square of Chebyshev radius r from 0 outwards and skips its interior, so ring r holds
// 8r cells. Radius 0 tests only (x, y), and radius 1 tests the eight neighbours row by row from
// the top left. The first fit wins, with facing always 0.
bool TDemoScenarioBuilder::AddStructureNear(const std::string& house, const std::string& id, int x, int y, int radius,
                                            int strength, const std::string& trigger) {
  for (int r = 0; r <= radius; ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
        if (AddStructure(house, id, x + dx, y + dy, strength, 0, trigger)) return true;
      }
  return false;
}

bool TDemoScenarioBuilder::AddUnit(const std::string& house, const std::string& id, int x, int y, int facing,
                                   const std::string& mission, const std::string& trigger, int strength) {
  if (HouseNames.IndexByName(house) < 0 || UnitTypes.IndexByID(id) < 0 || MissionNames.IndexByName(mission) < 0 ||
      !FreeLand(x, y))
    return false;
  // A unit takes exactly one cell.
  occupied_[static_cast<size_t>(Cell(x, y))] = true;
  Add("UNITS", Num(units_++), Join({house, id, Num(strength), Num(Cell(x, y)), Num(facing), mission, trigger}));
  ++objects_;
  return true;
}

bool TDemoScenarioBuilder::AddUnitNear(const std::string& house, const std::string& id, int x, int y, int radius,
                                       int facing, const std::string& mission, const std::string& trigger) {
  for (int r = 0; r <= radius; ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (std::max(std::abs(dx), std::abs(dy)) == r && AddUnit(house, id, x + dx, y + dy, facing, mission, trigger))
          return true;
  return false;
}

bool TDemoScenarioBuilder::AddShip(const std::string& house, const std::string& id, int x, int y, int facing,
                                   const std::string& mission, const std::string& trigger) {
  // The ship's strength is always written as 256.
  if (HouseNames.IndexByName(house) < 0 || VesselTypes.IndexByID(id) < 0 || MissionNames.IndexByName(mission) < 0)
    return false;
  // A ship keeps clear water all around it, so that its picture does not lie on the shore.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!FreeWater(x + dx, y + dy)) return false;
  // Only the centre is marked, yet a later ship's 3 by 3 check fails on any occupied cell. Two
  // ship centres therefore end up at least two cells apart in x or in y.
  occupied_[static_cast<size_t>(Cell(x, y))] = true;
  Add("SHIPS", Num(ships_++), Join({house, id, "256", Num(Cell(x, y)), Num(facing), mission, trigger}));
  ++objects_;
  return true;
}

bool TDemoScenarioBuilder::AddShipNear(const std::string& house, const std::string& id, int x, int y, int radius,
                                       int facing, const std::string& mission) {
  for (int r = 0; r <= radius; ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (std::max(std::abs(dx), std::abs(dy)) == r && AddShip(house, id, x + dx, y + dy, facing, mission))
          return true;
  return false;
}

bool TDemoScenarioBuilder::AddInfantry(const std::string& house, const std::string& id, int x, int y, int facing,
                                       const std::string& mission, const std::string& trigger) {
  // Unlike FreeLand, this does not reject cells that already hold infantry, which lets up to five
  // soldiers share one cell. Any other object on the cell still rejects it.
  if (HouseNames.IndexByName(house) < 0 || InfantryTypes.IndexByID(id) < 0 || MissionNames.IndexByName(mission) < 0 ||
      Ground(x, y) != TGround::Land || occupied_[static_cast<size_t>(Cell(x, y))])
    return false;
  uint8_t& subs = infantry_[static_cast<size_t>(Cell(x, y))];
  // Takes the lowest free sub-position: bits 0b00011 give s = 2 and become 0b00111. With all five
  // bits set the call fails.
  for (int s = 0; s < MaxInfantryPerCell; ++s) {
    if (subs & (1u << s)) continue;
    subs = static_cast<uint8_t>(subs | (1u << s));
    // Field order differs from units: the sub-position comes before the mission, and the facing
    // follows the mission.
    Add("INFANTRY", Num(infantryCount_++),
        Join({house, id, "256", Num(Cell(x, y)), Num(s), mission, Num(facing), trigger}));
    ++objects_;
    return true;
  }
  return false;
}

// Because one cell takes five soldiers, repeated calls with the same centre fill the centre first
// and only then spread into ring 1.
bool TDemoScenarioBuilder::AddInfantryNear(const std::string& house, const std::string& id, int x, int y, int radius,
                                           int facing, const std::string& mission, const std::string& trigger) {
  for (int r = 0; r <= radius; ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (std::max(std::abs(dx), std::abs(dy)) == r &&
            AddInfantry(house, id, x + dx, y + dy, facing, mission, trigger))
          return true;
  return false;
}

bool TDemoScenarioBuilder::AddTerrain(const std::string& id, int x, int y) {
  int width = 0, height = 0;
  if (TerrainTypes.IndexByID(id) < 0 || !footprint_(id, width, height)) return false;
  // Ice floes drift on water; everything else stands on land.
  const bool onWater = id.rfind("ICE", 0) == 0;
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j)
      if (onWater ? !FreeWater(x + j, y + i) : !FreeLand(x + j, y + i)) return false;
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) occupied_[static_cast<size_t>(Cell(x + j, y + i))] = true;
  // Keyed by the top-left cell. The occupancy check above already keeps a second terrain object
  // off a taken cell.
  Add("TERRAIN", Num(Cell(x, y)), id);
  ++objects_;
  return true;
}

bool TDemoScenarioBuilder::AddSmudge(const std::string& id, int x, int y, int state) {
  // One smudge per cell: two on one cell would be one record.
  if (SmudgeTypes.IndexByID(id) < 0 || Ground(x, y) != TGround::Land) return false;
  const TRecords& existing = records_["SMUDGE"];
  if (std::any_of(existing.begin(), existing.end(), [&](const auto& r) { return r.first == Num(Cell(x, y)); }))
    return false;
  Add("SMUDGE", Num(Cell(x, y)), Join({id, Num(Cell(x, y)), Num(state)}));
  ++objects_;
  return true;
}

bool TDemoScenarioBuilder::AddOverlay(int type, int x, int y) {
  // Overlays live in the grid rather than in records, and Text encodes them through
  // EncodeOverlayPack. FreeLand keeps them off water, objects and infantry.
  if (type < 0 || type >= OverlayTypes.Count || !FreeLand(x, y)) return false;
  const size_t c = static_cast<size_t>(Cell(x, y));
  if (overlays_[c] != NoOverlay) return false;
  overlays_[c] = static_cast<uint8_t>(type);
  // Ore, gems and other non-wall overlays leave the cell unoccupied, so units can still be placed
  // on them later.
  if (IsWallOverlay(type)) occupied_[c] = true;
  ++objects_;
  return true;
}

int TDemoScenarioBuilder::AddWallLine(int type, int x0, int y0, int x1, int y1) {
  int placed = 0;
  // dx and dy are the signs of the steps (-1, 0 or 1). For example, (10, 10) to (48, 10) gives dx
  // = 1 and dy = 0 and visits 39 cells.
  const int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
  for (int x = x0, y = y0;; x += dx, y += dy) {
    // Cells that reject the overlay are skipped and not counted. The return value is the number of
    // cells actually walled.
    if (AddOverlay(type, x, y)) ++placed;
    if (x == x1 && y == y1) break;
  }
  return placed;
}

bool TDemoScenarioBuilder::AddBase(const std::string& id, int x, int y) {
  // The base plan marks where the computer rebuilds; it stands where a structure of its house stands
  // or would fit, so it is not checked against other objects.
  if (BuildingTypes.IndexByID(id) < 0 || !Inside(x, y)) return false;
  // Keys run "000", "001", and so on. Text writes the final baseCount_ as [Base] Count.
  Add("Base", BaseKey(baseCount_++), id + "," + Num(Cell(x, y)));
  ++objects_;
  return true;
}

void TDemoScenarioBuilder::AddWaypoint(int number, int x, int y) {
  // Nothing is checked: any cell is accepted, and the same number given again moves the waypoint.
  Add("Waypoints", Num(number), Num(Cell(x, y)));
  ++objects_;
}

bool TDemoScenarioBuilder::AddCellTrigger(int x, int y, const std::string& trigger) {
  // Cell triggers must lie in the playable rectangle and name a trigger. Giving the same cell
  // again replaces its trigger.
  if (!Inside(x, y) || trigger.empty()) return false;
  Add("CellTriggers", Num(Cell(x, y)), trigger);
  ++objects_;
  return true;
}

std::string TDemoScenarioBuilder::Text() {
  TIni ini;
  // A section that was never written to adds nothing to the document.
  auto write = [&](const std::string& section) {
    const auto found = records_.find(section);
    if (found == records_.end()) return;
    for (const auto& [k, v] : found->second) ini.SetIniVariable(section, k, v);
  };
  write("Basic");
  write("Map");
  for (const std::string& h : houses_) write(h);

  // References by name become record numbers: a team type's or trigger's number is its position.
  auto teamNumber = [&](const std::string& name) {
    for (size_t i = 0; i < teams_.size(); ++i)
      if (teams_[i].Name == name) return static_cast<int>(i);
    return -1;
  };
  auto trigNumber = [&](const std::string& name) {
    for (size_t i = 0; i < triggers_.size(); ++i)
      if (triggers_[i].Name == name) return static_cast<int>(i);
    return -1;
  };
  for (const TTeam& t : teams_) {
    // For example, tanks1 ends up as "2,3,7,0,0,1,<number of
    // attack>,3,3TNK:3,V2RL:1,E1:4,4,3:4,3:3,0:2,11:14".
    std::vector<std::string> f = {Num(t.Owner), Num(t.Options), Num(t.Priority), Num(t.Max), Num(t.Num),
                                  Num(t.Waypoint), Num(trigNumber(t.Trigger)), Num(static_cast<int>(t.Members.size()))};
    for (const auto& [id, count] : t.Members) f.push_back(id + ":" + Num(count));
    f.push_back(Num(static_cast<int>(t.Orders.size())));
    for (const auto& [order, argument] : t.Orders) f.push_back(Num(order) + ":" + Num(argument));
    ini.SetIniVariable("TeamTypes", t.Name, Join(f));
  }
  for (const TTrig& t : triggers_) {
    ini.SetIniVariable(
        "Trigs", t.Name,
        Join({Num(t.Existence), Num(t.Owner), Num(t.EventOperator), t.Action2 != 0 ? "1" : "0", Num(t.Event1),
              Num(teamNumber(t.Event1Team)), Num(t.Event1Value), Num(t.Event2), Num(teamNumber(t.Event2Team)),
              Num(t.Event2Value), Num(t.Action1), Num(teamNumber(t.Action1Team)), Num(trigNumber(t.Action1Trigger)),
              Num(t.Action1Value), Num(t.Action2), Num(teamNumber(t.Action2Team)), Num(trigNumber(t.Action2Trigger)),
              Num(t.Action2Value)}));
  }
  EncodeMapPack(ini, Painter.Templates, Painter.Icons);
  EncodeOverlayPack(ini, overlays_);
  write("SMUDGE");
  write("TERRAIN");
  write("Base");
  // Count and Player are written even when no base records exist.
  ini.SetIniVariable("Base", "Count", Num(baseCount_));
  ini.SetIniVariable("Base", "Player", basePlayer_);
  for (const char* s : {"STRUCTURES", "UNITS", "SHIPS", "INFANTRY", "Waypoints", "CellTriggers"}) write(s);
  for (const std::string& s : others_) write(s);
  return ini.Put();
}
