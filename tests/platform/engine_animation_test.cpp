// The animation stepping rule: rate per refresh, once-plays, loops and the loop-range entry.
#include <limits>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/animation_step.h"

namespace {

constexpr int kObject = 12;

// Frames seen after each of `steps` refreshes.
std::vector<float> StepFrames(int steps) {
  std::vector<float> frames;
  for (int i = 0; i < steps; ++i) {
    ShowFrame();
    frames.push_back(GetObjectAnimFrame(kObject));
  }
  return frames;
}

class AnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildBoxObject(kObject, 1, 1, 1);
  }
};

}  // namespace

TEST_F(AnimationTest, NewObjectsStandStillAtFrameZero) {
  EXPECT_EQ(StepFrames(3), (std::vector<float>{0, 0, 0}));
}

TEST_F(AnimationTest, OncePlayStopsAtTheFirstFrameAtOrPastItsEndUnclamped) {
  struct Case {
    float first, last;
    int rate;
    std::vector<float> frames;
  };
  const Case cases[] = {
      {0, 3, 100, {1, 2, 3, 3, 3}},             // lands on the end exactly
      {0, 1.2f, 50, {0.5f, 1.0f, 1.5f, 1.5f}},  // overshoots and stays past the end
      {5, 5, 100, {5, 5}},                      // already at its end: does not move
      {2, 4, 0, {2, 2, 2}},                     // rate 0 stands
      {0, 2, 250, {2.5f, 2.5f}},                // one step past the end
  };
  for (const Case& c : cases) {
    SetObjectAnimRate(kObject, c.rate);
    StartObjectAnimRange(kObject, c.first, c.last);
    EXPECT_EQ(GetObjectAnimFrame(kObject), c.first);
    EXPECT_EQ(StepFrames(static_cast<int>(c.frames.size())), c.frames) << c.first << ".." << c.last;
  }
}

TEST_F(AnimationTest, OncePlayStopsOnTheStepThatReachesItsEnd) {
  struct Case {
    float last;
    int rate;
    int steps;  // refreshes until the frame is at or past last
  };
  const Case cases[] = {{3, 100, 3}, {1.2f, 50, 3}, {2, 250, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    SetObjectAnimRate(kObject, c.rate);
    StartObjectAnimRange(kObject, 0, c.last);
    StepFrames(c.steps - 1);
    EXPECT_EQ(Engine().objects[kObject]->animation.mode, AnimMode::kOnce);
    StepFrames(1);
    EXPECT_GE(GetObjectAnimFrame(kObject), c.last);
    EXPECT_EQ(Engine().objects[kObject]->animation.mode, AnimMode::kStopped);
    // Stopped, a jump back into the range stays where it lands.
    JumpObjectToFrame(kObject, 0);
    EXPECT_EQ(StepFrames(2), (std::vector<float>{0, 0}));
  }
}

TEST_F(AnimationTest, LoopReturnsToItsFirstFrameOnReachingItsEnd) {
  SetObjectAnimRate(kObject, 100);
  JumpObjectToFrame(kObject, 0);
  LoopObjectAnimRange(kObject, 2, 4);  // frame 0 lies before 2: jumps to 2
  EXPECT_EQ(GetObjectAnimFrame(kObject), 2.0f);
  EXPECT_EQ(StepFrames(5), (std::vector<float>{3, 2, 3, 2, 3}));  // 4 itself is never seen
}

TEST_F(AnimationTest, LoopRangeJumpsOnlyWhenTheFrameIsBeforeItsFirst) {
  // A once-play 0..15 switched at frame 10 to the loop 10..29 goes on without a jump.
  StartObjectAnimRange(kObject, 0, 15);
  StepFrames(10);
  ASSERT_EQ(GetObjectAnimFrame(kObject), 10.0f);
  LoopObjectAnimRange(kObject, 10, 29);
  EXPECT_EQ(GetObjectAnimFrame(kObject), 10.0f);
  EXPECT_EQ(StepFrames(2), (std::vector<float>{11, 12}));
  // From 59.4 the loop 60..90 starts by jumping to 60.
  JumpObjectToFrame(kObject, 59.4f);
  LoopObjectAnimRange(kObject, 60, 90);
  EXPECT_EQ(GetObjectAnimFrame(kObject), 60.0f);
  // From inside or past the range there is no jump; past it, the first step wraps.
  JumpObjectToFrame(kObject, 95);
  LoopObjectAnimRange(kObject, 60, 90);
  EXPECT_EQ(GetObjectAnimFrame(kObject), 95.0f);
  EXPECT_EQ(StepFrames(1), (std::vector<float>{60}));
}

TEST_F(AnimationTest, StopJumpAndRateAndHiddenObjectsStep) {
  SetObjectAnimRate(kObject, 50);
  LoopObjectAnimRange(kObject, 0, 100);
  SetObjectHidden(kObject);
  EXPECT_EQ(StepFrames(3), (std::vector<float>{0.5f, 1.0f, 1.5f}));
  StopObjectAnim(kObject);
  EXPECT_EQ(StepFrames(2), (std::vector<float>{1.5f, 1.5f}));
  JumpObjectToFrame(kObject, 45);
  EXPECT_EQ(StepFrames(2), (std::vector<float>{45, 45}));
}

TEST_F(AnimationTest, WholeAnimationOfAModelRunsToItsLastKeyFrame) {
  constexpr int kModel = 30;
  LoadObjectFile("models\\walker.x", kModel);
  ASSERT_TRUE(HasObject(kModel));
  const float length = Engine().objects[kModel]->model->lastFrame;
  ASSERT_GT(length, 1.0f);
  JumpObjectToFrame(kModel, 7);
  StartObjectAnim(kModel);
  EXPECT_EQ(GetObjectAnimFrame(kModel), 0.0f);
  for (int i = 0; i < static_cast<int>(length) + 3; ++i)
    ShowFrame();
  EXPECT_GE(GetObjectAnimFrame(kModel), length);
  EXPECT_LT(GetObjectAnimFrame(kModel), length + 1.0f);
  JumpObjectToFrame(kModel, 3);
  LoopObjectAnim(kModel);
  EXPECT_EQ(GetObjectAnimFrame(kModel), 0.0f);
  float highest = 0;
  for (int i = 0; i < static_cast<int>(length) * 2; ++i) {
    ShowFrame();
    highest = std::max(highest, GetObjectAnimFrame(kModel));
  }
  EXPECT_LT(highest, length);
}

TEST_F(AnimationTest, NonFiniteFramesAreRefused) {
  JumpObjectToFrame(kObject, 4);
  ClearError();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  JumpObjectToFrame(kObject, nan);
  StartObjectAnimRange(kObject, 0, inf);
  LoopObjectAnimRange(kObject, nan, 10);
  EXPECT_EQ(errorWord, kErrorBadArgument);
  EXPECT_EQ(GetObjectAnimFrame(kObject), 4.0f);
  EXPECT_EQ(Engine().objects[kObject]->animation.mode, AnimMode::kStopped);
}

TEST(AnimationStepTest, StoppedAnimationDoesNotMove) {
  AnimationState a;
  a.frame = 4;
  StepAnimation(a);
  EXPECT_EQ(a.frame, 4.0f);
}
