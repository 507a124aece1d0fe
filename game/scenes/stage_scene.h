// The stage scene: its frame with the scene switches that end it, and its actions for the scene
// switch (its enter action is StartStage).
#pragma once

// One frame of the stage scene. Ends with the frame call, except when it leaves for the
// game-over scene (last life, give-up key), which returns to the scene loop without one.
void RunStageFrame();

// Leave action of the stage scene, whatever scene comes next: a pause is lifted and the game
// clock runs again.
void LeaveStageScene(int next);

// The end of play shared by the clear and game-over entries: the START banner hidden, the power
// off, every shot and melon-pan item ended, the music and the boss sounds stopped.
void EndStagePlay();
