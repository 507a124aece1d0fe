// needs: game platform_headless
// LoadAllResources and the program-start load of sounds and music on the headless back end at rate
// 60, from a program-start engine each time (no model parsed yet), and the peak resident memory of
// the process after a stage has run on them.
// Media: --media=DIR (default: the media folder beside the build's bench/).
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <filesystem>

#include "bench/bench_game.h"
#include "bench/bench_media_main.h"
#include "game/scenes/scene.h"
#include "game/scenes/stage_scene.h"
#include "game/stage/loading.h"
#include "game/state/game_state.h"
#include "game/state/sound.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"

namespace {

constexpr int kFrameRate = 60;
constexpr int kStageFrames = 2000;
std::filesystem::path Media;

void StartFresh() {
  HarnessReset();
  HarnessSetMediaRoot(Media);
  HarnessSetFrameHistory(1);
  SetFrameRateLimit(kFrameRate);
}

// Times load from a program-start engine at each iteration: the mean, in seconds, as a counter.
void TimeFromProgramStart(benchmark::State& state, void (*load)()) {
  std::chrono::duration<double> spent{0};
  for (auto _ : state) {
    state.PauseTiming();
    StartFresh();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    load();
    spent += std::chrono::steady_clock::now() - start;
  }
  state.counters["seconds"] = spent.count() / static_cast<double>(state.iterations());
}

void HeadlessLoadAllResources(benchmark::State& state) {
  TimeFromProgramStart(state, LoadAllResources);
}
BENCHMARK(HeadlessLoadAllResources)->Unit(benchmark::kMillisecond)->Iterations(8);

// The sound effects and music tracks the game loads at program start (every music file decoded
// once at load to check it).
void HeadlessLoadSounds(benchmark::State& state) {
  TimeFromProgramStart(state, LoadSounds);
}
BENCHMARK(HeadlessLoadSounds)->Unit(benchmark::kMillisecond)->Iterations(8);

// A loaded game playing its first stage for a while (nothing shot, nobody dies of old age).
void HeadlessStagePeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    StartFresh();
    LoadAllResources();
    EnterUntimedStage();
    for (int frame = 0; frame < kStageFrames; ++frame) {
      RunStageFrame();
    }
  }
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(HeadlessStagePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  Media = TakeBenchMediaFolder(argc, argv);
  return RunBenchmarks(argc, argv);
}
