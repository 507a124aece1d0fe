// needs: game platform_headless
// The cost of one stage frame on the headless back end with stage 15's layout running, against
// the 15 ms frame period. Media: --media=DIR (default: the media folder beside the build's bench/).
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_media_main.h"
#include "game/game_state.h"
#include "game/loading.h"
#include "game/scene.h"
#include "game/stage_frame.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"

namespace {

constexpr double kFramePeriodMs = 15.0;
constexpr int kFrameRate = 60;
std::filesystem::path MediaRoot;

void SetUpStage()
{
    HarnessReset();
    HarnessSetMediaRoot(MediaRoot);
    HarnessSetFrameHistory(1);
    SetFrameRateLimit(kFrameRate);
    LoadAllResources();
    ResetGame();
    SceneCode = SceneTitle;
    SetScene(SceneStage);
    StageTimeLimit = INT_MAX;   // the stage never times out while measured
}

void StageFrame(benchmark::State& state)
{
    SetUpStage();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RunStageFrame();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    const double perFrameMs = spent.count() / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = perFrameMs;
    state.counters["percent_of_15ms"] = 100.0 * perFrameMs / kFramePeriodMs;
}
BENCHMARK(StageFrame)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv)
{
    MediaRoot = TakeBenchMediaFolder(argc, argv);
    return RunBenchmarks(argc, argv);
}
