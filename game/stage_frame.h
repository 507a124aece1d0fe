// The stage frame: function keys and pause, the player's run and fire, death, time-up,
// respawn blink, the START banner and extra lives, around the per-frame work of the stage.
#pragma once

// Eight-way directions of ReadDirection.
namespace Direction {
constexpr int None = 0;
constexpr int Up = 1;
constexpr int Down = 2;
constexpr int Left = 3;
constexpr int Right = 4;
constexpr int UpLeft = 5;
constexpr int UpRight = 6;
constexpr int DownLeft = 7;
constexpr int DownRight = 8;
constexpr int Count = 9;
}  // namespace Direction

// Reads the arrows, numeric pad 8/2/4/6 and the controller axes (800 or more either way).
// Diagonals win over single directions, up over down and left over right.
int ReadDirection();

// One frame of the stage scene. Ends with the frame call, except when it leaves for the
// game-over scene (last life, give-up key), which returns to the scene loop without one.
void RunStageFrame();
