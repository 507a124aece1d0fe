// The melon-pan boss: drifts down the field, fires four-bullet volleys from the second loop on,
// and fades, sinks and is removed when destroyed.
#include "game/behaviours/melon_pan_boss.h"

#include "game/behaviours/explosions.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_moves.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "platform/engine.h"

namespace {

constexpr float kDriftHeading = 180.0f;  // down the field
constexpr float kHeadingSnap = 30.0f;    // closer than this to 180 snaps to 180

constexpr std::uint32_t kVolleyIntervalMs = 3000;  // game clock
constexpr int kBulletsPerVolley = 4;
constexpr float kCrossVolley[kBulletsPerVolley] = {0.0f, 90.0f, 180.0f, 270.0f};       // odd volleys
constexpr float kDiagonalVolley[kBulletsPerVolley] = {45.0f, 135.0f, 225.0f, 315.0f};  // even volleys

constexpr int kFadeFirstFrame = 30;  // death animation frames 30..39 fade the body
constexpr float kFullPercent = 100.0f;
constexpr float kFadePerFrame = 10.0f;  // percent
constexpr int kSinkFirstFrame = 40;
constexpr int kSinkStepsPerExplosion = 30;
constexpr int kExplosionSpread = 40;  // offsets -20..20 on each axis
constexpr int kExplosionSpreadHalf = kExplosionSpread / 2;
constexpr int kSinkExplosionKind = 0;
constexpr float kSinkPerFrame = 0.1f;
constexpr float kRemovalHeight = 70.0f;  // placed third coordinate of its object

float RandomSpreadOffset() {
  return static_cast<float>(RandomUpTo(kExplosionSpread) - kExplosionSpreadHalf);
}

void FireVolleyIfDue(int slot) {
  Entity& boss = EntityTable[slot];
  if (LoopCount <= 0) {
    return;
  }
  const std::uint32_t now = GetGameTime();
  if (boss.hp <= 0 || ClockSince(now, boss.fireTime) < kVolleyIntervalMs) {
    return;
  }
  const float* headings = (MelonPanVolleyCount(boss) & 1) != 0 ? kCrossVolley : kDiagonalVolley;
  for (int i = 0; i < kBulletsPerVolley; ++i) {
    SpawnEntity(EntityType::Bullet, boss.x, boss.z, headings[i], slot);
  }
  ++MelonPanVolleyCount(boss);
  boss.fireTime = static_cast<int>(now);
}

// One frame of the death: still, then fading, then sinking with explosions. True once removed.
bool RunDeath(int slot) {
  Entity& boss = EntityTable[slot];
  boss.speed = 0.0f;
  DisableObjectGhost(boss.object);
  const int f = CurrentFrame(boss.object);
  if (f >= kSinkFirstFrame) {
    if (MelonPanSinkFrames(boss) % kSinkStepsPerExplosion == 0) {
      const float dz = RandomSpreadOffset();
      const float dx = RandomSpreadOffset();
      SpawnExplosionAt(slot, dx, dz, kSinkExplosionKind);
    }
    boss.height += kSinkPerFrame;
    if (GetObjectPosZ(boss.object) >= kRemovalHeight) {
      KillEntity(slot);
      return true;
    }
    ++MelonPanSinkFrames(boss);
  } else if (f >= kFadeFirstFrame) {
    SetObjectOpacity(boss.object, kFullPercent - kFadePerFrame * static_cast<float>(f - kFadeFirstFrame));
    MelonPanSinkFrames(boss) = 0;
  }
  return false;
}

}  // namespace

bool UpdateMelonPanBoss(int slot, float startHeading) {
  if (!IsLinkSlot(slot)) {
    return true;
  }
  Entity& boss = EntityTable[slot];

  float apart = AbsoluteValue(kDriftHeading - startHeading);
  if (apart > kHalfTurn) {
    apart = kFullTurn - apart;
  }
  boss.heading = apart >= kHeadingSnap ? startHeading : kDriftHeading;

  FireVolleyIfDue(slot);

  if (boss.animState == AnimState::Death && RunDeath(slot)) {
    return false;
  }

  MoveOrStand(slot, boss.heading);
  return true;
}
