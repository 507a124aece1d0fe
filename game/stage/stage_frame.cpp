// The stage frame: input, the player's life, the time limit and the order of the frame's work.
#include "game/stage/stage_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/behaviours/entity_update.h"
#include "game/behaviours/explosions.h"
#include "game/behaviours/stage_bosses.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/entities/world_placement.h"
#include "game/stage/banner_step.h"
#include "game/stage/condition_lamp.h"
#include "game/stage/hud.h"
#include "game/stage/stage_events.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/player_input.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

namespace {

constexpr unsigned kShotIntervalMs = 50;  // at least this long between two shots
constexpr float kSideShotAngle = 20.0f;   // degrees either side of the centre shot

constexpr int kDeathEndFrame = 65;  // last frame of the player's death animation
constexpr unsigned kDeathHoldMs = 2000;

constexpr int kStageRestartDelayMs = 100;  // the stage time runs again this long after a time-up

constexpr int kPowerTrickleFast = 5;  // frames per point while more than 50 s remain
constexpr int kPowerTrickleSlow = 10;
constexpr int kPowerFastRemainingMs = 50000;

constexpr int kBlinkHalfPeriodMs = 20;
constexpr int kBlinkMs = 3000;

constexpr float kBannerOpenEnd = 100.0f;  // START banner progress
constexpr float kBannerHoldEnd = 200.0f;
constexpr float kBannerCloseEnd = 300.0f;
constexpr float kBannerOpenStep = 3.0f;
constexpr float kBannerCloseStep = 6.0f;

constexpr int kStatusTextSize = 32;

struct DirectionStep {
  float dx;
  float dz;
  float heading;
};

// By direction 0..8.
constexpr DirectionStep kDirectionSteps[Direction::Count] = {
    {0.0f, 0.0f, 0.0f},     // none
    {0.0f, -1.0f, 0.0f},    // up
    {0.0f, 1.0f, 180.0f},   // down
    {-1.0f, 0.0f, 90.0f},   // left
    {1.0f, 0.0f, 270.0f},   // right
    {-1.0f, -1.0f, 45.0f},  // up-left
    {1.0f, -1.0f, 315.0f},  // up-right
    {-1.0f, 1.0f, 135.0f},  // down-left
    {1.0f, 1.0f, 225.0f},   // down-right
};

bool PausePressed() {
  return KeyDownByScanCode(kScanF5) || JoystickButton2Down();
}

// The function keys: F1 frame rate, F5 or button 2 pause, F7 give-up; false when the frame ends
// here (give-up, with the key still down).
bool HandleFunctionKeys() {
  if (EscapeKeyDown()) {
    return true;
  }
  if (KeyDownByScanCode(kScanF1)) {
    ShowFps = !ShowFps;
    WaitForRelease([] { return KeyDownByScanCode(kScanF1) != 0; }, ReleaseWait::Sleep);
  } else if (PausePressed()) {
    PauseFlag = !PauseFlag;
    SetClockPaused(PauseFlag);
    WaitForRelease(PausePressed, ReleaseWait::Sleep);
  } else if (KeyDownByScanCode(kScanF7)) {
    return false;
  }
  return true;
}

// The player's run: the direction run in this frame, 0 when standing.
int MovePlayer(bool bannerUp) {
  Entity& player = EntityTable[kPlayerSlot];
  int dir = ReadDirection();
  if (dir == Direction::None) {
    dir = player.direction;
  }
  if (bannerUp || !player.active || player.animState == AnimState::Death || dir <= Direction::None ||
      dir >= Direction::Count) {
    return Direction::None;
  }
  SetEntityAnimation(kPlayerSlot, AnimState::Move);
  player.direction = dir;
  const DirectionStep& step = kDirectionSteps[dir];
  const float x = WrapFieldCoordinate(player.x + step.dx);
  const float z = WrapFieldCoordinate(player.z + step.dz);
  SetObjectAngleZ(kObjectPlayer, step.heading);
  player.x = x;
  player.z = z;
  return dir;
}

void FireShots() {
  Entity& player = EntityTable[kPlayerSlot];
  const std::uint32_t now = GetGameTime();
  SetEntityAnimation(kPlayerSlot, AnimState::Attack);
  SpawnEntity(EntityType::Shot, player.x, player.z, GetObjectAngleZ(kObjectPlayer), kNoEntity);
  if (PowerPending) {
    PowerShot.on = 1;
    PowerShot.start = static_cast<int>(GetGameTime());
    PowerPending = 0;
    PowerFrameCount = 0;
  }
  if (PowerShot.on) {
    SpawnEntity(EntityType::Shot, player.x, player.z, WrapAngle360(GetObjectAngleZ(kObjectPlayer) - kSideShotAngle),
                kNoEntity);
    SpawnEntity(EntityType::Shot, player.x, player.z, WrapAngle360(GetObjectAngleZ(kObjectPlayer) + kSideShotAngle),
                kNoEntity);
  }
  PlaySoundOnce(kSoundPlayerShot);
  player.lastAttackTime = static_cast<int>(now);
}

// Fire: a shot needs a fresh press, 50 ms since the last one, and a living player.
void Fire(bool bannerUp, int dir) {
  const Entity& player = EntityTable[kPlayerSlot];
  if (IsFireDown() && !bannerUp) {
    const std::uint32_t now = GetGameTime();
    if (!FireHeld && player.active && ClockSince(now, player.lastAttackTime) >= kShotIntervalMs &&
        player.animState != AnimState::Death) {
      FireShots();
    }
    FireHeld = 1;
  } else {
    SetEntityAnimation(kPlayerSlot, dir != Direction::None ? AnimState::Move : AnimState::Idle);
    FireHeld = 0;
  }
}

// The end of the player's death; false when the game is over.
bool EndPlayerDeath() {
  const Entity& player = EntityTable[kPlayerSlot];
  if (!player.active) {
    return true;
  }
  SetAnimationSpeed(player.object, static_cast<float>(player.animSpeed));
  if (player.animState == AnimState::Death && static_cast<int>(GetObjectAnimFrame(player.object)) >= kDeathEndFrame &&
      ClockSince(GetGameTime(), PlayerStateTime) >= kDeathHoldMs) {
    PlayerStateTime = static_cast<int>(GetGameTime());
    KillEntity(kPlayerSlot);
    if (Lives <= 0) {
      return false;
    }
  }
  return true;
}

void PlayTimeUpBanner() {
  for (int frame = 0; frame < kBannerFrameCount; ++frame) {
    StepBanner(kObjectTimeUpBanner, frame);
    ShowFrame();
  }
}

// The stage's time limit; false when the game is over.
bool RunTimeLimit() {
  // Read across the clock's wrap: a start ahead of now (the restart delay) is not yet running.
  const std::int32_t elapsed = SignedClockSince(GetGameTime(), StageStartTime);
  if (!(elapsed > 0 && elapsed >= StageTimeLimit)) {
    return true;
  }
  PlayTimeUpBanner();
  --Lives;
  // Only the life that runs out here ends the game; dying on the last life already (below 0),
  // the player dies anew and the death's end ends it.
  if (Lives == 0) {
    return false;
  }
  ConditionLevel = 0;
  SetEntityAnimation(kPlayerSlot, AnimState::Death);
  PlayerStateTime = static_cast<int>(GetGameTime());
  NoMissFlag = 0;
  StageStartTime = static_cast<int>(GetGameTime() + kStageRestartDelayMs);
  DrawTimeLeft();
  ShowFrame();
  return true;
}

// The power ends after its duration; while on it trickles points into the score.
void RunPowerTiming() {
  if (PowerShot.on && ClockSince(GetGameTime(), PowerShot.start) >= static_cast<std::uint32_t>(PowerShot.duration)) {
    PowerShot.on = 0;
    MelonPanCount = 0;
    PowerShot.duration = kPowerShotDurationMs;
  }
  if (!PowerShot.on) {
    return;
  }
  const int remaining = PowerShot.duration - SignedClockSince(GetGameTime(), PowerShot.start);
  const unsigned framesPerPoint = remaining > kPowerFastRemainingMs ? kPowerTrickleFast : kPowerTrickleSlow;
  if (PowerFrameCount > 0 && PowerFrameCount % framesPerPoint == 0) {
    ++Score;
  }
  ++PowerFrameCount;
}

// The status line, printed every frame, empty too.
void PrintStatusText() {
  char text[kStatusTextSize] = "";
  if (ShowFps) {
    std::snprintf(text, sizeof text, "FPS=%4d ", static_cast<int>(GetMeasuredFrameRate()));
  }
  if (PauseFlag) {
    std::strncat(text, "Pause", sizeof text - std::strlen(text) - 1);
  }
  SetPrintPosition(0, 0);
  PrintLine(text);
}

// Respawn: the player comes back where it fell and blinks for 3000 ms.
void RunRespawn() {
  const std::uint32_t now = GetGameTime();
  Entity& player = EntityTable[kPlayerSlot];
  if (!player.active) {
    SpawnEntity(EntityType::Player, player.x, player.z, 0.0f, kNoEntity);
    RespawnBlink = 1;
    RespawnTimeLeft = StageTimeLimit - SignedClockSince(GetGameTime(), StageStartTime);
    PlayerStateTime = static_cast<int>(GetGameTime());
  }
  if (RespawnBlink) {
    const int t = SignedClockSince(now, PlayerStateTime);
    if ((t / kBlinkHalfPeriodMs) % 2 != 0) {
      SetObjectHidden(kObjectPlayer);
    } else {
      SetObjectShown(kObjectPlayer);
    }
    if (t >= kBlinkMs) {
      RespawnBlink = 0;
      SetObjectShown(kObjectPlayer);
    }
  }
}

// The first active melon-pan item goes while the START banner opens.
void KillFirstMelonPanItem() {
  for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
    if (EntityTable[slot].active && EntityTable[slot].type == EntityType::MelonPanItem) {
      KillEntity(slot);
      return;
    }
  }
}

// Opens, holds and closes the START banner, then starts the stage's time.
void RunStartBanner() {
  float p = BannerProgress;
  if (p < kBannerOpenEnd) {
    p = std::min(p + kBannerOpenStep, kBannerOpenEnd);
    BannerProgress = p;
    SetObjectScalePercent(kObjectStartBanner, kNaturalSizePercent, p, kNaturalSizePercent);
    KillFirstMelonPanItem();
  } else if (p < kBannerHoldEnd) {
    BannerProgress = std::min(p + kBannerOpenStep, kBannerHoldEnd);
    SetObjectScalePercent(kObjectStartBanner, kNaturalSizePercent, kNaturalSizePercent, kNaturalSizePercent);
  } else if (p < kBannerCloseEnd) {
    p = std::min(p + kBannerCloseStep, kBannerCloseEnd);
    BannerProgress = p;
    SetObjectScalePercent(kObjectStartBanner, kBannerCloseEnd - p, kNaturalSizePercent, kNaturalSizePercent);
  } else {
    SetObjectHidden(kObjectStartBanner);
    ResumeStageClock();
  }
}

// At most one extra life per frame.
void GiveExtraLife() {
  if (Score >= NextExtendScore) {
    ++Lives;
    NextExtendScore += kExtendScoreStep;
  }
}

}  // namespace

void WaitForGiveUpKeyRelease() {
  WaitForRelease([] { return KeyDownByScanCode(kScanF7) != 0; }, ReleaseWait::Sleep);
}

StageFrameEnd PlayStageFrame() {
  if (!HandleFunctionKeys()) {
    return StageFrameEnd::GivenUp;
  }
  const bool bannerUp = IsObjectShown(kObjectStartBanner);
  int dir = Direction::None;
  if (!PauseFlag) {
    dir = MovePlayer(bannerUp);
    Fire(bannerUp, dir);
  }
  if (!EndPlayerDeath() || !RunTimeLimit()) {
    return StageFrameEnd::LastLifeLost;
  }
  if (!PauseFlag) {
    UpdateEntities();
    UpdateExplosions();
  }
  PlaceWorldAroundPlayer();
  if (!PauseFlag) {
    RunPowerTiming();
  }
  PrintStatusText();
  if (!PauseFlag) {
    RunRespawn();
  }
  RunStageEvents();
  if (IsStageCleared()) {
    EntityTable[kPlayerSlot].animState = kNoAnimation;
    SetEntityAnimation(kPlayerSlot, AnimState::Idle);
    return StageFrameEnd::Cleared;
  }
  if (bannerUp) {
    RunStartBanner();
  }
  DrawHud();
  UpdateCondition();
  if (!IsMusicPlaying()) {
    PlayStageMusic();
  }
  GiveExtraLife();
  ShowFrame();
  return StageFrameEnd::Shown;
}
