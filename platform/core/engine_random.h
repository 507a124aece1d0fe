// The engine's one random generator: never seeded, the same sequence on every run.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kRandomStartState = 1;
inline constexpr int kRandomDrawMax = 0x7FFF;  // one draw gives 0 .. this

// The next draw (0 .. kRandomDrawMax) of a linear congruential generator at *state.
int NextRandomDraw(std::uint32_t& state);

// 0 .. n inclusive from the generator at *state; n <= 0 gives 0 (and still draws once).
int RandomInRange(std::uint32_t& state, int n);
