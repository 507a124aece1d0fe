// The stage scene: its frame with the scene switches that end it, its leave action, and the end
// of play that the clear and game-over entries share.
#include "game/scenes/stage_scene.h"

#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/scenes/scene.h"
#include "game/stage/stage_frame.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

void RunStageFrame() {
  switch (PlayStageFrame()) {
    case StageFrameEnd::Shown:
      break;
    case StageFrameEnd::GivenUp:
      SetScene(SceneGameOver);
      WaitForGiveUpKeyRelease();
      break;
    case StageFrameEnd::LastLifeLost:
      SetScene(SceneGameOver);
      break;
    case StageFrameEnd::Cleared:
      SetScene(SceneClear);
      ShowFrame();
      break;
  }
}

void LeaveStageScene(int /*next*/) {
  // A stage left while paused (give-up key) must not leave the clock frozen.
  if (PauseFlag) {
    PauseFlag = 0;
    SetClockPaused(0);
  }
}

void EndStagePlay() {
  SetObjectHidden(kObjectStartBanner);  // the stage may be left while it is still up
  PowerShot.on = 0;
  for (int slot = 0; slot < kEntitySlotCount; ++slot) {
    const int type = EntityTable[slot].type;
    if (type == EntityType::Shot || type == EntityType::MelonPanItem) {
      KillEntity(slot);
    }
  }
  StopAllMusic();
  StopSound(kSoundBossLoop);
  StopSound(kSoundMelonPanBossLoop);
  StopSound(kSoundBossLaser);
}
