// Maths in degrees and the engine's one random generator.
#include <set>
#include <vector>

#include "engine_fixture.h"

// Pins the engine's random draws and its maths in degrees to exact results. Tests that need the
// random sequence from its start call HarnessReset, which rewinds it, and then compare new draws
// with earlier ones or with fixed values. The angle and trigonometry tests use no engine fixture,
// so they depend on no earlier call.
TEST_F(EngineTest, RandomSequenceIsTheSameOnEveryRunAndStaysInRange) {
  const int bounds[] = {0, 1, 5, 7, 10, 40, 99, 40000};
  std::vector<int> first;
  for (int n : bounds) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int r = RandomUpTo(n);
      ASSERT_GE(r, 0);
      ASSERT_LE(r, n);
      seen.insert(r);
      first.push_back(r);
    }
    if (n <= 99) {
      EXPECT_EQ(static_cast<int>(seen.size()), n + 1) << "every value of 0.." << n << " comes up";
    }
  }
  HarnessReset();
  std::vector<int> again;
  for (int n : bounds) {
    for (int i = 0; i < 2000; ++i)
      again.push_back(RandomUpTo(n));
  }
  EXPECT_EQ(first, again);
  EXPECT_EQ(RandomUpTo(-3), 0);
}

TEST_F(EngineTest, RandomSequenceStartsWhereEveryRunStarts) {
  // The generator's first draws at program start; game runs and their tests rest on them.
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  // The bound is inclusive, so 32767 means modulo 32768, which leaves these values unchanged and
  // exposes the raw sequence.
  for (int value : expected)
    EXPECT_EQ(RandomUpTo(32767), value);
  HarnessReset();
  EXPECT_EQ(RandomUpTo(99), 41 % 100);
  // The second draw after the reset: 18467 = 11 * 1678 + 9, so the result is 9.
  EXPECT_EQ(RandomUpTo(10), 18467 % 11);
}

TEST_F(EngineTest, ParticlesNeverDrawFromTheGamesGenerator) {
  int expected = RandomUpTo(99);
  HarnessReset();
  CreateParticleEmitter(1, 0, 10, 20.0f);
  SetParticleSpawnCount(1, 7);
  SetParticleLifetime(1, 100);
  SetParticleLaunchSpeed(1, 3.0f);
  SetParticleTimeStep(1, 0.04f);
  ShowParticleEmitter(1);
  for (int i = 0; i < 5; ++i)
    ShowFrame();
  // 5 frames of 7 particles each: proof that the emitter did spawn, without which the comparison
  // below would show nothing.
  EXPECT_EQ(Engine().emitters[1]->particles.size(), 35u);
  EXPECT_EQ(RandomUpTo(99), expected);
}

TEST(EngineMathsTest, WrapAngleStaysInZeroTo360) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{0, 0}, {360, 0}, {720.5f, 0.5f}, {-90, 270}, {-360, 0}, {359.5f, 359.5f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(WrapAngle360(c.in), c.out) << c.in;
  // In float, 360 plus any of these rounds to exactly 360, which lies outside the half-open range.
  for (float tiny : {-1e-6f, -1e-9f, -1e-30f}) {
    float w = WrapAngle360(tiny);
    EXPECT_GE(w, 0.0f);
    EXPECT_LT(w, 360.0f) << tiny;
  }
}

TEST(EngineMathsTest, TrigonometryInDegrees) {
  EXPECT_FLOAT_EQ(SinDegrees(90), 1.0f);
  EXPECT_FLOAT_EQ(CosDegrees(180), -1.0f);
  EXPECT_FLOAT_EQ(Atan2Degrees(1, 0), 90.0f);
  EXPECT_FLOAT_EQ(Atan2Degrees(0, -1), 180.0f);
  EXPECT_FLOAT_EQ(Atan2Degrees(-0.0f, -1), 180.0f);  // (-180, 180]
  EXPECT_FLOAT_EQ(Atan2Degrees(-1, 0), -90.0f);
  EXPECT_FLOAT_EQ(OffsetXByAngle(10, 90, 2), 8.0f);  // heading 90 moves left
  EXPECT_FLOAT_EQ(OffsetZByAngle(10, 0, 2), 12.0f);
  EXPECT_FLOAT_EQ(SquareRoot(16), 4.0f);
  // A negative input gives 0, where std::sqrt would give NaN.
  EXPECT_EQ(SquareRoot(-4), 0.0f);
  EXPECT_EQ(AbsoluteValue(-2.5f), 2.5f);
}
