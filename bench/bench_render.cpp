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

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "graphics/ImageUtils.h"
#include "scenario/HouseObjects.h"
#include "scenario/ImageCachePictures.h"
#include "scenario/MapView.h"
#include "scenario/Scenario.h"
#include "tools/demodata/DemoData.h"

namespace {

constexpr int32_t MapPixels = 3072;
constexpr int32_t BusyObjects = 1500;

int32_t MapObjectCount(const TScenario& s) {
  int32_t count = 0, index = -1;
  while (const TIniObject* o = s.NextObject(0x3FF, index))
    if (dynamic_cast<const TMapObject*>(o) && static_cast<const TMapObject*>(o)->Cell >= 0) ++count;
  return count;
}

// The demo set on disk, its image cache with the pictures installed, and the busy scenario.
class TBusyMap {
public:
  TBusyMap() {
    TScopedMessageSink scope(&sink_);
    dir_ = std::filesystem::temp_directory_path() / ("velkor-bench-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    std::string error;
    if (!WriteDemoData(dir_.string(), false, error) || !data_.HasGameData(dir_.string()) ||
        !data_.OpenDataSet(dir_.string(), dir_.string())) {
      error_ = error.empty() ? "the demo data set did not open" : error;
      return;
    }
    cache_ = std::make_unique<TGrData>(data_);
    if (cache_->Status != TGrData::StatusOk) {
      error_ = "the image cache did not build";
      return;
    }
    pictures_ = std::make_unique<TImageCachePictures>(*cache_);
    SetObjectPictures(pictures_.get());
    std::vector<uint8_t> text;
    if (!data_.ScenarioMix || !data_.ScenarioMix->Get("scg01ea.ini", text)) {
      error_ = "the demo data set has no scg01ea.ini";
      return;
    }
    scenario_ = std::make_unique<TScenario>("scg01ea.ini", mask_);
    scenario_->GetIni(reinterpret_cast<const char*>(text.data()), text.size());
    // Vehicles and infantry on a spread of cells until the map holds BusyObjects objects.
    const int32_t jeep = UnitTypes.IndexByID("JEEP"), rifle = InfantryTypes.IndexByID("E1");
    for (int32_t i = 0; MapObjectCount(*scenario_) < BusyObjects; ++i) {
      const int32_t cell = (2 + (i * 7) % 124) * 128 + 2 + (i * 13) % 124;
      if (i % 2 == 0)
        scenario_->InsertObject(new TUnit(cell, 0, (i * 32) % 256, "None", 256, i % 8, jeep));
      else
        scenario_->InsertObject(new TInfantry(cell, i % 5, 0, 0, "None", 256, i % 8, rifle));
    }
    objects_ = MapObjectCount(*scenario_);
  }
  ~TBusyMap() {
    SetObjectPictures(nullptr);
    scenario_.reset();
    pictures_.reset();
    cache_.reset();
    data_.CloseDataSet();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return error_.empty() && scenario_; }
  const std::string& error() const { return error_; }
  TScenario& scenario() { return *scenario_; }
  const TGrData& cache() const { return *cache_; }
  int32_t objects() const { return objects_; }

private:
  TRecordingSink sink_;
  std::filesystem::path dir_;
  TGameData data_;
  std::unique_ptr<TGrData> cache_;
  std::unique_ptr<TImageCachePictures> pictures_;
  int32_t mask_ = TMapView::DefaultVisibleMask;
  std::unique_ptr<TScenario> scenario_;
  int32_t objects_ = 0;
  std::string error_;
};

TBusyMap& BusyMap() {
  static TBusyMap map;
  return map;
}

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
  for (auto _ : state) {
    view.DrawScreen(map.scenario(), map.cache());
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
