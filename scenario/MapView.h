#pragma once
// TMapView: the view state of the editor's map window and the pictures composed from it, without a
// window. The editor window keeps one, moves it with its scroll bars and shows its pictures; the
// command-line renderer uses one to write whole maps.
//
// DrawScreen composes the part of a scenario the view shows into ScreenBuffer, an 8-bit picture in
// the image cache's palette: the terrain tiles, the visible objects in drawing order (highlighted as
// the scenario's TScenarioView marks them), grid dots, the map bounds, the block selected in the
// TScenarioView with its labels, the frames, and the zoom level's scaling.
// DrawRadar composes the radar picture kept in the scenario's TScenarioView with the view's rectangle
// on it.
//
// Geometry: the map is 128 x 128 cells of 24 x 24 map pixels. ViewOrigin is the map pixel at the
// top-left of the view, ViewSize its size in map pixels. At a zoom level of 200 % or 400 % each map
// pixel is a square of 2 x 2 or 4 x 4 screen pixels (the picture is composed at 100 % and magnified,
// grid, bounds and block included). At 50 % or 25 % screen pixel (X, Y) shows map pixel
// (ViewOrigin.x + kX, ViewOrigin.y + kY), k = 2 or 4, of the ground and the objects, and the picture
// is ViewSize / k rounded up; the grid, the bounds, the block and the labels are drawn over it at the
// screen's scale so that they stay visible and readable. Views that reach beyond the map (or start left
// of or above it) are drawn too: the area off the map is colour 0.
//
// Labels (waypoint numbers, base-plan numbers, trigger names) are part of the object pictures at
// 100 % and above; below 100 %, and at every level with OutlineLabels, they are drawn after the
// objects in outlined text (graphics/TextDrawing.h) at the places the pictures would have them.
//
// The view reads the scenario (UpdateFences updates its derived state) and the image cache; it changes
// nothing else of either. Pictures come from the objects' GetImage, i.e. from the
// installed TObjectPictures.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TextUtil.h"
#include "graphics/RawImage.h"

class TGrData;
class TScenario;
struct TMapMarks;
struct TScenarioView;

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
  // The frames around selected objects, and the box a selection is drawn with.
  static constexpr uint8_t SelectionColour = 248;  // yellow
  static constexpr uint8_t SelectBoxColour = 15;
  // The colour around outlined labels.
  static constexpr uint8_t LabelOutlineColour = 0;
  // The theater whose grid dots and block are drawn in colour 0.
  static constexpr int32_t SnowTheater = 1;
  // The zoom levels in percent, smallest first.
  static constexpr std::array<int32_t, 5> ZoomLevels{25, 50, 100, 200, 400};

  TPoint ViewOrigin{0, 0};
  TPoint ViewSize{0, 0};
  // The classic zoom switch: 200 % while set (the Z button and its key toggle it).
  bool Zoom = false;
  // The level while Zoom is off: 25, 50, 100 or 400 (anything else counts as 100). SetZoomPercent
  // keeps the two in step.
  int32_t ZoomLevel = 100;
  bool Grid = false;
  // With Grid: full lines along the cells' top and left edges instead of a dot at their corners.
  bool GridLines = false;
  // Labels in outlined text at every level (below 100 % they always are).
  bool OutlineLabels = false;
  // Object kinds drawn (kind bits), plus bit 4096 mirroring the trigger-name switch (SetVisible); the
  // radar shows the same kinds.
  int32_t VisibleMask = DefaultVisibleMask;

  // Rectangles framed over the picture after the objects (the editor's selection): map pixels,
  // corners included, each drawn with its colour. Empty for a plain picture of the map.
  struct TFrame {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    uint8_t Colour = SelectionColour;
  };
  std::vector<TFrame> Frames;

  // The zoom level in percent: 200 while Zoom is set, otherwise ZoomLevel (100 when it is no level).
  int32_t ZoomPercent() const;
  // Sets the level (Zoom for 200, ZoomLevel for the others); false, with nothing changed, for a
  // percentage that is not one of ZoomLevels.
  bool SetZoomPercent(int32_t percent);
  // The level `steps` places above (positive) or below (negative) `percent` in ZoomLevels, held at
  // the first and last; a percentage that is no level counts as 100.
  static int32_t StepZoomLevel(int32_t percent, int32_t steps);
  // Sets the level and moves ViewOrigin so that the map pixel under screen pixel `screen` of the
  // picture stays under it (zooming around the pointer). ViewSize follows with SetImageSize. False,
  // with nothing changed, for a percentage that is not a level.
  bool ZoomAround(int32_t percent, TPoint screen);

  // The map pixel shown at screen pixel `screen` of the composed picture (positions left of or above
  // the picture included), and the screen pixel whose area holds map pixel `map` (the top-left one of
  // its square when magnified).
  TPoint ScreenToMap(TPoint screen) const;
  TPoint MapToScreen(TPoint map) const;

  // ViewSize from the size of the picture control at the zoom level: ((w + f - 1) div f, ...) at
  // f = 2 or 4 times magnification, the size itself at 100 %, and k times it at 1/k.
  void SetImageSize(int32_t width, int32_t height);

  // Adds (on) or removes (off) kind bits of VisibleMask, then sets the program-wide trigger-name
  // switch (ShowTriggerNames) from bit 4096.
  void SetVisible(int32_t bits, bool on);

  // Composes the view of `scenario` into ScreenBuffer: UpdateFences, the buffer grown to the view
  // (never shrunk), ground, objects (with the marks of `scenarioView`), grid, map bounds, the block
  // of `scenarioView` when one is selected, magnification. ViewOrigin is this view's own. False, with
  // nothing drawn and the buffer unchanged, when the view height is below 2 or a dimension is
  // negative or beyond MaxViewExtent (beyond MaxViewExtent x k at 1/k). The cache's current theater
  // is used as it is (loading a scenario switches it).
  bool DrawScreen(TScenario& scenario, const TScenarioView& scenarioView, const TGrData& cache);

  // Composes RadarPicture: the radar picture of `scenarioView` (its UpdateRadar first, with
  // VisibleMask) and the view rectangle in colour 15. False, with RadarPicture unchanged, when the
  // view height is below 2.
  bool DrawRadar(const TScenario& scenario, TScenarioView& scenarioView);

  // The last composed pictures (none before the first DrawScreen). The buffer's Width and Height are
  // those of the last picture; its capacity is that of the largest view so far.
  TRawImage* ScreenBuffer() { return screen_.get(); }
  const TRawImage* ScreenBuffer() const { return screen_.get(); }
  TRawImage& RadarPicture() { return radar_; }
  const TRawImage& RadarPicture() const { return radar_; }

private:
  void DrawGround(const TScenario& scenario, const TGrData& cache);
  // The tile, and with `slot` its slot among the drawing's tiles (-1: a tile that is not kept).
  const TRawImage& GroundTile(const TGrData& cache, int32_t t, int32_t icon, int64_t* slot = nullptr);
  const TRawImage& CellTile(const TScenario& scenario, const TGrData& cache, int32_t c, int32_t r,
                            int64_t* slot = nullptr);
  void DrawGroundShrunk(const TScenario& scenario, const TGrData& cache);
  void DrawObjects(const TScenario& scenario, const TMapMarks& marks);
  void DrawLabels();
  void DrawGrid(const TScenario& scenario);
  void DrawBounds(const TScenario& scenario);
  void DrawBlock(const TScenario& scenario, TPoint start, TPoint end);
  void DrawFrames();

  // The visible cell range of the view being drawn (the last ones limited to 127, the first ones
  // negative for a view that starts left of or above the map).
  int64_t firstColumn_ = 0, lastColumn_ = 0, firstRow_ = 0, lastRow_ = 0;
  // The drawing's scale below 100 %: screen pixel X shows map pixel ViewOrigin.x + shrink_ X.
  int32_t shrink_ = 1;

  // Labels taken out of the object pictures, drawn over the picture after the objects.
  struct TLabel {
    int x, y;
    std::string text;
    uint8_t colour;
  };
  std::vector<TLabel> labels_;

  TRawImagePtr screen_;
  TRawImage tile_{24, 24};
  // The tiles fetched during the current drawing (GroundTile): per template and icon, the drawing
  // that fetched it and its slot in tiles_.
  uint32_t drawing_ = 0;
  std::vector<uint32_t> tileStamp_;
  std::vector<uint32_t> tileSlot_;
  std::vector<TRawImagePtr> tiles_;
  size_t tilesUsed_ = 0;
  // Below 100 %: the samples of each slot's tile, taken in the drawing stamped.
  std::vector<uint32_t> shrunkStamp_;
  std::vector<uint8_t> shrunkTiles_;
  TRawImage radar_{128, 128};
};
