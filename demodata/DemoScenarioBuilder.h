#pragma once
// Builds the text of one demo scenario: the terrain through a TDemoMapPainter, the objects on cells
// that suit them (land, water, free of other objects), the AI with references by name, and the
// document through TIni in the game's section order. Every record it writes is one the scenario
// loader accepts; objects that find no fitting place are left out rather than written wrong.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ini/Ini.h"
#include "demodata/DemoMapPainter.h"

// The size in cells of an object's picture (width, height); false when the data set has no picture.
using TDemoFootprint = std::function<bool(const std::string& id, int& width, int& height)>;

class TDemoScenarioBuilder {
public:
  // What a cell offers to objects, worked out from the painted terrain by ClassifyGround.
  enum class TGround : uint8_t { Land, Water, Blocked };

  TDemoScenarioBuilder(const TDemoTemplateSet& set, TDemoFootprint footprint);

  TDemoMapPainter Painter;

  // Sets the ground of every cell: Water where the water mask covers the whole cell and the cell has
  // one of the open water templates, Land where it has no template or one of the walkable templates
  // and no water, Blocked elsewhere. Cells outside the playable rectangle are Blocked.
  void ClassifyGround(const TMapMask& water, const std::vector<int32_t>& walkable,
                      const std::vector<int32_t>& openWater = {});
  TGround Ground(int x, int y) const;
  // Land (or water) and no object yet.
  bool FreeLand(int x, int y) const;
  bool FreeWater(int x, int y) const;

  void SetRectangle(int x, int y, int width, int height);
  void SetBasic(const std::string& key, const std::string& value);
  void SetMapTheater(const std::string& theater);
  void SetHouse(const std::string& house, const std::string& key, const std::string& value);
  // [Base] Player: the house that builds by the base plan.
  void SetBasePlayer(const std::string& house) { basePlayer_ = house; }
  // Any other section (a briefing, rules overrides): written after the object sections.
  void SetOther(const std::string& section, const std::string& key, const std::string& value);

  // Objects. Each returns false, writing nothing, when its place does not suit it. The "Near"
  // forms search outwards from (x, y) ring by ring up to `radius` cells for the first place that suits.
  bool AddStructure(const std::string& house, const std::string& id, int x, int y, int strength = 256,
                    int facing = 0, const std::string& trigger = "None", bool sellable = true, bool rebuild = false);
  bool AddStructureNear(const std::string& house, const std::string& id, int x, int y, int radius, int strength = 256,
                        const std::string& trigger = "None");
  bool AddUnit(const std::string& house, const std::string& id, int x, int y, int facing,
               const std::string& mission = "Guard", const std::string& trigger = "None", int strength = 256);
  bool AddUnitNear(const std::string& house, const std::string& id, int x, int y, int radius, int facing,
                   const std::string& mission = "Guard", const std::string& trigger = "None");
  bool AddShip(const std::string& house, const std::string& id, int x, int y, int facing,
               const std::string& mission = "Guard", const std::string& trigger = "None");
  bool AddShipNear(const std::string& house, const std::string& id, int x, int y, int radius, int facing,
                   const std::string& mission = "Guard");
  // Up to five infantry share a cell, one per sub-position 0..4; the first free one is taken.
  bool AddInfantry(const std::string& house, const std::string& id, int x, int y, int facing,
                   const std::string& mission = "Guard", const std::string& trigger = "None");
  bool AddInfantryNear(const std::string& house, const std::string& id, int x, int y, int radius, int facing,
                       const std::string& mission = "Guard", const std::string& trigger = "None");
  bool AddTerrain(const std::string& id, int x, int y);
  bool AddSmudge(const std::string& id, int x, int y, int state = 0);
  // Overlays: walls and fences block the cell for other objects; ore, gems and the rest do not.
  bool AddOverlay(int type, int x, int y);
  // A wall from (x0, y0) to (x1, y1), straight across or down (the cells in between that are free).
  int AddWallLine(int type, int x0, int y0, int x1, int y1);
  bool AddBase(const std::string& id, int x, int y);
  void AddWaypoint(int number, int x, int y);
  bool AddCellTrigger(int x, int y, const std::string& trigger);

  // Team types and triggers, with their references by name ("" for none); the record numbers are
  // worked out when the text is built, from the order in which they were added.
  struct TTeam {
    std::string Name;
    int Owner = 2, Options = 0, Priority = 7, Max = 0, Num = 0, Waypoint = -1;
    std::string Trigger;
    std::vector<std::pair<std::string, int>> Members;  // ID, count
    std::vector<std::pair<int, int>> Orders;           // order, argument
  };
  struct TTrig {
    std::string Name;
    int Existence = 0, Owner = 2, EventOperator = 0;
    int Event1 = 0, Event1Value = 0, Event2 = 0, Event2Value = 0;
    std::string Event1Team, Event2Team;
    int Action1 = 0, Action1Value = -1, Action2 = 0, Action2Value = -1;
    std::string Action1Team, Action1Trigger, Action2Team, Action2Trigger;
  };
  void AddTeam(TTeam team) { teams_.push_back(std::move(team)); }
  void AddTrigger(TTrig trigger) { triggers_.push_back(std::move(trigger)); }

  int ObjectCount() const { return objects_; }
  // The top-left cell of the structure placed last (x, y), for a base plan that follows the base.
  std::pair<int, int> LastStructure() const { return lastStructure_; }

  // The whole scenario text, in the game's section order: [Basic], [Map], the house sections,
  // [TeamTypes], [Trigs], [MapPack], [OverlayPack], [SMUDGE], [TERRAIN], [Base], [STRUCTURES],
  // [UNITS], [SHIPS], [INFANTRY], [Waypoints], [CellTriggers], then any other sections.
  std::string Text();

private:
  using TRecords = std::vector<std::pair<std::string, std::string>>;
  bool Inside(int x, int y) const;
  static int Cell(int x, int y) { return y * MapCells + x; }
  void Add(const std::string& section, const std::string& key, const std::string& value);
  bool StructureFits(const std::string& id, int x, int y, int& width, int& height, bool& onWater) const;

  TDemoFootprint footprint_;
  std::string basePlayer_ = "USSR";
  std::vector<std::string> houses_, others_;
  int mapX_ = 1, mapY_ = 1, mapWidth_ = 126, mapHeight_ = 126;
  std::array<TGround, MapCellCount> ground_{};
  std::array<bool, MapCellCount> occupied_{};
  std::array<uint8_t, MapCellCount> infantry_{};  // bit s: sub-position s taken
  TOverlayGrid overlays_{};
  std::map<std::string, TRecords> records_;
  std::vector<TTeam> teams_;
  std::vector<TTrig> triggers_;
  int structures_ = 0, units_ = 0, ships_ = 0, infantryCount_ = 0, baseCount_ = 0;
  int objects_ = 0;
  std::pair<int, int> lastStructure_{-1, -1};
};
