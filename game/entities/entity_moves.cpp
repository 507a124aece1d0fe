// Moves the behaviours share: stepping along a heading or standing, facing the player.
#include "game/entities/entity_moves.h"

#include "game/entities/entity_animation.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "platform/engine.h"

namespace {

constexpr int kNearPlayerDistance = 1;  // truncated distance below this: keep the own heading

}  // namespace

bool PlayerPresent() {
  return EntityTable[kPlayerSlot].active != 0;
}

float PlayerBearingOrHeading(const Entity& e) {
  const Entity& player = EntityTable[kPlayerSlot];
  return TruncatedDistanceToPlayer(e) < kNearPlayerDistance ? e.heading : BearingTo(e.x, e.z, player.x, player.z);
}

bool MoveAlong(int slot, float angle) {
  if (!IsValidSlot(slot)) {
    return false;
  }
  Entity& e = EntityTable[slot];
  if (e.speed <= 0.0f) {
    return false;
  }
  e.x = WrapFieldCoordinate(MoveX(e.x, angle, e.speed));
  e.z = WrapFieldCoordinate(MoveZ(e.z, angle, e.speed));
  SetEntityAnimation(slot, AnimState::Move);
  return true;
}

void MoveOrStand(int slot, float angle) {
  if (!MoveAlong(slot, angle)) {
    SetEntityAnimation(slot, AnimState::Idle);
  }
}
