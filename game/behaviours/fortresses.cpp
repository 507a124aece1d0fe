// Fortress behaviours: the core opens and fires, the pods launch small enemies, wrecks explode.
#include "game/behaviours/fortresses.h"

#include <cstdint>

#include "game/behaviours/explosions.h"
#include "game/behaviours/small_enemies.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"

namespace {

constexpr int kRedCondition = 2;  // ConditionLevel of the red lamp
constexpr int kGruntBLimit = 5;   // no grunt B is chosen while this many live

// Core.
constexpr int kCoreOpenDistance = 150;    // truncated field units
constexpr int kCoreAnimSpeed = 50;        // percent
constexpr int kFastCoreAnimSpeed = 100;   // red condition with every pod down
constexpr int kCoreOpeningEndFrame = 59;  // whole frames: the frame is truncated first
constexpr float kCoreLoopFirst = 60.0f;   // the open core's idle loop
constexpr float kCoreLoopLast = 90.0f;
constexpr int kCoreFireFrame = 60;
constexpr float kCoreCloseFrame = 89.5f;  // the close waits for the end of a loop pass
constexpr int kCoreClosedFrame = 149;     // end of the closing
constexpr float kTenthsPerFrame = 10.0f;
// Works out to 895, the closing frame in the unit of CorePreviousFrameTenths, so both can be
// compared as whole numbers.
constexpr int kCoreCloseTenths = static_cast<int>(kCoreCloseFrame * kTenthsPerFrame);
constexpr std::uint32_t kCoreHoldOpenMs = 2000;
constexpr std::uint32_t kVolleyIntervalMs = 3000;
constexpr std::uint32_t kTimedGruntIntervalMs = 2000;
constexpr int kCoinTossMax = 99;     // RandomUpTo(99): 0..99
// With draws of 0..99 the chance is even: 0..49 keep the grunt, 50..99 turn it into a grunt B.
constexpr int kGruntBDrawFrom = 50;  // draws 50..99 choose a grunt B
constexpr int kVolleySize = 4;
constexpr float kDiagonalVolley[kVolleySize] = {45.0f, 135.0f, 225.0f, 315.0f};
constexpr float kStraightVolley[kVolleySize] = {0.0f, 90.0f, 180.0f, 270.0f};
constexpr int kUpperHalfLast = 90;  // truncated bearings 0..90 and 270..359 fire up
constexpr int kLowerHalfEnd = 270;
constexpr float kFireUp = 0.0f;
constexpr float kFireDown = 180.0f;

// Stage indexes of the timed grunt spawns, with the fortress count each needs.
struct TimedSpawnRule {
  int firstStage;
  int lastStage;
  int skippedStage;  // -1: none
  int fortressesLeft;
};
// FortressCount must equal `fortressesLeft` exactly. Stage indexes 5..8 and 10..13 need one
// fortress left and 15..18 need two; 9 and 14 match no rule.
constexpr TimedSpawnRule kTimedSpawnRules[] = {
    {.firstStage = 5, .lastStage = 13, .skippedStage = 9, .fortressesLeft = 1},
    {.firstStage = 15, .lastStage = 18, .skippedStage = -1, .fortressesLeft = 2},
};

// Pods.
constexpr int kPodNearRange = 200;  // truncated field units
constexpr int kPodFarRangeFirst = 400;
constexpr int kPodFarRangeLast = 500;
constexpr int kPodLaunchCounterCycle = 6;
constexpr int kPodLaunchFrame = 80;  // whole frames: the launch happens from frame 81
constexpr int kPodLaunchEndFrame = 119;
// Pod 1 launches toward 270 and pod 5 toward 30; pod 6 comes out at -30, which is why the result
// is wrapped.
constexpr float kFirstPodLaunchHeading = 330.0f;  // pod k launches toward 330 - 60 k
constexpr float kPodLaunchHeadingStep = 60.0f;
constexpr std::uint32_t kScoutRestMs = 20000;  // after a scout's death
constexpr int kFormationGruntRoom = 10;        // GruntCount + 4 may reach this
constexpr float kRedTierFortressPercent = 60.0f;
constexpr float kPercent = 100.0f;

// Launch eligibility: bit c set = eligible when the pod's launch counter is c.
constexpr unsigned kAlways = 0x3Fu;      // c = 0..5
constexpr unsigned kEvenCounts = 0x15u;  // c = 0, 2, 4
constexpr unsigned kOddCounts = 0x2Au;   // c = 1, 3, 5
constexpr unsigned kCounts0And3 = 0x09u;
constexpr unsigned kCounts1And4 = 0x12u;
constexpr unsigned kCounts2And5 = 0x24u;

// `eligible` is indexed by pod number minus one, and its bits by the launch counter, so a mask
// must not use bits above 5.
struct LaunchTier {
  std::uint32_t intervalMs;
  unsigned eligible[kPodCountPerCore];  // by pod k - 1
};
constexpr LaunchTier kRedFirstLoopTier = {5000, {kAlways, kAlways, kOddCounts, kEvenCounts, kAlways, kEvenCounts}};
// Pods 1 and 4, 2 and 5, and 3 and 6 share a mask, so each pod may launch on two of its six
// attempts.
constexpr LaunchTier kFirstLoopTier = {
    10000, {kCounts0And3, kCounts1And4, kCounts2And5, kCounts0And3, kCounts1And4, kCounts2And5}};
constexpr LaunchTier kLaterLoopTier = {10000,
                                       {kEvenCounts, kOddCounts, kEvenCounts, kOddCounts, kEvenCounts, kOddCounts}};
// Pods 1 and 2 may launch on every attempt, the other four on every second one.
constexpr LaunchTier kLaterLoopHighStageTier = {10000,
                                                {kAlways, kAlways, kOddCounts, kEvenCounts, kOddCounts, kEvenCounts}};
constexpr int kHighStageFirst = 10;
constexpr int kFirstPodWithGruntB = 4;  // pods 4..6 may launch grunt B

// Wrecks.
constexpr std::uint32_t kWreckBlastIntervalMs = 100;
constexpr std::uint32_t kWreckFortressGoneMs = 500;  // after the last explosion
constexpr int kCorePart = 0;
constexpr float kModelAngleX = 90.0f;  // every model's orientation after loading
constexpr float kModelAngleY = 180.0f;
constexpr float kModelAngleZ = 0.0f;

// Offsets of the six explosions of each wreck part; the pod patterns run from the pod toward
// its core.
constexpr FieldOffset kWreckBlastPatterns[kWreckPartCount][kWreckBlastCount] = {
    {{0, 0}, {5, 0}, {-2.5f, 4.33f}, {-2.5f, -4.33f}, {5, 5}, {0, 0}},   // 0 core
    {{0, 0}, {-5, 0}, {-10, 0}, {-15, 0}, {-20, 0}, {-25, 0}},           // 1
    {{0, 0}, {-5, -5}, {-10, -10}, {-15, -15}, {-20, -20}, {-25, -25}},  // 2
    {{0, 0}, {5, -5}, {10, -10}, {15, -15}, {20, -20}, {25, -25}},       // 3
    {{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}, {25, 0}},                // 4
    {{0, 0}, {5, 5}, {10, 10}, {15, 15}, {20, 20}, {25, 25}},            // 5
    {{0, 0}, {-5, 5}, {-10, 10}, {-15, 15}, {-20, 20}, {-25, 25}},       // 6
};

int AliveEnemyCount() {
  return GruntCount + ScoutCount + LeaderCount + GruntBCount;
}

// The comparison is strict: with a cap of 8, seven living enemies leave room and eight do not.
bool BelowEnemyCap() {
  return EnemyCap > AliveEnemyCount();
}

float BearingToPlayer(const Entity& e) {
  const Entity& player = EntityTable[kPlayerSlot];
  return BearingTo(e.x, e.z, player.x, player.z);
}

// A missing pod (no slot, a free slot, anything but a pod) counts as down.
bool PodsDown(const Entity& core) {
  // The link is checked before it is used as an index, and the slot must still hold a pod, because
  // a destroyed pod becomes a wreck in that same slot.
  for (int i = 0; i < kPodCountPerCore; ++i) {
    const int pod = core.children[i];
    if (IsLinkSlot(pod) && EntityTable[pod].active && IsFortressPod(EntityTable[pod].type) && EntityTable[pod].hp > 0) {
      return false;
    }
  }
  return true;
}

bool RedAndBare(const Entity& core) {
  return ConditionLevel == kRedCondition && PodsDown(core);
}

// In the first loop the core fires one bullet straight up or down, plus one the opposite way under
// red condition with the pods down. In later loops it fires four bullets, with the pattern
// alternating by volley count.
void FireCore(int slot, std::uint32_t now) {
  Entity& core = EntityTable[slot];
  const float x = core.x;
  const float z = core.z;
  if (LoopCount == 0) {
    // Truncation widens the upper half slightly: a bearing of 90.7 becomes 90 and fires up, while
    // 269.9 becomes 269 and fires down.
    const int bearing = static_cast<int>(BearingToPlayer(core));
    const float heading = (bearing <= kUpperHalfLast || bearing >= kLowerHalfEnd) ? kFireUp : kFireDown;
    // Settled before the first bullet is spawned, so nothing that spawn does to the table can
    // change the answer.
    const bool second = RedAndBare(core);
    SpawnEntity(EntityType::Bullet, x, z, heading, slot);
    if (second) {
      SpawnEntity(EntityType::Bullet, x, z, WrapAngle360(heading + kHalfTurn), slot);
    }
    return;
  }
  // `fireTime` is also the clock of the timed grunts, so a grunt spawned less than 3000 ms ago
  // holds the volley back. The caller clears the pending shot even then, and this opening passes
  // without a volley.
  if (!HasPassed(now, core.fireTime, kVolleyIntervalMs)) {
    return;
  }
  // Counts 0, 2, 4 take the diagonals; 1, 3, 5 take the straight headings.
  const float* volley = CoreVolleyCount(core) % 2 == 0 ? kDiagonalVolley : kStraightVolley;
  for (int i = 0; i < kVolleySize; ++i) {
    SpawnEntity(EntityType::Bullet, x, z, volley[i], slot);
  }
  ++CoreVolleyCount(EntityTable[slot]);
}

bool TimedSpawnDue() {
  for (const TimedSpawnRule& rule : kTimedSpawnRules) {
    if (FortressCount == rule.fortressesLeft && StageIndex >= rule.firstStage && StageIndex <= rule.lastStage &&
        StageIndex != rule.skippedStage) {
      return true;
    }
  }
  return false;
}

// Runs on every turn of the core, whatever its animation state. The kind is drawn before the spawn
// is known to be due, so random numbers are used up even on frames that spawn nothing; moving the
// draw would change how many are taken.
void SpawnTimedGrunt(int slot, std::uint32_t now) {
  if (!BelowEnemyCap()) {
    return;
  }
  const Entity& core = EntityTable[slot];
  const float bearing = BearingToPlayer(core);
  int kind = EntityType::Grunt;
  if (GruntBCount < kGruntBLimit && RandomUpTo(kCoinTossMax) >= kGruntBDrawFrom) {
    kind = EntityType::GruntB;
  }
  if (TimedSpawnDue() && HasPassed(now, core.fireTime, kTimedGruntIntervalMs)) {
    SpawnEntity(kind, core.x, core.z, bearing, kNoEntity);
    // The clock restarts whether or not a slot was found, so a failed spawn also waits another
    // 2000 ms.
    EntityTable[slot].fireTime = static_cast<int>(now);
  }
}

// The open state: the loop starts when the opening ends, the core fires once, then closes at
// the end of a loop pass at least 2000 ms later. The frame of the previous update, in tenths,
// lets a pass whose closing window was stepped over still end in a close.
void UpdateOpenCore(int slot, std::uint32_t now) {
  Entity& core = EntityTable[slot];
  const float frame = GetObjectAnimFrame(core.object);
  const int wholeFrame = static_cast<int>(frame);
  const int tenths = static_cast<int>(frame * kTenthsPerFrame);
  int& previousTenths = CorePreviousFrameTenths(core);
  // Catches a loop that wrapped between two updates without one landing on 89.5 or later: going
  // from frame 88.0 to 61.0 gives 610 < 880 and 880 < 895. Had the last update been at 895 or
  // above, it would have seen the window itself. This must be worked out before the previous frame
  // is overwritten below.
  const bool windowSteppedOver = CoreOpening(core) == 0 && tenths < previousTenths && previousTenths < kCoreCloseTenths;
  previousTenths = tenths;
  // The hold clock restarts here, so the 2000 ms count from the start of the loop and not from the
  // start of the opening.
  if (CoreOpening(core) == 1 && wholeFrame >= kCoreOpeningEndFrame) {
    LoopObjectAnimRange(core.object, kCoreLoopFirst, kCoreLoopLast);
    core.phaseTime = static_cast<int>(now);
    CoreOpening(core) = 0;
  }
  // A pending shot takes precedence over closing, so the core cannot close on the update that
  // fires.
  if (CoreFirePending(core) == 1 && wholeFrame >= kCoreFireFrame) {
    FireCore(slot, now);
    // Cleared even when FireCore held its fire; otherwise this branch would be taken again on the
    // next updates and keep the close from being reached.
    CoreFirePending(EntityTable[slot]) = 0;
  } else if ((frame >= kCoreCloseFrame || windowSteppedOver) && HasPassed(now, core.phaseTime, kCoreHoldOpenMs)) {
    SetEntityAnimation(slot, AnimState::Close);
  }
}

// The type is tested before the choice because `work0` means something else in a core or a wreck.
bool IsFormationLaunchPending(const Entity& e) {
  return e.active && IsFortressPod(e.type) && e.animState == AnimState::Launch &&
         PodChosenLaunch(e) == PodLaunch::Formation;
}

// PendingFormations is always this count: formations still to be carried out by a standing
// pod, so one chosen by a pod that has since been destroyed no longer counts.
void RecountPendingFormations() {
  int pending = 0;
  for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
    pending += IsFormationLaunchPending(EntityTable[slot]) ? 1 : 0;
  }
  PendingFormations = pending;
}

const LaunchTier& CurrentLaunchTier() {
  if (LoopCount == 0) {
    // The zero check guards the division. With 5 fortresses at the start, 3 left is exactly 60
    // percent and qualifies, while 4 left is 80 and does not.
    const bool fewFortressesLeft = InitialFortressCount > 0 && kPercent * static_cast<float>(FortressCount) /
                                                                       static_cast<float>(InitialFortressCount) <=
                                                                   kRedTierFortressPercent;
    return (ConditionLevel == kRedCondition && fewFortressesLeft) ? kRedFirstLoopTier : kFirstLoopTier;
  }
  return StageIndex < kHighStageFirst ? kLaterLoopTier : kLaterLoopHighStageTier;
}

// A scout comes first, but only when none lives and the last one died at least 20 seconds ago.
// Pods 4..6 then choose grunt B until five live; anything else is a grunt.
int ChooseNearLaunch(int pod, std::uint32_t now) {
  const bool scoutReady = ScoutCount == 0 && HasPassed(now, ScoutDeathTime, kScoutRestMs);
  if (scoutReady) {
    return PodLaunch::Scout;
  }
  if (pod >= kFirstPodWithGruntB && GruntBCount < kGruntBLimit) {
    return PodLaunch::GruntB;
  }
  return PodLaunch::Grunt;
}

// Called for every attempt, including those that launch nothing, so an ineligible pod waits a full
// interval before its next counter value is tried. After 5 the counter returns to 0.
void AdvanceLaunchCounter(Entity& e, std::uint32_t now) {
  e.phaseTime = static_cast<int>(now);
  PodLaunchCounter(e) = (PodLaunchCounter(e) + 1) % kPodLaunchCounterCycle;
}

// Near the player the pod launches a single enemy, far away a formation. At distances 201..399 and
// above 500 nothing happens and the clock is left alone, so a pod whose interval has already
// passed makes its attempt as soon as the player enters a range.
void UpdateIdlePod(int slot, std::uint32_t now) {
  Entity& e = EntityTable[slot];
  const int pod = e.type - EntityType::FortressPodFirst + 1;
  const int distance = TruncatedDistanceToPlayer(e);
  const int counter = PodLaunchCounter(e);
  const LaunchTier& tier = CurrentLaunchTier();
  const bool intervalPassed = HasPassed(now, e.phaseTime, tier.intervalMs);
  // The counter is range-checked before it is used as a shift. For pod 2 in the first loop at
  // counter 4, 0x12 shifted right by 4 leaves 1, so it is eligible.
  const bool eligible = counter >= 0 && counter < kPodLaunchCounterCycle &&
                        (tier.eligible[pod - 1] >> counter & 1u) != 0 && BelowEnemyCap();

  if (distance <= kPodNearRange && intervalPassed) {
    if (eligible) {
      PodChosenLaunch(e) = ChooseNearLaunch(pod, now);
      SetEntityAnimation(slot, AnimState::Launch);
    }
    AdvanceLaunchCounter(e, now);
  } else if (distance >= kPodFarRangeFirst && distance <= kPodFarRangeLast && intervalPassed) {
    RecountPendingFormations();
    // Six grunts still leave room, since 6 + 4 = 10; seven do not. The general enemy cap is not
    // consulted for formations.
    if (PendingFormations < 1 && LeaderCount < 1 && GruntCount + kFormationSlotCount <= kFormationGruntRoom) {
      SetEntityAnimation(slot, AnimState::Launch);
      PodChosenLaunch(e) = PodLaunch::Formation;
      // Counts the pod just set, which needs both its launch animation and its choice in place.
      RecountPendingFormations();
    }
    AdvanceLaunchCounter(e, now);
  }
}

// Four wingmen, then the leader; linked only when all five appeared.
void LaunchFormation(float x, float z, float heading) {
  int wingmen[kFormationSlotCount];
  bool complete = true;
  for (int& wingman : wingmen) {
    wingman = SpawnEntity(EntityType::Wingman, x, z, heading, kNoEntity);
    // A failure does not stop the loop: the remaining wingmen and the leader are still tried, and
    // those that appear stay on the field unlinked.
    complete = complete && wingman != kSpawnFailed;
  }
  const int leader = SpawnEntity(EntityType::Leader, x, z, heading, kNoEntity);
  complete = complete && leader != kSpawnFailed;
  if (complete) {
    // The links go both ways: each wingman stores its leader and place, and the leader stores each
    // wingman as both assigned and arrived.
    Entity& l = EntityTable[leader];
    for (int i = 0; i < kFormationSlotCount; ++i) {
      Entity& w = EntityTable[wingmen[i]];
      w.leader = leader;
      w.inFormation = 1;
      w.formationSlot = i;
      l.arrivedFollowers[i] = wingmen[i];
      l.assignedFollowers[i] = wingmen[i];
    }
    l.inFormation = 1;
    for (int i = 0; i < kFormationSlotCount; ++i) {
      GetFormationSlot(leader, i, &l.slotPositions[i].x, &l.slotPositions[i].z);
    }
  }
  // The launching pod has already reset its choice to None, so this recount no longer includes it.
  RecountPendingFormations();
}

void UpdateLaunchingPod(int slot) {
  Entity& e = EntityTable[slot];
  const int frame = CurrentFrame(e.object);
  // Clearing the choice makes the launch happen once per animation. If the frame jumps past 119
  // with a choice still pending, the launch comes first and the return to idle waits for the next
  // turn.
  if (PodChosenLaunch(e) != PodLaunch::None && frame > kPodLaunchFrame) {
    const int pod = e.type - EntityType::FortressPodFirst + 1;
    const float heading = WrapAngle360(kFirstPodLaunchHeading - kPodLaunchHeadingStep * static_cast<float>(pod));
    const float x = e.x;
    const float z = e.z;
    const int kind = PodChosenLaunch(e);
    PodChosenLaunch(e) = PodLaunch::None;
    switch (kind) {
      case PodLaunch::Grunt:
        SpawnEntity(EntityType::Grunt, x, z, heading, kNoEntity);
        break;
      case PodLaunch::Scout:
        SpawnEntity(EntityType::Scout, x, z, heading, kNoEntity);
        break;
      case PodLaunch::GruntB:
        SpawnEntity(EntityType::GruntB, x, z, heading, kNoEntity);
        break;
      case PodLaunch::Formation:
        LaunchFormation(x, z, heading);
        break;
      default:
        break;
    }
  } else if (frame >= kPodLaunchEndFrame) {
    SetEntityAnimation(slot, AnimState::Idle);
  }
}

void LoadWreckModel(int object, int part) {
  const char* file = part == kCorePart ? kFileCoreWreckModel : kFilePodWreckModels[part - 1];
  LoadObjectFile(file, object);
  SetObjectAngles(object, kModelAngleX, kModelAngleY, kModelAngleZ);
}

}  // namespace

// The order matters: the wreck object is derived from the old object and the part number from the
// old type, so `type` is overwritten last.
void TurnIntoWreck(Entity& part, int now, bool reversed) {
  if (part.type != EntityType::FortressCore && !IsFortressPod(part.type)) {
    return;
  }
  SetObjectHidden(part.object);
  part.object = WreckObject(part.object);
  SetObjectShown(part.object);
  part.phaseTime = now;
  // Gives 0 for the core and k for pod k, which relies on the pod types being numbered directly
  // after the core.
  WreckPart(part) = part.type - EntityType::FortressCore;
  WreckBlastsMade(part) = 0;
  WreckReversed(part) = reversed ? 1 : 0;
  WreckTakenOffCount(part) = 0;
  part.type = EntityType::Wreck;
}

// For part 1, explosion 0 is at (0, 0) in normal order and at (-25, 0) when reversed.
FieldOffset WreckBlastOffset(int part, int blast, bool reversed) {
  if (part < 0 || part >= kWreckPartCount || blast < 0 || blast >= kWreckBlastCount) {
    return {0.0f, 0.0f};
  }
  return kWreckBlastPatterns[part][reversed ? kWreckBlastCount - 1 - blast : blast];
}

bool UpdateFortressCore(int slot, float /*startHeading*/) {
  const std::uint32_t now = GetGameTime();
  Entity& core = EntityTable[slot];
  switch (core.animState) {
    case AnimState::Idle: {
      // The speed is chosen only in the idle state, so losing the last pod while the core is open
      // does not change it here until the core is idle again.
      core.animSpeed = RedAndBare(core) ? kFastCoreAnimSpeed : kCoreAnimSpeed;
      if (TruncatedDistanceToPlayer(core) <= kCoreOpenDistance) {
        SetEntityAnimation(slot, AnimState::Open);
        // These words arm one opening: one shot to fire, one loop to start, and a previous frame
        // of 0 that no frame can fall below.
        CoreFirePending(core) = 1;
        CoreOpening(core) = 1;
        CorePreviousFrameTenths(core) = 0;
        core.phaseTime = static_cast<int>(now);
      }
      break;
    }
    case AnimState::Open:
      UpdateOpenCore(slot, now);
      break;
    case AnimState::Close:
      // There is no pause after closing: if the player is still within 150, the next idle turn
      // opens the core again.
      if (CurrentFrame(core.object) >= kCoreClosedFrame) {
        SetEntityAnimation(slot, AnimState::Idle);
        core.phaseTime = static_cast<int>(now);
      }
      break;
    default:
      break;
  }
  SpawnTimedGrunt(slot, now);
  return true;
}

bool UpdateFortressPod(int slot, float /*startHeading*/) {
  const std::uint32_t now = GetGameTime();
  switch (EntityTable[slot].animState) {
    case AnimState::Idle:
      UpdateIdlePod(slot, now);
      break;
    case AnimState::Launch:
      UpdateLaunchingPod(slot);
      break;
    default:
      break;
  }
  return true;
}

bool UpdateWreck(int slot, float /*startHeading*/) {
  const std::uint32_t now = GetGameTime();
  Entity& e = EntityTable[slot];
  const int part = WreckPart(e);
  // The part number indexes both the model names and the explosion patterns, so a bad one ends the
  // work here; the common tail still runs.
  if (part < 0 || part >= kWreckPartCount) {
    return true;
  }
  if (!HasObject(e.object)) {
    LoadWreckModel(e.object, part);
  }
  if (WreckBlastsMade(e) < kWreckBlastCount) {
    // At most one explosion is made per turn, and the clock restarts from the current time, so a
    // long frame delays the rest instead of releasing several together.
    if (HasPassed(now, e.phaseTime, kWreckBlastIntervalMs)) {
      const FieldOffset offset = WreckBlastOffset(part, WreckBlastsMade(e), WreckReversed(e) == 1);
      SpawnExplosionAt(slot, offset.x, offset.z, kExplosionBillboard);
      e.phaseTime = static_cast<int>(now);
      ++WreckBlastsMade(e);
    }
  } else if (part == kCorePart && WreckTakenOffCount(e) == 0 && HasPassed(now, e.phaseTime, kWreckFortressGoneMs)) {
    // `phaseTime` still holds the time of the sixth explosion, so the fortress counts as standing
    // until 500 ms after it. The flag keeps later turns from subtracting it again.
    --FortressCount;
    WreckTakenOffCount(e) = 1;
  }
  return true;
}
