// The entity update: one frame of every entity but the player, with its behaviour by type,
// the common tail (animation speed, heading, collision, hit flash) and the player shot.
#pragma once

#include "game/entities/entity_table.h"

constexpr int kShotRange = 87;           // field units from the player; the distance is truncated
constexpr int kShotLoopFirstFrame = 10;  // the shot loops frames 10..29 once it reaches 10
constexpr int kShotLoopLastFrame = 29;
constexpr int kHitFlashMs = 200;                // ms of the game clock a hit flash lasts
constexpr float kMarkerSpinPerFrame = 4.0f;     // degrees about each axis
constexpr float kBossModelSpinPerFrame = 0.2f;  // degrees about Z while the boss has hit points

// `work0` of a player shot: 1 once its animation loops frames 10..29, 0 before.
inline int& ShotLooping(Entity& shot) {
  return shot.work0;
}

// A behaviour takes the entity's slot (1..199) and its heading at the start of its turn, in
// degrees, and answers whether the turn goes on into the common tail.
using EntityBehaviour = bool (*)(int slot, float startHeading);

// Walks slots 1..199 in ascending order, once per unpaused stage frame: for every active
// entity the marker spin, its type's behaviour (not during the respawn blink, except shots and
// wrecks) and the common tail. Entities spawned above the current slot run in the same frame.
void UpdateEntities();

// The player shot (type 1): removed when the truncated distance to the player is above 87
// (answers false); else flies `speed` along its heading with one wrap per axis, and switches
// its animation to the 10..29 loop once its frame reaches 10 (ShotLooping 0 -> 1); answers true.
bool UpdateShot(int slot, float startHeading);
