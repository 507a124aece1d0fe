// Enemy projectiles: bullet lives and homing, the beam chain and its stop, the missile's flight.
#include "game/behaviours/enemy_projectiles.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "game/behaviours/explosions.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "platform/engine.h"
#include "tests/game/behaviours/field_test_fixture.h"
#include "tests/game/game_test_support.h"

namespace {

constexpr float kTolerance = 1e-3f;
// Only the type of this record is written, so a projectile given this slot as parent reads a
// shooter type without any such entity being spawned.
constexpr int kShooterSlot = 150;  // a record whose type tests set by hand
constexpr int kNoShooter = -1;     // the type an out-of-range parent reads as

// Heading 0 points up the field (z falls) and heading 90 points towards smaller x, so the angles
// below turn from up towards the low-x side. The update functions are called directly, so time
// passes only where a test calls AdvanceClock.
class EnemyProjectileTest : public FieldTest {
 protected:
  static void SetShooter(int type) { EntityTable[kShooterSlot].type = type; }

  // A projectile `distance` from the player, the player lying along `bearingToPlayer` from it.
  static int SpawnAt(int type, float distance, float bearingToPlayer, float heading, int parent) {
    // A negative distance steps backwards from the player. With bearing 90 and distance 200 the
    // projectile lands 200 to the high-x side, and a heading of 90 then leads to the player. The
    // wrap keeps the start inside the field.
    const float x = WrapFieldCoordinate(MoveX(kPlayerX, bearingToPlayer, -distance));
    const float z = WrapFieldCoordinate(MoveZ(kPlayerZ, bearingToPlayer, -distance));
    const int slot = SpawnEntity(type, x, z, heading, parent);
    // This check does not stop the test, so a failed spawn is reported and its slot is still
    // returned.
    EXPECT_GE(slot, kFirstSharedSlot);
    return slot;
  }

  // Returns the first active entry, or null when there is none. A test that expects several blasts
  // in turn has to clear the pool between them, or it gets an old one.
  static const Explosion* ActiveExplosion() {
    for (const Explosion& e : ExplosionPool) {
      if (e.active) {
        return &e;
      }
    }
    return nullptr;
  }

  // One frame of every beam link, in slot order as the entity update runs them.
  static void UpdateBeams() {
    // The active flag is read again at every slot, so links that the head removes during this pass
    // are skipped when the loop reaches them.
    for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
      const Entity& e = EntityTable[slot];
      if (!e.active) {
        continue;
      }
      if (e.type == EntityType::BeamHead) {
        UpdateBeamHead(slot, e.heading);
      } else if (e.type >= EntityType::BeamSegmentFirst && e.type <= EntityType::BeamSegmentLast) {
        UpdateBeamSegment(slot, e.heading);
      }
    }
  }

  static std::vector<int> ChainOf(int head) {
    std::vector<int> links = {head};
    // The limit of 10 ends the walk even if the child links form a ring. A shorter chain ends at
    // the first child that is not a link slot, so callers that index up to 9 rely on a full chain.
    while (links.size() < 10 && IsLinkSlot(EntityTable[links.back()].children[0])) {
      links.push_back(EntityTable[links.back()].children[0]);
    }
    return links;
  }

  // Both type bounds are inclusive.
  static int ActiveCount(int firstType, int lastType) {
    int n = 0;
    for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
      const Entity& e = EntityTable[slot];
      n += (e.active && e.type >= firstType && e.type <= lastType) ? 1 : 0;
    }
    return n;
  }

  // Clears the active flag and nothing else, which is enough to take away the homing target.
  static void RemovePlayer() { EntityTable[kPlayerSlot].active = 0; }
};

// --- bullets -------------------------------------------------------------------------------------

TEST_F(EnemyProjectileTest, BulletLifeAndHomingFollowItsShooterType) {
  struct Case {
    int shooter;  // type in the parent slot; kNoShooter: a parent out of range
    int lifeMs;
    bool homes;
  };
  const Case cases[] = {
      {EntityType::FortressCore, 5000, true},  {EntityType::GruntB, 5000, false}, {EntityType::GruntC, 5000, true},
      {EntityType::MelonPanBoss, 2500, false}, {kNoShooter, 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shooter);
    // Without this, ActiveExplosion could return the blast left by the previous case.
    std::memset(ExplosionPool, 0, sizeof ExplosionPool);
    SetShooter(c.shooter);
    const int parent = c.shooter == kNoShooter ? -7 : kShooterSlot;
    // The player lies at bearing 90 while the bullet starts at heading 0, so one homing update
    // shows as a turn of 1 degree and a bullet that does not home stays at 0.
    const int bullet = SpawnAt(EntityType::Bullet, 200.0f, 90.0f, 0.0f, parent);
    Entity& b = EntityTable[bullet];
    const float x = b.x;
    const float z = b.z;
    // The last millisecond of life, an age of 4999 or 2499. The long jump still yields one turn
    // and one step, as both are per update and not per elapsed time.
    AdvanceClock(c.lifeMs - 1);
    EXPECT_TRUE(UpdateBullet(bullet, 0.0f));
    EXPECT_NEAR(b.heading, c.homes ? 1.0f : 0.0f, kTolerance);
    // The expected position uses the heading after the turn, so the bullet turns first and then
    // moves 0.72.
    EXPECT_NEAR(b.x, MoveX(x, b.heading, 0.72f), kTolerance);
    EXPECT_NEAR(b.z, MoveZ(z, b.heading, 0.72f), kTolerance);

    AdvanceClock(1);
    // The update that ends the bullet does not move it, so the blast has to appear at the position
    // of the update before.
    const float endX = b.x;
    EXPECT_FALSE(UpdateBullet(bullet, 0.0f));
    EXPECT_FALSE(b.active);
    const Explosion* blast = ActiveExplosion();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->kind, kExplosionParticles);
    EXPECT_FLOAT_EQ(blast->x, endX);
  }
}

// The bullet stores a slot number, not a shooter type, so a change in that slot alters homing and
// life in mid-flight.
TEST_F(EnemyProjectileTest, BulletReadsWhoeverHoldsTheShootersSlotNow) {
  SetShooter(EntityType::GruntB);
  const int bullet = SpawnAt(EntityType::Bullet, 200.0f, 90.0f, 0.0f, kShooterSlot);
  // An age of 3000 lies between the two lives: the bullet survives under the 5000 ms shooters and
  // is already too old once the slot reads as MelonPanBoss.
  AdvanceClock(3000);
  UpdateBullet(bullet, 0.0f);
  EXPECT_FLOAT_EQ(EntityTable[bullet].heading, 0.0f);
  SetShooter(EntityType::Leader);
  UpdateBullet(bullet, 0.0f);
  EXPECT_NEAR(EntityTable[bullet].heading, 1.0f, kTolerance);  // homes now
  SetShooter(EntityType::MelonPanBoss);
  EXPECT_FALSE(UpdateBullet(bullet, 0.0f));  // past the 2500 ms life
  EXPECT_FALSE(EntityTable[bullet].active);
}

TEST_F(EnemyProjectileTest, BulletKeepsItsHeadingNearOrWithoutThePlayer) {
  SetShooter(EntityType::FortressCore);
  // FortressCore bullets home, so a kept heading of 30 can only come from the short distance here,
  // and from the missing player further down.
  const int near = SpawnAt(EntityType::Bullet, 0.5f, 90.0f, 30.0f, kShooterSlot);
  UpdateBullet(near, 0.0f);
  EXPECT_FLOAT_EQ(EntityTable[near].heading, 30.0f);
  const int far = SpawnAt(EntityType::Bullet, 100.0f, 90.0f, 30.0f, kShooterSlot);
  RemovePlayer();
  UpdateBullet(far, 0.0f);
  EXPECT_FLOAT_EQ(EntityTable[far].heading, 30.0f);
}

TEST_F(EnemyProjectileTest, BulletLifeIsAnUnsignedAgeAndItsMovesWrap) {
  SetShooter(EntityType::FortressCore);
  const int early = SpawnAt(EntityType::Bullet, 100.0f, 0.0f, 0.0f, kShooterSlot);
  // The subtraction gives -100, which as an unsigned 32-bit value is 4294967196, far past the 5000
  // ms life, so the bullet ends at once.
  EntityTable[early].phaseTime = Now() + 100;  // ahead of the clock: a huge age
  EXPECT_FALSE(UpdateBullet(early, 0.0f));

  RemovePlayer();
  // The expected step is 0.9 with this LoopCount, against 0.72 in the first bullet test.
  LoopCount = 1;
  const int edge = SpawnEntity(EntityType::Bullet, 0.2f, 999.8f, 45.0f, kShooterSlot);
  UpdateBullet(edge, 0.0f);
  // At 45 degrees each axis changes by about 0.636: x goes from 0.2 to -0.436 and wraps to
  // 999.564, while z goes to 999.164 and needs no wrap.
  EXPECT_NEAR(EntityTable[edge].x, 0.2f - 0.9f * 0.70710678f + 1000.0f, kTolerance);
  EXPECT_NEAR(EntityTable[edge].z, 999.8f - 0.9f * 0.70710678f, kTolerance);
  // Heading 180 moves down by 0.9 per update: z goes from 999.164 to 0.064 after the wrap, then to
  // 0.964, still below 1.
  EntityTable[edge].heading = 180.0f;
  UpdateBullet(edge, 0.0f);
  UpdateBullet(edge, 0.0f);
  EXPECT_LT(EntityTable[edge].z, 1.0f);  // down across the edge: wrapped to the top
}

// --- beams ---------------------------------------------------------------------------------------

TEST_F(EnemyProjectileTest, BeamChainUnrollsTwoFramesBehindEachLink) {
  RemovePlayer();  // the head flies straight up
  const int head = SpawnEntity(EntityType::BeamHead, 500.0f, 800.0f, 0.0f, kShooterSlot);
  const std::vector<int> chain = ChainOf(head);
  ASSERT_EQ(chain.size(), 10u);
  // Each link starts two frames after the one ahead, so the ninth segment leaves after 18 frames.
  // 25 frames put the whole chain in motion: the head is at 768.5 and the last link at 791.18.
  for (int frame = 0; frame < 25; ++frame) {
    UpdateBeams();
  }
  const float headSpeed = 1.26f;
  EXPECT_NEAR(EntityTable[head].z, 800.0f - 25 * headSpeed, kTolerance);
  for (std::size_t k = 1; k < chain.size(); ++k) {
    SCOPED_TRACE(k);
    const Entity& link = EntityTable[chain[k]];
    const Entity& ahead = EntityTable[chain[k - 1]];
    // Two frames of head travel, 2.52, separate neighbouring links.
    EXPECT_NEAR(link.z - ahead.z, 2.0f * headSpeed, kTolerance);
    EXPECT_FLOAT_EQ(link.x, 500.0f);
    EXPECT_FLOAT_EQ(link.heading, 0.0f);
    EXPECT_EQ(link.animState, AnimState::Move);
  }
}

TEST_F(EnemyProjectileTest, BeamHeadSteersOnlyAfterItsFirstHalfSecond) {
  const int head = SpawnAt(EntityType::BeamHead, 300.0f, 90.0f, 0.0f, kShooterSlot);
  Entity& h = EntityTable[head];
  // Age 500 still flies straight. One millisecond later a single update turns the head 2.5 degrees
  // towards the player at bearing 90.
  AdvanceClock(500);
  EXPECT_TRUE(UpdateBeamHead(head, 0.0f));
  EXPECT_FLOAT_EQ(h.heading, 0.0f);
  AdvanceClock(1);
  UpdateBeamHead(head, 0.0f);
  EXPECT_NEAR(h.heading, 2.5f, kTolerance);
  h.x = kPlayerX + 0.5f;
  h.z = kPlayerZ;
  UpdateBeamHead(head, 0.0f);
  EXPECT_NEAR(h.heading, 2.5f, kTolerance);  // below 1.0 from the player: kept
}

TEST_F(EnemyProjectileTest, BeamHeadStandsFrom5000AndTheChainGoesAt5200) {
  RemovePlayer();
  const int head = SpawnEntity(EntityType::BeamHead, 500.0f, 800.0f, 0.0f, kShooterSlot);
  const std::vector<int> chain = ChainOf(head);
  // These frames put real positions into the head's trail, so the later check that it stops has
  // something to compare.
  for (int frame = 0; frame < 3; ++frame) {
    UpdateBeams();
  }
  Entity& h = EntityTable[head];
  AdvanceClock(5000);
  const float z = h.z;
  const float trail = h.trailZ[0];
  // False here means that the head stands still, not that it is gone: the count further down still
  // finds all 10 links at age 5199.
  EXPECT_FALSE(UpdateBeamHead(head, 0.0f));
  EXPECT_FLOAT_EQ(h.speed, 0.0f);
  EXPECT_FLOAT_EQ(h.z, z);
  EXPECT_FLOAT_EQ(h.trailZ[0], trail);             // the trail stops advancing
  EXPECT_TRUE(UpdateBeamSegment(chain[1], 0.0f));  // its segments go on

  // The trail is frozen, so the segments catch up with it. The last one is 18 frames behind the
  // head, which 20 frames cover. UpdateBeams leaves the clock alone, so the age stays 5000.
  for (int frame = 0; frame < 20; ++frame) {
    UpdateBeams();
  }
  EXPECT_NEAR(EntityTable[chain[9]].z, EntityTable[chain[1]].z, kTolerance);  // gathered

  AdvanceClock(199);
  EXPECT_FALSE(UpdateBeamHead(head, 0.0f));
  EXPECT_EQ(ActiveCount(EntityType::BeamHead, EntityType::BeamSegmentLast), 10);
  AdvanceClock(1);
  EXPECT_FALSE(UpdateBeamHead(head, 0.0f));
  EXPECT_EQ(ActiveCount(EntityType::BeamHead, EntityType::BeamSegmentLast), 0);
}

TEST_F(EnemyProjectileTest, BeamAgesAreUnsigned) {
  const int head = SpawnEntity(EntityType::BeamHead, 500.0f, 800.0f, 0.0f, kShooterSlot);
  // An age of -1 reads as the largest unsigned value, so the head skips the standing phase and the
  // whole chain goes on its first update.
  EntityTable[head].phaseTime = Now() + 1;
  EXPECT_FALSE(UpdateBeamHead(head, 0.0f));
  EXPECT_EQ(ActiveCount(EntityType::BeamHead, EntityType::BeamSegmentLast), 0);
}

TEST_F(EnemyProjectileTest, SegmentWithoutAPreviousLinkStaysWhereItIs) {
  const int head = SpawnEntity(EntityType::BeamHead, 500.0f, 800.0f, 0.0f, kShooterSlot);
  const int segment = ChainOf(head)[1];
  Entity& s = EntityTable[segment];
  // The head is at x 500, so a segment that wrongly followed something would leave 321.
  s.x = 321.0f;
  // The player's slot, a negative slot, one past the end of the table, and a valid slot that holds
  // no beam link.
  for (const int parent : {0, -3, kEntitySlotCount, kShooterSlot}) {
    SCOPED_TRACE(parent);
    s.parent = parent;
    EXPECT_TRUE(UpdateBeamSegment(segment, 0.0f));
    EXPECT_FLOAT_EQ(s.x, 321.0f);
  }
}

// --- missiles ------------------------------------------------------------------------------------

TEST_F(EnemyProjectileTest, BossMissileBrakesRestsAcceleratesAndCruises) {
  struct Case {
    int mode;
    int ageMs;
    float speed;
    int animSpeed;
    float moveAngle;  // of the flight from heading 90; -1: it does not move
  };
  // From 0 to 500 ms the start speed, set by the mode, falls as 1 - sin of an angle growing to 90
  // degrees: at 250 ms, 2.5 * (1 - 0.7071) = 0.73. The missile rests until 600, then rises towards
  // 1.5 as a sine over 500 ms, 1.06 at 850. From 1100 it cruises at 1.2. While braking it slides
  // 90 degrees off its heading, and afterwards it flies along it.
  const Case cases[] = {
      {0, 0, 2.5f, 100, 0.0f},
      {1, 0, 2.2f, 100, 0.0f},
      {2, 0, 1.9f, 100, 0.0f},
      {0, 250, 2.5f * (1.0f - 0.70710678f), 100, 0.0f},
      {1, 500, 0.0f, 100, -1.0f},
      {0, 550, 0.0f, 100, -1.0f},
      {0, 600, 0.0f, 100, -1.0f},
      {0, 850, 1.5f * 0.70710678f, 50, 90.0f},
      {2, 1099, 1.5f * 0.99998f, 50, 90.0f},
      {0, 1100, 1.2f, 50, 90.0f},
      {0, 9999, 1.2f, 50, 90.0f},
  };
  RemovePlayer();  // no homing: the flight angle is exact
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " age " << c.ageMs);
    SetShooter(EntityType::BossFirst + 1);
    const int missile = SpawnEntity(EntityType::Missile, 500.0f, 300.0f, 90.0f, kShooterSlot);
    Entity& m = EntityTable[missile];
    MissileLaunchMode(m) = c.mode;
    // Moving the start time back sets the age without advancing the clock.
    m.phaseTime = Now() - c.ageMs;
    EXPECT_TRUE(UpdateMissile(missile, 0.0f));
    EXPECT_NEAR(m.speed, c.speed, 2e-3f);
    EXPECT_EQ(m.animSpeed, c.animSpeed);
    EXPECT_FLOAT_EQ(m.heading, 90.0f);
    if (c.moveAngle < 0.0f) {
      EXPECT_FLOAT_EQ(m.x, 500.0f);
      EXPECT_FLOAT_EQ(m.z, 300.0f);
    } else {
      EXPECT_NEAR(m.x, MoveX(500.0f, c.moveAngle, m.speed), kTolerance);
      EXPECT_NEAR(m.z, MoveZ(300.0f, c.moveAngle, m.speed), kTolerance);
    }
    // The case leaves a live missile, so it is removed before the next one spawns.
    KillEntity(missile);
  }
}

TEST_F(EnemyProjectileTest, BossMissileHomesFrom1100AndGoesAt10Seconds) {
  SetShooter(EntityType::BossFirst);
  const int missile = SpawnAt(EntityType::Missile, 300.0f, 90.0f, 0.0f, kShooterSlot);
  Entity& m = EntityTable[missile];
  // 1099 is the last millisecond before homing. The next one turns the missile 1 degree.
  AdvanceClock(1099);
  UpdateMissile(missile, 0.0f);
  EXPECT_FLOAT_EQ(m.heading, 0.0f);
  AdvanceClock(1);
  UpdateMissile(missile, 0.0f);
  EXPECT_NEAR(m.heading, 1.0f, kTolerance);
  EXPECT_EQ(m.animState, AnimState::Move);

  // 1099 + 1 + 8899 = 9999, still alive. One more millisecond reaches 10000 and ends it in a
  // billboard blast where it last stood.
  AdvanceClock(8899);
  EXPECT_TRUE(UpdateMissile(missile, 0.0f));
  AdvanceClock(1);
  const float x = m.x;
  EXPECT_FALSE(UpdateMissile(missile, 0.0f));
  EXPECT_FALSE(m.active);
  const Explosion* blast = ActiveExplosion();
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->kind, kExplosionBillboard);
  EXPECT_FLOAT_EQ(blast->x, x);
}

TEST_F(EnemyProjectileTest, MissileWithoutABossShooterFliesAtOnePointFiveWithNoLimit) {
  SetShooter(EntityType::Grunt);  // the boss's slot now holds someone else
  const int missile = SpawnAt(EntityType::Missile, 300.0f, 90.0f, 0.0f, kShooterSlot);
  Entity& m = EntityTable[missile];
  EXPECT_TRUE(UpdateMissile(missile, 0.0f));
  EXPECT_FLOAT_EQ(m.speed, 1.5f);
  EXPECT_NEAR(m.heading, 1.0f, kTolerance);  // homing from the start
  // Twice the 10 second life of a boss missile, and it still flies.
  AdvanceClock(20000);
  EXPECT_TRUE(UpdateMissile(missile, 0.0f));
  EXPECT_TRUE(m.active);

  // Unlike bullets and beams, which treat a start time ahead of the clock as a huge age and end,
  // this missile sets its start to the present and goes on.
  m.phaseTime = Now() + 500;  // a negative age restarts the clock
  UpdateMissile(missile, 0.0f);
  EXPECT_EQ(m.phaseTime, Now());

  // With no player left, the missile keeps whatever heading it has.
  RemovePlayer();
  m.heading = 200.0f;
  UpdateMissile(missile, 0.0f);
  EXPECT_FLOAT_EQ(m.heading, 200.0f);
}

}  // namespace
