#pragma once
// The map objects that belong to a house: structures, base-plan entries, vehicles, infantry and ships.
//
// Line constructors take one record as "name=value" and report through ErrorCode (scenario/IniObject.h);
// each check sets its code before it runs. The record names of [STRUCTURES], [UNITS], [SHIPS] and
// [INFANTRY] are not read: these objects are numbered anew on saving (Number).

#include <cstdint>
#include <string>

#include "scenario/MapObject.h"

// Structure types 37..42 are walls: wall groups 0..5, joined with the wall overlays of the same group.
constexpr int32_t BuildingWallGroup(int32_t type) { return type >= 37 && type <= 42 ? type - 37 : -1; }

// The owner every base-plan entry has.
constexpr int32_t BaseHouse = 20;

// The text of a trigger field that names no trigger.
extern const char* const NoTriggerName;

class THouseMapObject : public TMapObject {
public:
  int32_t House = 0;        // index into HouseNames
  int32_t Strength = 0;     // 1..256
  std::string Trigger;      // trigger name, at most 20 characters; "None" for none
  int32_t Facing = 0;       // 0..255
  int32_t Number = 0;       // record name on saving; a base entry's base number
  int32_t RadarColour = 0;  // palette index before house remapping

  // Shown, RadarColour in the colours of House.
  bool GetRadarColor(uint8_t& colour, const TMapMarks& marks) const override;

protected:
  explicit THouseMapObject(int32_t kind) : TMapObject(kind) {}
  // The place and the common fields; the trigger is cut to 20 characters.
  void SetHouseFields(int32_t cell, int32_t facing, const std::string& trigger, int32_t strength, int32_t house,
                      int32_t type);
  // The label the picture carries: the trigger name when trigger names are shown and there is one.
  std::string TriggerLabel() const;
};

// [STRUCTURES] n=house,ID,strength,cell,facing,trigger,sellable,rebuild
class TBuilding : public THouseMapObject {
public:
  TBuilding(int32_t cell, int32_t rebuild, int32_t sellable, int32_t facing, const std::string& trigger,
            int32_t strength, int32_t house, int32_t type);
  // Codes: 4 house; 2 structure ID; 5 strength 1..256; 1 cell; 7 facing 0..255; 6 trigger not empty;
  // 11 sellable 0/1; 12 rebuild 0/1.
  explicit TBuilding(const std::string& line);

  int32_t Sellable = 0;
  int32_t Rebuild = 0;
  int32_t Connection = 0;  // wall connection bits

  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  std::string GetName() const override;  // the structure's display name
  TRawImage* GetImage() const override;
  // As TMapObject; a structure on a bib has one row less (the bib row), never fewer than none.
  void UpdateVars() override;

protected:
  explicit TBuilding(int32_t kind) : THouseMapObject(kind) {}
  void SetBuildingFields(int32_t cell, int32_t rebuild, int32_t sellable, int32_t facing, const std::string& trigger,
                         int32_t strength, int32_t house, int32_t type);
};

// [Base] number=ID,cell: one entry of the computer player's base plan, written as a three-digit number.
class TBase : public TBuilding {
public:
  TBase(int32_t cell, int32_t number, int32_t type);
  // Codes: 999 the name is COUNT or PLAYER (any case); 3 the name is a number >= 0; 1 field 2 is a cell;
  // 2 field 1 is a structure ID.
  explicit TBase(const std::string& line);

  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  TRawImage* GetImage() const override;

private:
  void Init(int32_t cell, int32_t number, int32_t type);
};

// [UNITS] n=house,ID,strength,cell,facing,mission,trigger; the base of infantry and ships.
class TUnit : public THouseMapObject {
public:
  TUnit(int32_t cell, int32_t mission, int32_t facing, const std::string& trigger, int32_t strength, int32_t house,
        int32_t type);
  // Codes: 4 house; 2 vehicle ID; 5 strength 1..256; 1 cell; 7 facing 0..255; 8 mission; 6 trigger not empty.
  explicit TUnit(const std::string& line);

  int32_t Mission = 0;  // index into MissionNames

  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  std::string GetName() const override;
  TRawImage* GetImage() const override;
  // X, Y; no spans; the picture centred on its cell: offsets (24 - w) / 2, (24 - h) / 2.
  void UpdateVars() override;

  // The picture direction 0..7 for a facing: ((facing + 16) div 32) mod 8.
  static int32_t Direction(int32_t facing);

protected:
  explicit TUnit(int32_t kind) : THouseMapObject(kind) {}
  void SetUnitFields(int32_t cell, int32_t mission, int32_t facing, const std::string& trigger, int32_t strength,
                     int32_t house, int32_t type);
  // The [UNITS]/[SHIPS] record checks with the given type lookup; on success the fields are set.
  bool ReadUnitRecord(const std::string& line, int32_t (*typeIndex)(const std::string&));
};

// [INFANTRY] n=house,ID,strength,cell,sub-position,mission,facing,trigger
class TInfantry : public TUnit {
public:
  TInfantry(int32_t cell, int32_t subPosition, int32_t mission, int32_t facing, const std::string& trigger,
            int32_t strength, int32_t house, int32_t type);
  // Codes: 4 house; 2 infantry ID; 5 strength; 1 cell; 9 sub-position 0..4; 8 mission; 7 facing; 6 trigger.
  explicit TInfantry(const std::string& line);

  int32_t SubPosition = 0;  // 0 centre, 1 top left, 2 top right, 3 bottom left, 4 bottom right
  int32_t CentreOffsetX = 0;
  int32_t CentreOffsetY = 0;

  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  std::string GetName() const override;
  TRawImage* GetImage() const override;
  // REQUIRES: 0 <= s <= 4 (any other value is taken as 0 for the offsets). SubPosition := s, offsets
  // := centre offsets + the sub-position's displacement. Whoever calls UpdateVars calls SetCorner again.
  void SetCorner(int32_t s);

private:
  void Init(int32_t cell, int32_t subPosition, int32_t mission, int32_t facing, const std::string& trigger,
            int32_t strength, int32_t house, int32_t type);
};

// [SHIPS] n=house,ID,strength,cell,facing,mission,trigger
class TVessel : public TUnit {
public:
  TVessel(int32_t cell, int32_t mission, int32_t facing, const std::string& trigger, int32_t strength, int32_t house,
          int32_t type);
  // As TUnit, with a ship ID.
  explicit TVessel(const std::string& line);

  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  std::string GetName() const override;
  TRawImage* GetImage() const override;
};
