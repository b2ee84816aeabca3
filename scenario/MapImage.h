#pragma once
// A picture of a scenario's map as the editor's map view composes it, for files: the whole map or a
// part of it, with chosen layers, without the editor's block selection. velkor-tool render and the
// editor's image export both draw through it, so that the same options give the same picture.

#include <cstdint>

#include "scenario/MapObject.h"
#include "scenario/MapView.h"

class TGrData;
class TRawImage;
class TScenario;

struct TMapImageOptions {
  // Visible kinds (TObjectKind bits), with 4096 for the trigger names on the object pictures.
  int32_t Layers = TMapView::DefaultVisibleMask;
  bool Grid = false;
  bool GridLines = false;
  bool OutlineLabels = false;
  // 200 % when set; otherwise ZoomPercent (one of TMapView::ZoomLevels).
  bool Zoom = false;
  int32_t ZoomPercent = 100;
  // The part of the map in map pixels: top-left and size (at most TMapView::MaxViewExtent each way).
  int32_t X = 0, Y = 0;
  int32_t Width = TMapView::MaxViewExtent, Height = TMapView::MaxViewExtent;
};

// The whole map: 3072 x 3072 map pixels from the top-left.
TMapImageOptions WholeMapImage(int32_t layers);
// The cells from (x1, y1) to (x2, y2), corners in any order, clipped to the map; false when nothing
// of it is on the map.
bool BlockMapImage(int32_t layers, int32_t x1, int32_t y1, int32_t x2, int32_t y2, TMapImageOptions& options);

// Composes the picture with `view` (its settings are replaced by the options') and returns it (the
// view's ScreenBuffer), or null when the view cannot be drawn (see TMapView::DrawScreen) or the zoom
// is no level. No block is drawn; waypoints and cell triggers are highlighted as `marks` say. The
// program-wide trigger-name switch follows the layers while drawing and is put back afterwards.
const TRawImage* ComposeMapImage(TMapView& view, TScenario& scenario, const TGrData& cache,
                                 const TMapImageOptions& options, const TMapMarks& marks = TMapMarks());
