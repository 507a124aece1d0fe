// World placement: every object is placed relative to the player, at its nearest wrapped copy.
#include "game/entities/world_placement.h"

#include "game/entities/entity_animation.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/entities/explosion_pool.h"
#include "game/entities/field_geometry.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"

namespace {

// The ground plane's centre is the field's centre, this far beneath the field (scene units).
constexpr float kGroundHeight = 15.0f;

// Debris spheres of a boss: indices into its ten spheres, and the fixed scene offsets.
constexpr int kDebrisFollowingBoss = 2;  // spheres 0, 1 sit at the boss itself
constexpr int kDebrisRandomFirst = 2;    // spheres 2..6 take BossDebrisOffsets 0..4
constexpr int kDebrisFixedFirst = kDebrisRandomFirst + kBossDebrisPairCount;
constexpr float kFlyingDebrisHeight = -20.0f;

struct SceneOffset {
  float x;
  float y;
};
// Spheres 7, 8, 9, in scene axes.
constexpr SceneOffset kFixedDebrisOffsets[] = {
    {20.0f, -25.0f},
    {-20.0f, -15.0f},
    {15.0f, 25.0f},
};
static_assert(kDebrisFixedFirst + sizeof(kFixedDebrisOffsets) / sizeof(kFixedDebrisOffsets[0]) == kDebrisPerBoss,
              "every debris sphere has a place");

struct ScenePoint {
  float x;
  float y;
};

// Field (x, z) relative to the player: scene x runs with field x, scene y against field z.
ScenePoint ToScene(float x, float z) {
  const Entity& player = EntityTable[kPlayerSlot];
  // A coordinate spawned just off the field also lands on its nearest copy.
  return {NearestWrappedCopy(x, player.x) - player.x, player.z - NearestWrappedCopy(z, player.z)};
}

void PlaceBossExtras(int bossType, ScenePoint at, float height) {
  const int copy = BossCopyOf(bossType);
  for (int i = 0; i < kDebrisFollowingBoss; ++i) {
    SetObjectPos(DebrisObject(copy, i), at.x, at.y, height);
  }
  for (int pair = 0; pair < kBossDebrisPairCount; ++pair) {
    SetObjectPos(DebrisObject(copy, kDebrisRandomFirst + pair), at.x + BossDebrisOffsets[pair][0],
                 at.y + BossDebrisOffsets[pair][1], kFlyingDebrisHeight);
  }
  int index = kDebrisFixedFirst;
  for (const SceneOffset& offset : kFixedDebrisOffsets) {
    SetObjectPos(DebrisObject(copy, index), at.x + offset.x, at.y + offset.y, kFlyingDebrisHeight);
    ++index;
  }
  SetObjectPos(BossCoreObject(copy), at.x, at.y, height);
}

// Whether the entity is drawn at its parent's position: tied parts, not projectiles.
bool DrawnAtParent(const Entity& e) {
  return IsLinkSlot(e.parent) && !IsShotOrMissile(e.type);
}

void PlaceExplosion(int slot) {
  const Explosion& e = ExplosionPool[slot];
  const ScenePoint at = ToScene(e.x, e.z);
  if (e.kind == kExplosionParticles) {
    PlaceParticleEmitter(ExplosionEmitter(slot), at.x, at.y, e.height);
  } else if (e.kind == kExplosionBillboard) {
    SetObjectPos(e.object, at.x, at.y, e.height);
  }
}

}  // namespace

void PlaceWorldAroundPlayer() {
  const Entity& player = EntityTable[kPlayerSlot];
  SetObjectPos(kObjectGround, kFieldHalf - player.x, player.z - kFieldHalf, kGroundHeight);
  for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
    if (EntityTable[slot].active) {
      PlaceEntityObject(slot);
    }
  }
  for (int slot = 0; slot < kExplosionPoolSize; ++slot) {
    if (ExplosionPool[slot].active) {
      PlaceExplosion(slot);
    }
  }
}

void PlaceEntityObject(int slot) {
  if (!IsValidSlot(slot)) {
    return;
  }
  const Entity& e = EntityTable[slot];
  const Entity& source = DrawnAtParent(e) ? EntityTable[e.parent] : e;
  const ScenePoint at = ToScene(source.x, source.z);
  SetObjectPos(e.object, at.x, at.y, e.height);
  if (!IsValidEntityType(e.type)) {
    return;
  }
  switch (kEntityTypes[e.type].tie) {
    case EntityTie::Boss:
      PlaceBossExtras(e.type, at, e.height);
      break;
    case EntityTie::FortressCore:
      SetObjectPos(MarkerObject(e.object), at.x, at.y, e.height);
      break;
    default:
      break;
  }
}
