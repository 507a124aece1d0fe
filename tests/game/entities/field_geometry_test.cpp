// Field geometry: bearings, wrapped distances, turns, rotations, moves and powers.
#include "game/entities/field_geometry.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "game/entities/entity_types.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

constexpr float kAngleTolerance = 1e-3f;

struct BearingCase {
  float x1, z1, x2, z2;
  float expected;
};

TEST(FieldGeometry, BearingFacesTheNearestCopy) {
  const BearingCase cases[] = {
      {10, 500, 990, 500, 90},    // the copy at -10 lies 20 units to the left
      {500, 500, 500, 400, 0},    // up
      {500, 500, 500, 600, 180},  // down
      {500, 500, 400, 500, 90},   // left
      {500, 500, 600, 500, 270},  // right
      {500, 10, 500, 990, 0},     // the copy at -10 lies up
      {990, 500, 10, 500, 270},   // the copy at 1010 lies right
  };
  for (const BearingCase& c : cases) {
    EXPECT_NEAR(BearingTo(c.x1, c.z1, c.x2, c.z2), c.expected, kAngleTolerance)
        << "from (" << c.x1 << ", " << c.z1 << ") to (" << c.x2 << ", " << c.z2 << ")";
  }
}

TEST(FieldGeometry, WrappedDistanceUsesTheNearestCopy) {
  EXPECT_NEAR(WrappedDistance(10, 10, 990, 990), std::sqrt(800.0f), 1e-3f);
  EXPECT_NEAR(WrappedDistance(0, 0, 500, 0), 500.0f, 1e-3f);  // exactly half: no other copy
  EXPECT_NEAR(WrappedDistance(0, 0, 501, 0), 499.0f, 1e-3f);
  EXPECT_NEAR(WrappedDistance(100, 200, 103, 204), 5.0f, 1e-4f);
}

struct TurnCase {
  float current, target, step;
  float expected, expectedDiff;
};

TEST(FieldGeometry, TurnTowardTakesTheShorterWayWithLimitedStep) {
  const TurnCase cases[] = {
      {350, 10, 5, 355, 20},    {10, 350, 5, 5, -20},  {0, 180, 5, 355, -180},  // an exact half turn decreases
      {100, 102, 5, 102, 2},                                                    // within one step: the target itself
      {102, 100, 5, 100, -2},   {-10, 10, 5, 355, 20},                          // a negative input is corrected once
      {0, 180, 180, 180, -180},  // a half turn within one step: reached, the remaining turn counted as decreasing
  };
  for (const TurnCase& c : cases) {
    float diff = 1234.0f;
    EXPECT_NEAR(TurnToward(c.current, c.target, c.step, &diff), c.expected, kAngleTolerance)
        << c.current << " toward " << c.target;
    EXPECT_NEAR(diff, c.expectedDiff, kAngleTolerance) << c.current << " toward " << c.target;
  }
}

TEST(FieldGeometry, TurnTowardAStepOfExactlyTheTurnLeftReturnsTheTargetItself) {
  // Steps equal to the remaining turn, as float arithmetic gives it: a step instead lands beside
  // the target (350.3 + 19.8 wraps to 10.1000061, 0.3 - 0.2 gives 0.099999994).
  const TurnCase cases[] = {
      {350.3f, 10.1f, 10.1f - 350.3f + 360.0f, 10.1f, 10.1f - 350.3f + 360.0f},  // up == maxStep
      {0.3f, 0.1f, 0.3f - 0.1f, 0.1f, -(0.3f - 0.1f)},                           // down == maxStep
  };
  for (const TurnCase& c : cases) {
    float diff = 1234.0f;
    EXPECT_EQ(TurnToward(c.current, c.target, c.step, &diff), c.expected) << c.current << " toward " << c.target;
    EXPECT_EQ(diff, c.expectedDiff) << c.current << " toward " << c.target;
  }
}

TEST(FieldGeometry, TurnTowardEqualAnglesLeavesDiffAndAcceptsNull) {
  float diff = 42.0f;
  EXPECT_EQ(TurnToward(77.0f, 77.0f, 5.0f, &diff), 77.0f);
  EXPECT_EQ(diff, 42.0f);
  EXPECT_NEAR(TurnToward(350.0f, 10.0f, 5.0f, nullptr), 355.0f, kAngleTolerance);
}

TEST(FieldGeometry, RotateVectorUsesTheOriginalComponents) {
  float x = 0.0f;
  float z = -10.0f;
  RotateVector(&x, &z, 90.0f);
  EXPECT_NEAR(x, -10.0f, 1e-4f);
  EXPECT_NEAR(z, 0.0f, 1e-4f);

  // (0, -1) turned to heading h is the move direction of h.
  x = 0.0f;
  z = -1.0f;
  RotateVector(&x, &z, 45.0f);
  EXPECT_NEAR(x, MoveX(0.0f, 45.0f, 1.0f), 1e-4f);
  EXPECT_NEAR(z, MoveZ(0.0f, 45.0f, 1.0f), 1e-4f);
}

TEST(FieldGeometry, MovesFollowTheHeadingConventionWithoutWrapping) {
  EXPECT_NEAR(MoveZ(500, 0, 1), 499.0f, 1e-4f);    // up
  EXPECT_NEAR(MoveX(500, 90, 1), 499.0f, 1e-4f);   // left
  EXPECT_NEAR(MoveZ(500, 180, 1), 501.0f, 1e-4f);  // down
  EXPECT_NEAR(MoveX(500, 270, 1), 501.0f, 1e-4f);  // right
  EXPECT_NEAR(MoveZ(0.5f, 0, 1), -0.5f, 1e-4f);    // not wrapped
}

TEST(FieldGeometry, WrapFieldCoordinateAddsOrSubtractsOneField) {
  EXPECT_EQ(WrapFieldCoordinate(-1.0f), 999.0f);
  EXPECT_EQ(WrapFieldCoordinate(1000.0f), 0.0f);
  EXPECT_EQ(WrapFieldCoordinate(1001.5f), 1.5f);
  EXPECT_EQ(WrapFieldCoordinate(0.0f), 0.0f);
  EXPECT_EQ(WrapFieldCoordinate(999.0f), 999.0f);
}

TEST(FieldGeometry, WrapOfATinyNegativeStaysBelowTheFieldSize) {
  // -1e-5 + 1000 rounds to 1000.0f in float: the far edge is the near edge, 0.
  for (const float tiny : {-1e-5f, -3e-5f, -1e-30f}) {
    const float wrapped = WrapFieldCoordinate(tiny);
    EXPECT_GE(wrapped, 0.0f) << tiny;
    EXPECT_LT(wrapped, 1000.0f) << tiny;
  }
  EXPECT_EQ(WrapFieldCoordinate(-1e-5f), 0.0f);
  EXPECT_EQ(WrapFieldCoordinate(-1e-4f), 999.9999f);
}

TEST(FieldGeometry, IsAngleWithinAcrossTheSeam) {
  EXPECT_TRUE(IsAngleWithin(358.0f, 2.0f, 5.0f));
  EXPECT_TRUE(IsAngleWithin(2.0f, 358.0f, 5.0f));
  EXPECT_FALSE(IsAngleWithin(90.0f, 100.0f, 5.0f));
}

// Runs frames at `rate` until the engine has measured it.
int MeasureFrameRate(int rate) {
  SetFrameRateLimit(rate);
  for (int i = 0; i < 3 * rate; ++i) {
    ShowFrame();
  }
  return GetMeasuredFrameRate();
}

TEST(FieldGeometry, AnimationSpeedIsCorrectedToSixtyFramesPerSecond) {
  constexpr int kObject = 3;
  ResetEngineAndGame();
  CreateHiddenObjects(kObject, kObject);
  ASSERT_EQ(MeasureFrameRate(36), 40);  // 25 ms frames
  SetAnimationSpeed(kObject, 50.0f);
  EXPECT_EQ(Engine().objects[kObject]->animation.ratePercent, 75);

  SetObjectAnimRate(kObject, 33);
  const int slow = MeasureFrameRate(26);  // 34 ms frames: below 30 fps
  ASSERT_LT(slow, 30);
  SetAnimationSpeed(kObject, 50.0f);
  EXPECT_EQ(Engine().objects[kObject]->animation.ratePercent, 33);  // left as it was
}

struct PowerCase {
  int base, exponent, expected;
};

TEST(FieldGeometry, IntPowerIncludingEdgeCases) {
  const PowerCase cases[] = {
      {10, 3, 1000},     {2, -1, 0},
      {1, -5, 1},        {7, 0, 1},
      {0, 0, 1},         {-1, -3, -1},
      {10, 7, 10000000}, {120, 2, 14400},
      {-2, 3, -8},       {0, -1, 0},  // no division by zero
      {0, -7, 0},        {2, 32, 0},  // beyond the int range: the low 32 bits, no overflow
      {2, -32, 0},       {3, 40, static_cast<int>(12157665459056928801ull & 0xffffffffu)},
  };
  for (const PowerCase& c : cases) {
    EXPECT_EQ(IntPower(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
  }
  EXPECT_EQ(IntPower(2, INT_MIN), 0);
  EXPECT_EQ(PowerOf(10, 4), 10000.0f);
}

TEST(FieldGeometry, ShotPredicatesCoverTheirTypes) {
  for (int type = 0; type < EntityType::Count; ++type) {
    const bool shot = type == EntityType::Shot || (type >= EntityType::Bullet && type <= EntityType::BeamSegmentLast);
    EXPECT_EQ(IsShot(type), shot) << type;
    EXPECT_EQ(IsShotOrMissile(type), shot || type == EntityType::Missile) << type;
  }
}

}  // namespace
