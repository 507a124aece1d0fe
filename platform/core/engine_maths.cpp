// Trigonometry in degrees, the other maths helpers and the game's random numbers, in 32-bit floats.
#include <cmath>
#include <numbers>

#include "platform/core/engine_random.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / kHalfTurn;
constexpr float kRadiansToDegrees = kHalfTurn / std::numbers::pi_v<float>;
}  // namespace

float OffsetXByAngle(float value, float angle, float distance) {
  // Angle 0 points along +z and leaves x alone; at 90 degrees a distance of 10 takes x from 100 to
  // 90.
  return value - SinDegrees(angle) * distance;
}

float OffsetZByAngle(float value, float angle, float distance) {
  return value + CosDegrees(angle) * distance;
}

float WrapAngle360(float degrees) {
  if (!std::isfinite(degrees))
    return 0.0f;
  float wrapped = std::fmod(degrees, kFullTurn);
  // fmod keeps the sign of its input: 750 gives 30 directly, while -30 stays -30 and becomes 330
  // here.
  if (wrapped < 0.0f)
    wrapped += kFullTurn;
  // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0 to keep
  // the result below a full turn.
  if (wrapped >= kFullTurn)
    wrapped -= kFullTurn;
  return wrapped;
}

float Atan2Degrees(float a, float b) {
  float degrees = std::atan2(a, b) * kRadiansToDegrees;
  // Folds -180 onto 180 so that one direction has one value.
  return degrees <= -kHalfTurn ? kHalfTurn : degrees;
}

float SinDegrees(float degrees) {
  return std::sin(degrees * kDegreesToRadians);
}

float CosDegrees(float degrees) {
  return std::cos(degrees * kDegreesToRadians);
}

float SquareRoot(float value) {
  // Zero, negative values and NaN all give 0, never NaN.
  return value > 0.0f ? std::sqrt(value) : 0.0f;
}

float AbsoluteValue(float value) {
  return std::fabs(value);
}

int RandomUpTo(int n) {
  return RandomInRange(Engine().randomState, n);
}
