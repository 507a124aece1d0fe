// Explosions. Empty here; the explosions concern completes them.
#include "game/explosions.h"

Explosion ExplosionPool[kExplosionPoolSize] = {};

int StartExplosion(float /*x*/, float /*z*/, float /*height*/, int /*kind*/)
{
    return -1;
}

void SpawnExplosionAt(int /*slot*/, float /*dx*/, float /*dz*/, int /*kind*/)
{
}

void UpdateExplosions()
{
}
