// Enemy projectiles: bullets, the beam head and its segments, missiles.
#pragma once

// Each behaviour takes the entity's slot (1..199) and its heading at the start of its turn, in
// degrees, and answers whether the turn goes on into the common tail of the entity update.
bool UpdateBullet(int slot, float startHeading);
bool UpdateBeamHead(int slot, float startHeading);
bool UpdateBeamSegment(int slot, float startHeading);
bool UpdateMissile(int slot, float startHeading);
