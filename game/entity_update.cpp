// The entity update: the per-type behaviour table, the walk over slots 1..199 and the common tail.
#include "game/entity_update.h"

#include <cstdint>

#include "game/boss.h"
#include "game/collision.h"
#include "game/enemy_projectiles.h"
#include "game/entity_table.h"
#include "game/entity_types.h"
#include "game/field_geometry.h"
#include "game/fortresses.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/loading.h"
#include "game/melon_pan_boss.h"
#include "game/resource_numbers.h"
#include "game/small_enemies.h"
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
  int code;                   // the row's own type code
  EntityBehaviour behaviour;  // nullptr: the common tail only
  bool runsDuringBlink;       // behaviour and model check run during the respawn blink
  CarriedMarker marker;
  ModelTurn turn;
};

constexpr EntityUpdateInfo Row(int code, EntityBehaviour behaviour) {
  return {.code = code,
          .behaviour = behaviour,
          .runsDuringBlink = false,
          .marker = CarriedMarker::None,
          .turn = ModelTurn::Heading};
}
constexpr EntityUpdateInfo BlinkProofRow(int code, EntityBehaviour behaviour) {
  EntityUpdateInfo row = Row(code, behaviour);
  row.runsDuringBlink = true;
  return row;
}
constexpr EntityUpdateInfo BossRow(int code) {
  EntityUpdateInfo row = Row(code, UpdateBoss);
  row.marker = CarriedMarker::BossCore;
  row.turn = ModelTurn::BossSpin;
  return row;
}

// Rows per type code: the one place where behaviours are bound to types.
constexpr EntityUpdateInfo kEntityUpdates[] = {
    Row(0, nullptr),               // player: never updated here
    BlinkProofRow(1, UpdateShot),  // player shot
    {.code = 2,
     .behaviour = UpdateFortressCore,
     .runsDuringBlink = false,
     .marker = CarriedMarker::FortressMarker,
     .turn = ModelTurn::Heading},  // fortress core
    Row(3, UpdateFortressPod),
    Row(4, UpdateFortressPod),
    Row(5, UpdateFortressPod),  // pods
    Row(6, UpdateFortressPod),
    Row(7, UpdateFortressPod),
    Row(8, UpdateFortressPod),
    BlinkProofRow(9, UpdateWreck),  // wreck
    Row(10, UpdateGrunt),           // grunt
    Row(11, UpdateScout),           // scout
    Row(12, UpdateLeader),          // leader
    Row(13, UpdateGruntB),          // grunt B
    Row(14, UpdateGruntB),          // grunt C
    Row(15, UpdateGrunt),           // wingman
    BossRow(16),
    BossRow(17),
    BossRow(18),  // bosses
    Row(19, UpdateBossPart),
    Row(20, UpdateBossPart),
    Row(21, UpdateBossPart),  // boss parts
    Row(22, UpdateBossPart),
    Row(23, UpdateBossPart),
    Row(24, UpdateBossPart),
    Row(25, UpdateBossPart),
    Row(26, UpdateBossPart),
    Row(27, UpdateBossPart),
    Row(28, UpdateBossPart),
    Row(29, UpdateBullet),    // enemy bullet
    Row(30, UpdateBeamHead),  // beam head
    Row(31, UpdateBeamSegment),
    Row(32, UpdateBeamSegment),
    Row(33, UpdateBeamSegment),  // beam
    Row(34, UpdateBeamSegment),
    Row(35, UpdateBeamSegment),
    Row(36, UpdateBeamSegment),
    Row(37, UpdateBeamSegment),
    Row(38, UpdateBeamSegment),
    Row(39, UpdateBeamSegment),
    Row(40, UpdateMissile),  // missile
    {.code = 41,
     .behaviour = UpdateMelonPanBoss,
     .runsDuringBlink = false,
     .marker = CarriedMarker::None,
     .turn = ModelTurn::BossSpin},  // melon-pan boss
    Row(42, nullptr),               // melon-pan item: the common tail only
};

constexpr bool UpdateRowsInCodeOrder() {
  for (int code = 0; code < EntityType::Count; ++code) {
    if (kEntityUpdates[code].code != code) {
      return false;
    }
  }
  return true;
}
static_assert(sizeof(kEntityUpdates) / sizeof(kEntityUpdates[0]) == EntityType::Count,
              "one update row per entity type code");
static_assert(UpdateRowsInCodeOrder(), "update rows are indexed by type code");

// Any other code gets the common tail only.
constexpr EntityUpdateInfo kTailOnly = Row(-1, nullptr);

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
  if (shot.work0 == 0 && static_cast<int>(GetObjectAnimFrame(shot.object)) >= kShotLoopFirstFrame) {
    LoopObjectAnimRange(shot.object, static_cast<float>(kShotLoopFirstFrame), static_cast<float>(kShotLoopLastFrame));
    shot.work0 = 1;
  }
  return true;
}
