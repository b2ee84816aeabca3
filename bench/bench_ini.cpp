// Reading INI documents with many sections, and with many records in one section: the time must grow
// in proportion to the text. A small scenario-like head, then N extra one-line sections ("[Xn]" with
// "k=1"), or one section of N records; each benchmark reads its document with TIni::Get.
//
// Figures (bench/figures.txt): ini_load_scaling and ini_load_scaling_keys, the time to read the
// 40000-item document over ten times the time to read the 4000-item one: 1 for linear growth, 10 for
// growth in the square.

#include <benchmark/benchmark.h>

#include <string>

#include "ini/Ini.h"

namespace {

const char* const Head =
    "[Basic]\r\nName=Scaling\r\nPlayer=USSR\r\n\r\n[Map]\r\nTheater=SNOW\r\nX=1\r\nY=1\r\nWidth=126\r\n"
    "Height=126\r\n\r\n[USSR]\r\nCredits=100\r\n\r\n";

std::string ManySections(int count) {
  std::string text = Head;
  for (int i = 0; i < count; ++i) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about a chain of operator+.
    text += "[X";
    text += std::to_string(i);
    text += "]\r\nk=1\r\n";
  }
  return text;
}

std::string ManyKeys(int count) {
  std::string text = std::string(Head) + "[Keys]\r\n";
  for (int i = 0; i < count; ++i) {
    text += 'k';
    text += std::to_string(i);
    text += "=1\r\n";
  }
  return text;
}

// Reads the document `repeat` times per iteration.
void Read(benchmark::State& state, const std::string& text, int repeat) {
  TIni ini;
  for (auto _ : state) {
    for (int r = 0; r < repeat; ++r) {
      ini.Get(text);
      benchmark::DoNotOptimize(ini.Sections.Count());
    }
  }
}

void SectionsLarge(benchmark::State& state) { Read(state, ManySections(40000), 1); }
void SectionsSmallTimesTen(benchmark::State& state) { Read(state, ManySections(4000), 10); }
void KeysLarge(benchmark::State& state) { Read(state, ManyKeys(40000), 1); }
void KeysSmallTimesTen(benchmark::State& state) { Read(state, ManyKeys(4000), 10); }

}  // namespace

BENCHMARK(SectionsLarge)->Name("ini_load/sections_40000")->Unit(benchmark::kMillisecond);
BENCHMARK(SectionsSmallTimesTen)->Name("ini_load/sections_4000_x10")->Unit(benchmark::kMillisecond);
BENCHMARK(KeysLarge)->Name("ini_load/keys_40000")->Unit(benchmark::kMillisecond);
BENCHMARK(KeysSmallTimesTen)->Name("ini_load/keys_4000_x10")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
