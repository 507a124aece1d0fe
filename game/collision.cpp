// Collision, damage and scoring. Provisional: no hits, until its concern completes it.
#include "game/collision.h"

void CollideEntity(int) {}
