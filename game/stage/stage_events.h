// Stage events: bosses arriving during play, stage 19's returning bosses and timed grunts.
#pragma once

#include <cstdint>

extern int LastTimedSpawnTime;  // millisecond clock of the last timed-grunt check

// The slots of stage 9's cores, in spawn order, whose wrecks bring its bosses: 0 at program
// start, cleared and written by StartStage.
constexpr int kKeyFortressCount = 4;
extern int KeyFortressSlots[kKeyFortressCount];

// Stage lifetime: the key fortress slots to 0.
void ResetStageEventsForStage();
// Program lifetime: every global above to its program-start value, 0.
void ResetStageEventsState();

// Once per stage frame, also while paused: the events of StageIndex. A boss arriving once per
// stage (indices 4, 9, 14) keeps its arrived flag and slot clear until a spawn finds room, so it
// is tried again each frame; a stage-19 return that finds no room is dropped.
void RunStageEvents();
