// The game's entry: engine set-up, display mode, splash, controller list, camera and light,
// the first pictures and sounds, a new game, then the scene loop.
#include "game/run_game.h"

#include <cstdint>

#include "game/scenes/scene.h"
#include "game/scenes/sprite_fade.h"
#include "game/state/debug_print.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

namespace {

constexpr int kFrameRate = 60;  // the frame call waits 900 / 60 = 15 ms
constexpr int kStartWidth = 640;
constexpr int kStartHeight = 480;
constexpr const char* kModeMissingMessage = "800*600 32bit画面モードに切り替え失敗";
constexpr const char* kModeMissingCaption = "Kestrovan";
constexpr const char* kWindowCaption = "Kestrovan体験版";
constexpr int kFrameStyleBorder = 1;
constexpr int kFrameStyleCaption = 1;
constexpr int kFrameStyleIcon = 0;

// Both steps divide 255 exactly, so a fade lands on its end value: 255 / 3 = 85 changes and 255 /
// 5 = 51, plus the starting value.
constexpr int kFadeInStep = 3;   // 86 steps 0..255
constexpr int kFadeOutStep = 5;  // 52 steps 255..0
constexpr int kSplashHoldMs = 3000;
constexpr int kCoverDrawOrder = 1;  // the white cover lies on top of the splash

constexpr int kTextPointSize = 24;
constexpr int kColourKeyRed = 255;
constexpr int kColourKeyGreen = 0;
constexpr int kColourKeyBlue = 255;

constexpr float kCameraX = 0.0f;
constexpr float kCameraY = -155.0f;
constexpr float kCameraZ = -270.0f;
constexpr float kFieldOfView = 30.0f;  // degrees
constexpr int kViewSize = 600;         // the 3D view fills the left 600 x 600 pixels
constexpr float kViewAspect = 1.0f;

void FadeSpriteIn(int sprite) {
  FadeSprite(sprite, kAlphaClear, kAlphaOpaque, kFadeInStep);
}

// Alpha is cleared before the next frame call, so the picture does not flash up at full strength
// ahead of its fade.
void PlaceClearSprite(int sprite, int image) {
  PlaceSprite(sprite, 0, 0, image);
  SetSpriteAlphaValue(sprite, kAlphaClear);
}

// Waits, drawing nothing, until `ms` have passed since `start` on the millisecond clock.
void HoldUntil(std::uint32_t start, std::uint32_t ms) {
  // The unsigned difference stays right when the 32-bit clock wraps: start 4294967290 and now 4
  // give 10 ms. A span that has already passed returns at once.
  while (MillisecondClock() - start < ms) {
    WaitMilliseconds(1);
  }
}

// Leaves the cover and logo sprites and their images in place; RunGame removes them after its
// loading work. Only the trial info is finished with here.
void ShowSplash() {
  LoadImageFile(kFileWhiteCover, kImageCover);
  LoadImageFile(kFileLogoImage, kImageLogo);
  LoadImageFile(kFileTrialInfoImage, kImageTrialInfo);
  PlaceClearSprite(kSpriteCover, kImageCover);
  PlaceClearSprite(kSpriteLogo, kImageLogo);
  PlaceClearSprite(kSpriteTrialInfo, kImageTrialInfo);
  ShowFrame();

  FadeSpriteIn(kSpriteCover);
  ShowFrame();
  FadeSpriteIn(kSpriteLogo);
  ShowFrame();
  WaitMilliseconds(kSplashHoldMs);
  FadeSpriteIn(kSpriteTrialInfo);
  WaitMilliseconds(kSplashHoldMs);

  // Placing the cover again makes it clear, so it can fade in a second time, now above the other
  // pictures; it hides the trial info before that is removed.
  PlaceClearSprite(kSpriteCover, kImageCover);
  SetSpriteDrawOrder(kSpriteCover, kCoverDrawOrder);
  ShowFrame();
  FadeSpriteIn(kSpriteCover);
  ShowFrame();
  RemoveImage(kImageTrialInfo);
  RemoveSprite(kSpriteTrialInfo);
}

void ListControllers() {
  ListGameControllers();
  // The listing call comes first because it fills the query list. Entries are numbered from 1 up
  // to and including the count.
  const int count = GetQueryListCount();
  for (int i = 1; i <= count; ++i) {
    DebugPrint("%2d:%s\n", i, GetQueryListString(i));
  }
}

}  // namespace

void StartGameEngine() {
  // Static, because the engine is handed this address and may still write to it after the function
  // has returned.
  static int engineErrorWord = 0;  // the engine writes its error codes here; nothing reads them
  void* core = GetEngineCoreBlock();
  LinkEngineModules();
  SetEngineErrorRecord(&engineErrorWord);
  StartEngine(kStartWindowed, kStartWidth, kStartHeight, kScreenDepth, core, "");
}

void SetUpFrameCalls(int frameRate) {
  SelectManualRefresh();
  SetFrameRateLimit(frameRate);
  DisableBackdropClear();
  DisableAutoFraming();
}

// The camera stands about 311 units from the origin, so 30 degrees span roughly 167 units there.
// The aspect of 1 matches the square view; change them together. The light sits at the camera's
// own position.
void SetUpPlayView() {
  SetTextPointSize(kTextPointSize);
  SetTransparentColour(kColourKeyRed, kColourKeyGreen, kColourKeyBlue);
  MoveCameraTo(kCameraX, kCameraY, kCameraZ);
  AimCameraAt(0.0f, 0.0f, 0.0f);
  SetFieldOfView(kFieldOfView);
  SetViewRectangle(0, 0, kViewSize, kViewSize);
  SetViewAspect(kViewAspect);
  CreateLight(kLightMain);
  PlacePointLight(kLightMain, kCameraX, kCameraY, kCameraZ);
}

// Needs StartGameEngine to have run. Returns 0 when the display mode is missing, before the window
// is touched, and otherwise the result of the scene loop.
int RunGame() {
  SetUpFrameCalls(kFrameRate);
  if (!IsDisplayModeAvailable(kScreenWidth, kScreenHeight, kScreenDepth)) {
    StoreMessageAndCaption(kModeMissingMessage, kModeMissingCaption);
    return 0;
  }
  ChangeDisplayMode(kScreenWidth, kScreenHeight, kScreenDepth);
  SetWindowClientSize(kScreenWidth, kScreenHeight);
  SetWindowFrameStyle(kFrameStyleBorder, kFrameStyleCaption, kFrameStyleIcon);
  SetWindowCaption(kWindowCaption);
  SwitchToFullScreen();
  HideMousePointer();

  ShowSplash();

  // Taken before the loading so that its time counts towards the hold: 1200 ms of loading leaves
  // 1800 ms to wait, and 3000 ms or more leaves none.
  const std::uint32_t t0 = MillisecondClock();
  ClearTypedText();
  ListControllers();
  SetUpPlayView();
  LoadImageFileMode(kFileLoadingIconImage, kImageLoadingIcon, kImageModeExact);
  LoadImageFileMode(kFileTitleCursorImage, kImageTitleCursor, kImageModeExact);
  LoadSounds();
  ResetGame();
  HighScore = 0;
  UnlockedPictures = 0;
  HoldUntil(t0, kSplashHoldMs);

  FadeSprite(kSpriteLogo, kAlphaOpaque, kAlphaClear, kFadeOutStep);
  RemoveSprite(kSpriteCover);
  RemoveSprite(kSpriteLogo);
  RemoveImage(kImageCover);
  RemoveImage(kImageLogo);

  SetScene(SceneTitle);
  return RunSceneLoop();
}

// The window is tested before each frame, so one closed during start-up runs no scene frame.
// Closing gives 0; a nonzero frame result ends the loop and is passed on.
int RunSceneLoop() {
  for (;;) {
    if (!IsWindowOpen()) {
      return 0;
    }
    const int quit = RunSceneFrame();
    if (quit != 0) {
      return quit;
    }
  }
}
