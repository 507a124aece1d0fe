// The melon-pan boss. Provisional: the tail only, until its concern completes it.
#include "game/melon_pan_boss.h"

bool UpdateMelonPanBoss(int, float) { return true; }
