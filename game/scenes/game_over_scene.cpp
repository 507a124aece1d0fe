// The game-over scene: banner timeline by frame, the picture and spinning icon, the way back to the title.
#include "game/scenes/game_over_scene.h"

#include <algorithm>

#include "game/behaviours/explosions.h"
#include "game/entities/entity_table.h"
#include "game/scenes/scene.h"
#include "game/scenes/stage_scene.h"
#include "game/stage/condition_lamp.h"
#include "game/stage/hud.h"
#include "game/state/player_input.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

int GameOverFrame;
int GameOverIconAngle;

void ResetGameOverSceneState() {
  GameOverFrame = 0;
  GameOverIconAngle = 0;
}

namespace {

// Frame numbers of the timeline (GameOverFrame).
constexpr int kLastOpeningFrame = 34;    // 0..34: the banner opens vertically
constexpr int kFirstClosingFrame = 135;  // 35..134: hold; 135..153: it closes horizontally
constexpr int kLastClosingFrame = 153;
constexpr int kBannerHideFrame = 155;
constexpr int kPictureFrame = 156;  // the picture and icon appear; the icon spins from here
constexpr int kTitleFrame = 600;

constexpr float kOpenPercentPerFrame = 3.0f;
constexpr float kClosePercentPerFrame = 6.0f;
constexpr float kFullScale = 100.0f;  // percent

constexpr int kIconX = 750;
constexpr int kIconY = 550;
constexpr int kIconHandle = 10;  // the icon turns about its point (10, 10)
constexpr int kFullTurn = 360;   // degrees

void StepBanner(int frame) {
  if (frame <= kLastOpeningFrame) {
    SetObjectShown(kObjectGameOverBanner);
    const float height = std::min(kOpenPercentPerFrame * static_cast<float>(frame), kFullScale);
    SetObjectScalePercent(kObjectGameOverBanner, kFullScale, height, kFullScale);
  } else if (frame < kFirstClosingFrame) {
    SetObjectScalePercent(kObjectGameOverBanner, kFullScale, kFullScale, kFullScale);
  } else if (frame <= kLastClosingFrame) {
    const float closed = std::min(kClosePercentPerFrame * static_cast<float>(frame - kFirstClosingFrame), kFullScale);
    SetObjectScalePercent(kObjectGameOverBanner, kFullScale - closed, kFullScale, kFullScale);
  } else if (frame == kBannerHideFrame) {
    SetObjectHidden(kObjectGameOverBanner);
  }
}

void ShowPicture() {
  LoadImageFile(kFileGameOverPicture, kImageFullScreen);
  LoadImageFileMode(kFileSpinningIconImage, kImageSpinningIcon, kImageModeExact);
  PlaceSprite(kSpriteFullScreen, 0, 0, kImageFullScreen);
  PlaceSprite(kSpriteSpinningIcon, kIconX, kIconY, kImageSpinningIcon);
  SetSpriteHandle(kSpriteSpinningIcon, kIconHandle, kIconHandle);
  PlaySoundOnce(kSoundGiveUp);
}

void LeaveForTitle() {
  RemoveSprite(kSpriteFullScreen);
  RemoveSprite(kSpriteSpinningIcon);
  RemoveImage(kImageFullScreen);
  RemoveImage(kImageSpinningIcon);
  SetScene(SceneTitle);
}

// Holds the thread, without frame calls, until fire is released (or the window is gone).
void HoldUntilFireReleased() {
  while (IsFireDown() && IsWindowOpen() != 0) {
  }
}

}  // namespace

void EnterGameOverScene() {
  EndStagePlay();
  GameOverFrame = 0;
  PlaySoundOnce(kSoundGameOver);
}

void LeaveGameOverScene(int next) {
  if (next == SceneTitle) {
    KillAllEntities();
  }
}

void RunGameOverScene() {
  const int frame = GameOverFrame;
  if (frame == kPictureFrame) {
    ShowPicture();
  } else if (frame >= kTitleFrame) {
    LeaveForTitle();
  } else {
    StepBanner(frame);
  }

  if (frame >= kPictureFrame) {
    SetSpriteAngle(kSpriteSpinningIcon, static_cast<float>(GameOverIconAngle));
    GameOverIconAngle = (GameOverIconAngle + 1) % kFullTurn;
    if (IsFireDown()) {
      GameOverFrame = kTitleFrame;
      HoldUntilFireReleased();
    }
  }

  DrawHud();
  UpdateCondition();
  UpdateExplosions();
  ShowFrame();
  ++GameOverFrame;
}
