// The entity table: spawn slots and pools, fortress pods, beam chains, removal and its links.
#include "game/entities/entity_table.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

// Tests read and write EntityTable directly beside the spawn and kill calls, setting up links or
// stale values by hand where spawning alone wouldn't produce them. An object's shown state matters
// as much as the record, since a hidden object counts as free in its pool.
class EntityTableTest : public ::testing::Test {
 protected:
  // Also called directly by the sound test to get a new start for each of its rows.
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
  }

  // Fills every free slot 1..199 but `leaveFree` of them with melon-pan-item-like records.
  static void FillTableLeaving(int leaveFree) {
    // Scans downward, so the slots kept free are the highest ones: leaving 4 on an empty table
    // keeps 196..199 and fills 1..195.
    int free = 0;
    for (int slot = kEntitySlotCount - 1; slot >= kFirstSharedSlot; --slot) {
      if (EntityTable[slot].active) {
        continue;
      }
      if (free < leaveFree) {
        ++free;
        continue;
      }
      // Only the flag and a type are set. No object is shown, so the filler uses up slots without
      // using up any pool.
      EntityTable[slot].active = 1;
      EntityTable[slot].type = EntityType::Wreck;
    }
  }

  // Adds up the flags themselves, which counts entities as long as active is 0 or 1. Slot 0, the
  // player's, is included.
  static int ActiveCount() {
    int n = 0;
    for (const Entity& e : EntityTable) {
      n += e.active;
    }
    return n;
  }
};

// The player is the exception among spawns: its slot is fixed, and a second spawn replaces the
// first instead of failing on a shown object.
TEST_F(EntityTableTest, PlayerTakesSlotZeroAndObjectTwoAndKeepsItsDirection) {
  // Set before the first spawn, to show that direction outlives both of them while the position is
  // replaced.
  EntityTable[kPlayerSlot].direction = 6;
  EXPECT_EQ(SpawnEntity(EntityType::Player, 100.0f, 200.0f, 0.0f, 0), kPlayerSlot);
  EXPECT_EQ(SpawnEntity(EntityType::Player, 300.0f, 400.0f, 0.0f, 0), kPlayerSlot);  // overwrites
  const Entity& player = EntityTable[kPlayerSlot];
  EXPECT_EQ(player.object, kObjectPlayer);
  EXPECT_EQ(player.x, 300.0f);
  EXPECT_EQ(player.direction, 6);
  EXPECT_EQ(player.animState, AnimState::Idle);
  EXPECT_TRUE(IsObjectShown(kObjectPlayer));
  EXPECT_EQ(GetObjectPosZ(kObjectPlayer), kFieldHeight);
  // Guards against the second spawn having taken a shared slot.
  EXPECT_FALSE(EntityTable[1].active);
}

TEST_F(EntityTableTest, SpawnFillsTheRecordFromTheTypeRow) {
  // Read before the spawn to serve as a lower bound for its timestamps.
  const std::uint32_t now = MillisecondClock();
  // Leftovers from an earlier user of the slot. The flag and work value must be cleared by the
  // spawn, and flashTime must not.
  EntityTable[1].flashTime = 77;
  EntityTable[1].transformed = 1;
  EntityTable[1].work3 = 9;
  const int slot = SpawnEntity(EntityType::Scout, 10.0f, 20.0f, 45.0f, 0);
  ASSERT_EQ(slot, 1);
  const Entity& e = EntityTable[slot];
  EXPECT_EQ(e.object, kObjectScout);
  EXPECT_EQ(e.hp, 5);
  EXPECT_EQ(e.maxHp, 5);
  EXPECT_NEAR(e.speed, 0.4f, 1e-6f);
  EXPECT_EQ(e.animSpeed, 50);
  EXPECT_EQ(e.transformed, 0);  // a scout that died transformed leaves the flag; a new one starts at 0
  EXPECT_EQ(e.work3, 0);
  EXPECT_EQ(e.flashTime, 77);  // kept
  EXPECT_EQ(e.heading, 45.0f);
  EXPECT_EQ(e.trailX[1], 10.0f);
  EXPECT_EQ(e.trailHeading[0], 45.0f);
  EXPECT_GE(static_cast<std::uint32_t>(e.phaseTime), now);
  // Both timers start from the same value, so neither begins ahead of the other.
  EXPECT_EQ(e.phaseTime, e.fireTime);
  EXPECT_EQ(ScoutCount, 1);
  EXPECT_EQ(GetObjectAngleZ(kObjectScout), 45.0f);
}

// Compares the first loop with a later one. The first is slower for most enemy rows: 0.4 against
// 0.5 for a grunt, a factor of 0.8, and 1.26 against 2.1 for a beam segment, a factor of 0.6. The
// player, its shot and both bosses keep one speed.
TEST_F(EntityTableTest, SpeedsFollowTheLoop) {
  struct SpeedCase {
    int type;
    float firstLoop;
    float laterLoops;
  };
  const SpeedCase cases[] = {
      {EntityType::Player, 1.0f, 1.0f},       {EntityType::Shot, 2.0f, 2.0f},
      {EntityType::Grunt, 0.4f, 0.5f},        {EntityType::Leader, 0.24f, 0.3f},
      {EntityType::GruntB, 0.8f, 1.0f},       {EntityType::Bullet, 0.72f, 0.9f},
      {EntityType::Missile, 1.2f, 1.5f},      {EntityType::BeamSegmentFirst, 1.26f, 2.1f},
      {EntityType::BossFirst, 0.35f, 0.35f},  {EntityType::MelonPanBoss, 0.5f, 0.5f},
      {EntityType::MelonPanItem, 0.0f, 0.0f},
  };
  for (const SpeedCase& c : cases) {
    for (int loop = 0; loop < 2; ++loop) {
      ResetEngineAndGame();
      CreateAllGameObjects();
      // Must come after the reset and before the spawn, since the speed is stored in the record
      // when the entity is made.
      LoopCount = loop;
      const int slot = SpawnEntity(c.type, 500.0f, 500.0f, 0.0f, 0);
      // Zero is valid here because the player row gets slot 0.
      ASSERT_GE(slot, 0) << c.type;
      EXPECT_NEAR(EntityTable[slot].speed, loop == 0 ? c.firstLoop : c.laterLoops, 1e-6f)
          << "type " << c.type << " loop " << loop;
    }
  }
}

// Six grunts and four wingmen use up the shared pool of ten, after which either type fails though
// the table has plenty of slots left.
TEST_F(EntityTableTest, GruntsAndWingmenShareTenObjects) {
  for (int i = 0; i < 6; ++i) {
    EXPECT_GE(SpawnEntity(EntityType::Grunt, 1.0f, 1.0f, 0.0f, 0), 1);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(SpawnEntity(EntityType::Wingman, 1.0f, 1.0f, 0.0f, 0), 1);
  }
  const int before = ActiveCount();
  EXPECT_EQ(SpawnEntity(EntityType::Grunt, 1.0f, 1.0f, 0.0f, 0), kSpawnFailed);
  EXPECT_EQ(SpawnEntity(EntityType::Wingman, 1.0f, 1.0f, 0.0f, 0), kSpawnFailed);
  EXPECT_EQ(ActiveCount(), before);
  EXPECT_EQ(GruntCount, 6);  // wingmen are not counted

  // The pool is scanned from its lowest object: a freed object is taken again first.
  KillEntity(3);
  // On an empty table slot 3 holds the third grunt, which took the third object, first + 2.
  EXPECT_FALSE(IsObjectShown(kObjectGruntFirst + 2));
  // A wingman picks up what a grunt released, both the slot and the object.
  const int again = SpawnEntity(EntityType::Wingman, 1.0f, 1.0f, 0.0f, 0);
  EXPECT_EQ(again, 3);
  EXPECT_EQ(EntityTable[again].object, kObjectGruntFirst + 2);
}

// With a pool of one, the second leader fails while the first is shown, and the failed attempt
// must not raise the count.
TEST_F(EntityTableTest, SingleObjectTypeSpawnsOnlyWhileItsObjectIsHidden) {
  EXPECT_EQ(SpawnEntity(EntityType::Leader, 1.0f, 1.0f, 0.0f, 0), 1);
  EXPECT_EQ(SpawnEntity(EntityType::Leader, 1.0f, 1.0f, 0.0f, 0), kSpawnFailed);
  EXPECT_EQ(LeaderCount, 1);
}

// One call creates the core and its six pods, linked both ways: the core lists each pod in
// children and each pod names the core as parent.
TEST_F(EntityTableTest, CoreSpawnsItsPodsAndCountsAFortress) {
  const int core = SpawnEntity(EntityType::FortressCore, 500.0f, 500.0f, 0.0f, 0);
  ASSERT_EQ(core, 1);
  EXPECT_EQ(FortressCount, 1);
  EXPECT_TRUE(IsObjectShown(MarkerObject(EntityTable[core].object)));
  // Pods sit on a ring of radius 52. The diagonal ones are offset by 52 * 0.707, about 36.8, which
  // ends up as a whole 37, hence 537 and 463.
  const float expected[kPodCountPerCore][2] = {{552, 500}, {537, 537}, {463, 537}, {448, 500}, {463, 463}, {537, 463}};
  for (int k = 0; k < kPodCountPerCore; ++k) {
    const int pod = EntityTable[core].children[k];
    // Consecutive slots follow from the empty table, where each pod takes the next free one.
    ASSERT_EQ(pod, core + 1 + k);
    EXPECT_EQ(EntityTable[pod].type, EntityType::FortressPodFirst + k);
    EXPECT_EQ(EntityTable[pod].parent, core);
    EXPECT_EQ(EntityTable[pod].x, expected[k][0]);
    EXPECT_EQ(EntityTable[pod].z, expected[k][1]);
    EXPECT_EQ(EntityTable[pod].object, PodObject(EntityType::FortressPodFirst + k, 0));
  }
}

TEST_F(EntityTableTest, PodPositionsAreWrappedIntoTheField) {
  // Close to two edges, so pods cross x = 1000 on one side and z = 0 on the other. The first lands
  // on 1042 - 1000 = 42, the fifth on -4 + 1000 = 996.
  const int core = SpawnEntity(EntityType::FortressCore, 990.0f, 33.0f, 0.0f, 0);
  ASSERT_GE(core, 1);
  for (int k = 0; k < kPodCountPerCore; ++k) {
    const Entity& pod = EntityTable[EntityTable[core].children[k]];
    EXPECT_GE(pod.x, 0.0f);
    EXPECT_LT(pod.x, 1000.0f);
    EXPECT_GE(pod.z, 0.0f);
    EXPECT_LT(pod.z, 1000.0f);
  }
  EXPECT_EQ(EntityTable[EntityTable[core].children[0]].x, 42.0f);   // 990 + 52
  EXPECT_EQ(EntityTable[EntityTable[core].children[4]].z, 996.0f);  // 33 - 37
}

TEST_F(EntityTableTest, CoreOnANearlyFullTableGetsTheFirstPodsOnly) {
  // Room for the core and three pods. The core still counts as a fortress with half its ring.
  FillTableLeaving(4);
  const int core = SpawnEntity(EntityType::FortressCore, 500.0f, 500.0f, 0.0f, 0);
  ASSERT_GE(core, 1);
  EXPECT_EQ(FortressCount, 1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(EntityTable[EntityTable[core].children[k]].type, EntityType::FortressPodFirst + k);
  }
  // The pods that found no slot leave an empty link, and their objects stay hidden, so nothing is
  // drawn without a record behind it.
  for (int k = 3; k < kPodCountPerCore; ++k) {
    EXPECT_EQ(EntityTable[core].children[k], kNoEntity);
    EXPECT_FALSE(IsObjectShown(PodObject(EntityType::FortressPodFirst + k, 0)));
  }
}

// The core needs its own slot first; without one, no object or marker may be shown and no fortress
// counted.
TEST_F(EntityTableTest, CoreOnAFullTableChangesNothing) {
  FillTableLeaving(0);
  EXPECT_EQ(SpawnEntity(EntityType::FortressCore, 500.0f, 500.0f, 0.0f, 0), kSpawnFailed);
  EXPECT_EQ(FortressCount, 0);
  EXPECT_FALSE(IsObjectShown(CoreObject(0)));
  EXPECT_FALSE(IsObjectShown(MarkerObject(CoreObject(0))));
}

TEST_F(EntityTableTest, UnspawnableTypesGiveMinusOneWithNothingChanged) {
  // Wreck is a valid type that can't be spawned; the others lie just below, just past and far past
  // the type range.
  for (int type : {-1, EntityType::Wreck, EntityType::Count, 1000}) {
    EXPECT_EQ(SpawnEntity(type, 1.0f, 1.0f, 0.0f, 0), kSpawnFailed) << type;
  }
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(EntityTableTest, ParentLinksOnlyIntoSlotsOneToNineteenNine) {
  const int player = SpawnEntity(EntityType::Player, 1.0f, 1.0f, 0.0f, 0);
  ASSERT_EQ(player, 0);
  // Slot 0 is among the refused parents: the player never gets children, so passing 0 means no
  // parent. The pod itself is still spawned.
  for (int parent : {-1, 0, kEntitySlotCount, 5000}) {
    const int pod = SpawnEntity(EntityType::FortressPodFirst, 1.0f, 1.0f, 0.0f, parent);
    EXPECT_GE(pod, 1) << parent;
    // Releases the slot and the object so that the next round starts from the same situation.
    KillEntity(pod);
  }
  for (int child : EntityTable[kPlayerSlot].children) {
    EXPECT_EQ(child, kNoEntity);
  }
}

// The head brings nine segments with it, ten links in slots 2..11, joined through children[0]. The
// boss's children[0] names the head.
TEST_F(EntityTableTest, BeamHeadSpawnsItsWholeChainLinkedFromTheBoss) {
  const int boss = SpawnEntity(EntityType::BossFirst, 500.0f, 500.0f, 0.0f, 0);
  ASSERT_EQ(boss, 1);
  const int head = SpawnEntity(EntityType::BeamHead, 500.0f, 500.0f, 90.0f, boss);
  ASSERT_EQ(head, 2);
  EXPECT_EQ(EntityTable[boss].children[0], head);
  EXPECT_NEAR(EntityTable[head].height, -10.02f, 1e-6f);
  int link = head;
  // Walks types and links in step, which relies on the head's code coming directly before the
  // first segment's.
  for (int code = EntityType::BeamHead; code <= EntityType::BeamSegmentLast; ++code) {
    ASSERT_TRUE(IsLinkSlot(link));
    EXPECT_EQ(EntityTable[link].type, code);
    EXPECT_EQ(EntityTable[link].heading, 90.0f);
    link = EntityTable[link].children[0];
  }
  EXPECT_EQ(link, kNoEntity);

  KillEntity(head + 4);  // a middle link ends the whole chain
  // The kill enters at the fifth link, so it has to go back to the head as well as on to the tail.
  for (int slot = head; slot < head + 10; ++slot) {
    EXPECT_FALSE(EntityTable[slot].active) << slot;
  }
  // The head's parent is the boss, and the walk back must stop before it.
  EXPECT_TRUE(EntityTable[boss].active);
  EXPECT_EQ(BossDestroyed[0], 0);
}

TEST_F(EntityTableTest, BeamChainCutShortByAFullTable) {
  const int boss = SpawnEntity(EntityType::BossFirst, 500.0f, 500.0f, 0.0f, 0);
  ASSERT_EQ(boss, 1);
  // Three slots take the head and two segments; the chain then ends in an empty link instead of a
  // wrong one.
  FillTableLeaving(3);
  const int head = SpawnEntity(EntityType::BeamHead, 500.0f, 500.0f, 0.0f, boss);
  ASSERT_GE(head, 1);
  EXPECT_EQ(EntityTable[boss].children[0], head);
  const int second = EntityTable[head].children[0];
  const int third = EntityTable[second].children[0];
  EXPECT_EQ(EntityTable[second].type, EntityType::BeamSegmentFirst);
  EXPECT_EQ(EntityTable[third].type, EntityType::BeamSegmentFirst + 1);
  EXPECT_EQ(EntityTable[third].children[0], kNoEntity);

  KillEntity(head);
  EXPECT_FALSE(EntityTable[head].active);
  EXPECT_FALSE(EntityTable[second].active);
  EXPECT_FALSE(EntityTable[third].active);
  EXPECT_TRUE(EntityTable[boss].active);
}

// Sets up a stale link: the first head still names slot 1 as its parent, but that slot now holds
// the head of another chain. A walk back that went on for as long as it met beam types would cross
// over and kill the wrong beam.
TEST_F(EntityTableTest, BeamChainRemovalStopsAtItsHeadWhenAnotherChainHoldsTheShootersSlot) {
  const int boss = SpawnEntity(EntityType::BossFirst, 500.0f, 500.0f, 0.0f, 0);
  ASSERT_EQ(boss, 1);
  const int firstHead = SpawnEntity(EntityType::BeamHead, 500.0f, 500.0f, 0.0f, boss);
  ASSERT_EQ(firstHead, 2);  // links 2..11
  const int otherBoss = SpawnEntity(EntityType::BossFirst + 1, 300.0f, 300.0f, 0.0f, 0);
  ASSERT_EQ(otherBoss, 12);
  // The chain survives its shooter, and slot 1 becomes the lowest free slot.
  KillEntity(boss);  // the shooter leaves the table
  const int secondHead = SpawnEntity(EntityType::BeamHead, 300.0f, 300.0f, 0.0f, otherBoss);
  ASSERT_EQ(secondHead, boss);  // the new head takes the shooter's slot
  std::vector<int> secondChain;
  // Collected by following the links because the slots aren't contiguous: the head is in 1, the
  // other boss in 12, and the segments take 13..21.
  for (int link = secondHead; IsLinkSlot(link); link = EntityTable[link].children[0]) {
    secondChain.push_back(link);
  }
  // Without the full ten links the survival check below would prove less than it claims.
  ASSERT_EQ(secondChain.size(), 10u);

  KillEntity(firstHead + 5);
  for (int slot = firstHead; slot < firstHead + 10; ++slot) {
    EXPECT_FALSE(EntityTable[slot].active) << slot;
  }
  for (const int link : secondChain) {
    EXPECT_TRUE(EntityTable[link].active) << link;
  }
  EXPECT_TRUE(EntityTable[otherBoss].active);
}

TEST_F(EntityTableTest, BeamChainWalksStopOnALoopedChain) {
  // Two links naming each other forward and back must not hang the kill.
  EntityTable[5] = {};
  EntityTable[6] = {};
  EntityTable[5].active = EntityTable[6].active = 1;
  EntityTable[5].type = EntityType::BeamSegmentFirst;
  EntityTable[6].type = EntityType::BeamSegmentFirst + 1;
  EntityTable[5].children[0] = 6;
  EntityTable[6].children[0] = 5;
  EntityTable[5].parent = 6;
  EntityTable[6].parent = 5;
  // Both walks, back to a head and on to a tail, would go round forever here. Returning at all is
  // half the test; freeing both links is the other.
  KillBeamChain(5);
  EXPECT_FALSE(EntityTable[5].active);
  EXPECT_FALSE(EntityTable[6].active);
}

// A leader keeps two lists, followers assigned to it and those that have arrived. Removal works
// from the arrived list: those two lose their leader and leave formation, while the third, still
// on its way, keeps naming the old slot.
TEST_F(EntityTableTest, LeaderRemovalFreesArrivedFollowersOnly) {
  const int leader = SpawnEntity(EntityType::Leader, 500.0f, 500.0f, 0.0f, 0);
  int followers[3];
  for (int& f : followers) {
    f = SpawnEntity(EntityType::Wingman, 500.0f, 500.0f, 0.0f, 0);
    EntityTable[f].leader = leader;
  }
  for (int i = 0; i < 3; ++i) {
    // The slot is the follower's index in both of the leader's lists and has to match on each
    // side.
    EntityTable[followers[i]].formationSlot = i;
    EntityTable[leader].assignedFollowers[i] = followers[i];
  }
  for (int i = 0; i < 2; ++i) {
    EntityTable[leader].arrivedFollowers[i] = followers[i];
    EntityTable[followers[i]].inFormation = 1;
  }
  KillEntity(leader);
  EXPECT_EQ(LeaderCount, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(EntityTable[followers[i]].leader, kNoEntity);
    EXPECT_EQ(EntityTable[followers[i]].inFormation, 0);
  }
  EXPECT_EQ(EntityTable[followers[2]].leader, leader);
}

// Removal uses the follower's formationSlot to find its entries, then clears them only if they
// hold its own number. An entry naming another entity must survive.
TEST_F(EntityTableTest, FollowerRemovalClearsOnlyTheEntriesNamingIt) {
  const int leader = SpawnEntity(EntityType::Leader, 500.0f, 500.0f, 0.0f, 0);
  const int grunt = SpawnEntity(EntityType::Grunt, 500.0f, 500.0f, 0.0f, 0);
  const int other = SpawnEntity(EntityType::Wingman, 500.0f, 500.0f, 0.0f, 0);
  EntityTable[grunt].leader = leader;
  // Points at entry 1 of both lists, which name the grunt and so must be emptied.
  EntityTable[grunt].formationSlot = 1;
  EntityTable[leader].arrivedFollowers[1] = grunt;
  EntityTable[leader].assignedFollowers[1] = grunt;
  EntityTable[other].leader = leader;
  EntityTable[other].formationSlot = 2;
  EntityTable[leader].arrivedFollowers[2] = 77;  // names someone else
  EntityTable[leader].assignedFollowers[2] = 77;

  KillEntity(grunt);
  EXPECT_EQ(GruntCount, 0);
  EXPECT_EQ(EntityTable[leader].arrivedFollowers[1], kNoEntity);
  EXPECT_EQ(EntityTable[leader].assignedFollowers[1], kNoEntity);
  // Entry 2 holds 77 and not this wingman, so both lists stay as they are.
  KillEntity(other);
  EXPECT_EQ(EntityTable[leader].arrivedFollowers[2], 77);
  EXPECT_EQ(EntityTable[leader].assignedFollowers[2], 77);
}

TEST_F(EntityTableTest, FollowerWithAStaleFormationSlotWritesNothing) {
  const int leader = SpawnEntity(EntityType::Leader, 500.0f, 500.0f, 0.0f, 0);
  const int grunt = SpawnEntity(EntityType::Grunt, 500.0f, 500.0f, 0.0f, 0);
  // A copy of the whole record, so a write to any of its fields shows up in the byte comparison.
  const Entity before = EntityTable[leader];
  // These are used as an array index on the leader, so values outside the lists must be turned
  // away before the write.
  for (int staleSlot : {-1, 4, 1000}) {
    EntityTable[grunt].leader = leader;
    EntityTable[grunt].formationSlot = staleSlot;
    // The previous round freed the record; it has to be active again for removal to do its work.
    EntityTable[grunt].active = 1;
    RemoveEntity(grunt);
    EXPECT_EQ(std::memcmp(&before, &EntityTable[leader], sizeof before), 0) << staleSlot;
  }
}

TEST_F(EntityTableTest, NewEntityStartsWithoutFormationBindings) {
  // Values as a previous user of the slot might leave them. A new leader that kept them would
  // claim followers it never had.
  EntityTable[1].assignedFollowers[0] = 9;
  EntityTable[1].formationSlot = 3;
  const int leader = SpawnEntity(EntityType::Leader, 1.0f, 1.0f, 0.0f, 0);
  ASSERT_EQ(leader, 1);
  EXPECT_EQ(EntityTable[leader].assignedFollowers[0], kNoEntity);
  EXPECT_EQ(EntityTable[leader].formationSlot, 0);
}

// Uses plain TEST because the fixture would create the objects this case must do without.
TEST(EntityTableWithoutModels, NumbersThatHoldNoObjectLookFreeAndNothingCrashes) {
  ResetEngineAndGame();  // no model was loaded: every pool number is empty
  int spawned = 0;
  // Ten attempts more than there are slots, so the loop is sure to run into the full table.
  for (int i = 0; i < kEntitySlotCount + 10; ++i) {
    const int slot = SpawnEntity(EntityType::Grunt, 1.0f, 1.0f, 0.0f, 0);
    if (slot != kSpawnFailed) {
      ++spawned;
      // An empty number never becomes shown, so the pool scan finds the first one free each time
      // and all grunts share it.
      EXPECT_EQ(EntityTable[slot].object, kObjectGruntFirst);
    }
  }
  // With 200 slots and slot 0 kept for the player, 199 grunts fit.
  EXPECT_EQ(spawned, kEntitySlotCount - 1);  // the table, not the pool, runs out
  KillAllEntities();
  EXPECT_EQ(GruntCount, 0);
}

TEST_F(EntityTableTest, SpawnSoundsByType) {
  struct SoundCase {
    int type;
    AudioEventKind kind;
    int sound;
    int plays;
  };
  const SoundCase cases[] = {
      {EntityType::Bullet, AudioEventKind::kSoundOnce, kSoundEnemyShot, 1},
      {EntityType::BeamHead, AudioEventKind::kSoundOnce, kSoundBossLaser, 1},  // once for the chain
      {EntityType::BossFirst, AudioEventKind::kSoundLooped, kSoundBossLoop, 1},
      {EntityType::MelonPanBoss, AudioEventKind::kSoundLooped, kSoundMelonPanBossLoop, 1},
      {EntityType::Grunt, AudioEventKind::kSoundOnce, kSoundEnemyShot, 0},
  };
  for (const SoundCase& c : cases) {
    // A fresh start for each row, so that no looped sound or shown object carries over from the
    // row before.
    SetUp();
    // Shown before the spawn so that earlier audio events fall into this frame; the next one then
    // holds only what the spawn caused.
    ShowFrame();
    SpawnEntity(c.type, 500.0f, 500.0f, 0.0f, 0);
    ShowFrame();
    int plays = 0;
    for (const AudioEvent& a : HarnessLastFrame()->audio) {
      plays += a.kind == c.kind && a.number == c.sound;
    }
    EXPECT_EQ(plays, c.plays) << "type " << c.type;
    // The total must match as well, so an unexpected second sound fails the row. For the grunt it
    // means complete silence.
    EXPECT_EQ(HarnessLastFrame()->audio.size(), static_cast<std::size_t>(c.plays)) << "type " << c.type;
  }
}

// The table holds a fortress, a boss with its beam and a grunt, so links, counters and shown
// objects are all there to be damaged.
TEST_F(EntityTableTest, KillAndRemoveIgnoreSlotsOutsideTheTable) {
  ASSERT_GE(SpawnEntity(EntityType::FortressCore, 300.0f, 300.0f, 0.0f, 0), 1);
  const int boss = SpawnEntity(EntityType::BossFirst, 500.0f, 500.0f, 0.0f, 0);
  ASSERT_GE(SpawnEntity(EntityType::BeamHead, 500.0f, 500.0f, 0.0f, boss), 1);
  ASSERT_GE(SpawnEntity(EntityType::Grunt, 600.0f, 600.0f, 0.0f, 0), 1);
  const std::string before = GameStateFingerprint();
  for (int slot : {-1, kEntitySlotCount, -1000, 1 << 30}) {
    SCOPED_TRACE(slot);
    // All three entry points are checked, since each can be called with a slot of its own.
    KillEntity(slot);
    RemoveEntity(slot);
    KillBeamChain(slot);
    EXPECT_TRUE(GameStateFingerprint() == before);
  }
}

TEST_F(EntityTableTest, BossKillSetsItsFlagAndHidesItsObjects) {
  // Two numberings meet here: type BossFirst + 1 uses object group 2 but flag index 1.
  const int boss = SpawnEntity(EntityType::BossFirst + 1, 500.0f, 500.0f, 0.0f, 0);
  ASSERT_GE(boss, 1);
  EXPECT_TRUE(IsObjectShown(BossCoreObject(2)));
  // Shown by hand, as a boss killed without its death animation has no visible debris to hide.
  SetObjectShown(DebrisObject(2, 0));
  KillEntity(boss);
  EXPECT_EQ(BossDestroyed[1], 1);
  EXPECT_EQ(BossDestroyed[0], 0);
  EXPECT_FALSE(IsObjectShown(BossObject(2)));
  EXPECT_FALSE(IsObjectShown(BossCoreObject(2)));
  EXPECT_FALSE(IsObjectShown(DebrisObject(2, 0)));

  // A freed record still names its last type: its flag is set again, nothing else happens.
  BossDestroyed[1] = 0;
  // Killing a free slot is therefore not without effect, which matters to code that clears these
  // flags and may kill the same slot twice.
  KillEntity(boss);
  EXPECT_EQ(BossDestroyed[1], 1);
}

// Code may still read type and animState from a freed slot. Removal clears the active flag and
// leaves animSpeed at 0 without wiping the record.
TEST_F(EntityTableTest, RemovalKeepsTheRecordReadable) {
  const int boss = SpawnEntity(EntityType::BossFirst, 500.0f, 500.0f, 0.0f, 0);
  SetEntityAnimation(boss, AnimState::Death);
  KillEntity(boss);
  EXPECT_FALSE(EntityTable[boss].active);
  EXPECT_EQ(EntityTable[boss].type, EntityType::BossFirst);
  EXPECT_EQ(EntityTable[boss].animState, AnimState::Death);
  EXPECT_EQ(EntityTable[boss].animSpeed, 0);
}

TEST_F(EntityTableTest, CoreRemovalHidesItsMarker) {
  const int core = SpawnEntity(EntityType::FortressCore, 500.0f, 500.0f, 0.0f, 0);
  // Derived from the core's object number, since the marker is a separate object that has to be
  // hidden on its own.
  const int marker = MarkerObject(EntityTable[core].object);
  KillEntity(core);
  EXPECT_FALSE(IsObjectShown(marker));
  EXPECT_FALSE(IsObjectShown(EntityTable[core].object));
  EXPECT_EQ(FortressCount, 1);  // lowered by the wreck sequence, not by removal
}

}  // namespace
