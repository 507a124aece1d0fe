// Collision, damage and scoring: hit radii, points and destruction by type, and the one-contact test.
#include "game/behaviours/collision.h"

#include <cstdint>

#include "game/behaviours/explosions.h"
#include "game/behaviours/fortresses.h"
#include "game/behaviours/stage_bosses.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

namespace {

enum class Side : unsigned char { Player, Enemy };

// Which candidates a tester of the type takes.
enum class TesterReach : unsigned char {
  None,          // never tests (wreck, boss part, player)
  EverySlot,     // slots 0..199 (the player shot)
  PlayerAlways,  // slot 0, also during the respawn blink and after the last boss fell
  Player,        // slot 0, except during the respawn blink or while the last boss is dying
};

// How the type's points are decided when it is destroyed.
enum class ScoreRule : unsigned char {
  Fixed,               // points
  CoreWithWreckedPod,  // alternatePoints when one of its pods is already a wreck
  LeaderInFormation,   // alternatePoints when its formation is complete
  MissileFromBoss,     // points only when the entity in its parent slot is a boss
};

// What destroying the type does beyond its score.
enum class Destruction : unsigned char {
  Removed,       // explosion, removal, enemy sound
  Scout,         // as Removed, also the condition reset and the scout's death time
  FortressPart,  // turned into a wreck in its slot
  Boss,          // explosion and death state; stays in its slot
  MelonPanBoss,  // explosion and death state; stays in its slot
  Player,        // a life lost, death state
};

// The object that shows a target's damage colour and flashes with it.
enum class DamageMarker : unsigned char { None, BossCore, FortressMarker };

constexpr int kDefaultRadius = 7;
constexpr int kBossReach = 42;
constexpr int kBossReachTransformed = 54;

struct CollisionTypeInfo {
  int code;  // the row's own type code
  Side side = Side::Enemy;
  TesterReach reach = TesterReach::Player;
  bool usedUpByContact = false;  // a tester of the type is removed after its contact
  bool neverTarget = false;      // shots, bullets, beams, wrecks and the item are passed over
  int radius = kDefaultRadius;   // field units, as a candidate of any tester
  int bossReach = 0;             // boss: radius against the player (shot against the boss); 0 none
  int bossReachTransformed = 0;
  int points = 0;
  ScoreRule scoreRule = ScoreRule::Fixed;
  int alternatePoints = 0;
  Destruction destruction = Destruction::Removed;
  DamageMarker marker = DamageMarker::None;
};

constexpr int kTransformingState = AnimState::Transform;
constexpr int kRespawningBossCount = 2;  // boss types 16 and 17 have a respawn record
static_assert(sizeof(BossRespawnPending) / sizeof(BossRespawnPending[0]) == kRespawningBossCount);

// Rows of the types that come in runs of codes.
constexpr CollisionTypeInfo PodCollisionRow(int code) {
  return {.code = code, .radius = 8, .points = 200, .destruction = Destruction::FortressPart};
}
constexpr CollisionTypeInfo BossCollisionRow(int code) {
  return {.code = code,
          .bossReach = kBossReach,
          .bossReachTransformed = kBossReachTransformed,
          .points = 5000,
          .destruction = Destruction::Boss,
          .marker = DamageMarker::BossCore};
}
// Boss parts never test.
constexpr CollisionTypeInfo BossPartCollisionRow(int code) {
  return {.code = code, .reach = TesterReach::None};
}
// Bullets and beam links: never targets, used up when they touch.
constexpr CollisionTypeInfo ProjectileCollisionRow(int code) {
  return {.code = code, .usedUpByContact = true, .neverTarget = true};
}

// Rows per type code.
constexpr auto kCollisionTypes = TableInCodeOrder<CollisionTypeInfo>(
    {
        // The player, only ever a target, and its shot.
        {.code = EntityType::Player,
         .side = Side::Player,
         .reach = TesterReach::None,
         .destruction = Destruction::Player},
        {.code = EntityType::Shot,
         .side = Side::Player,
         .reach = TesterReach::EverySlot,
         .usedUpByContact = true,
         .neverTarget = true},
        // Fortresses: the core, its pods (a run below), and the wreck, neither tester nor target.
        {.code = EntityType::FortressCore,
         .radius = 12,
         .points = 1000,
         .scoreRule = ScoreRule::CoreWithWreckedPod,
         .alternatePoints = 500,
         .destruction = Destruction::FortressPart,
         .marker = DamageMarker::FortressMarker},
        {.code = EntityType::Wreck, .reach = TesterReach::None, .neverTarget = true},
        // Small enemies.
        {.code = EntityType::Grunt, .points = 50},
        {.code = EntityType::Scout, .points = 100, .destruction = Destruction::Scout},
        {.code = EntityType::Leader, .points = 300, .scoreRule = ScoreRule::LeaderInFormation, .alternatePoints = 500},
        {.code = EntityType::GruntB, .points = 70},
        {.code = EntityType::GruntC},
        {.code = EntityType::Wingman, .points = 50},
        // (the bosses and their parts: runs below)
        // Enemy projectiles (the bullet and the beam's links: a run below); the missile is used up when
        // it touches, and a target itself.
        {.code = EntityType::Missile, .usedUpByContact = true, .points = 200, .scoreRule = ScoreRule::MissileFromBoss},
        // The melon-pan boss, and its item: taken by the player, never a target.
        {.code = EntityType::MelonPanBoss, .radius = 18, .points = 5000, .destruction = Destruction::MelonPanBoss},
        {.code = EntityType::MelonPanItem, .reach = TesterReach::PlayerAlways, .neverTarget = true},
    },
    {
        {EntityType::FortressPodFirst, EntityType::FortressPodLast, PodCollisionRow},
        {EntityType::BossFirst, EntityType::BossLast, BossCollisionRow},
        {EntityType::BossPartFirst, EntityType::BossPartLast, BossPartCollisionRow},
        {EntityType::Bullet, EntityType::BeamSegmentLast, ProjectileCollisionRow},
    });

// A record of no known type neither tests nor is touched.
constexpr CollisionTypeInfo kUnknownType = {.code = -1, .reach = TesterReach::None, .neverTarget = true};

const CollisionTypeInfo& InfoOf(int type) {
  return IsValidEntityType(type) ? kCollisionTypes[type] : kUnknownType;
}

constexpr int kBandsPerMaxHp = 5;    // maxHp is cut into five bands of strength
constexpr int kBandColourCount = 5;  // bands 1..4, and index 0 for every other band

// Damage colours by band 1..4; index 0 is every other band (the colour at spawn).
struct Rgb {
  int red;
  int green;
  int blue;
};
constexpr Rgb kBossCoreColours[kBandColourCount] = {
    {255, 0, 0}, {1, 47, 255}, {1, 177, 255}, {70, 255, 2}, {255, 179, 1},
};
constexpr Rgb kFortressMarkerColours[kBandColourCount] = {
    {0, 0, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255},
};

// (hp + 1) / (maxHp / 5); 0 (the spawn colour) when maxHp is too small to cut into bands.
int DamageBand(int hp, int maxHp) {
  const int bandSize = maxHp / kBandsPerMaxHp;
  return bandSize > 0 ? (hp + 1) / bandSize : 0;
}

std::uint32_t BandColour(const Rgb (&colours)[kBandColourCount], int band) {
  const Rgb& c = band >= 1 && band < kBandColourCount ? colours[band] : colours[0];
  return MakeOpaqueColour(c.red, c.green, c.blue);
}

int HitRadius(const Entity& tester, const Entity& candidate) {
  const CollisionTypeInfo& testerInfo = InfoOf(tester.type);
  const CollisionTypeInfo& candidateInfo = InfoOf(candidate.type);
  if (testerInfo.bossReach != 0 && candidate.type == EntityType::Player) {
    return tester.transformed ? testerInfo.bossReachTransformed : testerInfo.bossReach;
  }
  if (tester.type == EntityType::Shot && candidateInfo.bossReach != 0) {
    return candidate.transformed ? candidateInfo.bossReachTransformed : candidateInfo.bossReach;
  }
  return candidateInfo.radius;
}

// A slot the core names as a pod that is still a live entity of that kind.
bool IsCoreChild(int child, bool wreck) {
  if (!IsLinkSlot(child) || !EntityTable[child].active) {
    return false;
  }
  const int type = EntityTable[child].type;
  return wreck ? type == EntityType::Wreck : IsFortressPod(type);
}

int DestructionScore(const Entity& target) {
  const CollisionTypeInfo& info = InfoOf(target.type);
  switch (info.scoreRule) {
    case ScoreRule::Fixed:
      return info.points;
    case ScoreRule::CoreWithWreckedPod:
      for (int pod = 0; pod < kPodCountPerCore; ++pod) {
        if (IsCoreChild(target.children[pod], true)) {
          return info.alternatePoints;
        }
      }
      return info.points;
    case ScoreRule::LeaderInFormation:
      return target.inFormation ? info.alternatePoints : info.points;
    case ScoreRule::MissileFromBoss:
      return IsLinkSlot(target.parent) && IsBoss(EntityTable[target.parent].type) ? info.points : 0;
  }
  return 0;
}

// A fortress core's remaining pods become wrecks with it, exploding in reverse pattern order.
void WreckRemainingPods(const Entity& core, int now) {
  for (int pod = 0; pod < kPodCountPerCore; ++pod) {
    const int child = core.children[pod];
    if (!IsCoreChild(child, false)) {
      continue;
    }
    TurnIntoWreck(EntityTable[child], now, true);
  }
}

void DestroyFortressPart(Entity& e, int now) {
  const bool core = e.type == EntityType::FortressCore;
  if (core) {
    const int marker = MarkerObject(e.object);
    SetObjectHidden(marker);
    StopObjectAnim(marker);
  }
  TurnIntoWreck(e, now, false);
  PlaySoundOnce(core ? kSoundCoreDestroyed : kSoundPodDestroyed);
}

void Destroy(int target, int now) {
  Entity& e = EntityTable[target];
  const CollisionTypeInfo& info = InfoOf(e.type);
  Score += DestructionScore(e);
  if (e.type == EntityType::FortressCore) {
    WreckRemainingPods(e, now);
  }
  switch (info.destruction) {
    case Destruction::FortressPart:
      DestroyFortressPart(e, now);
      break;
    case Destruction::Boss: {
      SpawnExplosionAt(target, 0.0f, 0.0f, kExplosionBillboard);
      SetEntityAnimation(target, AnimState::Death);
      StopSound(kSoundBossLoop);
      PlaySoundOnce(kSoundBossExplosion);
      const int boss = e.type - EntityType::BossFirst;
      if (boss < kRespawningBossCount) {  // the third boss never comes back
        BossRespawnPending[boss] = 1;
        BossDeathTime[boss] = now;
      }
      break;
    }
    case Destruction::Player:
      ConditionLevel = 0;
      --Lives;
      SetEntityAnimation(kPlayerSlot, AnimState::Death);
      PlayerStateTime = now;
      NoMissFlag = 0;
      break;
    case Destruction::Scout:
      SpawnExplosionAt(target, 0.0f, 0.0f, kExplosionBillboard);
      ConditionLevel = 0;
      ScoutDeathTime = now;
      KillEntity(target);
      PlaySoundOnce(kSoundEnemyDestroyed);
      break;
    case Destruction::MelonPanBoss:
      SpawnExplosionAt(target, 0.0f, 0.0f, kExplosionBillboard);
      SetEntityAnimation(target, AnimState::Death);
      StopSound(kSoundMelonPanBossLoop);
      PlaySoundOnce(kSoundBossExplosion);
      break;
    case Destruction::Removed:
      SpawnExplosionAt(target, 0.0f, 0.0f, kExplosionBillboard);
      KillEntity(target);
      PlaySoundOnce(kSoundEnemyDestroyed);
      break;
  }
}

// One hit point off; a survivor flashes and shows its strength, at 0 the target is destroyed.
void Hit(int target, int now) {
  Entity& e = EntityTable[target];
  --e.hp;
  if (e.hp <= 0) {
    Destroy(target, now);
    return;
  }
  e.flashOn = 1;
  e.flashTime = now;
  EnableObjectGhost(e.object);
  const int band = DamageBand(e.hp, e.maxHp);
  switch (InfoOf(e.type).marker) {
    case DamageMarker::BossCore: {
      const int core = BossCoreObject(BossCopyOf(e.type));
      TintObject(core, BandColour(kBossCoreColours, band));
      EnableObjectGhost(core);
      break;
    }
    case DamageMarker::FortressMarker: {
      const int marker = MarkerObject(e.object);
      TintObject(marker, BandColour(kFortressMarkerColours, band));
      EnableObjectGhost(marker);
      break;
    }
    case DamageMarker::None:
      break;
  }
}

void TakeMelonPan(int item) {
  if (PowerPending || PowerShot.on) {
    Score += kMelonPanPowerScore;
  }
  if (PowerShot.on) {
    PowerShot.duration += kMelonPanPowerExtensionMs;
  }
  ++MelonPanCount;
  ++StageMelonPans;
  ++MelonPanTotal;
  KillEntity(item);
  if (MelonPanCount == kMelonPansForPower) {
    PowerPending = 1;
  }
}

bool IsTouchable(int tester, int candidate) {
  const Entity& t = EntityTable[tester];
  const Entity& c = EntityTable[candidate];
  const CollisionTypeInfo& info = InfoOf(c.type);
  if (candidate == tester || !c.active || c.hp <= 0 || info.neverTarget || info.side == InfoOf(t.type).side ||
      c.animState == AnimState::Death) {
    return false;
  }
  return !(IsBoss(c.type) && c.animState == kTransformingState);
}

bool IsInContact(int tester, int candidate) {
  const Entity& t = EntityTable[tester];
  const Entity& c = EntityTable[candidate];
  const float distance = WrappedDistance(t.x, t.z, c.x, c.z);
  return static_cast<int>(distance) <= HitRadius(t, c);
}

// The lowest candidate slot in contact, or -1.
int FindTarget(int tester) {
  constexpr int first = kPlayerSlot;
  int last = -1;  // no candidates
  switch (InfoOf(EntityTable[tester].type).reach) {
    case TesterReach::None:
      break;
    case TesterReach::EverySlot:
      last = kEntitySlotCount - 1;
      break;
    case TesterReach::PlayerAlways:
      last = kPlayerSlot;
      break;
    case TesterReach::Player:
      if (!RespawnBlink && !IsBossDown()) {
        last = kPlayerSlot;
      }
      break;
  }
  for (int candidate = first; candidate <= last; ++candidate) {
    if (IsTouchable(tester, candidate) && IsInContact(tester, candidate)) {
      return candidate;
    }
  }
  return -1;
}

}  // namespace

void CollideEntity(int slot) {
  if (!IsLinkSlot(slot)) {
    return;
  }
  const Entity& tester = EntityTable[slot];
  if (!tester.active || tester.hp <= 0) {
    return;
  }
  const int target = FindTarget(slot);
  if (target < 0) {
    return;
  }
  if (tester.type == EntityType::MelonPanItem) {
    TakeMelonPan(slot);
    return;
  }
  const bool usedUp = InfoOf(tester.type).usedUpByContact;
  Hit(target, static_cast<int>(GetGameTime()));
  if (usedUp) {
    KillEntity(slot);
  }
}
