// The scene state: definitions with their program-start values.
#include "game/state/scene_state.h"

#include <cstdint>

int SceneCode = SceneStage;
std::uint32_t SceneStartTime;

void ResetSceneState() {
  SceneCode = SceneStage;
  SceneStartTime = 0;
}
