// Shared set-up of the game tests.
#include "tests/game/game_test_support.h"

#include <cstring>

#include "game/clear_scene.h"
#include "game/condition_lamp.h"
#include "game/entity_animation.h"
#include "game/entity_table.h"
#include "game/explosions.h"
#include "game/game_clock.h"
#include "game/game_over_scene.h"
#include "game/game_state.h"
#include "game/hud.h"
#include "game/resource_numbers.h"
#include "game/scene.h"
#include "game/sound.h"
#include "game/stage_events.h"
#include "game/stage_table.h"
#include "platform/engine.h"
#include "platform/core/engine_state.h"
#include "platform/headless/harness.h"

namespace {
constexpr const char* kAnimatedModel = "game\\animated.x";
constexpr int kModelSource = kObjectLast;   // loaded once, copied to every other number
constexpr const char* kClickSound = "game\\click.wav";
}  // namespace

void ResetEngineAndGame()
{
    HarnessReset();
    HarnessSetMediaRoot(KESTROVAN_FIXTURES);
    for (int sound = kSoundFirst; sound <= kSoundLast; ++sound) {
        LoadSoundFile(kClickSound, sound);
    }

    std::memset(EntityTable, 0, sizeof EntityTable);
    GruntCount = ScoutCount = LeaderCount = GruntBCount = 0;
    std::memset(BossDestroyed, 0, sizeof BossDestroyed);
    MelonPanBossDestroyed = 0;
    std::memset(BossDebrisOffsets, 0, sizeof BossDebrisOffsets);
    std::memset(ExplosionPool, 0, sizeof ExplosionPool);

    StageIndex = 0;
    LoopCount = 0;
    Score = 0;
    HighScore = 0;
    Lives = kNewGameLives;
    NextExtendScore = 0;
    NoMissFlag = 1;
    NoMissBonus = kFirstNoMissBonus;
    MelonPanCount = 0;
    StageMelonPans = 0;
    StageStartScore = 0;
    MelonPanTotal = 0;
    PowerPending = 0;
    PowerShot = {};
    PowerFrameCount = 0;
    UnlockedPictures = 0;
    PauseFlag = 0;
    ShowFps = 0;
    ConditionLevel = 0;
    FortressCount = 0;
    InitialFortressCount = 0;
    PendingFormations = 0;
    ScoutDeathTime = 0;
    EnemyCap = 0;
    StageStartTime = 0;
    StageTimeLimit = 0;
    ClearSecondsLeft = 0;
    PlayerStateTime = 0;
    RespawnBlink = 0;
    RespawnTimeLeft = 0;
    BannerProgress = 0.0f;
    FireHeld = 0;

    GameClock = {};
    SceneCode = SceneStage;
    SceneStartTime = 0;
    StageClockFrozen = 0;
    FrozenStageSeconds = 0;
    TallyFrame = 0;
    TallyDone = AllClearDone = AllClearStarted = 0;
    GameOverFrame = 0;
    RedStartTime = 0;
    PreviousCondition = 0;
    std::memset(BossRespawnPending, 0, sizeof BossRespawnPending);
    std::memset(BossDeathTime, 0, sizeof BossDeathTime);
    LastTimedSpawnTime = 0;
    std::memset(KeyFortressSlots, 0, sizeof KeyFortressSlots);
    FirstBossSlot = SecondBossSlot = ThirdBossSlot = 0;
    FirstBossArrived = SecondBossArrived = ThirdBossArrived = 0;
}

void CreateHiddenObjects(int first, int last)
{
    if (!HasObject(kModelSource)) {
        LoadObjectFile(kAnimatedModel, kModelSource);
        SetObjectHidden(kModelSource);
    }
    for (int object = first; object <= last; ++object) {
        if (object != kModelSource) {
            DuplicateObject(object, kModelSource);
        }
        SetObjectHidden(object);
    }
}

void CreateAllGameObjects()
{
    CreateHiddenObjects(1, kObjectLast);
}

void ScriptKey(std::uint32_t atMs, int scanCode, bool down)
{
    HarnessScriptKey(atMs, scanCode, down);
}

void ScriptButton(std::uint32_t atMs, int button, bool down)
{
    HarnessScriptButton(atMs, button, down);
}

void ScriptAxis(std::uint32_t atMs, int axis, int value)
{
    HarnessScriptAxis(atMs, axis, value);
}

void HoldKeyNow(int scanCode)
{
    HarnessSetKey(scanCode, true);
}

void ReleaseKeyNow(int scanCode)
{
    HarnessSetKey(scanCode, false);
}

int FramesShown()
{
    return static_cast<int>(HarnessFrameCount());
}

namespace {
template <typename T>
void AppendBytes(std::string* out, const T& value)
{
    out->append(reinterpret_cast<const char*>(&value), sizeof value);
}
}  // namespace

std::string GameStateFingerprint()
{
    std::string bytes;
    AppendBytes(&bytes, EntityTable);
    for (const int counter : {GruntCount, ScoutCount, LeaderCount, GruntBCount, MelonPanBossDestroyed}) {
        AppendBytes(&bytes, counter);
    }
    AppendBytes(&bytes, BossDestroyed);
    AppendBytes(&bytes, Engine().errorWord);
    for (const auto& object : Engine().objects) {
        const bool present = object.has_value();
        AppendBytes(&bytes, present);
        if (!present) {
            continue;
        }
        for (const bool flag : {object->shown, object->ghost}) {
            AppendBytes(&bytes, flag);
        }
        const AnimationState& a = object->animation;
        for (const float value : {a.frame, a.first, a.last, object->position.x, object->position.y,
                                  object->position.z, object->angles.x, object->angles.y, object->angles.z,
                                  object->scalePercent.x, object->scalePercent.y, object->scalePercent.z}) {
            AppendBytes(&bytes, value);
        }
        AppendBytes(&bytes, a.ratePercent);
        AppendBytes(&bytes, a.mode);
    }
    return bytes;
}
