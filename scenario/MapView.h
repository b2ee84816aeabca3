#pragma once
// TMapView: the view state of the editor's map window and the pictures composed from it, without a
// window. The editor window keeps one, moves it with its scroll bars and shows its pictures; the
// command-line renderer uses one to write whole maps.
//
// DrawScreen composes the part of a scenario the view shows into ScreenBuffer, an 8-bit picture in
// the image cache's palette: the terrain tiles, the visible objects in drawing order, grid dots,
// the map bounds, the block selection with its labels, and the 2x magnification when zoomed.
// DrawRadar composes the scenario's radar picture with the view's rectangle on it.
//
// Geometry: the map is 128 x 128 cells of 24 x 24 map pixels. ViewOrigin is the map pixel at the
// top-left of the view, ViewSize its size in map pixels; zoomed, each map pixel is 2 x 2 screen
// pixels, so the composed picture is twice ViewSize. Views that reach beyond the map (or start left
// of or above it) are drawn too: the area off the map is colour 0.
//
// The view reads the scenario (UpdateFences and UpdateRadar update its derived state) and the image
// cache; it changes nothing else of either. Pictures come from the objects' GetImage, i.e. from the
// installed TObjectPictures.

#include <cstdint>
#include <vector>

#include "core/TextUtil.h"
#include "graphics/RawImage.h"

class TGrData;
class TScenario;

class TMapView {
public:
  // Object kinds drawn at start: every map object kind and the trigger-name bit.
  static constexpr int32_t DefaultVisibleMask = 0x13FF;
  // The largest view (in map pixels, each way) that DrawScreen composes.
  static constexpr int32_t MaxViewExtent = 4096;
  // Colours of what the view draws over the map.
  static constexpr uint8_t GridColour = 15;
  static constexpr uint8_t SnowGridColour = 0;
  static constexpr uint8_t BoundsColour = 5;
  static constexpr uint8_t BlockColour = 208;
  static constexpr uint8_t SnowBlockColour = 0;
  static constexpr uint8_t RadarViewColour = 15;
  // The theater whose grid dots and block are drawn in colour 0.
  static constexpr int32_t SnowTheater = 1;

  TPoint ViewOrigin{0, 0};
  TPoint ViewSize{0, 0};
  bool Zoom = false;
  bool Grid = false;
  // Object kinds drawn (kind bits), plus bit 4096 mirroring the trigger-name switch (SetVisible).
  // A scenario shown in this view is constructed with a reference to it as its layer mask, so that
  // its radar follows the same kinds.
  int32_t VisibleMask = DefaultVisibleMask;

  // ViewSize from the size of the picture control: the size itself, or ((w + 1) div 2, (h + 1) div 2)
  // when zoomed.
  void SetImageSize(int32_t width, int32_t height);

  // Adds (on) or removes (off) kind bits of VisibleMask, then sets the program-wide trigger-name
  // switch (ShowTriggerNames) from bit 4096.
  void SetVisible(int32_t bits, bool on);

  // Composes the view of `scenario` into ScreenBuffer: UpdateFences, the buffer grown to the view
  // (never shrunk), ground, objects, grid, map bounds, block selection, magnification. False, with
  // nothing drawn and the buffer unchanged, when the view height is below 2 or a dimension is
  // negative or beyond MaxViewExtent. The cache's current theater is used as it is (loading a
  // scenario switches it).
  bool DrawScreen(TScenario& scenario, const TGrData& cache);

  // Composes RadarPicture: the scenario's radar picture (UpdateRadar first, with the scenario's own
  // layer mask) and the view rectangle in colour 15. False, with RadarPicture unchanged, when the view
  // height is below 2.
  bool DrawRadar(TScenario& scenario);

  // The last composed pictures (none before the first DrawScreen). The buffer's Width and Height are
  // those of the last picture; its capacity is that of the largest view so far.
  TRawImage* ScreenBuffer() { return screen_.get(); }
  const TRawImage* ScreenBuffer() const { return screen_.get(); }
  TRawImage& RadarPicture() { return radar_; }
  const TRawImage& RadarPicture() const { return radar_; }

private:
  void DrawGround(const TScenario& scenario, const TGrData& cache);
  const TRawImage& GroundTile(const TGrData& cache, int32_t t, int32_t icon);
  void DrawObjects(const TScenario& scenario);
  void DrawGrid(const TScenario& scenario);
  void DrawBounds(const TScenario& scenario);
  void DrawBlock(const TScenario& scenario);

  // The visible cell range of the view being drawn (the last ones limited to 127, the first ones
  // negative for a view that starts left of or above the map).
  int64_t firstColumn_ = 0, lastColumn_ = 0, firstRow_ = 0, lastRow_ = 0;

  TRawImagePtr screen_;
  TRawImage tile_{24, 24};
  // The tiles fetched during the current drawing (GroundTile): per template and icon, the drawing
  // that fetched it and its slot in tiles_.
  uint32_t drawing_ = 0;
  std::vector<uint32_t> tileStamp_;
  std::vector<uint32_t> tileSlot_;
  std::vector<TRawImagePtr> tiles_;
  size_t tilesUsed_ = 0;
  TRawImage radar_{128, 128};
};
