// Player input: the eight-way direction from keys and axes, the fire button, the release wait.
#include "game/state/player_input.h"

#include "platform/engine.h"

namespace {

// Turns arrows, numeric pad and controller axes into one direction code, reports the fire button,
// and blocks until an input is let go. Nothing is kept between calls: each look asks the engine
// afresh, so WaitForRelease can poll a check such as IsFireDown.
constexpr int kAxisPressed = 800;   // of 1000 either way
constexpr int kReleaseSleepMs = 1;  // yield per look of a sleeping release wait

}  // namespace

int ReadDirection() {
  const int jx = JoystickX();
  const int jy = JoystickY();
  const bool up = jy <= -kAxisPressed || UpArrowDown() || KeyDownByScanCode(kScanPad8);
  const bool down = jy >= kAxisPressed || DownArrowDown() || KeyDownByScanCode(kScanPad2);
  const bool left = jx <= -kAxisPressed || LeftArrowDown() || KeyDownByScanCode(kScanPad4);
  const bool right = jx >= kAxisPressed || RightArrowDown() || KeyDownByScanCode(kScanPad6);
  // Pairs are tested first, since a lone up or left test would swallow them. Opposites don't
  // cancel: up, down and left together give UpLeft.
  if (up && left)
    return Direction::UpLeft;
  if (up && right)
    return Direction::UpRight;
  if (down && left)
    return Direction::DownLeft;
  if (down && right)
    return Direction::DownRight;
  if (up)
    return Direction::Up;
  if (left)
    return Direction::Left;
  if (right)
    return Direction::Right;
  if (down)
    return Direction::Down;
  return Direction::None;
}

bool IsFireDown() {
  return SpaceBarDown() != 0 || JoystickButton0Down() != 0;
}

void WaitForRelease(bool (*held)(), ReleaseWait between) {
  // Without the window test, an input still held when the window closes would keep this looping.
  while (held() && IsWindowOpen()) {
    switch (between) {
      case ReleaseWait::Spin:
        break;
      case ReleaseWait::Sleep:
        WaitMilliseconds(kReleaseSleepMs);
        break;
      case ReleaseWait::ShowFrames:
        ShowFrame();
        break;
    }
  }
}
