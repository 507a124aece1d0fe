// needs: game platform_sdl
// The SDL back end's cost of a full stage frame (stage 15's layout, HUD, radar, sprites, 3D view)
// against the 15 ms frame period, and the frame pacing it keeps. Runs under SDL_VIDEODRIVER=offscreen.
// Media: --media=DIR (default: the media folder beside the build's bench/).
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "bench/bench_media_main.h"
#include "game/game_state.h"
#include "game/loading.h"
#include "game/resource_numbers.h"
#include "game/scene.h"
#include "game/stage_frame.h"
#include "platform/core/media_path.h"
#include "platform/engine.h"

namespace {
constexpr double kFramePeriodMs = 15.0;
constexpr int kFrameRate = 60;
constexpr int kNoPacing = 0;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kScreenDepth = 32;
constexpr int kViewSize = 600;

std::filesystem::path Media;
bool started = false;

// CPU time of the whole process in ms, every thread (the software renderer's workers too): the
// work a frame costs, steadier than wall time on a loaded machine.
double ProcessCpuMs() {
  constexpr double kMsPerSecond = 1000.0;
  constexpr double kMsPerNanosecond = 1.0e-6;
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * kMsPerSecond + static_cast<double>(now.tv_nsec) * kMsPerNanosecond;
}

// The engine set-up the game's start-up makes, then the loading screen and a new stage.
void SetUpStage() {
  if (started) return;
  started = true;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SetMediaRoot(Media);
  LinkEngineModules();
  StartEngine(1, kScreenWidth, kScreenHeight, kScreenDepth, nullptr, "bench");
  SetTextPointSize(24);
  SetTransparentColour(255, 0, 255);
  MoveCameraTo(0.0f, -155.0f, -270.0f);
  AimCameraAt(0.0f, 0.0f, 0.0f);
  SetFieldOfView(30.0f);
  SetViewRectangle(0, 0, kViewSize, kViewSize);
  SetViewAspect(1.0f);
  CreateLight(kLightMain);
  PlacePointLight(kLightMain, 0.0f, -155.0f, -270.0f);
  SelectManualRefresh();
  DisableBackdropClear();
  DisableAutoFraming();
  SetFrameRateLimit(kNoPacing);
  LoadAllResources();
  ResetGame();
  SceneCode = SceneTitle;
  SetScene(SceneStage);
  StageTimeLimit = INT_MAX;   // the stage never times out while measured
}

// One whole stage frame with no pacing wait: the game's logic, the 2D layer, presenting and the 3D view.
void SdlStageFrame(benchmark::State& state) {
  SetUpStage();
  SetFrameRateLimit(kNoPacing);
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuMs();
  for (auto _ : state) RunStageFrame();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  const double frames = static_cast<double>(state.iterations());
  const double perFrameMs = spent.count() / frames;
  state.counters["ms_per_frame"] = perFrameMs;
  state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuStart) / frames;
  state.counters["percent_of_15ms"] = 100.0 * perFrameMs / kFramePeriodMs;
}
BENCHMARK(SdlStageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Stage frames paced at rate 60: the period between frame calls, loosely 15 ms.
void SdlFramePacing(benchmark::State& state) {
  SetUpStage();
  SetFrameRateLimit(kFrameRate);
  RunStageFrame();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) RunStageFrame();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  state.counters["ms_per_period"] = spent.count() / static_cast<double>(state.iterations());
  state.counters["measured_fps"] = GetMeasuredFrameRate();
  SetFrameRateLimit(kNoPacing);
}
BENCHMARK(SdlFramePacing)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  Media = TakeBenchMediaFolder(argc, argv);
  return RunBenchmarks(argc, argv);
}
