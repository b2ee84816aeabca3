// Selecting and editing many objects at once on the busy map (the desert demo scenario with 1500
// map objects, bench/BusyMap.h), as an open scenario document of the editor.
//
// select/box_full_map: a box over the whole map with every kind visible, from an empty selection.
// select/mass_edit_1000: the house of 1000 selected structures, vehicles and soldiers changed as one
// entry, and that entry undone.
//
// Figures (bench/figures.txt): select_box_full_map in ms (at most 5), mass_edit_1000 in ms (at most
// 16).

#include <benchmark/benchmark.h>

#include "bench/BusyMap.h"
#include "edit/ScenarioDocument.h"
#include "edit/Selection.h"
#include "edit/SelectionEdits.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioSources.h"

namespace {

constexpr int32_t HouseKinds = TObjectKind::Building | TObjectKind::Unit | TObjectKind::Vessel | TObjectKind::Infantry;

// The busy map as an open document of its own; none (the benchmark skipped) when it is not there.
struct TBusyDocument {
  TRecordingSink sink;
  TScopedMessageSink scope{&sink};
  std::unique_ptr<TScenarioDocument> document;
  explicit TBusyDocument(benchmark::State& state) {
    if (!BusyMap().ok()) {
      state.SkipWithError(BusyMap().error().c_str());
      return;
    }
    document = std::make_unique<TScenarioDocument>(OpenScenarioFromText(BusyMap().scenario().PutIni(), "busy.ini"));
  }
};

void SelectBoxFullMap(benchmark::State& state) {
  TBusyDocument busy(state);
  if (!busy.document) return;
  TSelection& selection = busy.document->Selection();
  for (auto _ : state) {
    selection.Clear();
    selection.SelectBox(TCellRect::Map(), SelectableKinds, TSelectHow::Replace);
  }
  state.counters["selected"] = selection.Count();
}
BENCHMARK(SelectBoxFullMap)->Name("select/box_full_map")->Unit(benchmark::kMillisecond);

void MassEdit1000(benchmark::State& state) {
  TBusyDocument busy(state);
  if (!busy.document) return;
  TScenarioDocument* document = busy.document.get();
  std::vector<TMapObject*> objects = ObjectsIn(document->Scenario(), TCellRect::Map(), HouseKinds);
  if (objects.size() < 1000) {
    state.SkipWithError("the busy map has fewer than 1000 house objects");
    return;
  }
  objects.resize(1000);
  document->Selection().Set(objects);
  // A house none of them has: every object changes.
  selection::TFieldChanges changes;
  changes.House = 19;
  int32_t changed = 0;
  for (auto _ : state) {
    changed = selection::MassEdit(*document, changes);
    document->Undo();
  }
  state.counters["changed"] = changed;
}
BENCHMARK(MassEdit1000)->Name("select/mass_edit_1000")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
