// Key-frame animation operations on one object; the stepping itself is StepAnimation.
#include <cmath>
#include <initializer_list>

#include "platform/core/engine_errors.h"
#include "platform/engine.h"

namespace {
// Frame numbers must be finite: a NaN frame would never reach an end and could not be truncated.
bool FramesUsable(std::initializer_list<float> frames) {
  // Stops at the first NaN or infinity, so a call with two bad frames still leaves only one
  // kErrorBadArgument.
  for (float f : frames) {
    if (!std::isfinite(f)) {
      LeaveEngineError(kErrorBadArgument);
      return false;
    }
  }
  return true;
}

// FindRecord has already left the error when this returns null, so callers just skip their work.
// The pointer leads into the object's table slot and must not be kept past a replacement or
// removal of that object.
AnimationState* Animation(int object) {
  ObjectRecord* o = FindRecord(Engine().objects, object);
  return o != nullptr ? &o->animation : nullptr;
}

// Peeks so that a bad number is reported once, by the caller's own Animation lookup, and not
// twice.
float LengthOf(int object) {
  const ObjectRecord* o = PeekRecord(Engine().objects, object);
  return o != nullptr ? o->animationLength : 0.0f;
}
}  // namespace

void StartObjectAnimRange(int object, float first, float last) {
  if (!FramesUsable({first, last}))
    return;
  if (AnimationState* a = Animation(object)) {
    a->frame = first;
    a->first = first;
    a->last = last;
    a->mode = AnimMode::kOnce;
  }
}

void StartObjectAnim(int object) {
  StartObjectAnimRange(object, 0.0f, LengthOf(object));
}

void LoopObjectAnimRange(int object, float first, float last) {
  if (!FramesUsable({first, last}))
    return;
  if (AnimationState* a = Animation(object)) {
    // Only a frame before the range is moved: looping 10 to 20 continues from 15 when already
    // there, but jumps from 3 to 10.
    if (a->frame < first)
      a->frame = first;
    a->first = first;
    a->last = last;
    a->mode = AnimMode::kLoop;
  }
}

void LoopObjectAnim(int object) {
  if (AnimationState* a = Animation(object)) {
    // Restarts from 0 even in mid-animation, unlike LoopObjectAnimRange, which keeps a frame at or
    // past its first.
    a->frame = 0.0f;
    a->first = 0.0f;
    a->last = LengthOf(object);
    a->mode = AnimMode::kLoop;
  }
}

void StopObjectAnim(int object) {
  if (AnimationState* a = Animation(object))
    a->mode = AnimMode::kStopped;
}

void JumpObjectToFrame(int object, float frame) {
  if (!FramesUsable({frame}))
    return;
  if (AnimationState* a = Animation(object))
    a->frame = frame;
}

void SetObjectAnimRate(int object, int percent) {
  if (AnimationState* a = Animation(object))
    a->ratePercent = percent;
}

float GetObjectAnimFrame(int object) {
  const AnimationState* a = Animation(object);
  return a != nullptr ? a->frame : 0.0f;
}
