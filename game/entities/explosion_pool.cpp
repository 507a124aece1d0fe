// The explosion pool's records.
#include "game/entities/explosion_pool.h"

#include <algorithm>
#include <iterator>

// Owns the explosion records and frees them all by overwriting with zeroed ones.
Explosion ExplosionPool[kExplosionPoolSize];

void ResetExplosionPool() {
  std::fill(std::begin(ExplosionPool), std::end(ExplosionPool), Explosion{});
}
