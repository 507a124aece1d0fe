// Fortress behaviours: the core, its six launch pods and the wrecks they leave.
#pragma once

// Each behaviour takes the entity's slot (1..199) and its heading at the start of its turn, in
// degrees, and answers whether the turn goes on into the common tail of the entity update.
bool UpdateFortressCore(int slot, float startHeading);
bool UpdateFortressPod(int slot, float startHeading);
bool UpdateWreck(int slot, float startHeading);
