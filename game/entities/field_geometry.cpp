// Field geometry: moves by heading, nearest-copy bearings and distances, turns, powers.
#include "game/entities/field_geometry.h"

#include <cstdint>

#include "game/entities/entity_table.h"
#include "platform/engine.h"

namespace {

constexpr float kReferenceFrameRate = 60.0f;  // animation rates are given for 60 fps
constexpr int kSlowestCorrectedFps = 30;      // below this the rate is left alone

// An axis difference of at most 500: the difference to the nearest wrapped copy.
float NearestAxisGap(float a, float b) {
  float gap = AbsoluteValue(b - a);
  if (gap > kFieldHalf) {
    gap = kFieldSize - gap;
  }
  return gap;
}

}  // namespace

float MoveX(float x, float heading, float d) {
  return OffsetXByAngle(x, heading, d);
}

float MoveZ(float z, float heading, float d) {
  return OffsetZByAngle(z, WrapAngle360(heading + kHalfTurn), d);
}

float WrapFieldCoordinate(float value) {
  if (value < 0.0f) {
    // A tiny negative value rounds up to the field size itself, which is the edge at 0.
    const float wrapped = value + kFieldSize;
    return wrapped < kFieldSize ? wrapped : 0.0f;
  }
  if (value >= kFieldSize) {
    return value - kFieldSize;
  }
  return value;
}

float NearestWrappedCopy(float value, float toward) {
  const float d = value - toward;
  if (AbsoluteValue(d) > kFieldHalf) {
    return d > 0.0f ? value - kFieldSize : value + kFieldSize;
  }
  return value;
}

float BearingTo(float x1, float z1, float x2, float z2) {
  const float nearX = NearestWrappedCopy(x2, x1);
  const float nearZ = NearestWrappedCopy(z2, z1);
  return WrapAngle360(Atan2Degrees(nearX - x1, nearZ - z1) + kHalfTurn);
}

float WrappedDistance(float x1, float z1, float x2, float z2) {
  const float dx = NearestAxisGap(x1, x2);
  const float dz = NearestAxisGap(z1, z2);
  return SquareRoot(dx * dx + dz * dz);
}

int TruncatedDistanceToPlayer(const Entity& e) {
  const Entity& player = EntityTable[kPlayerSlot];
  return static_cast<int>(WrappedDistance(e.x, e.z, player.x, player.z));
}

float TurnToward(float current, float target, float maxStep, float* diff) {
  if (current == target) {
    return current;
  }
  if (current < 0.0f) {
    current += kFullTurn;
  }
  if (target < 0.0f) {
    target += kFullTurn;
  }
  float down = current - target;  // the turn by decreasing the angle
  if (down < 0.0f) {
    down += kFullTurn;
  }
  float up = target - current;  // the turn by increasing it
  if (up < 0.0f) {
    up += kFullTurn;
  }
  if (down <= maxStep || up <= maxStep) {
    if (diff != nullptr) {
      *diff = down > up ? up : -down;
    }
    return target;
  }
  if (down <= up) {
    if (diff != nullptr) {
      *diff = -down;
    }
    return WrapAngle360(current - maxStep);
  }
  if (diff != nullptr) {
    *diff = up;
  }
  return WrapAngle360(current + maxStep);
}

float PassAngle(int /*slot*/, float angle) {
  return angle;
}

void RotateVector(float* x, float* z, float heading) {
  const float turn = WrapAngle360(kFullTurn - heading);
  const float c = CosDegrees(turn);
  const float s = SinDegrees(turn);
  const float x0 = *x;
  const float z0 = *z;
  *x = x0 * c - z0 * s;
  *z = x0 * s + z0 * c;
}

bool IsAngleWithin(float a, float b, float tolerance) {
  return AbsoluteValue(b - a) <= tolerance || AbsoluteValue(b - (a + kFullTurn)) <= tolerance ||
         AbsoluteValue(b - (a - kFullTurn)) <= tolerance;
}

void SetAnimationSpeed(int object, float speedPercent) {
  const int fps = GetMeasuredFrameRate();
  if (fps >= kSlowestCorrectedFps) {
    const float rate = speedPercent * kReferenceFrameRate * (1.0f / static_cast<float>(fps));
    SetObjectAnimRate(object, static_cast<int>(rate));
  }
}

int IntPower(int base, int exponent) {
  if (exponent < 0 && base == 0) {
    return 0;
  }
  // Unsigned arithmetic wraps instead of overflowing; the result keeps the low 32 bits.
  std::uint32_t n = exponent < 0 ? 0u - static_cast<std::uint32_t>(exponent) : static_cast<std::uint32_t>(exponent);
  std::uint32_t b = static_cast<std::uint32_t>(base);
  std::uint32_t r = 1;
  for (;;) {
    if (n & 1u) {
      r *= b;
    }
    n /= 2;
    if (n == 0) {
      break;
    }
    b *= b;
  }
  const int result = static_cast<int>(r);
  if (exponent < 0) {
    return result == 0 ? 0 : 1 / result;
  }
  return result;
}

float PowerOf(int base, int exponent) {
  return static_cast<float>(IntPower(base, exponent));
}
