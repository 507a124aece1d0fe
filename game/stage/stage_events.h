// Stage events and clear rules: bosses arriving during play, stage 19's timed grunts, and
// whether the stage is cleared or its last boss is dying.
#pragma once

#include <cstdint>

// By boss type 16, 17: set when such a boss enters its death state, with its time. 0 at program
// start; the pending flags are cleared by StartStage too.
extern int BossRespawnPending[2];
extern int BossDeathTime[2];    // ms of the game clock
extern int LastTimedSpawnTime;  // millisecond clock of the last timed-grunt check

// The slots of stage 9's cores, in spawn order, whose wrecks bring its bosses: 0 at program
// start, cleared and written by StartStage.
constexpr int kKeyFortressCount = 4;
extern int KeyFortressSlots[kKeyFortressCount];

// Boss bookkeeping of the stage rules, 0 at program start and cleared by StartStage: the slot
// of each boss of the stage and whether it has arrived.
extern int FirstBossSlot;
extern int SecondBossSlot;
extern int ThirdBossSlot;
extern std::uint8_t FirstBossArrived;
extern std::uint8_t SecondBossArrived;
extern std::uint8_t ThirdBossArrived;

// Stage lifetime: the respawn flags, the key fortress slots and the boss bookkeeping to 0.
void ResetStageEventsForStage();
// Program lifetime: every global above to its program-start value, 0.
void ResetStageEventsState();

// Once per stage frame, also while paused: the events of StageIndex. A boss arriving once per
// stage (indices 4, 9, 14) keeps its arrived flag and slot clear until a spawn finds room, so it
// is tried again each frame; a stage-19 return that finds no room is dropped.
void RunStageEvents();

// The stage's clear rule by StageIndex.
bool IsStageCleared();

// The stage's last boss is dying (enemies no longer hit the player).
bool IsBossDown();
