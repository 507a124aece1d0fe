// Frame-call arithmetic: the frame period and the measured frame rate.
#include "platform/core/frame_pacing.h"

namespace {
constexpr std::uint32_t kMeasureWindowMs = 1000;
}

std::uint32_t FramePeriodMs(int rate) {
  if (rate <= 0)
    return 0;
  // Whole division: rate 60 gives 15 ms, and rates above 900 give 0.
  return static_cast<std::uint32_t>(kFramePeriodFactor / rate);
}

void CountFrameForRate(EngineState& state, std::uint32_t nowMs) {
  // Until the caller sets anyFrameShown, each call only restarts the window.
  if (!state.anyFrameShown) {
    state.rateWindowStartMs = nowMs;
    state.rateWindowFrames = 0;
    return;
  }
  ++state.rateWindowFrames;
  std::uint32_t elapsed = nowMs - state.rateWindowStartMs;
  if (elapsed >= kMeasureWindowMs) {
    // 61 frames in 1016 ms give 60.
    state.measuredFrameRate =
        static_cast<int>(static_cast<std::uint64_t>(state.rateWindowFrames) * kMeasureWindowMs / elapsed);
    state.rateWindowFrames = 0;
    state.rateWindowStartMs = nowMs;
  }
}

// The signed difference handles clock wrap, provided the times are under 2^31 ms apart.
bool ClockReached(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(a - b) >= 0;
}
