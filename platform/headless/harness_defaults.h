// The headless devices' settings at program start, which the harness resets them to.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t kHarnessDefaultClockStart = 3u * 60u * 60u * 1000u;  // up 3 hours
inline constexpr int kHarnessDefaultPollsPerMs = 256;
inline constexpr std::size_t kHarnessDefaultFrameHistory = 20000;
// With a frame limit set, the longest a wait may make no frame call before the window closes, ms.
inline constexpr std::uint32_t kLongestFramelessWaitMs = 60'000;
