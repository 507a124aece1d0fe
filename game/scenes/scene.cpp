// The scene table: each scene's frame, leave and enter actions, by scene code, and the switch.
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
  int scene;                // the row's own scene code
  int (*run)();             // one frame of the scene; non-zero: the program is to end with it
  void (*leave)(int next);  // run while SceneCode still names the scene being left
  void (*enter)();          // run before SceneCode names the new scene
};

// The run action of a scene whose frame never ends the program.
template <void (*frame)()>
int RunFrame() {
  frame();
  return 0;
}

int RunTitleFrame() {
  return RunTitleScene();
}

// The leave action of the results and the ending: the next stage when the stage comes next.
void LeaveForNextStage(int next) {
  if (next == SceneStage) {
    AdvanceStage();
  }
}

// Indexed by scene code.
constexpr SceneActions kSceneActions[kSceneCount] = {
    {.scene = SceneStage, .run = RunFrame<RunStageFrame>, .leave = LeaveStageScene, .enter = StartStage},
    {.scene = SceneClear, .run = RunFrame<RunClearScene>, .leave = LeaveForNextStage, .enter = EnterClearScene},
    {.scene = SceneGameOver,
     .run = RunFrame<RunGameOverScene>,
     .leave = LeaveGameOverScene,
     .enter = EnterGameOverScene},
    {.scene = SceneTitle, .run = RunTitleFrame, .leave = LeaveTitleScene, .enter = EnterTitleScene},
    {.scene = SceneEnding, .run = RunFrame<RunEndingScene>, .leave = LeaveForNextStage, .enter = EnterEnding},
    {.scene = SceneBonus, .run = RunFrame<RunBonusScene>, .leave = LeaveForNextStage, .enter = EnterBonusScene},
};

// Every scene code has its row, at the index of its code.
constexpr bool EverySceneHasItsRow() {
  for (int scene = 0; scene < kSceneCount; ++scene) {
    if (kSceneActions[scene].scene != scene) {
      return false;
    }
  }
  return true;
}
static_assert(EverySceneHasItsRow(), "one row of actions per scene code, in code order");

bool IsSceneCode(int scene) {
  return scene >= 0 && scene < kSceneCount;
}

// The row of the current scene: a code outside 0..5 runs and leaves as the stage does.
const SceneActions& CurrentSceneActions() {
  return kSceneActions[IsSceneCode(SceneCode) ? SceneCode : SceneStage];
}

}  // namespace

int RunSceneFrame() {
  return CurrentSceneActions().run();
}

void SetScene(int scene) {
  // A new code outside 0..5 enters with no action.
  CurrentSceneActions().leave(scene);
  if (IsSceneCode(scene)) {
    kSceneActions[scene].enter();
  }
  SceneCode = scene;
  SceneStartTime = MillisecondClock();
}
