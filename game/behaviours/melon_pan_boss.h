// The melon-pan boss of the last stage layout.
#pragma once

#include "game/entities/entity_table.h"

// Work words of the melon-pan boss.
// `work1`: volleys fired; an odd count fires the cross volley, an even one the diagonal.
inline int& MelonPanVolleyCount(Entity& boss) {
  return boss.work1;
}
// `work5`: frames sunk since the sinking began; an explosion at every 30th.
inline int& MelonPanSinkFrames(Entity& boss) {
  return boss.work5;
}

// Takes the entity's slot (1..199) and its heading at the start of its turn, in degrees, and
// answers whether the turn goes on into the common tail of the entity update: false only after
// it has removed the boss. A slot outside 1..199 does nothing.
bool UpdateMelonPanBoss(int slot, float startHeading);
