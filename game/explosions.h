// Explosions: the pool of 20 animated billboards and particle bursts, their start and their steps.
#pragma once

#include <cstdint>

constexpr int kExplosionPoolSize = 20;
constexpr int kExplosionBillboard = 0;      // kind: 17 pictures, two steps each
constexpr int kExplosionParticles = 1;      // kind: a yellow particle burst of 17 steps
constexpr int kExplosionNone = -1;          // StartExplosion found no free record
constexpr int kBillboardSteps = 34;         // steps a billboard explosion lasts
constexpr int kStepsPerBillboardFrame = 2;
constexpr int kParticleSteps = 17;          // steps a particle burst lasts
constexpr int kExplosionItemMark = 42;      // dropItem: a melon-pan item where it ends
constexpr float kBossExplosionDrop = 11.0f; // boss and boss-part explosions sit this much lower

// A record is free while `active` is clear; all are free at program start.
struct Explosion {
    std::uint8_t active;
    float x;            // field position, not wrapped
    float z;
    float height;       // third coordinate when placed
    int step;           // steps since the start
    int object;         // billboard object now shown; 251 + 17 x slot at the start of either kind
    int dropItem;       // 42: a melon-pan item where it ends; 0 nothing
    int kind;           // 0 animated billboard, 1 particle burst
};
extern Explosion ExplosionPool[kExplosionPoolSize];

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
