#include "scenario/ImageCachePictures.h"

#include "graphics/GrData.h"
#include "graphics/HouseColours.h"
#include "graphics/ImageUtils.h"
#include "graphics/TextDrawing.h"

namespace {
constexpr int LabelX = 1, LabelY = 1;
// The cell trigger's frame lies on rows and columns 1 and 22; the waypoint's on 0 and 23.
constexpr int TriggerFrameFirst = 1, TriggerFrameLast = 22;

// The cache hands out its own pictures as read-only; the model's interface passes them on as plain
// pointers which callers only read (TObjectPictures' contract).
TRawImage* Shared(const TRawImage* picture) { return const_cast<TRawImage*>(picture); }
}  // namespace

TImageCachePictures::TImageCachePictures(TGrData& cache)
    : cache_(cache), object_(ObjectPictureSize, ObjectPictureSize), cell_(CellPictureSize, CellPictureSize) {}

TRawImage* TImageCachePictures::WallPicture(int32_t group, int32_t connection) {
  return Shared(cache_.GetFence(group, connection));
}
TRawImage* TImageCachePictures::OverlayPicture(int32_t type) { return Shared(cache_.GetOverlay(type)); }
TRawImage* TImageCachePictures::SmudgePicture(int32_t type) { return Shared(cache_.GetSmudge(type)); }
TRawImage* TImageCachePictures::TerrainPicture(int32_t type) { return Shared(cache_.GetTerrain(type)); }

TRawImage* TImageCachePictures::Labelled(bool ok, const std::string& label, uint8_t labelColour) {
  if (!ok) return nullptr;
  if (!label.empty()) DrawSmallText(object_, LabelX, LabelY, label, labelColour);
  return &object_;
}

TRawImage* TImageCachePictures::StructurePicture(int32_t type, int32_t house, const std::string& label,
                                                 uint8_t labelColour) {
  object_.SetSize(ObjectPictureSize, ObjectPictureSize);
  return Labelled(cache_.GetBuilding(type, HouseColourScheme(house), object_), label, labelColour);
}

TRawImage* TImageCachePictures::UnitPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                                            uint8_t labelColour) {
  object_.SetSize(ObjectPictureSize, ObjectPictureSize);
  return Labelled(cache_.GetUnit(type, direction, object_, HouseColourScheme(house)), label, labelColour);
}

TRawImage* TImageCachePictures::InfantryPicture(int32_t type, int32_t direction, int32_t house,
                                                const std::string& label, uint8_t labelColour) {
  object_.SetSize(ObjectPictureSize, ObjectPictureSize);
  return Labelled(cache_.GetInfantry(type, direction, object_, HouseColourScheme(house)), label, labelColour);
}

TRawImage* TImageCachePictures::VesselPicture(int32_t type, int32_t direction, int32_t house,
                                              const std::string& label, uint8_t labelColour) {
  object_.SetSize(ObjectPictureSize, ObjectPictureSize);
  return Labelled(cache_.GetVessel(type, direction, object_, HouseColourScheme(house)), label, labelColour);
}

TRawImage* TImageCachePictures::BasePicture(TRawImage* structure, const std::string& label, uint8_t labelColour) {
  if (!structure) return nullptr;
  if (structure != &object_) {
    object_.SetSize(ObjectPictureSize, ObjectPictureSize);
    if (!object_.SetSize(structure->Width(), structure->Height())) return nullptr;
    CopyOpaque(0, 0, structure, object_);
  }
  StippleBasePicture(object_);
  return Labelled(true, label, labelColour);
}

TRawImage& TImageCachePictures::ClearedCell() {
  cell_.SetSize(CellPictureSize, CellPictureSize);
  cell_.Fill(0);
  return cell_;
}

TRawImage* TImageCachePictures::WaypointPicture(int32_t number, uint8_t colour) {
  TRawImage& cell = ClearedCell();
  const int last = CellPictureSize - 1;
  DrawHLine(cell, 0, 0, last, colour);
  DrawHLine(cell, last, 0, last, colour);
  DrawVLine(cell, 0, 0, last, colour);
  DrawVLine(cell, last, 0, last, colour);
  DrawSmallTextCentred(cell, std::to_string(number), colour);
  return &cell;
}

TRawImage* TImageCachePictures::CellTriggerPicture(const std::string& label, uint8_t colour) {
  TRawImage& cell = ClearedCell();
  DrawHLine(cell, TriggerFrameFirst, TriggerFrameFirst, TriggerFrameLast, colour);
  DrawHLine(cell, TriggerFrameLast, TriggerFrameFirst, TriggerFrameLast, colour);
  DrawVLine(cell, TriggerFrameFirst, TriggerFrameFirst, TriggerFrameLast, colour);
  DrawVLine(cell, TriggerFrameLast, TriggerFrameFirst, TriggerFrameLast, colour);
  if (!label.empty()) DrawSmallTextCentred(cell, label, colour);
  return &cell;
}

uint8_t TImageCachePictures::HouseColour(int32_t house, uint8_t colour) {
  return RemapColour(colour, HouseRemap(house));
}

void TImageCachePictures::SwitchTheater(int32_t theater) { cache_.SetTheater(theater); }

bool TImageCachePictures::GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const {
  return cache_.GetTemplateInfo(type, width, height, map);
}
