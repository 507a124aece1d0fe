// Entity type codes and the per-type spawn data: pools, hit points, speeds, ties, offsets.
#pragma once

#include <array>

#include <cstddef>
#include <cstdint>

#include "game/state/resource_numbers.h"
#include "game/state/sound_numbers.h"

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

// A per-type table indexed by type code, built from the rows that differ from their row type's
// defaults: every code not listed gets a default row of its own. A code out of range or listed
// twice does not compile.
template <typename Row, std::size_t N>
consteval std::array<Row, EntityType::Count> TableByCode(const Row (&rows)[N]) {
  std::array<Row, EntityType::Count> table{};
  std::array<bool, EntityType::Count> listed{};
  for (int code = 0; code < EntityType::Count; ++code) {
    table[code].code = code;
  }
  for (const Row& row : rows) {
    if (row.code < 0 || row.code >= EntityType::Count || listed[row.code]) {
      throw "an entity type code out of range or listed twice";
    }
    listed[row.code] = true;
    table[row.code] = row;
  }
  return table;
}

// Codes first..last of a per-type table, each given the row rowOf(code).
template <typename Row>
struct CodeRun {
  int first;
  int last;
  Row (*rowOf)(int code);
};

// A per-type table indexed by type code, from the rows of single codes and the runs of codes
// that share one row. Every code is given exactly once: a code out of range, given twice or
// missing, or a row whose `code` is not its own, does not compile.
template <typename Row, std::size_t N, std::size_t M>
consteval std::array<Row, EntityType::Count> TableInCodeOrder(const Row (&rows)[N], const CodeRun<Row> (&runs)[M]) {
  std::array<Row, EntityType::Count> table{};
  std::array<bool, EntityType::Count> given{};
  auto give = [&](int code, const Row& row) {
    if (code < 0 || code >= EntityType::Count || given[code] || row.code != code) {
      throw "an entity type code out of range, given twice or with a row of another code";
    }
    given[code] = true;
    table[code] = row;
  };
  for (const Row& row : rows) {
    give(row.code, row);
  }
  for (const CodeRun<Row>& run : runs) {
    for (int code = run.first; code <= run.last; ++code) {
      give(code, run.rowOf(code));
    }
  }
  for (const bool isGiven : given) {
    if (!isGiven) {
      throw "an entity type code without a row";
    }
  }
  return table;
}

// While LoopCount is 0, a type's speeds are this part of its speed in the later loops.
constexpr double kFirstLoopSpeedFactor = 0.8;

// A type's spawn speed by loop, in field units per frame.
struct LoopSpeeds {
  float firstLoop = 0.0f;  // while LoopCount is 0
  float laterLoops = 0.0f;
};
constexpr LoopSpeeds SameInEveryLoop(float speed) {
  return {.firstLoop = speed, .laterLoops = speed};
}
// `laterLoops` in the later loops, kFirstLoopSpeedFactor of it in the first.
constexpr LoopSpeeds SlowerInFirstLoop(double laterLoops) {
  return {.firstLoop = static_cast<float>(laterLoops * kFirstLoopSpeedFactor),
          .laterLoops = static_cast<float>(laterLoops)};
}

// Spawn data of one type. The pool is poolCount objects from poolFirst, poolStride apart.
struct EntityTypeInfo {
  int code;           // the row's own type code
  int poolFirst = 0;  // 0: the type is not spawnable
  int poolCount = 1;
  int poolStride = 1;
  int hitPoints = 1;
  LoopSpeeds speed = {};
  float height = kFieldHeight;
  EntityTie tie = EntityTie::None;
  LivingCounter counter = LivingCounter::None;
  int spawnSound = 0;  // 0: none
  bool spawnSoundLooped = false;
};

// Rows of the types that come in runs of codes.
constexpr EntityTypeInfo PodSpawnRow(int code) {
  return {.code = code, .poolFirst = PodObject(code, 0), .poolCount = kFortressSetCount, .tie = EntityTie::FortressPod};
}
constexpr EntityTypeInfo BossSpawnRow(int code) {
  return {.code = code,
          .poolFirst = BossObject(BossCopyOf(code)),
          .hitPoints = 50,
          .speed = SameInEveryLoop(0.35f),
          .tie = EntityTie::Boss,
          .spawnSound = kSoundBossLoop,
          .spawnSoundLooped = true};
}
constexpr EntityTypeInfo BossPartSpawnRow(int code) {
  return {.code = code,
          .poolFirst = kObjectBossPartFirst + code - EntityType::BossPartFirst,
          .speed = SameInEveryLoop(0.5f),
          .tie = EntityTie::BossPart};
}
// Link k of every chain j is object 636 + k + 10 j; the first loop runs at 0.6 of the later speed.
constexpr EntityTypeInfo BeamSpawnRow(int code) {
  const bool head = code == EntityType::BeamHead;
  return {.code = code,
          .poolFirst = BeamObject(0, code - EntityType::BeamHead),
          .poolCount = kBeamChainCount,
          .poolStride = kBeamSegmentCount,
          .speed = {.firstLoop = 1.26f, .laterLoops = 2.1f},
          .height = head ? kBeamHeadHeight : kFieldHeight,
          .tie = EntityTie::BeamLink,
          .spawnSound = head ? kSoundBossLaser : 0};
}

// Rows per type code.
inline constexpr auto kEntityTypes = TableInCodeOrder<EntityTypeInfo>(
    {
        {.code = EntityType::Player,
         .poolFirst = kObjectPlayer,
         .speed = SameInEveryLoop(1.0f),
         .tie = EntityTie::Player},
        {.code = EntityType::Shot,
         .poolFirst = kObjectShotFirst,
         .poolCount = kShotObjectCount,
         .speed = SameInEveryLoop(2.0f)},
        // Fortresses: the core, its pods 1..6, and the wreck a core or pod becomes (never spawned).
        {.code = EntityType::FortressCore,
         .poolFirst = kObjectCoreFirst,
         .poolCount = kFortressSetCount,
         .hitPoints = 10,
         .tie = EntityTie::FortressCore},
        // (the pods: a run below)
        {.code = EntityType::Wreck, .poolCount = 0},
        // Small enemies; the grunt and the wingman share their objects, and the wingman is not counted.
        {.code = EntityType::Grunt,
         .poolFirst = kObjectGruntFirst,
         .poolCount = kGruntObjectCount,
         .speed = SlowerInFirstLoop(0.5),
         .tie = EntityTie::Follower,
         .counter = LivingCounter::Grunt},
        {.code = EntityType::Scout,
         .poolFirst = kObjectScout,
         .hitPoints = 5,
         .speed = SlowerInFirstLoop(0.5),
         .counter = LivingCounter::Scout},
        {.code = EntityType::Leader,
         .poolFirst = kObjectLeader,
         .hitPoints = 5,
         .speed = SlowerInFirstLoop(0.3),
         .tie = EntityTie::Leader,
         .counter = LivingCounter::Leader},
        {.code = EntityType::GruntB,
         .poolFirst = kObjectGruntBFirst,
         .poolCount = kGruntBObjectCount,
         .speed = SlowerInFirstLoop(1.0),
         .counter = LivingCounter::GruntB},
        {.code = EntityType::GruntC, .poolFirst = kObjectGruntC, .speed = SlowerInFirstLoop(1.0)},
        {.code = EntityType::Wingman,
         .poolFirst = kObjectGruntFirst,
         .poolCount = kGruntObjectCount,
         .speed = SlowerInFirstLoop(0.5),
         .tie = EntityTie::Follower},
        // (the bosses, one object each, and their ten parts at object code + 575: runs below)
        // Enemy projectiles: the bullet, the beam head and its nine segments (a run below), the missile.
        {.code = EntityType::Bullet,
         .poolFirst = kObjectBulletFirst,
         .poolCount = kBulletObjectCount,
         .speed = SlowerInFirstLoop(0.9),
         .spawnSound = kSoundEnemyShot},
        {.code = EntityType::Missile,
         .poolFirst = kObjectMissileFirst,
         .poolCount = kMissileObjectCount,
         .speed = SlowerInFirstLoop(1.5)},
        // The melon-pan boss and its item.
        {.code = EntityType::MelonPanBoss,
         .poolFirst = kObjectMelonPanBoss,
         .hitPoints = 300,
         .speed = SameInEveryLoop(0.5f),
         .spawnSound = kSoundMelonPanBossLoop,
         .spawnSoundLooped = true},
        {.code = EntityType::MelonPanItem, .poolFirst = kObjectMelonPanItem},
    },
    {
        {EntityType::FortressPodFirst, EntityType::FortressPodLast, PodSpawnRow},
        {EntityType::BossFirst, EntityType::BossLast, BossSpawnRow},
        {EntityType::BossPartFirst, EntityType::BossPartLast, BossPartSpawnRow},
        {EntityType::BeamHead, EntityType::BeamSegmentLast, BeamSpawnRow},
    });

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
