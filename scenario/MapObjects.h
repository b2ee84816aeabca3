#pragma once
// The map objects that belong to no house: overlays, smudges, terrain features, waypoints and cell
// triggers.
//
// Line constructors take one record as "name=value" (see TRecordFields) and report through ErrorCode
// (scenario/IniObject.h); each check sets its code before it runs, so a refused object keeps the code
// of the first check that failed. On success the plain constructor's work is done and ErrorCode is 0.

#include <cstdint>
#include <string>

#include "scenario/MapObject.h"

// Overlay types that are walls (0..4 and 23) form wall groups 0..5 with the wall structures.
constexpr int32_t OverlayWallGroup(int32_t type) {
  return type >= 0 && type <= 4 ? type : (type == 23 ? 5 : -1);
}

// An overlay: a wall, ore, gems, a crate... Carried by the packed [OverlayPack] section; its own record
// is empty and never written.
class TOverlay : public TMapObject {
public:
  TOverlay(int32_t cell, int32_t type);

  int32_t Connection = 0;  // wall connection bits: 1 north, 2 east, 4 south, 8 west

  std::string GetName() const override;  // the overlay ID
  TRawImage* GetImage() const override;
  // Walls and others 14; GOLD01..GOLD04 83, 82, 81, 80; GEM01..GEM04 211..214.
  bool GetRadarColor(uint8_t& colour, const TMapMarks& marks) const override;
};

// [SMUDGE] cell=ID,cell,state
class TSmudge : public TMapObject {
public:
  TSmudge(int32_t cell, int32_t state, int32_t type);
  // Codes: 1 name is a cell; 2 field 1 is a smudge ID; 102 field 3 is a number (field 2 is not read).
  explicit TSmudge(const std::string& line);

  int32_t State = 0;

  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  std::string GetName() const override;
  TRawImage* GetImage() const override;
  bool GetRadarColor(uint8_t& colour, const TMapMarks& marks) const override;  // shown, colour 0

private:
  void Init(int32_t cell, int32_t state, int32_t type);
};

// [TERRAIN] cell=ID
class TTerrain : public TMapObject {
public:
  TTerrain(int32_t cell, int32_t type);
  // Codes: 1 name is a cell; 2 the whole value is a terrain ID.
  explicit TTerrain(const std::string& line);

  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  std::string GetName() const override;
  TRawImage* GetImage() const override;
  bool GetRadarColor(uint8_t& colour, const TMapMarks& marks) const override;  // shown, colour 127
};

// [Waypoints] number=cell. The number is kept in Type; an unplaced waypoint has cell -1 and writes no
// record. Marked when its number is the marks' waypoint.
class TWayPoint : public TMapObject {
public:
  TWayPoint(int32_t cell, int32_t number);
  // Codes: 1 the value is a number (outside 0..16383 it becomes cell -1); 3 the name is 0..99.
  explicit TWayPoint(const std::string& line);

  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  // The number right-aligned in two characters, two blanks, "(X, Y)".
  std::string GetName() const override;
  TRawImage* GetImage() const override;
  TRawImage* MarkedImage(const TMapMarks& marks) const override;

private:
  void Init(int32_t cell, int32_t number);
};

// [CellTriggers] cell=trigger name. Marked when its trigger name upper-cased is the marks' trigger.
class TCellTrigger : public TMapObject {
public:
  TCellTrigger(int32_t cell, const std::string& triggerName);
  // Codes: 1 name is a cell; 6 the value is not empty.
  explicit TCellTrigger(const std::string& line);

  std::string TriggerName;  // at most 20 characters

  void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const override;
  std::string GetName() const override;  // TriggerName
  TRawImage* GetImage() const override;
  TRawImage* MarkedImage(const TMapMarks& marks) const override;
  // Shown in colour 5 when marked; otherwise not shown.
  bool GetRadarColor(uint8_t& colour, const TMapMarks& marks) const override;
  // TriggerName upper-cased equals the marks' trigger.
  bool Marked(const TMapMarks& marks) const;

private:
  void Init(int32_t cell, const std::string& triggerName);
};
