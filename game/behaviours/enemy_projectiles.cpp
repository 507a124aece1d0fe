// Enemy projectiles: straight or homing bullets, the steering beam with its trailing links, missiles.
#include "game/behaviours/enemy_projectiles.h"

#include <cstdint>

#include "game/behaviours/explosions.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_moves.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "platform/engine.h"

namespace {

constexpr int kTrailNow = 0;
constexpr int kTrailPrevious = 1;

// Bullet.
constexpr std::uint32_t kBulletLifeMs = 5000;
constexpr std::uint32_t kMelonPanBossBulletLifeMs = 2500;
constexpr float kBulletTurnStep = 1.0f;

// Beam head.
constexpr std::uint32_t kBeamEndMs = 5200;      // the whole chain is removed
constexpr std::uint32_t kBeamStopMs = 5000;     // the head stands still
constexpr std::uint32_t kBeamStraightMs = 500;  // no steering up to and including this age
constexpr float kBeamTurnStep = 2.5f;

// Missile.
constexpr std::uint32_t kBossMissileLifeMs = 10000;
constexpr std::int32_t kMissileBrakeEndMs = 500;
constexpr std::int32_t kMissileRestEndMs = 600;
constexpr std::int32_t kMissileAccelerationEndMs = 1100;
constexpr float kMissileRampMs = 500.0f;  // brake and acceleration each take this long
constexpr float kQuarterTurn = 90.0f;
constexpr float kMissileLaunchSpeed = 2.5f;  // mode 0; each mode step takes 0.3 off
constexpr float kMissileLaunchSpeedPerMode = 0.3f;
constexpr float kMissileBoostSpeed = 1.5f;
constexpr float kMissileCruiseSpeed = 1.2f;
constexpr float kPlainMissileSpeed = 1.5f;
constexpr float kMissileTurnStep = 1.0f;
constexpr int kMissileLaunchAnimSpeed = 100;  // percent, up to 600 ms
constexpr int kMissileFlightAnimSpeed = 50;

// The type in the shooter's slot now, whoever holds it; -1 for a slot outside 0..199.
int ShooterType(const Entity& e) {
  return IsValidSlot(e.parent) ? EntityTable[e.parent].type : -1;
}

// Turns toward the player by at most `step`; keeps the heading below 1.0 from the player or
// while the player is absent.
float HomeOnPlayer(const Entity& e, float step) {
  if (!PlayerPresent()) {
    return e.heading;
  }
  return TurnToward(e.heading, PlayerBearingOrHeading(e), step, nullptr);
}

void AdvanceTrail(Entity& e) {
  e.trailX[kTrailPrevious] = e.trailX[kTrailNow];
  e.trailZ[kTrailPrevious] = e.trailZ[kTrailNow];
  e.trailHeading[kTrailPrevious] = e.trailHeading[kTrailNow];
  e.trailX[kTrailNow] = e.x;
  e.trailZ[kTrailNow] = e.z;
  e.trailHeading[kTrailNow] = e.heading;
}

bool IsBossMissile(const Entity& e) {
  return IsBoss(ShooterType(e));
}

// Speed, steering and animation speed of a boss missile at `age` ms; answers whether it homes.
bool ApplyBossMissileProfile(Entity& e, std::int32_t age) {
  const float ageMs = static_cast<float>(age);
  if (age <= kMissileBrakeEndMs) {
    const float launch = kMissileLaunchSpeed - kMissileLaunchSpeedPerMode * static_cast<float>(MissileLaunchMode(e));
    e.speed = (1.0f - SinDegrees(ageMs * kQuarterTurn / kMissileRampMs)) * launch;
    e.animSpeed = kMissileLaunchAnimSpeed;
    return false;
  }
  if (age <= kMissileRestEndMs) {
    e.speed = 0.0f;
    e.animSpeed = kMissileLaunchAnimSpeed;
    return false;
  }
  e.animSpeed = kMissileFlightAnimSpeed;
  if (age < kMissileAccelerationEndMs) {
    const float sinceRest = ageMs - static_cast<float>(kMissileRestEndMs);
    e.speed = kMissileBoostSpeed * SinDegrees(sinceRest * kQuarterTurn / kMissileRampMs);
    return false;
  }
  e.speed = kMissileCruiseSpeed;
  return true;
}

}  // namespace

bool UpdateBullet(int slot, float /*startHeading*/) {
  Entity& e = EntityTable[slot];
  const int shooter = ShooterType(e);
  const std::uint32_t life = shooter == EntityType::MelonPanBoss ? kMelonPanBossBulletLifeMs : kBulletLifeMs;
  if (ClockSince(GetGameTime(), e.phaseTime) >= life) {
    SpawnExplosionAt(slot, 0.0f, 0.0f, kExplosionParticles);
    KillEntity(slot);
    return false;
  }
  const bool straight = shooter == EntityType::GruntB || shooter == EntityType::MelonPanBoss;
  e.heading = straight ? e.heading : HomeOnPlayer(e, kBulletTurnStep);
  MoveOrStand(slot, e.heading);
  return true;
}

bool UpdateBeamHead(int slot, float /*startHeading*/) {
  Entity& e = EntityTable[slot];
  const std::uint32_t age = ClockSince(GetGameTime(), e.phaseTime);
  if (age >= kBeamEndMs) {
    KillEntity(slot);
    return false;
  }
  if (age >= kBeamStopMs) {
    e.speed = 0.0f;
    return false;
  }
  AdvanceTrail(e);
  if (age > kBeamStraightMs) {
    e.heading = HomeOnPlayer(e, kBeamTurnStep);
  }
  MoveOrStand(slot, e.heading);
  return true;
}

bool UpdateBeamSegment(int slot, float /*startHeading*/) {
  Entity& e = EntityTable[slot];
  AdvanceTrail(e);
  if (IsLinkSlot(e.parent) && EntityTable[e.parent].active && IsBeamLink(EntityTable[e.parent].type)) {
    const Entity& previous = EntityTable[e.parent];
    e.x = WrapFieldCoordinate(previous.trailX[kTrailPrevious]);
    e.z = WrapFieldCoordinate(previous.trailZ[kTrailPrevious]);
    e.heading = previous.trailHeading[kTrailPrevious];
  }
  SetEntityAnimation(slot, AnimState::Move);
  return true;
}

bool UpdateMissile(int slot, float /*startHeading*/) {
  const std::uint32_t now = GetGameTime();
  Entity& e = EntityTable[slot];
  const bool boss = IsBossMissile(e);
  if (boss && ClockSince(now, e.phaseTime) >= kBossMissileLifeMs) {
    SpawnExplosionAt(slot, 0.0f, 0.0f, kExplosionBillboard);
    KillEntity(slot);
    return false;
  }
  float target = HomeOnPlayer(e, kMissileTurnStep);
  const std::int32_t age = SignedClockSince(now, e.phaseTime);
  if (age < 0) {
    e.phaseTime = static_cast<int>(now);
  }
  if (boss) {
    if (!ApplyBossMissileProfile(e, age)) {
      target = e.heading;
    }
  } else {
    e.speed = kPlainMissileSpeed;
  }
  e.heading = target;
  if (e.speed > 0.0f) {
    const bool launching = boss && age <= kMissileRestEndMs;
    const float angle = launching ? WrapAngle360(e.heading - kQuarterTurn) : e.heading;
    MoveOrStand(slot, angle);
  }
  return true;
}
