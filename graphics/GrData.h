#pragma once
// TGrData: the image cache. Every picture the editor draws comes from here.
//
// Built once from an open game data set: one picture of every overlay and structure, eight direction
// pictures of every vehicle, ship and infantry type, sixteen connection pictures of every wall type,
// and the three theaters, some completed by the program itself (turrets drawn onto hulls, fakes
// labelled "FAKE", civilians copied from C2, labelled placeholders for the expansion's types whose
// graphics are missing). Afterwards it only answers queries; the only state that changes is the
// current theater (Th).
//
// Queries take catalogue row numbers. The cache owns every picture it holds; the queries that give
// "the picture itself" return the cache's own picture, which the caller must neither change nor
// release. The queries that write into an `out` picture set its size and pixels; out must be able to
// hold the picture (an out picture too small is answered as false with size 0 × 0, unchanged pixels).
//
// Theater dependence: templates, overlays, terrains, smudges and structures are looked up in the
// current theater (structures and overlays fall back to the general picture); while there is no
// current theater every one of these queries reports its item as missing. Vehicles, ships, infantry
// and walls do not depend on the theater.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/Palette.h"
#include "graphics/RawImage.h"
#include "graphics/Theater.h"

class TGameData;

class TGrData {
public:
  static constexpr int32_t StatusOk = 0;
  static constexpr int32_t StatusNoConquerMix = 1;
  static constexpr int32_t StatusTheaterFailed = 2;

  static constexpr int TheaterCount = 3;
  static constexpr int OverlayCount = TTheater::OverlayCount;
  static constexpr int BuildingCount = TTheater::BuildingCount;
  static constexpr int UnitCount = 22;
  static constexpr int VesselCount = 7;
  static constexpr int InfantryCount = 26;
  static constexpr int FenceCount = 6;
  static constexpr int Directions = 8;
  static constexpr int Connections = 16;
  // The template value that means "no template"; the template queries read it as template 0.
  static constexpr int32_t NoTemplate = 0xFFFF;

  using TDirectionPictures = std::array<TRawImagePtr, Directions>;

  // Builds the cache from `data`. Without a usable ConquerMix: Status 1, the message "There was an
  // error while opening the data file.", nothing loaded, no current theater. A theater whose archive
  // is missing: its own message, Status 2, the later theaters not created, no current theater.
  explicit TGrData(const TGameData& data);
  TGrData(const TGrData&) = delete;
  TGrData& operator=(const TGrData&) = delete;

  int32_t Status = StatusOk;
  TTheater* Th = nullptr;  // the current theater (one of Theaters), none until SetTheater
  std::array<std::unique_ptr<TTheater>, TheaterCount> Theaters;
  std::array<TRawImagePtr, OverlayCount> Overlays;
  std::array<TRawImagePtr, BuildingCount> Buildings;
  std::array<TDirectionPictures, UnitCount> Units;
  std::array<TDirectionPictures, VesselCount> Vessels;
  std::array<TDirectionPictures, InfantryCount> Infantry;
  std::array<std::array<TRawImagePtr, Connections>, FenceCount> Fences;
  TBitmapPalette Palette{};  // blue, green, red, 0 per colour

  // When Th is already theater t: true at once (whatever its Status). Otherwise Th := theater t
  // (none when it was not created) and the result tells whether its Status is 0. An index outside
  // 0..2 changes nothing and gives false.
  bool SetTheater(int t);

  // Templates (the value 0xFFFF is read as template 0).
  bool TemplateExists(int32_t t) const;
  // Width and height in cells and the icon map (width × height bytes, row by row, 255 for an empty
  // cell; valid while the cache lives); 0, 0, null and false when the template does not exist or its
  // file is damaged.
  bool GetTemplateInfo(int32_t t, int32_t& width, int32_t& height, const uint8_t*& map) const;
  // The 24 × 24 tile of cell (x, y), or of the n-th byte of the icon map. `out` is 24 × 24 in every
  // case (when it can hold 576 pixels); false with colour 0 when the template does not exist, the
  // cell is outside it, the map says 255 or the icon is not in the file.
  bool GetTemplatePart(int32_t t, int32_t x, int32_t y, TRawImage& out) const;
  bool GetTemplateBin(int32_t t, int32_t n, TRawImage& out) const;

  // Overlays: the current theater's picture, else the general one.
  bool OverlayExists(int32_t row) const { return GetOverlay(row) != nullptr; }
  const TRawImage* GetOverlay(int32_t row) const;
  // Terrain objects and smudges: the current theater's picture only.
  bool TerrainExists(int32_t row) const { return GetTerrain(row) != nullptr; }
  const TRawImage* GetTerrain(int32_t row) const;
  bool SmudgeExists(int32_t row) const { return GetSmudge(row) != nullptr; }
  const TRawImage* GetSmudge(int32_t row) const;
  // Structures: the current theater's picture, else the general one.
  bool BuildingExists(int32_t row) const { return GetBuildingRaw(row) != nullptr; }
  const TRawImage* GetBuildingRaw(int32_t row) const;
  // The structure through house colour table `colours` into out. A structure with the bib flag is
  // drawn 24 pixels taller, over the bib smudge of its width (96: BIB1, 72: BIB2, 48: BIB3) placed
  // at its last cell row, its shadow colour 4 turned to 0; a width without a bib of its own gets the
  // extra row without a bib. False with size 0 × 0 when the structure does not exist.
  bool GetBuilding(int32_t row, int32_t colours, TRawImage& out);

  // Direction picture `direction` (0..7) through house colour table `colours` into out. The type
  // exists when its direction picture 0 does; false with size 0 × 0 when the type does not exist or
  // the requested picture is missing.
  bool UnitExists(int32_t row) const { return Direction(Units, row, 0) != nullptr; }
  bool GetUnit(int32_t row, int32_t direction, TRawImage& out, int32_t colours) const;
  bool VesselExists(int32_t row) const { return Direction(Vessels, row, 0) != nullptr; }
  bool GetVessel(int32_t row, int32_t direction, TRawImage& out, int32_t colours) const;
  bool InfantryExists(int32_t row) const { return Direction(Infantry, row, 0) != nullptr; }
  bool GetInfantry(int32_t row, int32_t direction, TRawImage& out, int32_t colours) const;
  // The direction picture itself (none when missing); for callers that draw it unchanged.
  const TRawImage* UnitPicture(int32_t row, int32_t direction) const { return Direction(Units, row, direction); }
  const TRawImage* VesselPicture(int32_t row, int32_t direction) const { return Direction(Vessels, row, direction); }
  const TRawImage* InfantryPicture(int32_t row, int32_t direction) const {
    return Direction(Infantry, row, direction);
  }

  // Wall type 0..5 (SBAG, CYCL, BRIK, BARB, WOOD, FENC), connection 0..15: the picture itself, or none.
  const TRawImage* GetFence(int32_t wall, int32_t connection) const;

  // The placeholder picture of a type whose graphics are missing: (small-font width of id + 1) × 7
  // pixels, line i of colour 82 + i, id written centred in white with the small font.
  static TRawImagePtr MakePlaceholder(const std::string& id);

private:
  template <size_t N>
  static const TRawImage* Direction(const std::array<TDirectionPictures, N>& table, int32_t row, int32_t d) {
    if (row < 0 || row >= static_cast<int32_t>(N) || d < 0 || d >= Directions) return nullptr;
    return table[static_cast<size_t>(row)][static_cast<size_t>(d)].get();
  }
  template <size_t N>
  static bool GetDirection(const std::array<TDirectionPictures, N>& table, int32_t row, int32_t d, TRawImage& out,
                           int32_t colours);

  void Build(const TGameData& data);

  // The work picture GetBuilding composes a structure over its bib in; grown as needed.
  TRawImagePtr scratch_;
};
