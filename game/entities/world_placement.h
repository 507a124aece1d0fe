// World placement: every object is placed relative to the player, at its nearest wrapped copy.
#pragma once

// A field position (x, z) at height h is placed at scene (x - px, pz - z, h) for the player at
// (px, pz), after moving x and z each to the copy nearest the player when the axis difference
// is above 500 field units.

// Places the ground plane, the objects of every active entity of slots 1..199 and every active
// explosion around the player; once per stage frame, also while paused. The player's own
// object is left where its spawn put it.
void PlaceWorldAroundPlayer();

// Places the object of the entity in `slot` (0..199; others are ignored): tied parts (a parent
// 1..199, not a projectile) at their parent's position, a boss with its core and debris
// spheres, a fortress core with its marker.
void PlaceEntityObject(int slot);
