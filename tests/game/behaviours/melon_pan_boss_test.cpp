// The melon-pan boss: heading, volleys by loop, drift with wrap, and the fading, sinking death.
#include "game/behaviours/melon_pan_boss.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/behaviours/explosions.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

constexpr int kNoPollAdvance = 1 << 30;   // clock reads never move the virtual clock
constexpr int kOneFramePerRefresh = 100;  // percent

// Drives the boss one update at a time on a clock that moves only when a test waits or shows a
// frame, so volley times and animation frames can be checked exactly.
class MelonPanBossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
    HarnessSetPollsPerMs(kNoPollAdvance);
    SpawnEntity(EntityType::Player, 500.0f, 850.0f, 0.0f, 0);
    slot = SpawnEntity(EntityType::MelonPanBoss, 500.0f, 166.0f, 180.0f, 0);
    ASSERT_TRUE(IsLinkSlot(slot));
    // At this rate one shown frame moves the animation by one frame, which lets the death test use
    // the frame number as its step count.
    SetObjectAnimRate(kObjectMelonPanBoss, kOneFramePerRefresh);
  }

  Entity& Boss() { return EntityTable[slot]; }

  // Updates first and shows the frame second, so the update works on the animation frame that was
  // current before the call. Returns false once the boss is gone. Tests that only concern the
  // clock call the update directly instead.
  bool Step() {
    const bool goesOn = UpdateMelonPanBoss(slot, Boss().heading);
    ShowFrame();
    return goesOn;
  }

  // Returns headings in table order, and the volley checks compare whole vectors, so they also fix
  // the order in which the shots land in the table.
  static std::vector<float> BulletHeadings() {
    std::vector<float> headings;
    for (const Entity& e : EntityTable) {
      if (e.active && e.type == EntityType::Bullet) {
        headings.push_back(e.heading);
      }
    }
    return headings;
  }

  // Clears one volley before the next, since otherwise BulletHeadings would return both together.
  static void RemoveBullets() {
    for (int s = kFirstSharedSlot; s < kEntitySlotCount; ++s) {
      if (EntityTable[s].active && EntityTable[s].type == EntityType::Bullet) {
        KillEntity(s);
      }
    }
  }

  int slot = 0;
};

TEST_F(MelonPanBossTest, HeadingSnapsToDownOnlyWithinThirtyDegrees) {
  struct Case {
    float start;
    float heading;
  };
  // The limit itself is outside: 151 and 209 are 29 degrees from 180 and snap, while 150 and 210
  // are exactly 30 away and stay.
  const Case cases[] = {{180, 180}, {160, 180}, {151, 180}, {150, 150}, {209, 180},
                        {210, 210}, {0, 0},     {359, 359}, {45, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Boss().heading = c.start;
    UpdateMelonPanBoss(slot, c.start);
    EXPECT_FLOAT_EQ(Boss().heading, c.heading);
  }
}

TEST_F(MelonPanBossTest, DriftsHalfAUnitAFrameAndWrapsIntoTheField) {
  // Heading 180 moves toward larger z, so 999.8 + 0.5 = 1000.3, which wraps to 0.3.
  Boss().z = 999.8f;
  Step();
  EXPECT_FLOAT_EQ(Boss().x, 500.0f);
  EXPECT_NEAR(Boss().z, 0.3f, 1e-3f);
  EXPECT_EQ(Boss().animState, AnimState::Move);
}

TEST_F(MelonPanBossTest, NeverFiresInTheFirstLoop) {
  LoopCount = 0;
  // Five waits of 3000 ms cover five firing intervals, so a boss that merely fired late would
  // still be caught.
  for (int i = 0; i < 5; ++i) {
    WaitMilliseconds(3000);
    UpdateMelonPanBoss(slot, Boss().heading);
  }
  EXPECT_TRUE(BulletHeadings().empty());
  EXPECT_EQ(MelonPanVolleyCount(Boss()), 0);
}

TEST_F(MelonPanBossTest, LaterLoopsFireDiagonalThenCrossVolleysEveryThreeSeconds) {
  LoopCount = 1;
  // Reading the clock does not move it, so this is still the time at which SetUp spawned the boss,
  // and the first volley falls due at exactly this plus 3000.
  const std::uint32_t spawned = GetGameTime();
  WaitMilliseconds(2999);
  UpdateMelonPanBoss(slot, Boss().heading);
  EXPECT_TRUE(BulletHeadings().empty());

  WaitMilliseconds(1);
  // Taken before the update because the boss also drifts in that call; the bullets must start from
  // where it stood before drifting.
  const float x = Boss().x;
  const float z = Boss().z;
  UpdateMelonPanBoss(slot, Boss().heading);
  EXPECT_EQ(BulletHeadings(), (std::vector<float>{45.0f, 135.0f, 225.0f, 315.0f}));
  for (const Entity& e : EntityTable) {
    if (e.active && e.type == EntityType::Bullet) {
      EXPECT_EQ(e.x, x);
      EXPECT_EQ(e.z, z);
      EXPECT_EQ(e.parent, slot);
    }
  }
  EXPECT_EQ(MelonPanVolleyCount(Boss()), 1);
  EXPECT_EQ(Boss().fireTime, static_cast<int>(spawned + 3000));
  RemoveBullets();

  WaitMilliseconds(3000);
  UpdateMelonPanBoss(slot, Boss().heading);
  EXPECT_EQ(BulletHeadings(), (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f}));
  EXPECT_EQ(MelonPanVolleyCount(Boss()), 2);
  RemoveBullets();

  // The next volley is due by the clock, but a boss without hit points must not fire it.
  Boss().hp = 0;
  WaitMilliseconds(3000);
  UpdateMelonPanBoss(slot, Boss().heading);
  EXPECT_TRUE(BulletHeadings().empty());
}

TEST_F(MelonPanBossTest, DeathStandsThenFadesThenSinksWithAnExplosionEveryThirtyFrames) {
  LoopCount = 1;
  Boss().hp = 0;
  SetEntityAnimation(slot, AnimState::Death);
  ASSERT_EQ(Boss().animState, AnimState::Death);
  const float x = Boss().x;
  const float z = Boss().z;
  std::vector<int> explosionFrames;
  int frames = 0;
  bool goesOn = true;
  while (goesOn) {
    // Stops a death that never ends; the expected length is about 840 steps.
    ASSERT_LT(frames, 2000);
    // Read before Step, which shows a frame and so moves the animation on.
    const int f = static_cast<int>(GetObjectAnimFrame(kObjectMelonPanBoss));
    // Sets the ghost flag on purpose, so the check below proves that each dying update clears it.
    EnableObjectGhost(kObjectMelonPanBoss);
    SetObjectPos(kObjectMelonPanBoss, 0.0f, 0.0f, Boss().height);  // the world placement
    goesOn = Step();
    // The last update has removed the entity, so the checks on its fields no longer apply.
    if (!goesOn) {
      break;
    }
    EXPECT_FALSE(Engine().objects[kObjectMelonPanBoss]->ghost);
    EXPECT_EQ(Boss().speed, 0.0f);
    EXPECT_EQ(Boss().x, x);
    EXPECT_EQ(Boss().z, z);
    EXPECT_EQ(Boss().animState, AnimState::Death);
    const float opacity = Engine().objects[kObjectMelonPanBoss]->opacityPercent;
    if (f < 30) {
      EXPECT_EQ(opacity, 100.0f);
      EXPECT_EQ(Boss().height, kFieldHeight);
    } else if (f < 40) {
      // Ten percent goes per frame: frame 35 gives 100 - 50 = 50, and frame 39 gives 10, the value
      // kept while sinking.
      EXPECT_FLOAT_EQ(opacity, 100.0f - 10.0f * static_cast<float>(f - 30));
    } else {
      EXPECT_FLOAT_EQ(opacity, 10.0f);
    }
    int started = 0;
    for (const Explosion& e : ExplosionPool) {
      // Step 0 marks an explosion started in this pass; UpdateExplosions at the end of the pass
      // ages it, so it is counted once.
      if (e.active && e.step == 0) {
        ++started;
        EXPECT_LE(std::abs(e.x - x), 20.0f);
        EXPECT_LE(std::abs(e.z - z), 20.0f);
      }
    }
    EXPECT_LE(started, 1);
    if (started > 0) {
      explosionFrames.push_back(f);
    }
    UpdateExplosions();
    ++frames;
  }
  EXPECT_FALSE(Boss().active);
  EXPECT_EQ(MelonPanBossDestroyed, 1);
  EXPECT_NEAR(frames, 40 + 800, 2);  // sinking from -10 to 70 at 0.1 a frame
  ASSERT_GE(explosionFrames.size(), 2u);
  EXPECT_EQ(explosionFrames[0], 40);
  EXPECT_EQ(explosionFrames[1], 70);
  EXPECT_TRUE(BulletHeadings().empty());  // no volleys while dying
}

TEST_F(MelonPanBossTest, DeathWaitsForItsFortiethFrameBeforeSinking) {
  Boss().hp = 0;
  SetEntityAnimation(slot, AnimState::Death);
  // The animation is stopped so that the frame changes only through the jumps below.
  StopObjectAnim(kObjectMelonPanBoss);
  JumpObjectToFrame(kObjectMelonPanBoss, 39.0f);
  // A height of 80 is already past the end of the sinking at 70, so only the frame number can keep
  // the boss alive here.
  SetObjectPos(kObjectMelonPanBoss, 0.0f, 0.0f, 80.0f);
  EXPECT_TRUE(UpdateMelonPanBoss(slot, Boss().heading));
  EXPECT_TRUE(Boss().active);
  EXPECT_EQ(Boss().height, kFieldHeight);
  JumpObjectToFrame(kObjectMelonPanBoss, 40.0f);
  EXPECT_FALSE(UpdateMelonPanBoss(slot, Boss().heading));
  EXPECT_FALSE(Boss().active);
}

}  // namespace
