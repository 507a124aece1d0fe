// The entity table: removal, the living counters and the beam chain kill.
#include "game/entities/entity_table.h"

#include <algorithm>
#include <iterator>

#include "platform/engine.h"

// Holds the entity records and living counters and takes entities out of play. KillEntity applies
// the game rules first: beam links go through KillBeamChain and bosses raise their flag, then
// RemoveEntity hides the object, frees the slot and undoes counters and links. Records refer to
// each other by slot number, and removal leaves most fields in place, so links can outlive the
// entity they named.
Entity EntityTable[kEntitySlotCount];

int GruntCount;
int ScoutCount;
int LeaderCount;
int GruntBCount;
int BossDestroyed[kBossCount];
int MelonPanBossDestroyed;

void EraseEntityRecords() {
  std::fill(std::begin(EntityTable), std::end(EntityTable), Entity{});
}

void ResetEnemyCounters() {
  GruntCount = 0;
  ScoutCount = 0;
  LeaderCount = 0;
  GruntBCount = 0;
  std::fill(std::begin(BossDestroyed), std::end(BossDestroyed), 0);
  MelonPanBossDestroyed = 0;
}

void ResetEntityTableState() {
  EraseEntityRecords();
  ResetEnemyCounters();
}

namespace {

constexpr int kMaxChainSteps = kEntitySlotCount;  // no chain is longer than the table

// Clears the leader's entries for this follower; only entries that name it.
void UnlinkFromLeader(int slot) {
  const Entity& follower = EntityTable[slot];
  const int fs = follower.formationSlot;
  // Leader 0 means none and fails IsLinkSlot; the range test on fs keeps the array indexing below
  // in bounds.
  if (!IsLinkSlot(follower.leader) || fs < 0 || fs >= kFormationSlotCount) {
    return;
  }
  Entity& leader = EntityTable[follower.leader];
  // The leader's slot may have been refilled since, so an entry is cleared only while it still
  // names this follower.
  if (leader.arrivedFollowers[fs] == slot) {
    leader.arrivedFollowers[fs] = kNoEntity;
  }
  if (leader.assignedFollowers[fs] == slot) {
    leader.assignedFollowers[fs] = kNoEntity;
  }
}

// Frees the followers that have reached their slots; followers only assigned stay linked.
void ReleaseArrivedFollowers(int slot) {
  for (int follower : EntityTable[slot].arrivedFollowers) {
    // The back link must agree, or the slot now belongs to some other entity.
    if (IsLinkSlot(follower) && EntityTable[follower].leader == slot) {
      EntityTable[follower].leader = kNoEntity;
      EntityTable[follower].inFormation = 0;
    }
  }
}

}  // namespace

int* LivingCounterOf(LivingCounter counter) {
  switch (counter) {
    case LivingCounter::Grunt:
      return &GruntCount;
    case LivingCounter::Scout:
      return &ScoutCount;
    case LivingCounter::Leader:
      return &LeaderCount;
    case LivingCounter::GruntB:
      return &GruntBCount;
    case LivingCounter::None:
      break;
  }
  return nullptr;
}

void KillEntity(int slot) {
  if (!IsValidSlot(slot)) {
    return;
  }
  const int type = EntityTable[slot].type;
  if (IsBeamLink(type)) {
    KillBeamChain(slot);
    return;
  }
  if (IsBoss(type)) {
    BossDestroyed[type - EntityType::BossFirst] = 1;
  } else if (type == EntityType::MelonPanBoss) {
    MelonPanBossDestroyed = 1;
  }
  RemoveEntity(slot);
}

void RemoveEntity(int slot) {
  // The active test makes a second removal harmless: the counter below drops once per spawn.
  if (!IsValidSlot(slot) || !EntityTable[slot].active) {
    return;
  }
  Entity& e = EntityTable[slot];
  e.animSpeed = 0;
  StopObjectAnim(e.object);
  // Type, object and link fields stay set, and the tie cases below still read them.
  e.active = 0;
  DisableObjectGhost(e.object);
  SetObjectHidden(e.object);

  if (!IsValidEntityType(e.type)) {
    return;
  }
  const EntityTypeInfo& info = kEntityTypes[e.type];
  if (int* counter = LivingCounterOf(info.counter)) {
    --*counter;
  }
  switch (info.tie) {
    case EntityTie::Follower:
      UnlinkFromLeader(slot);
      break;
    case EntityTie::Leader:
      ReleaseArrivedFollowers(slot);
      break;
    case EntityTie::FortressCore: {
      const int marker = MarkerObject(e.object);
      StopObjectAnim(marker);
      SetObjectHidden(marker);
      break;
    }
    case EntityTie::Boss: {
      // Type 17 gives copy 2, which selects that boss's own debris and core.
      const int copy = BossCopyOf(e.type);
      for (int i = 0; i < kDebrisPerBoss; ++i) {
        SetObjectHidden(DebrisObject(copy, i));
      }
      SetObjectHidden(BossCoreObject(copy));
      break;
    }
    default:
      break;
  }
}

void KillBeamChain(int slot) {
  if (!IsValidSlot(slot)) {
    return;
  }
  int link = slot;
  // Walks down to the tail first, then back up through parents. With the head in slot 5 and
  // segments in 6 and 7, a call on 6 removes 7, 6, 5. The step limit ends a walk whose links form
  // a loop.
  for (int steps = 0; steps < kMaxChainSteps && IsLinkSlot(EntityTable[link].children[0]); ++steps) {
    link = EntityTable[link].children[0];
  }
  for (int steps = 0; steps < kMaxChainSteps && IsBeamLink(EntityTable[link].type); ++steps) {
    const int parent = EntityTable[link].parent;
    const bool head = EntityTable[link].type == EntityType::BeamHead;
    RemoveEntity(link);
    if (head || !IsLinkSlot(parent)) {
      break;  // the head's parent is the shooter's slot, whatever holds it now
    }
    link = parent;
  }
}

void KillAllEntities() {
  for (int slot = 0; slot < kEntitySlotCount; ++slot) {
    // Links already removed with their chain are met again here, and RemoveEntity skips them as
    // inactive.
    KillEntity(slot);
  }
}
