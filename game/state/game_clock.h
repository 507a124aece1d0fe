// The pausable game clock: milliseconds that stand still while the game is paused.
#pragma once

#include <cstdint>

// While running, game time = millisecond clock - offset; while paused, offset holds the
// frozen game time itself. Both 0 at program start, so game time starts as the clock.
struct GameClockState {
  int offset;           // ms
  std::uint8_t paused;  // 0 running, 1 paused
};
extern GameClockState GameClock;
// Puts the clock back to its program-start state (running, offset 0); no engine call.
void ResetGameClockState();

// Freezes (1) or resumes (0) the game clock; asking for the state it already has does nothing.
void SetClockPaused(std::uint8_t paused);

// Game time in ms: frozen while paused, and after a resume it runs on from the frozen value.
std::uint32_t GetGameTime();

// later - earlier on the wrapping 32-bit clock, read unsigned.
constexpr std::uint32_t ClockSince(std::uint32_t later, int earlier) {
  return later - static_cast<std::uint32_t>(earlier);
}
// later - earlier on the wrapping 32-bit clock, read signed (negative when `earlier` is ahead).
constexpr std::int32_t SignedClockSince(std::uint32_t later, int earlier) {
  return static_cast<std::int32_t>(later - static_cast<std::uint32_t>(earlier));
}
// At least `ms` have gone by from `since` to `now` on the wrapping clock.
constexpr bool HasPassed(std::uint32_t now, int since, std::uint32_t ms) {
  return ClockSince(now, since) >= ms;
}
