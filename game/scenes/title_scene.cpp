// The title scene: entry with the fade from white, the per-frame dispatcher and the menu.
#include "game/scenes/title_scene.h"

#include "game/entities/entity_table.h"
#include "game/scenes/picture_gallery.h"
#include "game/scenes/picture_stories.h"
#include "game/scenes/scene.h"
#include "game/scenes/sprite_fade.h"
#include "game/stage/loading.h"
#include "game/state/game_state.h"
#include "game/state/player_input.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

namespace {

// Runs the title screen from its fade-in to the start of a game or the quit. Entry prepares the
// picture, cursor and music, then each frame goes to the handler that TitleSubState names and ends
// with one frame call. A start from the menu either moves to the opening inside this scene or
// loads the game and switches to the stage.
constexpr int kFadeAlphaStep = 3;  // 0, 3, ... 255: 86 frames
constexpr int kCursorX = 55;
constexpr int kCursorTop = 384;     // item 0
constexpr int kCursorSpacing = 53;  // pixels between items
constexpr int kDirectionNone = 0;
constexpr int kDirectionUp = 1;
constexpr int kDirectionDown = 2;
constexpr int kTitleItemClickFirst = 1;  // items 1 and 2 only click
constexpr int kTitleItemClickLast = 2;

// Item 0 sits at 384 and item 3 at 384 + 3 x 53 = 543.
int CursorY() {
  return kCursorTop + kCursorSpacing * TitleCursor;
}

// TitleKeyHeld allows one step per press: it blocks further steps until a frame reads no
// direction, so going straight from up to down moves nothing. The ends wrap, up from item 0 giving
// 3 and down from 3 giving 0.
void MoveCursor(int direction) {
  if (TitleKeyHeld == 0 && direction == kDirectionUp) {
    TitleCursor = TitleCursor == 0 ? kTitleItemCount - 1 : TitleCursor - 1;
    TitleKeyHeld = 1;
  } else if (TitleKeyHeld == 0 && direction == kDirectionDown) {
    TitleCursor = TitleCursor == kTitleItemCount - 1 ? 0 : TitleCursor + 1;
    TitleKeyHeld = 1;
  } else if (direction == kDirectionNone) {
    TitleKeyHeld = 0;
  }
}

void StartGame() {
  ResetGame();
  // The opening is a sub-state of the title, so this path returns without a scene switch, and the
  // cleared flag sends the next start straight to the stage.
  if (OpeningPending) {
    EnterOpening();
    TitleSubState = kTitleSubStateOpening;
    OpeningPending = 0;
    return;
  }
  RemoveSprite(kSpriteFullScreen);
  RemoveImage(kImageFullScreen);
  RemoveSprite(kSpriteTitleCursor);
  LoadAllResources();
  PreloadStageModels(StageIndex, false);
  SetScene(SceneStage);
  PlayStageMusic();
}

}  // namespace

void EnterTitleScene() {
  KillAllEntities();
  EnterTitle();
}

void LeaveTitleScene(int next) {
  RemoveImage(kImageFullScreen);
  // SetScene calls this before StartStage, so the entities ended here are the title's and not
  // those of the new stage.
  if (next == SceneStage) {
    KillAllEntities();
  }
}

void EnterTitle() {
  if (!ImageExists(kImageFullScreen)) {
    LoadImageFileMode(kFileTitlePicture, kImageFullScreen, kImageModeExact);
  }
  TitleSubState = kTitleSubStateMenu;
  LoadImageFile(kFileWhiteCover, kImageCover);
  PlaceSprite(kSpriteCover, 0, 0, kImageCover);
  PlaceSprite(kSpriteFullScreen, 0, 0, kImageFullScreen);
  PlaceSprite(kSpriteTitleCursor, kCursorX, CursorY(), kImageTitleCursor);
  FadeSprites({kSpriteFullScreen, kSpriteTitleCursor}, kAlphaClear, kAlphaOpaque, kFadeAlphaStep);
  RemoveSprite(kSpriteCover);
  RemoveImage(kImageCover);
  // Fire still held from the previous scene would otherwise choose the selected item on the first
  // menu frame.
  WaitForRelease(IsFireDown, ReleaseWait::ShowFrames);
  PlayMusicTrack(kMusicTitle, true);
}

uint8_t RunTitleMenu() {
  MoveCursor(ReadDirection());
  if (IsFireDown()) {
    if (TitleCursor == kTitleItemStart) {
      StartGame();
    } else if (TitleCursor >= kTitleItemClickFirst && TitleCursor <= kTitleItemClickLast) {
      PlaySoundOnce(kSoundMenuClick);
    } else if (TitleCursor == kTitleItemQuit) {
      return 1;
    }
  }
  // StartGame may have removed the cursor sprite earlier in this call; placing it unconditionally
  // would bring it back over the stage.
  if (SpriteExists(kSpriteTitleCursor)) {
    PlaceSprite(kSpriteTitleCursor, kCursorX, CursorY(), kImageTitleCursor);
  }
  if (!IsMusicPlaying()) {
    PlayMusicTrack(kMusicTitle, true);
  }
  return 0;
}

uint8_t RunTitleScene() {
  uint8_t result = 0;
  switch (TitleSubState) {
    case kTitleSubStateMenu:
      result = RunTitleMenu();
      break;
    case kTitleSubStateOpening:
      RunOpening();
      break;
    case kTitleSubStateGallery:
      RunGallery();
      break;
    case kTitleSubStateViewer:
      RunPictureViewer();
      break;
    default:
      break;
  }
  ShowFrame();
  return result;
}
