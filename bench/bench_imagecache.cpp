// Building the image cache from the demo game data set: every overlay, structure, vehicle, ship,
// infantry and wall picture, the turrets, fakes, civilians and placeholders, and the three theaters
// with their templates, as the editor does once at startup. The demo set is written into a
// temporary directory and opened as the game data set before timing; only the cache is timed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "demodata/DemoData.h"

namespace {


// The demo data set on disk, opened in the separate layout; removed at the end of the program.
class TDemoSet {
public:
  TDemoSet() {
    dir_ = std::filesystem::temp_directory_path() / ("velkor-bench-imagecache-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    std::string error;
    ok_ = WriteDemoData(dir_.string(), false, error) && data_.HasGameData(dir_.string()) &&
          data_.OpenDataSet(dir_.string(), dir_.string());
    if (!ok_) error_ = error.empty() ? "the demo data set did not open" : error;
  }
  ~TDemoSet() {
    data_.CloseDataSet();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const TGameData& data() const { return data_; }

private:
  std::filesystem::path dir_;
  TGameData data_;
  bool ok_ = false;
  std::string error_;
};

const TDemoSet& DemoSet() {
  static TDemoSet set;
  return set;
}

void image_cache_build(benchmark::State& state) {
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  const TDemoSet& set = DemoSet();
  if (!set.ok()) {
    state.SkipWithError(set.error().c_str());
    return;
  }
  int status = 0;
  for (auto _ : state) {
    TGrData cache(set.data());
    status = cache.Status;
    benchmark::DoNotOptimize(cache.Th);
  }
  if (status != TGrData::StatusOk || !sink.entries.empty()) state.SkipWithError("the image cache did not build cleanly");
  state.counters["messages"] = static_cast<int>(sink.entries.size());
}
BENCHMARK(image_cache_build)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
