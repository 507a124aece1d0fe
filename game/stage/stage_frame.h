// The stage frame: function keys and pause, the player's run and fire, death, time-up,
// respawn blink, the START banner and extra lives, around the per-frame work of the stage.
#pragma once

// How a stage frame ended.
enum class StageFrameEnd {
  Shown,         // with its frame call
  GivenUp,       // the give-up key is down; no frame call
  LastLifeLost,  // by death or time-up; no frame call
  Cleared,       // the player stands idle; no frame call yet
};

// One frame of the stage's play. The scene switch is the caller's (RunStageFrame).
StageFrameEnd PlayStageFrame();

// Waits, without frame calls, until the give-up key is released or the window has closed.
void WaitForGiveUpKeyRelease();
