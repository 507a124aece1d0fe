// Stage events and clear rules: bosses arriving during play, stage 19's timed grunts, and
// whether the stage is cleared or its last boss is dying.
#pragma once

// By boss type 16, 17: set when such a boss enters its death state, with its time.
extern int BossRespawnPending[2];
extern int BossDeathTime[2];            // ms of the game clock
extern int LastTimedSpawnTime;          // millisecond clock of the last timed-grunt check

// Once per stage frame, also while paused: the events of StageIndex. A boss arriving once per
// stage (indices 4, 9, 14) keeps its arrived flag and slot clear until a spawn finds room, so it
// is tried again each frame; a stage-19 return that finds no room is dropped.
void RunStageEvents();

// The stage's clear rule by StageIndex.
bool IsStageCleared();

// The stage's last boss is dying (enemies no longer hit the player).
bool IsBossDown();
