// TScenarioView: its radar, the 128 x 128 overview picture, one palette index per cell.

#include <algorithm>
#include <cstdint>

#include "catalogue/MapObjectTypes.h"
#include "scenario/MapObject.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"

namespace {

constexpr uint8_t RadarBackground = 0;
constexpr uint8_t RadarFrameColour = 15;

// Writes one radar cell, ignoring cells off the picture. The map rectangle keeps the frame inside
// the picture, but the rectangle's fields are public and the picture must never be overrun.
void PutRadarCell(std::array<uint8_t, MapCellCount>& image, int64_t x, int64_t y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= ScenarioMapSize || y >= ScenarioMapSize) return;
  image[static_cast<size_t>(y * ScenarioMapSize + x)] = colour;
}

// A row or column number limited to the map's -1..128, so that loops over it stay short.
int32_t ClipToMap(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -1, ScenarioMapSize)); }

}  // namespace

TScenarioView::TScenarioView(const TScenario& scenario) {
  SetPoint(ViewOrigin, scenario.MapX * CellPixels, scenario.MapY * CellPixels);
}

void TScenarioView::ClearSelections() {
  SelectedWaypoint = -1;
  SelectedCellTrigger.clear();
}

bool TScenarioView::UpdateRadar(const TScenario& s, int32_t mask) {
  if (!RadarDirty && mask == RadarLayers && s.RadarRevision == RadarRevision) return false;
  const TMapMarks marks = Marks();

  RadarImage.fill(RadarBackground);

  // The playable rectangle and its frame, clipped to the map so that odd field values cannot index
  // outside it (computed wide: the fields are public).
  const int64_t frameLeft = int64_t{s.MapX} - 1, frameRight = int64_t{s.MapX} + s.MapWidth;
  const int64_t frameTop = int64_t{s.MapY} - 1, frameBottom = int64_t{s.MapY} + s.MapHeight;
  const int64_t lastCell = ScenarioMapSize - 1;
  const int64_t left = std::max<int64_t>(frameLeft + 1, 0);
  const int64_t top = std::max<int64_t>(frameTop + 1, 0);
  const int64_t right = std::min<int64_t>(frameRight - 1, lastCell);
  const int64_t bottom = std::min<int64_t>(frameBottom - 1, lastCell);

  for (int64_t y = top; y <= bottom; ++y) {
    for (int64_t x = left; x <= right; ++x) {
      const size_t cell = static_cast<size_t>(y * ScenarioMapSize + x);
      const int32_t t = s.Templates[cell] == NoTemplate ? 0 : s.Templates[cell];
      RadarImage[cell] = static_cast<uint8_t>(TemplateTypes.RadarColor(t));
    }
  }

  // Objects in list order, so that later ones paint over earlier ones. Team types and triggers share
  // the kind mask but are not map objects; they have no place on the radar.
  int32_t index = -1;
  while (const TIniObject* object = s.NextObject(mask, index)) {
    const auto* mapObject = dynamic_cast<const TMapObject*>(object);
    if (!mapObject) continue;
    uint8_t colour = 0;
    if (!mapObject->GetRadarColor(colour, marks)) continue;
    const int64_t x0 = std::max<int64_t>(mapObject->X, left);
    const int64_t x1 = std::min<int64_t>(int64_t{mapObject->X} + mapObject->SpanX, right);
    const int64_t y0 = std::max<int64_t>(mapObject->Y, top);
    const int64_t y1 = std::min<int64_t>(int64_t{mapObject->Y} + mapObject->SpanY, bottom);
    for (int64_t y = y0; y <= y1; ++y)
      for (int64_t x = x0; x <= x1; ++x) RadarImage[static_cast<size_t>(y * ScenarioMapSize + x)] = colour;
  }

  // A one-cell frame around the rectangle.
  for (int32_t y = ClipToMap(frameTop); y <= ClipToMap(frameBottom); ++y) {
    PutRadarCell(RadarImage, frameLeft, y, RadarFrameColour);
    PutRadarCell(RadarImage, frameRight, y, RadarFrameColour);
  }
  for (int32_t x = ClipToMap(frameLeft); x <= ClipToMap(frameRight); ++x) {
    PutRadarCell(RadarImage, x, frameTop, RadarFrameColour);
    PutRadarCell(RadarImage, x, frameBottom, RadarFrameColour);
  }

  RadarLayers = mask;
  RadarRevision = s.RadarRevision;
  RadarDirty = false;
  return true;
}
