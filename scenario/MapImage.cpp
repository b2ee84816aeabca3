/*
 * Builds map-picture options for the whole map or for a block of cells, and composes the picture
 * by configuring a TMapView from those options and drawing the scenario through it.
 */
#include "scenario/MapImage.h"

#include <algorithm>

#include "scenario/MapObject.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"

namespace {

constexpr int32_t MapPixels = ScenarioMapSize * CellPixels;

}  // namespace

TMapImageOptions WholeMapImage(int32_t layers) {
  TMapImageOptions o;
  o.Layers = layers;
  o.Width = MapPixels;
  o.Height = MapPixels;
  return o;
}

bool BlockMapImage(int32_t layers, int32_t x1, int32_t y1, int32_t x2, int32_t y2, TMapImageOptions& options) {
  // Corners are sorted and clipped. For example, (5, 2) and (3, 4) give cells 3..5 by 2..4, so X
  // is 72, Y is 48, and Width and Height are 72. A block lying wholly left of the map ends with
  // right below left and is refused.
  const int32_t left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), ScenarioMapSize - 1);
  const int32_t top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), ScenarioMapSize - 1);
  if (left > right || top > bottom) return false;
  options = TMapImageOptions();
  options.Layers = layers;
  options.X = left * CellPixels;
  options.Y = top * CellPixels;
  options.Width = (right - left + 1) * CellPixels;
  options.Height = (bottom - top + 1) * CellPixels;
  return true;
}

const TRawImage* ComposeMapImage(TMapView& view, TScenario& scenario, const TGrData& cache,
                                 const TMapImageOptions& options, const TMapMarks& marks) {
  // Put back what the drawing borrows, however it ends.
  struct TRestore {
    // Captured on construction and restored by the destructor, so the early null returns also put
    // the switch back.
    bool triggerNames = ShowTriggerNames;
    ~TRestore() { ShowTriggerNames = triggerNames; }
  } restore;
  TScenarioView drawn;
  drawn.SelectedWaypoint = marks.Waypoint;
  drawn.SelectedCellTrigger = marks.CellTrigger;
  // Clearing first makes the layers exactly options.Layers rather than adding them to the view's
  // earlier mask.
  view.VisibleMask = 0;
  view.SetVisible(options.Layers, true);
  SetPoint(view.ViewOrigin, options.X, options.Y);
  SetPoint(view.ViewSize, options.Width, options.Height);
  // Setting Zoom forces 200 %; a percent that is not a zoom level makes SetZoomPercent fail, and
  // nothing is drawn.
  if (!view.SetZoomPercent(options.Zoom ? 200 : options.ZoomPercent)) return nullptr;
  view.Grid = options.Grid;
  view.GridLines = options.GridLines;
  view.OutlineLabels = options.OutlineLabels;
  if (!view.DrawScreen(scenario, drawn, cache)) return nullptr;
  return view.ScreenBuffer();
}
