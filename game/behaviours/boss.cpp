// Boss behaviours: chase, change of form, missile and beam attacks, death sequence; boss parts.
#include "game/behaviours/boss.h"

#include "game/behaviours/enemy_projectiles.h"
#include "game/behaviours/explosions.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_moves.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

int BossBlastOffsetX;
int BossBlastOffsetZ;

void ResetBossState() {
  BossBlastOffsetX = 0;
  BossBlastOffsetZ = 0;
}

namespace {

// Chase and attack.
constexpr float kTurnStep = 0.5f;          // degrees per frame toward the player
constexpr int kAttackRange = 150;          // whole field units to the player slot
constexpr int kAttackIntervalMs = 5000;    // game clock, from the end of the last attack
constexpr float kSpeedAfterChange = 0.5f;  // units per frame
constexpr float kSpeedAfterAttack = 0.35f;

// Change of form: the hit points are judged in quarters of maxHp.
constexpr int kHpQuarters = 4;
constexpr int kChangeQuarterFirst = 2;  // normal form changes at quarters 2 and 0
constexpr int kChangeQuarterLast = 0;
constexpr int kChangeBackQuarter = 1;  // the changed form returns at quarter 1
constexpr int kChangeInEndFrame = 390;
constexpr int kChangeBackEndFrame = 859;

// Attack pieces: piece k of 0..7 ends at frame base + 20 (k + 1).
constexpr int kPieceFrames = 20;
constexpr int kMissilePieceBase = 100;  // normal form
constexpr int kBeamPieceBase = 500;     // changed form
constexpr int kPieceCount = AnimState::BossAttackLast - AnimState::BossAttackFirst + 1;
constexpr int kLastPiecePair = AnimState::BossAttackLast - 1;  // states 13 and 14 end the attack
constexpr int kNextPieceStep = 2;
constexpr float kPieceSpread = 45.0f;  // degrees between the base directions of pieces
constexpr float kPieceBaseTurn = 22.5f;
constexpr float kQuarterTurn = 90.0f;
constexpr float kPieceBaseTrim = 3.5f;

struct MissileLaunch {
  int frameOffset;  // (f - 100) mod 20
  int mode;         // the missile's MissileLaunchMode
  float distance;   // from the boss along the base direction
};
constexpr int kMissilesPerWave = 3;
constexpr MissileLaunch kMissileWave[kMissilesPerWave] = {
    {.frameOffset = 6, .mode = 2, .distance = 30.0f},
    {.frameOffset = 8, .mode = 1, .distance = 40.0f},
    {.frameOffset = 10, .mode = 0, .distance = 50.0f},
};
constexpr float kMissileHeadingTurn = 90.0f;

constexpr int kBeamFirstFrameOffset = 8;  // (f - 500) mod 20 from which the beam goes
constexpr float kBeamStartDistance = 5.0f;
constexpr int kBeamReversedFromPiece = 4;  // pieces 4..7 start behind the model
constexpr float kBeamReachEven = 55.0f;
constexpr float kBeamReachOdd = 49.0f;

// Death sequence, by the integer frame of the death animation (670..790).
constexpr int kDeathFirstFrame = 670;
constexpr int kDeathLastFrame = 790;
constexpr int kBlastPeriod = 10;      // a new blast offset every 10 frames
constexpr int kBlastRingFrame = 5;    // and its ring of three halfway
constexpr int kBlastOffsetSteps = 5;  // offset magnitude 4 (n + 1), n = 0..5
constexpr int kBlastOffsetUnit = 4;
constexpr float kBlastRingRadius = 5.0f;
constexpr float kBlastRingAngles[] = {0.0f, 120.0f, 240.0f};
constexpr int kBlastExplosionKind = 0;
constexpr float kFullPercent = 100.0f;
constexpr float kDebrisFalloff = 144.0f;  // percent lost = frames squared / 144
constexpr int kFireballFadeRate = 6;
constexpr float kDebrisSpin = 2.5f;      // degrees about X per frame
constexpr float kShellScaleStep = 1.0f;  // the inner shell is 1 % smaller
constexpr float kSinkPerFrame = 0.1f;
constexpr float kRemovalHeight = 50.0f;  // placed third coordinate of the body

constexpr int kFirstFireball = kLargeDebrisPerBoss;  // spheres 2..9
constexpr int kLastFireball = kDebrisPerBoss - 1;

// Frame each fireball's fade counts from, by sphere index.
constexpr int kFireballStartFrame[kDebrisPerBoss] = {0, 0, 671, 685, 690, 710, 720, 720, 720, 720};

constexpr unsigned Sphere(int index) {
  return 1u << index;
}

// Fireballs switched at a frame: hidden first, then shown when not shown already.
struct FireballSwitch {
  int frame;
  unsigned hide;  // bit n: sphere n
  unsigned show;
};
constexpr FireballSwitch kFireballSwitches[] = {
    {.frame = 671, .hide = 0, .show = Sphere(2)},
    {.frame = 685, .hide = 0, .show = Sphere(3)},
    {.frame = 690, .hide = Sphere(2), .show = Sphere(4)},
    {.frame = 705, .hide = Sphere(3), .show = Sphere(7)},
    {.frame = 710, .hide = Sphere(4), .show = Sphere(5)},
    {.frame = 720, .hide = 0, .show = Sphere(6) | Sphere(9)},
    {.frame = 730, .hide = Sphere(5), .show = Sphere(8)},
    {.frame = 740, .hide = Sphere(3) | Sphere(6) | Sphere(7) | Sphere(8) | Sphere(9), .show = 0},
};

bool IsAttackPiece(int state) {
  return state >= AnimState::BossAttackFirst && state <= AnimState::BossAttackLast;
}

// +1 when the engine draws 0, -1 when it draws 1.
int RandomSign() {
  return RandomUpTo(1) == 0 ? 1 : -1;
}

int RandomBlastOffset(int sign) {
  return (kBlastOffsetUnit * RandomUpTo(kBlastOffsetSteps) + kBlastOffsetUnit) * sign;
}

void SpinDebris(int sphere, float degrees) {
  SetObjectAngleX(sphere, WrapAngle360(GetObjectAngleX(sphere) + degrees));
}

float DebrisFade(int frames) {
  return kFullPercent - PowerOf(frames, 2) / kDebrisFalloff;
}

// One frame of the death sequence; true when the boss has been removed.
bool RunDeathSequence(int slot) {
  Entity& boss = EntityTable[slot];
  BossAttacking(boss) = 0;
  boss.speed = 0.0f;
  const int f = CurrentFrame(boss.object);
  const int copy = BossCopyOf(boss.type);

  const int blastStep = (f - kDeathFirstFrame) % kBlastPeriod;
  if (blastStep == 0) {
    const int signX = RandomSign();
    const int signZ = RandomSign();
    BossBlastOffsetX = RandomBlastOffset(signX);
    BossBlastOffsetZ = RandomBlastOffset(signZ);
    SpawnExplosionAt(slot, static_cast<float>(BossBlastOffsetX), static_cast<float>(BossBlastOffsetZ),
                     kBlastExplosionKind);
  } else if (blastStep == kBlastRingFrame) {
    for (float t : kBlastRingAngles) {
      SpawnExplosionAt(slot, static_cast<float>(BossBlastOffsetX) + kBlastRingRadius * CosDegrees(t),
                       static_cast<float>(BossBlastOffsetZ) + kBlastRingRadius * SinDegrees(t), kBlastExplosionKind);
    }
  }

  const float shellScale = DebrisFade(f - kDeathLastFrame);
  const float shellOpacity = DebrisFade(f - kDeathFirstFrame);
  const int outerShell = DebrisObject(copy, 0);
  const int innerShell = DebrisObject(copy, 1);
  SetObjectScalePercent(outerShell, shellScale, shellScale, shellScale);
  SetObjectOpacity(outerShell, shellOpacity);
  SpinDebris(outerShell, kDebrisSpin);
  const float innerScale = shellScale - kShellScaleStep;
  SetObjectScalePercent(innerShell, innerScale, innerScale, innerScale);
  SetObjectOpacity(innerShell, shellOpacity);
  SpinDebris(innerShell, -kDebrisSpin);

  for (const FireballSwitch& change : kFireballSwitches) {
    if (change.frame != f) {
      continue;
    }
    for (int n = kFirstFireball; n <= kLastFireball; ++n) {
      if (change.hide & Sphere(n)) {
        SetObjectHidden(DebrisObject(copy, n));
      }
    }
    for (int n = kFirstFireball; n <= kLastFireball; ++n) {
      if ((change.show & Sphere(n)) && !IsObjectShown(DebrisObject(copy, n))) {
        SetObjectShown(DebrisObject(copy, n));
      }
    }
  }
  for (int n = kFirstFireball; n <= kLastFireball; ++n) {
    const int sphere = DebrisObject(copy, n);
    if (IsObjectShown(sphere)) {
      SetObjectOpacity(sphere, DebrisFade(kFireballFadeRate * (f - kFireballStartFrame[n])));
      SpinDebris(sphere, kDebrisSpin);
    }
  }

  boss.height += kSinkPerFrame;
  if (f >= kDeathLastFrame && GetObjectPosZ(boss.object) >= kRemovalHeight) {
    KillEntity(slot);
    return true;
  }
  return false;
}

// The change of form: due by the hit-point quarter, never during an attack or another change.
void ChangeFormIfDue(int slot, float* target) {
  Entity& boss = EntityTable[slot];
  if (boss.hp <= 0 || BossAttacking(boss) != 0 || boss.animState == AnimState::Transform) {
    return;
  }
  const int quarter = boss.maxHp / kHpQuarters;
  if (quarter <= 0) {
    return;  // too few hit points to judge in quarters
  }
  const int q = boss.hp / quarter;
  const bool due = boss.transformed ? q == kChangeBackQuarter : (q == kChangeQuarterFirst || q == kChangeQuarterLast);
  if (!due) {
    return;
  }
  SetEntityAnimation(slot, AnimState::Transform);  // before the form flips: the form left plays
  boss.speed = 0.0f;
  boss.transformed = boss.transformed ? 0 : 1;
  *target = boss.heading;
  StopSound(kSoundBossLoop);
  PlaySoundOnce(kSoundBossTransform);
}

// The end of the change of form: it ends at its last frame.
void EndChangeOfForm(int slot, std::uint32_t now, float* target) {
  Entity& boss = EntityTable[slot];
  if (boss.animState != AnimState::Transform) {
    return;
  }
  *target = boss.heading;
  const int f = CurrentFrame(boss.object);
  const bool ended = boss.transformed ? f >= kChangeInEndFrame : f >= kChangeBackEndFrame;
  if (!ended) {
    return;
  }
  boss.speed = kSpeedAfterChange;
  boss.lastAttackTime = static_cast<int>(now);
  SetEntityAnimation(slot, AnimState::Idle);
  StopSound(kSoundBossTransform);
  PlaySoundLooped(kSoundBossLoop);
}

// Launch points are wrapped into the field; the projectile's own moves keep them there.
void SpawnProjectile(int type, float x, float z, float heading, int parent, int* spawned) {
  *spawned = SpawnEntity(type, WrapFieldCoordinate(x), WrapFieldCoordinate(z), heading, parent);
}

void LaunchMissile(int slot, const MissileLaunch& launch, float base) {
  const Entity& boss = EntityTable[slot];
  int missile = kSpawnFailed;
  SpawnProjectile(EntityType::Missile, MoveX(boss.x, base, launch.distance), MoveZ(boss.z, base, launch.distance),
                  WrapAngle360(base + kMissileHeadingTurn), slot, &missile);
  if (missile > 0) {
    MissileLaunchMode(EntityTable[missile]) = launch.mode;
  }
}

void LaunchBeam(int slot, int piece, float modelAngle, float base) {
  const Entity& boss = EntityTable[slot];
  const float away = piece < kBeamReversedFromPiece ? WrapAngle360(modelAngle) : WrapAngle360(modelAngle + kHalfTurn);
  const float startX = MoveX(boss.x, away, kBeamStartDistance);
  const float startZ = MoveZ(boss.z, away, kBeamStartDistance);
  const float reach = piece % 2 == 0 ? kBeamReachEven : kBeamReachOdd;
  int head = kSpawnFailed;
  SpawnProjectile(EntityType::BeamHead, MoveX(startX, base, reach), MoveZ(startZ, base, reach), base, slot, &head);
}

// The piece has reached its last frame: the next piece, or the end of the attack.
void EndPiece(int slot) {
  Entity& boss = EntityTable[slot];
  if (boss.animState >= kLastPiecePair) {
    SetEntityAnimation(slot, AnimState::Hold);
    BossPlaysOddPieces(boss) = BossPlaysOddPieces(boss) == 0 ? 1 : 0;
  } else {
    SetEntityAnimation(slot, boss.animState + kNextPieceStep);
  }
}

// The attack piece: the launches of the current piece.
void RunAttackPiece(int slot) {
  Entity& boss = EntityTable[slot];
  const int f = CurrentFrame(boss.object);
  const int k = boss.animState - AnimState::BossAttackFirst;
  if (k < 0 || k >= kPieceCount) {
    return;
  }
  const float modelAngle = GetObjectAngleZ(boss.object);
  const float base =
      WrapAngle360(modelAngle + kPieceSpread * static_cast<float>(k) + kPieceBaseTurn - kQuarterTurn + kPieceBaseTrim);
  const int pieceBase = boss.transformed ? kBeamPieceBase : kMissilePieceBase;
  if (f >= kPieceFrames * (k + 1) + pieceBase) {
    EndPiece(slot);
    return;
  }
  const int offset = (f - pieceBase) % kPieceFrames;
  if (boss.transformed) {
    if (offset >= kBeamFirstFrameOffset && BossLaunchCount(boss) == k / 2) {
      LaunchBeam(slot, k, modelAngle, base);
      ++BossLaunchCount(boss);
    }
    return;
  }
  for (int i = 0; i < kMissilesPerWave; ++i) {
    if (offset == kMissileWave[i].frameOffset && BossLaunchCount(boss) == kMissilesPerWave * (k / 2) + i) {
      LaunchMissile(slot, kMissileWave[i], base);
      ++BossLaunchCount(boss);
      return;
    }
  }
}

// Patrol bounds, in force while both x bounds are non-zero; a z band with min above max wraps past 1000.
void ApplyPatrolBounds(Entity& boss) {
  if (boss.boundXMin == 0.0f || boss.boundXMax == 0.0f) {
    return;
  }
  if (boss.x < boss.boundXMin) {
    boss.x = boss.boundXMin;
  } else if (boss.x > boss.boundXMax) {
    boss.x = boss.boundXMax;
  }
  if (boss.boundZMin < boss.boundZMax) {
    if (boss.z < boss.boundZMin) {
      boss.z = boss.boundZMin;
    } else if (boss.z > boss.boundZMax) {
      boss.z = boss.boundZMax;
    }
  } else if (boss.z > boss.boundZMax && boss.z < boss.boundZMin) {
    boss.z = boss.boundZMin;
  }
}

// Moves within the patrol bounds; standing, it idles unless an attack runs.
void Move(int slot) {
  Entity& boss = EntityTable[slot];
  if (MoveAlong(slot, boss.heading)) {
    ApplyPatrolBounds(boss);
  } else if (BossAttacking(boss) == 0) {
    SetEntityAnimation(slot, AnimState::Idle);
  }
}

}  // namespace

bool UpdateBoss(int slot, float /*startHeading*/) {
  if (!IsLinkSlot(slot)) {
    return true;
  }
  Entity& boss = EntityTable[slot];
  const std::uint32_t now = GetGameTime();

  // Facing: toward the player, held while the first attack piece or the hold plays.
  float target = boss.heading;
  if (PlayerPresent()) {
    target = TurnToward(boss.heading, PlayerBearingOrHeading(boss), kTurnStep, nullptr);
    if (boss.animState == AnimState::BossAttackFirst || boss.animState == AnimState::Hold) {
      target = boss.heading;
    }
  }
  const int range = TruncatedDistanceToPlayer(boss);

  ChangeFormIfDue(slot, &target);
  EndChangeOfForm(slot, now, &target);
  target = PassAngle(slot, target);

  if (boss.hp <= 0) {
    if (RunDeathSequence(slot)) {
      return false;
    }
  } else {
    boss.heading = target;
  }

  if (SignedClockSince(now, boss.lastAttackTime) < 0) {
    boss.lastAttackTime = static_cast<int>(now);
  }

  const int state = boss.animState;
  if (boss.hp > 0 && state != AnimState::Transform && !IsAttackPiece(state) && state != AnimState::Hold &&
      BossAttacking(boss) == 0 && range <= kAttackRange &&
      SignedClockSince(now, boss.lastAttackTime) >= kAttackIntervalMs) {
    SetEntityAnimation(slot,
                       BossPlaysOddPieces(boss) != 0 ? AnimState::BossAttackFirst + 1 : AnimState::BossAttackFirst);
  }

  if (IsAttackPiece(boss.animState)) {
    boss.speed = 0.0f;
    if (BossAttacking(boss) == 0) {
      BossAttacking(boss) = 1;
      BossLaunchCount(boss) = 0;
    }
  } else if (boss.animState == AnimState::Hold) {
    boss.lastAttackTime = static_cast<int>(now);
    boss.speed = kSpeedAfterAttack;
    BossAttacking(boss) = 0;
    SetEntityAnimation(slot, AnimState::Idle);
  }

  if (BossAttacking(boss) == 1) {
    RunAttackPiece(slot);
  }

  Move(slot);
  return true;
}

bool UpdateBossPart(int slot, float /*startHeading*/) {
  if (!IsLinkSlot(slot)) {
    return true;
  }
  Entity& part = EntityTable[slot];
  if (!IsLinkSlot(part.parent)) {
    return true;
  }
  const Entity& boss = EntityTable[part.parent];
  part.heading = boss.heading;
  float dx = part.offsetX;
  float dz = part.offsetZ;
  RotateVector(&dx, &dz, part.heading);
  part.x = WrapFieldCoordinate(boss.x + dx);
  part.z = WrapFieldCoordinate(boss.z + dz);
  return true;
}
