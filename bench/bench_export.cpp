// Writing a whole 128 x 128 map as a PNG file: the editor's File > Export map image and velkor-tool
// render (the map composed as the map view does, then written by tools/PngWriter), against Debian's
// tiled package's tmxrasterizer writing a map of the same shape (128 x 128 tiles of 24 x 24 pixels,
// one layer, a tileset picture of 16 tiles) made here before timing.
//
// tmxrasterizer runs as a process, so both sides are timed by the processor time they take (the
// export's own, the process's from getrusage), given to Google Benchmark as manual time: the wall
// clock on a shared machine says more about the other work on it. Without tmxrasterizer (Debian:
// tiled; bench/run installs it) its benchmark is skipped.
//
// Figure (bench/figures.txt): export_vs_tmxrasterizer, the time of the export over that of
// tmxrasterizer (at most 0.1).

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BusyMap.h"
#include "core/Messages.h"
#include "scenario/MapImage.h"
#include "scenario/MapView.h"
#include "graphics/PngWriter.h"

namespace {

constexpr int Tiles = 128, TilePixels = 24, TilesetColumns = 4, TilesetTiles = 16;

// A directory of its own, removed at the end of the program.
struct TScratch {
  std::filesystem::path dir;
  TScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkor-export-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
  }
  ~TScratch() {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
};
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ChildSeconds() {
  rusage r{};
  getrusage(RUSAGE_CHILDREN, &r);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(r.ru_utime) + seconds(r.ru_stime);
}

TScratch& Scratch() {
  static TScratch scratch;
  return scratch;
}

void export_whole_map(benchmark::State& state) {
  TBusyMap* map = BusyMapFor(state);
  if (!map) return;
  if (Scratch().dir.empty()) {
    state.SkipWithError("no scratch directory");
    return;
  }
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  const std::string path = (Scratch().dir / "map.png").string();
  TMapView view;
  size_t bytes = 0;
  for (auto _ : state) {
    const double start = ProcessSeconds();
    const TRawImage* picture = ComposeMapImage(view, map->scenario(), map->cache(), WholeMapImage(view.VisibleMask));
    std::string error;
    if (!picture || !WritePng(path, *picture, error)) {
      state.SkipWithError(("the export failed: " + error).c_str());
      return;
    }
    state.SetIterationTime(ProcessSeconds() - start);
    bytes = std::filesystem::file_size(path);
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(export_whole_map)->Name("export/whole_map_png")->Unit(benchmark::kMillisecond)->UseManualTime();

// The share of the PNG encoding: the composed whole map encoded in memory.
void encode_whole_map(benchmark::State& state) {
  TBusyMap* map = BusyMapFor(state);
  if (!map) return;
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  TMapView view;
  const TRawImage* picture = ComposeMapImage(view, map->scenario(), map->cache(), WholeMapImage(view.VisibleMask));
  if (!picture) {
    state.SkipWithError("the map cannot be drawn");
    return;
  }
  for (auto _ : state) {
    const std::string png = EncodePng(*picture);
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(encode_whole_map)->Name("export/encode_png")->Unit(benchmark::kMillisecond);

// The .tmx map and its tileset picture: every tile its own pattern of palette colours, the map's
// cells a spread of the 16 tiles.
bool WriteTmxMap(const std::filesystem::path& dir) {
  TRawImage tileset(TilesetColumns * TilePixels, TilesetTiles / TilesetColumns * TilePixels);
  for (int y = 0; y < tileset.Height(); ++y)
    for (int x = 0; x < tileset.Width(); ++x)
      tileset.At(x, y) = static_cast<uint8_t>(16 + (x / TilePixels + TilesetColumns * (y / TilePixels)) * 8 + (x * y) % 7);
  std::string error;
  if (!WritePng((dir / "tiles.png").string(), tileset, error)) return false;
  std::ofstream tmx(dir / "map.tmx");
  tmx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << Tiles
      << "\" height=\"" << Tiles << "\" tilewidth=\"" << TilePixels << "\" tileheight=\"" << TilePixels
      << "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
      << " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"" << TilePixels << "\" tileheight=\"" << TilePixels
      << "\" tilecount=\"" << TilesetTiles << "\" columns=\"" << TilesetColumns << "\">\n"
      << "  <image source=\"tiles.png\" width=\"" << tileset.Width() << "\" height=\"" << tileset.Height() << "\"/>\n"
      << " </tileset>\n"
      << " <layer id=\"1\" name=\"ground\" width=\"" << Tiles << "\" height=\"" << Tiles << "\">\n"
      << "  <data encoding=\"csv\">\n";
  for (int r = 0; r < Tiles; ++r) {
    for (int c = 0; c < Tiles; ++c) {
      tmx << 1 + (c + 4 * r + (c * r) % 5) % TilesetTiles;
      if (r != Tiles - 1 || c != Tiles - 1) tmx << ',';
    }
    tmx << '\n';
  }
  tmx << "</data>\n </layer>\n</map>\n";
  return static_cast<bool>(tmx);
}

void tmxrasterizer_whole_map(benchmark::State& state) {
  const std::filesystem::path& dir = Scratch().dir;
  if (dir.empty() || !WriteTmxMap(dir)) {
    state.SkipWithError("cannot write the .tmx map");
    return;
  }
  if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0) {
    state.SkipWithError("no tmxrasterizer (Debian: tiled)");
    return;
  }
  const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer '" + (dir / "map.tmx").string() + "' '" +
                              (dir / "tmx.png").string() + "' >/dev/null 2>&1";
  for (auto _ : state) {
    const double start = ChildSeconds();
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("tmxrasterizer failed");
      return;
    }
    state.SetIterationTime(ChildSeconds() - start);
  }
  std::error_code ec;
  state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(dir / "tmx.png", ec));
}
BENCHMARK(tmxrasterizer_whole_map)->Name("tmxrasterizer/whole_map_png")->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
