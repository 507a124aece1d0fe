// The scene switch with the actions of leaving and entering each scene.
#pragma once

#include "game/state/scene_state.h"

// Switches to scene 0..5: runs the leave action of the current scene and the enter action of
// the new one, then stores the code and the switch time. Leaving the stage while paused
// resumes the game clock. Entering the stage sets it up (StartStage) while SceneCode still
// names the scene being left.
void SetScene(int scene);
