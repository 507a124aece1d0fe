// Entity type codes and the per-type spawn data: pools, hit points, speeds, ties, offsets.
#pragma once

#include <cstdint>

#include "game/resource_numbers.h"
#include "game/sound.h"

namespace EntityType {
constexpr int Player = 0;
constexpr int Shot = 1;
constexpr int FortressCore = 2;
constexpr int FortressPodFirst = 3;  // pod k = code - 2, k = 1..6
constexpr int FortressPodLast = 8;
constexpr int Wreck = 9;  // a converted core or pod; never spawned
constexpr int Grunt = 10;
constexpr int Scout = 11;
constexpr int Leader = 12;
constexpr int GruntB = 13;
constexpr int GruntC = 14;
constexpr int Wingman = 15;
constexpr int BossFirst = 16;  // 16, 17, 18: three bosses can live at once
constexpr int BossLast = 18;
constexpr int BossPartFirst = 19;  // ten parts, 19..28
constexpr int BossPartLast = 28;
constexpr int Bullet = 29;
constexpr int BeamHead = 30;
constexpr int BeamSegmentFirst = 31;  // the nine following links, in order
constexpr int BeamSegmentLast = 39;
constexpr int Missile = 40;
constexpr int MelonPanBoss = 41;
constexpr int MelonPanItem = 42;
constexpr int Count = 43;
}  // namespace EntityType

constexpr bool IsValidEntityType(int type) {
  return type >= 0 && type < EntityType::Count;
}
constexpr bool IsFortressPod(int type) {
  return type >= EntityType::FortressPodFirst && type <= EntityType::FortressPodLast;
}
constexpr bool IsBoss(int type) {
  return type >= EntityType::BossFirst && type <= EntityType::BossLast;
}
constexpr bool IsBossPart(int type) {
  return type >= EntityType::BossPartFirst && type <= EntityType::BossPartLast;
}
constexpr bool IsBeamLink(int type) {
  return type >= EntityType::BeamHead && type <= EntityType::BeamSegmentLast;
}
// Player shot, enemy bullet, beam head or beam segment (types 1, 29 to 39).
constexpr bool IsShot(int type) {
  return type == EntityType::Shot || type == EntityType::Bullet || IsBeamLink(type);
}
// IsShot, or the missile (type 40).
constexpr bool IsShotOrMissile(int type) {
  return IsShot(type) || type == EntityType::Missile;
}

constexpr int kBossCount = 3;  // boss types 16, 17, 18
constexpr int kEntityChildCount = 10;
constexpr int kPodCountPerCore = 6;

// Boss copy 1..3 of a boss type 16..18: the numbering of its objects.
constexpr int BossCopyOf(int bossType) {
  return bossType - EntityType::BossFirst + 1;
}

// What an entity of the type is tied to, at spawn and at removal.
enum class EntityTie : std::uint8_t {
  None,
  Player,        // object 2 and slot 0, taken without test; placed at the view centre
  FortressCore,  // marker object, six pods, FortressCount
  FortressPod,   // offset from its core; linked into the core's children
  Boss,          // core object and debris spheres; looped sound
  BossPart,      // offset from its boss; linked into the boss's children
  BeamLink,      // linked into the previous link's children[0]; spawns the next link
  Follower,      // grunt or wingman: unlinked from its formation leader at removal
  Leader,        // frees its arrived followers at removal
};

// Living-enemy counter a type counts in.
enum class LivingCounter : std::uint8_t { None, Grunt, Scout, Leader, GruntB };

constexpr float kFieldHeight = -10.0f;  // third coordinate of an entity on the field
constexpr float kBeamHeadHeight = -10.02f;

// Spawn data of one type. The pool is poolCount objects from poolFirst, poolStride apart.
struct EntityTypeInfo {
  int code;       // the row's own type code
  int poolFirst;  // 0: the type is not spawnable
  int poolCount;
  int poolStride;
  int hitPoints;
  float speedFirstLoop;  // field units per frame while LoopCount is 0
  float speedLaterLoops;
  float height;
  EntityTie tie;
  LivingCounter counter;
  int spawnSound;  // 0: none
  bool spawnSoundLooped;
};

// Rows of the types that come in runs of codes.
constexpr EntityTypeInfo PodRow(int code) {
  return {.code = code,
          .poolFirst = PodObject(code, 0),
          .poolCount = kFortressSetCount,
          .poolStride = 1,
          .hitPoints = 1,
          .speedFirstLoop = 0.0f,
          .speedLaterLoops = 0.0f,
          .height = kFieldHeight,
          .tie = EntityTie::FortressPod,
          .counter = LivingCounter::None,
          .spawnSound = 0,
          .spawnSoundLooped = false};
}
constexpr EntityTypeInfo BossRow(int code) {
  return {.code = code,
          .poolFirst = BossObject(BossCopyOf(code)),
          .poolCount = 1,
          .poolStride = 1,
          .hitPoints = 50,
          .speedFirstLoop = 0.35f,
          .speedLaterLoops = 0.35f,
          .height = kFieldHeight,
          .tie = EntityTie::Boss,
          .counter = LivingCounter::None,
          .spawnSound = kSoundBossLoop,
          .spawnSoundLooped = true};
}
constexpr EntityTypeInfo BossPartRow(int code) {
  return {.code = code,
          .poolFirst = kObjectBossPartFirst + code - EntityType::BossPartFirst,
          .poolCount = 1,
          .poolStride = 1,
          .hitPoints = 1,
          .speedFirstLoop = 0.5f,
          .speedLaterLoops = 0.5f,
          .height = kFieldHeight,
          .tie = EntityTie::BossPart,
          .counter = LivingCounter::None,
          .spawnSound = 0,
          .spawnSoundLooped = false};
}
// Link k of every chain j is object 636 + k + 10 j.
constexpr EntityTypeInfo BeamRow(int code) {
  const bool head = code == EntityType::BeamHead;
  return {.code = code,
          .poolFirst = BeamObject(0, code - EntityType::BeamHead),
          .poolCount = kBeamChainCount,
          .poolStride = kBeamSegmentCount,
          .hitPoints = 1,
          .speedFirstLoop = 1.26f,
          .speedLaterLoops = 2.1f,
          .height = head ? kBeamHeadHeight : kFieldHeight,
          .tie = EntityTie::BeamLink,
          .counter = LivingCounter::None,
          .spawnSound = head ? kSoundBossLaser : 0,
          .spawnSoundLooped = false};
}

// Rows per type code. Speeds of the first loop are the later value x 0.8 (0.6 for beams).
inline constexpr EntityTypeInfo kEntityTypes[] = {
    // 0 player
    {.code = 0,
     .poolFirst = kObjectPlayer,
     .poolCount = 1,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 1.0f,
     .speedLaterLoops = 1.0f,
     .height = kFieldHeight,
     .tie = EntityTie::Player,
     .counter = LivingCounter::None,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 1 player shot
    {.code = 1,
     .poolFirst = kObjectShotFirst,
     .poolCount = kShotObjectCount,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 2.0f,
     .speedLaterLoops = 2.0f,
     .height = kFieldHeight,
     .tie = EntityTie::None,
     .counter = LivingCounter::None,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 2 fortress core
    {.code = 2,
     .poolFirst = kObjectCoreFirst,
     .poolCount = kFortressSetCount,
     .poolStride = 1,
     .hitPoints = 10,
     .speedFirstLoop = 0.0f,
     .speedLaterLoops = 0.0f,
     .height = kFieldHeight,
     .tie = EntityTie::FortressCore,
     .counter = LivingCounter::None,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 3..8 fortress pods 1..6
    PodRow(3),
    PodRow(4),
    PodRow(5),
    PodRow(6),
    PodRow(7),
    PodRow(8),
    // 9 wreck: not spawnable
    {.code = 9,
     .poolFirst = 0,
     .poolCount = 0,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 0.0f,
     .speedLaterLoops = 0.0f,
     .height = kFieldHeight,
     .tie = EntityTie::None,
     .counter = LivingCounter::None,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 10 grunt (objects shared with the wingman)
    {.code = 10,
     .poolFirst = kObjectGruntFirst,
     .poolCount = kGruntObjectCount,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 0.4f,
     .speedLaterLoops = 0.5f,
     .height = kFieldHeight,
     .tie = EntityTie::Follower,
     .counter = LivingCounter::Grunt,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 11 scout
    {.code = 11,
     .poolFirst = kObjectScout,
     .poolCount = 1,
     .poolStride = 1,
     .hitPoints = 5,
     .speedFirstLoop = 0.4f,
     .speedLaterLoops = 0.5f,
     .height = kFieldHeight,
     .tie = EntityTie::None,
     .counter = LivingCounter::Scout,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 12 leader
    {.code = 12,
     .poolFirst = kObjectLeader,
     .poolCount = 1,
     .poolStride = 1,
     .hitPoints = 5,
     .speedFirstLoop = 0.24f,
     .speedLaterLoops = 0.3f,
     .height = kFieldHeight,
     .tie = EntityTie::Leader,
     .counter = LivingCounter::Leader,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 13 grunt B
    {.code = 13,
     .poolFirst = kObjectGruntBFirst,
     .poolCount = kGruntBObjectCount,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 0.8f,
     .speedLaterLoops = 1.0f,
     .height = kFieldHeight,
     .tie = EntityTie::None,
     .counter = LivingCounter::GruntB,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 14 grunt C
    {.code = 14,
     .poolFirst = kObjectGruntC,
     .poolCount = 1,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 0.8f,
     .speedLaterLoops = 1.0f,
     .height = kFieldHeight,
     .tie = EntityTie::None,
     .counter = LivingCounter::None,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 15 wingman (objects shared with the grunt; not counted)
    {.code = 15,
     .poolFirst = kObjectGruntFirst,
     .poolCount = kGruntObjectCount,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 0.4f,
     .speedLaterLoops = 0.5f,
     .height = kFieldHeight,
     .tie = EntityTie::Follower,
     .counter = LivingCounter::None,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 16..18 bosses, one object each
    BossRow(16),
    BossRow(17),
    BossRow(18),
    // 19..28 boss parts, object code + 575
    BossPartRow(19),
    BossPartRow(20),
    BossPartRow(21),
    BossPartRow(22),
    BossPartRow(23),
    BossPartRow(24),
    BossPartRow(25),
    BossPartRow(26),
    BossPartRow(27),
    BossPartRow(28),
    // 29 enemy bullet
    {.code = 29,
     .poolFirst = kObjectBulletFirst,
     .poolCount = kBulletObjectCount,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 0.72f,
     .speedLaterLoops = 0.9f,
     .height = kFieldHeight,
     .tie = EntityTie::None,
     .counter = LivingCounter::None,
     .spawnSound = kSoundEnemyShot,
     .spawnSoundLooped = false},
    // 30 beam head, 31..39 beam segments
    BeamRow(30),
    BeamRow(31),
    BeamRow(32),
    BeamRow(33),
    BeamRow(34),
    BeamRow(35),
    BeamRow(36),
    BeamRow(37),
    BeamRow(38),
    BeamRow(39),
    // 40 missile
    {.code = 40,
     .poolFirst = kObjectMissileFirst,
     .poolCount = kMissileObjectCount,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 1.2f,
     .speedLaterLoops = 1.5f,
     .height = kFieldHeight,
     .tie = EntityTie::None,
     .counter = LivingCounter::None,
     .spawnSound = 0,
     .spawnSoundLooped = false},
    // 41 melon-pan boss
    {.code = 41,
     .poolFirst = kObjectMelonPanBoss,
     .poolCount = 1,
     .poolStride = 1,
     .hitPoints = 300,
     .speedFirstLoop = 0.5f,
     .speedLaterLoops = 0.5f,
     .height = kFieldHeight,
     .tie = EntityTie::None,
     .counter = LivingCounter::None,
     .spawnSound = kSoundMelonPanBossLoop,
     .spawnSoundLooped = true},
    // 42 melon-pan item
    {.code = 42,
     .poolFirst = kObjectMelonPanItem,
     .poolCount = 1,
     .poolStride = 1,
     .hitPoints = 1,
     .speedFirstLoop = 0.0f,
     .speedLaterLoops = 0.0f,
     .height = kFieldHeight,
     .tie = EntityTie::None,
     .counter = LivingCounter::None,
     .spawnSound = 0,
     .spawnSoundLooped = false},
};

constexpr bool EntityTypeRowsInCodeOrder() {
  for (int code = 0; code < EntityType::Count; ++code) {
    if (kEntityTypes[code].code != code) {
      return false;
    }
  }
  return true;
}
static_assert(sizeof(kEntityTypes) / sizeof(kEntityTypes[0]) == EntityType::Count,
              "one spawn row per entity type code");
static_assert(EntityTypeRowsInCodeOrder(), "spawn rows are indexed by type code");

struct FieldOffset {
  float x;
  float z;
};

// Fortress pods, offset from the core, by pod code - 3; pod code c is the core's children[c - 3].
inline constexpr FieldOffset kPodOffsets[kPodCountPerCore] = {
    {52.0f, 0.0f},     // 3
    {37.0f, 37.0f},    // 4
    {-37.0f, 37.0f},   // 5
    {-52.0f, 0.0f},    // 6
    {-37.0f, -37.0f},  // 7
    {37.0f, -37.0f},   // 8
};

// Boss parts, offset from the boss before turning, by part code - 19 (also the boss's child index).
inline constexpr FieldOffset kBossPartOffsets[kEntityChildCount] = {
    {-38.0f, 26.0f},   // 19
    {-19.0f, 26.0f},   // 20
    {38.0f, 26.0f},    // 21
    {19.0f, 26.0f},    // 22
    {-15.0f, 0.0f},    // 23
    {15.0f, 0.0f},     // 24
    {-20.0f, -20.0f},  // 25
    {-14.0f, -28.0f},  // 26
    {20.0f, -20.0f},   // 27
    {14.0f, -28.0f},   // 28
};
