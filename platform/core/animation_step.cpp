// The key-frame animation stepping rule every object follows at each refresh.
#include "platform/core/animation_step.h"

namespace {
// Moves one animation on by a single refresh, keeping all its state in the AnimationState passed
// in.
constexpr float kRateScale = 100.0f;  // percent per frame
}

void StepAnimation(AnimationState& animation) {
  switch (animation.mode) {
    case AnimMode::kStopped:
      return;
    case AnimMode::kOnce:
      if (animation.frame >= animation.last) {
        animation.mode = AnimMode::kStopped;
        return;
      }
      // At rate 150, frame 9 with last 10 becomes 10.5 and stays there, stopped.
      animation.frame += static_cast<float>(animation.ratePercent) / kRateScale;
      if (animation.frame >= animation.last)
        animation.mode = AnimMode::kStopped;
      return;
    case AnimMode::kLoop:
      animation.frame += static_cast<float>(animation.ratePercent) / kRateScale;
      // The overshoot is dropped: with first 0 and last 10, 10.5 becomes 0, not 0.5.
      if (animation.frame >= animation.last)
        animation.frame = animation.first;
      return;
  }
}
