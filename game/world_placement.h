// World placement: every object is placed relative to the player, at its nearest wrapped copy.
#pragma once

// Places every entity's object, the explosions and the ground around the player; once per
// stage frame, also while paused.
void PlaceWorldAroundPlayer();

// Places the object of the active entity in `slot` (0..199) in the view.
void PlaceEntityObject(int slot);
