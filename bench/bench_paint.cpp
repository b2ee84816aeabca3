// How the map control's 8-bit picture could reach a 32-bit window surface fastest, measured without
// a window: a 1920 x 1080 view of the busy map composed at each zoom level, then brought to a
// 1920 x 1080 RGB32 surface by
//   paint/convert_full:  a palette lookup of every pixel (what the control does on each repaint);
//   paint/indexed8_draw: QPainter::drawImage of an Indexed8 QImage with the palette as colour table
//                        (Qt's own conversion);
//   paint/changed_rows:  the rows that differ from the last picture (memcmp per row) converted only;
//                        one row of cells (24 rows) changed, as after an edit;
//   paint/scroll_blit:   a view move by one cell down: the surface's rows moved up (memmove) and the
//                        24 new rows converted.
// render/view_1080p_zoom/N composes the view that fills 1920 x 1080 screen pixels at N %.
//
// No figure: these guide the window's repaint (bench/README.md has the results).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstring>
#include <vector>

#include "bench/BusyMap.h"
#include "graphics/Palette.h"
#include "scenario/MapView.h"
#include "scenario/ScenarioView.h"

namespace {

constexpr int Width = 1920, Height = 1080, CellRows = 24;

const TRgbPalette& Rgb() {
  static const TRgbPalette rgb = RgbPalette(GamePalette);
  return rgb;
}

void ConvertRows(const uint8_t* indices, QImage& surface, int first, int count) {
  const TRgbPalette& rgb = Rgb();
  for (int y = first; y < first + count; ++y) {
    const uint8_t* in = indices + static_cast<size_t>(y) * Width;
    auto* out = reinterpret_cast<uint32_t*>(surface.scanLine(y));
    for (int x = 0; x < Width; ++x) out[x] = rgb[in[x]];
  }
}

// The 1920 x 1080 picture of the busy map at 100 %.
const std::vector<uint8_t>& Picture() {
  static std::vector<uint8_t> pixels = [] {
    std::vector<uint8_t> p;
    TBusyMap& map = BusyMap();
    if (!map.ok()) return p;
    TMapView view;
    SetPoint(view.ViewOrigin, 600, 700);
    view.SetImageSize(Width, Height);
    const TScenarioView shown(map.scenario());
    if (view.DrawScreen(map.scenario(), shown, map.cache()))
      p.assign(view.ScreenBuffer()->Pixels(), view.ScreenBuffer()->Pixels() + view.ScreenBuffer()->Size());
    return p;
  }();
  return pixels;
}

bool Ready(benchmark::State& state) {
  if (Picture().size() == static_cast<size_t>(Width) * Height) return true;
  state.SkipWithError("the busy map cannot be drawn");
  return false;
}

void convert_full(benchmark::State& state) {
  if (!Ready(state)) return;
  QImage surface(Width, Height, QImage::Format_RGB32);
  for (auto _ : state) {
    ConvertRows(Picture().data(), surface, 0, Height);
    benchmark::DoNotOptimize(surface.bits());
  }
}
BENCHMARK(convert_full)->Name("paint/convert_full")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void indexed8_draw(benchmark::State& state) {
  if (!Ready(state)) return;
  QImage surface(Width, Height, QImage::Format_RGB32);
  QImage indexed(Width, Height, QImage::Format_Indexed8);
  indexed.setColorTable(QList<QRgb>(Rgb().begin(), Rgb().end()));
  for (auto _ : state) {
    // The control's copy of the picture, then Qt converts while drawing.
    for (int y = 0; y < Height; ++y) std::memcpy(indexed.scanLine(y), Picture().data() + static_cast<size_t>(y) * Width, Width);
    QPainter p(&surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, indexed);
    p.end();
    benchmark::DoNotOptimize(surface.bits());
  }
}
BENCHMARK(indexed8_draw)->Name("paint/indexed8_draw")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void changed_rows(benchmark::State& state) {
  if (!Ready(state)) return;
  QImage surface(Width, Height, QImage::Format_RGB32);
  std::vector<uint8_t> last = Picture(), next = Picture();
  ConvertRows(last.data(), surface, 0, Height);
  int round = 0;
  for (auto _ : state) {
    // One row of cells changes colour; the picture before is the last one shown.
    const int top = (round++ % (Height / CellRows)) * CellRows;
    for (int y = top; y < top + CellRows; ++y)
      for (int x = 0; x < Width; ++x) next[static_cast<size_t>(y) * Width + x] ^= 1;
    for (int y = 0; y < Height; ++y) {
      const size_t at = static_cast<size_t>(y) * Width;
      if (std::memcmp(last.data() + at, next.data() + at, Width) == 0) continue;
      ConvertRows(next.data(), surface, y, 1);
      std::memcpy(last.data() + at, next.data() + at, Width);
    }
    benchmark::DoNotOptimize(surface.bits());
  }
}
BENCHMARK(changed_rows)->Name("paint/changed_rows")->Unit(benchmark::kMillisecond);

void scroll_blit(benchmark::State& state) {
  if (!Ready(state)) return;
  QImage surface(Width, Height, QImage::Format_RGB32);
  ConvertRows(Picture().data(), surface, 0, Height);
  for (auto _ : state) {
    const qsizetype stride = surface.bytesPerLine();
    std::memmove(surface.bits(), surface.bits() + stride * CellRows, static_cast<size_t>(stride) * (Height - CellRows));
    ConvertRows(Picture().data(), surface, Height - CellRows, CellRows);
    benchmark::DoNotOptimize(surface.bits());
  }
}
BENCHMARK(scroll_blit)->Name("paint/scroll_blit")->Unit(benchmark::kMillisecond);

void compose_at_zoom(benchmark::State& state) {
  TBusyMap* map = BusyMapFor(state);
  if (!map) return;
  TMapView view;
  SetPoint(view.ViewOrigin, 200, 300);
  if (!view.SetZoomPercent(static_cast<int32_t>(state.range(0)))) {
    state.SkipWithError("no such zoom level");
    return;
  }
  view.SetImageSize(Width, Height);
  const TScenarioView shown(map->scenario());
  for (auto _ : state) {
    view.DrawScreen(map->scenario(), shown, map->cache());
    benchmark::DoNotOptimize(view.ScreenBuffer()->Pixels());
  }
}
BENCHMARK(compose_at_zoom)->Name("render/view_1080p_zoom")->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
