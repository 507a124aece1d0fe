// The scene table: each scene's frame, and the switch with the actions of leaving and entering.
#pragma once

#include "game/state/scene_state.h"

// Switches to scene 0..5: runs the leave action of the current scene and the enter action of
// the new one, then stores the code and the switch time. Leaving the stage while paused
// resumes the game clock. Entering the stage sets it up (StartStage) while SceneCode still
// names the scene being left.
void SetScene(int scene);

// One frame of the current scene, frame call included where the scene makes one; a code outside
// 0..5 runs the stage frame. Returns non-zero only when the title menu's quit item was chosen.
int RunSceneFrame();
