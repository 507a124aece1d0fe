// The reset of every game global: each owner's program-lifetime reset, in the order of the owners' headers.
#include "game/global_reset.h"

#include "game/behaviours/boss.h"
#include "game/behaviours/stage_bosses.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_table.h"
#include "game/entities/explosion_pool.h"
#include "game/scenes/bonus_scene.h"
#include "game/scenes/clear_scene.h"
#include "game/scenes/game_over_scene.h"
#include "game/scenes/picture_gallery.h"
#include "game/scenes/picture_stories.h"
#include "game/scenes/results_tally.h"
#include "game/scenes/title_state.h"
#include "game/stage/condition_lamp.h"
#include "game/stage/hud.h"
#include "game/stage/stage_events.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/scene_state.h"
#include "game/state/sound.h"

// Forwards to one reset function for each group of state, without conditions, arguments or
// results, so it holds no start values of its own. A module that gains a global has to add it to
// its own reset; a new module with state needs a further call here, or its values survive from
// before the reset.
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
  ResetStageBossesState();
  ResetStageEventsState();
  ResetTitleState();
}
