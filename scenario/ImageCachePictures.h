#pragma once
// TImageCachePictures: the image cache (graphics/GrData.h) seen from the scenario model.
//
// The model asks for object pictures through TObjectPictures and for template shapes through
// TTemplateShapes; the image cache lives in the graphics layer below the model and knows neither,
// so this adapter answers both from one TGrData. Install it with SetObjectPictures(&pictures) once
// the image cache is built, and pass it wherever template shapes are wanted.
//
// Ownership: pictures of walls, overlays, smudges and terrain objects are the cache's own. House
// pictures (structures, units, infantry, ships) are coloured once per type, facing, house and
// theater and kept by the adapter; labelled ones and base entries are drawn into one shared 200 × 200
// object picture, and the waypoint and cell trigger markers into one shared 24 × 24 cell picture.
// Each picture handed out is valid until the next request of its kind. Callers never change or
// release a picture.
//
// Labels (trigger names, base numbers, waypoint numbers) are written with the small built-in font:
// on object pictures from (1, 1); on markers centred inside the frame.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "graphics/RawImage.h"
#include "scenario/MapPack.h"
#include "scenario/ObjectPictures.h"

class TGrData;

class TImageCachePictures : public TObjectPictures, public TTemplateShapes {
public:
  // The size of the shared object picture and of the shared cell picture.
  static constexpr int32_t ObjectPictureSize = 200;
  static constexpr int32_t CellPictureSize = 24;

  // `cache` must outlive the adapter.
  explicit TImageCachePictures(TGrData& cache);

  TRawImage* WallPicture(int32_t group, int32_t connection) override;
  TRawImage* OverlayPicture(int32_t type) override;
  TRawImage* SmudgePicture(int32_t type) override;
  TRawImage* TerrainPicture(int32_t type) override;
  TRawImage* StructurePicture(int32_t type, int32_t house, const std::string& label, uint8_t labelColour) override;
  TRawImage* UnitPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                         uint8_t labelColour) override;
  TRawImage* InfantryPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                             uint8_t labelColour) override;
  TRawImage* VesselPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                           uint8_t labelColour) override;
  TRawImage* BasePicture(TRawImage* structure, const std::string& label, uint8_t labelColour) override;
  TRawImage* WaypointPicture(int32_t number, uint8_t colour) override;
  TRawImage* CellTriggerPicture(const std::string& label, uint8_t colour) override;
  uint8_t HouseColour(int32_t house, uint8_t colour) override;
  // The cache's current theater := `theater` (TGrData::SetTheater).
  void SwitchTheater(int32_t theater) override;

  bool GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const override;

  // The shared pictures (for callers that compose into them directly).
  TRawImage& ObjectPicture() { return object_; }
  TRawImage& CellPicture() { return cell_; }

private:
  // Labels the shared object picture when `ok`; the shared picture or none.
  TRawImage* Labelled(bool ok, const std::string& label, uint8_t labelColour);
  // The house-coloured picture `key` stands for, made by `make` (bool(TRawImage& out)) into the
  // shared picture the first time and kept: a map shows few combinations of type, facing and house,
  // and colouring (and a structure's bib) costs more than the drawing that uses it. Without a label
  // the kept picture itself; with one, the shared picture holding a labelled copy.
  template <class Make>
  TRawImage* Coloured(uint64_t key, const std::string& label, uint8_t labelColour, Make make);
  // The shared object picture := a copy of `picture`; false when it cannot hold it.
  bool CopyToObject(const TRawImage& picture);
  // The cell picture, cleared to transparent.
  TRawImage& ClearedCell();

  TGrData& cache_;
  std::unordered_map<uint64_t, TRawImagePtr> coloured_;
  const void* colouredTheater_ = nullptr;  // the theater the kept pictures were made in
  TRawImage object_;
  TRawImage cell_;
};
