// Explosions: the pool, billboard frames and particle bursts, heights, and the item mark.
#include "game/behaviours/explosions.h"

#include <gtest/gtest.h>

#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/state/resource_numbers.h"
#include "game/state/scene_state.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "tests/game/game_test_support.h"

namespace {

// Drives the explosion pool through StartExplosion and SpawnExplosionAt, then calls
// UpdateExplosions once per step and reads the outcome back from ExplosionPool, the engine's
// objects and emitters, and EntityTable. Every test begins with a full reset, so pool indexes,
// object numbers and emitter numbers can be checked as exact values. The pool, the entity table
// and SceneCode are globals, so a test that loops over cases has to free its explosion and clear
// its entities before the next case.
class ExplosionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
  }

  // A bad slot is reported but still returned, because the fatal ASSERT macros work only in
  // functions that return void.
  static int Spawn(int type, float x, float z) {
    const int slot = SpawnEntity(type, x, z, 0.0f, 0);
    EXPECT_GE(slot, kFirstSharedSlot) << "type " << type;
    return slot;
  }

  // Billboard objects of the record's 17 frames that are shown.
  static int ShownFrames(int slot) {
    // Adds up all the frames instead of looking for the expected one, so a total of 1 also shows
    // that the previous frame was hidden.
    int n = 0;
    for (int frame = 0; frame < kExplosionFrameCount; ++frame) {
      n += IsObjectShown(BillboardObject(slot, frame));
    }
    return n;
  }

  // The pointer leads into the engine's own emitter table, so look it up again after any step that
  // may remove the emitter.
  static const EmitterRecord* Emitter(int emitter) {
    const auto& e = Engine().emitters[emitter];
    return e ? &*e : nullptr;
  }

  static int ActiveCount() {
    int n = 0;
    for (const Explosion& e : ExplosionPool) {
      n += e.active;
    }
    return n;
  }
};

TEST_F(ExplosionsTest, PoolTakesTheLowestFreeRecordAndRefusesTheTwentyFirst) {
  for (int i = 0; i < kExplosionPoolSize; ++i) {
    ASSERT_EQ(StartExplosion(1.0f, 2.0f, -10.0f, kExplosionBillboard), i);
  }
  EXPECT_EQ(StartExplosion(1.0f, 2.0f, -10.0f, kExplosionBillboard), kExplosionNone);
  EXPECT_EQ(StartExplosion(1.0f, 2.0f, -10.0f, kExplosionParticles), kExplosionNone);
  EXPECT_EQ(Emitter(ExplosionEmitter(0)), nullptr);

  // Freed in the order 7, then 3, so getting 3 first shows that the lowest index wins and not the
  // order of release.
  ExplosionPool[7].active = 0;
  ExplosionPool[3].active = 0;
  EXPECT_EQ(StartExplosion(5.0f, 6.0f, -7.0f, kExplosionBillboard), 3);
  EXPECT_EQ(StartExplosion(5.0f, 6.0f, -7.0f, kExplosionBillboard), 7);
}

TEST_F(ExplosionsTest, UnknownKindStartsNothing) {
  EXPECT_EQ(StartExplosion(1.0f, 2.0f, 3.0f, 2), kExplosionNone);
  EXPECT_EQ(StartExplosion(1.0f, 2.0f, 3.0f, -1), kExplosionNone);
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(ExplosionsTest, BillboardShowsEachFrameForTwoStepsAndEndsOnItsThirtyFourthStep) {
  // Occupying record 0 by hand pushes the explosion into record 1, which checks that the object
  // numbers depend on the record.
  ExplosionPool[0].active = 1;  // slot 1: its objects are 268..284
  ExplosionPool[0].kind = kExplosionBillboard;
  ASSERT_EQ(StartExplosion(-3.0f, 1002.0f, -10.0f, kExplosionBillboard), 1);
  ExplosionPool[0].active = 0;
  const Explosion& e = ExplosionPool[1];
  // Both coordinates lie outside the 0 to 1000 field and are kept as given; wrapping happens
  // later, when an item is dropped.
  EXPECT_EQ(e.x, -3.0f);  // not wrapped
  EXPECT_EQ(e.z, 1002.0f);
  EXPECT_EQ(e.step, 0);
  EXPECT_EQ(e.dropItem, 0);
  EXPECT_EQ(e.object, 268);
  EXPECT_TRUE(IsObjectShown(268));
  // Frame number is step / 2: frame 0 covers steps 0 and 1, frame 1 covers steps 2 and 3, and step
  // 33 shows frame 16, the last of the 17.
  for (int step = 1; step < kBillboardSteps; ++step) {
    SCOPED_TRACE(step);
    UpdateExplosions();
    EXPECT_EQ(e.step, step);
    EXPECT_EQ(e.object, BillboardObject(1, step / 2));
    EXPECT_TRUE(IsObjectShown(e.object));
    EXPECT_EQ(ShownFrames(1), 1);
  }
  EXPECT_TRUE(e.active);
  // The thirty-fourth update frees the record and hides its last frame in the same call, so no
  // billboard is left standing.
  UpdateExplosions();
  EXPECT_FALSE(e.active);
  EXPECT_EQ(ShownFrames(1), 0);
  UpdateExplosions();  // a free record does not step
  EXPECT_EQ(e.step, kBillboardSteps);
}

TEST_F(ExplosionsTest, ParticleBurstSlowsDownAndIsRemovedOnItsSeventeenthStep) {
  ASSERT_EQ(StartExplosion(10.0f, 20.0f, -8.0f, kExplosionParticles), 0);
  // Record 0 works with emitter 1, not 0.
  const EmitterRecord* emitter = Emitter(1);
  ASSERT_NE(emitter, nullptr);
  EXPECT_TRUE(emitter->shown);
  EXPECT_EQ(emitter->image, 0);
  EXPECT_EQ(emitter->flushCount, 10);
  EXPECT_FLOAT_EQ(emitter->size, 20.0f);
  EXPECT_FLOAT_EQ(emitter->position.x, 10.0f);
  EXPECT_FLOAT_EQ(emitter->position.y, 20.0f);
  EXPECT_FLOAT_EQ(emitter->position.z, -8.0f);
  EXPECT_FLOAT_EQ(emitter->angles.x, 90.0f);
  EXPECT_FLOAT_EQ(emitter->angles.y, 180.0f);
  EXPECT_EQ(emitter->red, 255);
  EXPECT_EQ(emitter->green, 255);
  EXPECT_EQ(emitter->blue, 0);
  EXPECT_FLOAT_EQ(emitter->launchSpeed, 3.0f);
  EXPECT_EQ(emitter->spawnCount, 7);
  EXPECT_FLOAT_EQ(emitter->timeStep, 0.04f);
  EXPECT_EQ(emitter->lifetime, 100);
  EXPECT_FLOAT_EQ(emitter->gravity, 0.0f);
  EXPECT_EQ(ShownFrames(0), 0);  // no billboard for a burst

  UpdateExplosions();
  // The first step takes 0.009 off the starting 0.04. The fifteen after it take off 0.015
  // together, 0.001 a step on average, which gives 0.016 after step 16.
  EXPECT_NEAR(Emitter(1)->timeStep, 0.031f, 1e-6f);
  for (int step = 2; step <= 16; ++step) {
    UpdateExplosions();
  }
  EXPECT_NEAR(Emitter(1)->timeStep, 0.016f, 1e-6f);
  EXPECT_TRUE(ExplosionPool[0].active);
  UpdateExplosions();
  EXPECT_FALSE(ExplosionPool[0].active);
  // Looked up afresh: the pointer taken at the start no longer refers to a live emitter once the
  // seventeenth step has removed it.
  EXPECT_EQ(Emitter(1), nullptr);

  ASSERT_EQ(StartExplosion(1.0f, 1.0f, 1.0f, kExplosionParticles), 0);  // the number is free again
  EXPECT_NE(Emitter(1), nullptr);
}

TEST_F(ExplosionsTest, SpawnAtAnEntityAddsTheOffsetAndLowersBossExplosions) {
  struct HeightCase {
    int type;
    float drop;
  };
  // The first and last type of each boss range are tried, so a range check that is off by one at
  // either end fails here.
  const HeightCase cases[] = {
      {EntityType::Scout, 0.0f},          {EntityType::BossFirst, 11.0f},    {EntityType::BossLast, 11.0f},
      {EntityType::BossPartFirst, 11.0f}, {EntityType::BossPartLast, 11.0f}, {EntityType::Bullet, 0.0f},
  };
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.type);
    const int slot = Spawn(c.type, 995.0f, 3.0f);
    // Written again after the spawn so the sums rest on exact values: 995 + 10 = 1005 and 3 - 5 =
    // -2, both left unwrapped.
    EntityTable[slot].x = 995.0f;
    EntityTable[slot].z = 3.0f;
    const float height = EntityTable[slot].height;
    SpawnExplosionAt(slot, 10.0f, -5.0f, kExplosionBillboard);
    const Explosion& e = ExplosionPool[0];
    ASSERT_TRUE(e.active);
    EXPECT_FLOAT_EQ(e.x, 1005.0f);
    EXPECT_FLOAT_EQ(e.z, -2.0f);
    EXPECT_FLOAT_EQ(e.height, height - c.drop);
    EXPECT_EQ(e.dropItem, 0);
    ExplosionPool[0].active = 0;
    KillEntity(slot);
  }
}

TEST_F(ExplosionsTest, SpawnAtAFreeOrInvalidSlotDoesNothing) {
  const int slot = Spawn(EntityType::Grunt, 100.0f, 100.0f);
  RemoveEntity(slot);
  // Covers a slot within the table that is no longer active, and the numbers just outside each end
  // of the table.
  for (int s : {slot, -1, kEntitySlotCount}) {
    SpawnExplosionAt(s, 0.0f, 0.0f, kExplosionBillboard);
  }
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(ExplosionsTest, OnlyGruntsAndMissilesMarkAnItemWhileNoneIsOnTheField) {
  struct MarkCase {
    int type;
    bool marks;
  };
  // Wingmen mark an item as well, while GruntC and Leader do not, so the mark depends on the exact
  // type.
  const MarkCase cases[] = {
      {EntityType::Grunt, true},      {EntityType::GruntB, true},        {EntityType::Wingman, true},
      {EntityType::Missile, true},    {EntityType::Scout, false},        {EntityType::Leader, false},
      {EntityType::GruntC, false},    {EntityType::FortressCore, false}, {EntityType::Wreck, false},
      {EntityType::BossFirst, false},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.type);
    // A wreck is made by spawning a grunt and writing the type over it; line by line the case then
    // runs like the others.
    const int slot = Spawn(c.type == EntityType::Wreck ? EntityType::Grunt : c.type, 300.0f, 300.0f);
    EntityTable[slot].type = c.type;
    SpawnExplosionAt(slot, 0.0f, 0.0f, kExplosionBillboard);
    EXPECT_EQ(ExplosionPool[0].dropItem, c.marks ? kExplosionItemMark : 0);
    ExplosionPool[0].active = 0;
    // The spawned type goes back in before the cleanup, so KillAllEntities handles the entity as
    // what it was created as.
    EntityTable[slot].type = c.type == EntityType::Wreck ? EntityType::Grunt : c.type;
    KillAllEntities();
  }

  // The same grunt type that marked above leaves no mark here, since an active item already exists
  // when the explosion starts.
  const int item = Spawn(EntityType::MelonPanItem, 50.0f, 50.0f);
  const int grunt = Spawn(EntityType::Grunt, 300.0f, 300.0f);
  SpawnExplosionAt(grunt, 0.0f, 0.0f, kExplosionBillboard);
  EXPECT_EQ(ExplosionPool[0].dropItem, 0);
  EXPECT_TRUE(EntityTable[item].active);
}

// Both explosions are marked because no item exists when they start, and both end within the same
// UpdateExplosions call. The check for an existing item therefore has to be made again at each
// ending, or two items would appear.
TEST_F(ExplosionsTest, MarkedExplosionLeavesTheItemWhereItEndsAndOnlyOnce) {
  const int first = Spawn(EntityType::Grunt, 300.0f, 300.0f);
  const int second = Spawn(EntityType::Grunt, 600.0f, 600.0f);
  SpawnExplosionAt(first, 4.0f, 0.0f, kExplosionBillboard);  // item at the offset position
  SpawnExplosionAt(second, 0.0f, 0.0f, kExplosionBillboard);
  ASSERT_EQ(ExplosionPool[0].dropItem, kExplosionItemMark);
  ASSERT_EQ(ExplosionPool[1].dropItem, kExplosionItemMark);
  // With both grunts gone, the item's position can come only from the explosion record: 300 + 4 =
  // 304.
  KillEntity(first);
  KillEntity(second);

  for (int step = 1; step < kBillboardSteps; ++step) {
    UpdateExplosions();
  }
  EXPECT_FALSE(IsObjectShown(kObjectMelonPanItem));
  UpdateExplosions();
  EXPECT_EQ(ActiveCount(), 0);
  int items = 0;
  for (const Entity& e : EntityTable) {
    if (e.active && e.type == EntityType::MelonPanItem) {
      ++items;
      EXPECT_FLOAT_EQ(e.x, 304.0f);
      EXPECT_FLOAT_EQ(e.z, 300.0f);
      EXPECT_FLOAT_EQ(e.heading, -10.0f);
      EXPECT_EQ(e.parent, 0);
    }
  }
  // Without this count the test would pass with no item at all, because the checks in the loop
  // would never run.
  EXPECT_EQ(items, 1);
}

TEST_F(ExplosionsTest, MarkedExplosionsFinishedAfterTheStageLeaveNoItem) {
  for (const int scene : {SceneClear, SceneGameOver}) {
    SCOPED_TRACE(scene);
    const int grunt = Spawn(EntityType::Grunt, 300.0f, 300.0f);
    const int missile = Spawn(EntityType::Missile, 600.0f, 600.0f);
    SpawnExplosionAt(grunt, 0.0f, 0.0f, kExplosionBillboard);
    SpawnExplosionAt(missile, 0.0f, 0.0f, kExplosionParticles);
    ASSERT_EQ(ExplosionPool[0].dropItem, kExplosionItemMark);
    ASSERT_EQ(ExplosionPool[1].dropItem, kExplosionItemMark);
    // Empties the table, so any entity found active after the steps must have come from an
    // explosion.
    KillAllEntities();
    SceneCode = scene;
    // The billboard's 34 steps also cover the burst, which ends after 17.
    for (int step = 1; step <= kBillboardSteps; ++step) {
      UpdateExplosions();
    }
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_FALSE(IsObjectShown(kObjectMelonPanItem));
    for (const Entity& e : EntityTable) {
      EXPECT_FALSE(e.active) << "type " << e.type;
    }
    // Otherwise the second case would spawn and mark its entities with SceneClear still set.
    SceneCode = SceneStage;
  }
}

// The burst ends at x = 998 + 5 = 1003 and z = 1 - 4 = -3. The explosion keeps those values, and
// the item gets them wrapped by 1000, as 3 and 997.
TEST_F(ExplosionsTest, ItemOfABurstLeftOffTheFieldIsWrappedIntoIt) {
  const int missile = Spawn(EntityType::Missile, 998.0f, 1.0f);
  SpawnExplosionAt(missile, 5.0f, -4.0f, kExplosionParticles);
  KillEntity(missile);
  ASSERT_EQ(ExplosionPool[0].dropItem, kExplosionItemMark);
  for (int step = 1; step <= kParticleSteps; ++step) {
    UpdateExplosions();
  }
  // The missile was the one entity spawned and is already dead, so the item is expected in slot 1.
  const int item = 1;
  ASSERT_TRUE(EntityTable[item].active);
  ASSERT_EQ(EntityTable[item].type, EntityType::MelonPanItem);
  EXPECT_FLOAT_EQ(EntityTable[item].x, 3.0f);
  EXPECT_FLOAT_EQ(EntityTable[item].z, 997.0f);
}

}  // namespace
