/*
 * Reads, builds, writes and draws the map objects that belong to a house: structures, base-plan
 * entries, vehicles, infantry and ships. A line constructor sets ErrorCode before each field check
 * and returns at the first failure, so the code left names the failed field. Only a complete
 * record gets its fields set, its drawing values (UpdateVars) and key (UpdateKey) refreshed, and
 * ErrorCode cleared. Fields are set through SetHouseFields, wrapped by SetBuildingFields or
 * SetUnitFields, which also zero Number and choose the radar colour.
 */
#include "scenario/HouseObjects.h"

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "graphics/RawImage.h"
#include "scenario/ObjectPictures.h"

// TriggerLabel gives no label for an object whose Trigger equals this text.
const char* const NoTriggerName = "None";

namespace {

// Ranges are inclusive; a record value outside one fails its check, e.g. strength 0 or 257 gives
// Health.
constexpr int32_t MinStrength = 1;
constexpr int32_t MaxStrength = 256;
constexpr int32_t MaxFacing = 255;
constexpr int32_t MaxSubPosition = 4;
// Palette indices for structures and for everything set through SetUnitFields; GetRadarColor
// remaps them to the owner's colours.
constexpr int32_t BuildingRadarColour = 88;
constexpr int32_t UnitRadarColour = 82;
constexpr uint8_t TriggerLabelColour = 3;
constexpr uint8_t BaseLabelColour = 6;
// Width of a base entry's record name.
constexpr int32_t BaseNumberDigits = 3;

// Displacement of each infantry sub-position from the cell centre, in pixels.
struct TCorner {
  int32_t dx;
  int32_t dy;
};
// Indexed by sub-position: 0 lowers the centred picture by one pixel, 1 moves it 6 left and 5 up,
// 4 moves it 6 right and 7 down.
constexpr TCorner SubPositionOffsets[MaxSubPosition + 1] = {{0, 1}, {-6, -5}, {6, -5}, {-6, 7}, {6, 7}};

// A negative result means an unknown name or ID, which every reader treats as a failed check.
int32_t HouseIndex(const std::string& name) { return HouseNames.IndexByName(name); }
int32_t MissionIndex(const std::string& name) { return MissionNames.IndexByName(name); }
int32_t UnitIndex(const std::string& id) { return UnitTypes.IndexByID(id); }
int32_t VesselIndex(const std::string& id) { return VesselTypes.IndexByID(id); }

// "house,ID,strength,cell," — the common start of the house objects' values.
std::string HouseValueStart(int32_t house, const std::string& id, int32_t strength, int32_t cell) {
  // For house "USSR", ID "3TNK", strength 256 and cell 4000 this gives "USSR,3TNK,256,4000,", with
  // the trailing comma ready for the kind's own fields.
  return HouseNames.Name(house) + "," + id + "," + IntText(strength) + "," + IntText(cell) + ",";
}

}  // namespace

// ------------------------------------------------------------------------------------- THouseMapObject

void THouseMapObject::SetHouseFields(int32_t cell, int32_t facing, const std::string& trigger, int32_t strength,
                                     int32_t house, int32_t type) {
  SetPlace(cell, type);
  House = house;
  Strength = strength;
  // The field constructors and the line readers all pass through here, so the name they store
  // never exceeds ObjectNameMax.
  Trigger = CutTo(trigger, ObjectNameMax);
  Facing = facing;
}

std::string THouseMapObject::TriggerLabel() const {
  return ShowTriggerNames && Trigger != NoTriggerName ? Trigger : std::string();
}

bool THouseMapObject::GetRadarColor(uint8_t& colour, const TMapMarks&) const {
  // The marks are not consulted and the result is always true, so every house object shows on the
  // radar in its owner's version of RadarColour.
  colour = ObjectPictures().HouseColour(House, static_cast<uint8_t>(RadarColour));
  return true;
}

// --------------------------------------------------------------------------------------------- TBuilding

TBuilding::TBuilding(int32_t cell, int32_t rebuild, int32_t sellable, int32_t facing, const std::string& trigger,
                     int32_t strength, int32_t house, int32_t type)
    : THouseMapObject(TObjectKind::Building) {
  SetBuildingFields(cell, rebuild, sellable, facing, trigger, strength, house, type);
  UpdateVars();
  UpdateKey();
}

TBuilding::TBuilding(const std::string& line) : THouseMapObject(TObjectKind::Building) {
  const TRecordFields record(line);
  int32_t strength = 0, cell = 0, facing = 0, sellable = 0, rebuild = 0;
  // Each check first sets its code, so a facing of 300 returns with Orientation and a sellable of
  // 2 returns with Sellable.
  ErrorCode = TParseError::Owner;
  const int32_t house = HouseIndex(record.Field(1));
  if (house < 0) return;
  ErrorCode = TParseError::Name;
  const int32_t type = BuildingTypes.IndexByID(record.Field(2));
  if (type < 0) return;
  ErrorCode = TParseError::Health;
  if (!NumberIn(record.Field(3), MinStrength, MaxStrength, strength)) return;
  ErrorCode = TParseError::Position;
  if (!IsCellText(record.Field(4), cell)) return;
  ErrorCode = TParseError::Orientation;
  if (!NumberIn(record.Field(5), 0, MaxFacing, facing)) return;
  ErrorCode = TParseError::Trigger;
  // Only an empty trigger field fails; any other text, "None" included, is kept and cut to length
  // in SetHouseFields.
  if (record.Field(6).empty()) return;
  ErrorCode = TParseError::Sellable;
  if (!NumberIn(record.Field(7), 0, 1, sellable)) return;
  ErrorCode = TParseError::Rebuild;
  if (!NumberIn(record.Field(8), 0, 1, rebuild)) return;
  SetBuildingFields(cell, rebuild, sellable, facing, record.Field(6), strength, house, type);
  UpdateVars();
  UpdateKey();
  // Reached only when every check passed; an earlier return leaves the fields unset and the
  // failing check's code.
  ErrorCode = TParseError::None;
}

void TBuilding::SetBuildingFields(int32_t cell, int32_t rebuild, int32_t sellable, int32_t facing,
                                  const std::string& trigger, int32_t strength, int32_t house, int32_t type) {
  SetHouseFields(cell, facing, trigger, strength, house, type);
  Sellable = sellable;
  Rebuild = rebuild;
  // Number is zeroed here, and TBase::Init puts its base number back after this call.
  Number = 0;
  RadarColour = BuildingRadarColour;
}

void TBuilding::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  SetRecordLine(name, nameCapacity, valueCapacity, value, IntText(Number),
       HouseValueStart(House, BuildingTypes.ID(Type), Strength, Cell) + IntText(Facing) + "," + Trigger + "," +
           IntText(Sellable) + "," + IntText(Rebuild));
}

std::string TBuilding::GetName() const { return BuildingTypes.Name(Type); }

TRawImage* TBuilding::GetImage() const {
  const int32_t group = BuildingWallGroup(Type);
  // Wall structures (types 37..42) are drawn from their group and Connection bits alone, without
  // house colours or trigger label.
  if (group >= 0) return ObjectPictures().WallPicture(group, Connection);
  return ObjectPictures().StructurePicture(Type, House, TriggerLabel(), TriggerLabelColour);
}

void TBuilding::UpdateVars() {
  TMapObject::UpdateVars();
  // The bib row below the structure is not counted. Without a picture the span is already 0 and stays
  // there: a negative span would move the structure up a row in the drawing order.
  if (BuildingTypes.Bib(Type) != 0 && SpanY > 0) --SpanY;
}

// ------------------------------------------------------------------------------------------------- TBase

TBase::TBase(int32_t cell, int32_t number, int32_t type) : TBuilding(TObjectKind::Base) { Init(cell, number, type); }

TBase::TBase(const std::string& line) : TBuilding(TObjectKind::Base) {
  const TRecordFields record(line);
  int32_t number = 0, cell = 0;
  const std::string upper = UpperCase(record.Name());
  ErrorCode = TParseError::NotAnObject;
  // COUNT and PLAYER, in any letter case, are the section's own keys rather than entries, and they
  // fail before the number check.
  if (upper == "COUNT" || upper == "PLAYER") return;
  ErrorCode = TParseError::Number;
  if (!NumberIn(record.Name(), 0, INT32_MAX, number)) return;
  ErrorCode = TParseError::Position;
  // The cell in field 2 is checked before the ID in field 1, so a record bad in both reports
  // Position.
  if (!IsCellText(record.Field(2), cell)) return;
  ErrorCode = TParseError::Name;
  const int32_t type = BuildingTypes.IndexByID(record.Field(1));
  if (type < 0) return;
  Init(cell, number, type);
  ErrorCode = TParseError::None;
}

void TBase::Init(int32_t cell, int32_t number, int32_t type) {
  // A plan entry has no facing, trigger, strength, sellable or rebuild: all are zero, the trigger
  // is empty, and the owner is BaseHouse.
  SetBuildingFields(cell, 0, 0, 0, std::string(), 0, BaseHouse, type);
  Number = number;
  UpdateVars();
  UpdateKey();
}

void TBase::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  // E.g. base number 7 at cell 4000 saves as "007=<structure ID>,4000".
  SetRecordLine(name, nameCapacity, valueCapacity, value, ZeroPadded(Number, BaseNumberDigits),
       BuildingTypes.ID(Type) + "," + IntText(Cell));
}

TRawImage* TBase::GetImage() const {
  // The structure picture gets an empty trigger label, since Trigger is empty. It is then wrapped
  // with the base number as label when names are shown.
  return ObjectPictures().BasePicture(TBuilding::GetImage(), ShowTriggerNames ? IntText(Number) : std::string(),
                                      BaseLabelColour);
}

// ------------------------------------------------------------------------------------------------- TUnit

TUnit::TUnit(int32_t cell, int32_t mission, int32_t facing, const std::string& trigger, int32_t strength,
             int32_t house, int32_t type)
    : THouseMapObject(TObjectKind::Unit) {
  SetUnitFields(cell, mission, facing, trigger, strength, house, type);
  UpdateVars();
  UpdateKey();
}

TUnit::TUnit(const std::string& line) : THouseMapObject(TObjectKind::Unit) {
  if (!ReadUnitRecord(line, UnitIndex)) return;
  UpdateVars();
  UpdateKey();
  ErrorCode = TParseError::None;
}

// Facing (field 5) comes before mission (6) and trigger (7); typeIndex picks vehicle or ship IDs,
// so [UNITS] and [SHIPS] share these checks.
bool TUnit::ReadUnitRecord(const std::string& line, int32_t (*typeIndex)(const std::string&)) {
  const TRecordFields record(line);
  int32_t strength = 0, cell = 0, facing = 0;
  ErrorCode = TParseError::Owner;
  const int32_t house = HouseIndex(record.Field(1));
  if (house < 0) return false;
  ErrorCode = TParseError::Name;
  const int32_t type = typeIndex(record.Field(2));
  if (type < 0) return false;
  ErrorCode = TParseError::Health;
  if (!NumberIn(record.Field(3), MinStrength, MaxStrength, strength)) return false;
  ErrorCode = TParseError::Position;
  if (!IsCellText(record.Field(4), cell)) return false;
  ErrorCode = TParseError::Orientation;
  if (!NumberIn(record.Field(5), 0, MaxFacing, facing)) return false;
  ErrorCode = TParseError::Mission;
  const int32_t mission = MissionIndex(record.Field(6));
  if (mission < 0) return false;
  ErrorCode = TParseError::Trigger;
  if (record.Field(7).empty()) return false;
  SetUnitFields(cell, mission, facing, record.Field(7), strength, house, type);
  return true;
}

void TUnit::SetUnitFields(int32_t cell, int32_t mission, int32_t facing, const std::string& trigger,
                          int32_t strength, int32_t house, int32_t type) {
  SetHouseFields(cell, facing, trigger, strength, house, type);
  Mission = mission;
  Number = 0;
  RadarColour = UnitRadarColour;
}

void TUnit::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  SetRecordLine(name, nameCapacity, valueCapacity, value, IntText(Number),
       HouseValueStart(House, UnitTypes.ID(Type), Strength, Cell) + IntText(Facing) + "," +
           MissionNames.Name(Mission) + "," + Trigger);
}

std::string TUnit::GetName() const { return UnitTypes.Name(Type); }

// Rounds to the nearest of eight 32-step directions: facing 15 gives 0, 16 gives 1, 239 gives 7,
// and 240..255 wrap to 0.
int32_t TUnit::Direction(int32_t facing) { return ((facing + 16) / 32) % 8; }

TRawImage* TUnit::GetImage() const {
  return ObjectPictures().UnitPicture(Type, Direction(Facing), House, TriggerLabel(), TriggerLabelColour);
}

void TUnit::UpdateVars() {
  UpdateCellXY();
  // Everything is reset first, so without a picture the object sits on its cell with no offset.
  SpanX = SpanY = OffsetX = OffsetY = 0;
  if (const TRawImage* image = GetImage()) {
    // With CellPixels 24, a 36-pixel-wide picture gets OffsetX -6 and hangs 6 pixels over each
    // side.
    OffsetX = (CellPixels - image->Width()) / 2;
    OffsetY = (CellPixels - image->Height()) / 2;
  }
}

// --------------------------------------------------------------------------------------------- TInfantry

TInfantry::TInfantry(int32_t cell, int32_t subPosition, int32_t mission, int32_t facing, const std::string& trigger,
                     int32_t strength, int32_t house, int32_t type)
    : TUnit(TObjectKind::Infantry) {
  Init(cell, subPosition, mission, facing, trigger, strength, house, type);
}

TInfantry::TInfantry(const std::string& line) : TUnit(TObjectKind::Infantry) {
  const TRecordFields record(line);
  int32_t strength = 0, cell = 0, subPosition = 0, facing = 0;
  ErrorCode = TParseError::Owner;
  const int32_t house = HouseIndex(record.Field(1));
  if (house < 0) return;
  ErrorCode = TParseError::Name;
  const int32_t type = InfantryTypes.IndexByID(record.Field(2));
  if (type < 0) return;
  ErrorCode = TParseError::Health;
  if (!NumberIn(record.Field(3), MinStrength, MaxStrength, strength)) return;
  ErrorCode = TParseError::Position;
  if (!IsCellText(record.Field(4), cell)) return;
  // Infantry order differs from vehicles: sub-position (5), mission (6), facing (7), trigger (8).
  ErrorCode = TParseError::Corner;
  if (!NumberIn(record.Field(5), 0, MaxSubPosition, subPosition)) return;
  ErrorCode = TParseError::Mission;
  const int32_t mission = MissionIndex(record.Field(6));
  if (mission < 0) return;
  ErrorCode = TParseError::Orientation;
  if (!NumberIn(record.Field(7), 0, MaxFacing, facing)) return;
  ErrorCode = TParseError::Trigger;
  if (record.Field(8).empty()) return;
  Init(cell, subPosition, mission, facing, record.Field(8), strength, house, type);
  ErrorCode = TParseError::None;
}

void TInfantry::Init(int32_t cell, int32_t subPosition, int32_t mission, int32_t facing, const std::string& trigger,
                     int32_t strength, int32_t house, int32_t type) {
  SetUnitFields(cell, mission, facing, trigger, strength, house, type);
  UpdateVars();
  // The centred offsets are kept apart, so SetCorner adds a displacement to them instead of piling
  // it onto the previous one.
  CentreOffsetX = OffsetX;
  CentreOffsetY = OffsetY;
  SetCorner(subPosition);
  UpdateKey();
}

void TInfantry::SetCorner(int32_t s) {
  SubPosition = s;
  // An out-of-range s is still stored but drawn at the centre; s = 3 with centre offsets (-6, -6)
  // gives (-12, 1).
  const TCorner corner = s >= 0 && s <= MaxSubPosition ? SubPositionOffsets[s] : SubPositionOffsets[0];
  OffsetX = CentreOffsetX + corner.dx;
  OffsetY = CentreOffsetY + corner.dy;
}

void TInfantry::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  SetRecordLine(name, nameCapacity, valueCapacity, value, IntText(Number),
       HouseValueStart(House, InfantryTypes.ID(Type), Strength, Cell) + IntText(SubPosition) + "," +
           MissionNames.Name(Mission) + "," + IntText(Facing) + "," + Trigger);
}

std::string TInfantry::GetName() const { return InfantryTypes.Name(Type); }

TRawImage* TInfantry::GetImage() const {
  return ObjectPictures().InfantryPicture(Type, Direction(Facing), House, TriggerLabel(), TriggerLabelColour);
}

// ----------------------------------------------------------------------------------------------- TVessel

TVessel::TVessel(int32_t cell, int32_t mission, int32_t facing, const std::string& trigger, int32_t strength,
                 int32_t house, int32_t type)
    : TUnit(TObjectKind::Vessel) {
  SetUnitFields(cell, mission, facing, trigger, strength, house, type);
  UpdateVars();
  UpdateKey();
}

TVessel::TVessel(const std::string& line) : TUnit(TObjectKind::Vessel) {
  // Same checks as [UNITS], with ship IDs.
  if (!ReadUnitRecord(line, VesselIndex)) return;
  UpdateVars();
  UpdateKey();
  ErrorCode = TParseError::None;
}

void TVessel::IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const {
  SetRecordLine(name, nameCapacity, valueCapacity, value, IntText(Number),
       HouseValueStart(House, VesselTypes.ID(Type), Strength, Cell) + IntText(Facing) + "," +
           MissionNames.Name(Mission) + "," + Trigger);
}

std::string TVessel::GetName() const { return VesselTypes.Name(Type); }

TRawImage* TVessel::GetImage() const {
  return ObjectPictures().VesselPicture(Type, Direction(Facing), House, TriggerLabel(), TriggerLabelColour);
}
