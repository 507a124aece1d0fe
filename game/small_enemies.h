// Small-enemy behaviours: grunts and wingmen, scouts, leaders and their formations, grunts B and C.
#pragma once

// Each behaviour takes the entity's slot (1..199) and its heading at the start of its turn, in
// degrees, and answers whether the turn goes on into the common tail of the entity update.
bool UpdateGrunt(int slot, float startHeading);      // types 10 grunt and 15 wingman
bool UpdateScout(int slot, float startHeading);
bool UpdateLeader(int slot, float startHeading);
bool UpdateGruntB(int slot, float startHeading);     // types 13 grunt B and 14 grunt C
