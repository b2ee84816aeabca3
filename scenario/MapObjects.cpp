/*
 * Implements the map objects that belong to no house. Each plain constructor places the object
 * with SetPlace, then calls UpdateVars, then UpdateKey. Each line constructor parses one record
 * and moves ErrorCode forward before every check, so an early return leaves the object unplaced
 * with the code of the check that failed. IniLine writes a record back through SetRecordLine.
 * GetName, GetImage, MarkedImage and GetRadarColor serve naming, drawing and the radar, and every
 * picture is fetched from whatever ObjectPictures() returns at the time of the call.
 */
#include "scenario/MapObjects.h"

#include <algorithm>

#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "ini/IniNumber.h"
#include "scenario/ObjectPictures.h"

namespace {

// Radar colours.
constexpr uint8_t RadarWallColour = 14;
// Indexed by Type - FirstGold: type 5 gives 83 and type 8 gives 80.
constexpr uint8_t RadarGoldColour[4] = {83, 82, 81, 80};
constexpr uint8_t RadarGemColour[4] = {211, 212, 213, 214};
// The first overlay types of the two four-type runs that get their own radar colours;
// GetRadarColor maps every other type to RadarWallColour.
constexpr int32_t FirstGold = 5;
constexpr int32_t FirstGem = 9;
constexpr uint8_t RadarSmudgeColour = 0;
constexpr uint8_t RadarTerrainColour = 127;
constexpr uint8_t HighlightColour = 5;
constexpr uint8_t WaypointColour = 6;
constexpr uint8_t CellTriggerColour = 3;
// NumberIn bounds a waypoint record's name to 0..LastWaypoint.
constexpr int32_t LastWaypoint = 99;

}  // namespace

// ---------------------------------------------------------------------------------------------- TOverlay

TOverlay::TOverlay(int32_t cell, int32_t type) : TMapObject(TObjectKind::Overlay) {
  // Same order as every other constructor here: place first, then UpdateVars, then UpdateKey.
  SetPlace(cell, type);
  UpdateVars();
  UpdateKey();
}

std::string TOverlay::GetName() const { return OverlayTypes.ID(Type); }

TRawImage* TOverlay::GetImage() const {
  // Wall overlays take their picture by wall group and Connection bits, so two walls of one type
  // can look different; every other overlay is drawn by type alone.
  const int32_t group = OverlayWallGroup(Type);
  if (group >= 0) return ObjectPictures().WallPicture(group, Connection);
  return ObjectPictures().OverlayPicture(Type);
}

bool TOverlay::GetRadarColor(uint8_t& colour, const TMapMarks&) const {
  // For example, Type 7 lies in 5..8 and gives RadarGoldColour[2] = 81, and Type 11 gives
  // RadarGemColour[2] = 213. The marks are ignored and the result is always true, so every overlay
  // shows on the radar.
  if (Type >= FirstGold && Type < FirstGold + 4)
    colour = RadarGoldColour[Type - FirstGold];
  else if (Type >= FirstGem && Type < FirstGem + 4)
    colour = RadarGemColour[Type - FirstGem];
  else
    colour = RadarWallColour;  // walls, crates and every other type
  return true;
}

// ----------------------------------------------------------------------------------------------- TSmudge

TSmudge::TSmudge(int32_t cell, int32_t state, int32_t type) : TMapObject(TObjectKind::Smudge) {
  Init(cell, state, type);
}

TSmudge::TSmudge(const std::string& line) : TMapObject(TObjectKind::Smudge) {
  const TRecordFields record(line);
  int32_t cell = 0;
  int32_t state = 0;
  // Any return before the end leaves the object unplaced and ErrorCode set, so callers must check
  // ErrorCode before using the object.
  ErrorCode = TParseError::Position;
  if (!IsCellText(record.Name(), cell)) return;
  ErrorCode = TParseError::Name;
  const int32_t type = SmudgeTypes.IndexByID(record.Field(1));
  if (type < 0) return;
  ErrorCode = TParseError::ParameterBase + 2;
  if (!ParseIniNumber(record.Field(3), state)) return;
  Init(cell, state, type);
  ErrorCode = TParseError::None;
}

void TSmudge::Init(int32_t cell, int32_t state, int32_t type) {
  SetPlace(cell, type);
  State = state;
  UpdateVars();
  UpdateKey();
}

void TSmudge::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  // For example, cell 1234 with state 0 gives the name "1234" and the value "<ID>,1234,0". The
  // cell is written twice, but only the name is read back.
  SetRecordLine(name, nameCapacity, valueCapacity, value, IntText(Cell),
       SmudgeTypes.ID(Type) + "," + IntText(Cell) + "," + IntText(State));
}

std::string TSmudge::GetName() const { return SmudgeTypes.ID(Type); }

TRawImage* TSmudge::GetImage() const { return ObjectPictures().SmudgePicture(Type); }

bool TSmudge::GetRadarColor(uint8_t& colour, const TMapMarks&) const {
  colour = RadarSmudgeColour;
  return true;
}

// ---------------------------------------------------------------------------------------------- TTerrain

TTerrain::TTerrain(int32_t cell, int32_t type) : TMapObject(TObjectKind::Terrain) {
  SetPlace(cell, type);
  UpdateVars();
  UpdateKey();
}

TTerrain::TTerrain(const std::string& line) : TMapObject(TObjectKind::Terrain) {
  const TRecordFields record(line);
  int32_t cell = 0;
  ErrorCode = TParseError::Position;
  if (!IsCellText(record.Name(), cell)) return;
  ErrorCode = TParseError::Name;
  const int32_t type = TerrainTypes.IndexByID(record.Value());
  if (type < 0) return;
  // These are the plain constructor's steps, written out so that ErrorCode can be cleared after
  // them.
  SetPlace(cell, type);
  UpdateVars();
  UpdateKey();
  ErrorCode = TParseError::None;
}

void TTerrain::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  SetRecordLine(name, nameCapacity, valueCapacity, value, IntText(Cell), TerrainTypes.ID(Type));
}

std::string TTerrain::GetName() const { return TerrainTypes.ID(Type); }

TRawImage* TTerrain::GetImage() const { return ObjectPictures().TerrainPicture(Type); }

bool TTerrain::GetRadarColor(uint8_t& colour, const TMapMarks&) const {
  colour = RadarTerrainColour;
  return true;
}

// --------------------------------------------------------------------------------------------- TWayPoint

TWayPoint::TWayPoint(int32_t cell, int32_t number) : TMapObject(TObjectKind::WayPoint) {
  Init(cell, number);
}

TWayPoint::TWayPoint(const std::string& line) : TMapObject(TObjectKind::WayPoint) {
  const TRecordFields record(line);
  int32_t cell = 0;
  int32_t number = 0;
  ErrorCode = TParseError::Position;
  if (!ParseIniNumber(record.Value(), cell)) return;
  // An out-of-range cell is not refused. It becomes -1, the unplaced waypoint, and parsing
  // continues, so "5=-3" still succeeds with ErrorCode None.
  if (cell < 0 || cell > LastCellNumber) cell = -1;
  ErrorCode = TParseError::Number;
  if (!NumberIn(record.Name(), 0, LastWaypoint, number)) return;
  Init(cell, number);
  ErrorCode = TParseError::None;
}

void TWayPoint::Init(int32_t cell, int32_t number) {
  // The waypoint number takes the place of the type in SetPlace, which is why IniLine and GetName
  // read it from Type.
  SetPlace(cell, number);
  UpdateVars();
  UpdateKey();
}

void TWayPoint::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  // An unplaced waypoint returns an empty name and value, so no record is written for it.
  if (Cell == -1) {
    name.clear();
    value.clear();
    return;
  }
  SetRecordLine(name, nameCapacity, valueCapacity, value, IntText(Type), IntText(Cell));
}

std::string TWayPoint::GetName() const {
  // For example, number 7 at X 10, Y 3 gives " 7  (10, 3)".
  return PadLeft(IntText(Type), 2) + "  (" + IntText(X) + ", " + IntText(Y) + ")";
}

TRawImage* TWayPoint::GetImage() const {
  if (Cell == -1) return nullptr;
  return ObjectPictures().WaypointPicture(Type, WaypointColour);
}

TRawImage* TWayPoint::MarkedImage(const TMapMarks& marks) const {
  if (Cell == -1) return nullptr;
  // Highlighted only when marks.Waypoint equals this waypoint's number.
  return ObjectPictures().WaypointPicture(Type, marks.Waypoint == Type ? HighlightColour : WaypointColour);
}

// ------------------------------------------------------------------------------------------ TCellTrigger

TCellTrigger::TCellTrigger(int32_t cell, const std::string& triggerName) : TMapObject(TObjectKind::CellTrigger) {
  Init(cell, triggerName);
}

TCellTrigger::TCellTrigger(const std::string& line) : TMapObject(TObjectKind::CellTrigger) {
  const TRecordFields record(line);
  int32_t cell = 0;
  ErrorCode = TParseError::Position;
  if (!IsCellText(record.Name(), cell)) return;
  ErrorCode = TParseError::Trigger;
  // An empty trigger name is refused with the Trigger code, so every parsed cell trigger names
  // some trigger.
  if (record.Value().empty()) return;
  Init(cell, record.Value());
  ErrorCode = TParseError::None;
}

void TCellTrigger::Init(int32_t cell, const std::string& triggerName) {
  // The name is stored after CutTo with ObjectNameMax, so IniLine writes back the cut name, not
  // the text that was read.
  TriggerName = CutTo(triggerName, ObjectNameMax);
  // A cell trigger has no type of its own, so 0 is placed as its type.
  SetPlace(cell, 0);
  UpdateVars();
  UpdateKey();
}

void TCellTrigger::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  SetRecordLine(name, nameCapacity, valueCapacity, value, IntText(Cell), TriggerName);
}

std::string TCellTrigger::GetName() const { return TriggerName; }

// Only TriggerName is upper-cased here; marks.CellTrigger is compared as it stands.
bool TCellTrigger::Marked(const TMapMarks& marks) const { return UpperCase(TriggerName) == marks.CellTrigger; }

TRawImage* TCellTrigger::GetImage() const {
  if (Cell == -1) return nullptr;
  // When ShowTriggerNames is off, the picture gets empty text and shows no name.
  return ObjectPictures().CellTriggerPicture(ShowTriggerNames ? TriggerName : std::string(), CellTriggerColour);
}

TRawImage* TCellTrigger::MarkedImage(const TMapMarks& marks) const {
  if (Cell == -1) return nullptr;
  const uint8_t colour = Marked(marks) ? HighlightColour : CellTriggerColour;
  return ObjectPictures().CellTriggerPicture(ShowTriggerNames ? TriggerName : std::string(), colour);
}

bool TCellTrigger::GetRadarColor(uint8_t& colour, const TMapMarks& marks) const {
  // An unmarked cell trigger returns false and leaves colour untouched, so it does not appear on
  // the radar.
  if (!Marked(marks)) return false;
  colour = HighlightColour;
  return true;
}
