#include "scenario/MapView.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "graphics/GrData.h"
#include "graphics/ImageUtils.h"
#include "graphics/TextDrawing.h"
#include "scenario/MapObject.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"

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
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The small font's height above its descender row, and where a label stands in an object picture:
// at (1, 1) from its top-left, or centred in a cell picture (graphics/TextDrawing.h's centring).
constexpr int32_t SmallFontBodyRows = 5;
constexpr int32_t LabelInset = 1;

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

// The source pixel (k X - x, k Y - y) of each screen pixel (X, Y) that falls on the picture placed at
// map-relative (x, y), with CopyObjectPicture's transparency: objects at 1/k.
void CopyObjectPictureShrunk(int64_t x, int64_t y, int32_t k, const TRawImage& source, TRawImage& dest) {
  constexpr uint8_t Transparent = 0;
  constexpr uint8_t Shadow = 4;
  const int64_t left = std::max<int64_t>(CeilDiv(x, k), 0);
  const int64_t right = std::min<int64_t>(FloorDiv(x + source.Width() - 1, k), dest.Width() - 1);
  const int64_t top = std::max<int64_t>(CeilDiv(y, k), 0);
  const int64_t bottom = std::min<int64_t>(FloorDiv(y + source.Height() - 1, k), dest.Height() - 1);
  for (int64_t row = top; row <= bottom; ++row) {
    const uint8_t* from = source.Pixels() + static_cast<size_t>(row * k - y) * static_cast<size_t>(source.Width());
    uint8_t* to = dest.Pixels() + static_cast<size_t>(row) * static_cast<size_t>(dest.Width());
    for (int64_t column = left; column <= right; ++column) {
      const uint8_t p = from[column * k - x];
      if (p != Transparent) to[column] = p == Shadow ? Transparent : p;
    }
  }
}

// Stands in for the installed pictures while objects are drawn with their labels apart: hands out the
// pictures without their label text and keeps the text and colour of the last one. Waypoint numbers
// cannot be left out of their picture; the outlined number is drawn over it in the same place.
class TLabelCatcher : public TObjectPictures {
public:
  explicit TLabelCatcher(TObjectPictures& pictures) : pictures_(pictures) {}

  std::string label;
  uint8_t colour = 0;
  bool centred = false;

  void Clear() { label.clear(); }

  TRawImage* WallPicture(int32_t group, int32_t connection) override {
    return pictures_.WallPicture(group, connection);
  }
  TRawImage* OverlayPicture(int32_t type) override { return pictures_.OverlayPicture(type); }
  TRawImage* SmudgePicture(int32_t type) override { return pictures_.SmudgePicture(type); }
  TRawImage* TerrainPicture(int32_t type) override { return pictures_.TerrainPicture(type); }
  TRawImage* StructurePicture(int32_t type, int32_t house, const std::string& text, uint8_t c) override {
    Keep(text, c, false);
    return pictures_.StructurePicture(type, house, std::string(), c);
  }
  TRawImage* UnitPicture(int32_t type, int32_t direction, int32_t house, const std::string& text, uint8_t c) override {
    Keep(text, c, false);
    return pictures_.UnitPicture(type, direction, house, std::string(), c);
  }
  TRawImage* InfantryPicture(int32_t type, int32_t direction, int32_t house, const std::string& text,
                             uint8_t c) override {
    Keep(text, c, false);
    return pictures_.InfantryPicture(type, direction, house, std::string(), c);
  }
  TRawImage* VesselPicture(int32_t type, int32_t direction, int32_t house, const std::string& text,
                           uint8_t c) override {
    Keep(text, c, false);
    return pictures_.VesselPicture(type, direction, house, std::string(), c);
  }
  TRawImage* BasePicture(TRawImage* structure, const std::string& text, uint8_t c) override {
    // The base entry's number replaces the structure's trigger name in the same place.
    Keep(text, c, false);
    return pictures_.BasePicture(structure, std::string(), c);
  }
  TRawImage* WaypointPicture(int32_t number, uint8_t c) override {
    Keep(std::to_string(number), c, true);
    return pictures_.WaypointPicture(number, c);
  }
  TRawImage* CellTriggerPicture(const std::string& text, uint8_t c) override {
    Keep(text, c, true);
    return pictures_.CellTriggerPicture(std::string(), c);
  }
  uint8_t HouseColour(int32_t house, uint8_t c) override { return pictures_.HouseColour(house, c); }
  void SwitchTheater(int32_t theater) override { pictures_.SwitchTheater(theater); }

private:
  void Keep(const std::string& text, uint8_t c, bool centre) {
    label = text;
    colour = c;
    centred = centre;
  }
  TObjectPictures& pictures_;
};

// Installs a picture source for the lifetime of the scope.
struct TPicturesScope {
  explicit TPicturesScope(TObjectPictures* pictures) : previous(SetObjectPictures(pictures)) {}
  ~TPicturesScope() { SetObjectPictures(previous); }
  TPicturesScope(const TPicturesScope&) = delete;
  TPicturesScope& operator=(const TPicturesScope&) = delete;
  TObjectPictures* previous;
};

// Magnification of a level at or above 100 %, shrinking of one below.
int32_t Magnification(int32_t percent) { return percent >= 100 ? percent / 100 : 1; }
int32_t Shrinking(int32_t percent) { return percent < 100 ? 100 / percent : 1; }

bool IsZoomLevel(int32_t percent) {
  return std::find(TMapView::ZoomLevels.begin(), TMapView::ZoomLevels.end(), percent) != TMapView::ZoomLevels.end();
}

}  // namespace

int32_t TMapView::ZoomPercent() const {
  if (Zoom) return 200;
  return IsZoomLevel(ZoomLevel) && ZoomLevel != 200 ? ZoomLevel : 100;
}

bool TMapView::SetZoomPercent(int32_t percent) {
  if (!IsZoomLevel(percent)) return false;
  Zoom = percent == 200;
  ZoomLevel = Zoom ? 100 : percent;
  return true;
}

int32_t TMapView::StepZoomLevel(int32_t percent, int32_t steps) {
  const auto at = std::find(ZoomLevels.begin(), ZoomLevels.end(), IsZoomLevel(percent) ? percent : 100);
  const int64_t index = std::clamp<int64_t>(int64_t{at - ZoomLevels.begin()} + steps, 0, ZoomLevels.size() - 1);
  return ZoomLevels[static_cast<size_t>(index)];
}

bool TMapView::ZoomAround(int32_t percent, TPoint screen) {
  if (!IsZoomLevel(percent)) return false;
  const TPoint map = ScreenToMap(screen);
  SetZoomPercent(percent);
  const TPoint now = ScreenToMap(screen);
  SetPoint(ViewOrigin, ViewOrigin.x + map.x - now.x, ViewOrigin.y + map.y - now.y);
  return true;
}

TPoint TMapView::ScreenToMap(TPoint screen) const {
  const int32_t percent = ZoomPercent();
  const int32_t up = Magnification(percent), down = Shrinking(percent);
  return TPoint{static_cast<int32_t>(ViewOrigin.x + FloorDiv(int64_t{screen.x} * down, up)),
                static_cast<int32_t>(ViewOrigin.y + FloorDiv(int64_t{screen.y} * down, up))};
}

TPoint TMapView::MapToScreen(TPoint map) const {
  const int32_t percent = ZoomPercent();
  const int32_t up = Magnification(percent), down = Shrinking(percent);
  return TPoint{static_cast<int32_t>(FloorDiv((int64_t{map.x} - ViewOrigin.x) * up, down)),
                static_cast<int32_t>(FloorDiv((int64_t{map.y} - ViewOrigin.y) * up, down))};
}

void TMapView::SetImageSize(int32_t width, int32_t height) {
  const int32_t percent = ZoomPercent();
  const int64_t up = Magnification(percent), down = Shrinking(percent);
  auto size = [&](int32_t pixels) {
    return static_cast<int32_t>(std::clamp<int64_t>((int64_t{pixels} * down + up - 1) / up, INT32_MIN, INT32_MAX));
  };
  SetPoint(ViewSize, size(width), size(height));
}

void TMapView::SetVisible(int32_t bits, bool on) {
  VisibleMask = on ? (VisibleMask | bits) : (VisibleMask & ~bits);
  ShowTriggerNames = (VisibleMask & TObjectKind::TriggerNames) != 0;
}

bool TMapView::DrawScreen(TScenario& scenario, const TScenarioView& scenarioView, const TGrData& cache) {
  const int32_t width = ViewSize.x, height = ViewSize.y;
  const int32_t percent = ZoomPercent();
  const int32_t up = Magnification(percent), down = Shrinking(percent);
  if (height < 2 || width < 0 || width > MaxViewExtent * down || height > MaxViewExtent * down) return false;

  scenario.UpdateFences();

  // The buffer only grows: a view that shrinks keeps the block and uses part of it.
  const int32_t screenWidth = static_cast<int32_t>(CeilDiv(width, down));
  const int32_t screenHeight = static_cast<int32_t>(CeilDiv(height, down));
  const int64_t needed = int64_t{screenWidth} * screenHeight * up * up;
  if (!screen_ || screen_->Capacity() < needed) {
    screen_.reset();
    screen_ = std::make_unique<TRawImage>(static_cast<int32_t>(needed), 1);
  }
  screen_->SetSize(screenWidth, screenHeight);
  shrink_ = down;

  const int64_t originX = ViewOrigin.x, originY = ViewOrigin.y;
  firstColumn_ = FloorDiv(originX, CellPixels);
  lastColumn_ = std::min<int64_t>(LastCell, FloorDiv(originX + width, CellPixels));
  firstRow_ = FloorDiv(originY, CellPixels);
  lastRow_ = std::min<int64_t>(LastCell, FloorDiv(originY + height, CellPixels));

  // Only a view that reaches off the map has pixels no tile covers.
  if (originX < 0 || originY < 0 || originX + width > MapPixels || originY + height > MapPixels) screen_->Fill(0);

  DrawGround(scenario, cache);
  DrawObjects(scenario, scenarioView.Marks());
  if (Grid) DrawGrid(scenario);
  DrawLabels();
  DrawBounds(scenario);
  if (scenarioView.BlockSelected) DrawBlock(scenario, scenarioView.BlockStart, scenarioView.BlockEnd);
  DrawFrames();
  for (int32_t f = up; f > 1; f /= 2) Magnify2x(*screen_);
  return true;
}

// The tile of template t, icon n, fetched from the cache once per drawing: a map shows a few hundred
// distinct tiles over 16384 cells. Tiles are kept by a stamp of the drawing that fetched them, so the
// table needs no clearing and no tile outlives a change of theater or cache between drawings.
const TRawImage& TMapView::GroundTile(const TGrData& cache, int32_t t, int32_t icon, int64_t* slot) {
  if (slot) *slot = -1;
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
  if (slot) *slot = tileSlot_[key];
  return *tiles_[tileSlot_[key]];
}

void TMapView::DrawGround(const TScenario& scenario, const TGrData& cache) {
  TRawImage& screen = *screen_;
  ++drawing_;
  tilesUsed_ = 0;
  if (drawing_ == 0) {  // the stamp wrapped around: forget every stamp
    std::fill(tileStamp_.begin(), tileStamp_.end(), 0);
    std::fill(shrunkStamp_.begin(), shrunkStamp_.end(), 0);
    drawing_ = 1;
  }
  if (shrink_ > 1) {
    DrawGroundShrunk(scenario, cache);
    return;
  }
  const int32_t stride = screen.Width();
  // A cell on the screen is always near the view, so its position fits an int.
  for (int32_t r = static_cast<int32_t>(std::max<int64_t>(firstRow_, 0)); r <= lastRow_; ++r) {
    const int32_t y = r * CellPixels - ViewOrigin.y;
    for (int32_t c = static_cast<int32_t>(std::max<int64_t>(firstColumn_, 0)); c <= lastColumn_; ++c) {
      // A template or icon the theater lacks comes back as a tile of colour 0: the cell is drawn black.
      const TRawImage& tile = CellTile(scenario, cache, c, r);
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

const TRawImage& TMapView::CellTile(const TScenario& scenario, const TGrData& cache, int32_t c, int32_t r,
                                    int64_t* slot) {
  const size_t cell = static_cast<size_t>(r * ScenarioMapSize + c);
  const int32_t t = scenario.Templates[cell] == NoTemplate ? 0 : scenario.Templates[cell];
  const int32_t icon = t == 0 ? (c + PlainGroundRowStep * r) % PlainGroundIcons : scenario.Icons[cell];
  return GroundTile(cache, t, icon, slot);
}

namespace {
// n rows of n bytes from a packed square into a picture of the given stride.
template <int N>
void CopyRows(const uint8_t* from, uint8_t* to, size_t stride) {
  for (int row = 0; row < N; ++row, from += N, to += stride) std::memcpy(to, from, N);
}
}  // namespace

// Below 100 %: every cell's tile is sampled at the same phase (24 is a multiple of the shrinking), so
// each cell gives (24 / k)^2 screen pixels. A tile's samples are taken once per drawing (kept by the
// tile's slot) and copied row by row.
void TMapView::DrawGroundShrunk(const TScenario& scenario, const TGrData& cache) {
  TRawImage& screen = *screen_;
  const int32_t k = shrink_, samples = CellPixels / k;
  const size_t tileBytes = static_cast<size_t>(samples) * static_cast<size_t>(samples);
  const int32_t phaseX = FloorMod(ViewOrigin.x, k), phaseY = FloorMod(ViewOrigin.y, k);
  const size_t stride = static_cast<size_t>(screen.Width());
  std::vector<uint8_t> loose(tileBytes);
  auto sample = [&](const TRawImage& tile, uint8_t* to) {
    for (int32_t j = 0; j < samples; ++j)
      for (int32_t i = 0; i < samples; ++i) {
        const int32_t sx = phaseX + i * k, sy = phaseY + j * k;
        // A tile of another size (none the cache makes) leaves colour 0 where it has no pixel.
        to[static_cast<size_t>(j * samples + i)] = sx < tile.Width() && sy < tile.Height() ? tile.At(sx, sy) : 0;
      }
  };
  for (int32_t r = static_cast<int32_t>(std::max<int64_t>(firstRow_, 0)); r <= lastRow_; ++r) {
    const int64_t top = (int64_t{r} * CellPixels + phaseY - ViewOrigin.y) / k;
    const int64_t j0 = std::max<int64_t>(0, -top), j1 = std::min<int64_t>(samples, screen.Height() - top);
    if (j0 >= j1) continue;
    for (int32_t c = static_cast<int32_t>(std::max<int64_t>(firstColumn_, 0)); c <= lastColumn_; ++c) {
      const int64_t left = (int64_t{c} * CellPixels + phaseX - ViewOrigin.x) / k;
      const int64_t i0 = std::max<int64_t>(0, -left), i1 = std::min<int64_t>(samples, screen.Width() - left);
      if (i0 >= i1) continue;
      int64_t slot = -1;
      const TRawImage& tile = CellTile(scenario, cache, c, r, &slot);
      const uint8_t* sampled = loose.data();
      if (slot < 0) {
        sample(tile, loose.data());
      } else {
        const auto at = static_cast<size_t>(slot);
        if (shrunkStamp_.size() <= at) shrunkStamp_.resize(at + 1, 0);
        if (shrunkTiles_.size() < (at + 1) * tileBytes) shrunkTiles_.resize((at + 1) * tileBytes);
        if (shrunkStamp_[at] != drawing_) {
          sample(tile, shrunkTiles_.data() + at * tileBytes);
          shrunkStamp_[at] = drawing_;
        }
        sampled = shrunkTiles_.data() + at * tileBytes;
      }
      uint8_t* to = screen.Pixels() + static_cast<size_t>(top + j0) * stride + static_cast<size_t>(left + i0);
      const uint8_t* from = sampled + static_cast<size_t>(j0 * samples + i0);
      const bool whole = i0 == 0 && i1 == samples && j0 == 0 && j1 == samples;
      // Whole cells at the two shrinkings copy rows of a known length (most of the screen).
      if (whole && samples == CellPixels / 2) {
        CopyRows<CellPixels / 2>(from, to, stride);
      } else if (whole && samples == CellPixels / 4) {
        CopyRows<CellPixels / 4>(from, to, stride);
      } else {
        for (int64_t j = j0; j < j1; ++j, from += samples, to += stride)
          std::memcpy(to, from, static_cast<size_t>(i1 - i0));
      }
    }
  }
}

void TMapView::DrawObjects(const TScenario& scenario, const TMapMarks& marks) {
  TRawImage& screen = *screen_;
  labels_.clear();
  const bool apart = shrink_ > 1 || OutlineLabels;
  TLabelCatcher catcher(ObjectPictures());
  std::optional<TPicturesScope> scope;
  if (apart) scope.emplace(&catcher);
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
    catcher.Clear();
    const TRawImage* picture = mapObject->MarkedImage(marks);
    if (!picture) continue;
    const int64_t mapX = int64_t{mapObject->X} * CellPixels - ViewOrigin.x + mapObject->OffsetX;
    const int64_t mapY = int64_t{mapObject->Y} * CellPixels - ViewOrigin.y + mapObject->OffsetY;
    if (shrink_ > 1) {
      CopyObjectPictureShrunk(mapX, mapY, shrink_, *picture, screen);
    } else {
      int x = 0, y = 0;
      if (!ToInt(mapX, x) || !ToInt(mapY, y)) continue;
      CopyObjectPicture(x, y, *picture, screen);
    }
    if (catcher.label.empty()) continue;
    // Where the picture would have its label, on the screen's scale.
    int64_t labelX = FloorDiv(mapX, shrink_) + LabelInset, labelY = FloorDiv(mapY, shrink_) + LabelInset;
    if (catcher.centred) {
      labelX = FloorDiv(mapX, shrink_) + (picture->Width() / shrink_ - SmallTextWidth(catcher.label)) / 2 + 1;
      labelY = FloorDiv(mapY, shrink_) + (picture->Height() / shrink_ - SmallFontBodyRows) / 2;
    }
    int lx = 0, ly = 0;
    if (ToInt(labelX, lx) && ToInt(labelY, ly)) labels_.push_back({lx, ly, catcher.label, catcher.colour});
  }
}

void TMapView::DrawLabels() {
  for (const TLabel& label : labels_)
    DrawSmallTextOutlined(*screen_, label.x, label.y, label.text, label.colour, LabelOutlineColour);
}

void TMapView::DrawGrid(const TScenario& scenario) {
  TRawImage& screen = *screen_;
  const uint8_t colour = scenario.Theater == SnowTheater ? SnowGridColour : GridColour;
  const int32_t dx = FloorMod(ViewOrigin.x, CellPixels), dy = FloorMod(ViewOrigin.y, CellPixels);
  // Map-relative positions of the cell corners inside the view, shown at X / k.
  const int32_t k = shrink_;
  const int64_t width = ViewSize.x, height = ViewSize.y;
  if (GridLines) {
    for (int64_t y = CellPixels - dy; y < height; y += CellPixels) HorizontalLine(screen, y / k, 0, screen.Width() - 1, colour);
    for (int64_t x = CellPixels - dx; x < width; x += CellPixels) VerticalLine(screen, x / k, 0, screen.Height() - 1, colour);
    return;
  }
  for (int64_t y = CellPixels - dy; y < height; y += CellPixels)
    for (int64_t x = CellPixels - dx; x < width; x += CellPixels)
      screen.At(static_cast<int32_t>(x / k), static_cast<int32_t>(y / k)) = colour;
}

void TMapView::DrawBounds(const TScenario& scenario) {
  TRawImage& screen = *screen_;
  const int64_t w = screen.Width(), h = screen.Height();
  const int32_t k = shrink_;
  const int64_t left = FloorDiv(int64_t{scenario.MapX} * CellPixels - ViewOrigin.x - 1, k);
  const int64_t right = FloorDiv((int64_t{scenario.MapX} + scenario.MapWidth) * CellPixels - ViewOrigin.x, k);
  const int64_t top = FloorDiv(int64_t{scenario.MapY} * CellPixels - ViewOrigin.y - 1, k);
  const int64_t bottom = FloorDiv((int64_t{scenario.MapY} + scenario.MapHeight) * CellPixels - ViewOrigin.y, k);
  VerticalLine(screen, left, 0, h - 1, BoundsColour);
  VerticalLine(screen, right, 0, h - 1, BoundsColour);
  HorizontalLine(screen, top, 0, w - 1, BoundsColour);
  HorizontalLine(screen, bottom, 0, w - 1, BoundsColour);
}

void TMapView::DrawBlock(const TScenario& scenario, TPoint start, TPoint end) {
  TRawImage& screen = *screen_;
  const uint8_t colour = scenario.Theater == SnowTheater ? SnowBlockColour : BlockColour;
  const int64_t x1 = start.x, y1 = start.y;
  const int64_t x2 = end.x, y2 = end.y;
  const int32_t k = shrink_;
  const int64_t left = FloorDiv(x1 * CellPixels - ViewOrigin.x, k);
  const int64_t right = FloorDiv((x2 + 1) * CellPixels - ViewOrigin.x - 1, k);
  const int64_t top = FloorDiv(y1 * CellPixels - ViewOrigin.y, k);
  const int64_t bottom = FloorDiv((y2 + 1) * CellPixels - ViewOrigin.y - 1, k);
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

void TMapView::DrawFrames() {
  TRawImage& screen = *screen_;
  const int32_t k = shrink_;
  const int64_t w = screen.Width(), h = screen.Height();
  for (const TFrame& f : Frames) {
    const int64_t left = FloorDiv(int64_t{f.X1} - ViewOrigin.x, k), right = FloorDiv(int64_t{f.X2} - ViewOrigin.x, k);
    const int64_t top = FloorDiv(int64_t{f.Y1} - ViewOrigin.y, k), bottom = FloorDiv(int64_t{f.Y2} - ViewOrigin.y, k);
    if (right < 0 || bottom < 0 || left >= w || top >= h) continue;
    VerticalLine(screen, left, top, bottom, f.Colour);
    VerticalLine(screen, right, top, bottom, f.Colour);
    HorizontalLine(screen, top, left, right, f.Colour);
    HorizontalLine(screen, bottom, left, right, f.Colour);
  }
}

bool TMapView::DrawRadar(const TScenario& scenario, TScenarioView& scenarioView) {
  if (ViewSize.y < 2) return false;
  scenarioView.UpdateRadar(scenario, VisibleMask);
  radar_.SetSize(ScenarioMapSize, ScenarioMapSize);
  std::memcpy(radar_.Pixels(), scenarioView.RadarImage.data(), scenarioView.RadarImage.size());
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
