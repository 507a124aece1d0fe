// Collision, damage and scoring: one entity's hit test against the others.
#pragma once

constexpr int kMelonPansForPower = 5;            // the fifth item taken arms the three-way shot
constexpr int kMelonPanPowerScore = 100;         // an item taken while the power is armed or on
constexpr int kMelonPanPowerExtensionMs = 5000;  // an item taken while the power is on

// Tests the active entity in slot (1..199) against the entities its type collides with and
// carries out at most one contact, the lowest candidate slot first: the melon-pan item taken by
// the player; or one hit point of damage with its flash and damage colour; or, at 0 hit points,
// the target's score and destruction by its type. A shot, bullet, beam or missile tester is
// used up by its contact. Contact: the wrapped distance, truncated, is at most the pair's hit
// radius. The player (slot 0) is never a tester; free slots and slots outside 1..199 do nothing.
void CollideEntity(int slot);
