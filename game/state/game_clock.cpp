// The pausable game clock.
#include "game/state/game_clock.h"

#include "platform/engine.h"

GameClockState GameClock;

void ResetGameClockState() {
  GameClock = {};
}

void SetClockPaused(std::uint8_t paused) {
  const std::uint8_t wanted = paused != 0 ? 1 : 0;
  if (wanted == GameClock.paused) {
    return;
  }
  // The same step pauses and resumes: it turns an offset into the frozen time and back.
  GameClock.offset = static_cast<int>(MillisecondClock() - static_cast<std::uint32_t>(GameClock.offset));
  GameClock.paused = wanted;
}

std::uint32_t GetGameTime() {
  if (GameClock.paused) {
    return static_cast<std::uint32_t>(GameClock.offset);
  }
  return MillisecondClock() - static_cast<std::uint32_t>(GameClock.offset);
}
