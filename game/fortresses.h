// Fortress behaviours: the core, its six launch pods and the wrecks they leave.
#pragma once

#include "game/entity_table.h"
#include "game/entity_types.h"

// What a pod has chosen to launch (its work0).
namespace PodLaunch {
constexpr int None = 0;
constexpr int Grunt = 1;
constexpr int Formation = 2;
constexpr int Scout = 3;
constexpr int GruntB = 4;
}  // namespace PodLaunch

// `work3` of a fortress core: its animation frame at the previous update, in tenths (0 when it
// opens). `work3` of a core wreck: 1 once it has been taken off FortressCount. The second use
// starts from 0 only because the collision code (DestroyFortressPart) zeroes work3 when a core
// becomes a wreck.
inline int& CorePreviousFrameTenths(Entity& core) {
  return core.work3;
}
inline int& WreckTakenOffCount(Entity& wreck) {
  return wreck.work3;
}

constexpr int kWreckPartCount = 7;   // part 0 the core, parts 1..6 pod k
constexpr int kWreckBlastCount = 6;  // explosions of one wreck

// Each behaviour takes the entity's slot (1..199) and its heading at the start of its turn, in
// degrees, and answers whether the turn goes on into the common tail of the entity update
// (always yes here; the heading is not used).
bool UpdateFortressCore(int slot, float startHeading);
bool UpdateFortressPod(int slot, float startHeading);
bool UpdateWreck(int slot, float startHeading);

// Offset from the wreck of explosion `blast` (0..5) of wreck part `part` (0..6), in field units;
// `reversed` runs the pattern from its inner end. Anything out of range gives (0, 0).
FieldOffset WreckBlastOffset(int part, int blast, bool reversed);
