// Scene codes and the scene state that every layer may read.
#pragma once

#include <cstdint>

constexpr int SceneStage = 0;  // the stage frame
constexpr int SceneClear = 1;  // CLEAR banner, results tally, eyecatch picture
constexpr int SceneGameOver = 2;
constexpr int SceneTitle = 3;   // title menu and its sub-states
constexpr int SceneEnding = 4;  // ending picture story
constexpr int SceneBonus = 5;   // bonus scene: results after the ending
constexpr int kSceneCount = 6;

// Program-start values: SceneStage and 0. Besides ResetSceneState, only SetScene writes them.
extern int SceneCode;                 // the current scene
extern std::uint32_t SceneStartTime;  // millisecond clock at the last scene switch

// Puts both back to their program-start values.
void ResetSceneState();
