// The stage scene's actions for the scene switch: its leave action, and the end of play that
// the clear and game-over entries share.
#include "game/scenes/stage_scene.h"

#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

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
