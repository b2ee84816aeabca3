// Checking a scenario: the lint checks and the sorting of their findings on the busy map (the desert
// demo scenario with 1500 map objects, bench/BusyMap.h), as Tools > Check scenario runs them on the
// open scenario and velkor-tool scenario lint after loading a file.
//
// Figure (bench/figures.txt): lint_busy, the CPU time of one check in ms (at most 10).

#include <benchmark/benchmark.h>

#include "bench/BusyMap.h"
#include "scenario/ScenarioLint.h"

namespace {

void LintBusyMap(benchmark::State& state) {
  TBusyMap& busy = BusyMap();
  if (!busy.ok()) {
    state.SkipWithError(busy.error().c_str());
    return;
  }
  size_t findings = 0;
  for (auto _ : state) {
    std::vector<TLintFinding> f = LintScenario(busy.scenario());
    SortFindings(f);
    findings = f.size();
    benchmark::DoNotOptimize(f.data());
  }
  state.counters["objects"] = busy.objects();
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(LintBusyMap)->Name("lint/busy_map")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
