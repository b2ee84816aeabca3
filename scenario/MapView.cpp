#include "scenario/MapView.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "graphics/GrData.h"
#include "graphics/ImageUtils.h"
#include "graphics/TextDrawing.h"
#include "scenario/MapObject.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"

namespace {

constexpr int32_t MapPixels = ScenarioMapSize * CellPixels;
constexpr int32_t LastCell = ScenarioMapSize - 1;
// Plain ground (template 0) shows its 16 icons in a fixed pattern over the map.
constexpr int32_t PlainGroundIcons = 16;
constexpr int32_t PlainGroundRowStep = 4;
// The templates the catalogue knows, and the icons a template's map can name.
constexpr int32_t TemplateRows = 401;
constexpr int32_t IconsPerTemplate = 256;
// Where the block's labels stand relative to its corners.
constexpr int32_t BlockLabelDx = -20;
constexpr int32_t BlockLabelAboveDy = -18;
constexpr int32_t BlockLabelBelowDy = 4;

// Division and remainder rounding down, so that views left of or above the map (negative origins)
// still put every cell at cell × 24 − origin. For the origins the editor uses (0 and above) they
// are the plain div and mod.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int32_t FloorMod(int32_t a, int32_t b) { return static_cast<int32_t>(a - FloorDiv(a, b) * b); }

// A position computed in 64 bits, or false when it does not fit the drawing functions' int (such a
// line or label lies far off any picture).
bool ToInt(int64_t v, int& out) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

void VerticalLine(TRawImage& image, int64_t x, int64_t y1, int64_t y2, uint8_t colour) {
  int ix = 0;
  if (!ToInt(x, ix)) return;
  const int64_t top = std::max<int64_t>(y1, 0), bottom = std::min<int64_t>(y2, image.Height() - 1);
  if (top > bottom) return;
  DrawVLine(image, ix, static_cast<int>(top), static_cast<int>(bottom), colour);
}

void HorizontalLine(TRawImage& image, int64_t y, int64_t x1, int64_t x2, uint8_t colour) {
  int iy = 0;
  if (!ToInt(y, iy)) return;
  const int64_t left = std::max<int64_t>(x1, 0), right = std::min<int64_t>(x2, image.Width() - 1);
  if (left > right) return;
  DrawHLine(image, iy, static_cast<int>(left), static_cast<int>(right), colour);
}

// CopyTransparent (colour 0 not drawn, the shadow colour 4 drawn as 0), written so that the compiler
// can treat many pixels at once: every destination pixel of the clipped area is read and written
// back, unchanged where the source is transparent. Objects are most of the work of a drawing.
void CopyObjectPicture(int x, int y, const TRawImage& source, TRawImage& dest) {
  constexpr uint8_t Transparent = 0;
  constexpr uint8_t Shadow = 4;
  const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + source.Width(), dest.Width());
  const int64_t bottom = std::min<int64_t>(int64_t{y} + source.Height(), dest.Height());
  if (left >= right || top >= bottom) return;
  const size_t width = static_cast<size_t>(right - left);
  for (int64_t row = top; row < bottom; ++row) {
    const uint8_t* __restrict from = source.Pixels() + static_cast<size_t>(row - y) * static_cast<size_t>(source.Width()) +
                                     static_cast<size_t>(left - x);
    uint8_t* __restrict to = dest.Pixels() + static_cast<size_t>(row) * static_cast<size_t>(dest.Width()) +
                             static_cast<size_t>(left);
    for (size_t i = 0; i < width; ++i) {
      const uint8_t p = from[i];
      const uint8_t drawn = p == Shadow ? Transparent : p;
      to[i] = p == Transparent ? to[i] : drawn;
    }
  }
}

}  // namespace

void TMapView::SetImageSize(int32_t width, int32_t height) {
  if (Zoom)
    SetPoint(ViewSize, (width + 1) / 2, (height + 1) / 2);
  else
    SetPoint(ViewSize, width, height);
}

void TMapView::SetVisible(int32_t bits, bool on) {
  VisibleMask = on ? (VisibleMask | bits) : (VisibleMask & ~bits);
  ShowTriggerNames = (VisibleMask & TObjectKind::TriggerNames) != 0;
}

bool TMapView::DrawScreen(TScenario& scenario, const TGrData& cache) {
  const int32_t width = ViewSize.x, height = ViewSize.y;
  if (height < 2 || width < 0 || width > MaxViewExtent || height > MaxViewExtent) return false;

  scenario.UpdateFences();

  // The buffer only grows: a view that shrinks keeps the block and uses part of it.
  const int64_t needed = int64_t{width} * height * (Zoom ? 4 : 1);
  if (!screen_ || screen_->Capacity() < needed) {
    screen_.reset();
    screen_ = std::make_unique<TRawImage>(static_cast<int32_t>(needed), 1);
  }
  screen_->SetSize(width, height);

  const int64_t originX = ViewOrigin.x, originY = ViewOrigin.y;
  firstColumn_ = FloorDiv(originX, CellPixels);
  lastColumn_ = std::min<int64_t>(LastCell, FloorDiv(originX + width, CellPixels));
  firstRow_ = FloorDiv(originY, CellPixels);
  lastRow_ = std::min<int64_t>(LastCell, FloorDiv(originY + height, CellPixels));

  // Only a view that reaches off the map has pixels no tile covers.
  if (originX < 0 || originY < 0 || originX + width > MapPixels || originY + height > MapPixels) screen_->Fill(0);

  DrawGround(scenario, cache);
  DrawObjects(scenario);
  if (Grid) DrawGrid(scenario);
  DrawBounds(scenario);
  if (scenario.BlockSelected) DrawBlock(scenario);
  if (Zoom) Magnify2x(*screen_);
  return true;
}

// The tile of template t, icon n, fetched from the cache once per drawing: a map shows a few hundred
// distinct tiles over 16384 cells. Tiles are kept by a stamp of the drawing that fetched them, so the
// table needs no clearing and no tile outlives a change of theater or cache between drawings.
const TRawImage& TMapView::GroundTile(const TGrData& cache, int32_t t, int32_t icon) {
  if (t < 0 || t >= TemplateRows || icon < 0 || icon >= IconsPerTemplate) {
    // Not a template or icon the cache can hold: its own answer (a tile of colour 0), not kept.
    cache.GetTemplateBin(t, icon, tile_);
    return tile_;
  }
  const size_t key = static_cast<size_t>(t) * IconsPerTemplate + static_cast<size_t>(icon);
  if (tileStamp_.empty()) {
    tileStamp_.assign(static_cast<size_t>(TemplateRows) * IconsPerTemplate, 0);
    tileSlot_.assign(tileStamp_.size(), 0);
  }
  if (tileStamp_[key] != drawing_) {
    if (tilesUsed_ == tiles_.size()) tiles_.push_back(std::make_unique<TRawImage>(CellPixels, CellPixels));
    TRawImage& tile = *tiles_[tilesUsed_];
    cache.GetTemplateBin(t, icon, tile);
    tileSlot_[key] = static_cast<uint32_t>(tilesUsed_++);
    tileStamp_[key] = drawing_;
  }
  return *tiles_[tileSlot_[key]];
}

void TMapView::DrawGround(const TScenario& scenario, const TGrData& cache) {
  TRawImage& screen = *screen_;
  ++drawing_;
  tilesUsed_ = 0;
  if (drawing_ == 0) {  // the stamp wrapped around: forget every stamp
    std::fill(tileStamp_.begin(), tileStamp_.end(), 0);
    drawing_ = 1;
  }
  const int32_t stride = screen.Width();
  // A cell on the screen is always near the view, so its position fits an int.
  for (int32_t r = static_cast<int32_t>(std::max<int64_t>(firstRow_, 0)); r <= lastRow_; ++r) {
    const int32_t y = r * CellPixels - ViewOrigin.y;
    for (int32_t c = static_cast<int32_t>(std::max<int64_t>(firstColumn_, 0)); c <= lastColumn_; ++c) {
      const size_t cell = static_cast<size_t>(r * ScenarioMapSize + c);
      const int32_t t = scenario.Templates[cell] == NoTemplate ? 0 : scenario.Templates[cell];
      const int32_t icon = t == 0 ? (c + PlainGroundRowStep * r) % PlainGroundIcons : scenario.Icons[cell];
      // A template or icon the theater lacks comes back as a tile of colour 0: the cell is drawn black.
      const TRawImage& tile = GroundTile(cache, t, icon);
      const int32_t x = c * CellPixels - ViewOrigin.x;
      if (x >= 0 && y >= 0 && x + CellPixels <= stride && y + CellPixels <= screen.Height() &&
          tile.Width() == CellPixels && tile.Height() == CellPixels) {
        // Most tiles lie wholly inside the picture: rows of a known length copy fastest.
        const uint8_t* from = tile.Pixels();
        uint8_t* to = screen.Pixels() + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x);
        for (int32_t row = 0; row < CellPixels; ++row, from += CellPixels, to += stride)
          std::memcpy(to, from, CellPixels);
      } else {
        CopyOpaque(x, y, &tile, screen);
      }
    }
  }
}

void TMapView::DrawObjects(const TScenario& scenario) {
  TRawImage& screen = *screen_;
  int32_t index = -1;
  while (const TIniObject* object = scenario.NextObject(VisibleMask, index)) {
    // Team types and triggers share the kind mask but are not drawn.
    const auto* mapObject = dynamic_cast<const TMapObject*>(object);
    if (!mapObject) continue;
    // The footprint decides, before the picture is fetched; a picture that reaches out of the view is
    // clipped by the copy.
    if (mapObject->X > lastColumn_ || int64_t{mapObject->X} + mapObject->SpanX < firstColumn_ ||
        mapObject->Y > lastRow_ || int64_t{mapObject->Y} + mapObject->SpanY < firstRow_)
      continue;
    const TRawImage* picture = mapObject->GetImage();
    if (!picture) continue;
    int x = 0, y = 0;
    if (!ToInt(int64_t{mapObject->X} * CellPixels - ViewOrigin.x + mapObject->OffsetX, x) ||
        !ToInt(int64_t{mapObject->Y} * CellPixels - ViewOrigin.y + mapObject->OffsetY, y))
      continue;
    CopyObjectPicture(x, y, *picture, screen);
  }
}

void TMapView::DrawGrid(const TScenario& scenario) {
  TRawImage& screen = *screen_;
  const uint8_t colour = scenario.Theater == SnowTheater ? SnowGridColour : GridColour;
  const int32_t dx = FloorMod(ViewOrigin.x, CellPixels), dy = FloorMod(ViewOrigin.y, CellPixels);
  for (int32_t y = CellPixels - dy; y < screen.Height(); y += CellPixels)
    for (int32_t x = CellPixels - dx; x < screen.Width(); x += CellPixels) screen.At(x, y) = colour;
}

void TMapView::DrawBounds(const TScenario& scenario) {
  TRawImage& screen = *screen_;
  const int64_t w = screen.Width(), h = screen.Height();
  const int64_t left = int64_t{scenario.MapX} * CellPixels - ViewOrigin.x - 1;
  const int64_t right = (int64_t{scenario.MapX} + scenario.MapWidth) * CellPixels - ViewOrigin.x;
  const int64_t top = int64_t{scenario.MapY} * CellPixels - ViewOrigin.y - 1;
  const int64_t bottom = (int64_t{scenario.MapY} + scenario.MapHeight) * CellPixels - ViewOrigin.y;
  VerticalLine(screen, left, 0, h - 1, BoundsColour);
  VerticalLine(screen, right, 0, h - 1, BoundsColour);
  HorizontalLine(screen, top, 0, w - 1, BoundsColour);
  HorizontalLine(screen, bottom, 0, w - 1, BoundsColour);
}

void TMapView::DrawBlock(const TScenario& scenario) {
  TRawImage& screen = *screen_;
  const uint8_t colour = scenario.Theater == SnowTheater ? SnowBlockColour : BlockColour;
  const int64_t x1 = scenario.BlockStart.x, y1 = scenario.BlockStart.y;
  const int64_t x2 = scenario.BlockEnd.x, y2 = scenario.BlockEnd.y;
  const int64_t left = x1 * CellPixels - ViewOrigin.x;
  const int64_t right = (x2 + 1) * CellPixels - ViewOrigin.x - 1;
  const int64_t top = y1 * CellPixels - ViewOrigin.y;
  const int64_t bottom = (y2 + 1) * CellPixels - ViewOrigin.y - 1;
  VerticalLine(screen, left, top, bottom, colour);
  VerticalLine(screen, right, top, bottom, colour);
  HorizontalLine(screen, top, left, right, colour);
  HorizontalLine(screen, bottom, left, right, colour);

  const std::string size = " (" + std::to_string(x2 - x1 + 1) + ":" + std::to_string(y2 - y1 + 1) + ")";
  int x = 0, y = 0;
  if (ToInt(left + BlockLabelDx, x) && ToInt(top + BlockLabelAboveDy, y))
    DrawText(screen, x, y, std::to_string(x1) + ":" + std::to_string(y1) + size, colour);
  if (ToInt(right + BlockLabelDx, x) && ToInt(bottom + BlockLabelBelowDy, y))
    DrawText(screen, x, y, std::to_string(x2) + ":" + std::to_string(y2) + size, colour);
}

bool TMapView::DrawRadar(TScenario& scenario) {
  if (ViewSize.y < 2) return false;
  scenario.UpdateRadar();
  radar_.SetSize(ScenarioMapSize, ScenarioMapSize);
  std::memcpy(radar_.Pixels(), scenario.RadarImage.data(), scenario.RadarImage.size());
  const int64_t left = FloorDiv(ViewOrigin.x, CellPixels);
  const int64_t top = FloorDiv(ViewOrigin.y, CellPixels);
  const int64_t right = FloorDiv(int64_t{ViewOrigin.x} + ViewSize.x - 1, CellPixels);
  const int64_t bottom = FloorDiv(int64_t{ViewOrigin.y} + ViewSize.y - 1, CellPixels);
  VerticalLine(radar_, left, top, bottom, RadarViewColour);
  VerticalLine(radar_, right, top, bottom, RadarViewColour);
  HorizontalLine(radar_, top, left, right, RadarViewColour);
  HorizontalLine(radar_, bottom, left, right, RadarViewColour);
  return true;
}
