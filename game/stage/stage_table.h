// The stage table (layouts of the twenty stage indices), the stage globals and the stage set-up.
#pragma once

#include <cstdint>

#include "game/entities/entity_table.h"
#include "game/state/game_state.h"

constexpr int kStageCount = kStagesPerLoop;
constexpr int kMaxStageCores = 10;  // fits the ten objects of each fortress pool
constexpr int kShownStageMax = 99;  // the panel shows at most two digits

struct StageLayout {
  FieldPosition playerStart;
  int coreCount;
  FieldPosition cores[kMaxStageCores];  // in spawn order, which is also slot order
  int enemyCapFirstLoop;                // EnemyCap while LoopCount is 0
  int enemyCapLaterLoops;               // EnemyCap afterwards
  int timeLimitMs;                      // StageTimeLimit
  bool keepsCoreSlots = false;          // the cores' slots go to KeyFortressSlots (stage 9)
  bool spawnsBosses = false;            // kStageBosses instead of cores (stage 19)
};

extern const StageLayout kStageLayouts[kStageCount];

// Bosses of a stage with spawnsBosses, in spawn order.
struct StageBossSpawn {
  int type;
  FieldPosition position;
  float heading;
  bool arrivesOnlyIfSpawned = false;  // else its arrived flag is set whatever the spawn gave
  bool hasBounds = false;             // patrol bounds, written when the spawn gave a slot above 0
  float boundXMin = 0, boundXMax = 0, boundZMin = 0, boundZMax = 0;
};
constexpr int kStageBossCount = 3;
extern const StageBossSpawn kStageBosses[kStageBossCount];

// StageIndex + 20 x LoopCount + 1, clamped to 0..99.
int ShownStageNumber();

// Sets up the stage of StageIndex: ends every entity, rebuilds ground and player, resets the
// stage's counters and flags, raises the START banner, preloads this stage's models, spawns the
// layout, and sets EnemyCap, StageTimeLimit, InitialFortressCount and StageStartTime.
// A StageIndex outside 0..19 spawns no layout.
void StartStage();
