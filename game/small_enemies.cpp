// Small-enemy behaviours. Provisional: the tail only, until its concern completes it.
#include "game/small_enemies.h"

bool UpdateGrunt(int, float) { return true; }
bool UpdateScout(int, float) { return true; }
bool UpdateLeader(int, float) { return true; }
bool UpdateGruntB(int, float) { return true; }
