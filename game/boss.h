// Boss behaviours: the boss of types 16 to 18 and its ten parts.
#pragma once

// Each behaviour takes the entity's slot (1..199) and its heading at the start of its turn, in
// degrees, and answers whether the turn goes on into the common tail of the entity update.
bool UpdateBoss(int slot, float startHeading);
bool UpdateBossPart(int slot, float startHeading);
