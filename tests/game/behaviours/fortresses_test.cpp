// Fortress behaviours: the core's opening, firing and closing, the pods' launches, the wrecks.
#include "game/behaviours/fortresses.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "game/behaviours/entity_update.h"
#include "game/behaviours/explosions.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/stage/stage_table.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/behaviours/field_test_fixture.h"
#include "tests/game/game_test_support.h"

namespace {

// Puts fortress cores, pods and wrecks into a chosen situation, calls their update function
// directly and checks the entity table afterwards. The game clock is stopped in most tests, so
// time passes through AdvanceClock and animation through SetFrame, which makes each threshold
// testable to the millisecond and the frame. A core goes from idle to open, fires in its loop,
// closes and goes idle again; a pod goes from idle to launch and back; either can become a wreck.
// Counters and condition levels are globals, so cases that share a test set or clear them
// explicitly. The last test instead lets the complete entity update run a stage.
constexpr int kRed = 2;

// Starts from FieldTest's stopped clock and player at (500, 500), and adds an enemy cap of 5 that
// single tests replace when they need more or less room.
class FortressTest : public FieldTest {
 protected:
  void SetUp() override {
    // The base setup resets the game, so it has to run before the cap is set.
    FieldTest::SetUp();
    EnemyCap = 5;
  }

  // A core whose centre lies `distance` from the player along `bearing` (from the core).
  static int SpawnCoreAt(float distance, float bearing = 0.0f) {
    // Steps backwards from the player, so the bearing from the core to the player comes out as
    // `bearing`. Distances above 500 wrap: 600 along an axis ends up 400 away the short way round.
    // Tests that use 600 therefore place the pod under test with PutAt.
    const float x = WrapFieldCoordinate(MoveX(kPlayerX, bearing, -distance));
    const float z = WrapFieldCoordinate(MoveZ(kPlayerZ, bearing, -distance));
    const int slot = SpawnEntity(EntityType::FortressCore, x, z, 0.0f, 0);
    EXPECT_GE(slot, kFirstSharedSlot);
    return slot;
  }

  // Pods are numbered from 1 and `children` is indexed from 0, so pod 1 is children[0].
  static int Pod(int core, int k) { return EntityTable[core].children[k - 1]; }

  // The frame lives in the engine object, not in the entity, and the update functions read it from
  // there.
  static void SetFrame(int slot, float frame) { JumpObjectToFrame(EntityTable[slot].object, frame); }

  // The pod reaches its launch frame (81) with a formation chosen, one formation pending.
  static void LaunchFormation(int pod) {
    // Writes what the idle update would have left behind, which skips the range, interval and room
    // checks. The frame is set after the animation is started, so that 81 is the frame the update
    // reads.
    PendingFormations = 1;
    PodChosenLaunch(EntityTable[pod]) = PodLaunch::Formation;
    SetEntityAnimation(pod, AnimState::Launch);
    SetFrame(pod, 81.0f);
    UpdateFortressPod(pod, 0.0f);
  }

  // Puts the entity `distanceFromPlayer` away on a 3-4-5 diagonal, so that up to 625 units
  // fit on the wrapping field.
  static void PutAt(int slot, float distanceFromPlayer) {
    // At 625 units the offsets are 375 and 500. The second is half the field, so anything farther
    // would be nearer the other way round.
    EntityTable[slot].x = kPlayerX + 0.6f * distanceFromPlayer;
    EntityTable[slot].z = kPlayerZ - 0.8f * distanceFromPlayer;
  }

  // Headings come in slot order, so a comparison with a list also checks the order in which the
  // bullets were spawned.
  static std::vector<float> BulletHeadings() {
    std::vector<float> headings;
    for (int slot : SlotsOfType(EntityType::Bullet)) {
      headings.push_back(EntityTable[slot].heading);
    }
    return headings;
  }

  // The core opened and its opening animation just ended (its loop not yet started).
  static void OpenCore(int core) {
    // Needs an idle core with the player within opening range. The first update opens it; the
    // second, at frame 59, starts the loop and its timing. A failed ASSERT here leaves this helper
    // but not the calling test.
    UpdateFortressCore(core, 0.0f);
    ASSERT_EQ(EntityTable[core].animState, AnimState::Open);
    SetFrame(core, 59.0f);
    UpdateFortressCore(core, 0.0f);  // the loop starts here
  }

  // The destruction of a core or pod, as the collision code does it.
  static void MakeWreck(int slot, bool reversed) {
    EntityTable[slot].hp = 0;
    TurnIntoWreck(EntityTable[slot], Now(), reversed);
  }

  // Only the hit points go to zero; the pods stay active in their slots, which is enough for the
  // core to count them as down.
  static void KnockDownPods(int core) {
    for (int k = 1; k <= kPodCountPerCore; ++k) {
      EntityTable[Pod(core, k)].hp = 0;
    }
  }
};

// --- core ------------------------------------------------------------------------------------

TEST_F(FortressTest, CoreOpensWhenTheTruncatedDistanceIsAtMost150) {
  struct Case {
    float distance;
    bool opens;
  };
  // The fraction is dropped before comparing: 150.9 becomes 150 and opens the core, while 151.0
  // stays 151 and does not.
  for (const Case c : {Case{150.9f, true}, Case{151.0f, false}, Case{40.0f, true}}) {
    SCOPED_TRACE(c.distance);
    const int core = SpawnCoreAt(c.distance);
    UpdateFortressCore(core, 0.0f);
    const Entity& e = EntityTable[core];
    EXPECT_EQ(e.animState, c.opens ? AnimState::Open : AnimState::Idle);
    if (c.opens) {
      EXPECT_EQ(CoreFirePending(e), 1);
      EXPECT_EQ(CoreOpening(e), 1);
      EXPECT_EQ(e.phaseTime, Now());
    }
    KillAllEntities();
    // KillAllEntities removes the player too, and the next case measures its distance from the
    // player, so a new one is needed.
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
}

TEST_F(FortressTest, CoreFiresOncePerOpeningTowardThePlayersHalf) {
  struct Case {
    float bearing;  // from the core to the player
    float heading;  // of the bullet
  };
  // Bearings are truncated to whole degrees first: 90.7 counts as 90 and fires toward 0, 91.2 as
  // 91 and fires toward 180, 269.5 as 269 and 270.3 as 270. The 180 half thus runs from 91 to 269.
  const Case cases[] = {{0.0f, 0.0f}, {90.7f, 0.0f}, {91.2f, 180.0f}, {269.5f, 180.0f}, {270.3f, 0.0f}, {359.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bearing);
    const int core = SpawnCoreAt(100.0f, c.bearing);
    OpenCore(core);
    EXPECT_TRUE(BulletHeadings().empty());  // frame 59: not yet
    SetFrame(core, 60.0f);
    UpdateFortressCore(core, 0.0f);
    EXPECT_EQ(BulletHeadings(), std::vector<float>{c.heading});
    // Frame 75 is still inside the loop, but the first shot used up the pending fire, so nothing
    // more leaves the core.
    SetFrame(core, 75.0f);
    UpdateFortressCore(core, 0.0f);
    EXPECT_EQ(BulletHeadings().size(), 1u);  // at most once per opening
    KillAllEntities();
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
}

TEST_F(FortressTest, RedCoreWithoutPodsRunsTwiceAsFastAndFiresBothWays) {
  const int core = SpawnCoreAt(100.0f, 200.0f);
  // Red alone is not enough for the doubled speed: this core still has its pods and stays at 50.
  // The level remains red for the second core below.
  ConditionLevel = kRed;
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animSpeed, 50);  // pods still standing
  KillAllEntities();
  SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);

  const int bare = SpawnCoreAt(100.0f, 200.0f);
  KnockDownPods(bare);
  OpenCore(bare);
  EXPECT_EQ(EntityTable[bare].animSpeed, 100);
  SetFrame(bare, 60.0f);
  UpdateFortressCore(bare, 0.0f);
  // Bearing 200 lies in the 180 half, so that bullet is spawned first and the opposite one second.
  EXPECT_EQ(BulletHeadings(), (std::vector<float>{180.0f, 0.0f}));
}

// The core is 400 away and stays shut, yet its speed is already set, so the pod check does not
// wait for an opening.
TEST_F(FortressTest, MissingPodsCountAsDown) {
  const int core = SpawnCoreAt(400.0f);
  ConditionLevel = kRed;
  for (int k = 1; k <= kPodCountPerCore; ++k) {
    // The slot number has to be read before the odd branch overwrites the child entry it comes
    // from.
    const int pod = Pod(core, k);
    if (k % 2 == 0) {
      RemoveEntity(pod);  // a free slot
    } else {
      EntityTable[core].children[k - 1] = 0;  // a pod that never appeared: not the player
    }
  }
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animSpeed, 100);
}

TEST_F(FortressTest, CoreClosesAtTheEndOfALoopPassTwoSecondsAfterOpening) {
  const int core = SpawnCoreAt(100.0f);
  OpenCore(core);
  // OpenCore has just started the loop, so this is the moment from which the two seconds are
  // counted.
  const int loopStart = EntityTable[core].phaseTime;
  SetFrame(core, 60.0f);
  UpdateFortressCore(core, 0.0f);  // fires
  // Closing needs both 2000 ms and a frame at the end of the pass. First the frame fits but the
  // time is 1999 ms, then the time fits but the frame is 70, and only frame 89.6 at 2000 ms meets
  // both.
  AdvanceClock(1999);
  SetFrame(core, 89.5f);
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animState, AnimState::Open);
  AdvanceClock(1);
  SetFrame(core, 70.0f);
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animState, AnimState::Open);  // mid-pass
  SetFrame(core, 89.6f);
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animState, AnimState::Close);
  // Closing leaves the time stamp alone and jumps the animation to frame 90, where the closing
  // part begins.
  EXPECT_EQ(EntityTable[core].phaseTime, loopStart);
  EXPECT_FLOAT_EQ(GetObjectAnimFrame(EntityTable[core].object), 90.0f);

  SetFrame(core, 148.9f);
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animState, AnimState::Close);
  // Moves the clock on, so that a fresh time stamp for the idle state can be told apart from the
  // old loop start.
  AdvanceClock(500);
  SetFrame(core, 149.0f);
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animState, AnimState::Idle);
  EXPECT_EQ(EntityTable[core].phaseTime, Now());
  // Going idle and reopening take two updates; the one that ends the closing does not test the
  // distance again.
  UpdateFortressCore(core, 0.0f);  // the player is still near: it reopens
  EXPECT_EQ(EntityTable[core].animState, AnimState::Open);
}

// The closing window starts above frame 89.0, so a step of one frame can jump from 89 straight
// back to 60 without landing in it. The core then notices that the frame went backwards and closes
// on that, or it could stay open for good.
TEST_F(FortressTest, CoreWhoseLoopStepsOverTheClosingWindowStillCloses) {
  const int core = SpawnCoreAt(100.0f);
  OpenCore(core);
  SetFrame(core, 60.0f);
  UpdateFortressCore(core, 0.0f);
  AdvanceClock(2500);
  SetFrame(core, 89.0f);  // a step of one frame: 89 then back to 60
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animState, AnimState::Open);
  SetFrame(core, 60.0f);
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animState, AnimState::Close);
}

TEST_F(FortressTest, CoreThatSawTheClosingWindowTooEarlyWaitsForTheNextPass) {
  const int core = SpawnCoreAt(100.0f);
  OpenCore(core);
  SetFrame(core, 60.0f);
  UpdateFortressCore(core, 0.0f);
  // At 1990 ms the window is seen but comes too early. When the loop restarts at 2000 ms the time
  // is right, but a pass that did show its window does not count as stepped over, so the core
  // stays open for another round.
  AdvanceClock(1990);
  SetFrame(core, 89.5f);
  UpdateFortressCore(core, 0.0f);
  AdvanceClock(10);
  SetFrame(core, 60.0f);  // came round after a pass that showed its window
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(EntityTable[core].animState, AnimState::Open);
}

TEST_F(FortressTest, CoreRealAnimationStepsOpenFireAndClose) {
  HarnessFixMeasuredFrameRate(60);
  for (const int speed : {50, 100}) {
    SCOPED_TRACE(speed);
    const int core = SpawnCoreAt(100.0f);
    if (speed == 100) {
      ConditionLevel = kRed;
      KnockDownPods(core);
    }
    bool closed = false;
    // The limit of 2000 passes, at 15 ms each, gives a core 30 seconds of game time to close
    // before the test fails instead of hanging.
    for (int frame = 0; frame < 2000 && !closed; ++frame) {
      UpdateFortressCore(core, 0.0f);
      // The core update only stores the speed in the entity. Since it is called here directly, the
      // test has to hand the value to the engine object.
      SetAnimationSpeed(EntityTable[core].object, static_cast<float>(EntityTable[core].animSpeed));
      ShowFrame();
      AdvanceClock(15);
      closed = EntityTable[core].animState == AnimState::Close;
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(BulletHeadings().size(), speed == 100 ? 2u : 1u);
    KillAllEntities();
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
    ConditionLevel = 0;
  }
}

TEST_F(FortressTest, LaterLoopsFireAlternatingVolleysAtMostEveryThreeSeconds) {
  LoopCount = 1;
  const int core = SpawnCoreAt(100.0f);
  // Exactly the shortest wait that lets a volley go; the last part of this test shows that 2999 ms
  // is too short.
  AdvanceClock(3000);  // since its spawn, which set fireTime
  OpenCore(core);
  SetFrame(core, 60.0f);
  UpdateFortressCore(core, 0.0f);
  // An even volley count fires along the diagonals and an odd one along the axes. The count starts
  // at 0, so the first volley begins at 45 and the second at 0.
  EXPECT_EQ(BulletHeadings(), (std::vector<float>{45.0f, 135.0f, 225.0f, 315.0f}));
  EXPECT_EQ(CoreVolleyCount(EntityTable[core]), 1);

  // Clears the old bullets so the next heading list holds just the new volley. SlotsOfType returns
  // a copy, so killing entities does not disturb the loop.
  for (int slot : SlotsOfType(EntityType::Bullet)) {
    KillEntity(slot);
  }
  // Setting the state by hand skips the closing animation, so the core can be opened again at
  // once.
  EntityTable[core].animState = AnimState::Idle;
  OpenCore(core);
  SetFrame(core, 60.0f);
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(BulletHeadings(), (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f}));
  EXPECT_EQ(CoreVolleyCount(EntityTable[core]), 2);

  for (int slot : SlotsOfType(EntityType::Bullet)) {
    KillEntity(slot);
  }
  EntityTable[core].fireTime = Now() - 2999;
  EntityTable[core].animState = AnimState::Idle;
  OpenCore(core);
  SetFrame(core, 60.0f);
  UpdateFortressCore(core, 0.0f);
  EXPECT_TRUE(BulletHeadings().empty());
  EXPECT_EQ(CoreFirePending(EntityTable[core]), 0);  // the opening's firing is spent all the same
  // A volley held back by the timer does not advance the count, so the next one that fires keeps
  // the alternation.
  EXPECT_EQ(CoreVolleyCount(EntityTable[core]), 2);
}

TEST_F(FortressTest, TimedGruntSpawnsOnlyOnTheirStagesAndFortressCounts) {
  struct Case {
    int stage;
    int fortresses;
    bool spawns;
  };
  // With one fortress the spawns happen at stages 5, 8 and 13 but not at 4, 9 or 14; with two they
  // happen at 15 and 18 but not at 5, 14 or 19. The count has to match the stage, so one fortress
  // at stage 15 spawns nothing.
  const Case cases[] = {{5, 1, true},  {8, 1, true},  {9, 1, false},  {13, 1, true}, {14, 1, false}, {14, 2, false},
                        {15, 2, true}, {18, 2, true}, {15, 1, false}, {5, 2, false}, {4, 1, false},  {19, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " fortresses " << c.fortresses);
    // At 300 units the core stays closed, which keeps its own shots out of the picture; the
    // bearing of 90 is the heading the grunt should get.
    const int core = SpawnCoreAt(300.0f, 90.0f);
    StageIndex = c.stage;
    FortressCount = c.fortresses;
    GruntBCount = 5;  // grunt B at its limit: the kind is a grunt
    EnemyCap = 10;
    AdvanceClock(2000);
    UpdateFortressCore(core, 0.0f);
    const std::vector<int> grunts = SlotsOfType(EntityType::Grunt);
    // Fatal on a mismatch, because the lines below index the first element.
    ASSERT_EQ(grunts.size(), c.spawns ? 1u : 0u);
    if (c.spawns) {
      const Entity& g = EntityTable[grunts[0]];
      EXPECT_FLOAT_EQ(g.x, EntityTable[core].x);
      EXPECT_NEAR(g.heading, 90.0f, 1e-3f);
      EXPECT_EQ(g.parent, 0);
      EXPECT_EQ(EntityTable[core].fireTime, Now());
      // A spawn restarts the interval through fireTime, and 1999 ms later it is still one short.
      AdvanceClock(1999);
      UpdateFortressCore(core, 0.0f);
      EXPECT_EQ(SlotsOfType(EntityType::Grunt).size(), 1u);  // not yet 2000 ms
    }
    KillAllEntities();
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
}

TEST_F(FortressTest, TimedGruntSpawnsStopAtTheEnemyCap) {
  const int core = SpawnCoreAt(300.0f);
  StageIndex = 5;
  FortressCount = 1;
  EnemyCap = 2;
  // The counters are set without any entities behind them: one grunt and one scout already fill a
  // cap of 2.
  GruntCount = 1;
  ScoutCount = 1;
  AdvanceClock(5000);
  UpdateFortressCore(core, 0.0f);
  EXPECT_TRUE(SlotsOfType(EntityType::Grunt).empty());
  EXPECT_TRUE(SlotsOfType(EntityType::GruntB).empty());
  ScoutCount = 0;
  // The clock has not moved since the refusal, so a spawn stopped by the cap does not restart the
  // interval. Either kind of grunt is accepted here.
  UpdateFortressCore(core, 0.0f);
  EXPECT_EQ(SlotsOfType(EntityType::Grunt).size() + SlotsOfType(EntityType::GruntB).size(), 1u);
}

// --- pods ----------------------------------------------------------------------------------------

TEST_F(FortressTest, PodNearRangeLaunchFollowsTheTierAndAlwaysAdvancesItsCounter) {
  struct Case {
    int loop;
    int stage;
    int pod;
    int counter;
    bool eligible;
  };
  // Whether a pod may launch depends on its number and its counter, and the pairing changes with
  // loop and stage: pod 1 may go at counter 0 but not 1 in the first tier, and at 2 but not 1 in
  // the second.
  const Case cases[] = {
      {0, 14, 1, 0, true},  {0, 14, 1, 1, false}, {0, 14, 4, 3, true}, {0, 14, 2, 4, true},  {0, 14, 6, 5, true},
      {0, 14, 6, 0, false}, {1, 5, 1, 2, true},   {1, 5, 1, 1, false}, {1, 5, 2, 1, true},   {1, 12, 2, 4, true},
      {1, 12, 3, 3, true},  {1, 12, 3, 2, false}, {1, 12, 6, 2, true}, {1, 12, 6, 1, false},
  };
  ScoutCount = 1;  // no scout: grunts and grunts B
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " stage " << c.stage << " pod " << c.pod << " counter "
                                    << c.counter);
    LoopCount = c.loop;
    StageIndex = c.stage;
    const int core = SpawnCoreAt(600.0f);
    const int pod = Pod(core, c.pod);
    Entity& e = EntityTable[pod];
    // Truncated to 200, the last distance within the near range.
    PutAt(pod, 200.9f);
    PodLaunchCounter(e) = c.counter;
    AdvanceClock(10000);
    UpdateFortressPod(pod, 0.0f);
    EXPECT_EQ(e.animState, c.eligible ? AnimState::Launch : AnimState::Idle);
    EXPECT_EQ(PodChosenLaunch(e), c.eligible ? (c.pod >= 4 ? PodLaunch::GruntB : PodLaunch::Grunt) : PodLaunch::None);
    // The counter runs from 0 to 5 and wraps, so 5 becomes 0. It and the time stamp move on even
    // without a launch, otherwise an ineligible pod would be stuck on the same counter.
    EXPECT_EQ(PodLaunchCounter(e), (c.counter + 1) % 6);
    EXPECT_EQ(e.phaseTime, Now());
    KillAllEntities();
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
}

TEST_F(FortressTest, PodWaitsOutItsIntervalAndLaunchesNothingBetweenTheRanges) {
  const int core = SpawnCoreAt(600.0f);
  const int pod = Pod(core, 1);
  Entity& e = EntityTable[pod];
  AdvanceClock(9999);
  PutAt(pod, 10.0f);
  UpdateFortressPod(pod, 0.0f);
  EXPECT_EQ(PodLaunchCounter(e), 0);  // 9999 ms: not yet
  AdvanceClock(1);
  // These truncate to 201, 399 and 501, just outside the near range that ends at 200 and the far
  // range from 400 to 500. No attempt is counted, so the interval stays elapsed and the clock need
  // not move between cases.
  for (const float distance : {201.2f, 399.8f, 501.2f}) {
    SCOPED_TRACE(distance);
    PutAt(pod, distance);
    UpdateFortressPod(pod, 0.0f);
    EXPECT_EQ(e.animState, AnimState::Idle);
    EXPECT_EQ(PodLaunchCounter(e), 0);
  }
}

TEST_F(FortressTest, PodChoosesAScoutAGruntBOrAGrunt) {
  struct Case {
    int pod;
    int scouts;
    int msSinceScoutDeath;
    int gruntBs;
    int launch;
  };
  // A scout comes first, for pods of either half, if none is alive and the last died at least
  // 20000 ms ago. Otherwise pods 4 to 6 send a grunt B while fewer than five exist, and a plain
  // grunt at five; pods 1 to 3 send a grunt.
  const Case cases[] = {
      {1, 0, 20000, 0, PodLaunch::Scout},  {4, 0, 20000, 0, PodLaunch::Scout},  {1, 0, 19999, 0, PodLaunch::Grunt},
      {5, 0, 19999, 4, PodLaunch::GruntB}, {4, 1, 90000, 0, PodLaunch::GruntB}, {4, 1, 90000, 5, PodLaunch::Grunt},
      {3, 1, 90000, 0, PodLaunch::Grunt},
  };
  LoopCount = 1;
  StageIndex = 12;
  // Five grunts B and one scout make six enemies, so the usual cap of 5 would block that case
  // before any kind was chosen.
  EnemyCap = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pod " << c.pod << " scouts " << c.scouts << " since " << c.msSinceScoutDeath
                                    << " grunt B " << c.gruntBs);
    const int core = SpawnCoreAt(600.0f);
    const int pod = Pod(core, c.pod);
    PutAt(pod, 50.0f);
    PodLaunchCounter(EntityTable[pod]) = (c.pod == 3 || c.pod == 5) ? 1 : 0;  // eligible in this tier
    ScoutCount = c.scouts;
    GruntBCount = c.gruntBs;
    AdvanceClock(10000);
    // Taken from the clock after it has moved on, so the age the pod sees is exactly the one in
    // the table.
    ScoutDeathTime = Now() - c.msSinceScoutDeath;
    UpdateFortressPod(pod, 0.0f);
    EXPECT_EQ(PodChosenLaunch(EntityTable[pod]), c.launch);
    KillAllEntities();
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
}

TEST_F(FortressTest, PodAtTheEnemyCapIsNotEligibleButStillAdvances) {
  const int core = SpawnCoreAt(600.0f);
  const int pod = Pod(core, 1);
  PutAt(pod, 50.0f);
  EnemyCap = 3;
  // Leaders count toward the cap as well: two grunts and one leader reach 3.
  GruntCount = 2;
  LeaderCount = 1;
  AdvanceClock(10000);
  UpdateFortressPod(pod, 0.0f);
  EXPECT_EQ(EntityTable[pod].animState, AnimState::Idle);
  EXPECT_EQ(PodLaunchCounter(EntityTable[pod]), 1);
}

TEST_F(FortressTest, RedTierStartsOnceFortyPercentOfTheFortressesHaveFallen) {
  struct Case {
    int left;
    bool fastTier;
  };
  ConditionLevel = kRed;
  InitialFortressCount = 8;
  // Of eight fortresses, five left means three fallen, or 37.5 percent, and the interval stays
  // long. Four left means 50 percent, and 5000 ms is then enough.
  for (const Case c : {Case{5, false}, Case{4, true}}) {
    SCOPED_TRACE(c.left);
    const int core = SpawnCoreAt(600.0f);
    // Set after the spawn, because spawning a core changes the count itself.
    FortressCount = c.left;
    const int pod = Pod(core, 2);  // always eligible in the 5000 ms tier, not at c = 0 otherwise
    PutAt(pod, 50.0f);
    AdvanceClock(5000);
    UpdateFortressPod(pod, 0.0f);
    EXPECT_EQ(PodLaunchCounter(EntityTable[pod]), c.fastTier ? 1 : 0);
    EXPECT_EQ(EntityTable[pod].animState, c.fastTier ? AnimState::Launch : AnimState::Idle);
    KillAllEntities();
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
  InitialFortressCount = 0;  // no division by zero: the usual tier
  const int core = SpawnCoreAt(600.0f);
  FortressCount = 0;
  const int pod = Pod(core, 2);
  PutAt(pod, 50.0f);
  AdvanceClock(5000);
  UpdateFortressPod(pod, 0.0f);
  // Still 0: with the usual interval of 10000 ms, a wait of 5000 ms does not count as an attempt.
  EXPECT_EQ(PodLaunchCounter(EntityTable[pod]), 0);
}

TEST_F(FortressTest, PodLaunchesOutwardFromFrame81AndGoesIdleAtFrame119) {
  // Each pod points 60 degrees less than the one before, starting at 270; pod 6 would be at -30,
  // which is 330.
  const float expected[kPodCountPerCore] = {270.0f, 210.0f, 150.0f, 90.0f, 30.0f, 330.0f};
  const int core = SpawnCoreAt(600.0f);
  for (int k = 1; k <= kPodCountPerCore; ++k) {
    SCOPED_TRACE(k);
    const int pod = Pod(core, k);
    Entity& e = EntityTable[pod];
    PodChosenLaunch(e) = PodLaunch::Grunt;
    SetEntityAnimation(pod, AnimState::Launch);
    SetFrame(pod, 80.9f);  // truncated: frame 80
    UpdateFortressPod(pod, 0.0f);
    EXPECT_TRUE(SlotsOfType(EntityType::Grunt).empty());
    SetFrame(pod, 81.0f);
    UpdateFortressPod(pod, 0.0f);
    const std::vector<int> grunts = SlotsOfType(EntityType::Grunt);
    ASSERT_EQ(grunts.size(), 1u);
    EXPECT_FLOAT_EQ(EntityTable[grunts[0]].heading, expected[k - 1]);
    EXPECT_FLOAT_EQ(EntityTable[grunts[0]].x, e.x);
    EXPECT_FLOAT_EQ(EntityTable[grunts[0]].z, e.z);
    // Clearing the choice is what limits the animation to one launch, since the frames after 81
    // would qualify too.
    EXPECT_EQ(PodChosenLaunch(e), PodLaunch::None);
    SetFrame(pod, 118.9f);
    UpdateFortressPod(pod, 0.0f);
    EXPECT_EQ(e.animState, AnimState::Launch);
    SetFrame(pod, 119.0f);
    UpdateFortressPod(pod, 0.0f);
    EXPECT_EQ(e.animState, AnimState::Idle);
    // Leaves the table without grunts, so the next pod can again be checked for exactly one.
    KillEntity(grunts[0]);
  }
}

TEST_F(FortressTest, PodLaunchesEachKind) {
  struct Case {
    int launch;
    int type;
  };
  const int core = SpawnCoreAt(600.0f);
  const int pod = Pod(core, 4);
  for (const Case c : {Case{PodLaunch::Scout, EntityType::Scout}, Case{PodLaunch::GruntB, EntityType::GruntB}}) {
    SCOPED_TRACE(c.type);
    PodChosenLaunch(EntityTable[pod]) = c.launch;
    SetEntityAnimation(pod, AnimState::Launch);
    // Any frame from 81 on will do, so an animation that skips frame 81 does not lose its launch.
    SetFrame(pod, 90.0f);
    UpdateFortressPod(pod, 0.0f);
    EXPECT_EQ(SlotsOfType(c.type).size(), 1u);
    SetEntityAnimation(pod, AnimState::Idle);
  }
}

TEST_F(FortressTest, FarRangeChoosesOneFormationAtATime) {
  const int core = SpawnCoreAt(600.0f);
  const int first = Pod(core, 1);
  const int second = Pod(core, 2);
  // 400.2 and 500.9 truncate to 400 and 500, the two ends of the far range.
  PutAt(first, 400.2f);
  PutAt(second, 500.9f);
  AdvanceClock(10000);
  UpdateFortressPod(first, 0.0f);
  EXPECT_EQ(PodChosenLaunch(EntityTable[first]), PodLaunch::Formation);
  EXPECT_EQ(EntityTable[first].animState, AnimState::Launch);
  EXPECT_EQ(PendingFormations, 1);
  EXPECT_EQ(PodLaunchCounter(EntityTable[first]), 1);
  // The refused pod has used up its turn: its counter and time stamp advance as if it had
  // launched, so it tries again only after another full interval.
  UpdateFortressPod(second, 0.0f);
  EXPECT_EQ(PodChosenLaunch(EntityTable[second]), PodLaunch::None);  // one is pending
  EXPECT_EQ(PodLaunchCounter(EntityTable[second]), 1);               // the attempt still counts
  EXPECT_EQ(EntityTable[second].phaseTime, Now());
}

TEST_F(FortressTest, FarRangeNeedsNoLeaderAndRoomForFourGrunts) {
  struct Case {
    int leaders;
    int grunts;
    bool chosen;
  };
  // Six grunts and four wingmen make ten, which still fits, and seven would make eleven. The enemy
  // cap of 5 plays no part, or the first case with six grunts would be refused.
  for (const Case c : {Case{0, 6, true}, Case{0, 7, false}, Case{1, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.leaders << " leaders " << c.grunts << " grunts");
    const int core = SpawnCoreAt(600.0f);
    const int pod = Pod(core, 1);
    PutAt(pod, 450.0f);
    LeaderCount = c.leaders;
    GruntCount = c.grunts;
    AdvanceClock(10000);
    UpdateFortressPod(pod, 0.0f);
    EXPECT_EQ(PodChosenLaunch(EntityTable[pod]), c.chosen ? PodLaunch::Formation : PodLaunch::None);
    KillAllEntities();
    // These were set by hand with no entities behind them, so they are cleared by hand for the
    // next case.
    LeaderCount = GruntCount = PendingFormations = 0;
    SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0);
  }
}

TEST_F(FortressTest, FormationLaunchLinksFourWingmenToTheirLeader) {
  const int core = SpawnCoreAt(600.0f);
  const int pod = Pod(core, 4);  // launches toward 90
  LaunchFormation(pod);
  EXPECT_EQ(PendingFormations, 0);
  const std::vector<int> wingmen = SlotsOfType(EntityType::Wingman);
  const std::vector<int> leaders = SlotsOfType(EntityType::Leader);
  ASSERT_EQ(wingmen.size(), 4u);
  ASSERT_EQ(leaders.size(), 1u);
  const Entity& l = EntityTable[leaders[0]];
  EXPECT_GT(leaders[0], wingmen[3]);  // the wingmen come first
  EXPECT_EQ(l.inFormation, 1);
  // The places are offsets from the leader: followers 0 and 1 sit 15 units off on both axes, 2 and
  // 3 sit 30 off, with the sign of z alternating between the two sides.
  const float slotOffsets[4][2] = {{15, 15}, {15, -15}, {30, 30}, {30, -30}};  // heading 90
  for (int i = 0; i < 4; ++i) {
    const Entity& w = EntityTable[wingmen[i]];
    EXPECT_EQ(w.leader, leaders[0]);
    EXPECT_EQ(w.inFormation, 1);
    EXPECT_EQ(w.formationSlot, i);
    // The wingmen are entered as arrived as well as assigned, so the formation is complete from
    // the moment of launch.
    EXPECT_EQ(l.arrivedFollowers[i], wingmen[i]);
    EXPECT_EQ(l.assignedFollowers[i], wingmen[i]);
    EXPECT_NEAR(l.slotPositions[i].x, l.x + slotOffsets[i][0], 1e-3f);
    EXPECT_NEAR(l.slotPositions[i].z, l.z + slotOffsets[i][1], 1e-3f);
  }
}

TEST_F(FortressTest, FormationShortOfGruntObjectsLeavesItsMembersUnlinked) {
  const int core = SpawnCoreAt(600.0f);
  // Leaves two objects for four wingmen, since wingmen draw on the same objects as grunts. The
  // leader still appears, but an incomplete group is not linked and its members stay independent.
  for (int i = 0; i < kGruntObjectCount - 2; ++i) {
    SpawnEntity(EntityType::Grunt, 100.0f, 100.0f, 0.0f, 0);
  }
  const int pod = Pod(core, 1);
  LaunchFormation(pod);
  // The pending count is released even though the formation failed, or no pod could choose
  // another.
  EXPECT_EQ(PendingFormations, 0);
  const std::vector<int> wingmen = SlotsOfType(EntityType::Wingman);
  const std::vector<int> leaders = SlotsOfType(EntityType::Leader);
  ASSERT_EQ(wingmen.size(), 2u);
  ASSERT_EQ(leaders.size(), 1u);
  EXPECT_EQ(EntityTable[leaders[0]].inFormation, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(EntityTable[leaders[0]].assignedFollowers[i], 0);
  }
  for (int w : wingmen) {
    EXPECT_EQ(EntityTable[w].leader, 0);
    EXPECT_EQ(EntityTable[w].inFormation, 0);
  }
}

TEST_F(FortressTest, FormationOfAPodDestroyedBeforeItsLaunchNoLongerBlocksTheNext) {
  const int core = SpawnCoreAt(600.0f);
  const int first = Pod(core, 1);
  const int second = Pod(core, 2);
  PutAt(first, 450.0f);
  PutAt(second, 450.0f);
  AdvanceClock(10000);
  UpdateFortressPod(first, 0.0f);
  ASSERT_EQ(PendingFormations, 1);
  // Turning the pod into a wreck has to give back its pending formation. The count falls to 0 here
  // and the second pod raises it to 1 again.
  MakeWreck(first, false);  // shot down before frame 80
  UpdateFortressPod(second, 0.0f);
  EXPECT_EQ(PodChosenLaunch(EntityTable[second]), PodLaunch::Formation);
  EXPECT_EQ(PendingFormations, 1);
}

TEST_F(FortressTest, NonIdleNonLaunchingPodDoesNothing) {
  const int core = SpawnCoreAt(600.0f);
  const int pod = Pod(core, 1);
  PutAt(pod, 10.0f);
  EntityTable[pod].animState = AnimState::Move;
  // Range and interval would both allow an attempt, so the state alone holds the pod back.
  AdvanceClock(20000);
  UpdateFortressPod(pod, 0.0f);
  EXPECT_EQ(PodLaunchCounter(EntityTable[pod]), 0);
  EXPECT_EQ(EntityTable[pod].animState, AnimState::Move);
}

// --- wrecks --------------------------------------------------------------------------------------

TEST_F(FortressTest, WreckBlastPatternsRunOutwardOrFromTheInnerEnd) {
  struct Case {
    int part;
    int blast;
    bool reversed;
    float x;
    float z;
  };
  // Pods move five units per blast, so pod 1 at blast 5 is at -25. Reversed, the index is 5 minus
  // the blast: part 3 at blast 0 uses index 5, part 6 at blast 1 uses index 4, and part 2 at blast
  // 5 ends in the centre. Parts or blasts out of range give no offset.
  const Case cases[] = {
      {0, 2, false, -2.5f, 4.33f}, {0, 4, false, 5.0f, 5.0f},   {1, 5, false, -25.0f, 0.0f},
      {3, 0, true, 25.0f, -25.0f}, {6, 1, true, -20.0f, 20.0f}, {2, 5, true, 0.0f, 0.0f},
      {7, 0, false, 0.0f, 0.0f},   {-1, 1, false, 0.0f, 0.0f},  {4, 6, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << " " << c.blast << " " << c.reversed);
    const FieldOffset offset = WreckBlastOffset(c.part, c.blast, c.reversed);
    EXPECT_FLOAT_EQ(offset.x, c.x);
    EXPECT_FLOAT_EQ(offset.z, c.z);
  }
}

TEST_F(FortressTest, CoreWreckExplodesSixTimesThenTakesTheFortressOff) {
  const int core = SpawnCoreAt(300.0f);
  ASSERT_EQ(FortressCount, 1);
  MakeWreck(core, false);
  Entity& e = EntityTable[core];
  for (int blast = 1; blast <= 6; ++blast) {
    // Each blast restarts the time stamp, so the 100 ms count from the previous blast and not from
    // the destruction.
    AdvanceClock(99);
    UpdateWreck(core, 0.0f);
    EXPECT_EQ(WreckBlastsMade(e), blast - 1);
    AdvanceClock(1);
    UpdateWreck(core, 0.0f);
    EXPECT_EQ(WreckBlastsMade(e), blast);
    EXPECT_EQ(e.phaseTime, Now());
  }
  // The fortress leaves the count 500 ms after the sixth blast, 1100 ms after the core fell.
  AdvanceClock(499);
  UpdateWreck(core, 0.0f);
  EXPECT_EQ(FortressCount, 1);
  AdvanceClock(1);
  UpdateWreck(core, 0.0f);
  EXPECT_EQ(FortressCount, 0);
  // This marker keeps later updates from subtracting the same fortress again.
  EXPECT_EQ(WreckTakenOffCount(e), 1);
  AdvanceClock(5000);
  UpdateWreck(core, 0.0f);
  EXPECT_EQ(FortressCount, 0);  // once only
  EXPECT_TRUE(e.active);        // wrecks stay until the stage ends
}

TEST_F(FortressTest, WreckExplosionsWalkItsPattern) {
  const int core = SpawnCoreAt(300.0f);
  const int pod = Pod(core, 3);  // destroyed together with its core: inner end first
  MakeWreck(core, false);
  MakeWreck(pod, true);
  for (int blast = 0; blast < 6; ++blast) {
    AdvanceClock(100);
    UpdateWreck(core, 0.0f);
    UpdateWreck(pod, 0.0f);
  }
  const Entity& c = EntityTable[core];
  const Entity& p = EntityTable[pod];
  const float coreOffsets[6][2] = {{0, 0}, {5, 0}, {-2.5f, 4.33f}, {-2.5f, -4.33f}, {5, 5}, {0, 0}};
  for (int blast = 0; blast < 6; ++blast) {
    SCOPED_TRACE(blast);
    // The core is updated first in each round, so its blasts take the even records and the pod's
    // the odd ones. UpdateExplosions is not called, so no record is freed and all twelve stay in
    // order.
    const Explosion& fromCore = ExplosionPool[2 * blast];
    const Explosion& fromPod = ExplosionPool[2 * blast + 1];
    EXPECT_EQ(fromCore.kind, kExplosionBillboard);
    EXPECT_NEAR(fromCore.x, c.x + coreOffsets[blast][0], 1e-3f);
    EXPECT_NEAR(fromCore.z, c.z + coreOffsets[blast][1], 1e-3f);
    // The pod starts 25 units out at blast 0 and reaches its own position at blast 5.
    const float inward = 5.0f * static_cast<float>(5 - blast);  // pattern 3: (5 i, -5 i)
    EXPECT_NEAR(fromPod.x, p.x + inward, 1e-3f);
    EXPECT_NEAR(fromPod.z, p.z - inward, 1e-3f);
  }
}

TEST_F(FortressTest, PodWreckNeverTouchesTheFortressCount) {
  const int core = SpawnCoreAt(300.0f);
  const int pod = Pod(core, 3);
  MakeWreck(pod, true);
  // Two seconds, well beyond the 1100 ms after which a core would have been taken off the count.
  for (int i = 0; i < 20; ++i) {
    AdvanceClock(100);
    UpdateWreck(pod, 0.0f);
  }
  EXPECT_EQ(WreckBlastsMade(EntityTable[pod]), 6);
  EXPECT_EQ(FortressCount, 1);
}

TEST_F(FortressTest, WreckWithAPartOutOfRangeDoesNothing) {
  const int core = SpawnCoreAt(300.0f);
  MakeWreck(core, false);
  WreckPart(EntityTable[core]) = 9;
  AdvanceClock(1000);
  // The wreck still reports true and stays in the table; with a valid part, the 1000 ms would have
  // been enough for a blast.
  EXPECT_TRUE(UpdateWreck(core, 0.0f));
  EXPECT_EQ(WreckBlastsMade(EntityTable[core]), 0);
}

TEST_F(FortressTest, OnlyACoreOrAPodTurnsIntoAWreck) {
  const int grunt = SpawnEntity(EntityType::Grunt, 300.0f, 300.0f, 0.0f, kNoEntity);
  ASSERT_GT(grunt, 0);
  Entity& e = EntityTable[grunt];
  const int object = e.object;
  const int phaseTime = e.phaseTime;
  const bool shown = IsObjectShown(object);
  // Moves the time on, so an unwanted write to phaseTime would show up below.
  AdvanceClock(1000);
  TurnIntoWreck(e, Now(), true);
  EXPECT_EQ(e.type, EntityType::Grunt);
  EXPECT_EQ(e.object, object);
  EXPECT_EQ(IsObjectShown(object), shown);
  EXPECT_EQ(e.phaseTime, phaseTime);
  // Joined with OR, so the result is zero only if all four work values are untouched.
  EXPECT_EQ(e.work0 | e.work1 | e.work2 | e.work3, 0);
}

TEST_F(FortressTest, DeletedWreckModelIsLoadedAgain) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "fortress_wreck_media";
  const std::filesystem::path folder = root / "要塞テクスチャ統合";
  std::filesystem::create_directories(folder);
  const std::filesystem::path model = std::filesystem::path(KESTROVAN_FIXTURES) / "game" / "animated.x";
  // The same fixture model is stored under the two names the core and pod 5 load, which gives the
  // reload something to find.
  std::filesystem::copy_file(model, folder / "要塞コア残骸テクスチャ統合.x",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(model, folder / "残骸テクスチャ統合5.x",
                             std::filesystem::copy_options::overwrite_existing);
  HarnessSetMediaRoot(root);

  const int core = SpawnCoreAt(300.0f);
  const int pod = Pod(core, 5);
  MakeWreck(core, false);
  MakeWreck(pod, false);
  for (const int slot : {core, pod}) {
    const int object = EntityTable[slot].object;
    RemoveObject(object);
    // The model is reloaded and turned upright in one update, with no time having passed, so this
    // does not depend on a blast being due.
    UpdateWreck(slot, 0.0f);
    EXPECT_TRUE(HasObject(object));
    EXPECT_FLOAT_EQ(GetObjectAngleX(object), 90.0f);
    EXPECT_FLOAT_EQ(GetObjectAngleY(object), 180.0f);
    EXPECT_FLOAT_EQ(GetObjectAngleZ(object), 0.0f);
  }

  const int missing = Pod(core, 1);  // no such file: nothing loaded, the wreck goes on
  MakeWreck(missing, false);
  RemoveObject(EntityTable[missing].object);
  AdvanceClock(100);
  UpdateWreck(missing, 0.0f);
  EXPECT_FALSE(HasObject(EntityTable[missing].object));
  EXPECT_EQ(WreckBlastsMade(EntityTable[missing]), 1);
}

// --- a whole stage ---------------------------------------------------------------------------

int CountOf(int type) {
  int n = 0;
  for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
    n += (EntityTable[slot].active && EntityTable[slot].type == type) ? 1 : 0;
  }
  return n;
}

// The player circles through the fortresses of stage index 14 for a minute of game time while
// the entity update runs every behaviour: the fortresses launch and fire, and every entity stays
// on the field with the living-enemy counters matching the table.
TEST(FortressStageTest, FortressesLaunchAndFireWhileEverythingStaysOnTheField) {
  ResetEngineAndGame();
  CreateAllGameObjects();
  HarnessFixMeasuredFrameRate(60);
  StageIndex = 14;
  StartStage();
  ASSERT_EQ(FortressCount, 8);
  ConditionLevel = kRed;
  bool launched = false;
  bool fired = false;
  constexpr int kFrames = 4000;
  for (int frame = 0; frame < kFrames; ++frame) {
    Entity& player = EntityTable[kPlayerSlot];
    // One full circle over the run, 0.09 degrees a frame. With a radius of 300 around the centre,
    // the coordinates stay between 200 and 800.
    const float angle = 360.0f * static_cast<float>(frame) / kFrames;
    player.x = WrapFieldCoordinate(500.0f + 300.0f * CosDegrees(angle));
    player.z = WrapFieldCoordinate(500.0f + 300.0f * SinDegrees(angle));
    // Restored ahead of every update, so a hit in one frame cannot remove the player that the next
    // frame's distances depend on.
    player.hp = 1;  // the test is about the enemies: hits do not end the player
    player.active = 1;
    UpdateEntities();
    ShowFrame();

    // Remembered across frames, since launched enemies and bullets may be gone again by the end.
    launched = launched || CountOf(EntityType::Grunt) + CountOf(EntityType::GruntB) + CountOf(EntityType::Scout) +
                                   CountOf(EntityType::Leader) >
                               0;
    fired = fired || CountOf(EntityType::Bullet) > 0;
    // Fatal, so the run stops at the first frame where a counter and the table disagree, and the
    // message names that frame.
    ASSERT_EQ(GruntCount, CountOf(EntityType::Grunt)) << frame;
    ASSERT_EQ(GruntBCount, CountOf(EntityType::GruntB)) << frame;
    ASSERT_EQ(ScoutCount, CountOf(EntityType::Scout)) << frame;
    ASSERT_EQ(LeaderCount, CountOf(EntityType::Leader)) << frame;
    ASSERT_GE(PendingFormations, 0) << frame;
    ASSERT_LE(PendingFormations, 1) << frame;
    for (int slot = 0; slot < kEntitySlotCount; ++slot) {
      const Entity& e = EntityTable[slot];
      if (e.active) {
        // The upper limit is excluded, because a coordinate of exactly 1000 has to wrap to 0.
        ASSERT_TRUE(e.x >= 0.0f && e.x < 1000.0f && e.z >= 0.0f && e.z < 1000.0f)
            << "slot " << slot << " type " << e.type << " at " << e.x << ", " << e.z;
      }
    }
  }
  EXPECT_TRUE(launched);
  EXPECT_TRUE(fired);
}

}  // namespace
