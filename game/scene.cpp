// The scene switch: leave actions by the current scene, enter actions by the new one.
#include "game/scene.h"

#include <cstdint>

#include "game/clear_scene.h"
#include "game/entity_table.h"
#include "game/game_clock.h"
#include "game/game_over_scene.h"
#include "game/game_state.h"
#include "game/picture_stories.h"
#include "game/resource_numbers.h"
#include "game/results_tally.h"
#include "game/sound.h"
#include "game/stage_table.h"
#include "game/title_scene.h"
#include "platform/engine.h"

int SceneCode = SceneStage;
std::uint32_t SceneStartTime = 0;

namespace {

constexpr float kClearBannerY = 320.0f;
constexpr float kFullOpacity = 100.0f;   // percent
constexpr float kNaturalScale = 100.0f;  // percent
constexpr int kMsPerSecond = 1000;

void KillShotsAndItems() {
  for (int slot = 0; slot < kEntitySlotCount; ++slot) {
    const int type = EntityTable[slot].type;
    if (type == EntityType::Shot || type == EntityType::MelonPanItem) {
      KillEntity(slot);
    }
  }
}

void StopStageSounds() {
  StopAllMusic();
  StopSound(kSoundBossLoop);
  StopSound(kSoundMelonPanBossLoop);
  StopSound(kSoundBossLaser);
}

// Whole seconds of stage time left, never below 0 (the time may be a little overrun).
unsigned SecondsLeftOfStage() {
  const std::int64_t elapsed = SignedClockSince(GetGameTime(), StageStartTime);
  const std::int64_t left = static_cast<std::int64_t>(StageTimeLimit) - elapsed;
  return left > 0 ? static_cast<unsigned>(left / kMsPerSecond) : 0u;
}

void LeaveScene(int scene) {
  switch (SceneCode) {
    case SceneClear:
    case SceneEnding:
    case SceneBonus:
      if (scene == SceneStage) {
        ++StageIndex;
        if (StageIndex >= kStagesPerLoop) {
          StageIndex = 0;
          ++LoopCount;
        }
      }
      break;
    case SceneGameOver:
      if (scene == SceneTitle) {
        KillAllEntities();
      }
      break;
    case SceneTitle:
      RemoveImage(kImageFullScreen);
      if (scene == SceneStage) {
        KillAllEntities();
      }
      break;
    case SceneStage:
    default:
      // A stage left while paused (give-up key) must not leave the clock frozen.
      if (PauseFlag) {
        PauseFlag = 0;
        SetClockPaused(0);
      }
      break;
  }
}

void EnterScene(int scene) {
  switch (scene) {
    case SceneStage:
      StartStage();
      break;
    case SceneClear:
      ClearSecondsLeft = SecondsLeftOfStage();
      BannerProgress = 0.0f;
      SetObjectPos(kObjectClearBanner, 0.0f, kClearBannerY, GetObjectPosZ(kObjectClearBanner));
      SetObjectOpacity(kObjectClearBanner, kFullOpacity);
      SetObjectScalePercent(kObjectClearBanner, kNaturalScale, kNaturalScale, kNaturalScale);
      SetObjectShown(kObjectClearBanner);
      SetObjectHidden(kObjectStartBanner);  // the stage may be left while it is still up
      TallyFrame = 0;
      TallyDone = 0;
      AllClearDone = 0;
      AllClearStarted = 0;
      PowerShot.on = 0;
      KillShotsAndItems();
      StopStageSounds();
      PlayMusicOnce(kMusicResults);
      break;
    case SceneGameOver:
      SetObjectHidden(kObjectStartBanner);  // the stage may be given up while it is still up
      PowerShot.on = 0;
      KillShotsAndItems();
      GameOverFrame = 0;
      StopStageSounds();
      PlaySoundOnce(kSoundGameOver);
      break;
    case SceneTitle:
      KillAllEntities();
      EnterTitle();
      break;
    case SceneEnding:
      EnterEnding();
      break;
    case SceneBonus:
      TallyFrame = 0;
      TallyDone = 0;
      AllClearDone = 0;
      AllClearStarted = 0;  // a clear scene's all-clear rows may have set it
      StopAllMusic();
      PlayMusicOnce(kMusicResults);
      break;
    default:
      break;
  }
}

}  // namespace

void SetScene(int scene) {
  LeaveScene(scene);
  EnterScene(scene);
  SceneCode = scene;
  SceneStartTime = MillisecondClock();
}
