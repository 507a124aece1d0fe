// Explosions: starting billboards and particle bursts in the pool, stepping them, the item they leave.
#include "game/behaviours/explosions.h"

#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/entities/field_geometry.h"
#include "game/state/resource_numbers.h"
#include "game/state/scene_state.h"
#include "platform/engine.h"

namespace {

static_assert(kExplosionPoolSize == kExplosionSlotCount, "one billboard set and emitter per record");
static_assert(kBillboardSteps == kExplosionFrameCount * kStepsPerBillboardFrame);

constexpr float kItemHeading = -10.0f;

// The particle burst: untextured yellow point sprites, launched along the turned +z axis.
constexpr int kParticleImage = 0;
constexpr int kParticleFlushCount = 10;
constexpr float kParticleSize = 20.0f;
constexpr float kParticleAngleX = 90.0f;
constexpr float kParticleAngleY = 180.0f;
constexpr float kParticleAngleZ = 0.0f;
constexpr int kParticleRed = 255;
constexpr int kParticleGreen = 255;
constexpr int kParticleBlue = 0;
constexpr float kParticleLaunchSpeed = 3.0f;
constexpr int kParticleSpawnCount = 7;
constexpr int kParticleLifetime = 100;
constexpr float kParticleGravity = 0.0f;
// Time step after step n: (32 - n) x 0.001, so 0.031 after the first step; 0.04 at the start.
constexpr float kParticleStartTimeStep = 0.04f;
constexpr int kParticleTimeStepBase = 32;
constexpr float kParticleTimeStepUnit = 0.001f;

// Whether an entity type's explosion can leave the item, and how much lower it sits.
struct ExplosionTypeInfo {
  bool marksItem;
  float drop;
};

constexpr ExplosionTypeInfo ExplosionInfoOf(int type) {
  switch (type) {
    case EntityType::Grunt:
    case EntityType::GruntB:
    case EntityType::Wingman:
    case EntityType::Missile:
      return {.marksItem = true, .drop = 0.0f};
    default:
      break;
  }
  const bool bossOrPart = type >= EntityType::BossFirst && type <= EntityType::BossPartLast;
  return {.marksItem = false, .drop = bossOrPart ? kBossExplosionDrop : 0.0f};
}

void StartParticleBurst(int emitter, float x, float z, float height) {
  CreateParticleEmitter(emitter, kParticleImage, kParticleFlushCount, kParticleSize);
  PlaceParticleEmitter(emitter, x, z, height);
  RotateParticleEmitter(emitter, kParticleAngleX, kParticleAngleY, kParticleAngleZ);
  SetParticleColour(emitter, kParticleRed, kParticleGreen, kParticleBlue);
  SetParticleLaunchSpeed(emitter, kParticleLaunchSpeed);
  SetParticleSpawnCount(emitter, kParticleSpawnCount);
  SetParticleTimeStep(emitter, kParticleStartTimeStep);
  SetParticleLifetime(emitter, kParticleLifetime);
  SetParticleGravity(emitter, kParticleGravity);
  ShowParticleEmitter(emitter);
}

// Frees the record; a marked one leaves the item, if its pool object is free, inside the field,
// but only in the stage scene: the scenes after it have cleared the items and take none.
void EndExplosion(Explosion& e) {
  e.active = 0;
  if (e.dropItem == kExplosionItemMark && SceneCode == SceneStage) {
    SpawnEntity(EntityType::MelonPanItem, WrapFieldCoordinate(e.x), WrapFieldCoordinate(e.z), kItemHeading, kNoEntity);
  }
}

void StepBillboard(int slot, Explosion& e) {
  SetObjectHidden(e.object);
  ++e.step;
  if (e.step >= kBillboardSteps) {
    EndExplosion(e);
    return;
  }
  e.object = BillboardObject(slot, e.step / kStepsPerBillboardFrame);
  SetObjectShown(e.object);
}

void StepParticleBurst(int slot, Explosion& e) {
  ++e.step;
  const int emitter = ExplosionEmitter(slot);
  SetParticleTimeStep(emitter, static_cast<float>(kParticleTimeStepBase - e.step) * kParticleTimeStepUnit);
  if (e.step >= kParticleSteps) {
    RemoveParticleEmitter(emitter);
    EndExplosion(e);
  }
}

}  // namespace

int StartExplosion(float x, float z, float height, int kind) {
  if (kind != kExplosionBillboard && kind != kExplosionParticles) {
    return kExplosionNone;
  }
  for (int slot = 0; slot < kExplosionPoolSize; ++slot) {
    Explosion& e = ExplosionPool[slot];
    if (e.active) {
      continue;
    }
    e = {.active = 1,
         .x = x,
         .z = z,
         .height = height,
         .step = 0,
         .object = BillboardObject(slot, 0),
         .dropItem = 0,
         .kind = kind};
    if (kind == kExplosionBillboard) {
      SetObjectShown(e.object);
    } else {
      StartParticleBurst(ExplosionEmitter(slot), x, z, height);
    }
    return slot;
  }
  return kExplosionNone;
}

void SpawnExplosionAt(int slot, float dx, float dz, int kind) {
  if (!IsValidSlot(slot) || !EntityTable[slot].active) {
    return;
  }
  const Entity& entity = EntityTable[slot];
  const ExplosionTypeInfo info = ExplosionInfoOf(entity.type);
  const int explosion = StartExplosion(entity.x + dx, entity.z + dz, entity.height - info.drop, kind);
  if (explosion != kExplosionNone && !IsObjectShown(kObjectMelonPanItem) && info.marksItem) {
    ExplosionPool[explosion].dropItem = kExplosionItemMark;
  }
}

void UpdateExplosions() {
  for (int slot = 0; slot < kExplosionPoolSize; ++slot) {
    Explosion& e = ExplosionPool[slot];
    if (!e.active) {
      continue;
    }
    if (e.kind == kExplosionParticles) {
      StepParticleBurst(slot, e);
    } else {
      StepBillboard(slot, e);
    }
  }
}
