// Small-enemy behaviours: grunts and wingmen, scouts, leaders and their formations, grunts B and C.
#pragma once

#include "game/entities/entity_table.h"

// Work words of a grunt B or C.
// `work0`: 1 while it backs off from the player after its shot, until 160 away.
inline int& GruntBBackingOff(Entity& grunt) {
  return grunt.work0;
}
// `work1`: 1 while it stands aiming, until its shot.
inline int& GruntBAiming(Entity& grunt) {
  return grunt.work1;
}
// `work2`: 1 from its stop until its back-off begins.
inline int& GruntBStopped(Entity& grunt) {
  return grunt.work2;
}

// Each behaviour takes the entity's slot (1..199) and its heading at the start of its turn, in
// degrees, and answers whether the turn goes on into the common tail of the entity update
// (always yes here; the heading is not used).
bool UpdateGrunt(int slot, float startHeading);  // types 10 grunt and 15 wingman
bool UpdateScout(int slot, float startHeading);
bool UpdateLeader(int slot, float startHeading);
bool UpdateGruntB(int slot, float startHeading);  // types 13 grunt B and 14 grunt C

// Field position of formation slot i (0..3) of the leader in slot `leader` (1..199): its offset
// for heading 0 turned by the leader's heading, plus the leader's position. Not wrapped: it may
// lie outside [0, 1000). Out-of-range arguments leave the outputs as they are.
void GetFormationSlot(int leader, int i, float* outX, float* outZ);

// Binds the first free grunt or wingman (active, not holding a slot, no leader), lowest slot
// first, to formation slot i (0..3) of the leader, unless that slot is already assigned or no
// free one exists. Out-of-range arguments do nothing.
void RecruitWingman(int leader, int i);
