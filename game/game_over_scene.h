// The game-over scene: the GAME OVER banner, the picture, then back to the title.
#pragma once

extern int GameOverFrame;   // frames since the scene was entered; cleared on entering it

// One frame of the game-over scene, frame call included; ends by switching to the title.
void RunGameOverScene();
