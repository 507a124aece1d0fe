// Spawning into the entity table: the slot policy and what each type brings with it.
#pragma once

// Fills a record and returns its slot, or -1 with nothing changed when the type's pool has no
// hidden object, no slot 1..199 is free, or the type is outside 0..42 or is 9.
// Slot policy: the player (type 0) always takes slot 0 and object 2, whatever they hold; every
// other type takes the lowest free slot from 1. A parent is linked only when it is a slot
// 1..199. A core also spawns its six pods (each may fail alone) and counts a fortress; a beam
// link spawns the next link up to code 39. A caller that keeps the slot treats -1 as none.
int SpawnEntity(int type, float x, float z, float heading, int parent);
