// The game-over scene: banner timeline by frame, the picture and spinning icon, the way back to the title.
#include "game/scenes/game_over_scene.h"

#include "game/behaviours/explosions.h"
#include "game/entities/entity_table.h"
#include "game/scenes/scene.h"
#include "game/scenes/stage_scene.h"
#include "game/stage/banner_step.h"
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

// Frame numbers of the timeline (GameOverFrame); the banner runs its frames 0..155 first.
constexpr int kPictureFrame = kBannerFrameCount;  // the picture and icon appear; the icon spins from here
constexpr int kTitleFrame = 600;

constexpr int kIconX = 750;
constexpr int kIconY = 550;
constexpr int kIconHandle = 10;  // the icon turns about its point (10, 10)
constexpr int kFullTurn = 360;   // degrees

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
    StepBanner(kObjectGameOverBanner, frame);
  }

  if (frame >= kPictureFrame) {
    SetSpriteAngle(kSpriteSpinningIcon, static_cast<float>(GameOverIconAngle));
    GameOverIconAngle = (GameOverIconAngle + 1) % kFullTurn;
    if (IsFireDown()) {
      GameOverFrame = kTitleFrame;
      WaitForRelease(IsFireDown, ReleaseWait::Spin);  // without frame calls
    }
  }

  DrawHud();
  UpdateCondition();
  UpdateExplosions();
  ShowFrame();
  ++GameOverFrame;
}
