// The monotonic millisecond clock (time since boot) and the waits that pump window messages.
#include <ctime>

#include "platform/core/device.h"
#include "platform/sdl/sdl_events.h"

namespace {
constexpr std::uint64_t kMsPerSecond = 1000;
constexpr std::uint64_t kNsPerMs = 1000000;
// Remaining time below which a wait spins instead of sleeping, so it ends on its millisecond.
constexpr std::int32_t kSpinBelowMs = 2;
constexpr Uint32 kSleepMs = 1;
}  // namespace

std::uint32_t DeviceClockMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::uint64_t ms =
      static_cast<std::uint64_t>(now.tv_sec) * kMsPerSecond + static_cast<std::uint64_t>(now.tv_nsec) / kNsPerMs;
  return static_cast<std::uint32_t>(ms);
}

void DeviceBusyPoll() {
  PumpSdlEvents();
}

void DeviceWaitUntil(std::uint32_t deadlineMs) {
  for (;;) {
    PumpSdlEvents();
    auto remaining = static_cast<std::int32_t>(deadlineMs - DeviceClockMs());
    if (remaining <= 0)
      return;
    if (remaining > kSpinBelowMs)
      SDL_Delay(kSleepMs);
  }
}
