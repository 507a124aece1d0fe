// What the benchmarks that run the game share: the engine set-up the game's start-up makes, a new
// stage that never times out, and the process's peak memory.
#pragma once

#include <sys/resource.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "game/run_game.h"
#include "game/scenes/scene.h"
#include "game/state/game_state.h"
#include "platform/core/decoders/media_path.h"
#include "platform/engine.h"

// The refresh mode, frame rate, clears and view the game's start-up sets before its loading screen.
inline void SetUpEngineAsTheGameDoes(int frameRate) {
  SetUpFrameCalls(frameRate);
  SetUpPlayView();
}

// The SDL back end started under its offscreen video and dummy audio drivers (unless the
// environment names others) on the media folder, set up as the game's start-up sets it.
inline void StartOffscreenEngineAsTheGameDoes(const std::filesystem::path& media, int frameRate) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SetMediaRoot(media);
  LinkEngineModules();
  StartEngine(kStartWindowed, kScreenWidth, kScreenHeight, kScreenDepth, nullptr, "bench");
  SetUpEngineAsTheGameDoes(frameRate);
}

// A new game's first stage entered from the title, on the resources already loaded; the stage
// never times out while measured.
inline void EnterUntimedStage() {
  ResetGame();
  SceneCode = SceneTitle;
  SetScene(SceneStage);
  StageTimeLimit = INT_MAX;
}

// The peak resident memory of the process so far, MB.
inline double PeakResidentMegabytes() {
  constexpr double kKilobytesPerMegabyte = 1024.0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte;
}
