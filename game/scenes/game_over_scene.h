// The game-over scene: the GAME OVER banner, the picture with its spinning icon, then the title.
#pragma once

// 0 at program start.
extern int GameOverFrame;      // frames of the scene so far; the scene's entry clears it
extern int GameOverIconAngle;  // degrees 0..359 of the spinning icon; kept across game overs
// Puts both back to their program-start value.
void ResetGameOverSceneState();

// Enter action of the game-over scene: the stage's play ended (EndStagePlay), the timeline at
// frame 0, the game-over sound.
void EnterGameOverScene();
// Leave action: every entity ends when the title comes next.
void LeaveGameOverScene(int next);

// One frame of the game-over scene, frame call included. The banner opens, holds and closes
// (frames 0..155), the picture with the icon and sound 9 follows at frame 156, and frame 600
// (or fire held while the picture is up) switches to the title.
void RunGameOverScene();
