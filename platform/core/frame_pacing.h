// Frame-call arithmetic: the frame period and the measured frame rate.
#pragma once

#include <cstdint>

#include "platform/core/engine_state.h"

// Whole ms the frame call waits after the previous one: 900 / rate; 0 for rate <= 0.
std::uint32_t FramePeriodMs(int rate);

// Counts a frame call at nowMs (before state.anyFrameShown is set for the first one, which only
// opens the measuring window); once a second or more has passed since the window opened, the
// measured rate becomes frame intervals x 1000 / elapsed ms (truncated) and a new window opens.
void CountFrameForRate(EngineState& state, std::uint32_t nowMs);

// True when a is at or after b on the wrapping clock.
bool ClockReached(std::uint32_t a, std::uint32_t b);
