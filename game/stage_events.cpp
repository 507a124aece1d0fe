// Stage events and clear rules. The clear and boss-down rules are here; the stage-events
// concern completes the events.
#include "game/stage_events.h"

#include "game/entity_animation.h"
#include "game/entity_table.h"
#include "game/game_state.h"
#include "game/stage_table.h"

// Two questions about the stage in StageIndex are answered here, each by a switch: is it cleared,
// and is its last boss dying. Both only read shared globals. Stages 4, 9, 14 and 19 go by boss
// flags and slots, the others by FortressCount reaching zero.
int BossRespawnPending[2] = {};
int BossDeathTime[2] = {};
int LastTimedSpawnTime = 0;

namespace {

constexpr int kFirstBossStage = 4;
constexpr int kTwinBossStage = 9;
constexpr int kThirdBossStage = 14;
constexpr int kLastStage = 19;

int DestroyedFlag(int bossType)
{
    // Only BossFirst and BossFirst + 1 are passed in, giving index 0 and 1.
    return BossDestroyed[bossType - EntityType::BossFirst];
}

bool IsDying(int slot)
{
    // The slot is tested first so that an invalid one never indexes EntityTable.
    return IsLinkSlot(slot) && EntityTable[slot].animState == AnimState::Death;
}

}  // namespace

void RunStageEvents()
{
}

bool IsStageCleared()
{
    switch (StageIndex) {
    case kFirstBossStage:
    case kThirdBossStage:
        return FirstBossArrived && DestroyedFlag(EntityType::BossFirst);
    case kTwinBossStage:
        return FirstBossArrived && DestroyedFlag(EntityType::BossFirst) && SecondBossArrived
            && DestroyedFlag(EntityType::BossFirst + 1);
    case kLastStage:
        return MelonPanBossDestroyed != 0;
    default:
        return FortressCount <= 0;
    }
}

bool IsBossDown()
{
    switch (StageIndex) {
    case kFirstBossStage:
    case kThirdBossStage:
        return FirstBossArrived && IsDying(FirstBossSlot);
    case kTwinBossStage:
        // One twin must already be destroyed while the other is in its death state.
        return (SecondBossArrived && DestroyedFlag(EntityType::BossFirst + 1) && IsDying(FirstBossSlot))
            || (FirstBossArrived && DestroyedFlag(EntityType::BossFirst) && IsDying(SecondBossSlot));
    case kLastStage:
        // On stage 19 SpawnStageBosses puts the melon-pan boss in FirstBossSlot.
        return IsDying(FirstBossSlot);
    default:
        return FortressCount <= 0;
    }
}
