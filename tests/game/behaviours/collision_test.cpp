// Collision, damage and scoring: radii, candidates, hits and flashes, destruction, pick-ups.
#include "game/behaviours/collision.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/behaviours/entity_update.h"
#include "game/behaviours/explosions.h"
#include "game/behaviours/fortresses.h"
#include "game/behaviours/stage_bosses.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/stage/stage_table.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "tests/game/game_test_support.h"

namespace {

constexpr float kPlayerX = 100.0f;
constexpr float kPlayerZ = 100.0f;
constexpr float kArenaX = 500.0f;  // far from the player: shots meet only their targets here
constexpr float kArenaZ = 500.0f;
constexpr int kBossStage = 14;  // its boss has not arrived: the last boss is not dying

// Fixture that starts each test from a reset engine with the clock paused. Time stamps can then be
// compared with Now() for equality, and a test that needs time to pass moves a stamp back instead.
class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
    SetClockPaused(1);
    StageIndex = kBossStage;
    // The player is spawned before anything else and must get kPlayerSlot, because the tests reach
    // it by that index. A failure here is fatal, so the test body does not run.
    ASSERT_EQ(SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0), kPlayerSlot);
  }

  // Spawns the type at exactly (x, z) (a pod is moved there from its offset).
  static int Spawn(int type, float x, float z, int parent = 0) {
    // The position is written again after spawning, since the spawn may place the entity at an
    // offset. A slot below kFirstSharedSlot counts as a failed spawn: it is reported but returned
    // unchanged, without writing a position through it.
    const int slot = SpawnEntity(type, x, z, 0.0f, parent);
    EXPECT_GE(slot, kFirstSharedSlot) << "type " << type;
    if (slot >= kFirstSharedSlot) {
      EntityTable[slot].x = x;
      EntityTable[slot].z = z;
    }
    return slot;
  }
  // A shot at the arena's centre and a target `dx` to its right.
  static int ShotAtArena() { return Spawn(EntityType::Shot, kArenaX, kArenaZ); }

  static const ObjectRecord& Object(int object) { return *Engine().objects[object]; }
  // An object without a tint reads as 0. The expected colours all have a channel at 255, so a
  // missing tint fails the comparison instead of raising an exception.
  static std::uint32_t Tint(int object) { return Object(object).tint.value_or(0); }
  static int Now() { return static_cast<int>(GetGameTime()); }

  // Searches the events gathered since the last ClearAudio. "Once" is the kind of event, not a
  // count: two equal events also give true.
  static bool PlayedOnce(int sound) {
    const auto& audio = Engine().frame.audio;
    return std::any_of(audio.begin(), audio.end(), [sound](const AudioEvent& e) {
      return e.kind == AudioEventKind::kSoundOnce && e.number == sound;
    });
  }
  static bool Stopped(int sound) {
    const auto& audio = Engine().frame.audio;
    return std::any_of(audio.begin(), audio.end(), [sound](const AudioEvent& e) {
      return e.kind == AudioEventKind::kSoundStopped && e.number == sound;
    });
  }
  static void ClearAudio() { Engine().frame.audio.clear(); }

  // Adds up the active fields, so the result is a count as long as each of them is 0 or 1.
  static int ActiveExplosions() {
    int n = 0;
    for (const Explosion& e : ExplosionPool) {
      n += e.active;
    }
    return n;
  }
};

// --- radii and contact -----------------------------------------------------------------------

struct RadiusCase {
  int type;
  bool transformed;
  float distance;
  bool contact;
};

TEST_F(CollisionTest, ShotReachesEachTypeWithinItsTruncatedRadius) {
  // The rows sit on both sides of each limit. A grunt is hit at 7.9 but not at 8.0, which fits a
  // limit of 7 on a distance cut to a whole number. The first boss goes from below 43 to below 55
  // once transformed.
  const RadiusCase cases[] = {
      {EntityType::Grunt, false, 7.0f, true},
      {EntityType::Grunt, false, 7.9f, true},
      {EntityType::Grunt, false, 8.0f, false},
      {EntityType::FortressPodFirst, false, 8.9f, true},
      {EntityType::FortressPodFirst, false, 9.0f, false},
      {EntityType::FortressCore, false, 12.5f, true},
      {EntityType::FortressCore, false, 13.0f, false},
      {EntityType::MelonPanBoss, false, 18.0f, true},
      {EntityType::MelonPanBoss, false, 19.0f, false},
      {EntityType::BossFirst, false, 42.9f, true},
      {EntityType::BossFirst, false, 43.0f, false},
      {EntityType::BossFirst, true, 54.0f, true},
      {EntityType::BossFirst, true, 55.0f, false},
      {EntityType::Missile, false, 7.0f, true},
  };
  for (const RadiusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.distance);
    // The whole setup is repeated for each row, because a row that misses leaves its target and
    // shot at the arena. The target could otherwise take the next row's shot.
    ResetEngineAndGame();
    CreateAllGameObjects();
    SetClockPaused(1);
    StageIndex = kBossStage;
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
    const int target = Spawn(c.type, kArenaX + c.distance, kArenaZ);
    // The flag is set directly, so the larger radius is tested without playing the transformation.
    EntityTable[target].transformed = c.transformed;
    // Strength differs by type, so it is read after the spawn and the check is for a loss of
    // exactly one point.
    const int hp = EntityTable[target].hp;
    const int shot = ShotAtArena();
    CollideEntity(shot);
    // Contact costs the target one point and uses up the shot; a miss changes neither. A grunt
    // goes from 1 to 0 and leaves the table, but its slot can still be read.
    EXPECT_EQ(EntityTable[target].hp, c.contact ? hp - 1 : hp);
    EXPECT_EQ(EntityTable[shot].active == 0, c.contact);
  }
}

TEST_F(CollisionTest, BossReachesThePlayerFartherWhenTransformed) {
  const RadiusCase cases[] = {
      {EntityType::BossFirst, false, 42.0f, true}, {EntityType::BossFirst, false, 43.0f, false},
      {EntityType::BossFirst, true, 54.9f, true},  {EntityType::BossFirst, true, 55.0f, false},
      {EntityType::Grunt, false, 7.9f, true},      {EntityType::Grunt, false, 8.0f, false},
  };
  for (const RadiusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.distance);
    // Contact leaves the player dying with 0 hp, and a dying player is not touched again.
    // Strength, state and lives are therefore restored before each row.
    EntityTable[kPlayerSlot].hp = 1;
    EntityTable[kPlayerSlot].animState = AnimState::Idle;
    Lives = 3;
    // The offset is along z here, while the shot test uses x, so both axes of the distance are
    // covered.
    const int tester = Spawn(c.type, kPlayerX, kPlayerZ + c.distance);
    EntityTable[tester].transformed = c.transformed;
    CollideEntity(tester);
    EXPECT_EQ(Lives, c.contact ? 2 : 3);
    KillEntity(tester);
  }
}

TEST_F(CollisionTest, ContactWrapsAroundTheFieldEdge) {
  // Measured straight across the field, the two are 995 apart, far beyond a grunt's reach of less
  // than 8. Contact can come only from measuring the short way over the edge.
  const int grunt = Spawn(EntityType::Grunt, 997.0f, 300.0f);
  const int shot = Spawn(EntityType::Shot, 2.0f, 300.0f);
  CollideEntity(shot);
  EXPECT_FALSE(EntityTable[grunt].active);
}

TEST_F(CollisionTest, ShotInReachOfTwoEnemiesHitsOnlyTheLowerSlot) {
  // Both grunts are in reach, at distances 3 and 1. The search goes by slot order and stops at the
  // first contact, so the farther one is hit, and spawn order decides which slot is lower.
  const int lower = Spawn(EntityType::Grunt, kArenaX + 3.0f, kArenaZ);
  const int higher = Spawn(EntityType::Grunt, kArenaX - 1.0f, kArenaZ);  // nearer, but later
  const int shot = ShotAtArena();
  CollideEntity(shot);
  EXPECT_FALSE(EntityTable[lower].active);
  EXPECT_TRUE(EntityTable[higher].active);
  EXPECT_EQ(EntityTable[higher].hp, 1);
  EXPECT_FALSE(EntityTable[shot].active);
}

// --- candidates ------------------------------------------------------------------------------

TEST_F(CollisionTest, ShotPassesOverWhatCannotBeHit) {
  // Everything in this test lies within reach of the shot, at most 5 away from it. If the shot
  // survives, each entity was passed over for its state, strength or type and not for its
  // distance.
  const int transforming = Spawn(EntityType::BossFirst, kArenaX, kArenaZ + 5.0f);
  EntityTable[transforming].animState = AnimState::Transform;
  const int dying = Spawn(EntityType::Scout, kArenaX, kArenaZ);
  EntityTable[dying].animState = AnimState::Death;
  const int spent = Spawn(EntityType::Leader, kArenaX, kArenaZ);
  EntityTable[spent].hp = 0;
  const int bullet = Spawn(EntityType::Bullet, kArenaX, kArenaZ);
  const int beam = Spawn(EntityType::BeamHead, kArenaX, kArenaZ);
  const int item = Spawn(EntityType::MelonPanItem, kArenaX, kArenaZ);
  const int otherShot = Spawn(EntityType::Shot, kArenaX, kArenaZ);
  const int wreck = Spawn(EntityType::Grunt, kArenaX, kArenaZ);
  // The type is overwritten after a normal spawn, which gives a wreck without going through a
  // destruction.
  EntityTable[wreck].type = EntityType::Wreck;
  const int shot = ShotAtArena();

  CollideEntity(shot);
  EXPECT_TRUE(EntityTable[shot].active);
  for (int slot : {transforming, dying, bullet, beam, item, otherShot, wreck}) {
    EXPECT_TRUE(EntityTable[slot].active) << "slot " << slot;
    EXPECT_FALSE(EntityTable[slot].flashOn) << "slot " << slot;
  }
  // 50 is the boss's full strength, so not even one point was taken while it transforms.
  EXPECT_EQ(EntityTable[transforming].hp, 50);
  EXPECT_EQ(Score, 0);
}

TEST_F(CollisionTest, EnemiesOnlyTouchThePlayerNeverEachOther) {
  // All three share one point in the arena and the player is far away. Any effect would have to
  // come from enemies testing against each other.
  const int grunt = Spawn(EntityType::Grunt, kArenaX, kArenaZ);
  const int scout = Spawn(EntityType::Scout, kArenaX, kArenaZ);
  const int bullet = Spawn(EntityType::Bullet, kArenaX, kArenaZ);
  CollideEntity(grunt);
  CollideEntity(bullet);
  EXPECT_EQ(EntityTable[scout].hp, 5);
  EXPECT_TRUE(EntityTable[bullet].active);
}

TEST_F(CollisionTest, EnemyContactCostsALifeAndOnlyProjectilesAreUsedUp) {
  const int types[] = {EntityType::Grunt, EntityType::Bullet, EntityType::Missile};
  for (int type : types) {
    SCOPED_TRACE(type);
    // The previous round left the player dying with 0 hp, which would make the next tester pass
    // over it.
    EntityTable[kPlayerSlot].hp = 1;
    EntityTable[kPlayerSlot].animState = AnimState::Idle;
    Lives = 3;
    // Both values start above zero so that their reset by the lost life can be seen.
    NoMissFlag = 1;
    ConditionLevel = 2;
    const int tester = Spawn(type, kPlayerX + 2.0f, kPlayerZ);
    CollideEntity(tester);
    const Entity& player = EntityTable[kPlayerSlot];
    EXPECT_EQ(Lives, 2);
    EXPECT_EQ(player.hp, 0);
    EXPECT_EQ(player.animState, AnimState::Death);
    EXPECT_EQ(PlayerStateTime, Now());
    EXPECT_EQ(NoMissFlag, 0);
    EXPECT_EQ(ConditionLevel, 0);
    EXPECT_TRUE(player.active);  // the stage frame removes the player after its death
    // The grunt survives the contact, while the bullet and the missile are used up by it.
    EXPECT_EQ(EntityTable[tester].active != 0, type == EntityType::Grunt);
    EXPECT_EQ(ActiveExplosions(), 0);

    CollideEntity(tester);  // a dying player is touched no more
    EXPECT_EQ(Lives, 2);
    // For the bullet and the missile the slot has already been given up by this point; only the
    // grunt is still there to remove.
    KillEntity(tester);
  }
}

TEST_F(CollisionTest, RespawnBlinkAndAFallenLastBossShieldThePlayerButNotFromTheItem) {
  const int grunt = Spawn(EntityType::Grunt, kPlayerX, kPlayerZ);
  // The two shields are tested one at a time, first the blink and then the fallen boss. With both
  // set together, one could hide a failure of the other.
  RespawnBlink = 1;
  CollideEntity(grunt);
  EXPECT_EQ(Lives, 3);

  RespawnBlink = 0;
  const int boss = Spawn(EntityType::BossFirst, 800.0f, 800.0f);
  // IsBossDown depends on the boss's slot, its arrival and its death state, so all three are set
  // by hand. The assertion proves the setup before the contact is tried.
  FirstBossSlot = boss;
  FirstBossArrived = 1;
  EntityTable[boss].animState = AnimState::Death;
  ASSERT_TRUE(IsBossDown());
  CollideEntity(grunt);
  EXPECT_EQ(Lives, 3);

  // With both shields active, an item 7 away is still collected. Shielding covers harm, not
  // pick-ups.
  RespawnBlink = 1;
  const int item = Spawn(EntityType::MelonPanItem, kPlayerX + 7.0f, kPlayerZ);
  CollideEntity(item);
  EXPECT_FALSE(EntityTable[item].active);
  EXPECT_EQ(MelonPanCount, 1);
  EXPECT_EQ(Lives, 3);
}

TEST_F(CollisionTest, WrecksBossPartsAndSpentTestersDoNotTest) {
  const int wreck = Spawn(EntityType::Grunt, kPlayerX, kPlayerZ);
  EntityTable[wreck].type = EntityType::Wreck;
  const int part = Spawn(EntityType::BossPartFirst, kPlayerX, kPlayerZ);
  const int spent = Spawn(EntityType::Bullet, kPlayerX, kPlayerZ);
  EntityTable[spent].hp = 0;
  // The last two values lie just outside the table, one at each end, so CollideEntity has to
  // reject them before it indexes.
  for (int slot : {wreck, part, spent, 0, -1, kEntitySlotCount}) {
    CollideEntity(slot);
  }
  EXPECT_EQ(Lives, 3);
  // A tester with no strength left is skipped, not cleaned up: the spent bullet keeps its slot.
  EXPECT_TRUE(EntityTable[spent].active);
}

// --- hits and damage colours -----------------------------------------------------------------

TEST_F(CollisionTest, FortressMarkerShowsTheCoresStrengthAfterEachHit) {
  const int core = Spawn(EntityType::FortressCore, kArenaX, kArenaZ);
  const int object = EntityTable[core].object;
  const int marker = MarkerObject(object);
  const std::uint32_t blue = MakeOpaqueColour(0, 0, 255);
  const std::uint32_t cyan = MakeOpaqueColour(0, 255, 255);
  const std::uint32_t green = MakeOpaqueColour(0, 255, 0);
  const std::uint32_t yellow = MakeOpaqueColour(255, 255, 0);
  const std::uint32_t red = MakeOpaqueColour(255, 0, 0);
  // The core starts with 10 points, and the entries follow the strength left after each hit: 9 is
  // blue, 8 and 7 cyan, 6 and 5 green, 4 and 3 yellow, 2 and 1 red.
  const std::uint32_t expected[] = {blue, cyan, cyan, green, green, yellow, yellow, red, red};
  for (int hit = 0; hit < 9; ++hit) {
    SCOPED_TRACE(hit + 1);
    // Ghosts and flash are switched off before each shot, so the checks below prove that this hit
    // turned them on and not an earlier one.
    DisableObjectGhost(object);
    DisableObjectGhost(marker);
    EntityTable[core].flashOn = 0;
    CollideEntity(ShotAtArena());
    EXPECT_EQ(EntityTable[core].hp, 9 - hit);
    EXPECT_EQ(Tint(marker), expected[hit]);
    EXPECT_TRUE(EntityTable[core].flashOn);
    EXPECT_EQ(EntityTable[core].flashTime, Now());
    EXPECT_TRUE(Object(object).ghost);
    EXPECT_TRUE(Object(marker).ghost);
  }
  // Nine hits bring no points; the score comes with the destruction. The tenth shot takes the last
  // point and turns the core into a wreck.
  EXPECT_EQ(Score, 0);
  CollideEntity(ShotAtArena());
  EXPECT_EQ(EntityTable[core].type, EntityType::Wreck);
}

TEST_F(CollisionTest, BossCoreShowsTheBossesStrengthAfterEachHit) {
  struct BandCase {
    int hpLeft;
    std::uint32_t colour;
  };
  // Each colour is checked at both ends of its band. The rows agree with dividing the strength
  // before the hit by 10 in whole numbers: 50 gives 5, 49 and 40 give 4, 9 and 2 give 0. The first
  // and last bands are both red.
  const BandCase cases[] = {
      {49, MakeOpaqueColour(255, 0, 0)},   {48, MakeOpaqueColour(255, 179, 1)}, {39, MakeOpaqueColour(255, 179, 1)},
      {38, MakeOpaqueColour(70, 255, 2)},  {29, MakeOpaqueColour(70, 255, 2)},  {28, MakeOpaqueColour(1, 177, 255)},
      {19, MakeOpaqueColour(1, 177, 255)}, {18, MakeOpaqueColour(1, 47, 255)},  {9, MakeOpaqueColour(1, 47, 255)},
      {8, MakeOpaqueColour(255, 0, 0)},    {1, MakeOpaqueColour(255, 0, 0)},
  };
  const int boss = Spawn(EntityType::BossFirst + 2, kArenaX, kArenaZ);
  // BossCoreObject counts bosses from 1, so type BossFirst + 2 goes with number 3. The colour is
  // read from this separate core object, not from the boss's own.
  const int core = BossCoreObject(3);
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.hpLeft);
    // Strength is set one above the wanted value, so a single shot lands on it and the bands need
    // not be shot through in turn.
    EntityTable[boss].hp = c.hpLeft + 1;
    DisableObjectGhost(core);
    CollideEntity(ShotAtArena());
    EXPECT_EQ(EntityTable[boss].hp, c.hpLeft);
    EXPECT_EQ(Tint(core), c.colour);
    EXPECT_TRUE(Object(core).ghost);
  }
}

TEST_F(CollisionTest, ATooSmallMaximumGivesTheSpawnColourInsteadOfDividingByZero) {
  const int core = Spawn(EntityType::FortressCore, kArenaX, kArenaZ);
  // The colours split the maximum into five bands. For 10 points a band is 2 wide, but 4 / 5 is 0
  // in whole numbers, and a width of 0 cannot be divided by. Blue is also the colour of the
  // full-strength band.
  EntityTable[core].maxHp = 4;
  EntityTable[core].hp = 3;
  CollideEntity(ShotAtArena());
  EXPECT_EQ(EntityTable[core].hp, 2);
  EXPECT_EQ(Tint(MarkerObject(EntityTable[core].object)), MakeOpaqueColour(0, 0, 255));
}

TEST_F(CollisionTest, FlashOfAHitEndsTwoHundredMsLaterInTheEntityUpdate) {
  const int scout = Spawn(EntityType::Scout, kArenaX, kArenaZ);
  EntityTable[kPlayerSlot].x = kArenaX;  // keeps the shot in range during the update
  EntityTable[kPlayerSlot].z = kArenaZ + 20.0f;
  CollideEntity(ShotAtArena());
  ASSERT_TRUE(EntityTable[scout].flashOn);
  // No time has passed since the hit, so this first update has to leave the flash on.
  UpdateEntities();
  EXPECT_TRUE(Object(EntityTable[scout].object).ghost);
  // The clock is paused, so the stamp is moved back by the flash length to make the hit look
  // exactly that old.
  EntityTable[scout].flashTime -= kHitFlashMs;
  UpdateEntities();
  EXPECT_FALSE(EntityTable[scout].flashOn);
  EXPECT_FALSE(Object(EntityTable[scout].object).ghost);
}

// --- destruction and scores ------------------------------------------------------------------

struct ScoreCase {
  int type;
  int points;
  bool leavesTable;  // removed at once (else it stays in its slot)
  int sound;
};

TEST_F(CollisionTest, DestroyedTargetsScoreByTypeAndLeaveOrStay) {
  // The missile scores nothing here because it is spawned without a launching boss. Pods and
  // bosses keep their slots, since a wreck or death sequence follows, while the other types leave
  // the table at once.
  const ScoreCase cases[] = {
      {EntityType::Grunt, 50, true, kSoundEnemyDestroyed},
      {EntityType::Wingman, 50, true, kSoundEnemyDestroyed},
      {EntityType::Scout, 100, true, kSoundEnemyDestroyed},
      {EntityType::Leader, 300, true, kSoundEnemyDestroyed},
      {EntityType::GruntB, 70, true, kSoundEnemyDestroyed},
      {EntityType::GruntC, 0, true, kSoundEnemyDestroyed},
      {EntityType::Missile, 0, true, kSoundEnemyDestroyed},
      {EntityType::FortressPodFirst + 2, 200, false, kSoundPodDestroyed},
      {EntityType::BossFirst, 5000, false, kSoundBossExplosion},
      {EntityType::MelonPanBoss, 5000, false, kSoundBossExplosion},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.type);
    Score = 0;
    // Many rows expect the same sound, so the events of the previous row must be gone for the
    // check to mean anything.
    ClearAudio();
    const int target = Spawn(c.type, kArenaX, kArenaZ);
    // With one point left, a single shot destroys any type, whatever its normal strength.
    EntityTable[target].hp = 1;
    CollideEntity(ShotAtArena());
    EXPECT_EQ(Score, c.points);
    EXPECT_EQ(EntityTable[target].active == 0, c.leavesTable);
    EXPECT_EQ(EntityTable[target].hp, 0);
    EXPECT_TRUE(PlayedOnce(c.sound));
    KillEntity(target);
    // No update runs in this test to finish the explosions, so the pool is emptied by hand before
    // the next row.
    std::fill(std::begin(ExplosionPool), std::end(ExplosionPool), Explosion{});
  }
}

TEST_F(CollisionTest, LeaderAndMissileScoresDependOnFormationAndLauncher) {
  const int leader = Spawn(EntityType::Leader, kArenaX, kArenaZ);
  EntityTable[leader].hp = 1;
  // A leader in formation is worth 500, against 300 for one outside it.
  EntityTable[leader].inFormation = 1;
  CollideEntity(ShotAtArena());
  EXPECT_EQ(Score, 500);

  const int boss = Spawn(EntityType::BossFirst, 800.0f, 800.0f);
  // The launcher is passed as the parent. A missile from a boss adds 200, which takes the score
  // from 500 to 700, while the scout's missile below adds nothing.
  const int bossMissile = Spawn(EntityType::Missile, kArenaX, kArenaZ, boss);
  CollideEntity(ShotAtArena());
  EXPECT_FALSE(EntityTable[bossMissile].active);
  EXPECT_EQ(Score, 700);

  const int scout = Spawn(EntityType::Scout, 700.0f, 700.0f);
  const int scoutMissile = Spawn(EntityType::Missile, kArenaX, kArenaZ, scout);
  CollideEntity(ShotAtArena());
  EXPECT_FALSE(EntityTable[scoutMissile].active);
  EXPECT_EQ(Score, 700);
}

TEST_F(CollisionTest, ScoutDeathResetsTheConditionAndStampsItsTime) {
  const int scout = Spawn(EntityType::Scout, kArenaX, kArenaZ);
  EntityTable[scout].hp = 1;
  // Starts above zero so that the reset by the scout's death is visible.
  ConditionLevel = 2;
  CollideEntity(ShotAtArena());
  EXPECT_EQ(ConditionLevel, 0);
  EXPECT_EQ(ScoutDeathTime, Now());
  EXPECT_EQ(ActiveExplosions(), 1);
}

TEST_F(CollisionTest, BossDeathStartsItsDeathStateAndTheRespawnRecordOfItsType) {
  for (int type = EntityType::BossFirst; type <= EntityType::BossLast; ++type) {
    SCOPED_TRACE(type);
    ClearAudio();
    // The first two bosses each set an entry, so the records are cleared every round. For a later
    // boss the sum of both entries must then stay 0.
    std::fill(std::begin(BossRespawnPending), std::end(BossRespawnPending), 0);
    const int boss = Spawn(type, kArenaX, kArenaZ);
    EntityTable[boss].hp = 1;
    CollideEntity(ShotAtArena());
    EXPECT_EQ(EntityTable[boss].animState, AnimState::Death);
    EXPECT_TRUE(Stopped(kSoundBossLoop));
    EXPECT_EQ(ActiveExplosions(), 1);
    // Respawn records exist for the first two boss types only, at index 0 and 1.
    const int index = type - EntityType::BossFirst;
    if (index < 2) {
      EXPECT_EQ(BossRespawnPending[index], 1);
      EXPECT_EQ(BossDeathTime[index], Now());
    } else {
      EXPECT_EQ(BossRespawnPending[0] + BossRespawnPending[1], 0);
    }
    CollideEntity(ShotAtArena());  // a dying boss is passed over
    // The score is not reset between rounds, so it grows by 5000 per boss. If the second shot had
    // counted, the first round would already show 10000. That shot stays in the arena, where later
    // shots pass over it.
    EXPECT_EQ(Score, 5000 * (index + 1));
    KillEntity(boss);
    std::fill(std::begin(ExplosionPool), std::end(ExplosionPool), Explosion{});
  }
}

TEST_F(CollisionTest, MelonPanBossDeathStopsItsLoop) {
  const int boss = Spawn(EntityType::MelonPanBoss, kArenaX, kArenaZ);
  EntityTable[boss].hp = 1;
  CollideEntity(ShotAtArena());
  EXPECT_EQ(EntityTable[boss].animState, AnimState::Death);
  EXPECT_TRUE(Stopped(kSoundMelonPanBossLoop));
  // The boss keeps its slot after the fatal hit, so its death state can still play out.
  EXPECT_TRUE(EntityTable[boss].active);
}

TEST_F(CollisionTest, DestroyedPodBecomesAWreckInItsSlot) {
  const int core = Spawn(EntityType::FortressCore, kArenaX, kArenaZ);
  const int pod = EntityTable[core].children[3];  // type 6, at (-52, 0)
  ASSERT_EQ(EntityTable[pod].type, 6);
  const int podObject = EntityTable[pod].object;
  // The pod is 52 away from the core, far outside the core's reach of less than 13, so the shot
  // can meet only the pod. One hit is enough to destroy it.
  CollideEntity(Spawn(EntityType::Shot, EntityTable[pod].x, EntityTable[pod].z));
  const Entity& wreck = EntityTable[pod];
  EXPECT_EQ(wreck.type, EntityType::Wreck);
  EXPECT_TRUE(wreck.active);
  // The entity keeps its slot but changes its object: the wreck object is shown and the pod's own
  // object is hidden.
  EXPECT_EQ(wreck.object, WreckObject(podObject));
  EXPECT_TRUE(IsObjectShown(wreck.object));
  EXPECT_FALSE(IsObjectShown(podObject));
  // Part numbers are the child index plus one, so children[3] is part 4. Part 0 is the core
  // itself.
  EXPECT_EQ(WreckPart(wreck), 4);
  EXPECT_EQ(WreckReversed(wreck), 0);
  EXPECT_EQ(wreck.phaseTime, Now());
  EXPECT_EQ(Score, 200);
  EXPECT_EQ(ActiveExplosions(), 0);  // the wreck sequence makes the explosions
}

TEST_F(CollisionTest, CoreTakesItsRemainingPodsWithItAndScoresLessAfterAPodFell) {
  // The core is destroyed once with all its pods and once after the first pod was shot. Both score
  // and wreck order depend on this.
  for (bool podShotFirst : {false, true}) {
    SCOPED_TRACE(podShotFirst);
    Score = 0;
    const int core = Spawn(EntityType::FortressCore, kArenaX, kArenaZ);
    const int coreObject = EntityTable[core].object;
    const int firstPod = EntityTable[core].children[0];
    if (podShotFirst) {
      CollideEntity(Spawn(EntityType::Shot, EntityTable[firstPod].x, EntityTable[firstPod].z));
      ASSERT_EQ(Score, 200);
    }
    EntityTable[core].hp = 1;
    // Cleared after the pod was shot, so its sound cannot be mistaken for one made by the core's
    // destruction.
    ClearAudio();
    CollideEntity(ShotAtArena());
    // An intact fortress is worth 1000 in one sum, with nothing extra for the pods it takes along.
    // After a pod has fallen the core gives 500, and with the pod's 200 that makes 700.
    EXPECT_EQ(Score, podShotFirst ? 700 : 1000);
    EXPECT_TRUE(PlayedOnce(kSoundCoreDestroyed));
    EXPECT_FALSE(PlayedOnce(kSoundPodDestroyed));

    const Entity& wreck = EntityTable[core];
    EXPECT_EQ(wreck.type, EntityType::Wreck);
    EXPECT_EQ(wreck.object, WreckObject(coreObject));
    EXPECT_TRUE(IsObjectShown(wreck.object));
    EXPECT_FALSE(IsObjectShown(MarkerObject(coreObject)));
    EXPECT_EQ(WreckPart(wreck), 0);
    for (int i = 0; i < kPodCountPerCore; ++i) {
      // The core's child list stays readable after it becomes a wreck, and the pods are still in
      // the same slots.
      const Entity& pod = EntityTable[EntityTable[core].children[i]];
      EXPECT_EQ(pod.type, EntityType::Wreck) << "pod " << i;
      EXPECT_EQ(WreckPart(pod), i + 1);
      // A pod shot on its own keeps its normal pattern order even when the core falls later. Only
      // the pods brought down by the core are reversed.
      const bool fellAlone = podShotFirst && i == 0;
      EXPECT_EQ(WreckReversed(pod), fellAlone ? 0 : 1) << "pod " << i;  // reverse pattern order
      EXPECT_TRUE(IsObjectShown(pod.object));
    }
    // This removes the player as well as the wrecks, so the player has to be spawned again for the
    // next round.
    KillAllEntities();
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
}

TEST_F(CollisionTest, CoreLeavesAloneAChildSlotThatNoLongerHoldsItsPod) {
  const int core = Spawn(EntityType::FortressCore, kArenaX, kArenaZ);
  const int pod = EntityTable[core].children[0];
  RemoveEntity(pod);
  const int grunt = Spawn(EntityType::Grunt, 900.0f, 900.0f);
  // The test depends on the spawn reusing the freed slot. The core's child entry then points at a
  // grunt, which must not be turned into a wreck.
  ASSERT_EQ(grunt, pod);  // the freed slot holds someone else now
  const int podFree = EntityTable[core].children[1];
  // Removed after the grunt was spawned, so that the grunt cannot take this slot too. If the shot
  // lands in it, the hit uses the shot up and the slot still ends free.
  RemoveEntity(podFree);
  EntityTable[core].hp = 1;
  CollideEntity(ShotAtArena());
  // The pods were removed and not shot down, so the core still gives the full 1000.
  EXPECT_EQ(Score, 1000);
  EXPECT_EQ(EntityTable[grunt].type, EntityType::Grunt);
  EXPECT_FALSE(EntityTable[podFree].active);
  EXPECT_NE(EntityTable[podFree].type, EntityType::Wreck);
}

TEST_F(CollisionTest, DestructionGoesOnWhenThePoolIsFull) {
  // Every entry is taken before the shot, so the grunt's explosion finds no room. Its removal and
  // its 50 points must not depend on getting one.
  for (int i = 0; i < kExplosionPoolSize; ++i) {
    ASSERT_EQ(StartExplosion(0.0f, 0.0f, 0.0f, kExplosionBillboard), i);
  }
  const int grunt = Spawn(EntityType::Grunt, kArenaX, kArenaZ);
  CollideEntity(ShotAtArena());
  EXPECT_FALSE(EntityTable[grunt].active);
  EXPECT_EQ(Score, 50);
}

// --- melon-pan item --------------------------------------------------------------------------

TEST_F(CollisionTest, FifthMelonPanArmsThePowerAndLaterOnesScore) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    const int item = Spawn(EntityType::MelonPanItem, kPlayerX, kPlayerZ + 3.0f);
    CollideEntity(item);
    EXPECT_FALSE(EntityTable[item].active);
    EXPECT_EQ(MelonPanCount, n);
    EXPECT_EQ(StageMelonPans, n);
    EXPECT_EQ(MelonPanTotal, n);
    // The fifth item arms the power and the flag stays set for the sixth. The score is carried
    // through the loop, so the first five items add nothing and the sixth adds 100.
    EXPECT_EQ(PowerPending, n >= 5 ? 1 : 0);
    EXPECT_EQ(Score, n == 6 ? 100 : 0);
  }
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(EntityTable[kPlayerSlot].hp, 1);
}

TEST_F(CollisionTest, MelonPanTakenWhileThePowerIsOnScoresAndLengthensIt) {
  PowerShot = {.on = 1, .start = Now(), .duration = kPowerShotDurationMs};
  MelonPanCount = 4;  // the count alone arms the power, on or not
  const int item = Spawn(EntityType::MelonPanItem, kPlayerX, kPlayerZ);
  CollideEntity(item);
  // The count only reaches 5 here, which would not score by itself. The 100 points and the extra
  // 5000 on the duration come from the power being on.
  EXPECT_EQ(Score, 100);
  EXPECT_EQ(PowerShot.duration, kPowerShotDurationMs + 5000);
  EXPECT_EQ(MelonPanCount, 5);
  EXPECT_EQ(PowerPending, 1);
}

TEST_F(CollisionTest, MelonPanOutOfReachOrWithTheDyingPlayerStays) {
  const int far = Spawn(EntityType::MelonPanItem, kPlayerX + 8.0f, kPlayerZ);
  CollideEntity(far);
  EXPECT_TRUE(EntityTable[far].active);
  // Now the item lies exactly on the player, so distance no longer explains why it stays; only the
  // player's death state does.
  EntityTable[far].x = kPlayerX;
  EntityTable[kPlayerSlot].animState = AnimState::Death;
  CollideEntity(far);
  EXPECT_TRUE(EntityTable[far].active);
  EXPECT_EQ(MelonPanCount, 0);
}

// --- within the entity update ----------------------------------------------------------------

TEST_F(CollisionTest, ShotOutOfRangeIsRemovedBeforeItCanHit) {
  // Shot and grunt share a point 88 from the player, past the shot's range. If the collision ran
  // before the range check, the grunt would be destroyed.
  const int shot = Spawn(EntityType::Shot, kPlayerX, kPlayerZ - 88.0f);
  const int grunt = Spawn(EntityType::Grunt, kPlayerX, kPlayerZ - 88.0f);
  UpdateEntities();
  EXPECT_FALSE(EntityTable[shot].active);
  EXPECT_TRUE(EntityTable[grunt].active);
}

TEST_F(CollisionTest, EntityRemovedByALowerSlotIsNotUpdatedThatFrame) {
  const int shot = Spawn(EntityType::Shot, kPlayerX, kPlayerZ - 10.0f);
  const int grunt = Spawn(EntityType::Grunt, kPlayerX, kPlayerZ - 12.0f);
  // Slots are updated in ascending order, so the shot has to come first. It then removes the grunt
  // before the grunt's own turn in the same frame.
  ASSERT_LT(shot, grunt);
  // The heading and angle are marker values that an update of the grunt would be expected to
  // change, so finding them intact shows that its turn was skipped.
  EntityTable[grunt].heading = 77.0f;
  SetObjectAngleZ(EntityTable[grunt].object, 5.0f);
  UpdateEntities();
  EXPECT_FALSE(EntityTable[shot].active);
  EXPECT_FALSE(EntityTable[grunt].active);
  EXPECT_EQ(EntityTable[grunt].heading, 77.0f);  // neither its behaviour nor its tail ran
  EXPECT_EQ(GetObjectAngleZ(EntityTable[grunt].object), 5.0f);
  EXPECT_EQ(Score, 50);
}

TEST_F(CollisionTest, MelonPanItemIsTakenThroughTheEntityUpdate) {
  const int item = Spawn(EntityType::MelonPanItem, kPlayerX + 5.0f, kPlayerZ);
  // CollideEntity is not called directly here, so the pick-up proves that the item's own update
  // makes the contact test.
  UpdateEntities();
  EXPECT_FALSE(EntityTable[item].active);
  EXPECT_EQ(MelonPanCount, 1);
}

}  // namespace
