// Collision, damage and scoring: one entity's hit test against the others.
#pragma once

// Tests the active entity in slot (0..199) against the entities its type collides with, and
// applies hits, damage, scores and pick-ups. Slots outside 0..199 or inactive do nothing.
void CollideEntity(int slot);
