// needs: platform_headless
// Cost of one stage-like frame call on the headless back end: every object, sprite and radar dot.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/engine.h"
#include "platform/headless/harness.h"

namespace {

constexpr int kObjects = 887;
constexpr int kSprites = 108;
constexpr int kRadarDots = 200;

void BM_StageLikeFrame(benchmark::State& state) {
  HarnessReset();
  HarnessSetFrameHistory(64);
  SetFrameRateLimit(60);
  for (int o = 1; o <= kObjects; ++o) {
    BuildSphereObject(o, 20);
    LoopObjectAnimRange(o, 0, 30);
  }
  for (int s = 1; s <= kSprites; ++s)
    PlaceSprite(s, s, s, 0);
  // Made once ahead of the timed loop, so a frame pays for copying the colour and not for making
  // it.
  std::uint32_t dot = MakeOpaqueColour(255, 255, 0);
  for (auto _ : state) {
    for (int o = 1; o <= kObjects; ++o)
      SetObjectPos(o, 1, 2, -10);
    LockDrawingSurface();
    std::uint8_t* pixels = GetLockedPixels();
    int pitch = GetLockedPitch();
    // Dot d covers one four-byte pixel at row d, column 600 + d, so dot 5 starts at byte 5 * pitch
    // + 2420. The last dot is at row 199, column 799, so the surface must be at least 800 by 200.
    for (int d = 0; d < kRadarDots; ++d)
      std::memcpy(pixels + (d % 200) * pitch + (600 + d % 200) * 4, &dot, 4);
    UnlockDrawingSurface();
    SetPrintPosition(0, 0);
    PrintLine("FPS=  66 ");
    ShowFrame();
  }
  HarnessReset();
}
BENCHMARK(BM_StageLikeFrame);

}  // namespace

BENCHMARK_MAIN();
