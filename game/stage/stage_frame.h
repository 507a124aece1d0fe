// The stage frame: function keys and pause, the player's run and fire, death, time-up,
// respawn blink, the START banner and extra lives, around the per-frame work of the stage.
#pragma once

// One frame of the stage scene. Ends with the frame call, except when it leaves for the
// game-over scene (last life, give-up key), which returns to the scene loop without one.
void RunStageFrame();
