// The bonus scene after the ending: the fast results tally, then the all-clear rows, then the next stage.
#include "game/scenes/bonus_scene.h"

#include <cstdint>

#include "game/entities/entity_table.h"
#include "game/scenes/results_tally.h"
#include "game/scenes/scene.h"
#include "game/stage/loading.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/player_input.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

int BonusFireHeld;

void ResetBonusSceneState() {
  BonusFireHeld = 0;
}

namespace {

constexpr std::int32_t kAllClearStartWaitMs = 3000;  // after the results rows complete
constexpr std::int32_t kNextStageWaitMs = 3500;      // after the all-clear rows complete

void StartNextStage() {
  KillAllEntities();
  for (int sprite = 1; sprite <= kSpriteLast; ++sprite) {
    RemoveSprite(sprite);
  }
  RemoveImage(kImageCover);
  RemoveImage(kImageLogo);
  LoadAllResources();
  SetScene(SceneStage);
  PlayStageMusic();
}

}  // namespace

void EnterBonusScene() {
  ResetTallyProgress();  // a clear scene's all-clear rows may have set AllClearStarted
  StopAllMusic();
  PlayMusicOnce(kMusicResults);
}

void RunBonusScene() {
  const bool fire = IsFireDown();
  const bool freshFire = fire && BonusFireHeld == 0;
  BonusFireHeld = fire ? 1 : 0;

  if (!TallyDone) {
    RunResultTally(kBonusSceneTally, 0);
  } else if (!AllClearDone) {
    RunAllClearTally(kBonusSceneTally, 0);
  }
  const std::int32_t sinceDone = SignedClockSince(MillisecondClock(), TallyDoneTime);
  if (TallyDone && !AllClearDone && sinceDone >= kAllClearStartWaitMs && !AllClearStarted) {
    TallyFrame = 0;
  }

  if (!TallyDone) {
    if (freshFire) {
      RunResultTally(kBonusSceneTally, 1);
    }
  } else if (!AllClearDone) {
    if (freshFire) {
      PressAllClearRows(kBonusSceneTally);
    }
  } else if (sinceDone >= kNextStageWaitMs) {
    StartNextStage();
    return;
  }
  ShowFrame();
}
