// The key-frame animation stepping rule every object follows at each refresh.
#pragma once

#include "platform/core/engine_state.h"

// One refresh: a playing animation advances by ratePercent / 100 frames. A once-play stops at the
// first frame at or past its last frame, unclamped (one already there stops without moving); a
// loop returns to exactly its first frame when it reaches its last.
void StepAnimation(AnimationState& animation);
