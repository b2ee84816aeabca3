#pragma once
// TMapObject: a scenario object that stands on a cell of the 128 x 128 map and has a picture.
//
// Construction: a constructor sets the fields of its own class and of its bases, then the most
// derived constructor finishes with UpdateVars (derived fields from the cell and the picture) and
// UpdateKey (the list keys). Subclasses use the protected constructors, which only set the kind, so
// that the derived fields are computed once, with the picture of the most derived class.

#include <cstdint>
#include <string>

#include "scenario/IniObject.h"
#include "scenario/MapPack.h"

class TRawImage;

// Size of a cell in map pixels.
constexpr int32_t CellPixels = 24;
// The highest cell number.
constexpr int32_t LastCellNumber = MapCells * MapCells - 1;

// What the map and the radar show marked, in the highlight colour: the waypoint and the cell triggers
// of the trigger the editor has selected. The selection belongs to the editor's view of a scenario;
// the drawing passes it to the objects.
struct TMapMarks {
  int32_t Waypoint = -1;    // the waypoint's number; -1 none
  std::string CellTrigger;  // the trigger's name upper-cased; empty none
};

class TMapObject : public TIniObject {
public:
  // Kind 0 (a plain map object has no kind bit), Cell and Type as given, then UpdateVars, UpdateKey.
  TMapObject(int32_t cell, int32_t type);

  int32_t Cell = 0;     // 0..16383; -1 for an unplaced waypoint
  int32_t X = 0;        // Cell mod 128, truncated toward zero (cell -1 gives -1)
  int32_t Y = 0;        // Cell div 128, truncated toward zero (cell -1 gives 0)
  int32_t SpanX = 0;    // cells covered beyond the first, across
  int32_t SpanY = 0;    // and down
  int32_t OffsetX = 0;  // picture offset within the cell in pixels
  int32_t OffsetY = 0;
  int32_t Type = 0;     // index into the object's type table; a waypoint's number

  // The object's picture (owned by the installed TObjectPictures), or none; nothing marked.
  virtual TRawImage* GetImage() const;
  // The picture as the map shows it with `marks`: GetImage, but a marked waypoint or cell trigger in
  // the highlight colour.
  virtual TRawImage* MarkedImage(const TMapMarks& marks) const;
  // Whether the object shows on the radar with `marks`, and in which palette index.
  virtual bool GetRadarColor(uint8_t& colour, const TMapMarks& marks) const;
  // X, Y from Cell; spans and offsets 0, then spans from the picture: (w - 1) div 24, (h - 1) div 24.
  virtual void UpdateVars();
  // SortKey := ((Y + SpanY) x 128 + X) x 65536 + Kind; SearchKey := Cell.
  void UpdateKey();

protected:
  // Every field 0, the kind given; the caller completes the object.
  explicit TMapObject(int32_t kind) : TIniObject(kind) {}
  void SetPlace(int32_t cell, int32_t type) {
    Cell = cell;
    Type = type;
  }
  // X and Y from Cell.
  void UpdateCellXY();
};
