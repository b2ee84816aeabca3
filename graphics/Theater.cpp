/*
 * Loads one theater's graphics from its archive in a fixed order: template files as raw bytes,
 * then overlay, terrain, smudge and building sprite frames. Bib smudges are pieced together from
 * their cell frames and then recoloured through a single house colour table. A template missing
 * from the theater archive may be taken from the expansion archive, and only after every read are
 * the template views built over the stored bytes.
 */
#include "graphics/Theater.h"

#include <string>

#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "graphics/ArchiveSprite.h"
#include "graphics/GameData.h"
#include "graphics/HouseColours.h"
#include "graphics/ImageUtils.h"
#include "graphics/SpriteFile.h"

namespace {

// Side of one map cell in pixels; a bib is assembled from cells of this size.
constexpr int CellPixels = 24;
constexpr int BibRows = 2;  // a bib is two cells high

// Overlay rows with another frame than 0.
constexpr int FirstGold = 5, LastGold = 8, GoldFrame = 11;
constexpr int FirstGem = 9, LastGem = 12, GemFrame = 2;

// A function-local static, built on first use, so that Template can hand out a reference even for
// a row outside the table.
const TTemplateFile& EmptyTemplate() {
  static const TTemplateFile empty;
  return empty;
}

// A bib assembled from its cell frames: `columns` × 2 cells, frame columns × l + c at cell (c, l).
// A cell whose frame is missing stays colour 0; none when the file is missing or no cell decodes.
TRawImagePtr AssembleBib(TMixFile* mix, const std::string& name, int columns) {
  // For row 12 there are 4 columns, giving a 96×48 image; cell (1, 1) takes frame 4 × 1 + 1 = 5.
  std::vector<uint8_t> file;
  if (!ReadArchiveFile(mix, name, file)) return nullptr;
  TRawImagePtr bib = NewRawImage(columns * CellPixels, BibRows * CellPixels);
  bool any = false;
  for (int c = 0; c < columns; ++c) {
    for (int l = 0; l < BibRows; ++l) {
      // The frames run row by row in the file, while the loop walks column by column, so the index
      // is computed rather than counted.
      TRawImagePtr cell = DecodeFrame(file, columns * l + c);
      if (!cell) continue;
      CopyOpaque(CellPixels * c, CellPixels * l, cell.get(), *bib);
      any = true;
    }
  }
  // A file in which no frame decodes gives none, the same result as a missing file.
  return any ? std::move(bib) : nullptr;
}

}  // namespace

// For example, row 6 gives 11, row 12 gives 2 and row 4 gives 0.
int TTheater::OverlayFrame(int row) {
  if (row >= FirstGold && row <= LastGold) return GoldFrame;
  if (row >= FirstGem && row <= LastGem) return GemFrame;
  return 0;
}

TTheater::TTheater(int t, const TGameData& data) : TheaterIndex(t) {
  TMixFile* mix = data.TheaterMix(t);
  // Returning here leaves every entry none and every view at its default.
  if (!UsableArchive(mix)) {
    Status = StatusNoArchive;
    ShowMessage("Can't initialize the theater " + TheaterTypes.ArchiveName(t) + ".");
    return;
  }
  const std::string extension = "." + TheaterTypes.Extension(t);

  for (int row = 0; row < TemplateCount; ++row)
    ReadArchiveFile(mix, TemplateTypes.ID(row) + extension, TemplateFiles[static_cast<size_t>(row)]);

  for (int row = 0; row < OverlayCount; ++row)
    Overlays[static_cast<size_t>(row)] = LoadSpriteFrame(mix, OverlayTypes.ID(row) + extension, OverlayFrame(row));

  for (int row = 0; row < TerrainCount; ++row)
    Terrains[static_cast<size_t>(row)] = LoadSpriteFrame(mix, TerrainTypes.ID(row) + extension, 0);

  for (int row = 0; row < SmudgeCount; ++row) {
    const std::string name = SmudgeTypes.ID(row) + extension;
    // Rows 12, 13 and 14 give widths of 4, 3 and 2 cells.
    if (row >= FirstBib && row <= LastBib) {
      Smudges[static_cast<size_t>(row)] = AssembleBib(mix, name, 16 - row);
    } else {
      Smudges[static_cast<size_t>(row)] = LoadSpriteFrame(mix, name, 0);
    }
  }
  // The bibs show the concrete of their own colour table whatever house owns the structure.
  for (int row = FirstBib; row <= LastBib; ++row) {
    TRawImage* bib = Smudges[static_cast<size_t>(row)].get();
    // The remap is done in place, with the bib as both source and target.
    if (bib) RemapImage(bib, *bib, HouseColourTable(BibColourTable));
  }

  for (int row = 0; row < BuildingCount; ++row)
    Buildings[static_cast<size_t>(row)] = LoadSpriteFrame(mix, BuildingTypes.ID(row) + extension, 0);

  const size_t hill = static_cast<size_t>(ExpansionTemplate);
  // The expansion archive is tried only for the hill row, and only when the theater's own archive
  // gave no bytes.
  if (TemplateFiles[hill].empty() && UsableArchive(data.ExpansionMix.get()))
    ReadArchiveFile(data.ExpansionMix.get(), TemplateTypes.ID(ExpansionTemplate) + extension, TemplateFiles[hill]);

  // The views come last, after the expansion read, so each one covers bytes that no longer change;
  // rows without a file keep the default view.
  for (size_t row = 0; row < TemplateFiles.size(); ++row) {
    if (!TemplateFiles[row].empty()) views_[row] = TTemplateFile(TemplateFiles[row]);
  }
}

bool TTheater::HasTemplate(int t) const {
  return t >= 0 && t < TemplateCount && !TemplateFiles[static_cast<size_t>(t)].empty();
}

const TTemplateFile& TTheater::Template(int t) const {
  if (t < 0 || t >= TemplateCount) return EmptyTemplate();
  return views_[static_cast<size_t>(t)];
}
