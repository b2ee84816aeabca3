#pragma once
// The busy map of the benchmarks: the demo data set written into a temporary directory and opened,
// its image cache with the object pictures installed, and the desert scenario scg01ea with vehicles
// and infantry added on a spread of free cells until 1500 map objects stand on the map.

#include <filesystem>
#include <memory>
#include <string>

#include "core/Messages.h"
#include "graphics/GameData.h"
#include "scenario/MapView.h"

class TGrData;
class TImageCachePictures;
class TScenario;

constexpr int32_t BusyObjects = 1500;

class TBusyMap {
public:
  TBusyMap();
  ~TBusyMap();
  bool ok() const { return error_.empty() && scenario_; }
  const std::string& error() const { return error_; }
  TScenario& scenario() { return *scenario_; }
  TGrData& cache() { return *cache_; }
  int32_t objects() const { return objects_; }
  // The directory of the demo data set.
  std::string dataDir() const { return dir_.string(); }

private:
  TRecordingSink sink_;
  std::filesystem::path dir_;
  TGameData data_;
  std::unique_ptr<TGrData> cache_;
  std::unique_ptr<TImageCachePictures> pictures_;
  std::unique_ptr<TScenario> scenario_;
  int32_t objects_ = 0;
  std::string error_;
};

// The one busy map of a benchmark program, made on first use.
TBusyMap& BusyMap();

// The busy map for a benchmark, or null after marking the benchmark skipped with the reason the map
// could not be made (TState: benchmark::State).
template <typename TState>
TBusyMap* BusyMapFor(TState& state) {
  TBusyMap& map = BusyMap();
  if (map.ok()) return &map;
  state.SkipWithError(map.error().c_str());
  return nullptr;
}
