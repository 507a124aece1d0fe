// Boss behaviours. Provisional: the tail only, until its concern completes it.
#include "game/boss.h"

bool UpdateBoss(int, float) { return true; }
bool UpdateBossPart(int, float) { return true; }
