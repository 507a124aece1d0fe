// The entity update: one frame of every entity but the player, with its behaviour by type,
// the common tail (animation speed, heading, collision, hit flash) and the player shot.
#pragma once

// Walks slots 1..199 in ascending order, once per unpaused stage frame.
void UpdateEntities();
