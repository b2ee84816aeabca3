/*
 * Builds the shared map the benchmarks run on. The constructor writes the demo data set to a
 * per-process temporary directory, opens it, builds the image cache and installs object pictures
 * from it, then loads scg01ea.ini from the scenario archive and pads it with vehicles and
 * infantry. Any failing step stops construction with error_ set, which ok() reports. The
 * destructor undoes these steps in reverse and removes the directory.
 */
#include "bench/BusyMap.h"

#include <unistd.h>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "graphics/GrData.h"
#include "scenario/HouseObjects.h"
#include "scenario/ImageCachePictures.h"
#include "scenario/Scenario.h"
#include "demodata/DemoData.h"

namespace {

int32_t MapObjectCount(const TScenario& s) {
  int32_t count = 0, index = -1;
  // Counts the objects NextObject walks with mask 0x3FF that are TMapObject instances placed on a
  // cell, i.e. with Cell 0 or more.
  while (const TIniObject* o = s.NextObject(0x3FF, index))
    if (dynamic_cast<const TMapObject*>(o) && static_cast<const TMapObject*>(o)->Cell >= 0) ++count;
  return count;
}

}  // namespace

TBusyMap::TBusyMap() {
  // Messages produced while the map is built go to sink_ and only for the duration of this
  // constructor.
  TScopedMessageSink scope(&sink_);
  // The process id in the name keeps separate benchmark processes out of each other's directory.
  dir_ = std::filesystem::temp_directory_path() / ("velkor-bench-" + std::to_string(getpid()));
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
  scenario_ = std::make_unique<TScenario>("scg01ea.ini");
  scenario_->GetIni(reinterpret_cast<const char*>(text.data()), text.size());
  // Vehicles and infantry on a spread of cells until the map holds BusyObjects objects.
  const int32_t jeep = UnitTypes.IndexByID("JEEP"), rifle = InfantryTypes.IndexByID("E1");
  for (int32_t i = 0; MapObjectCount(*scenario_) < BusyObjects; ++i) {
    // x and y each run from 2 to 125 on a 128-cell-wide map; for i = 1, the cell is (2 + 7) * 128
    // + 2 + 13 = 1167.
    const int32_t cell = (2 + (i * 7) % 124) * 128 + 2 + (i * 13) % 124;
    if (i % 2 == 0)
      scenario_->InsertObject(new TUnit(cell, 0, (i * 32) % 256, "None", 256, i % 8, jeep));
    else
      scenario_->InsertObject(new TInfantry(cell, i % 5, 0, 0, "None", 256, i % 8, rifle));
  }
  objects_ = MapObjectCount(*scenario_);
}

TBusyMap::~TBusyMap() {
  // Installed pictures are cleared before pictures_ is destroyed, so no pointer to them stays
  // installed.
  SetObjectPictures(nullptr);
  scenario_.reset();
  pictures_.reset();
  cache_.reset();
  data_.CloseDataSet();
  std::error_code ec;
  // The error_code overload lets a failed removal pass silently instead of throwing from the
  // destructor.
  std::filesystem::remove_all(dir_, ec);
}

TBusyMap& BusyMap() {
  // A function-local static: built on the first call and destroyed at program exit.
  static TBusyMap map;
  return map;
}
