#pragma once
// TTheater: everything of one theater (landscape), decoded once from that theater's archive.
//
// The theater of row t of the theater table reads its files from the data set's archive for t
// (0 DesertMix, 1 SnowMix, 2 WinterMix). A file of a theater-specific item is named by the type's ID,
// a full stop and the theater's extension (CLEAR1.DES). Every entry may be none: a missing file or
// frame is not reported and simply leaves its entry none. The theater owns all it holds and never
// changes after construction.

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/RawImage.h"
#include "graphics/TemplateFile.h"

class TGameData;

class TTheater {
public:
  static constexpr int32_t StatusOk = 0;
  static constexpr int32_t StatusNoArchive = 1;

  static constexpr int TemplateCount = 401;
  static constexpr int OverlayCount = 25;
  static constexpr int TerrainCount = 35;
  static constexpr int SmudgeCount = 15;
  static constexpr int BuildingCount = 87;

  // Template row taken from the expansion archive when the theater lacks it (HILL01).
  static constexpr int ExpansionTemplate = 400;
  // The bib smudge rows (BIB1, BIB2, BIB3): row r is (16 - r) cells wide and two cells high.
  static constexpr int FirstBib = 12;
  static constexpr int LastBib = 14;
  // The house colour table the bibs are passed through once built.
  static constexpr int BibColourTable = 5;

  // Loads theater t from `data`. When the data set has no usable archive for t (any t outside 0..2
  // included): Status 1 and the message "Can't initialize the theater <archive name>." (the archive
  // base name of row t), nothing loaded.
  TTheater(int t, const TGameData& data);
  TTheater(const TTheater&) = delete;
  TTheater& operator=(const TTheater&) = delete;

  int32_t Status = StatusOk;
  int32_t TheaterIndex = 0;
  // The template file of each template row as read; empty for none.
  std::array<std::vector<uint8_t>, TemplateCount> TemplateFiles;
  std::array<TRawImagePtr, OverlayCount> Overlays;
  std::array<TRawImagePtr, TerrainCount> Terrains;
  std::array<TRawImagePtr, SmudgeCount> Smudges;
  std::array<TRawImagePtr, BuildingCount> Buildings;

  // Whether template row t's file is held (0 <= t < 401).
  bool HasTemplate(int t) const;
  // A view of template row t's file (an invalid, empty view for none or a row outside the table).
  const TTemplateFile& Template(int t) const;

  // Sprite frames of the overlay rows: GOLD01..04 show frame 11, GEM01..04 frame 2, the rest frame 0.
  static int OverlayFrame(int row);

private:
  // Views over TemplateFiles, made once the files are read (the vectors never change afterwards).
  std::array<TTemplateFile, TemplateCount> views_;
};
