// needs: game platform_headless
// The cost of one stage frame on the headless back end with stage 15's layout running, and with
// the entity table kept full, against the 15 ms frame period. Media: --media=DIR (default: the
// media folder beside the build's bench/).
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_game.h"
#include "bench/bench_media_main.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/scenes/scene.h"
#include "game/scenes/stage_scene.h"
#include "game/stage/loading.h"
#include "game/state/game_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"

namespace {

constexpr double kFramePeriodMs = 15.0;
constexpr int kFrameRate = 60;
constexpr int kLivesKept = 3;
constexpr int kStageFramesBeforeRestart = 600;
std::filesystem::path Media;

// A new game's first stage, on the resources already loaded.
void RestartStage() {
  EnterUntimedStage();
}

void SetUpStage() {
  HarnessReset();
  HarnessSetMediaRoot(Media);
  HarnessSetFrameHistory(1);
  SetFrameRateLimit(kFrameRate);
  LoadAllResources();
  RestartStage();
}

void StageFrame(benchmark::State& state) {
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

int ActiveEntities() {
  int active = 0;
  for (const Entity& e : EntityTable) {
    active += e.active != 0 ? 1 : 0;
  }
  return active;
}

// Spawns enemies and their bullets over the far half of the field until no slot is free (or no
// pool has an object left).
void FillEntityTable() {
  constexpr int kFillTypes[] = {EntityType::Grunt,  EntityType::Scout,   EntityType::GruntB, EntityType::GruntC,
                                EntityType::Bullet, EntityType::Missile, EntityType::Shot,   EntityType::BeamHead};
  constexpr int kTypeCount = sizeof kFillTypes / sizeof kFillTypes[0];
  constexpr int kAttempts = kEntitySlotCount * kTypeCount;
  for (int attempt = 0; attempt < kAttempts && ActiveEntities() < kEntitySlotCount; ++attempt) {
    const float x = 50.0f + static_cast<float>((attempt * 37) % 900);
    const float z = 550.0f + static_cast<float>((attempt * 53) % 400);
    SpawnEntity(kFillTypes[attempt % kTypeCount], x, z, 180.0f, kNoEntity);
  }
}

// Stage frames with the table topped up before each one (the top-up is not timed); the stage is
// set up afresh now and then so the player's lives and the layout never run out.
void StageFrameFullTable(benchmark::State& state) {
  SetUpStage();
  std::chrono::duration<double, std::milli> spent{0};
  long long frames = 0;
  long long activeSum = 0;
  for (auto _ : state) {
    if (frames % kStageFramesBeforeRestart == kStageFramesBeforeRestart - 1 || SceneCode != SceneStage) {
      RestartStage();
    }
    Lives = kLivesKept;
    FillEntityTable();
    activeSum += ActiveEntities();
    const auto start = std::chrono::steady_clock::now();
    RunStageFrame();
    spent += std::chrono::steady_clock::now() - start;
    ++frames;
  }
  const double perFrameMs = spent.count() / static_cast<double>(frames);
  state.counters["ms_per_frame"] = perFrameMs;
  state.counters["percent_of_15ms"] = 100.0 * perFrameMs / kFramePeriodMs;
  state.counters["entities"] = static_cast<double>(activeSum) / static_cast<double>(frames);
}
BENCHMARK(StageFrameFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Media = TakeBenchMediaFolder(argc, argv);
  return RunBenchmarks(argc, argv);
}
