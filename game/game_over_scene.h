// The game-over scene: the GAME OVER banner, the picture with its spinning icon, then the title.
#pragma once

extern int GameOverFrame;      // frames of the scene so far; the scene switch clears it on entry
extern int GameOverIconAngle;  // degrees 0..359 of the spinning icon; kept across game overs

// One frame of the game-over scene, frame call included. The banner opens, holds and closes
// (frames 0..155), the picture with the icon and sound 9 follows at frame 156, and frame 600
// (or fire held while the picture is up) switches to the title.
void RunGameOverScene();
