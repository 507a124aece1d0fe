// Moves the behaviours share: stepping along a heading or standing, facing the player, the
// player's presence.
#pragma once

struct Entity;

// True while the player's slot (0) is in use.
bool PlayerPresent();

// The player's bearing from the entity (slot 0, active or not), or the entity's own heading when
// its truncated distance to the player is below 1.
float PlayerBearingOrHeading(const Entity& e);

// At a speed above 0, moves the entity in `slot` by its speed along `angle` (degrees), one wrap
// per axis, asks for the moving state and answers true; otherwise leaves it where it stands and
// answers false. A slot outside 0..199 does nothing.
bool MoveAlong(int slot, float angle);

// MoveAlong, or the idle state when the entity stands.
void MoveOrStand(int slot, float angle);
