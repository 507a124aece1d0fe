// Boss behaviours: the boss of types 16 to 18 and its ten parts.
#pragma once

#include "game/entities/entity_table.h"

// Work words of a boss.
// `work2`: 1 while an attack runs, 0 otherwise.
inline int& BossAttacking(Entity& boss) {
  return boss.work2;
}
// `work3`: launches made in the running attack, missiles or beams.
inline int& BossLaunchCount(Entity& boss) {
  return boss.work3;
}
// `work4`: 1 when the next attack plays the odd pieces, 0 the even ones; flips at each attack's end.
inline int& BossPlaysOddPieces(Entity& boss) {
  return boss.work4;
}

// Field offset of the current death blast from the dying boss's position, in field units;
// shared by every boss and kept between frames. 0 at program start.
extern int BossBlastOffsetX;
extern int BossBlastOffsetZ;
// Puts both back to their program-start value.
void ResetBossState();

// Each behaviour takes the entity's slot (1..199) and its heading at the start of its turn, in
// degrees, and answers whether the turn goes on into the common tail of the entity update.
// UpdateBoss answers false only after it has removed the boss; a slot outside 1..199 does nothing.
bool UpdateBoss(int slot, float startHeading);
// Rides on its parent boss at its offset turned by the parent's heading; always true.
bool UpdateBossPart(int slot, float startHeading);
