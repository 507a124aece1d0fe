// The melon-pan boss of the last stage layout.
#pragma once

// Takes the entity's slot (1..199) and its heading at the start of its turn, in degrees, and
// answers whether the turn goes on into the common tail of the entity update: false only after
// it has removed the boss. A slot outside 1..199 does nothing.
bool UpdateMelonPanBoss(int slot, float startHeading);
