// World placement: nearest copies, tied parts at their parent, boss debris, explosions, the ground.
#include "game/entities/world_placement.h"

#include <gtest/gtest.h>

#include "game/behaviours/explosions.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/state/resource_numbers.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "tests/game/game_test_support.h"

namespace {

// Checks where entities, their extra objects and explosions land in the scene when the player is
// the origin. Scene x is the entity's x minus the player's, scene y is the player's z minus the
// entity's, and each axis uses the copy nearest the player on a field 1000 units wide. The tests
// write records straight into the entity and explosion tables, run the placement for one slot or
// for the whole world, then read the positions back from the engine objects. The fixture first
// parks the objects at a sentinel position, so an object the placement skipped can be told from
// one it moved.
constexpr float kOnField = -10.0f;
// Sentinel position. No expected placement here equals it, so finding it again means the object
// was not moved.
const Vector3 kUntouched{123.0f, 456.0f, 789.0f};

class WorldPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
    // Runs after the objects are created, because a position can only be given to an object that
    // exists. Object numbers start at 1.
    for (int object = 1; object <= kObjectLast; ++object) {
      SetObjectPos(object, kUntouched.x, kUntouched.y, kUntouched.z);
    }
  }

  // Writes the reference point of the placement. It sets the position without placing the player's
  // own object, which therefore keeps the sentinel unless a test spawns the player.
  static void PutPlayer(float x, float z) {
    Entity& p = EntityTable[kPlayerSlot];
    p.active = 1;
    p.type = EntityType::Player;
    p.object = kObjectPlayer;
    p.x = x;
    p.z = z;
    p.height = kOnField;
  }

  // An active record written directly, without the spawn's own placement.
  static Entity& Put(int slot, int type, int object, float x, float z, int parent = kNoEntity) {
    // Returns the record by reference so that a test can change one more field, such as height or
    // active, before placing it. Fields not assigned here keep what the reset left in them.
    Entity& e = EntityTable[slot];
    e.active = 1;
    e.type = type;
    e.object = object;
    e.x = x;
    e.z = z;
    e.height = kOnField;
    e.parent = parent;
    return e;
  }

  static Vector3 Pos(int object) { return Engine().objects[object]->position; }
};

// EXPECT_FLOAT_EQ allows a few units in the last place, so the expected values can be written as
// plain decimals.
void ExpectAt(const Vector3& actual, float x, float y, float z) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
  EXPECT_FLOAT_EQ(actual.z, z);
}

TEST_F(WorldPlacementTest, EachAxisTakesTheCopyNearestThePlayer) {
  struct Case {
    float px, pz, ex, ez;  // player and entity, field units
    float sceneX, sceneY;
  };
  // An axis shifts by one field only when the difference exceeds 500. With the player at 498 and
  // the entity at 999 the difference is 501, and 501 - 1000 = -499. A difference of exactly -500
  // stays as it is.
  const Case cases[] = {
      {10.0f, 500.0f, 990.0f, 500.0f, -20.0f, 0.0f},    // over the left edge
      {990.0f, 500.0f, 10.0f, 500.0f, 20.0f, 0.0f},     // over the right edge
      {500.0f, 500.0f, 0.0f, 500.0f, -500.0f, 0.0f},    // exactly 500: not moved
      {498.0f, 500.0f, 999.0f, 500.0f, -499.0f, 0.0f},  // 501: moved
      {600.0f, 100.0f, 600.0f, 50.0f, 0.0f, 50.0f},     // smaller field z, larger scene y
      {500.0f, 10.0f, 500.0f, 990.0f, 0.0f, 20.0f},     // over the top edge
      {500.0f, 990.0f, 500.0f, 10.0f, 0.0f, -20.0f},    // over the bottom edge
      {10.0f, 990.0f, 990.0f, 10.0f, -20.0f, -20.0f},   // both axes at once
      // Spawned just off the field: still its nearest copy.
      {400.0f, 500.0f, -200.0f, 500.0f, 400.0f, 0.0f},
      {600.0f, 500.0f, 1200.0f, 500.0f, -400.0f, 0.0f},
      {500.0f, 300.0f, 500.0f, -300.0f, 0.0f, -400.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "player " << c.px << "," << c.pz << " entity " << c.ex << "," << c.ez);
    PutPlayer(c.px, c.pz);
    Put(5, EntityType::Grunt, kObjectGruntFirst, c.ex, c.ez);
    PlaceEntityObject(5);
    ExpectAt(Pos(kObjectGruntFirst), c.sceneX, c.sceneY, kOnField);
  }
}

TEST_F(WorldPlacementTest, WholeWorldPlacesGroundAndActiveEntitiesButNotThePlayer) {
  PutPlayer(300.0f, 700.0f);
  // Slots 1 and 199 lie far apart, so a loop over the table that stopped early would leave the
  // scout at the sentinel. The height of -12.5 shows that scene z comes from the record and not
  // from a constant.
  Put(1, EntityType::Grunt, kObjectGruntFirst, 320.0f, 690.0f).height = -12.5f;
  Put(199, EntityType::Scout, kObjectScout, 280.0f, 720.0f);
  Put(7, EntityType::Leader, kObjectLeader, 310.0f, 700.0f).active = 0;

  PlaceWorldAroundPlayer();

  // 500 - 300 = 200 in x and 700 - 500 = 200 in y, at a fixed scene z of 15.
  ExpectAt(Pos(kObjectGround), 200.0f, 200.0f, 15.0f);  // field centre, no nearest copy
  ExpectAt(Pos(kObjectGruntFirst), 20.0f, 10.0f, -12.5f);
  ExpectAt(Pos(kObjectScout), -20.0f, -20.0f, kOnField);
  ExpectAt(Pos(kObjectLeader), kUntouched.x, kUntouched.y, kUntouched.z);
  ExpectAt(Pos(kObjectPlayer), kUntouched.x, kUntouched.y, kUntouched.z);
}

// The player's position is the origin whether or not its record is active. The ground also follows
// it: 500 - 100 = 400 and 100 - 500 = -400.
TEST_F(WorldPlacementTest, PlayerIsReadEvenWhileInactive) {
  PutPlayer(100.0f, 100.0f);
  EntityTable[kPlayerSlot].active = 0;
  Put(3, EntityType::Grunt, kObjectGruntFirst, 150.0f, 50.0f);
  PlaceWorldAroundPlayer();
  ExpectAt(Pos(kObjectGruntFirst), 50.0f, 50.0f, kOnField);
  ExpectAt(Pos(kObjectGround), 400.0f, -400.0f, 15.0f);
}

TEST_F(WorldPlacementTest, TiedPartsAreDrawnAtTheirParentProjectilesAtTheirOwnPosition) {
  PutPlayer(500.0f, 500.0f);
  const int core = 10;
  Put(core, EntityType::FortressCore, CoreObject(0), 540.0f, 480.0f);
  // The pod's own position would give (92, 20), but being tied to the core it is drawn at the
  // core's (40, 20). The wreck below is tied in the same way.
  Put(11, EntityType::FortressPodFirst, PodObject(3, 0), 592.0f, 480.0f, core);
  Put(12, EntityType::Wreck, WreckObject(PodObject(4, 0)), 577.0f, 517.0f, core);
  Put(13, EntityType::Shot, kObjectShotFirst, 505.0f, 495.0f, core);
  Put(14, EntityType::Missile, kObjectMissileFirst, 490.0f, 510.0f, core);
  Put(15, EntityType::BeamSegmentFirst, BeamObject(0, 1), 470.0f, 500.0f, core);
  Put(16, EntityType::Grunt, kObjectGruntFirst + 1, 520.0f, 500.0f, 250);  // stale, out of range

  // The shot, missile and beam segment also name the core as parent, yet keep their own positions.
  // The grunt's parent 250 is no valid slot, so it too falls back to its own position instead of
  // indexing past the table.
  PlaceWorldAroundPlayer();

  ExpectAt(Pos(CoreObject(0)), 40.0f, 20.0f, kOnField);
  ExpectAt(Pos(MarkerObject(CoreObject(0))), 40.0f, 20.0f, kOnField);
  ExpectAt(Pos(PodObject(3, 0)), 40.0f, 20.0f, kOnField);
  ExpectAt(Pos(WreckObject(PodObject(4, 0))), 40.0f, 20.0f, kOnField);
  ExpectAt(Pos(kObjectShotFirst), 5.0f, 5.0f, kOnField);
  ExpectAt(Pos(kObjectMissileFirst), -10.0f, -10.0f, kOnField);
  ExpectAt(Pos(BeamObject(0, 1)), -30.0f, 0.0f, kOnField);
  ExpectAt(Pos(kObjectGruntFirst + 1), 20.0f, 0.0f, kOnField);
}

TEST_F(WorldPlacementTest, BossCarriesItsCoreAndDebrisSpheresShownOrNot) {
  const float offsets[kBossDebrisPairCount][2] = {{2, -4}, {0, 20}, {-20, 6}, {8, 0}, {-2, -18}};
  // Distinct offsets are written directly, so a swapped pair or component shows up. In play these
  // values are drawn when a boss's death animation starts.
  for (int pair = 0; pair < kBossDebrisPairCount; ++pair) {
    BossDebrisOffsets[pair][0] = offsets[pair][0];
    BossDebrisOffsets[pair][1] = offsets[pair][1];
  }
  PutPlayer(100.0f, 900.0f);
  for (int type = EntityType::BossFirst; type <= EntityType::BossLast; ++type) {
    SCOPED_TRACE(type);
    const int copy = BossCopyOf(type);
    Put(20, type, BossObject(copy), 950.0f, 50.0f).height = -11.0f;  // both axes over an edge
    PlaceEntityObject(20);

    // 950 - 100 = 850 becomes -150 after the wrap, and 900 - 50 = 850 does too. The offsets are
    // added after wrapping, so debris stays beside its boss across an edge.
    const float rx = -150.0f;
    const float ry = -150.0f;
    ExpectAt(Pos(BossObject(copy)), rx, ry, -11.0f);
    ExpectAt(Pos(BossCoreObject(copy)), rx, ry, -11.0f);
    // Pieces 0 and 1 share the boss's position and height. Pieces 2 to 6 take the five drawn
    // offsets and pieces 7 to 9 fixed ones, all eight at height -20 whatever the boss's height.
    ExpectAt(Pos(DebrisObject(copy, 0)), rx, ry, -11.0f);
    ExpectAt(Pos(DebrisObject(copy, 1)), rx, ry, -11.0f);
    for (int pair = 0; pair < kBossDebrisPairCount; ++pair) {
      ExpectAt(Pos(DebrisObject(copy, 2 + pair)), rx + offsets[pair][0], ry + offsets[pair][1], -20.0f);
    }
    ExpectAt(Pos(DebrisObject(copy, 7)), rx + 20.0f, ry - 25.0f, -20.0f);
    ExpectAt(Pos(DebrisObject(copy, 8)), rx - 20.0f, ry - 15.0f, -20.0f);
    ExpectAt(Pos(DebrisObject(copy, 9)), rx + 15.0f, ry + 25.0f, -20.0f);
    // This piece has just been found at its place while hidden, so placement does not depend on
    // visibility.
    EXPECT_FALSE(IsObjectShown(DebrisObject(copy, 9)));
  }
  // The melon-pan boss has no extra objects.
  Put(21, EntityType::MelonPanBoss, kObjectMelonPanBoss, 110.0f, 890.0f);
  PlaceEntityObject(21);
  ExpectAt(Pos(kObjectMelonPanBoss), 10.0f, 10.0f, kOnField);
}

TEST_F(WorldPlacementTest, ExplosionsMoveTheirBillboardOrTheirEmitter) {
  PutPlayer(950.0f, 500.0f);
  // The emitter must exist before the world is placed, since its position is read through the
  // engine's emitter pointer below.
  CreateParticleEmitter(ExplosionEmitter(4), 0, 10, 20.0f);
  ExplosionPool[2] = {.active = 1,
                      .x = 20.0f,
                      .z = 480.0f,
                      .height = -21.0f,
                      .step = 3,
                      .object = BillboardObject(2, 1),
                      .dropItem = 0,
                      .kind = kExplosionBillboard};
  // The kind decides what is moved: this entry moves its emitter, and its billboard object keeps
  // the sentinel. Its x of 1005 lies past the field edge, yet 1005 - 950 = 55 needs no wrap.
  ExplosionPool[4] = {.active = 1,
                      .x = 1005.0f,
                      .z = 510.0f,
                      .height = -10.0f,
                      .step = 3,
                      .object = BillboardObject(4, 0),
                      .dropItem = 0,
                      .kind = kExplosionParticles};
  ExplosionPool[6] = {.active = 0,
                      .x = 940.0f,
                      .z = 500.0f,
                      .height = -10.0f,
                      .step = 3,
                      .object = BillboardObject(6, 0),
                      .dropItem = 0,
                      .kind = kExplosionBillboard};

  PlaceWorldAroundPlayer();

  ExpectAt(Pos(BillboardObject(2, 1)), 70.0f, 20.0f, -21.0f);
  ExpectAt(Pos(BillboardObject(2, 0)), kUntouched.x, kUntouched.y, kUntouched.z);
  const Vector3 emitter = Engine().emitters[ExplosionEmitter(4)]->position;
  ExpectAt(emitter, 55.0f, -10.0f, -10.0f);
  ExpectAt(Pos(BillboardObject(4, 0)), kUntouched.x, kUntouched.y, kUntouched.z);
  ExpectAt(Pos(BillboardObject(6, 0)), kUntouched.x, kUntouched.y, kUntouched.z);
}

TEST_F(WorldPlacementTest, SpawnPlacesTheNewObjectAtOnce) {
  const int player = SpawnEntity(EntityType::Player, 700.0f, 300.0f, 0.0f, kNoEntity);
  ASSERT_EQ(player, kPlayerSlot);
  // The player is its own origin, so it lands at (0, 0) wherever it spawns. It has to come first,
  // because the grunt's position is measured from it.
  ExpectAt(Pos(kObjectPlayer), 0.0f, 0.0f, kOnField);
  const int grunt = SpawnEntity(EntityType::Grunt, 720.0f, 330.0f, 0.0f, kNoEntity);
  ASSERT_GE(grunt, kFirstSharedSlot);
  ExpectAt(Pos(EntityTable[grunt].object), 20.0f, -30.0f, kOnField);
}

TEST_F(WorldPlacementTest, SlotsOutsideTheTableAreIgnored) {
  PutPlayer(500.0f, 500.0f);
  // The indices just below and just past the table. The call has to return without raising an
  // engine error.
  PlaceEntityObject(-1);
  PlaceEntityObject(kEntitySlotCount);
  EXPECT_EQ(Engine().errorWord, 0);
}

}  // namespace
