// The reset of every game global: each owner's program-lifetime reset, in the order of the owners' headers.
#include "game/global_reset.h"

#include "game/bonus_scene.h"
#include "game/boss.h"
#include "game/clear_scene.h"
#include "game/condition_lamp.h"
#include "game/entity_animation.h"
#include "game/entity_table.h"
#include "game/explosion_pool.h"
#include "game/game_clock.h"
#include "game/game_over_scene.h"
#include "game/game_state.h"
#include "game/hud.h"
#include "game/picture_gallery.h"
#include "game/picture_stories.h"
#include "game/results_tally.h"
#include "game/scene_state.h"
#include "game/sound.h"
#include "game/stage_events.h"
#include "game/title_state.h"

void ResetGameGlobals() {
  ResetBonusSceneState();
  ResetBossState();
  ResetClearSceneState();
  ResetConditionLampState();
  ResetBossDebrisOffsets();
  ResetEntityTableState();
  ResetExplosionPool();
  ResetGameClockState();
  ResetGameOverSceneState();
  ResetGameState();
  ResetHudState();
  ResetGalleryState();
  ResetStoriesState();
  ResetTallyState();
  ResetSceneState();
  ResetMusicState();
  ResetStageEventsState();
  ResetTitleState();
}
