// Fortress behaviours: the core, its six launch pods and the wrecks they leave.
#pragma once

#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"

// What a pod has chosen to launch (its PodChosenLaunch).
namespace PodLaunch {
constexpr int None = 0;
constexpr int Grunt = 1;
constexpr int Formation = 2;
constexpr int Scout = 3;
constexpr int GruntB = 4;
}  // namespace PodLaunch

// Work words of a fortress core.
// `work0`: 1 from its opening until it fires, at frame 60.
inline int& CoreFirePending(Entity& core) {
  return core.work0;
}
inline int CoreFirePending(const Entity& core) {
  return core.work0;
}
// `work1`: 1 while its opening plays, until its loop starts.
inline int& CoreOpening(Entity& core) {
  return core.work1;
}
inline int CoreOpening(const Entity& core) {
  return core.work1;
}
// `work2`: volleys fired in the later loops; an even count fires the diagonal volley.
inline int& CoreVolleyCount(Entity& core) {
  return core.work2;
}
// `work3`: its animation frame at the previous update, in tenths (0 when it opens).
inline int& CorePreviousFrameTenths(Entity& core) {
  return core.work3;
}

// Work words of a fortress pod.
// `work0`: what it has chosen to launch, a PodLaunch code.
inline int& PodChosenLaunch(Entity& pod) {
  return pod.work0;
}
inline int PodChosenLaunch(const Entity& pod) {
  return pod.work0;
}
// `work3`: its launch counter, 0..5, advanced at every launch attempt.
inline int& PodLaunchCounter(Entity& pod) {
  return pod.work3;
}

// Work words of a wreck, all set by TurnIntoWreck.
// `work0`: the part it was, 0 the core, k pod k.
inline int& WreckPart(Entity& wreck) {
  return wreck.work0;
}
inline int WreckPart(const Entity& wreck) {
  return wreck.work0;
}
// `work1`: explosions made, 0..6.
inline int& WreckBlastsMade(Entity& wreck) {
  return wreck.work1;
}
// `work2`: 1 when its explosions run the pattern from its inner end.
inline int& WreckReversed(Entity& wreck) {
  return wreck.work2;
}
inline int WreckReversed(const Entity& wreck) {
  return wreck.work2;
}
// `work3`: 1 once a core wreck has been taken off FortressCount.
inline int& WreckTakenOffCount(Entity& wreck) {
  return wreck.work3;
}
inline int WreckTakenOffCount(const Entity& wreck) {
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

// Turns a fortress core or pod into a wreck in its own slot: its object gives way to the wreck
// model of the same pool position, and its wreck words start over (no explosion yet, counted
// in FortressCount), its explosion clock from `now` (ms of the game clock). `reversed` runs its
// explosion pattern from the inner end. Any other entity is left alone.
void TurnIntoWreck(Entity& part, int now, bool reversed);

// Offset from the wreck of explosion `blast` (0..5) of wreck part `part` (0..6), in field units;
// `reversed` runs the pattern from its inner end. Anything out of range gives (0, 0).
FieldOffset WreckBlastOffset(int part, int blast, bool reversed);
