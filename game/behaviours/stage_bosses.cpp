// The bosses of each stage: their slots and arrival flags, the death records of the returning
// bosses, and the stage's clear rule and whether its last boss is dying.
#include "game/behaviours/stage_bosses.h"

#include <algorithm>
#include <iterator>

#include "game/entities/entity_animation.h"
#include "game/entities/entity_table.h"
#include "game/state/game_state.h"

// Keeps the boss records of the running stage and answers two questions from them: whether the
// stage is cleared and whether its last boss is in its death animation. Both answers switch on
// StageIndex, and stages without a boss fall back to the fortress count. Slots and arrival flags
// start at 0 in a stage and must be filled before a boss can count.
int BossRespawnPending[2];
int BossDeathTime[2];
int FirstBossSlot;
int SecondBossSlot;
int ThirdBossSlot;
std::uint8_t FirstBossArrived;
std::uint8_t SecondBossArrived;
std::uint8_t ThirdBossArrived;

// Leaves BossDeathTime alone; only the full state reset clears it.
void ResetStageBossesForStage() {
  std::fill(std::begin(BossRespawnPending), std::end(BossRespawnPending), 0);
  FirstBossSlot = 0;
  SecondBossSlot = 0;
  ThirdBossSlot = 0;
  FirstBossArrived = 0;
  SecondBossArrived = 0;
  ThirdBossArrived = 0;
}

void ResetStageBossesState() {
  ResetStageBossesForStage();
  std::fill(std::begin(BossDeathTime), std::end(BossDeathTime), 0);
}

namespace {

int DestroyedFlag(int bossType) {
  // Valid only for types that have an entry: type 17 reads index 1 when the first boss type is 16.
  return BossDestroyed[bossType - EntityType::BossFirst];
}

// The slot check comes first because 0 means no boss is recorded.
bool IsDying(int slot) {
  return IsLinkSlot(slot) && EntityTable[slot].animState == AnimState::Death;
}

}  // namespace

bool IsStageCleared() {
  switch (StageIndex) {
    case kFirstBossStage:
    case kThirdBossStage:
      return FirstBossArrived && DestroyedFlag(EntityType::BossFirst);
    case kTwinBossStage:
      return FirstBossArrived && DestroyedFlag(EntityType::BossFirst) && SecondBossArrived &&
             DestroyedFlag(kSecondBossType);
    case kLastStage:
      return MelonPanBossDestroyed != 0;
    default:
      return FortressCount <= 0;
  }
}

bool IsBossDown() {
  switch (StageIndex) {
    case kFirstBossStage:
    case kThirdBossStage:
      return FirstBossArrived && IsDying(FirstBossSlot);
    case kTwinBossStage:
      // Either boss may go first: one must already be destroyed while the other is dying. Two
      // bosses dying together do not count until one is flagged destroyed.
      return (SecondBossArrived && DestroyedFlag(kSecondBossType) && IsDying(FirstBossSlot)) ||
             (FirstBossArrived && DestroyedFlag(EntityType::BossFirst) && IsDying(SecondBossSlot));
    case kLastStage:
      return IsDying(FirstBossSlot);
    default:
      return FortressCount <= 0;
  }
}
