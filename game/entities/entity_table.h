// The entity table: the 200 entity records, the living-enemy counters, removal and the beam chain kill.
#pragma once

#include <cstdint>

#include "game/entities/entity_types.h"

constexpr int kEntitySlotCount = 200;  // slot 0 is the player; 1..199 everything else
constexpr int kPlayerSlot = 0;
constexpr int kFirstSharedSlot = 1;
constexpr int kNoEntity = 0;      // in a link field: no entity
constexpr int kSpawnFailed = -1;  // SpawnEntity found no object or no slot
constexpr int kFormationSlotCount = 4;
constexpr int kTrailLength = 2;  // now (0) and one frame ago (1)

// Slots 0..199.
constexpr bool IsValidSlot(int slot) {
  return slot >= 0 && slot < kEntitySlotCount;
}
// Slots a link field may name: 1..199.
constexpr bool IsLinkSlot(int slot) {
  return slot >= kFirstSharedSlot && slot < kEntitySlotCount;
}

struct FieldPosition {
  float x;
  float z;
};

// Times are ms of the game clock; positions field units; headings degrees; links slots.
struct Entity {
  std::uint8_t active;       // the slot is in use
  float x;                   // 0..1000
  float z;                   // 0..1000
  float height;              // third coordinate when placed; -10 lies on the field
  int type;                  // EntityType code
  int object;                // engine 3D object from the type's pool
  int direction;             // player: last 8-way direction 1..8, 0 none
  int animState;             // animation state; -1 none
  std::uint8_t transformed;  // scout and boss: in the changed form
  int parent;                // pod: core; boss part: boss; beam link: previous link; shooter
  float heading;
  float speed;  // field units per frame
  int hp;
  int maxHp;
  int lastAttackTime;  // player: last shot; boss: end of its last attack
  int animSpeed;       // percent, re-applied every frame
  int children[kEntityChildCount];
  int phaseTime;
  int fireTime;
  int attackTime;
  // Work words: what each holds for a type is named by that type's owner (its header's
  // accessors); all 0 at spawn.
  int work0;
  int work1;
  int work2;
  int work3;
  int work4;
  int work5;
  std::uint8_t flashOn;  // hit flash (ghost drawing) on
  int flashTime;
  float offsetX;  // boss part: offset from the boss before turning
  float offsetZ;
  int leader;  // grunt or wingman: its formation leader
  int arrivedFollowers[kFormationSlotCount];
  int assignedFollowers[kFormationSlotCount];
  int formationSlot;  // grunt or wingman: 0..3
  FieldPosition slotPositions[kFormationSlotCount];
  std::uint8_t inFormation;  // follower: reached its slot; leader: formation complete
  float trailX[kTrailLength];
  float trailZ[kTrailLength];
  float trailHeading[kTrailLength];
  float boundXMin;  // boss patrol rectangle; in force while both x bounds are non-zero
  float boundXMax;
  float boundZMin;
  float boundZMax;
};

extern Entity EntityTable[kEntitySlotCount];

// Living enemies by type (wingmen are not counted), and the boss-destroyed flags; all 0 at
// program start and set to 0 again at every stage start.
extern int GruntCount;
extern int ScoutCount;
extern int LeaderCount;
extern int GruntBCount;
extern int BossDestroyed[kBossCount];  // by boss type - 16
extern int MelonPanBossDestroyed;

// Every record to all fields 0, its program-start value; no object or counter is touched.
void EraseEntityRecords();
// The counters and flags above to 0 (stage lifetime).
void ResetEnemyCounters();
// The records and the counters to their program-start values (program lifetime).
void ResetEntityTableState();

// The living-enemy counter of a spawn row's counter kind; null for LivingCounter::None.
int* LivingCounterOf(LivingCounter counter);

// Ends an entity by the game's rules: a beam link ends its whole chain; a boss or the
// melon-pan boss sets its destroyed flag (also on a free slot); then RemoveEntity.
// Slots outside 0..199 are ignored.
void KillEntity(int slot);

// Frees an active slot: hides its object, undoes its counters and links. A free slot, or one
// outside 0..199, is left alone. Every other field keeps its value.
void RemoveEntity(int slot);

// Removes the beam chain that `slot` belongs to, tail to head, and stops after the head: never
// the boss that fired it, nor another chain's link now in that boss's slot. Each walk stops
// after 200 steps.
void KillBeamChain(int slot);

// KillEntity on every slot 0..199.
void KillAllEntities();
