// The explosion pool's records.
#include "game/explosion_pool.h"

Explosion ExplosionPool[kExplosionPoolSize] = {};
