// The bosses of each stage: their slots and arrival flags, the death records of the returning
// bosses, and the stage's clear rule and whether its last boss is dying.
#pragma once

#include <cstdint>

#include "game/entities/entity_types.h"

// Stage indices with bosses: one boss at 4 and 14, two at 9, the melon-pan boss and the
// returning bosses at 19.
constexpr int kFirstBossStage = 4;
constexpr int kTwinBossStage = 9;
constexpr int kThirdBossStage = 14;
constexpr int kLastStage = 19;

constexpr int kSecondBossType = EntityType::BossFirst + 1;

// By boss type 16, 17: set when such a boss enters its death state, with its time. 0 at program
// start; the pending flags are cleared by StartStage too.
extern int BossRespawnPending[2];
extern int BossDeathTime[2];  // ms of the game clock

// Boss bookkeeping of the stage rules, 0 at program start and cleared by StartStage: the slot
// of each boss of the stage and whether it has arrived.
extern int FirstBossSlot;
extern int SecondBossSlot;
extern int ThirdBossSlot;
extern std::uint8_t FirstBossArrived;
extern std::uint8_t SecondBossArrived;
extern std::uint8_t ThirdBossArrived;

// Stage lifetime: the respawn flags and the boss bookkeeping to 0.
void ResetStageBossesForStage();
// Program lifetime: every global above to its program-start value, 0.
void ResetStageBossesState();

// The stage's clear rule by StageIndex.
bool IsStageCleared();

// The stage's last boss is dying (enemies no longer hit the player).
bool IsBossDown();
