// The stage scene's actions for the scene switch (its enter action is StartStage).
#pragma once

// Leave action of the stage scene, whatever scene comes next: a pause is lifted and the game
// clock runs again.
void LeaveStageScene(int next);

// The end of play shared by the clear and game-over entries: the START banner hidden, the power
// off, every shot and melon-pan item ended, the music and the boss sounds stopped.
void EndStagePlay();
