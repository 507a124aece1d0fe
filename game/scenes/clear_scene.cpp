// The clear scene: banner timeline, the results phase, the closing eyecatch and white fade.
#include "game/scenes/clear_scene.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/behaviours/explosions.h"
#include "game/entities/entity_table.h"
#include "game/scenes/results_tally.h"
#include "game/scenes/scene.h"
#include "game/scenes/sprite_fade.h"
#include "game/scenes/stage_scene.h"
#include "game/stage/condition_lamp.h"
#include "game/stage/hud.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/player_input.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

int ClearFireHeld;
int EyecatchIndex;

void ResetClearSceneState() {
  ClearFireHeld = 0;
  EyecatchIndex = 0;
}

namespace {

// ---- Scene timing (ms of the millisecond clock since the scene began, or since the tally ended)

constexpr int kLastStageIndex = kStagesPerLoop - 1;
constexpr std::int32_t kBannerPhaseMs = 4000;       // the results never start earlier
constexpr std::int32_t kAutoCloseMs = 17000;        // without fire the scene closes after this
constexpr std::int32_t kCloseWaitMs = 3000;         // the page stays at least this long when done
constexpr std::int32_t kLastStageDoneAgoMs = 4000;  // last stage, first pass: "done" long ago

// ---- Banner timeline (BannerProgress, percent-like steps)

constexpr float kBannerFastStep = 3.0f;
constexpr float kBannerHoldStep = 0.83f;
constexpr float kSlideEnd = 100.0f;          // 0..100: the CLEAR banner slides down into place
constexpr float kHoldEnd = 200.0f;           // 100..200: hold
constexpr float kVanishEnd = 300.0f;         // 200..300: it grows and fades, or flattens
constexpr float kMessageOpenEnd = 400.0f;    // last stage, first pass: the message opens ...
constexpr float kMessageHoldEnd = 500.0f;    // ... holds ...
constexpr float kMessageVanishEnd = 600.0f;  // ... and grows and fades; then both are hidden
constexpr float kBannerSlideHeight = 3.2f;   // engine y per unit of progress left
constexpr float kOpaquePercent = 100.0f;     // object opacity

// ---- Entry

constexpr float kClearBannerY = 320.0f;
constexpr int kMsPerSecond = 1000;

// Whole seconds of stage time left, never below 0 (the time may be a little overrun).
unsigned SecondsLeftOfStage() {
  const std::int64_t elapsed = SignedClockSince(GetGameTime(), StageStartTime);
  const std::int64_t left = static_cast<std::int64_t>(StageTimeLimit) - elapsed;
  return left > 0 ? static_cast<unsigned>(left / kMsPerSecond) : 0u;
}

// ---- Closing

constexpr int kFadeStep = 3;  // 86 frames 0..255

bool IsLastStageFirstPass() {
  return StageIndex == kLastStageIndex && LoopCount == 0;
}

void RemoveSceneSprites() {
  for (int sprite = 1; sprite <= kSpriteLast; ++sprite) {
    RemoveSprite(sprite);
  }
}

// One frame of the banner timeline.
void AdvanceBanner(bool lastStageFirstPass) {
  float& progress = BannerProgress;
  if (progress < kSlideEnd) {
    progress = std::min(progress + kBannerFastStep, kSlideEnd);
    SetObjectPos(kObjectClearBanner, 0.0f, (kSlideEnd - progress) * kBannerSlideHeight,
                 GetObjectPosZ(kObjectClearBanner));
  } else if (progress < kHoldEnd) {
    progress = std::min(progress + kBannerHoldStep, kHoldEnd);
  } else if (progress < kVanishEnd) {
    progress = std::min(progress + kBannerFastStep, kVanishEnd);
    const float gone = progress - kHoldEnd;
    if (lastStageFirstPass) {
      SetObjectScalePercent(kObjectClearBanner, kNaturalSizePercent, kNaturalSizePercent - gone, kNaturalSizePercent);
    } else {
      const float scale = gone / 2.0f + kNaturalSizePercent;
      SetObjectScalePercent(kObjectClearBanner, scale, scale, kNaturalSizePercent);
      SetObjectOpacity(kObjectClearBanner, kOpaquePercent - gone);
    }
  } else if (!lastStageFirstPass) {
    if (progress < kMessageOpenEnd) {
      progress = kMessageHoldEnd;
    } else if (progress < kMessageVanishEnd) {
      progress = kMessageVanishEnd;
    } else {
      SetObjectHidden(kObjectClearBanner);
      SetObjectHidden(kObjectLastMessageBanner);
    }
  } else if (progress < kMessageOpenEnd) {
    progress = std::min(progress + kBannerFastStep, kMessageOpenEnd);
    SetObjectShown(kObjectLastMessageBanner);
    SetObjectOpacity(kObjectLastMessageBanner, kOpaquePercent);  // a previous fade left it at 0
    SetObjectScalePercent(kObjectLastMessageBanner, kNaturalSizePercent, progress - kVanishEnd, kNaturalSizePercent);
  } else if (progress < kMessageHoldEnd) {
    progress = std::min(progress + kBannerHoldStep, kMessageHoldEnd);
    SetObjectScalePercent(kObjectClearBanner, kNaturalSizePercent, 0.0f, kNaturalSizePercent);
    SetObjectScalePercent(kObjectLastMessageBanner, kNaturalSizePercent, kNaturalSizePercent, kNaturalSizePercent);
  } else if (progress < kMessageVanishEnd) {
    progress = std::min(progress + kBannerFastStep, kMessageVanishEnd);
    const float gone = progress - kMessageHoldEnd;
    const float scale = gone / 2.0f + kNaturalSizePercent;
    SetObjectScalePercent(kObjectLastMessageBanner, scale, scale, kNaturalSizePercent);
    SetObjectOpacity(kObjectLastMessageBanner, kOpaquePercent - gone);
  } else {
    SetObjectHidden(kObjectClearBanner);
    SetObjectHidden(kObjectLastMessageBanner);
  }
}

// The eyecatch picture (not after the last stage's first pass), the white fade, the title.
void CloseScene(bool lastStageFirstPass) {
  const bool eyecatch = !lastStageFirstPass;
  if (eyecatch) {
    RemoveSceneSprites();
    EyecatchIndex = (EyecatchIndex % kEyecatchCount + kEyecatchCount) % kEyecatchCount;
    char path[24];  // "a1a.png" .. "a5a.png"; room for any int the compiler sees
    std::snprintf(path, sizeof path, kFileEyecatchFormat, EyecatchIndex + 1);
    LoadImageFile(path, kImageFullScreen);
    EyecatchIndex = (EyecatchIndex + 1) % kEyecatchCount;
    PlaceSprite(kSpriteFullScreen, 0, 0, kImageFullScreen);
    ShowFrame();
    StopMusicTrack(kMusicResults);
    PlaySoundOnce(kSoundEyecatch);
  }
  KillAllEntities();

  LoadImageFile(kFileWhiteCover, kImageCover);
  PlaceSprite(kSpriteCover, 0, 0, kImageCover);
  SetSpriteAlphaValue(kSpriteCover, kAlphaClear);  // a new sprite is opaque
  ShowFrame();
  FadeSprite(kSpriteCover, kAlphaClear, kAlphaOpaque, kFadeStep);
  if (eyecatch) {
    StopSound(kSoundEyecatch);  // it sounds over the fade, not into the title
  }

  RemoveSceneSprites();
  RemoveImage(kImageCover);
  RemoveImage(kImageFullScreen);
  SetScene(SceneTitle);
}

// The results phase of one frame; true when the scene has closed (no frame end follows).
bool RunResultsPhase(bool freshFire, std::int32_t elapsed, bool lastStageFirstPass) {
  if (!TallyDone) {
    RunResultTally(kClearSceneTally, 0);
  } else if (!AllClearDone) {
    RunAllClearTally(kClearSceneTally, 0);
  }
  // Only the last stage has all-clear rows: a fire press in the frame the tally completes
  // must not meet them.
  if (StageIndex != kLastStageIndex && TallyDone) {
    AllClearDone = 1;
  }
  const std::int32_t sinceDone = SignedClockSince(MillisecondClock(), TallyDoneTime);
  if (TallyDone && !AllClearDone && sinceDone >= kCloseWaitMs && !AllClearStarted) {
    TallyFrame = 0;
  }

  if (!TallyDone) {
    if (freshFire) {
      RunResultTally(kClearSceneTally, 1);
    }
  } else if (!AllClearDone) {
    if (freshFire && PressAllClearRows(kClearSceneTally)) {
      RemoveSceneSprites();
    }
  } else if ((freshFire || elapsed >= kAutoCloseMs) && sinceDone >= kCloseWaitMs) {
    CloseScene(lastStageFirstPass);
    return true;
  }
  return false;
}

}  // namespace

void EnterClearScene() {
  ClearSecondsLeft = SecondsLeftOfStage();
  BannerProgress = 0.0f;
  SetObjectPos(kObjectClearBanner, 0.0f, kClearBannerY, GetObjectPosZ(kObjectClearBanner));
  SetObjectOpacity(kObjectClearBanner, kOpaquePercent);
  SetObjectScalePercent(kObjectClearBanner, kNaturalSizePercent, kNaturalSizePercent, kNaturalSizePercent);
  SetObjectShown(kObjectClearBanner);
  ResetTallyProgress();
  EndStagePlay();
  PlayMusicOnce(kMusicResults);
}

void RunClearScene() {
  const bool fire = IsFireDown();
  const bool freshFire = fire && ClearFireHeld == 0;
  ClearFireHeld = fire ? 1 : 0;

  std::int32_t elapsed = static_cast<std::int32_t>(MillisecondClock() - SceneStartTime);
  const bool lastStageFirstPass = IsLastStageFirstPass();
  if (lastStageFirstPass) {
    elapsed = kAutoCloseMs;
    TallyDone = 1;
    AllClearDone = 1;
    TallyDoneTime = static_cast<int>(MillisecondClock() - static_cast<std::uint32_t>(kLastStageDoneAgoMs));
  } else if (StageIndex != kLastStageIndex && TallyDone) {
    AllClearDone = 1;
  }

  if (elapsed < kBannerPhaseMs || IsObjectShown(kObjectClearBanner) || IsObjectShown(kObjectLastMessageBanner)) {
    AdvanceBanner(lastStageFirstPass);
  } else if (RunResultsPhase(freshFire, elapsed, lastStageFirstPass)) {
    return;
  }

  DrawHud();
  UpdateCondition();
  UpdateExplosions();
  ShowFrame();
}
