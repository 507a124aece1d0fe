// The explosion pool: 20 records of animated billboards and particle bursts, read by the
// explosions that run them and by the placement that shows them.
#pragma once

#include <cstdint>

constexpr int kExplosionPoolSize = 20;
constexpr int kExplosionBillboard = 0;  // kind: 17 pictures, two steps each
constexpr int kExplosionParticles = 1;  // kind: a yellow particle burst of 17 steps
constexpr int kExplosionNone = -1;      // StartExplosion found no free record
constexpr int kBillboardSteps = 34;     // steps a billboard explosion lasts
constexpr int kStepsPerBillboardFrame = 2;
constexpr int kParticleSteps = 17;           // steps a particle burst lasts
constexpr int kExplosionItemMark = 42;       // dropItem: a melon-pan item where it ends
constexpr float kBossExplosionDrop = 11.0f;  // boss and boss-part explosions sit this much lower

// A record is free while `active` is clear; all are free at program start.
struct Explosion {
  std::uint8_t active;
  float x;  // field position, not wrapped
  float z;
  float height;  // third coordinate when placed
  int step;      // steps since the start
  int object;    // billboard object now shown; 251 + 17 x slot at the start of either kind
  int dropItem;  // 42: a melon-pan item where it ends; 0 nothing
  int kind;      // 0 animated billboard, 1 particle burst
};
extern Explosion ExplosionPool[kExplosionPoolSize];
// Frees every record: the program-start state.
void ResetExplosionPool();
