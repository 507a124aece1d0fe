// Small-enemy behaviours: chasing grunts, fleeing scouts, formation leaders, firing grunts B and C.
#include "game/behaviours/small_enemies.h"

#include <cstdint>

#include "game/entities/entity_animation.h"
#include "game/entities/entity_moves.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "platform/engine.h"

namespace {

// Per-frame steering for the small enemies: an update picks a target heading, turns toward it by a
// limited step, adjusts speed and then moves the entity. Leaders and followers share a two-sided
// bond in EntityTable: recruiting writes the follower's leader and formationSlot together with the
// leader's assignedFollowers, and arrival fills arrivedFollowers. The leader's update publishes
// slotPositions, which joining and holding followers steer by. Scouts and grunts B and C run small
// state machines on distance to the player, animation frames and the game clock.
constexpr float kTurnStep = 1.0f;  // degrees per frame
constexpr float kLeaderTurnStep = 0.5f;

// Grunt and wingman.
constexpr float kGruntSpeed = 1.0f;
constexpr float kSlotReachDistance = 3.0f;

// Scout.
constexpr int kScoutSpotDistance = 80;  // truncated field units
// The gap between 80 and 200 keeps a scout from flipping back and forth: after turning to flight
// at 80 it must get 200 away before it chases again.
constexpr int kScoutLoseDistance = 200;
constexpr float kScoutSpeed = 0.8f;

// Leader.
constexpr float kLeaderGatherSpeed = 0.2f;  // in every pass
constexpr float kLeaderAttackSpeed = 1.0f;

// Grunt B and C.
constexpr std::uint32_t kGruntBLaunchMs = 2000;  // straight out of the pod
constexpr std::uint32_t kGruntBAimMs = 1000;     // stopped, until the shot
constexpr std::uint32_t kGruntBWaitMs = 1000;    // after the shot, until the back-off
constexpr int kGruntBStopDistance = 60;          // truncated field units
constexpr int kGruntBBackOffEnd = 160;
constexpr float kGruntBSpeed = 1.0f;

// Offsets of the four formation slots from a leader with heading 0: a V behind it.
constexpr FieldPosition kFormationOffsets[kFormationSlotCount] = {
    {-15.0f, 15.0f},
    {15.0f, 15.0f},
    {-30.0f, 30.0f},
    {30.0f, 30.0f},
};

// Only the first pass, LoopCount 0, scales the speed; later passes use the plain value.
float PassSpeed(float speed) {
  return LoopCount == 0 ? speed * static_cast<float>(kFirstLoopSpeedFactor) : speed;
}

// PlayerBearingOrHeading, turned by 180 when `away`.
float AimAtPlayer(const Entity& e, bool away) {
  float target = PlayerBearingOrHeading(e);
  if (away) {
    target = WrapAngle360(target + kHalfTurn);
  }
  return target;
}

// Limits the turn to `step` degrees, so a grunt needs about 90 frames to face a target 90 degrees
// off, a leader about 180.
void TurnTo(int slot, float target, float step) {
  Entity& e = EntityTable[slot];
  e.heading = PassAngle(slot, TurnToward(e.heading, target, step, nullptr));
}

// The follower's bond holds when its leader field names a leader slot whose formation slot
// `formationSlot` is assigned to this follower.
bool BondIsWellFormed(int slot) {
  // The leader index is range-checked before it is used on EntityTable, and the leader's type is
  // tested because a slot number alone does not prove that a leader still occupies it.
  const Entity& e = EntityTable[slot];
  if (!IsLinkSlot(e.leader) || e.formationSlot < 0 || e.formationSlot >= kFormationSlotCount) {
    return false;
  }
  const Entity& leader = EntityTable[e.leader];
  return leader.type == EntityType::Leader && leader.assignedFollowers[e.formationSlot] == slot;
}

// Indexes the table without a check, so the follower's bond must have passed BondIsWellFormed
// first.
bool LeaderAlive(const Entity& follower) {
  const Entity& leader = EntityTable[follower.leader];
  return leader.active && leader.hp > 0;
}

// Returns the follower to free chasing; with no leader and no slot held it can be recruited again.
void LetGo(Entity& e) {
  e.leader = kNoEntity;
  e.inFormation = 0;
  e.speed = PassSpeed(kGruntSpeed);
}

// Joining: heads for the slot, takes it within 3.0, lets go when the leader is gone.
void JoinFormation(int slot) {
  Entity& e = EntityTable[slot];
  Entity& leader = EntityTable[e.leader];
  const FieldPosition target = leader.slotPositions[e.formationSlot];
  const float bearing = BearingTo(e.x, e.z, target.x, target.z);
  // Arrival is recorded on both sides, since the leader counts its filled slots from
  // arrivedFollowers and not from assignedFollowers.
  if (WrappedDistance(e.x, e.z, target.x, target.z) <= kSlotReachDistance) {
    e.inFormation = 1;
    leader.arrivedFollowers[e.formationSlot] = slot;
  }
  TurnTo(slot, bearing, kTurnStep);
  // Tested last, so that a leader found dead also cancels an arrival marked just above.
  if (!LeaderAlive(e)) {
    LetGo(e);
  }
}

void HoldSlot(int slot) {
  Entity& e = EntityTable[slot];
  const FieldPosition target = EntityTable[e.leader].slotPositions[e.formationSlot];
  // The bearing has to be taken before the position is overwritten; afterwards the distance to the
  // slot would be zero and give no direction. The target is wrapped below because slot positions
  // may lie outside the field.
  e.heading = BearingTo(e.x, e.z, target.x, target.z);
  e.x = WrapFieldCoordinate(target.x);
  e.z = WrapFieldCoordinate(target.z);
  SetEntityAnimation(slot, AnimState::Move);
}

}  // namespace

void GetFormationSlot(int leader, int i, float* outX, float* outZ) {
  if (!IsLinkSlot(leader) || i < 0 || i >= kFormationSlotCount || outX == nullptr || outZ == nullptr) {
    return;
  }
  const Entity& l = EntityTable[leader];
  float x = kFormationOffsets[i].x;
  float z = kFormationOffsets[i].z;
  // With heading 180, slot 0's offset (-15, 15) becomes (15, -15), so the V stays behind the
  // leader whichever way it faces.
  RotateVector(&x, &z, l.heading);
  *outX = x + l.x;
  *outZ = z + l.z;
}

void RecruitWingman(int leader, int i) {
  if (!IsLinkSlot(leader) || i < 0 || i >= kFormationSlotCount) {
    return;
  }
  Entity& l = EntityTable[leader];
  if (l.assignedFollowers[i] > 0) {
    return;
  }
  for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
    Entity& e = EntityTable[slot];
    const bool grunt = e.type == EntityType::Grunt || e.type == EntityType::Wingman;
    if (e.active && grunt && !e.inFormation && e.leader <= 0) {
      // Both sides of the bond are written together; BondIsWellFormed compares them and a mismatch
      // makes the grunt let go.
      e.leader = leader;
      e.formationSlot = i;
      l.assignedFollowers[i] = slot;
      return;
    }
  }
}

bool UpdateGrunt(int slot, float /*startHeading*/) {
  Entity& e = EntityTable[slot];
  // Runs before any use of the leader index, so the joining and holding code below works on a
  // checked bond.
  if ((e.leader > 0 || e.inFormation) && !BondIsWellFormed(slot)) {
    LetGo(e);
  }
  if (e.leader > 0 && !e.inFormation) {
    JoinFormation(slot);
  } else if (e.leader <= 0 && !e.inFormation && PlayerPresent()) {
    TurnTo(slot, AimAtPlayer(e, false), kTurnStep);
    e.speed = PassSpeed(kGruntSpeed);
  }
  // A grunt that arrived in this same update already snaps to its slot here, a jump of at most
  // 3.0. At speed 0 it is not pinned and goes through the ordinary move.
  if (e.speed > 0.0f && e.inFormation) {
    HoldSlot(slot);
  } else {
    MoveOrStand(slot, e.heading);
  }
  return true;
}

bool UpdateScout(int slot, float /*startHeading*/) {
  Entity& e = EntityTable[slot];
  const bool present = PlayerPresent();
  const float target = present ? AimAtPlayer(e, e.transformed != 0) : e.heading;
  TurnTo(slot, target, kTurnStep);

  const int distance = TruncatedDistanceToPlayer(e);
  // Distance is truncated, so 80.9 still triggers the change. The scout stands at speed 0 while
  // the animation plays, and the heading follows the new state from the next update.
  if (present && !e.transformed && distance <= kScoutSpotDistance) {
    SetEntityAnimation(slot, AnimState::Transform);
    e.speed = 0.0f;
    e.transformed = 1;
  } else if (present && e.transformed && distance >= kScoutLoseDistance) {
    SetEntityAnimation(slot, AnimState::Transform);
    e.speed = 0.0f;
    e.transformed = 0;
  }

  const int frame = CurrentFrame(e.object);
  // The end frame of the matching transformation restores the speed that the state change set to
  // 0.
  if ((e.transformed && frame == kScoutTransformedFrame) || (!e.transformed && frame == kScoutTransformedBackFrame)) {
    e.speed = PassSpeed(kScoutSpeed);
  }
  MoveOrStand(slot, e.heading);
  return true;
}

bool UpdateLeader(int slot, float /*startHeading*/) {
  Entity& e = EntityTable[slot];
  int emptySlots = 0;
  for (int i = 0; i < kFormationSlotCount; ++i) {
    GetFormationSlot(slot, i, &e.slotPositions[i].x, &e.slotPositions[i].z);
    // Counts followers that have arrived, not those merely assigned; replacements are sought only
    // while gathering.
    if (!IsLinkSlot(e.arrivedFollowers[i])) {
      ++emptySlots;
      if (!e.inFormation) {
        RecruitWingman(slot, i);
      }
    }
  }

  if (!e.inFormation) {
    e.speed = kLeaderGatherSpeed;
    if (emptySlots == 0) {
      e.inFormation = 1;
    }
  } else {
    e.speed = PassSpeed(kLeaderAttackSpeed);
    // An attack goes on with one follower left, 3 empty slots, and falls back to gathering only at
    // 4.
    if (emptySlots == kFormationSlotCount) {
      e.inFormation = 0;
    }
  }

  // While gathering the leader turns away from the player; once all four slots are filled it turns
  // toward them.
  const float target = PlayerPresent() ? AimAtPlayer(e, !e.inFormation) : e.heading;
  TurnTo(slot, target, kLeaderTurnStep);
  MoveOrStand(slot, e.heading);
  return true;
}

bool UpdateGruntB(int slot, float /*startHeading*/) {
  const std::uint32_t now = GetGameTime();
  Entity& e = EntityTable[slot];
  const bool present = PlayerPresent();
  const bool launching = !HasPassed(now, e.phaseTime, kGruntBLaunchMs);
  if (present && !launching) {
    TurnTo(slot, AimAtPlayer(e, GruntBBackingOff(e) != 0), kTurnStep);
  }

  const int distance = TruncatedDistanceToPlayer(e);
  if (GruntBBackingOff(e) != 0) {
    if (present && distance >= kGruntBBackOffEnd) {
      GruntBBackingOff(e) = 0;
    }
  } else {
    if (!GruntBAiming(e) && !GruntBStopped(e) && present && distance <= kGruntBStopDistance) {
      e.speed = 0.0f;
      // fireTime serves two waits: first the start of aiming, then the moment of the shot.
      // Stopping at 5000 ms gives a shot at about 6000 and the back-off at about 7000.
      e.fireTime = static_cast<int>(now);
      GruntBAiming(e) = 1;
      GruntBStopped(e) = 1;
    }
    if (GruntBAiming(e) && HasPassed(now, e.fireTime, kGruntBAimMs)) {
      GruntBAiming(e) = 0;
      e.fireTime = static_cast<int>(now);
      SpawnEntity(EntityType::Bullet, e.x, e.z, e.heading, slot);
    } else if (!GruntBAiming(e) && GruntBStopped(e) && HasPassed(now, e.fireTime, kGruntBWaitMs)) {
      e.speed = kGruntBSpeed;
      GruntBStopped(e) = 0;
      GruntBBackingOff(e) = 1;
    }
  }

  // Comes after the state logic so that the launch speed overrides a stop made in the same update.
  // Grunt C launches without the first-pass factor.
  if (launching) {
    e.speed = e.type == EntityType::GruntC ? kGruntBSpeed : PassSpeed(kGruntBSpeed);
  }
  MoveOrStand(slot, e.heading);
  return true;
}
