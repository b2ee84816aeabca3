#pragma once
// The open scenario: the INI document it was read from, its terrain grids, the map rectangle, the
// theater and player, and the state the editor window keeps with it.
//
// GetIni turns INI text into the model and PutIni turns the model back into text; Save writes that
// text to disk. Every section of the file stays in the document in file order; the model takes over
// only what it edits, and everything else is written back untouched.
//
// This build decodes [Basic] Name and the [Map] rectangle. The packed grids ([MapPack],
// [OverlayPack]) and the object sections stay in the document and are written back as read; the
// theater and the player house are kept as the texts of [Map] Theater and [Base] Player (a missing
// one is stored with its default, "TEMPERATE" and "USSR") and written back unchanged; [Base] Count
// is left as read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Object.h"
#include "core/TextUtil.h"
#include "ini/Ini.h"

// The map: 128 x 128 cells, cell number y * 128 + x; a cell is 24 x 24 map pixels.
constexpr int32_t ScenarioMapSize = 128;
constexpr int32_t ScenarioCellCount = ScenarioMapSize * ScenarioMapSize;
constexpr int32_t CellPixels = 24;

// Capacities of the scenario's short strings.
constexpr size_t ScenarioFileNameMax = 20;
constexpr size_t ScenarioNameMax = 80;
constexpr size_t ScenarioTitleMax = 100;
constexpr size_t SelectedCellTriggerMax = 20;

// The number of waypoints a scenario always has, placed or not.
constexpr int32_t ScenarioWaypointCount = 100;

class TScenario : public TObject {
public:
  // The plain construction: every field at its initial value; `fileName` trimmed of blanks at both
  // ends and cut to 20 characters. The scenario keeps the reference to the editor's layer mask.
  TScenario(const std::string& fileName, int32_t& layerMask);
  TScenario(const TScenario&) = delete;
  TScenario& operator=(const TScenario&) = delete;

  // Loads the model from INI text (any length). Messages go to the message sink.
  void GetIni(const char* text, size_t length);
  void GetIni(const std::string& text) { GetIni(text.data(), text.size()); }
  // Stores the model into the document and returns the document's text. May be repeated.
  std::string PutIni();
  // Writes PutIni's text to directory + FileName (directory empty, or ending in PathSeparator).
  // The file it replaces is never destroyed: on failure it is left as it was and false returned.
  // Refuses a FileName that is not a plain file name (empty, ".", "..", or holding a separator).
  // Shows no message.
  bool Save(const std::string& directory);
  // FileName := newName cut to 20, Title rebuilt, then Save(directory).
  bool SaveAs(const std::string& directory, const std::string& newName);

  // Result of opening: 0 ok, 1 source not available, 2 entry not found in the archive, 4 read error.
  int32_t Status = 0;
  std::string FileName;
  std::string ScenarioName;
  // FileName + " \"" + ScenarioName + "\"", built at load.
  std::string Title;
  TIni Ini;
  // Scroll position of the map view in pixels.
  TPoint ViewOrigin{0, 0};
  // Terrain template and template icon of every cell.
  std::array<uint16_t, ScenarioCellCount> Templates{};
  std::array<uint8_t, ScenarioCellCount> Icons{};
  // Radar picture, palette indices.
  std::array<uint8_t, ScenarioCellCount> RadarImage{};
  // The playable rectangle: top-left cell and size in cells.
  int32_t MapX = 1;
  int32_t MapY = 1;
  int32_t MapWidth = 126;
  int32_t MapHeight = 126;
  // Theater index; and, in this build, the theater as the text of [Map] Theater.
  int32_t Theater = 0;
  std::string TheaterName;
  // The waypoint the editor highlights (-1 none) and the trigger whose cell triggers it highlights.
  int32_t SelectedWaypoint = -1;
  std::string SelectedCellTrigger;
  // Player house index; and, in this build, the house as the text of [Base] Player.
  int32_t Player = 0;
  std::string PlayerName;
  bool RadarDirty = true;
  bool FencesDirty = true;
  // The editor window's set of visible object kinds (owned by the window).
  int32_t& LayerMask;
  // The layer mask the radar was last drawn with.
  int32_t RadarLayers = 0;
  // The editor's block selection.
  TPoint BlockStart{-1, -1};
  TPoint BlockEnd{-1, -1};
  bool BlockSelected = false;

private:
  void LoadDocument(const char* text, size_t length);
  void ReadScenarioName();
  void ReadMapRectangle();
  void SetViewOrigin();
  void ReadTheater();
  void ReadPlayer();
  void StoreWaypointDefaults();
  void ClearSelections();
  void RemoveDigest();
  void MarkDirty();

  void WriteScenarioName();
  void WriteMapRectangle();
  void WriteTheater();
  void WritePlayer();

  void BuildTitle();
};
