// Stage events: bosses arriving during play, stage 19's returning bosses and timed grunts.
#include "game/stage/stage_events.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/behaviours/stage_bosses.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "platform/engine.h"

int LastTimedSpawnTime;
int KeyFortressSlots[kKeyFortressCount];

void ResetStageEventsForStage() {
  std::fill(std::begin(KeyFortressSlots), std::end(KeyFortressSlots), 0);
}

void ResetStageEventsState() {
  ResetStageEventsForStage();
  LastTimedSpawnTime = 0;
}

namespace {

constexpr int kBossRespawnDelayMs = 20000;          // game clock, from the death
constexpr std::uint32_t kTimedSpawnPeriodMs = 300;  // millisecond clock
constexpr float kTimedSpawnDistance = 200.0f;       // the point starts this far above the player
constexpr int kTimedSpawnTurnSteps = 7;             // turned by 0..7 steps
constexpr float kTimedSpawnTurnStep = 45.0f;        // degrees

struct BossArrival {
  int type;
  FieldPosition position;
  bool hasBounds;
  float boundXMin, boundXMax, boundZMin, boundZMax;
};

constexpr BossArrival kStage4Boss = {.type = EntityType::BossFirst,
                                     .position = {500, 160},
                                     .hasBounds = false,
                                     .boundXMin = 0,
                                     .boundXMax = 0,
                                     .boundZMin = 0,
                                     .boundZMax = 0};
constexpr BossArrival kStage14Boss = {.type = EntityType::BossFirst,
                                      .position = {500, 333},
                                      .hasBounds = false,
                                      .boundXMin = 0,
                                      .boundXMax = 0,
                                      .boundZMin = 0,
                                      .boundZMax = 0};
constexpr BossArrival kStage9Bosses[2] = {
    {.type = EntityType::BossFirst,
     .position = {250, 250},
     .hasBounds = true,
     .boundXMin = 83,
     .boundXMax = 916,
     .boundZMin = 83,
     .boundZMax = 416},
    {.type = kSecondBossType,
     .position = {750, 750},
     .hasBounds = true,
     .boundXMin = 83,
     .boundXMax = 916,
     .boundZMin = 583,
     .boundZMax = 916},
};
// Stage 19's returning bosses, by BossRespawnPending index.
constexpr BossArrival kStage19Returns[2] = {
    {.type = EntityType::BossFirst,
     .position = {250, 416},
     .hasBounds = true,
     .boundXMin = 83,
     .boundXMax = 416,
     .boundZMin = 0,
     .boundZMax = 1000},
    {.type = kSecondBossType,
     .position = {750, 416},
     .hasBounds = true,
     .boundXMin = 583,
     .boundXMax = 916,
     .boundZMin = 0,
     .boundZMax = 1000},
};

bool IsWreck(int slot) {
  return IsLinkSlot(slot) && EntityTable[slot].type == EntityType::Wreck;
}

// Spawns the boss with heading 0 and no parent; gives its slot, or -1. Bounds go to a slot above 0.
int SpawnBoss(const BossArrival& boss) {
  const int slot = SpawnEntity(boss.type, boss.position.x, boss.position.z, 0.0f, kNoEntity);
  if (slot > 0 && boss.hasBounds) {
    Entity& e = EntityTable[slot];
    e.boundXMin = boss.boundXMin;
    e.boundXMax = boss.boundXMax;
    e.boundZMin = boss.boundZMin;
    e.boundZMax = boss.boundZMax;
  }
  return slot;
}

// A boss that arrives once per stage: slot and flag are set only when the spawn found room, so
// a failed spawn is tried again on the next frame.
void BringBossIn(const BossArrival& boss, int* bossSlot, std::uint8_t* arrived) {
  const int slot = SpawnBoss(boss);
  if (slot >= kFirstSharedSlot) {
    *bossSlot = slot;
    *arrived = 1;
  }
}

// Stage 19: a boss returns 20 s of game time after its death; a failed spawn drops the return.
void ReturnBoss(int index, int* bossSlot) {
  if (!BossRespawnPending[index] || SignedClockSince(GetGameTime(), BossDeathTime[index]) < kBossRespawnDelayMs) {
    return;
  }
  *bossSlot = SpawnBoss(kStage19Returns[index]);
  BossRespawnPending[index] = 0;
}

// The coordinate moved into [0, 1000) by whole field sizes.
float FieldModulo(float value) {
  float wrapped = std::fmod(value, kFieldSize);
  if (wrapped < 0.0f) {
    wrapped += kFieldSize;
  }
  return wrapped >= kFieldSize ? 0.0f : wrapped;
}

// Stage 19: every 300 ms of the millisecond clock a grunt or grunt B may come at the player.
void RunTimedGrunt() {
  const std::uint32_t now = MillisecondClock();
  if (ClockSince(now, LastTimedSpawnTime) < kTimedSpawnPeriodMs) {
    return;
  }
  const Entity& player = EntityTable[kPlayerSlot];
  float x = player.x;
  float z = player.z - kTimedSpawnDistance;
  RotateVector(&x, &z, static_cast<float>(RandomUpTo(kTimedSpawnTurnSteps)) * kTimedSpawnTurnStep);
  x = FieldModulo(x);
  z = FieldModulo(z);
  if (EnemyCap > GruntCount + ScoutCount + LeaderCount + GruntBCount) {
    const int type = RandomUpTo(1) == 1 ? EntityType::Grunt : EntityType::GruntB;
    SpawnEntity(type, x, z, BearingTo(x, z, player.x, player.z), kNoEntity);
  }
  LastTimedSpawnTime = static_cast<int>(now);
}

}  // namespace

void RunStageEvents() {
  switch (StageIndex) {
    case kFirstBossStage:
    case kThirdBossStage:
      if (!FirstBossArrived && FortressCount <= 0) {
        BringBossIn(StageIndex == kFirstBossStage ? kStage4Boss : kStage14Boss, &FirstBossSlot, &FirstBossArrived);
      }
      break;
    case kTwinBossStage:
      if (!FirstBossArrived && IsWreck(KeyFortressSlots[0]) && IsWreck(KeyFortressSlots[1])) {
        BringBossIn(kStage9Bosses[0], &FirstBossSlot, &FirstBossArrived);
      }
      if (!SecondBossArrived && IsWreck(KeyFortressSlots[2]) && IsWreck(KeyFortressSlots[3])) {
        BringBossIn(kStage9Bosses[1], &SecondBossSlot, &SecondBossArrived);
      }
      break;
    case kLastStage:
      ReturnBoss(0, &SecondBossSlot);
      ReturnBoss(1, &ThirdBossSlot);
      RunTimedGrunt();
      break;
    default:
      break;
  }
}
