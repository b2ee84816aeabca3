#pragma once
// TScenarioView: the editor's view of one open scenario, kept beside the scenario and none of it in
// the file: where the map view stands, what the map marks, the block selected on the map, and the
// radar picture drawn from the scenario.
//
// The editor keeps one per open scenario (edit/ScenarioDocument.h); the map view (MapView.h) draws
// with it, the block commands (edit/BlockCommands.h) work on its block. A command-line drawing makes
// its own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/TextUtil.h"
#include "scenario/MapObject.h"
#include "scenario/MapPack.h"

class TScenario;

// Capacity of the highlighted trigger's name.
constexpr size_t SelectedCellTriggerMax = 20;

struct TScenarioView {
  // Nothing marked, no block, the view at the map's corner, the radar to be drawn.
  TScenarioView() = default;
  // As above, with the view at the top-left cell of the scenario's playable rectangle.
  explicit TScenarioView(const TScenario& scenario);

  // Scroll position of the map view in map pixels.
  TPoint ViewOrigin{0, 0};
  // The waypoint the map highlights (-1 none) and the trigger whose cell triggers it highlights
  // (upper-cased, at most 20 characters; empty none).
  int32_t SelectedWaypoint = -1;
  std::string SelectedCellTrigger;
  // The block selected on the map: its top-left and bottom-right cells.
  TPoint BlockStart{-1, -1};
  TPoint BlockEnd{-1, -1};
  bool BlockSelected = false;
  // Radar picture, one palette index per cell.
  std::array<uint8_t, MapCellCount> RadarImage{};
  // Set when the picture must be redrawn whatever the scenario did (the highlighted trigger changed).
  bool RadarDirty = true;
  // The layer mask and the scenario's RadarRevision the picture was last drawn with.
  int32_t RadarLayers = 0;
  uint64_t RadarRevision = 0;

  // What the map and the radar draw highlighted.
  TMapMarks Marks() const { return {SelectedWaypoint, SelectedCellTrigger}; }
  // Forgets the highlighted waypoint and trigger.
  void ClearSelections();

  // Redraws RadarImage from `scenario` when RadarDirty is set, the scenario's RadarRevision moved or
  // `layerMask` differs from RadarLayers: the terrain's radar colours inside the map rectangle, then
  // the radar colour of every object of the mask's kinds over its footprint clipped to the rectangle
  // (cell triggers of the highlighted trigger only), then a frame of colour 15 just outside the
  // rectangle; every other cell is 0. True when it redrew, false when the picture was up to date.
  bool UpdateRadar(const TScenario& scenario, int32_t layerMask);
};
