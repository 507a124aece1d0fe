// The bonus scene after the ending: the results tally, then the all-clear rows.
#pragma once

// State of this scene, 0 at program start.
extern int BonusFireHeld;  // fire was held at the last frame of this scene
// Puts it back to its program-start value.
void ResetBonusSceneState();

// Enter action of the bonus scene: the tally cleared, the results music started afresh.
void EnterBonusScene();

// One frame of the bonus scene, frame call included; 3500 ms after the all-clear rows
// complete it reloads the resources of play and starts the next stage.
void RunBonusScene();
