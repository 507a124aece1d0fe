// Small enemies: chasing grunts, formations with their leaders, scouts, grunts B and C.
#include "game/behaviours/small_enemies.h"

#include <vector>

#include <gtest/gtest.h>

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

// Sets up followers and leaders by hand, so that one update of one entity can be checked alone. A
// formation link is stored on both sides, in the grunt's leader and formationSlot and in the
// leader's follower arrays, and 0 in these fields means nobody.
class SmallEnemyTest : public FieldTest {
 protected:
  static int Spawn(int type, float x, float z, float heading) {
    const int slot = SpawnEntity(type, x, z, heading, 0);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_GE(slot, kFirstSharedSlot);
    return slot;
  }

  // An entity `distance` from the player, on the side the bearing (from it to the player) gives.
  static int SpawnFacingAway(int type, float distance, float bearingToPlayer, float heading) {
    // Moving by a negative distance steps back from the player along the bearing. Bearing 0 points
    // toward smaller z, so an entity 81 away with bearing 0 stands at kPlayerZ + 81.
    const float x = WrapFieldCoordinate(MoveX(kPlayerX, bearingToPlayer, -distance));
    const float z = WrapFieldCoordinate(MoveZ(kPlayerZ, bearingToPlayer, -distance));
    return Spawn(type, x, z, heading);
  }

  // Binds the grunt to formation slot i of the leader, as RecruitWingman does.
  static void Bind(int grunt, int leader, int i) {
    EntityTable[grunt].leader = leader;
    EntityTable[grunt].formationSlot = i;
    EntityTable[leader].assignedFollowers[i] = grunt;
  }

  // Marks the grunt as already holding its slot on both sides, without moving it there.
  static void Arrive(int grunt, int leader, int i) {
    Bind(grunt, leader, i);
    EntityTable[grunt].inFormation = 1;
    EntityTable[leader].arrivedFollowers[i] = grunt;
  }

  // Clears only the active flag and leaves the rest of the entry, so a test can bring the player
  // back by setting the flag again.
  static void RemovePlayer() { EntityTable[kPlayerSlot].active = 0; }
};

// --- grunts --------------------------------------------------------------------------------------

TEST_F(SmallEnemyTest, ChasingGruntTurnsOneDegreeAndRunsAtThePassSpeed) {
  struct Case {
    int loop;
    float speed;
  };
  // The first pass runs at four fifths of the later speed, 0.8 against 1.0.
  for (const Case c : {Case{0, 0.8f}, Case{1, 1.0f}}) {
    SCOPED_TRACE(c.loop);
    LoopCount = c.loop;
    const int grunt = SpawnFacingAway(EntityType::Grunt, 100.0f, 90.0f, 0.0f);
    const Entity& e = EntityTable[grunt];
    const float x = e.x;
    const float z = e.z;
    EXPECT_TRUE(UpdateGrunt(grunt, 0.0f));
    EXPECT_NEAR(e.heading, 1.0f, kTolerance);
    EXPECT_NEAR(e.speed, c.speed, kTolerance);
    // The expected place is computed with heading 1, not 0, so the grunt has to turn before it
    // moves.
    EXPECT_NEAR(e.x, MoveX(x, 1.0f, e.speed), kTolerance);
    EXPECT_NEAR(e.z, MoveZ(z, 1.0f, e.speed), kTolerance);
    EXPECT_EQ(e.animState, AnimState::Move);
    KillEntity(grunt);
  }
}

TEST_F(SmallEnemyTest, GruntKeepsItsHeadingNearOrWithoutThePlayer) {
  // At 0.6 units the player is too close to steer by, so the heading of 45 must survive the
  // update.
  const int near = Spawn(EntityType::Grunt, kPlayerX + 0.6f, kPlayerZ, 45.0f);
  UpdateGrunt(near, 0.0f);
  EXPECT_FLOAT_EQ(EntityTable[near].heading, 45.0f);

  const int alone = SpawnFacingAway(EntityType::Wingman, 100.0f, 90.0f, 10.0f);
  // The wingman is spawned relative to the player first; after this it has no target and must
  // neither turn nor take up the chasing speed.
  RemovePlayer();
  UpdateGrunt(alone, 0.0f);
  EXPECT_FLOAT_EQ(EntityTable[alone].heading, 10.0f);
  EXPECT_NEAR(EntityTable[alone].speed, 0.4f, kTolerance);  // its spawn speed
  EXPECT_EQ(EntityTable[alone].animState, AnimState::Move);
}

TEST_F(SmallEnemyTest, JoiningGruntTakesItsSlotWithinThreeUnits) {
  struct Case {
    float distance;
    bool takes;
  };
  for (const Case c : {Case{3.0f, true}, Case{3.01f, false}}) {
    SCOPED_TRACE(c.distance);
    const int leader = Spawn(EntityType::Leader, 300.0f, 250.0f, 0.0f);
    // The leader is never updated in this test, so its slot position is written directly.
    EntityTable[leader].slotPositions[2] = {300.0f, 300.0f};
    // Only z differs, so the distance to the slot is exactly c.distance: 303 is just close enough,
    // 303.01 is not.
    const int grunt = Spawn(EntityType::Grunt, 300.0f, 300.0f + c.distance, 90.0f);
    Bind(grunt, leader, 2);
    UpdateGrunt(grunt, 0.0f);
    const Entity& g = EntityTable[grunt];
    EXPECT_EQ(g.inFormation, c.takes ? 1 : 0);
    EXPECT_EQ(EntityTable[leader].arrivedFollowers[2], c.takes ? grunt : 0);
    if (c.takes) {
      EXPECT_FLOAT_EQ(g.x, 300.0f);  // sits exactly in its slot
      EXPECT_FLOAT_EQ(g.z, 300.0f);
    } else {
      EXPECT_NEAR(g.heading, 89.0f, kTolerance);  // toward the slot (0) by 1 degree
      EXPECT_NEAR(g.speed, 0.4f, kTolerance);     // joins at the speed it had
    }
    // This removes the player too, so it is spawned again for the next case.
    KillAllEntities();
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
}

TEST_F(SmallEnemyTest, GruntHoldingItsSlotFollowsItAndWrapsIntoTheField) {
  const int leader = Spawn(EntityType::Leader, 10.0f, 990.0f, 0.0f);
  const int grunt = Spawn(EntityType::Wingman, 2.0f, 998.0f, 0.0f);
  Arrive(grunt, leader, 0);
  // The slot lies outside the field on both axes: -2 wraps to 998 and 1003 to 3. It is also about
  // 6.4 units from the grunt, more than the joining limit of 3, so a grunt that already holds its
  // slot follows without that limit.
  EntityTable[leader].slotPositions[0] = {-2.0f, 1003.0f};
  UpdateGrunt(grunt, 0.0f);
  const Entity& g = EntityTable[grunt];
  EXPECT_FLOAT_EQ(g.x, 998.0f);
  EXPECT_FLOAT_EQ(g.z, 3.0f);
  EXPECT_NEAR(g.heading, BearingTo(2.0f, 998.0f, 998.0f, 3.0f), kTolerance);
  EXPECT_EQ(g.inFormation, 1);
}

TEST_F(SmallEnemyTest, FollowerOfARemovedLeaderLetsGoOnItsOwn) {
  LoopCount = 0;
  const int leader = Spawn(EntityType::Leader, 300.0f, 250.0f, 0.0f);
  const int grunt = Spawn(EntityType::Grunt, 300.0f, 400.0f, 0.0f);
  Bind(grunt, leader, 1);  // assigned, not yet arrived
  RemoveEntity(leader);
  EXPECT_EQ(EntityTable[grunt].leader, leader);  // removal does not clear it
  // The follower finds out on its own update that the leader is gone, and chases at the first-pass
  // speed in that same call.
  UpdateGrunt(grunt, 0.0f);
  EXPECT_EQ(EntityTable[grunt].leader, 0);
  EXPECT_EQ(EntityTable[grunt].inFormation, 0);
  EXPECT_NEAR(EntityTable[grunt].speed, 0.8f, kTolerance);
}

TEST_F(SmallEnemyTest, FollowerLetsGoWhenItsLeaderSlotNoLongerHoldsItsLeader) {
  // The leader's slot is taken by another entity before the follower's turn.
  for (const int newcomer : {EntityType::Bullet, EntityType::Leader}) {
    SCOPED_TRACE(newcomer);
    const int leader = Spawn(EntityType::Leader, 300.0f, 250.0f, 0.0f);
    const int grunt = Spawn(EntityType::Grunt, 300.0f, 252.0f, 0.0f);
    Bind(grunt, leader, 0);
    RemoveEntity(leader);
    // The case only means something if the newcomer gets the very slot the follower still points
    // to.
    ASSERT_EQ(SpawnEntity(newcomer, 300.0f, 250.0f, 0.0f, 0), leader);
    // Puts the slot exactly where the grunt stands, so a grunt that still believed in the link
    // would arrive at once and write itself into the newcomer.
    EntityTable[leader].slotPositions[0] = {300.0f, 252.0f};
    UpdateGrunt(grunt, 0.0f);
    EXPECT_EQ(EntityTable[grunt].leader, 0);
    EXPECT_EQ(EntityTable[grunt].inFormation, 0);
    EXPECT_EQ(EntityTable[leader].arrivedFollowers[0], 0);  // nothing written into the newcomer
    KillAllEntities();
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
}

TEST_F(SmallEnemyTest, FollowerWithAFormationSlotOutOfRangeLetsGo) {
  const int leader = Spawn(EntityType::Leader, 300.0f, 250.0f, 0.0f);
  const int grunt = Spawn(EntityType::Grunt, 300.0f, 252.0f, 0.0f);
  EntityTable[grunt].leader = leader;
  // Valid slots run from 0 to 3. With inFormation set as well, the grunt would otherwise follow a
  // position past the end of the leader's array.
  EntityTable[grunt].formationSlot = 7;
  EntityTable[grunt].inFormation = 1;
  UpdateGrunt(grunt, 0.0f);
  EXPECT_EQ(EntityTable[grunt].leader, 0);
  EXPECT_EQ(EntityTable[grunt].inFormation, 0);
}

TEST_F(SmallEnemyTest, RecruitWingmanBindsTheLowestFreeGruntOrWingman) {
  // The order of these spawns matters: the scout, the bound grunt and the holding wingman come
  // before the free ones, so each must be passed over for its own reason, namely its type, its
  // leader or its inFormation.
  const int leader = Spawn(EntityType::Leader, 300.0f, 300.0f, 0.0f);
  const int scout = Spawn(EntityType::Scout, 100.0f, 100.0f, 0.0f);
  const int bound = Spawn(EntityType::Grunt, 100.0f, 100.0f, 0.0f);
  const int holding = Spawn(EntityType::Wingman, 100.0f, 100.0f, 0.0f);
  const int freeWingman = Spawn(EntityType::Wingman, 100.0f, 100.0f, 0.0f);
  const int freeGrunt = Spawn(EntityType::Grunt, 100.0f, 100.0f, 0.0f);
  // Any leader other than 0 makes a grunt count as taken; no entity needs to stand behind the
  // number.
  EntityTable[bound].leader = 150;
  EntityTable[holding].inFormation = 1;
  (void)scout;

  RecruitWingman(leader, 3);
  EXPECT_EQ(EntityTable[leader].assignedFollowers[3], freeWingman);
  EXPECT_EQ(EntityTable[freeWingman].leader, leader);
  EXPECT_EQ(EntityTable[freeWingman].formationSlot, 3);

  RecruitWingman(leader, 3);  // already assigned: nothing
  EXPECT_EQ(EntityTable[freeGrunt].leader, 0);
  RecruitWingman(leader, 1);
  EXPECT_EQ(EntityTable[leader].assignedFollowers[1], freeGrunt);
  RecruitWingman(leader, 2);  // nobody left
  EXPECT_EQ(EntityTable[leader].assignedFollowers[2], 0);
  RecruitWingman(leader, 4);  // out of range: nothing
  RecruitWingman(0, 0);
  EXPECT_EQ(EntityTable[kPlayerSlot].assignedFollowers[0], 0);
}

TEST_F(SmallEnemyTest, FormationSlotsTrailTheLeaderInAVUnwrapped) {
  struct Case {
    float heading;
    float offsets[kFormationSlotCount][2];
  };
  // Offsets are x, then z. Heading 0 faces smaller z, so behind is larger z: slots 0 and 1 sit 15
  // back and 15 to either side, slots 2 and 3 twice as far. The other rows are the same V turned
  // with the leader.
  const Case cases[] = {
      {0.0f, {{-15, 15}, {15, 15}, {-30, 30}, {30, 30}}},
      {90.0f, {{15, 15}, {15, -15}, {30, 30}, {30, -30}}},
      {180.0f, {{15, -15}, {-15, -15}, {30, -30}, {-30, -30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    // So close to the edge, slot 0 at heading 0 comes out at (-10, 1005), which shows that the
    // result is left unwrapped.
    const int leader = Spawn(EntityType::Leader, 5.0f, 990.0f, c.heading);
    for (int i = 0; i < kFormationSlotCount; ++i) {
      float x = -1.0f;
      float z = -1.0f;
      GetFormationSlot(leader, i, &x, &z);
      EXPECT_NEAR(x, 5.0f + c.offsets[i][0], kTolerance);
      EXPECT_NEAR(z, 990.0f + c.offsets[i][1], kTolerance);
    }
    float x = -1.0f;
    float z = -1.0f;
    GetFormationSlot(leader, kFormationSlotCount, &x, &z);
    GetFormationSlot(kEntitySlotCount, 0, &x, &z);
    EXPECT_EQ(x, -1.0f);  // out of range: outputs untouched
    KillEntity(leader);
  }
}

// --- leader --------------------------------------------------------------------------------------

TEST_F(SmallEnemyTest, GatheringLeaderDriftsAwayRecruitsAndAttacksOnceFull) {
  LoopCount = 1;
  // The leader starts facing the player, so turning away is an exact half turn. That tie is
  // resolved downward, which takes 0 to 359.5.
  const int leader = SpawnFacingAway(EntityType::Leader, 200.0f, 0.0f, 0.0f);
  std::vector<int> grunts;
  for (int i = 0; i < kFormationSlotCount; ++i) {
    grunts.push_back(Spawn(EntityType::Grunt, 100.0f, 100.0f, 0.0f));
  }
  EXPECT_TRUE(UpdateLeader(leader, 0.0f));
  const Entity& l = EntityTable[leader];
  EXPECT_FLOAT_EQ(l.speed, 0.2f);
  EXPECT_NEAR(l.heading, 359.5f, kTolerance);  // away from the player (180): 0.5 a frame
  EXPECT_EQ(l.inFormation, 0);
  // One update fills all four places, lowest grunt first, so the followers appear in the order
  // they were spawned.
  for (int i = 0; i < kFormationSlotCount; ++i) {
    EXPECT_EQ(l.assignedFollowers[i], grunts[i]);
    EXPECT_EQ(EntityTable[grunts[i]].formationSlot, i);
  }
  float x = 0.0f;
  float z = 0.0f;
  GetFormationSlot(leader, 3, &x, &z);
  // The leader has since moved 0.2 and turned 0.5 degrees. Slot 3 is about 42.4 units away, so the
  // turn shifts it by about 0.37, and the total stays under 1.
  EXPECT_NEAR(l.slotPositions[3].x, x, 1.0f);  // recomputed before the leader moved
  EXPECT_NEAR(l.slotPositions[3].z, z, 1.0f);

  for (int i = 0; i < kFormationSlotCount; ++i) {
    Arrive(grunts[i], leader, i);
  }
  UpdateLeader(leader, 0.0f);
  EXPECT_EQ(l.inFormation, 1);
  EXPECT_FLOAT_EQ(l.speed, 0.2f);                                   // this frame still at the gathering speed
  // Turning back by half a degree from 359.5 crosses zero, so the comparison must treat 359.99 and
  // 0.01 as neighbours.
  EXPECT_TRUE(IsAngleWithin(l.heading, 0.0f, 0.01f)) << l.heading;  // now toward the player
  UpdateLeader(leader, 0.0f);
  EXPECT_FLOAT_EQ(l.speed, 1.0f);
}

TEST_F(SmallEnemyTest, AttackingLeaderKeepsOnWhileOneFollowerIsLeft) {
  LoopCount = 0;
  const int leader = SpawnFacingAway(EntityType::Leader, 200.0f, 0.0f, 0.0f);
  std::vector<int> grunts;
  for (int i = 0; i < kFormationSlotCount; ++i) {
    grunts.push_back(Spawn(EntityType::Wingman, 100.0f, 100.0f, 0.0f));
    Arrive(grunts[i], leader, i);
  }
  // On a leader this flag means that it is attacking; on a grunt it means that it holds its slot.
  EntityTable[leader].inFormation = 1;
  for (int i = 0; i < 3; ++i) {
    KillEntity(grunts[i]);
  }
  // Spawned after the kills, so it may get the slot number of a dead follower. Its own leader of 0
  // shows that it does not belong to this formation.
  const int spare = Spawn(EntityType::Grunt, 100.0f, 100.0f, 0.0f);
  UpdateLeader(leader, 0.0f);
  const Entity& l = EntityTable[leader];
  EXPECT_EQ(l.inFormation, 1);
  EXPECT_NEAR(l.speed, 0.8f, kTolerance);
  EXPECT_EQ(EntityTable[spare].leader, 0);  // nobody is recruited during the attack

  KillEntity(grunts[3]);
  // Losing the last follower ends the attack in this update, and the gathering speed is checked
  // after the next one, just as the attack speed is when the formation fills.
  UpdateLeader(leader, 0.0f);
  EXPECT_EQ(l.inFormation, 0);  // all empty: gathering again
  UpdateLeader(leader, 0.0f);
  EXPECT_FLOAT_EQ(l.speed, 0.2f);
  EXPECT_EQ(EntityTable[spare].leader, leader);
}

TEST_F(SmallEnemyTest, LeaderWithoutThePlayerKeepsItsHeading) {
  // A gathering leader turns half a degree per update when it has a player to avoid, so an
  // unchanged 33 means that it did not steer.
  const int leader = SpawnFacingAway(EntityType::Leader, 200.0f, 0.0f, 33.0f);
  RemovePlayer();
  UpdateLeader(leader, 0.0f);
  EXPECT_FLOAT_EQ(EntityTable[leader].heading, 33.0f);
  EXPECT_EQ(EntityTable[leader].animState, AnimState::Move);
}

// --- scout ---------------------------------------------------------------------------------------

TEST_F(SmallEnemyTest, ScoutSpotsThePlayerFleesAndComesBack) {
  LoopCount = 0;
  const int scout = SpawnFacingAway(EntityType::Scout, 81.0f, 0.0f, 0.0f);
  Entity& s = EntityTable[scout];
  UpdateScout(scout, 0.0f);
  EXPECT_EQ(s.transformed, 0);  // 81: not yet
  EXPECT_EQ(s.animState, AnimState::Move);

  // Each update may move the scout, so the test puts it back at a known distance before every
  // distance check.
  s.x = kPlayerX;
  s.z = kPlayerZ + 80.5f;  // truncated: 80
  UpdateScout(scout, 0.0f);
  EXPECT_EQ(s.transformed, 1);
  EXPECT_EQ(s.animState, AnimState::Transform);
  EXPECT_FLOAT_EQ(s.speed, 0.0f);
  EXPECT_FLOAT_EQ(GetObjectAnimFrame(s.object), 16.0f);

  // The scout stands still until frame 45 of the change but already turns during it, so the
  // updates at 44.9 and 45 add up to two degrees.
  JumpObjectToFrame(s.object, 44.9f);
  UpdateScout(scout, 0.0f);
  EXPECT_FLOAT_EQ(s.speed, 0.0f);
  JumpObjectToFrame(s.object, 45.0f);
  UpdateScout(scout, 0.0f);
  EXPECT_NEAR(s.speed, 0.64f, kTolerance);  // flees
  EXPECT_NEAR(s.heading, 358.0f, kTolerance) << "turning away, one degree a frame, since frame 44.9";

  // The change happens at 80 and is undone only at 200. The gap keeps a scout that hovers around
  // one distance from switching back and forth.
  s.z = kPlayerZ + 199.0f;  // between 80 and 200: nothing changes
  s.x = kPlayerX;
  UpdateScout(scout, 0.0f);
  EXPECT_EQ(s.transformed, 1);
  s.z = kPlayerZ + 200.0f;
  s.x = kPlayerX;
  UpdateScout(scout, 0.0f);
  EXPECT_EQ(s.transformed, 0);
  EXPECT_FLOAT_EQ(s.speed, 0.0f);
  EXPECT_FLOAT_EQ(GetObjectAnimFrame(s.object), 50.0f);  // the way back
  // The way back runs from frame 50 to 70, and the scout stands still until it is over.
  JumpObjectToFrame(s.object, 70.0f);
  UpdateScout(scout, 0.0f);
  EXPECT_NEAR(s.speed, 0.64f, kTolerance);
  EXPECT_EQ(s.animState, AnimState::Move);
}

TEST_F(SmallEnemyTest, ScoutSpeedFromTheSecondPassIsPointEight) {
  LoopCount = 2;
  const int scout = SpawnFacingAway(EntityType::Scout, 50.0f, 0.0f, 0.0f);
  // At 50 units this first update already starts the change, so the jump to frame 45 leads
  // straight to the flight.
  UpdateScout(scout, 0.0f);
  JumpObjectToFrame(EntityTable[scout].object, 45.0f);
  UpdateScout(scout, 0.0f);
  EXPECT_FLOAT_EQ(EntityTable[scout].speed, 0.8f);
}

TEST_F(SmallEnemyTest, ScoutFarAwayInItsFirstFormDoesNotChangeBack) {
  LoopCount = 0;
  // 200 is the distance at which a changed scout turns back, so an unchanged one must ignore that
  // same limit.
  for (const float distance : {200.0f, 350.0f}) {
    SCOPED_TRACE(distance);
    const int scout = SpawnFacingAway(EntityType::Scout, distance, 0.0f, 0.0f);
    Entity& s = EntityTable[scout];
    const float spawnSpeed = s.speed;
    UpdateScout(scout, 0.0f);
    EXPECT_EQ(s.transformed, 0);
    EXPECT_EQ(s.animState, AnimState::Move);  // no transformation back
    EXPECT_FLOAT_EQ(s.speed, spawnSpeed);
    KillEntity(scout);
  }
}

TEST_F(SmallEnemyTest, ScoutWithoutThePlayerRunsStraight) {
  // At 50 units a present player would set off the change, so both the heading and the form depend
  // on the player being there.
  const int scout = SpawnFacingAway(EntityType::Scout, 50.0f, 0.0f, 123.0f);
  RemovePlayer();
  UpdateScout(scout, 0.0f);
  EXPECT_FLOAT_EQ(EntityTable[scout].heading, 123.0f);
  EXPECT_EQ(EntityTable[scout].transformed, 0);
}

// --- grunt B and C -------------------------------------------------------------------------------

TEST_F(SmallEnemyTest, GruntBLeavesItsPodStraightAtItsLaunchSpeed) {
  struct Case {
    int type;
    int loop;
    float speed;
  };
  // Grunt C goes through the same update as grunt B but has the full speed of 1.0 already in the
  // first pass.
  const Case cases[] = {{EntityType::GruntB, 0, 0.8f}, {EntityType::GruntB, 1, 1.0f}, {EntityType::GruntC, 0, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " loop " << c.loop);
    LoopCount = c.loop;
    // 300 units keeps the grunt outside its firing range of 60, and the bearing of 90 means that
    // any steering would show in the heading at once.
    const int slot = SpawnFacingAway(c.type, 300.0f, 90.0f, 0.0f);
    AdvanceClock(1999);
    UpdateGruntB(slot, 0.0f);
    EXPECT_FLOAT_EQ(EntityTable[slot].heading, 0.0f);
    EXPECT_NEAR(EntityTable[slot].speed, c.speed, kTolerance);
    AdvanceClock(1);
    UpdateGruntB(slot, 0.0f);
    EXPECT_NEAR(EntityTable[slot].heading, 1.0f, kTolerance);  // turns from 2000 ms on
    KillEntity(slot);
  }
}

TEST_F(SmallEnemyTest, GruntBStopsAimsFiresOnceAndBacksOff) {
  LoopCount = 0;
  const int slot = SpawnFacingAway(EntityType::GruntB, 61.0f, 0.0f, 0.0f);
  Entity& g = EntityTable[slot];
  // Gets past the launch time, during which the grunt would keep moving even while aiming.
  AdvanceClock(2000);
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBAiming(g), 0);  // 61: still approaching
  g.x = kPlayerX;
  g.z = kPlayerZ + 60.5f;  // truncated: 60
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBAiming(g), 1);
  EXPECT_EQ(GruntBStopped(g), 1);
  EXPECT_FLOAT_EQ(g.speed, 0.0f);
  EXPECT_EQ(g.fireTime, Now());
  EXPECT_EQ(g.animState, AnimState::Idle);

  // The shot comes 1000 ms after the stop recorded in fireTime, so 999 ms must still give no
  // bullet.
  AdvanceClock(999);
  UpdateGruntB(slot, 0.0f);
  EXPECT_TRUE(SlotsOfType(EntityType::Bullet).empty());
  AdvanceClock(1);
  // With the player at bearing 0 the grunt turns from 3 to 2 in the firing update, so a bullet at
  // 2 proves that it turns before it shoots.
  g.heading = 3.0f;
  UpdateGruntB(slot, 0.0f);
  const std::vector<int> bullets = SlotsOfType(EntityType::Bullet);
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(EntityTable[bullets[0]].parent, slot);
  EXPECT_NEAR(EntityTable[bullets[0]].heading, 2.0f, kTolerance);  // its heading, turned first
  EXPECT_EQ(GruntBAiming(g), 0);

  // A second wait of 1000 ms runs from the shot. The grunt stays stopped through it, although it
  // is no longer aiming.
  AdvanceClock(999);
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBBackingOff(g), 0);
  AdvanceClock(1);
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBBackingOff(g), 1);  // backing off
  EXPECT_EQ(GruntBStopped(g), 0);
  EXPECT_FLOAT_EQ(g.speed, 1.0f);  // in every pass
  EXPECT_EQ(SlotsOfType(EntityType::Bullet).size(), 1u);

  g.heading = 0.0f;
  UpdateGruntB(slot, 0.0f);
  EXPECT_NEAR(g.heading, 359.0f, kTolerance);  // turning away from the player (a half turn goes down)
  // Backing off lasts until 160, well beyond the 60 that starts a stop, so the grunt does not stop
  // again straight after leaving.
  g.z = kPlayerZ + 159.0f;
  g.x = kPlayerX;
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBBackingOff(g), 1);
  g.z = kPlayerZ + 160.0f;
  g.x = kPlayerX;
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBBackingOff(g), 0);  // the approach begins again
  EXPECT_FLOAT_EQ(g.speed, 1.0f);
}

TEST_F(SmallEnemyTest, GruntBSpawnedCloseAimsAtOnceButMovesUntilItsLaunchEnds) {
  LoopCount = 0;
  // 30 units is already inside the firing range at spawn. Aiming begins regardless of the launch,
  // but standing still has to wait for its end.
  const int slot = SpawnFacingAway(EntityType::GruntB, 30.0f, 0.0f, 0.0f);
  Entity& g = EntityTable[slot];
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBAiming(g), 1);
  EXPECT_NEAR(g.speed, 0.8f, kTolerance);
  EXPECT_EQ(g.animState, AnimState::Move);
}

TEST_F(SmallEnemyTest, GruntBWithoutThePlayerFinishesWhatIsDueAndStartsNothing) {
  const int slot = SpawnFacingAway(EntityType::GruntB, 30.0f, 0.0f, 0.0f);
  Entity& g = EntityTable[slot];
  AdvanceClock(2000);
  RemovePlayer();
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBAiming(g), 0);  // no new stop

  // Brings the player back for one update so that a stop can begin, then removes it again with the
  // shot still pending.
  EntityTable[kPlayerSlot].active = 1;
  UpdateGruntB(slot, 0.0f);
  ASSERT_EQ(GruntBAiming(g), 1);
  RemovePlayer();
  // The shot and the back-off depend on elapsed time alone, so they go ahead without a player,
  // whereas starting a stop or ending the back-off needs a distance to one.
  AdvanceClock(1000);
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(SlotsOfType(EntityType::Bullet).size(), 1u);  // a shot due is fired
  AdvanceClock(1000);
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBBackingOff(g), 1);  // a back-off due begins
  // 300 is far past the limit of 160 measured from the player's old place, which must not count
  // once the player is inactive.
  g.z = kPlayerZ + 300.0f;
  UpdateGruntB(slot, 0.0f);
  EXPECT_EQ(GruntBBackingOff(g), 1);  // and does not end without the player
}

}  // namespace
