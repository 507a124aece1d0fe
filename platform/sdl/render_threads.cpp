// How many threads Mesa's software rasteriser (llvmpipe) draws with.
#include "platform/sdl/render_threads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace {
constexpr const char* kThreadsVariable = "LP_NUM_THREADS";
constexpr unsigned kMostUsefulThreads = 8;
}  // namespace

void ChooseSoftwareRenderThreads() {
  const char* set = std::getenv(kThreadsVariable);
  // A non-empty value stays as it is, even one above the cap.
  if (set != nullptr && *set != '\0')
    return;
  // hardware_concurrency() returns 0 when the count is unknown; that becomes 1 here, while 4 cores
  // give 4 and 16 give 8.
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  setenv(kThreadsVariable, std::to_string(std::min(cores, kMostUsefulThreads)).c_str(), 0);
}
