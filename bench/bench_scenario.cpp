// Loading and saving a large scenario: about 60 KB of text with 1500 map objects (overlays, smudges,
// terrain, base entries, structures, vehicles, ships, infantry, cell triggers), 100 waypoints,
// 100 triggers and 50 team types, generated here, read by TScenario::GetIni and written back by PutIni, as opening and
// saving a scenario in the editor does.
//
// Figure (bench/figures.txt): scenario_load_save_large, the CPU time of one load plus save in ms.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "ini/Ini.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"

namespace {


std::string Line(const std::string& text) { return text + "\r\n"; }

// A scenario with busy terrain and overlays and every kind of object, without a bad record.
std::string LargeScenario() {
  std::mt19937 random(2026);
  auto cell = [&random] { return std::to_string(128 * (1 + random() % 126) + 1 + random() % 126); };
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  std::string text;
  text += Line("[Basic]") + Line("Name=Large benchmark map") + Line("Player=USSR") + Line("");
  text += Line("[Map]") + Line("Theater=SNOW") + Line("X=1") + Line("Y=1") + Line("Width=126") + Line("Height=126");
  text += Line("[USSR]") + Line("Credits=100") + Line("[Greece]") + Line("Credits=100");

  // Terrain: runs of templates with their icons; overlays: ore fields and walls.
  TIni packs;
  TTemplateGrid templates;
  TIconGrid icons;
  TOverlayGrid overlays;
  templates.fill(NoTemplate);
  icons.fill(0);
  overlays.fill(NoOverlay);
  // Templates in horizontal strips of 2 x 2 pieces, every fifth strip left clear; about 140 overlays.
  for (size_t c = 0; c < MapCellCount; ++c) {
    const size_t x = c % MapCells;
    const size_t y = c / MapCells;
    if ((y / 2) % 5 != 0) {
      templates[c] = static_cast<uint16_t>((y / 2 * 7 + x / 2 * 3) % 400);
      icons[c] = static_cast<uint8_t>((y % 2) * 2 + x % 2);
    }
    if (random() % 117 == 0) overlays[c] = static_cast<uint8_t>(random() % 13);
  }
  EncodeMapPack(packs, templates, icons);
  EncodeOverlayPack(packs, overlays);

  text += Line("[SMUDGE]");
  for (int i = 0; i < 100; ++i) {
    const std::string c = cell();
    text += Line(c + "=" + SmudgeTypes.ID(pick(12)) + "," + c + ",0");
  }
  text += Line("[TERRAIN]");
  for (int i = 0; i < 150; ++i) text += Line(cell() + "=" + TerrainTypes.ID(1 + pick(15)));
  text += Line("[Base]") + Line("Player=USSR");
  for (int i = 0; i < 40; ++i) text += Line(std::to_string(i) + "=" + BuildingTypes.ID(pick(37)) + "," + cell());
  text += Line("[STRUCTURES]");
  for (int i = 0; i < 230; ++i)
    text += Line(std::to_string(i) + "=" + HouseNames.Name(pick(12)) + "," + BuildingTypes.ID(pick(87)) + ",256," +
                 cell() + ",0," + (i % 10 == 0 ? "trig" + std::to_string(i % 100) : "None") + ",1,0");
  text += Line("[UNITS]");
  for (int i = 0; i < 330; ++i)
    text += Line(std::to_string(i) + "=" + HouseNames.Name(pick(12)) + "," + UnitTypes.ID(pick(14)) + ",256," +
                 cell() + "," + std::to_string(pick(256)) + ",Guard,None");
  text += Line("[SHIPS]");
  for (int i = 0; i < 80; ++i)
    text += Line(std::to_string(i) + "=" + HouseNames.Name(pick(12)) + "," + VesselTypes.ID(pick(5)) + ",256," +
                 cell() + ",0,Hunt,None");
  text += Line("[INFANTRY]");
  for (int i = 0; i < 330; ++i)
    text += Line(std::to_string(i) + "=" + HouseNames.Name(pick(12)) + "," + InfantryTypes.ID(pick(11)) + ",256," +
                 cell() + "," + std::to_string(pick(5)) + ",Guard,0,None");
  text += Line("[Waypoints]");
  for (int i = 0; i < 100; ++i) text += Line(std::to_string(i) + "=" + cell());
  text += Line("[CellTriggers]");
  for (int i = 0; i < 100; ++i) text += Line(cell() + "=trig" + std::to_string(pick(100)));
  text += Line("[Trigs]");
  for (int i = 0; i < 100; ++i)
    text += Line("trig" + std::to_string(i) + "=0,2,0,1,13," + std::to_string(pick(50)) + ",0,0,-1,0,4," +
                 std::to_string(pick(50)) + "," + std::to_string(pick(100)) + ",-1,7,-1," +
                 std::to_string(pick(100)) + ",-1");
  text += Line("[TeamTypes]");
  for (int i = 0; i < 50; ++i)
    text += Line("team" + std::to_string(i) + "=2,0,7,0,0," + std::to_string(pick(100)) + "," +
                 std::to_string(pick(100)) + ",3,E1:3,3TNK:2,DD:1,2,3:1,0:" + std::to_string(pick(100)));
  return text + packs.Put();
}

const std::string& Text() {
  static const std::string text = LargeScenario();
  return text;
}

void LoadSaveLarge(benchmark::State& state) {
  TRecordingSink sink;
  TScopedMessageSink scoped(&sink);
  size_t saved = 0;
  int32_t objects = 0;
  for (auto _ : state) {
    TScenario scenario("large.ini");
    scenario.GetIni(Text());
    objects = scenario.Objects.Count();
    saved = scenario.PutIni().size();
    benchmark::DoNotOptimize(saved);
  }
  state.counters["text_bytes"] = static_cast<double>(Text().size());
  state.counters["saved_bytes"] = static_cast<double>(saved);
  state.counters["objects"] = objects;
  state.counters["messages"] = static_cast<int>(sink.entries.size());
}
BENCHMARK(LoadSaveLarge)->Name("scenario_load_save_large")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
