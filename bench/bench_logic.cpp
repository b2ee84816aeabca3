// The mission's logic on the busy map (the desert demo scenario with 1500 map objects,
// bench/BusyMap.h): its graph built, marked with the lint findings and laid out by Graphviz, as the
// logic graph window and velkor-tool scenario graph make it; and the semantic diff of the scenario
// against a saved and reloaded copy with a few changes, as velkor-tool scenario diff and the
// changes since opening compare.
//
// Figures (bench/figures.txt): graph_busy, the CPU time of one graph in ms (at most 100);
// diff_large, of one diff in ms (at most 10).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BusyMap.h"
#include "catalogue/MapObjectTypes.h"
#include "logic/GraphLayout.h"
#include "logic/LogicGraph.h"
#include "logic/ScenarioDiff.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioLint.h"
#include "scenario/Trigger.h"

namespace {

void GraphBusyMap(benchmark::State& state) {
  TBusyMap& busy = BusyMap();
  if (!busy.ok()) {
    state.SkipWithError(busy.error().c_str());
    return;
  }
  size_t nodes = 0, edges = 0;
  for (auto _ : state) {
    logic::TLogicGraph graph = logic::BuildLogicGraph(busy.scenario(), LintScenario(busy.scenario()));
    std::string error;
    if (!logic::LayOutGraph(graph, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    nodes = graph.Nodes.size();
    edges = graph.Edges.size();
    benchmark::DoNotOptimize(graph.Width);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["edges"] = static_cast<double>(edges);
}
BENCHMARK(GraphBusyMap)->Name("graph/busy_map")->Unit(benchmark::kMillisecond);

// The busy scenario saved and loaded again, then changed: a trigger's owner, a vehicle's facing,
// a stretch of ground and an overlay.
class TChangedCopy {
public:
  explicit TChangedCopy(TScenario& original) : copy_(std::make_unique<TScenario>("copy.ini")) {
    copy_->GetIni(original.PutIni());
    int32_t i = -1;
    if (auto* t = static_cast<TTrigger*>(copy_->NextObject(TObjectKind::Trigger, i))) t->Value(2) = t->Value(2) == 1 ? 2 : 1;
    i = -1;
    if (auto* u = static_cast<TUnit*>(copy_->NextObject(TObjectKind::Unit, i))) u->Facing = (u->Facing + 64) % 256;
    for (int32_t x = 20; x < 40; ++x) copy_->Templates[static_cast<size_t>(30 * ScenarioMapSize + x)] ^= 1;
    copy_->InsertObject(new TOverlay(60 * ScenarioMapSize + 60, OverlayTypes.IndexByID("GOLD01")));
  }
  TScenario& scenario() { return *copy_; }

private:
  std::unique_ptr<TScenario> copy_;
};

void DiffBusyMap(benchmark::State& state) {
  TBusyMap& busy = BusyMap();
  if (!busy.ok()) {
    state.SkipWithError(busy.error().c_str());
    return;
  }
  TRecordingSink quiet;
  TScopedMessageSink scoped(&quiet);
  TChangedCopy changed(busy.scenario());
  size_t entries = 0;
  for (auto _ : state) {
    const logic::TScenarioDiff diff = logic::DiffScenarios(busy.scenario(), changed.scenario());
    entries = diff.Entries.size();
    benchmark::DoNotOptimize(diff.Entries.data());
  }
  state.counters["objects"] = busy.objects();
  state.counters["changes"] = static_cast<double>(entries);
}
BENCHMARK(DiffBusyMap)->Name("diff/busy_map")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
