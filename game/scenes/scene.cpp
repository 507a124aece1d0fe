// The scene switch: each scene's leave and enter actions, by scene code.
#include "game/scenes/scene.h"

#include "game/scenes/bonus_scene.h"
#include "game/scenes/clear_scene.h"
#include "game/scenes/game_over_scene.h"
#include "game/scenes/picture_stories.h"
#include "game/scenes/stage_scene.h"
#include "game/scenes/title_scene.h"
#include "game/stage/stage_table.h"
#include "game/state/game_state.h"
#include "platform/engine.h"

namespace {

struct SceneActions {
  void (*leave)(int next);  // run while SceneCode still names the scene being left
  void (*enter)();          // run before SceneCode names the new scene
};

// The leave action of the results and the ending: the next stage when the stage comes next.
void LeaveForNextStage(int next) {
  if (next == SceneStage) {
    AdvanceStage();
  }
}

// Indexed by scene code.
constexpr SceneActions kSceneActions[kSceneCount] = {
    {.leave = LeaveStageScene, .enter = StartStage},             // SceneStage
    {.leave = LeaveForNextStage, .enter = EnterClearScene},      // SceneClear
    {.leave = LeaveGameOverScene, .enter = EnterGameOverScene},  // SceneGameOver
    {.leave = LeaveTitleScene, .enter = EnterTitleScene},        // SceneTitle
    {.leave = LeaveForNextStage, .enter = EnterEnding},          // SceneEnding
    {.leave = LeaveForNextStage, .enter = EnterBonusScene},      // SceneBonus
};

bool IsSceneCode(int scene) {
  return scene >= 0 && scene < kSceneCount;
}

}  // namespace

void SetScene(int scene) {
  // A current code outside 0..5 leaves as the stage does; a new one enters with no action.
  kSceneActions[IsSceneCode(SceneCode) ? SceneCode : SceneStage].leave(scene);
  if (IsSceneCode(scene)) {
    kSceneActions[scene].enter();
  }
  SceneCode = scene;
  SceneStartTime = MillisecondClock();
}
