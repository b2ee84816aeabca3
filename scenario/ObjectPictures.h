#pragma once
// Where scenario objects get their pictures and house colours from.
//
// The pictures belong to the image cache of the graphics layer, which the model must not depend on.
// Objects therefore ask the one installed TObjectPictures; the image cache implements it and installs
// itself. Until something is installed (and in every test that installs nothing) every picture
// query answers none and the house colour remap is the identity, so objects have spans and offsets
// of 0 and house objects show their plain radar colour.
//
// Ownership: every picture handed out belongs to the implementation and stays valid until the next
// query (house objects share one picture). Callers never release a picture.

#include <cstdint>
#include <string>

class TRawImage;

class TObjectPictures {
public:
  virtual ~TObjectPictures() = default;

  // The wall or fence picture of wall group 0..5 (SBAG, CYCL, BRIK, BARB, WOOD, FENC) for the
  // connection bits (1 north, 2 east, 4 south, 8 west).
  virtual TRawImage* WallPicture(int32_t group, int32_t connection);
  // The pictures of an overlay, smudge or terrain type (indices into their tables).
  virtual TRawImage* OverlayPicture(int32_t type);
  virtual TRawImage* SmudgePicture(int32_t type);
  virtual TRawImage* TerrainPicture(int32_t type);
  // A structure, vehicle, infantry or ship picture in the colours of `house`; units, infantry and
  // ships in direction 0..7. A non-empty label (a trigger name) is written onto the picture in
  // `labelColour`.
  virtual TRawImage* StructurePicture(int32_t type, int32_t house, const std::string& label, uint8_t labelColour);
  virtual TRawImage* UnitPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                                 uint8_t labelColour);
  virtual TRawImage* InfantryPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                                     uint8_t labelColour);
  virtual TRawImage* VesselPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                                   uint8_t labelColour);
  // A base-plan entry: the given structure picture (none gives none) copied into the shared picture
  // unless it is that picture already, stippled (StippleBasePicture) and, with a non-empty label,
  // labelled in `labelColour`.
  virtual TRawImage* BasePicture(TRawImage* structure, const std::string& label, uint8_t labelColour);
  // The 24 x 24 marker pictures of waypoints (number written in) and cell triggers (label written
  // in when not empty), framed in `colour`.
  virtual TRawImage* WaypointPicture(int32_t number, uint8_t colour);
  virtual TRawImage* CellTriggerPicture(const std::string& label, uint8_t colour);
  // The palette index `colour` in the colours of `house`; the identity by default.
  virtual uint8_t HouseColour(int32_t house, uint8_t colour);
  // A scenario of theater `theater` (index into TheaterTypes) was loaded: pictures from now on are
  // that theater's. Does nothing by default.
  virtual void SwitchTheater(int32_t theater);
};

// The installed implementation, or a default one that answers none to everything.
TObjectPictures& ObjectPictures();
// Installs an implementation (not owned); null restores the default. Returns the previous one (null
// for the default).
TObjectPictures* SetObjectPictures(TObjectPictures* pictures);

// The program-wide switch that makes object pictures carry their trigger name or base number; on at
// start, toggled by the editor.
extern bool ShowTriggerNames;

// Makes every fourth pixel of a picture transparent, the way a base-plan entry is drawn: on rows 0, 2,
// 4, ... the pixels of the columns 2j + (row / 2 mod 2).
void StippleBasePicture(TRawImage& picture);
