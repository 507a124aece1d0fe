// Entity animation states: the frame each request starts, the guards, and the boss debris.
#include "game/entities/entity_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

constexpr int kSlot = 1;
constexpr int kUnchanged = -1;  // the request is refused: state and frame stay
constexpr int kNoCall = 0;
constexpr int kStand = 1;
constexpr int kOnce = 2;
constexpr int kLoop = 3;
constexpr int kWholeLast = 900;  // the test model's last key frame

struct AnimCase {
  const char* what;
  int type;
  int transformed;
  int current;     // animState before the request
  int startFrame;  // the object's frame before the request
  int request;
  int expectedState;
  int expectedFrame;  // the frame right after the request; kUnchanged: startFrame
  int call;           // the engine call: kNoCall, kStand (stopped), kOnce or kLoop
  int first;          // the range of a kOnce or kLoop call
  int last;
};

const AnimCase kCases[] = {
    // player
    {"player idle stands on 1", 0, 0, -1, 0, 0, 0, 1, kStand, 0, 0},
    {"player run loops 1..14", 0, 0, 0, 0, 1, 1, 1, kLoop, 1, 14},
    {"player idle during attack before 29", 0, 0, 2, 28, 0, 2, kUnchanged, kNoCall, 0, 0},
    {"player idle at attack frame 29", 0, 0, 2, 29, 0, 0, 1, kStand, 0, 0},
    {"player run during attack before 29", 0, 0, 2, 28, 1, 2, kUnchanged, kNoCall, 0, 0},
    {"player run at attack frame 29", 0, 0, 2, 29, 1, 1, 29, kLoop, 1, 14},
    {"player idle while dying", 0, 0, 16, 40, 0, 16, kUnchanged, kNoCall, 0, 0},
    {"player run while dying", 0, 0, 16, 40, 1, 16, kUnchanged, kNoCall, 0, 0},
    {"player attack while dying", 0, 0, 16, 40, 2, 16, kUnchanged, kNoCall, 0, 0},
    {"player attack plays 16..29", 0, 0, 1, 5, 2, 2, 16, kOnce, 16, 29},
    {"player death plays 35..65", 0, 0, 1, 5, 16, 16, 35, kOnce, 35, 65},
    {"player other state neither played nor stored", 0, 0, 1, 5, 3, 1, kUnchanged, kNoCall, 0, 0},
    // shot
    {"shot plays 0..15", 1, 0, -1, 7, 0, 0, 0, kOnce, 0, 15},
    {"shot any state plays 0..15", 1, 0, 0, 12, 1, 1, 0, kOnce, 0, 15},
    // fortress core
    {"core idle stands on 1", 2, 0, -1, 30, 0, 0, 1, kStand, 0, 0},
    {"core open plays 0..59", 2, 0, 0, 30, 5, 5, 0, kOnce, 0, 59},
    {"core close plays 90..149", 2, 0, 5, 30, 6, 6, 90, kOnce, 90, 149},
    {"core other state stored only", 2, 0, 0, 30, 4, 4, 30, kNoCall, 0, 0},
    // pods
    {"pod launch plays 60..119", 5, 0, 0, 0, 4, 4, 60, kOnce, 60, 119},
    {"pod other state loops 1..59", 8, 0, -1, 0, 0, 0, 1, kLoop, 1, 59},
    // whole-animation loops
    {"grunt loops the whole animation", 10, 0, -1, 37, 0, 0, 0, kLoop, 0, kWholeLast},
    {"leader loops the whole animation", 12, 0, 0, 37, 1, 1, 0, kLoop, 0, kWholeLast},
    {"grunt C loops the whole animation", 14, 0, 0, 37, 1, 1, 0, kLoop, 0, kWholeLast},
    {"wingman loops the whole animation", 15, 0, -1, 37, 0, 0, 0, kLoop, 0, kWholeLast},
    {"boss part loops the whole animation", 25, 0, -1, 37, 0, 0, 0, kLoop, 0, kWholeLast},
    // scout
    {"scout idle before transform end 70", 11, 0, 3, 69, 0, 3, kUnchanged, kNoCall, 0, 0},
    {"scout idle at 70 stands on 0", 11, 0, 3, 70, 0, 0, 0, kStand, 0, 0},
    {"transformed scout idle before 45", 11, 1, 3, 44, 0, 3, kUnchanged, kNoCall, 0, 0},
    {"transformed scout idle at 45 stands on 45", 11, 1, 3, 45, 0, 0, 45, kStand, 0, 0},
    {"scout walk loops 1..15", 11, 0, 0, 0, 1, 1, 1, kLoop, 1, 15},
    {"transformed scout walk stands on 45", 11, 1, 0, 0, 1, 1, 45, kStand, 0, 0},
    {"scout transform plays 16..45", 11, 0, 1, 5, 3, 3, 16, kOnce, 16, 45},
    {"transformed scout transform back plays 50..70", 11, 1, 1, 5, 3, 3, 50, kOnce, 50, 70},
    {"scout other state stored only", 11, 0, 1, 5, 7, 7, 5, kNoCall, 0, 0},
    // boss
    {"boss idle during transform at 389", 16, 0, 3, 389, 0, 3, kUnchanged, kNoCall, 0, 0},
    {"boss idle at transform end 390", 16, 0, 3, 390, 0, 0, 390, kLoop, 1, 90},
    {"boss idle during transform back at 859", 16, 1, 3, 859, 0, 3, kUnchanged, kNoCall, 0, 0},
    {"boss idle at transform back end 860", 16, 1, 3, 860, 0, 0, 860, kLoop, 400, 490},
    {"transformed boss idle loops 400..490", 17, 1, 15, 0, 0, 0, 400, kLoop, 400, 490},
    {"boss idle loops 1..90", 16, 0, 15, 0, 0, 0, 1, kLoop, 1, 90},
    {"boss idle during first attack piece", 16, 0, 7, 150, 0, 7, kUnchanged, kNoCall, 0, 0},
    {"boss move during first attack piece", 16, 0, 7, 150, 1, 7, kUnchanged, kNoCall, 0, 0},
    {"transformed boss idle during first attack piece", 16, 1, 7, 550, 0, 7, kUnchanged, kNoCall, 0, 0},
    {"boss move after first attack piece", 16, 0, 7, 260, 1, 1, 260, kLoop, 1, 90},
    {"boss move while transforming", 16, 0, 3, 300, 1, 1, 300, kLoop, 1, 90},
    {"boss idle while moving (same loop)", 16, 0, 1, 50, 0, 1, kUnchanged, kNoCall, 0, 0},
    {"boss move while holding", 16, 0, 15, 50, 1, 15, kUnchanged, kNoCall, 0, 0},
    {"boss hold during transform", 16, 0, 3, 300, 15, 3, kUnchanged, kNoCall, 0, 0},
    {"boss hold after transform", 16, 0, 3, 500, 15, 15, 500, kNoCall, 0, 0},
    {"boss transform plays 270..390", 16, 0, 1, 50, 3, 3, 270, kOnce, 270, 390},
    {"transformed boss transform back plays 795..860", 16, 1, 1, 450, 3, 3, 795, kOnce, 795, 860},
    {"boss attack piece 7 plays 101..120", 16, 0, 1, 50, 7, 7, 101, kOnce, 101, 120},
    {"boss attack piece 14 plays 241..260", 16, 0, 12, 50, 14, 14, 241, kOnce, 241, 260},
    {"transformed boss attack piece 8 plays 521..540", 18, 1, 1, 450, 8, 8, 521, kOnce, 521, 540},
    {"boss death plays 670..790", 16, 0, 1, 50, 16, 16, 670, kOnce, 670, 790},
    {"dying boss accepts nothing", 16, 0, 16, 700, 3, 16, kUnchanged, kNoCall, 0, 0},
    {"dying boss refuses idle", 16, 0, 16, 700, 0, 16, kUnchanged, kNoCall, 0, 0},
    {"boss other state stored only", 16, 0, 1, 50, 5, 5, 50, kNoCall, 0, 0},
    // missile, melon-pan boss, stored-only types
    {"missile loops 1..29", 40, 0, -1, 0, 1, 1, 1, kLoop, 1, 29},
    {"melon-pan boss idle stands on 0", 41, 0, -1, 20, 0, 0, 0, kStand, 0, 0},
    {"melon-pan boss move while dying", 41, 0, 16, 20, 1, 16, kUnchanged, kNoCall, 0, 0},
    {"melon-pan boss death plays the whole animation", 41, 0, 1, 20, 16, 16, 0, kOnce, 0, kWholeLast},
    {"melon-pan boss other state stored only", 41, 0, 1, 20, 3, 3, 20, kNoCall, 0, 0},
    {"bullet stored only", 29, 0, -1, 20, 1, 1, 20, kNoCall, 0, 0},
    {"beam segment stored only", 35, 0, -1, 20, 1, 1, 20, kNoCall, 0, 0},
    {"melon-pan item stored only", 42, 0, -1, 20, 0, 0, 20, kNoCall, 0, 0},
    {"wreck stored only", 9, 0, 0, 20, 1, 1, 20, kNoCall, 0, 0},
    // the same state as now does nothing, even where the call would restart the animation
    {"grunt same state keeps its frame", 10, 0, 0, 37, 0, 0, kUnchanged, kNoCall, 0, 0},
};

class EntityAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
  }

  static int PlaceEntity(int type, int transformed, int current, int frame) {
    Entity& e = EntityTable[kSlot];
    e = {};
    e.active = 1;
    e.type = type;
    e.object = type == EntityType::Wreck ? WreckObject(CoreObject(0)) : kEntityTypes[type].poolFirst;
    e.transformed = static_cast<std::uint8_t>(transformed);
    e.animState = current;
    StopObjectAnim(e.object);
    JumpObjectToFrame(e.object, static_cast<float>(frame));
    return e.object;
  }
};

TEST_F(EntityAnimationTest, StateTableAndGuards) {
  for (const AnimCase& c : kCases) {
    const int object = PlaceEntity(c.type, c.transformed, c.current, c.startFrame);
    SetEntityAnimation(kSlot, c.request);
    EXPECT_EQ(EntityTable[kSlot].animState, c.expectedState) << c.what;
    const int frame = c.expectedFrame == kUnchanged ? c.startFrame : c.expectedFrame;
    EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(object)), frame) << c.what;
    const AnimationState& anim = Engine().objects[object]->animation;
    if (c.call == kNoCall || c.call == kStand) {
      EXPECT_EQ(anim.mode, AnimMode::kStopped) << c.what;  // placed stopped
    } else {
      EXPECT_EQ(anim.mode, c.call == kOnce ? AnimMode::kOnce : AnimMode::kLoop) << c.what;
      EXPECT_EQ(anim.first, static_cast<float>(c.first)) << c.what;
      EXPECT_EQ(anim.last, static_cast<float>(c.last)) << c.what;
    }
  }
}

TEST_F(EntityAnimationTest, PlayedOnceStopsAndLoopsComeBack) {
  const int object = PlaceEntity(EntityType::Player, 0, -1, 0);
  SetObjectAnimRate(object, 100);
  SetEntityAnimation(kSlot, AnimState::Attack);  // 16..29 once
  for (int i = 0; i < 20; ++i) {
    ShowFrame();
  }
  EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(object)), 29);
  SetEntityAnimation(kSlot, AnimState::Move);  // loop 1..14 from beyond its end
  for (int i = 0; i < 3; ++i) {
    ShowFrame();
  }
  const int frame = static_cast<int>(GetObjectAnimFrame(object));
  EXPECT_GE(frame, 1);
  EXPECT_LE(frame, 14);
}

TEST_F(EntityAnimationTest, PlayerRefusedStateIsNotStored) {
  PlaceEntity(EntityType::Player, 0, AnimState::Move, 5);
  SetEntityAnimation(kSlot, AnimState::Transform);
  EXPECT_EQ(EntityTable[kSlot].animState, AnimState::Move);
  JumpObjectToFrame(kObjectPlayer, 9.0f);
  SetEntityAnimation(kSlot, AnimState::Move);  // still unchanged: nothing restarts
  EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(kObjectPlayer)), 9);
}

TEST_F(EntityAnimationTest, BossDeathShowsDebrisAndDrawsSignedOffsets) {
  int draws[kBossDebrisPairCount * 2];
  for (int& d : draws) {
    d = RandomUpTo(10);
  }
  ResetEngineAndGame();
  CreateAllGameObjects();
  PlaceEntity(EntityType::BossFirst + 1, 0, AnimState::Move, 0);
  SetEntityAnimation(kSlot, AnimState::Death);
  EXPECT_TRUE(IsObjectShown(DebrisObject(2, 0)));
  EXPECT_TRUE(IsObjectShown(DebrisObject(2, 1)));
  EXPECT_FALSE(IsObjectShown(DebrisObject(2, 2)));
  EXPECT_FALSE(IsObjectShown(DebrisObject(1, 0)));
  const float signs[kBossDebrisPairCount][2] = {{1, -1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
  for (int pair = 0; pair < kBossDebrisPairCount; ++pair) {
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(BossDebrisOffsets[pair][c], signs[pair][c] * 2.0f * static_cast<float>(draws[pair * 2 + c]))
          << "pair " << pair << " component " << c;
    }
  }
}

TEST_F(EntityAnimationTest, OutOfRangeSlotsAreIgnored) {
  ASSERT_GE(SpawnEntity(EntityType::Grunt, 600.0f, 600.0f, 0.0f, 0), 1);
  ASSERT_GE(SpawnEntity(EntityType::BossFirst, 500.0f, 500.0f, 0.0f, 0), 1);
  const std::string before = GameStateFingerprint();
  for (const int slot : {-1, kEntitySlotCount, -1000, 1 << 30}) {
    SCOPED_TRACE(slot);
    for (const int state : {AnimState::Idle, AnimState::Move, AnimState::Death}) {
      SetEntityAnimation(slot, state);
    }
    EXPECT_TRUE(GameStateFingerprint() == before);
  }
}

}  // namespace
