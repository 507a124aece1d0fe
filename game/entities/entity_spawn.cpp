// Spawning: fills the lowest free slot from the type's spawn row, with the type's extras, its
// first animation state and its first placement.
#include "game/entities/entity_spawn.h"

#include <cstring>

#include "game/entities/entity_animation.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/entities/world_placement.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "platform/engine.h"

namespace {

constexpr int kSpawnAnimRate = 50;  // percent, the rate every new object starts with
constexpr int kMarkerTint[3] = {0, 0, 255};
constexpr int kBossCoreTint[3] = {255, 0, 0};
constexpr float kPlayerViewX = 0.0f;
constexpr float kPlayerViewY = 0.0f;

// The first hidden object of the type's pool, lowest number first; -1 when all are in use.
// The player takes object 2 without a test.
int TakePoolObject(const EntityTypeInfo& info) {
  if (info.tie == EntityTie::Player) {
    return info.poolFirst;
  }
  for (int i = 0; i < info.poolCount; ++i) {
    const int object = info.poolFirst + i * info.poolStride;
    if (!IsObjectShown(object)) {
      return object;
    }
  }
  return kSpawnFailed;
}

// Slot policy: the player owns slot 0; everyone else takes the lowest free slot 1..199.
int TakeSlot(const EntityTypeInfo& info) {
  if (info.tie == EntityTie::Player) {
    return kPlayerSlot;
  }
  for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
    if (!EntityTable[slot].active) {
      return slot;
    }
  }
  return kSpawnFailed;
}

void FillRecord(Entity& e, int type, int object, float x, float z, float heading, int parent) {
  const EntityTypeInfo& info = kEntityTypes[type];
  const int now = static_cast<int>(GetGameTime());
  e.active = 1;
  e.object = object;
  e.type = type;
  e.x = x;
  e.z = z;
  e.height = info.height;
  e.hp = info.hitPoints;
  e.maxHp = info.hitPoints;
  e.animSpeed = kSpawnAnimRate;
  e.parent = parent;
  e.transformed = 0;
  e.speed = LoopCount == 0 ? info.speed.firstLoop : info.speed.laterLoops;
  e.lastAttackTime = 0;
  e.phaseTime = now;
  e.fireTime = now;
  e.attackTime = now;
  e.heading = heading;
  e.work0 = e.work1 = e.work2 = e.work3 = e.work4 = e.work5 = 0;
  std::memset(e.children, 0, sizeof e.children);
  e.leader = kNoEntity;
  e.inFormation = 0;
  std::memset(e.arrivedFollowers, 0, sizeof e.arrivedFollowers);
  std::memset(e.slotPositions, 0, sizeof e.slotPositions);
  // A new leader starts with no followers bound and a new follower with no formation slot,
  // whatever the slot held before.
  std::memset(e.assignedFollowers, 0, sizeof e.assignedFollowers);
  e.formationSlot = 0;
  for (int i = 0; i < kTrailLength; ++i) {
    e.trailX[i] = x;
    e.trailZ[i] = z;
    e.trailHeading[i] = heading;
  }
  e.boundXMin = e.boundXMax = e.boundZMin = e.boundZMax = 0.0f;
}

void PlaySpawnSound(const EntityTypeInfo& info) {
  if (info.spawnSound == 0) {
    return;
  }
  if (info.spawnSoundLooped) {
    PlaySoundLooped(info.spawnSound);
  } else {
    PlaySoundOnce(info.spawnSound);
  }
}

// Type extras in their order: the player's view position; a core's marker, pods and count; a
// boss's core object; a beam link's sound and next link; then the living counter and the sound.
void SpawnTypeExtras(int slot) {
  Entity& e = EntityTable[slot];
  const EntityTypeInfo& info = kEntityTypes[e.type];
  switch (info.tie) {
    case EntityTie::Player:
      SetObjectPos(kObjectPlayer, kPlayerViewX, kPlayerViewY, kFieldHeight);
      break;
    case EntityTie::FortressCore: {
      const int marker = MarkerObject(e.object);
      SetObjectShown(marker);
      TintObject(marker, MakeOpaqueColour(kMarkerTint[0], kMarkerTint[1], kMarkerTint[2]));
      DisableObjectGhost(marker);
      const float x = e.x;
      const float z = e.z;
      for (int pod = EntityType::FortressPodFirst; pod <= EntityType::FortressPodLast; ++pod) {
        SpawnEntity(pod, x, z, 0.0f, slot);
      }
      ++FortressCount;
      break;
    }
    case EntityTie::Boss: {
      const int core = BossCoreObject(BossCopyOf(e.type));
      TintObject(core, MakeOpaqueColour(kBossCoreTint[0], kBossCoreTint[1], kBossCoreTint[2]));
      SetObjectShown(core);
      DisableObjectGhost(core);
      break;
    }
    case EntityTie::BeamLink:
      // The head's sound plays first; the links that follow play none.
      PlaySpawnSound(info);
      if (e.type < EntityType::BeamSegmentLast) {
        SpawnEntity(e.type + 1, e.x, e.z, e.heading, slot);
      }
      return;
    case EntityTie::None:
    case EntityTie::FortressPod:
    case EntityTie::BossPart:
    case EntityTie::Follower:
    case EntityTie::Leader:
      break;
  }
  if (int* counter = LivingCounterOf(info.counter)) {
    ++*counter;
  }
  PlaySpawnSound(info);
}

}  // namespace

int SpawnEntity(int type, float x, float z, float heading, int parent) {
  if (!IsValidEntityType(type) || kEntityTypes[type].poolCount == 0) {
    return kSpawnFailed;
  }
  const EntityTypeInfo& info = kEntityTypes[type];
  const int object = TakePoolObject(info);
  if (object == kSpawnFailed) {
    return kSpawnFailed;
  }
  const int slot = TakeSlot(info);
  if (slot == kSpawnFailed) {
    return kSpawnFailed;
  }
  Entity& e = EntityTable[slot];

  switch (info.tie) {
    case EntityTie::FortressPod: {
      const FieldOffset offset = kPodOffsets[type - EntityType::FortressPodFirst];
      x = WrapFieldCoordinate(x + offset.x);
      z = WrapFieldCoordinate(z + offset.z);
      if (IsLinkSlot(parent)) {
        EntityTable[parent].children[type - EntityType::FortressPodFirst] = slot;
      }
      break;
    }
    case EntityTie::BossPart: {
      const FieldOffset offset = kBossPartOffsets[type - EntityType::BossPartFirst];
      e.offsetX = offset.x;
      e.offsetZ = offset.z;
      if (IsLinkSlot(parent)) {
        EntityTable[parent].children[type - EntityType::BossPartFirst] = slot;
      }
      break;
    }
    case EntityTie::BeamLink:
      if (IsLinkSlot(parent)) {
        EntityTable[parent].children[0] = slot;
      }
      break;
    default:
      break;
  }

  FillRecord(e, type, object, x, z, heading, parent);
  SetObjectShown(object);
  DisableObjectGhost(object);
  SetObjectAnimRate(object, kSpawnAnimRate);
  SetObjectAngleZ(object, heading);
  e.animState = kNoAnimation;
  SetEntityAnimation(slot, AnimState::Idle);

  SpawnTypeExtras(slot);
  PlaceEntityObject(slot);
  return slot;
}
