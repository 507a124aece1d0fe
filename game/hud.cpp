// The heads-up display. The stage clock's freeze, resume and blink hold are here; the HUD
// concern completes the drawing.
#include "game/hud.h"

#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/scene.h"

std::uint8_t StageClockFrozen = 0;
int FrozenStageSeconds = 0;

namespace {
constexpr int kMsPerSecond = 1000;
}

void DrawHud()
{
    if (SceneCode == SceneStage) {
        DrawTimeLeft();
    }
}

void DrawScore() {}
void DrawHighScore() {}
void DrawStageNumber() {}
void DrawLives() {}
void DrawPowerCounter() {}

void DrawTimeLeft()
{
    if (RespawnBlink) {
        StageTimeLimit = SignedClockSince(GetGameTime(), StageStartTime) + RespawnTimeLeft;
    }
}

void FreezeStageClock()
{
    if (!StageClockFrozen) {
        FrozenStageSeconds = SignedClockSince(GetGameTime(), StageStartTime) / kMsPerSecond;
    }
    StageClockFrozen = 1;
}

void ResumeStageClock()
{
    if (StageClockFrozen) {
        StageStartTime = static_cast<int>(GetGameTime() - static_cast<std::uint32_t>(kMsPerSecond * FrozenStageSeconds));
    }
    StageClockFrozen = 0;
}

void DrawRadarDot(int /*x*/, int /*y*/, std::uint32_t /*colour*/) {}
void DrawRadarBlip(int /*x*/, int /*y*/, std::uint32_t /*colour*/) {}
