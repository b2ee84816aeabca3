// The editor window on the offscreen platform with the busy map (bench/BusyMap.h).
//
// editor/redraw_1080p: from a move of the view to the map control repainted, with a map area of
// 1920 x 1080 pixels; each iteration moves the view to another place, draws the pending screen and
// radar redraws and repaints the control. editor/redraw_1080p_zoom/LEVEL: the same at the other
// zoom levels (25, 50, 200 and 400 percent). CPU time of the whole process (the toolkit draws some
// things on worker threads), so no work escapes the figure.
//
// editor/start_to_map: the whole program as a process, `velkor --data DIR --screenshot FILE SCENARIO`
// on the busy map written as a scenario file: start-up, data set, image cache, the scenario opened,
// the window drawn and written as PNG. Timed by the wall clock.
//
// edit/stroke_128_cells: a template stroke across 128 cells, from the press to the last redraw, per
// cell step; edit/undo_block_fill_full_map: undo of a block fill over the whole map.
//
// Figures (bench/figures.txt): editor_redraw_1080p in ms at each level (target at most 2), editor_start_to_map
// in ms of wall time (target at most 400), edit_stroke_128_cells in ms per cell step (at most 16) and
// its take-back, undo_block_fill_full_map in ms (at most 16).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/BusyMap.h"
#include "core/ReplaceFile.h"
#include "edit/BlockCommands.h"
#include "edit/ScenarioDocument.h"
#include "editor/EditForm.h"
#include "editor/FileActions.h"
#include "editor/MapPane.h"
#include "editor/ModePanel.h"
#include "editor/OpenScenarios.h"
#include "editor/ImageControl.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioSources.h"

extern char** environ;

namespace {

// The redraw at a zoom level in percent.
void RedrawAtLevel(benchmark::State& state, int percent) {
  TBusyMap& map = BusyMap();
  if (!map.ok()) {
    state.SkipWithError(map.error().c_str());
    return;
  }
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  TEditFormOptions options;
  options.screenshotFile = QString();  // no start-up picker: the scenario is added below
  TEditForm form(map.cache(), options);
  form.FileActions().pickScenario = [](std::string&, bool&) { return false; };
  auto scenario = OpenScenarioFromText(map.scenario().PutIni(), "busy.ini");
  form.Scenarios().Add(std::make_unique<TScenarioDocument>(std::move(scenario)));
  form.showNormal();
  // A map area of 1920 x 1080: the control is the area less the scroll bars.
  auto* screen = form.findChild<TImageControl*>("Screen");
  for (int round = 0; round < 3 && screen->size() != QSize(1920, 1080); ++round) {
    QApplication::processEvents();
    form.resize(form.size() + QSize(1920, 1080) - screen->size());
    QApplication::processEvents();
  }
  if (screen->size() != QSize(1920, 1080)) {
    const std::string got = std::to_string(screen->width()) + " x " + std::to_string(screen->height());
    state.SkipWithError(("the map control got " + got + " pixels, not 1920 x 1080").c_str());
    return;
  }
  form.Pane().ZoomAround(percent, QPoint(0, 0));
  int step = 0;
  for (auto _ : state) {
    ++step;
    form.Pane().CenterViewOn(40 + (step % 7) * 6, 40 + (step % 5) * 8);
    form.Pane().FlushRedraws();
    screen->repaint();
  }
  state.counters["objects"] = map.objects();
}
void editor_redraw_1080p(benchmark::State& state) { RedrawAtLevel(state, 100); }
// The toolkit hands some drawing to worker threads: the CPU time is the whole process's.
BENCHMARK(editor_redraw_1080p)->Name("editor/redraw_1080p")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
void editor_redraw_1080p_zoom(benchmark::State& state) { RedrawAtLevel(state, static_cast<int>(state.range(0))); }
BENCHMARK(editor_redraw_1080p_zoom)->Name("editor/redraw_1080p_zoom")->Arg(25)->Arg(50)->Arg(200)->Arg(400)
    ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The editor window on the busy map with a map control of 1920 x 1080 pixels.
struct TBusyEditor {
  TRecordingSink sink;
  TScopedMessageSink scope{&sink};
  std::unique_ptr<TEditForm> form;
  TImageControl* screen = nullptr;
  explicit TBusyEditor(TBusyMap& map) {
    form = std::make_unique<TEditForm>(map.cache(), TEditFormOptions{});
    form->FileActions().pickScenario = [](std::string&, bool&) { return false; };
    auto scenario = OpenScenarioFromText(map.scenario().PutIni(), "busy.ini");
    form->Scenarios().Add(std::make_unique<TScenarioDocument>(std::move(scenario)));
    form->showNormal();
    screen = form->findChild<TImageControl*>("Screen");
    for (int round = 0; round < 3 && screen->size() != QSize(1920, 1080); ++round) {
      QApplication::processEvents();
      form->resize(form->size() + QSize(1920, 1080) - screen->size());
      QApplication::processEvents();
    }
  }
  void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, p, screen->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(screen, &e);
  }
};

// A template stroke over 128 cells: the press, then one cell step at a time with its redraw; the
// release takes the tentative template back (the stroke's undo). Time per cell step; the take-back
// as the counter undo_ms.
void edit_stroke_128_cells(benchmark::State& state) {
  TBusyMap& map = BusyMap();
  if (!map.ok()) {
    state.SkipWithError(map.error().c_str());
    return;
  }
  TBusyEditor editor(map);
  TEditForm& form = *editor.form;
  form.Modes().SetMode(1);
  double undo = 0, stroke = 0;
  for (auto _ : state) {
    const auto first = std::chrono::steady_clock::now();
    editor.Mouse(QEvent::MouseButtonPress, QPoint(12, 12), Qt::LeftButton, Qt::LeftButton);
    form.Pane().FlushRedraws();
    for (int step = 1; step < 128; ++step) {
      editor.Mouse(QEvent::MouseMove, QPoint(12 + 24 * (step % 64), 12 + 24 * (step / 64) * 3), Qt::NoButton,
                   Qt::LeftButton);
      form.Pane().FlushRedraws();
      editor.screen->repaint();
    }
    const auto start = std::chrono::steady_clock::now();
    stroke += std::chrono::duration<double, std::milli>(start - first).count();
    editor.Mouse(QEvent::MouseButtonRelease, QPoint(12, 12), Qt::LeftButton, Qt::NoButton);
    form.Pane().FlushRedraws();
    editor.screen->repaint();
    undo += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["undo_ms"] = undo / static_cast<double>(state.iterations());
  state.counters["per_cell_ms"] = stroke / 128.0 / static_cast<double>(state.iterations());
}
BENCHMARK(edit_stroke_128_cells)->Name("edit/stroke_128_cells")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Undo of a block fill over the whole 128 x 128 map (16384 overlays in, every old one out).
void undo_block_fill_full_map(benchmark::State& state) {
  TBusyMap& map = BusyMap();
  if (!map.ok()) {
    state.SkipWithError(map.error().c_str());
    return;
  }
  TBusyEditor editor(map);
  TScenarioDocument& doc = *editor.form->Scenarios().Current();
  for (auto _ : state) {
    state.PauseTiming();
    TScenarioView& s = doc.View();
    s.BlockSelected = true;
    s.BlockStart = {0, 0};
    s.BlockEnd = {127, 127};
    block::FillOverlay(doc, 6);
    state.ResumeTiming();
    doc.Undo();
  }
}
BENCHMARK(undo_block_fill_full_map)->Name("edit/undo_block_fill_full_map")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void editor_start_to_map(benchmark::State& state) {
  TBusyMap& map = BusyMap();
  if (!map.ok()) {
    state.SkipWithError(map.error().c_str());
    return;
  }
  const std::string scenario = map.dataDir() + "/scbusy.ini";
  const std::string shot = map.dataDir() + "/shot.png";
  if (!ReplaceFile(scenario, map.scenario().PutIni())) {
    state.SkipWithError("cannot write the busy scenario");
    return;
  }
  const std::string data = map.dataDir();
  std::vector<std::string> args = {VELKOR_EXE, "-platform", "offscreen", "--data", data, "--screenshot", shot, scenario};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("velkor --screenshot failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(editor_start_to_map)->Name("editor/start_to_map")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
