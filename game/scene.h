// Scene codes and the scene switch with the actions of leaving and entering each scene.
#pragma once

#include <cstdint>

constexpr int SceneStage = 0;  // the stage frame
constexpr int SceneClear = 1;  // CLEAR banner, results tally, eyecatch picture
constexpr int SceneGameOver = 2;
constexpr int SceneTitle = 3;   // title menu and its sub-states
constexpr int SceneEnding = 4;  // ending picture story
constexpr int SceneBonus = 5;   // bonus scene: results after the ending

extern int SceneCode;                 // the current scene; written only by SetScene
extern std::uint32_t SceneStartTime;  // millisecond clock at the last scene switch

// Switches to scene 0..5: runs the leave actions of the current scene and the enter actions of
// the new one, then stores the code and the switch time. Leaving the stage while paused
// resumes the game clock. Entering the stage sets it up (StartStage) while SceneCode still
// names the scene being left.
void SetScene(int scene);
