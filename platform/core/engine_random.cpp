// The engine's one random generator: never seeded, the same sequence on every run.
#include "platform/core/engine_random.h"

namespace {
constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;
constexpr int kDrawShift = 16;
constexpr int kDrawBits = 15;
}  // namespace

int NextRandomDraw(std::uint32_t& state) {
  state = state * kMultiplier + kIncrement;
  return static_cast<int>((state >> kDrawShift) & static_cast<std::uint32_t>(kRandomDrawMax));
}

int RandomInRange(std::uint32_t& state, int n) {
  std::int64_t value = NextRandomDraw(state);
  if (n <= 0)
    return 0;
  if (n > kRandomDrawMax)
    value = (value << kDrawBits) | NextRandomDraw(state);
  return static_cast<int>(value % (static_cast<std::int64_t>(n) + 1));
}
