// Fortress behaviours. Provisional: the tail only, until its concern completes it.
#include "game/fortresses.h"

bool UpdateFortressCore(int, float) { return true; }
bool UpdateFortressPod(int, float) { return true; }
bool UpdateWreck(int, float) { return true; }
