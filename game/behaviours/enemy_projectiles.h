// Enemy projectiles: bullets, the beam head and its segments, missiles.
#pragma once

#include "game/entities/entity_table.h"

// `work1` of a missile: its launch mode 0..2, set by the boss that fires it; each step takes
// 0.3 off its launch speed.
inline int& MissileLaunchMode(Entity& missile) {
  return missile.work1;
}
inline int MissileLaunchMode(const Entity& missile) {
  return missile.work1;
}

// Each behaviour takes the entity's slot (1..199) and its heading at the start of its turn, in
// degrees (not used), and answers whether the turn goes on into the common tail of the entity
// update: no when the projectile was removed (KillEntity), or when a beam head has stopped
// (5000 to 5199 ms old) and stands without collision; yes otherwise.
// The shooter is whoever holds the `parent` slot at each call.
bool UpdateBullet(int slot, float startHeading);       // type 29
bool UpdateBeamHead(int slot, float startHeading);     // type 30
bool UpdateBeamSegment(int slot, float startHeading);  // types 31..39
bool UpdateMissile(int slot, float startHeading);      // type 40
