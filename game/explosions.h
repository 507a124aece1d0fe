// Explosions: the pool of 20 animated billboards and particle bursts.
#pragma once

#include <cstdint>

constexpr int kExplosionPoolSize = 20;

struct Explosion {
    std::uint8_t active;
    float x;            // field position, not wrapped
    float z;
    float height;
    int step;           // steps since the start
    int object;         // billboard object now shown
    int dropItem;       // 42: a melon-pan item where it ends; 0 nothing
    int kind;           // 0 animated billboard, 1 particle burst
};
extern Explosion ExplosionPool[kExplosionPoolSize];

// Starts an explosion; returns its slot 0..19, or -1 when all are in use (nothing happens).
int StartExplosion(float x, float z, float height, int kind);

// Starts an explosion at the entity in `slot` plus (dx, dz), with the item mark its rule gives.
void SpawnExplosionAt(int slot, float dx, float dz, int kind);

// Advances every active explosion by one step.
void UpdateExplosions();
