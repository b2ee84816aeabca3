// Composing the map view: the whole 3072 x 3072 map of a busy scenario, and a 1920 x 1080 view of
// it, as the editor's map view and velkor-tool render draw them (ground tiles, objects, bounds),
// against copying the same 3072 x 3072 bytes once as opaque 24 x 24 tiles.
//
// The busy scenario is the demo data set's desert scenario scg01ea (painted terrain, every kind of
// object), with vehicles and infantry added on free cells until 1500 map objects stand on the map.
// The demo data set is written into a temporary directory and opened before timing; only the
// composition is timed.
//
// Figures (bench/figures.txt): render_vs_tile_copy, the whole map over the tile copy (at most 3);
// render_view_1080p, one 1920 x 1080 view in ms.

#include <benchmark/benchmark.h>

#include "bench/BusyMap.h"

#include "core/Messages.h"
#include "graphics/GrData.h"
#include "graphics/ImageUtils.h"
#include "scenario/MapView.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"

namespace {

constexpr int32_t MapPixels = 3072;

void Compose(benchmark::State& state, int32_t x, int32_t y, int32_t w, int32_t h,
             int32_t mask = TMapView::DefaultVisibleMask) {
  TBusyMap& map = BusyMap();
  if (!map.ok()) {
    state.SkipWithError(map.error().c_str());
    return;
  }
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  TMapView view;
  SetPoint(view.ViewOrigin, x, y);
  SetPoint(view.ViewSize, w, h);
  view.VisibleMask = mask;
  const TScenarioView shown(map.scenario());
  for (auto _ : state) {
    view.DrawScreen(map.scenario(), shown, map.cache());
    benchmark::DoNotOptimize(view.ScreenBuffer()->Pixels());
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = map.objects();
  state.SetBytesProcessed(state.iterations() * int64_t{w} * h);
}

void render_whole_map(benchmark::State& state) { Compose(state, 0, 0, MapPixels, MapPixels); }
BENCHMARK(render_whole_map)->Name("render/whole_map")->Unit(benchmark::kMillisecond);

// The share of the ground: the whole map without objects.
void render_ground_only(benchmark::State& state) { Compose(state, 0, 0, MapPixels, MapPixels, 0); }
BENCHMARK(render_ground_only)->Name("render/whole_map_ground_only")->Unit(benchmark::kMillisecond);

void render_view_1080p(benchmark::State& state) { Compose(state, 1000, 1000, 1920, 1080); }
BENCHMARK(render_view_1080p)->Name("render/view_1080p")->Unit(benchmark::kMillisecond);

// The yardstick: the same bytes written once, as 16384 opaque copies of a 24 x 24 tile.
void tile_copy_whole_map(benchmark::State& state) {
  TRawImage screen(MapPixels, MapPixels);
  TRawImage tile(24, 24);
  for (int i = 0; i < 576; ++i) tile.Pixels()[i] = static_cast<uint8_t>(i * 7);
  for (auto _ : state) {
    for (int r = 0; r < 128; ++r)
      for (int c = 0; c < 128; ++c) CopyOpaque(c * 24, r * 24, &tile, screen);
    benchmark::DoNotOptimize(screen.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{MapPixels} * MapPixels);
}
BENCHMARK(tile_copy_whole_map)->Name("tile_copy/whole_map")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
