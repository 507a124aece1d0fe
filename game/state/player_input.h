// Player input shared by the stage and the scenes: the eight-way direction, the fire button and
// the wait for a release.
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

// Fire is down: the Space key, or else controller button 0 (the button is read only when
// Space is up).
bool IsFireDown();

// What a release wait does between two looks at the input.
enum class ReleaseWait {
  Spin,        // nothing: it looks again at once
  Sleep,       // yields 1 ms
  ShowFrames,  // a frame call
};
// Waits until `held` is false or the window has closed, looking at both before each step.
void WaitForRelease(bool (*held)(), ReleaseWait between);
