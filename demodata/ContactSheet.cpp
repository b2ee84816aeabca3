#include "demodata/ContactSheet.h"

#include <algorithm>
#include <set>

#include "archive/MixFile.h"
#include "archive/MixId.h"
#include "catalogue/MapObjectTypes.h"
#include "graphics/ImageUtils.h"
#include "graphics/SpriteFile.h"
#include "graphics/TemplateFile.h"
#include "graphics/TextDrawing.h"

namespace {

// Layout of the sheet, in pixels.
constexpr int Margin = 4;       // around the whole sheet and between blocks
constexpr int CellGap = 4;      // between the cells of a grid
constexpr int LabelHeight = 8;  // a line of the small font (6 rows) and a little air
// The sheet never grows beyond SheetMaxPixels; what does not fit is left off.
constexpr int64_t MaxSheetPixels = SheetMaxPixels;

// Extra sprite files the image cache reads that are not type IDs of their own.
const char* const ExtraSprites[] = {"WEAP2", "SSAM", "TURR", "MGUN"};

void AddSpriteNames(std::vector<TSheetCandidate>& out, const std::string& id, bool theaterToo) {
  out.push_back({id + ".SHP", false});
  if (!theaterToo) return;
  for (int t = 0; t < TheaterTypes.Count; ++t) out.push_back({id + "." + TheaterTypes.Extension(t), false});
}

}  // namespace

std::vector<TSheetCandidate> SheetCandidateNames() {
  std::vector<TSheetCandidate> all;
  for (int t = 0; t < TheaterTypes.Count; ++t)
    for (int i = 0; i < TemplateTypes.Count; ++i)
      all.push_back({TemplateTypes.ID(i) + "." + TheaterTypes.Extension(t), true});
  for (int i = 0; i < OverlayTypes.Count; ++i) AddSpriteNames(all, OverlayTypes.ID(i), true);
  for (int i = 0; i < SmudgeTypes.Count; ++i) AddSpriteNames(all, SmudgeTypes.ID(i), true);
  for (int i = 0; i < TerrainTypes.Count; ++i) AddSpriteNames(all, TerrainTypes.ID(i), true);
  for (int i = 0; i < BuildingTypes.Count; ++i) AddSpriteNames(all, BuildingTypes.ID(i), true);
  for (int i = 0; i < UnitTypes.Count; ++i) AddSpriteNames(all, UnitTypes.ID(i), false);
  for (int i = 0; i < InfantryTypes.Count; ++i) AddSpriteNames(all, InfantryTypes.ID(i), false);
  for (int i = 0; i < VesselTypes.Count; ++i) AddSpriteNames(all, VesselTypes.ID(i), false);
  for (int i = 0; i < AircraftTypes.Count; ++i) AddSpriteNames(all, AircraftTypes.ID(i), false);
  for (const char* extra : ExtraSprites) AddSpriteNames(all, extra, false);

  // Tables share IDs (the fields V12..V18 are overlays and structures); an archive finds names by id,
  // so two names with one id are one entry.
  std::vector<TSheetCandidate> unique;
  std::set<uint32_t> seen;
  for (TSheetCandidate& c : all)
    if (seen.insert(MixId(c.Name)).second) unique.push_back(std::move(c));
  return unique;
}

TRawImagePtr DrawTemplateShape(const std::vector<uint8_t>& file) {
  const TTemplateFile view(file);
  if (!view.Valid() || view.Width() <= 0 || view.Height() <= 0) return nullptr;
  TRawImagePtr picture = NewRawImage(view.Width() * TemplateLayout::IconSize, view.Height() * TemplateLayout::IconSize);
  if (!picture) return nullptr;
  picture->Fill(SheetBackground);
  TRawImage tile(TemplateLayout::IconSize, TemplateLayout::IconSize);
  for (int y = 0; y < view.Height(); ++y)
    for (int x = 0; x < view.Width(); ++x)
      if (view.GetTile(x, y, tile))
        CopyOpaque(x * TemplateLayout::IconSize, y * TemplateLayout::IconSize, &tile, *picture);
  return picture;
}

std::vector<TSheetGroup> CollectSheetPictures(TMixFile& mix, bool everyFrame, bool* cut) {
  if (cut) *cut = false;
  std::vector<TSheetGroup> groups(1);
  std::vector<uint8_t> data;
  // Decoded pictures are kept until the sheet is composed: their total is held to what one sheet can
  // show, so that an archive of many large frames (which may share one tiny data stream) cannot ask
  // for more memory than there is.
  int64_t pixels = 0;
  bool full = false;
  auto keep = [&](std::vector<TSheetItem>& items, std::string label, TRawImagePtr picture) {
    if (picture) {
      const int64_t size = static_cast<int64_t>(picture->Width()) * picture->Height();
      if (pixels + size > SheetMaxPixels) {
        full = true;
        return false;
      }
      pixels += size;
    }
    items.push_back({std::move(label), std::move(picture)});
    return true;
  };
  for (const TSheetCandidate& candidate : SheetCandidateNames()) {
    if (full) break;
    if (mix.Find(candidate.Name) < 0) continue;
    if (!mix.Get(candidate.Name, data)) {
      groups.front().Items.push_back({candidate.Name + " ?", nullptr});
      continue;
    }
    if (candidate.Template) {
      TRawImagePtr shape = DrawTemplateShape(data);
      const std::string label = shape ? candidate.Name : candidate.Name + " ?";
      keep(groups.front().Items, label, std::move(shape));
      continue;
    }
    TSpriteHeader header;
    const bool readable = ReadSpriteHeader(data.data(), data.size(), header) && header.FrameCount > 0;
    if (!everyFrame || !readable) {
      TRawImagePtr frame = readable ? DecodeFrame(data, 0) : nullptr;
      const std::string label = frame ? candidate.Name : candidate.Name + " ?";
      keep(groups.front().Items, label, std::move(frame));
      continue;
    }
    TSheetGroup group;
    group.Title = candidate.Name + " (" + std::to_string(header.FrameCount) +
                  (header.FrameCount == 1 ? " frame)" : " frames)");
    for (int k = 0; k < header.FrameCount && !full; ++k) {
      TRawImagePtr frame = DecodeFrame(data, k);
      const std::string label = frame ? std::to_string(k) : std::to_string(k) + " ?";
      keep(group.Items, label, std::move(frame));
    }
    if (!group.Items.empty()) groups.push_back(std::move(group));
  }
  if (groups.front().Items.empty()) groups.erase(groups.begin());
  if (cut) *cut = full;
  return groups;
}

namespace {

// One group laid out as a grid: its size and its cells' size.
struct TBlock {
  const TSheetGroup* Group = nullptr;
  int CellWidth = 0, CellHeight = 0, Columns = 1, Width = 0, Height = 0;
  int X = 0, Y = 0;  // where it goes on the sheet
};

TBlock LayoutBlock(const TSheetGroup& group, int maxWidth) {
  TBlock b;
  b.Group = &group;
  int pictureHeight = 0;
  for (const TSheetItem& item : group.Items) {
    b.CellWidth = std::max(b.CellWidth, SmallTextWidth(item.Label));
    if (item.Image) {
      b.CellWidth = std::max(b.CellWidth, item.Image->Width());
      pictureHeight = std::max(pictureHeight, item.Image->Height());
    }
  }
  b.CellWidth += CellGap;
  b.CellHeight = pictureHeight + LabelHeight + CellGap;
  const int count = static_cast<int>(group.Items.size());
  b.Columns = std::clamp(maxWidth / std::max(1, b.CellWidth), 1, std::max(1, count));
  const int rows = (count + b.Columns - 1) / b.Columns;
  const int titleHeight = group.Title.empty() ? 0 : LabelHeight + 2;
  b.Width = std::max(b.Columns * b.CellWidth, group.Title.empty() ? 0 : SmallTextWidth(group.Title) + CellGap);
  b.Height = titleHeight + rows * b.CellHeight;
  return b;
}

void DrawBlock(const TBlock& b, TRawImage& sheet) {
  int y = b.Y;
  if (!b.Group->Title.empty()) {
    DrawSmallText(sheet, b.X, y + 1, b.Group->Title, SheetLabel);
    DrawHLine(sheet, y + LabelHeight, b.X, b.X + b.Width - CellGap - 1, SheetLabel);
    y += LabelHeight + 2;
  }
  for (size_t i = 0; i < b.Group->Items.size(); ++i) {
    const TSheetItem& item = b.Group->Items[i];
    const int column = static_cast<int>(i) % b.Columns;
    const int row = static_cast<int>(i) / b.Columns;
    const int cellX = b.X + column * b.CellWidth;
    const int cellY = y + row * b.CellHeight;
    const int inner = b.CellWidth - CellGap;
    int labelY = cellY;
    if (item.Image) {
      // Opaque, so that colour 0 (transparent in the game) shows as black against the grey.
      CopyOpaque(cellX + (inner - item.Image->Width()) / 2, cellY, item.Image.get(), sheet);
      labelY += item.Image->Height();
    }
    DrawSmallText(sheet, cellX + (inner - SmallTextWidth(item.Label)) / 2, labelY + 1, item.Label, SheetLabel);
  }
}

}  // namespace

TRawImagePtr ComposeContactSheet(const std::vector<TSheetGroup>& groups, int maxWidth) {
  const int usable = std::max(1, maxWidth - 2 * Margin);
  std::vector<TBlock> blocks;
  for (const TSheetGroup& g : groups)
    if (!g.Items.empty()) blocks.push_back(LayoutBlock(g, usable));
  if (blocks.empty()) return nullptr;

  // Blocks flow left to right in bands; a band is as tall as its tallest block.
  int x = Margin, y = Margin, bandHeight = 0, width = 0;
  for (TBlock& b : blocks) {
    if (x > Margin && x + b.Width > Margin + usable) {
      x = Margin;
      y += bandHeight + Margin;
      bandHeight = 0;
    }
    b.X = x;
    b.Y = y;
    x += b.Width + Margin;
    bandHeight = std::max(bandHeight, b.Height);
    width = std::max(width, b.X + b.Width + Margin);
  }
  int height = y + bandHeight + Margin;
  if (static_cast<int64_t>(width) * height > MaxSheetPixels) height = static_cast<int>(MaxSheetPixels / width);
  auto sheet = std::make_unique<TRawImage>(width, height);
  sheet->Fill(SheetBackground);
  for (const TBlock& b : blocks)
    if (b.Y < height) DrawBlock(b, *sheet);
  return sheet;
}
