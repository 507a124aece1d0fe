// needs: game platform_sdl
// LoadAllResources on the SDL back end at rate 60 (once per process: the first load of a run),
// then the peak resident memory of the process after a stage has run on them. Runs under
// SDL_VIDEODRIVER=offscreen. Media: --media=DIR (default: the media folder beside the build's bench/).
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "bench/bench_game.h"
#include "bench/bench_media_main.h"
#include "game/scenes/scene.h"
#include "game/scenes/stage_scene.h"
#include "game/stage/loading.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/core/decoders/media_path.h"
#include "platform/engine.h"

namespace {
constexpr int kFrameRate = 60;
constexpr int kNoPacing = 0;
constexpr int kStageFrames = 300;

std::filesystem::path Media;
bool loaded = false;

void SdlLoadAllResources(benchmark::State& state) {
  StartOffscreenEngineAsTheGameDoes(Media, kFrameRate);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    LoadAllResources();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["seconds"] = spent.count();
  }
  loaded = true;
}
BENCHMARK(SdlLoadAllResources)->Unit(benchmark::kMillisecond)->Iterations(1);

// The loaded game playing its first stage unpaced for a while.
void SdlStagePeakMemory(benchmark::State& state) {
  if (!loaded) {
    state.SkipWithError("needs SdlLoadAllResources first");
    return;
  }
  for (auto _ : state) {
    SetFrameRateLimit(kNoPacing);
    EnterUntimedStage();
    for (int frame = 0; frame < kStageFrames; ++frame) {
      RunStageFrame();
    }
  }
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(SdlStagePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  Media = TakeBenchMediaFolder(argc, argv);
  return RunBenchmarks(argc, argv);
}
