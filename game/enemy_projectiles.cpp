// Enemy projectiles. Provisional: the tail only, until its concern completes it.
#include "game/enemy_projectiles.h"

bool UpdateBullet(int, float) { return true; }
bool UpdateBeamHead(int, float) { return true; }
bool UpdateBeamSegment(int, float) { return true; }
bool UpdateMissile(int, float) { return true; }
