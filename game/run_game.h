// The game's entry: start-up with the display check and the splash, then the scene loop.
#pragma once

// Starts the engine as the game's programs do before RunGame: the core block linked, engine errors
// kept in a word nothing reads, a 640 by 480 window with an empty caption (RunGame then sets the
// 800 by 600 screen).
void StartGameEngine();

// The refresh mode, frame rate limit (frames per second), backdrop clear and framing the start-up
// sets first; also what benchmarks set to run the game's frames.
void SetUpFrameCalls(int frameRate);

// Runs the game until the program is to end: returns 0 when the window has been closed, the
// title menu's non-zero result when its quit item was chosen, and 0 at once when the 800 by
// 600 32-bit display mode is missing (the message is stored with the engine, nothing shown).
int RunGame();

// The text size, colour key, camera, 3D view and light that the start-up sets before the title;
// also what benchmarks and picture tests set to draw the game as it is played.
void SetUpPlayView();

// The scene loop: while the window is open, one frame of the current scene per pass.
// Returns 0 when the window has closed, or the title scene's non-zero quit result.
int RunSceneLoop();
