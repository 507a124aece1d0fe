// Stage events and clear rules: boss arrivals, stage 19's returns and timed grunts, clear and
// boss-down rules by stage index.
#include "game/stage/stage_events.h"
#include "game/behaviours/stage_bosses.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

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
#include "tests/game/game_test_support.h"

namespace {

// Sets the stage state by hand, calls RunStageEvents once per simulated frame and checks which
// bosses and grunts appear and when IsBossDown and IsStageCleared turn true. StageIndex picks the
// rule: a single boss on 4 and 14, two bosses called by key cores on 9, returning bosses and timed
// grunts on 19, and the fortress count alone on the other stages tried. Time moves through
// WaitMilliseconds, so delays are tested to the millisecond. The game state is global and carries
// over from one call to the next within a test.
constexpr int kNoPollAdvance = 1 << 30;  // clock reads never move the virtual clock

class StageEventsTest : public ::testing::Test {
 protected:
  // The reset goes first so that it cannot undo the steps after it. Spawning an entity claims a
  // game object, so the objects are created before the player is spawned.
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
    HarnessSetPollsPerMs(kNoPollAdvance);
    SpawnEntity(EntityType::Player, 500.0f, 850.0f, 0.0f, 0);
  }

  static int ActiveOfType(int type) {
    int n = 0;
    for (const Entity& e : EntityTable) {
      // A freed record can keep its old contents, so the active flag is tested along with the
      // type. The condition adds 1 or 0.
      n += e.active && e.type == type;
    }
    return n;
  }

  // A bare record of the type in the highest free slot, standing for a key core.
  static int PlaceRecord(int type) {
    // Searches downwards and stops at the first shared slot, so the slots below that range are
    // never taken. Only the active flag and the type are written; the other fields keep what the
    // slot held, and no game object is claimed.
    for (int slot = kEntitySlotCount - 1; slot >= kFirstSharedSlot; --slot) {
      if (!EntityTable[slot].active) {
        EntityTable[slot].active = 1;
        EntityTable[slot].type = type;
        return slot;
      }
    }
    return kSpawnFailed;
  }
  static int PlaceWreck() { return PlaceRecord(EntityType::Wreck); }
};

// A stage index with the field position where its only boss must appear.
struct OneBossStage {
  int stage;
  float x;
  float z;
};

// One fortress left holds the boss back; at zero it arrives in that same call. Boss down and stage
// cleared are separate moments: the death animation brings the first, and only the removal of the
// entity brings the second.
TEST_F(StageEventsTest, SingleBossArrivesInTheFrameTheFortressesAreGoneAndClearsOnRemoval) {
  for (const OneBossStage& c : {OneBossStage{4, 500.0f, 160.0f}, OneBossStage{14, 500.0f, 333.0f}}) {
    SCOPED_TRACE(c.stage);
    // SetUp runs once per test, so each stage in the loop needs its own reset; an arrived flag
    // left from the round before would keep the boss away.
    ResetEngineAndGame();
    CreateAllGameObjects();
    StageIndex = c.stage;
    FortressCount = 1;
    RunStageEvents();
    EXPECT_FALSE(FirstBossArrived);
    EXPECT_EQ(ActiveOfType(EntityType::BossFirst), 0);

    FortressCount = 0;
    RunStageEvents();
    ASSERT_TRUE(FirstBossArrived);
    ASSERT_TRUE(IsLinkSlot(FirstBossSlot));
    const Entity& boss = EntityTable[FirstBossSlot];
    EXPECT_EQ(boss.type, EntityType::BossFirst);
    EXPECT_EQ(boss.x, c.x);
    EXPECT_EQ(boss.z, c.z);
    EXPECT_EQ(boss.heading, 0.0f);
    // A lone boss gets no bounds, unlike the two of stage 9, which each have their own area.
    EXPECT_EQ(boss.boundXMin, 0.0f);
    EXPECT_EQ(boss.boundXMax, 0.0f);
    RunStageEvents();
    EXPECT_EQ(ActiveOfType(EntityType::BossFirst), 1);  // arrives once

    EXPECT_FALSE(IsBossDown());
    EXPECT_FALSE(IsStageCleared());
    SetEntityAnimation(FirstBossSlot, AnimState::Death);
    EXPECT_TRUE(IsBossDown());
    EXPECT_FALSE(IsStageCleared());
    KillEntity(FirstBossSlot);
    EXPECT_TRUE(IsStageCleared());
    EXPECT_TRUE(IsBossDown());  // the freed record still reads as dying
  }
}

// A failed spawn must leave the arrived flag unset, since that flag is what ends the tries. The
// slot stays 0 and the condition still holds in the next call, so the boss comes once its object
// is free.
TEST_F(StageEventsTest, BossSpawnThatFindsNoRoomIsTriedAgainNextFrame) {
  for (int stage : {4, 9, 14}) {
    SCOPED_TRACE(stage);
    ResetEngineAndGame();
    CreateAllGameObjects();
    StageIndex = stage;
    FortressCount = 0;
    // Stage 9 looks at the key cores and the other two at the fortress count. Both conditions are
    // met here, so one loop serves all three stages.
    for (int i = 0; i < kKeyFortressCount; ++i) {
      KeyFortressSlots[i] = PlaceWreck();
    }
    SetObjectShown(BossObject(1));  // the type-16 object is taken
    RunStageEvents();
    EXPECT_FALSE(FirstBossArrived);
    EXPECT_EQ(FirstBossSlot, 0);
    EXPECT_FALSE(IsStageCleared());

    SetObjectHidden(BossObject(1));
    RunStageEvents();
    EXPECT_TRUE(FirstBossArrived);
    ASSERT_TRUE(IsLinkSlot(FirstBossSlot));
    EXPECT_EQ(EntityTable[FirstBossSlot].type, EntityType::BossFirst);
  }
}

// Cores 0 and 1 call the first boss, cores 2 and 3 the second. With 0, 1 and 2 wrecked the second
// pair is still incomplete, so three wrecks bring only one boss.
TEST_F(StageEventsTest, StageNineCallsEachBossByItsPairOfKeyCores) {
  StageIndex = 9;
  int cores[kKeyFortressCount];
  for (int i = 0; i < kKeyFortressCount; ++i) {
    cores[i] = PlaceRecord(EntityType::FortressCore);
    KeyFortressSlots[i] = cores[i];
  }
  // Changing the type in place keeps the slot number, so the links in KeyFortressSlots still lead
  // to the same records.
  EntityTable[cores[0]].type = EntityType::Wreck;
  RunStageEvents();
  EXPECT_FALSE(FirstBossArrived);
  EntityTable[cores[1]].type = EntityType::Wreck;
  EntityTable[cores[2]].type = EntityType::Wreck;
  RunStageEvents();
  ASSERT_TRUE(FirstBossArrived);
  EXPECT_FALSE(SecondBossArrived);
  const Entity& first = EntityTable[FirstBossSlot];
  EXPECT_EQ(first.type, EntityType::BossFirst);
  EXPECT_EQ(first.x, 250.0f);
  EXPECT_EQ(first.z, 250.0f);
  // The first boss is held to z 83 to 416 and the second to z 583 to 916, so their areas do not
  // overlap.
  EXPECT_EQ(first.boundXMin, 83.0f);
  EXPECT_EQ(first.boundXMax, 916.0f);
  EXPECT_EQ(first.boundZMin, 83.0f);
  EXPECT_EQ(first.boundZMax, 416.0f);

  KillEntity(FirstBossSlot);
  // No boss is alive at this point, yet both answers must wait for the second one to arrive and
  // fall.
  EXPECT_FALSE(IsStageCleared());
  EXPECT_FALSE(IsBossDown());  // the first of the two bosses fell

  EntityTable[cores[3]].type = EntityType::Wreck;
  RunStageEvents();
  ASSERT_TRUE(SecondBossArrived);
  const Entity& second = EntityTable[SecondBossSlot];
  EXPECT_EQ(second.type, EntityType::BossFirst + 1);
  EXPECT_EQ(second.x, 750.0f);
  EXPECT_EQ(second.z, 750.0f);
  EXPECT_EQ(second.boundZMin, 583.0f);
  EXPECT_EQ(second.boundZMax, 916.0f);
  // Cores 0 and 1 are still wrecks, so only the arrived flag keeps the first boss from being
  // called again.
  EXPECT_EQ(ActiveOfType(EntityType::BossFirst), 0);  // the first does not come back

  SetEntityAnimation(SecondBossSlot, AnimState::Death);
  EXPECT_TRUE(IsBossDown());
  KillEntity(SecondBossSlot);
  EXPECT_TRUE(IsStageCleared());
}

TEST_F(StageEventsTest, KeyCoreSlotsBelowOneAreNeverWrecks) {
  StageIndex = 9;
  // The player's record poses as a wreck, so a link followed to it would show up as a fallen core.
  // The fourth link below is a real wreck, which leaves the second boss depending on the third, a
  // number one past the last slot.
  EntityTable[kPlayerSlot].type = EntityType::Wreck;
  KeyFortressSlots[0] = 0;
  KeyFortressSlots[1] = -1;
  KeyFortressSlots[2] = kEntitySlotCount;
  KeyFortressSlots[3] = PlaceWreck();
  RunStageEvents();
  EXPECT_FALSE(FirstBossArrived);
  EXPECT_FALSE(SecondBossArrived);
}

// The player's record is put into its death animation, so a boss slot that wrongly led to it would
// report a fallen boss. Slot 0 is tried with the stage 14 rule and -1 with that of stage 19.
TEST_F(StageEventsTest, BossSlotsBelowOneAreNeverDying) {
  EntityTable[kPlayerSlot].animState = AnimState::Death;
  StageIndex = 14;
  FirstBossArrived = 1;
  FirstBossSlot = 0;
  EXPECT_FALSE(IsBossDown());
  StageIndex = 19;
  FirstBossSlot = -1;
  EXPECT_FALSE(IsBossDown());
}

// The delay counts game time, which stands still during a pause: 10000 + 9999 = 19999 ms have
// passed although 24999 ms were waited, and the boss stays away. One more millisecond makes 20000
// and brings it back.
TEST_F(StageEventsTest, LastStageBossReturnsTwentySecondsOfGameTimeAfterItsDeath) {
  StageIndex = 19;
  // A cap of 0 keeps the timed grunts of this stage out of the test.
  EnemyCap = 0;
  const std::uint32_t death = GetGameTime();
  BossRespawnPending[0] = 1;
  BossDeathTime[0] = static_cast<int>(death);

  WaitMilliseconds(10000);
  SetClockPaused(1);
  WaitMilliseconds(5000);  // a pause holds the delay
  SetClockPaused(0);
  WaitMilliseconds(9999);
  RunStageEvents();
  EXPECT_EQ(ActiveOfType(EntityType::BossFirst), 0);
  EXPECT_EQ(GetGameTime() - death, 19999u);

  WaitMilliseconds(1);
  RunStageEvents();
  EXPECT_EQ(BossRespawnPending[0], 0);
  // The first boss comes back into SecondBossSlot, not FirstBossSlot; the second one goes to
  // ThirdBossSlot in the same way.
  ASSERT_TRUE(IsLinkSlot(SecondBossSlot));
  const Entity& boss = EntityTable[SecondBossSlot];
  EXPECT_EQ(boss.type, EntityType::BossFirst);
  EXPECT_EQ(boss.x, 250.0f);
  EXPECT_EQ(boss.z, 416.0f);
  EXPECT_EQ(boss.boundXMin, 83.0f);
  EXPECT_EQ(boss.boundXMax, 416.0f);
  EXPECT_EQ(boss.boundZMin, 0.0f);
  EXPECT_EQ(boss.boundZMax, 1000.0f);
  EXPECT_FALSE(SecondBossArrived);  // returns leave the arrived flags alone
  EXPECT_EQ(ThirdBossSlot, 0);
}

TEST_F(StageEventsTest, LastStageSecondBossReturnsIntoTheThirdSlot) {
  StageIndex = 19;
  EnemyCap = 0;
  BossRespawnPending[1] = 1;
  // The cast comes before the subtraction, so a game time below 20000 gives a negative death time
  // instead of wrapping round as an unsigned value would.
  BossDeathTime[1] = static_cast<int>(GetGameTime()) - 20000;
  RunStageEvents();
  ASSERT_TRUE(IsLinkSlot(ThirdBossSlot));
  const Entity& boss = EntityTable[ThirdBossSlot];
  EXPECT_EQ(boss.type, EntityType::BossFirst + 1);
  EXPECT_EQ(boss.x, 750.0f);
  EXPECT_EQ(boss.z, 416.0f);
  EXPECT_EQ(boss.boundXMin, 583.0f);
  EXPECT_EQ(boss.boundXMax, 916.0f);
  EXPECT_EQ(SecondBossSlot, 0);
}

// Unlike a first arrival, a return gets a single try. The pending flag is cleared and the failed
// result is stored in the slot, so freeing the object afterwards brings nothing back.
TEST_F(StageEventsTest, LastStageReturnThatFindsNoRoomIsDropped) {
  StageIndex = 19;
  EnemyCap = 0;
  SetObjectShown(BossObject(1));
  BossRespawnPending[0] = 1;
  BossDeathTime[0] = static_cast<int>(GetGameTime()) - 20000;
  RunStageEvents();
  EXPECT_EQ(BossRespawnPending[0], 0);
  EXPECT_EQ(SecondBossSlot, kSpawnFailed);
  SetObjectHidden(BossObject(1));
  RunStageEvents();
  EXPECT_EQ(ActiveOfType(EntityType::BossFirst), 0);
}

// No fortresses left is enough on the ordinary stages, but stage 19 waits for
// MelonPanBossDestroyed.
TEST_F(StageEventsTest, LastStageClearsOnlyWithTheMelonPanBoss) {
  StageIndex = 19;
  FortressCount = 0;
  EXPECT_FALSE(IsStageCleared());
  MelonPanBossDestroyed = 1;
  EXPECT_TRUE(IsStageCleared());
}

// The eight places a timed grunt may come from, wrapped into the field.
bool IsTimedSpawnPoint(float x, float z, float playerX, float playerZ) {
  // Tries turns of 0 to 315 degrees in steps of 45, each from a fresh copy of the start point so
  // that rounding errors do not add up.
  for (int step = 0; step <= 7; ++step) {
    float px = playerX;
    float pz = playerZ - 200.0f;
    RotateVector(&px, &pz, 45.0f * static_cast<float>(step));
    // Adding 2000 makes the value positive before fmod, which would otherwise keep a minus sign.
    // For a player at (990, 30) step 0 gives z = 30 - 200 = -170, then 1830, and the remainder is
    // 830.
    px = std::fmod(px + 2000.0f, 1000.0f);
    pz = std::fmod(pz + 2000.0f, 1000.0f);
    if (std::fabs(px - x) < 0.01f && std::fabs(pz - z) < 0.01f) {
      return true;
    }
  }
  return false;
}

// Each 300 ms wait completes one period and must bring exactly one grunt of either type: 4 player
// places * 12 checks = 48. The cap of 1000 is far out of reach.
TEST_F(StageEventsTest, TimedGruntsComeFromTheFieldFacingThePlayer) {
  StageIndex = 19;
  EnemyCap = 1000;
  Entity& player = EntityTable[kPlayerSlot];
  const FieldPosition players[] = {{500.0f, 850.0f}, {990.0f, 30.0f}, {5.0f, 995.0f}, {700.0f, 100.0f}};
  int spawned = 0;
  for (const FieldPosition& at : players) {
    player.x = at.x;
    player.z = at.z;
    for (int check = 0; check < 12; ++check) {
      WaitMilliseconds(300);
      RunStageEvents();
      for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
        const Entity& e = EntityTable[slot];
        if (!e.active || (e.type != EntityType::Grunt && e.type != EntityType::GruntB)) {
          continue;
        }
        ++spawned;
        EXPECT_GE(e.x, 0.0f);
        EXPECT_LT(e.x, 1000.0f);
        EXPECT_GE(e.z, 0.0f);
        EXPECT_LT(e.z, 1000.0f);
        EXPECT_TRUE(IsTimedSpawnPoint(e.x, e.z, at.x, at.z)) << e.x << ", " << e.z;
        EXPECT_NEAR(e.heading, BearingTo(e.x, e.z, at.x, at.z), 1e-3f);
        EXPECT_EQ(e.parent, 0);
        // Removed at once, so the next check finds only the grunt of its own period and none is
        // counted twice.
        KillEntity(slot);
      }
    }
  }
  EXPECT_EQ(spawned, 48);
}

// The counts are set by hand without any records behind them, so finding no active grunt means
// that the check spawned nothing at 2 of 2.
TEST_F(StageEventsTest, TimedGruntCheckRestartsItsPeriodEvenAtTheCap) {
  StageIndex = 19;
  EnemyCap = 2;
  GruntCount = 1;
  GruntBCount = 1;
  RunStageEvents();
  const int firstCheck = LastTimedSpawnTime;
  EXPECT_EQ(firstCheck, static_cast<int>(MillisecondClock()));
  EXPECT_EQ(ActiveOfType(EntityType::Grunt) + ActiveOfType(EntityType::GruntB), 0);

  WaitMilliseconds(299);
  RunStageEvents();
  EXPECT_EQ(LastTimedSpawnTime, firstCheck);
  WaitMilliseconds(1);
  RunStageEvents();
  // The check at the cap still moved the start of the period. A place freed afterwards is
  // therefore filled when the next 300 ms are over, not at once.
  EXPECT_EQ(LastTimedSpawnTime, firstCheck + 300);
  EXPECT_EQ(ActiveOfType(EntityType::Grunt) + ActiveOfType(EntityType::GruntB), 0);

  GruntBCount = 0;
  WaitMilliseconds(300);
  RunStageEvents();
  EXPECT_EQ(ActiveOfType(EntityType::Grunt) + ActiveOfType(EntityType::GruntB), 1);
}

// The period runs on MillisecondClock and not on game time, so three waits of 300 ms give three
// grunts during the pause, while a boss return would be held up.
TEST_F(StageEventsTest, TimedGruntsKeepComingWhileThePauseHoldsTheGameClock) {
  StageIndex = 19;
  EnemyCap = 1000;
  SetClockPaused(1);
  for (int check = 0; check < 3; ++check) {
    WaitMilliseconds(300);
    RunStageEvents();
  }
  EXPECT_EQ(ActiveOfType(EntityType::Grunt) + ActiveOfType(EntityType::GruntB), 3);
}

// A count below zero is treated like zero, as the cases with -1 and -3 show. On these stages both
// rules give the same answer, and reaching zero calls no boss.
TEST_F(StageEventsTest, OtherStagesClearAndCountAsBossDownWithTheirFortresses) {
  struct Case {
    int stage;
    int fortresses;
    bool done;
  };
  const Case cases[] = {
      {0, 1, false}, {0, 0, true}, {13, 3, false}, {13, 0, true}, {18, -1, true}, {2, -3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.fortresses);
    StageIndex = c.stage;
    FortressCount = c.fortresses;
    RunStageEvents();
    EXPECT_EQ(IsStageCleared(), c.done);
    EXPECT_EQ(IsBossDown(), c.done);
    EXPECT_EQ(ActiveOfType(EntityType::BossFirst), 0);
  }
}

}  // namespace
