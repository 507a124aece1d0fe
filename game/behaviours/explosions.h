// Explosions: the pool of 20 animated billboards and particle bursts, their start and their steps.
#pragma once

#include "game/entities/explosion_pool.h"

// Starts an explosion of kind 0 or 1 in the lowest free record and returns its slot 0..19; -1
// when all are in use or the kind is unknown (then nothing happens). Kind 0 shows its first
// billboard frame; kind 1 creates particle emitter slot + 1.
int StartExplosion(float x, float z, float height, int kind);

// Starts an explosion at the active entity in `slot` (0..199) plus (dx, dz), unwrapped; a boss or
// boss part's explosion sits 11 lower. A grunt, grunt B, wingman or missile's explosion gets
// the item mark while no melon-pan item is on the field. Free or out-of-range slots do nothing.
void SpawnExplosionAt(int slot, float dx, float dz, int kind);

// Advances every active explosion by one step, slots 0..19 in order; an explosion that ends
// frees its record and, when marked and the stage scene (0) runs, spawns a melon-pan item at
// its position (wrapped into the field) with heading -10.
void UpdateExplosions();
