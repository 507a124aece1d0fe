// The stage table and StartStage, which sets up one stage of play from it.
#include "game/stage/stage_table.h"

#include "game/behaviours/stage_bosses.h"
#include "game/entities/entity_spawn.h"
#include "game/stage/hud.h"
#include "game/stage/loading.h"
#include "game/stage/stage_events.h"
#include "game/state/game_clock.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"

// A stage of play is built here from one constant table row. StartStage clears the field and
// resets counters and flags, then passes the row of StageIndex to SpawnLayout, which spawns the
// player, then the cores, then any bosses. What the set-up finds goes into shared globals such as
// EnemyCap, StageTimeLimit and the boss slots. The resets have to run before the spawns, because
// they would otherwise wipe what the spawns recorded, and the fortress count and start time are
// taken only afterwards.
constexpr int kCapEasy = 2, kCapEasyLater = 4;
// Each pair is one tier's enemy cap for the first loop and for later loops, the second twice the
// first: this tier allows 3 enemies while LoopCount is 0 and 6 from then on.
constexpr int kCapMid = 3, kCapMidLater = 6;
constexpr int kCapHard = 4, kCapHardLater = 8;
constexpr int kCapTop = 5, kCapTopLater = 10;
// Milliseconds, so the tiers run from 100 to 250 seconds, in step with the cap tiers.
constexpr int kTimeEasy = 100000, kTimeMid = 150000, kTimeHard = 200000, kTimeTop = 250000;
// Stage 19 alone gets 300 seconds; its enemy caps are still those of the top tier.
constexpr int kTimeLast = 300000;

// clang-format off
constexpr StageLayout kStageLayouts[kStageCount] = {
    // 0
    {.playerStart = {500, 830}, .coreCount = 2,
     .cores = {{500, 500}, {500, 660}},
     .enemyCapFirstLoop = kCapEasy, .enemyCapLaterLoops = kCapEasyLater, .timeLimitMs = kTimeEasy},
    // 1
    {.playerStart = {500, 830}, .coreCount = 3,
     .cores = {{500, 660}, {160, 330}, {830, 166}},
     .enemyCapFirstLoop = kCapEasy, .enemyCapLaterLoops = kCapEasyLater, .timeLimitMs = kTimeEasy},
    // 2
    {.playerStart = {500, 830}, .coreCount = 4,
     .cores = {{500, 33}, {500, 330}, {330, 500}, {670, 500}},
     .enemyCapFirstLoop = kCapEasy, .enemyCapLaterLoops = kCapEasyLater, .timeLimitMs = kTimeEasy},
    // 3
    {.playerStart = {500, 830}, .coreCount = 5,
     .cores = {{250, 250}, {250, 416}, {500, 500}, {750, 583}, {750, 750}},
     .enemyCapFirstLoop = kCapEasy, .enemyCapLaterLoops = kCapEasyLater, .timeLimitMs = kTimeEasy},
    // 4
    {.playerStart = {500, 830}, .coreCount = 5,
     .cores = {{500, 500}, {416, 330}, {584, 330}, {330, 216}, {670, 216}},
     .enemyCapFirstLoop = kCapMid, .enemyCapLaterLoops = kCapMidLater, .timeLimitMs = kTimeMid},
    // 5
    {.playerStart = {500, 830}, .coreCount = 5,
     .cores = {{83, 83}, {916, 83}, {500, 500}, {83, 916}, {916, 916}},
     .enemyCapFirstLoop = kCapMid, .enemyCapLaterLoops = kCapMidLater, .timeLimitMs = kTimeMid},
    // 6
    {.playerStart = {500, 830}, .coreCount = 6,
     .cores = {{416, 250}, {583, 250}, {166, 500}, {833, 500}, {166, 666}, {833, 666}},
     .enemyCapFirstLoop = kCapMid, .enemyCapLaterLoops = kCapMidLater, .timeLimitMs = kTimeMid},
    // 7
    {.playerStart = {500, 830}, .coreCount = 6,
     .cores = {{330, 330}, {660, 330}, {166, 500}, {833, 500}, {330, 660}, {660, 660}},
     .enemyCapFirstLoop = kCapMid, .enemyCapLaterLoops = kCapMidLater, .timeLimitMs = kTimeMid},
    // 8
    {.playerStart = {500, 830}, .coreCount = 7,
     .cores = {{83, 83}, {916, 83}, {500, 416}, {416, 583}, {583, 583}, {83, 916}, {916, 916}},
     .enemyCapFirstLoop = kCapMid, .enemyCapLaterLoops = kCapMidLater, .timeLimitMs = kTimeMid},
    // 9: the four key fortresses
    {.playerStart = {500, 500}, .coreCount = 4,
     .cores = {{250, 83}, {250, 416}, {750, 583}, {750, 916}},
     .enemyCapFirstLoop = kCapHard, .enemyCapLaterLoops = kCapHardLater, .timeLimitMs = kTimeHard,
     .keepsCoreSlots = true},
    // 10
    {.playerStart = {500, 833}, .coreCount = 7,
     .cores = {{500, 166}, {83, 416}, {250, 416}, {750, 416}, {916, 416}, {250, 583}, {750, 583}},
     .enemyCapFirstLoop = kCapHard, .enemyCapLaterLoops = kCapHardLater, .timeLimitMs = kTimeHard},
    // 11
    {.playerStart = {500, 830}, .coreCount = 8,
     .cores = {{83, 416}, {250, 416}, {416, 416}, {583, 416}, {750, 416}, {916, 416}, {83, 916},
               {916, 916}},
     .enemyCapFirstLoop = kCapHard, .enemyCapLaterLoops = kCapHardLater, .timeLimitMs = kTimeHard},
    // 12
    {.playerStart = {500, 500}, .coreCount = 8,
     .cores = {{500, 316}, {416, 416}, {583, 416}, {316, 500}, {683, 500}, {416, 583}, {583, 583},
               {500, 683}},
     .enemyCapFirstLoop = kCapHard, .enemyCapLaterLoops = kCapHardLater, .timeLimitMs = kTimeHard},
    // 13
    {.playerStart = {500, 166}, .coreCount = 9,
     .cores = {{83, 83}, {750, 83}, {916, 83}, {83, 250}, {500, 500}, {916, 750}, {83, 916},
               {250, 916}, {916, 916}},
     .enemyCapFirstLoop = kCapHard, .enemyCapLaterLoops = kCapHardLater, .timeLimitMs = kTimeHard},
    // 14: the stage every new game starts on
    {.playerStart = {500, 833}, .coreCount = 8,
     .cores = {{250, 83}, {500, 250}, {250, 333}, {416, 333}, {583, 333}, {750, 333}, {500, 416},
               {750, 583}},
     .enemyCapFirstLoop = kCapTop, .enemyCapLaterLoops = kCapTopLater, .timeLimitMs = kTimeTop},
    // 15
    {.playerStart = {500, 166}, .coreCount = 9,
     .cores = {{416, 416}, {583, 416}, {83, 583}, {250, 583}, {750, 583}, {916, 583}, {500, 666},
               {416, 916}, {583, 916}},
     .enemyCapFirstLoop = kCapTop, .enemyCapLaterLoops = kCapTopLater, .timeLimitMs = kTimeTop},
    // 16
    {.playerStart = {500, 830}, .coreCount = 10,
     .cores = {{83, 83}, {916, 83}, {250, 250}, {416, 250}, {583, 416}, {583, 583}, {416, 750},
               {250, 833}, {416, 916}, {583, 916}},
     .enemyCapFirstLoop = kCapTop, .enemyCapLaterLoops = kCapTopLater, .timeLimitMs = kTimeTop},
    // 17
    {.playerStart = {500, 500}, .coreCount = 10,
     .cores = {{83, 83}, {250, 83}, {916, 83}, {83, 250}, {333, 333}, {666, 666}, {916, 750},
               {83, 916}, {750, 916}, {916, 916}},
     .enemyCapFirstLoop = kCapTop, .enemyCapLaterLoops = kCapTopLater, .timeLimitMs = kTimeTop},
    // 18
    {.playerStart = {166, 166}, .coreCount = 10,
     .cores = {{250, 83}, {666, 150}, {833, 150}, {83, 250}, {583, 416}, {416, 583}, {166, 650},
               {750, 750}, {166, 850}, {916, 916}},
     .enemyCapFirstLoop = kCapTop, .enemyCapLaterLoops = kCapTopLater, .timeLimitMs = kTimeTop},
    // 19: the melon-pan boss and two bosses, no fortress
    {.playerStart = {500, 850}, .coreCount = 0, .cores = {},
     .enemyCapFirstLoop = kCapTop, .enemyCapLaterLoops = kCapTopLater, .timeLimitMs = kTimeLast,
     .spawnsBosses = true},
};
// clang-format on

// Every row is filled: a time limit, and cores or bosses.
constexpr bool EveryStageHasALayout() {
  // A row left out of the array still exists, filled with zeros, so the zero time limit gives it
  // away. The number of listed cores is not compared with coreCount: keep the two equal by hand,
  // since a larger count would spawn the surplus at {0, 0}.
  for (const StageLayout& layout : kStageLayouts) {
    const bool hasWork = layout.coreCount > 0 || layout.spawnsBosses;
    // The upper bound on coreCount protects SpawnLayout, which indexes cores with it and makes no
    // check of its own.
    if (layout.timeLimitMs == 0 || !hasWork || layout.coreCount > kMaxStageCores)
      return false;
  }
  return true;
}
// Evaluated at compile time, so a row that breaks the rule stops the build instead of failing in
// play.
static_assert(EveryStageHasALayout());

// Row order matters: SpawnStageBosses stores row 0 in FirstBossSlot, row 1 in SecondBossSlot and
// row 2 in ThirdBossSlot. The two bounded bosses keep to separate halves, x 83 to 416 and x 583 to
// 916, which leaves a gap of 167 between them, and both may use the full z range.
constexpr StageBossSpawn kStageBosses[kStageBossCount] = {
    {.type = EntityType::MelonPanBoss, .position = {500, 166}, .heading = 180.0f},
    {.type = EntityType::BossFirst,
     .position = {250, 416},
     .heading = 0.0f,
     .arrivesOnlyIfSpawned = true,
     .hasBounds = true,
     .boundXMin = 83,
     .boundXMax = 416,
     .boundZMin = 0,
     .boundZMax = 1000},
    {.type = EntityType::BossFirst + 1,
     .position = {750, 416},
     .heading = 0.0f,
     .arrivesOnlyIfSpawned = true,
     .hasBounds = true,
     .boundXMin = 583,
     .boundXMax = 916,
     .boundZMin = 0,
     .boundZMax = 1000},
};

namespace {

constexpr float kGroundSize = 3000.0f;
constexpr float kClosedBannerHeight = 0.0f;  // percent: the START banner opens from a line

// The object may be left from an earlier stage, so it is removed before being built again under
// the same number. The image is applied after the build because it needs the new object.
void RebuildGround() {
  if (HasObject(kObjectGround)) {
    RemoveObject(kObjectGround);
  }
  BuildFlatObject(kObjectGround, kGroundSize, kGroundSize);
  ApplyImageToObject(kObjectGround, kImageGround);
}

// On the first stage there may be no player object yet, hence the test before the removal.
void RebuildPlayer() {
  if (HasObject(kObjectPlayer)) {
    RemoveObject(kObjectPlayer);
  }
  LoadPlayerModel();
}

// BannerProgress and the banner's height go back to zero together, so the opening starts from the
// state that is on screen. The CLEAR banner is hidden here in case the previous stage left it
// showing.
void RaiseStartBanner() {
  SetObjectHidden(kObjectClearBanner);
  SetObjectShown(kObjectStartBanner);
  BannerProgress = 0.0f;
  SetObjectScalePercent(kObjectStartBanner, kNaturalSizePercent, kClosedBannerHeight, kNaturalSizePercent);
}

void SpawnStageBosses() {
  // These two arrays tie row i of kStageBosses to its own slot and arrived globals, so their order
  // must match the table's.
  int* const bossSlots[kStageBossCount] = {&FirstBossSlot, &SecondBossSlot, &ThirdBossSlot};
  std::uint8_t* const arrived[kStageBossCount] = {&FirstBossArrived, &SecondBossArrived, &ThirdBossArrived};
  for (int i = 0; i < kStageBossCount; ++i) {
    const StageBossSpawn& boss = kStageBosses[i];
    // The result is stored even when the spawn failed, so a reader must check the slot before
    // using it as an index.
    const int slot = SpawnEntity(boss.type, boss.position.x, boss.position.z, boss.heading, 0);
    *bossSlots[i] = slot;
    const bool spawned = slot > 0;
    // If no spawn finds room, row 0 still gets its arrived flag, because arrivesOnlyIfSpawned is
    // false there, while rows 1 and 2 keep the value their flags had before.
    if (spawned || !boss.arrivesOnlyIfSpawned) {
      *arrived[i] = 1;
    }
    // Without the test on spawned, a failed spawn would have its bounds written to an entry that
    // is not this boss's.
    if (spawned && boss.hasBounds) {
      Entity& entity = EntityTable[slot];
      entity.boundXMin = boss.boundXMin;
      entity.boundXMax = boss.boundXMax;
      entity.boundZMin = boss.boundZMin;
      entity.boundZMax = boss.boundZMax;
    }
  }
}

// Expects the field to be cleared and the counters reset already, as StartStage does.
void SpawnLayout(const StageLayout& layout) {
  SpawnEntity(EntityType::Player, layout.playerStart.x, layout.playerStart.z, 0.0f, 0);
  for (int i = 0; i < layout.coreCount; ++i) {
    const int slot = SpawnEntity(EntityType::FortressCore, layout.cores[i].x, layout.cores[i].z, 0.0f, 0);
    // Index i is the core's position in the table row, so KeyFortressSlots keeps the row's order.
    // The bound on i keeps the write inside that array should the row list more cores.
    if (layout.keepsCoreSlots && i < kKeyFortressCount) {
      KeyFortressSlots[i] = slot;
    }
  }
  if (layout.spawnsBosses) {
    SpawnStageBosses();
  }
  // On stage 14 this gives 5 in the first loop and 10 in every later one; the cap does not grow
  // further with LoopCount.
  EnemyCap = LoopCount == 0 ? layout.enemyCapFirstLoop : layout.enemyCapLaterLoops;
  StageTimeLimit = layout.timeLimitMs;
}

}  // namespace

// Index 14 in loop 0 gives 14 + 0 + 1 = 15. Index 18 in loop 4 gives 18 + 80 + 1 = 99, and the
// next stage would be 100 but stays at 99.
int ShownStageNumber() {
  const int shown = StageIndex + kStagesPerLoop * LoopCount + 1;
  return shown < 0 ? 0 : shown > kShownStageMax ? kShownStageMax : shown;
}

// StageIndex, LoopCount and Score must have their final values before the call: the first two
// choose the row and the cap, and ResetStageState copies Score as the stage's starting score.
void StartStage() {
  KillAllEntities();
  SetObjectHidden(kObjectMelonPanItem);
  RebuildGround();
  RebuildPlayer();
  EraseEntityRecords();
  ResetEnemyCounters();
  ResetStageState();
  ResetStageBossesForStage();
  ResetStageEventsForStage();
  RaiseStartBanner();
  PreloadStageModels(StageIndex, true);
  // Guards the table access. With an index outside the range, EnemyCap and StageTimeLimit keep the
  // values of the stage before.
  if (StageIndex >= 0 && StageIndex < kStageCount) {
    SpawnLayout(kStageLayouts[StageIndex]);
  }
  // Must follow SpawnLayout, since ResetStageState has set FortressCount to 0 and the count is
  // only complete once the cores are spawned.
  InitialFortressCount = FortressCount;
  // Read after the preload and the spawns, so the time they take is not charged to the stage. The
  // cast to int is undone by ClockSince, which converts back to unsigned before subtracting.
  StageStartTime = static_cast<int>(GetGameTime());
  FreezeStageClock();
}
