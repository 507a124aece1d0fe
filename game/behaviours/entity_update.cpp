// The entity update: the per-type behaviour table, the walk over slots 1..199 and the common tail.
#include "game/behaviours/entity_update.h"

#include <cstdint>

#include "game/behaviours/boss.h"
#include "game/behaviours/collision.h"
#include "game/behaviours/enemy_projectiles.h"
#include "game/behaviours/fortresses.h"
#include "game/behaviours/melon_pan_boss.h"
#include "game/behaviours/small_enemies.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_models.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"

namespace {

// The extra object an entity carries and spins: none, the fortress marker or the boss core.
enum class CarriedMarker : unsigned char { None, FortressMarker, BossCore };

// How the tail turns the entity's object about Z.
enum class ModelTurn : unsigned char {
  Heading,   // the object's Z angle is the entity's heading
  BossSpin,  // turns 0.2 degree a frame while the entity has hit points; left alone at 0
};

struct EntityUpdateInfo {
  int code;                             // the row's own type code
  EntityBehaviour behaviour = nullptr;  // nullptr: the common tail only
  bool runsDuringBlink = false;         // behaviour and model check run during the respawn blink
  CarriedMarker marker = CarriedMarker::None;
  ModelTurn turn = ModelTurn::Heading;
};

// Rows of the types that come in runs of codes.
constexpr EntityUpdateInfo PodUpdateRow(int code) {
  return {.code = code, .behaviour = UpdateFortressPod};
}
constexpr EntityUpdateInfo BossUpdateRow(int code) {
  return {.code = code, .behaviour = UpdateBoss, .marker = CarriedMarker::BossCore, .turn = ModelTurn::BossSpin};
}
constexpr EntityUpdateInfo BossPartUpdateRow(int code) {
  return {.code = code, .behaviour = UpdateBossPart};
}
constexpr EntityUpdateInfo BeamSegmentUpdateRow(int code) {
  return {.code = code, .behaviour = UpdateBeamSegment};
}

// Rows per type code: the one place where behaviours are bound to types.
constexpr auto kEntityUpdates = TableInCodeOrder<EntityUpdateInfo>(
    {
        // The player, never updated here, and its shot, which flies on during the respawn blink.
        {.code = EntityType::Player},
        {.code = EntityType::Shot, .behaviour = UpdateShot, .runsDuringBlink = true},
        // Fortresses: the core carries its marker (its pods: a run below); wrecks explode on during
        // the respawn blink.
        {.code = EntityType::FortressCore, .behaviour = UpdateFortressCore, .marker = CarriedMarker::FortressMarker},
        {.code = EntityType::Wreck, .behaviour = UpdateWreck, .runsDuringBlink = true},
        // Small enemies.
        {.code = EntityType::Grunt, .behaviour = UpdateGrunt},
        {.code = EntityType::Scout, .behaviour = UpdateScout},
        {.code = EntityType::Leader, .behaviour = UpdateLeader},
        {.code = EntityType::GruntB, .behaviour = UpdateGruntB},
        {.code = EntityType::GruntC, .behaviour = UpdateGruntB},
        {.code = EntityType::Wingman, .behaviour = UpdateGrunt},
        // (the bosses and their parts: runs below)
        // Enemy projectiles (the beam's segments: a run below).
        {.code = EntityType::Bullet, .behaviour = UpdateBullet},
        {.code = EntityType::BeamHead, .behaviour = UpdateBeamHead},
        {.code = EntityType::Missile, .behaviour = UpdateMissile},
        // The melon-pan boss spins its model; its item has the common tail only.
        {.code = EntityType::MelonPanBoss, .behaviour = UpdateMelonPanBoss, .turn = ModelTurn::BossSpin},
        {.code = EntityType::MelonPanItem},
    },
    {
        {EntityType::FortressPodFirst, EntityType::FortressPodLast, PodUpdateRow},
        {EntityType::BossFirst, EntityType::BossLast, BossUpdateRow},
        {EntityType::BossPartFirst, EntityType::BossPartLast, BossPartUpdateRow},
        {EntityType::BeamSegmentFirst, EntityType::BeamSegmentLast, BeamSegmentUpdateRow},
    });

// Any other code gets the common tail only.
constexpr EntityUpdateInfo kTailOnly = {.code = -1};

const EntityUpdateInfo& UpdateInfoOf(int type) {
  return IsValidEntityType(type) ? kEntityUpdates[type] : kTailOnly;
}

// The marker object the entity carries, or 0.
int MarkerObjectOf(const Entity& e, const EntityUpdateInfo& info) {
  switch (info.marker) {
    case CarriedMarker::FortressMarker:
      return MarkerObject(e.object);
    case CarriedMarker::BossCore:
      return BossCoreObject(BossCopyOf(e.type));
    case CarriedMarker::None:
      break;
  }
  return 0;
}

void SpinMarker(int marker) {
  SetObjectAngles(marker, WrapAngle360(GetObjectAngleX(marker) + kMarkerSpinPerFrame),
                  WrapAngle360(GetObjectAngleY(marker) + kMarkerSpinPerFrame),
                  WrapAngle360(GetObjectAngleZ(marker) + kMarkerSpinPerFrame));
}

void EndFlash(int object, int marker) {
  DisableObjectGhost(object);
  if (marker != 0) {
    DisableObjectGhost(marker);
  }
}

void RunCommonTail(int slot) {
  Entity& e = EntityTable[slot];
  if (!e.active) {
    return;  // a behaviour that removed its own entity: no test of a freed slot
  }
  const EntityUpdateInfo& info = UpdateInfoOf(e.type);
  SetAnimationSpeed(e.object, static_cast<float>(e.animSpeed));
  if (info.turn == ModelTurn::BossSpin) {
    if (e.hp > 0) {
      SetObjectAngleZ(e.object, WrapAngle360(GetObjectAngleZ(e.object) + kBossModelSpinPerFrame));
    }
  } else {
    SetObjectAngleZ(e.object, e.heading);
  }

  CollideEntity(slot);
  if (!e.active) {
    return;
  }

  if (e.flashOn) {
    const std::int32_t elapsed = SignedClockSince(GetGameTime(), e.flashTime);
    if (elapsed >= kHitFlashMs || elapsed < 0) {
      e.flashOn = 0;
      EndFlash(e.object, MarkerObjectOf(e, info));
    }
  } else {
    DisableObjectGhost(e.object);
  }
  if (!IsObjectShown(e.object)) {
    SetObjectShown(e.object);
  }
}

void UpdateSlot(int slot) {
  Entity& e = EntityTable[slot];
  const float startHeading = e.heading;
  const EntityUpdateInfo& info = UpdateInfoOf(e.type);

  const int marker = MarkerObjectOf(e, info);
  if (marker != 0) {
    SpinMarker(marker);
  }

  if (!RespawnBlink || info.runsDuringBlink) {
    EnsureEntityModel(e.object, e.type, e);
    if (info.behaviour != nullptr && !info.behaviour(slot, startHeading)) {
      return;
    }
  }
  RunCommonTail(slot);
}

}  // namespace

void UpdateEntities() {
  for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
    if (EntityTable[slot].active) {
      UpdateSlot(slot);
    }
  }
}

bool UpdateShot(int slot, float /*startHeading*/) {
  if (!IsLinkSlot(slot)) {
    return false;
  }
  Entity& shot = EntityTable[slot];
  if (TruncatedDistanceToPlayer(shot) > kShotRange) {
    KillEntity(slot);
    return false;
  }

  if (shot.speed > 0.0f) {
    const float x = WrapFieldCoordinate(MoveX(shot.x, shot.heading, shot.speed));
    const float z = WrapFieldCoordinate(MoveZ(shot.z, shot.heading, shot.speed));
    shot.x = x;
    shot.z = z;
  }

  // At or past frame 10: frame calls without an update (banners) may step over frame 10.
  if (ShotLooping(shot) == 0 && CurrentFrame(shot.object) >= kShotLoopFirstFrame) {
    LoopObjectAnimRange(shot.object, static_cast<float>(kShotLoopFirstFrame), static_cast<float>(kShotLoopLastFrame));
    ShotLooping(shot) = 1;
  }
  return true;
}
