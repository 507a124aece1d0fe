// The TIME UP and GAME OVER banners' animation by frame.
#include "game/stage/banner_step.h"

#include <algorithm>

#include "platform/engine.h"

namespace {

// Scales a banner object from the frame number alone and keeps no state between calls, so the
// caller must step through the frames.
constexpr int kLastOpeningFrame = 34;
constexpr int kFirstClosingFrame = 135;
constexpr int kLastClosingFrame = 153;
constexpr int kOpenPercentPerFrame = 3;
constexpr int kClosePercentPerFrame = 6;

}  // namespace

void StepBanner(int object, int frame) {
  if (frame <= kLastOpeningFrame) {
    SetObjectShown(object);
    // Frame 33 gives 99 percent; frame 34 would give 102, so the cap holds it at natural size.
    const int height = std::min(kOpenPercentPerFrame * frame, kNaturalSizePercent);
    SetObjectScalePercent(object, kNaturalSizePercent, static_cast<float>(height), kNaturalSizePercent);
  } else if (frame < kFirstClosingFrame) {
    SetObjectScalePercent(object, kNaturalSizePercent, kNaturalSizePercent, kNaturalSizePercent);
  } else if (frame <= kLastClosingFrame) {
    // Frame 135 gives 0, still full width; frame 152 gives 102, capped so that the width ends at 0
    // and not below.
    const int closed = std::min(kClosePercentPerFrame * (frame - kFirstClosingFrame), kNaturalSizePercent);
    SetObjectScalePercent(object, kNaturalSizePercent - static_cast<float>(closed), kNaturalSizePercent,
                          kNaturalSizePercent);
  } else if (frame == kBannerHideFrame) {
    SetObjectHidden(object);
  }
}
