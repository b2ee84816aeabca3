// The status bar's text of the cell under the pointer on the busy map (1500 map objects): one call
// per pointer move that enters another cell, over a sweep of cells across the whole map.
//
// Figure (bench/figures.txt): status_update, the CPU time of one text in ms (at most 0.1).

#include <benchmark/benchmark.h>

#include "bench/BusyMap.h"
#include "edit/CellInfo.h"
#include "scenario/MapView.h"

namespace {

void StatusUpdate(benchmark::State& state) {
  TBusyMap* busy = BusyMapFor(state);
  if (!busy) return;
  // A diagonal walk that visits every row and many columns, objects and bare ground alike.
  int32_t step = 0;
  size_t length = 0;
  for (auto _ : state) {
    const int32_t x = (step * 37) % 128, y = step % 128;
    ++step;
    const std::string text = CellInfoText(busy->scenario(), x, y, TMapView::DefaultVisibleMask);
    length += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["chars"] = benchmark::Counter(static_cast<double>(length), benchmark::Counter::kAvgIterations);
}
BENCHMARK(StatusUpdate)->Name("status/update")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
