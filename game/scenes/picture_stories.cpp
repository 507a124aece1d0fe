// The opening and ending picture stories: paged pictures with text lines, advanced by fire or time.
#include "game/scenes/picture_stories.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "game/scenes/scene.h"
#include "game/scenes/sprite_fade.h"
#include "game/stage/loading.h"
#include "game/state/game_state.h"
#include "game/state/player_input.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

// Both stories run on one set of counters and one frame routine, RunStoryFrame, each with its own
// keyframe table, images and held flag, so just one can be active at a time. EnterOpening or
// EnterEnding resets the counters, loads the images and places the sprites, and has to come before
// the first RunOpening or RunEnding call. Such a call turns a fresh fire press into a jump to the
// next keyframe, applies the keyframe due at the current frame and animates the sprites. Time
// alone reaches the last keyframe but does not end the story: that takes a press, after which
// EndOpening or EndEnding cleans up and sets the next scene.
unsigned int StoryFrame;
int StoryKeyIndex = kNoStoryKeyframe;
int StoryFrameImage;
int StoryIconAngle;
std::uint8_t OpeningKeyHeld;
std::uint8_t EndingKeyHeld;

namespace {

// The story state that each entry sets afresh.
void ResetStoryState() {
  // The held flags are left out here because each entry sets its own from the current fire state.
  StoryFrame = 0;
  StoryFrameImage = 0;
  StoryKeyIndex = kNoStoryKeyframe;
  StoryIconAngle = 0;
}

}  // namespace

void ResetStoriesState() {
  ResetStoryState();
  OpeningKeyHeld = 0;
  EndingKeyHeld = 0;
}

namespace {

constexpr int kSpriteBackgroundMode = 1;
constexpr int kSpriteTransparencyOn = 1;
constexpr int kStoryLineCount = 3;
constexpr int kStoryFrameImageCount = 3;
constexpr int kStoryFrameX = 400;  // centre of the screen; also the frame's handle
constexpr int kStoryFrameY = 300;
constexpr int kStoryFrameStartScale = 130;
constexpr int kZoomFrames = 13;          // frames 1..13 zoom the frame picture to 100 %
constexpr int kZoomTenthsStart = 300;    // 30 percent, in tenths
constexpr int kZoomTenthsPerFrame = 24;  // 2.4 percent per frame, in tenths
constexpr int kTenths = 10;
constexpr int kStoryLineX = 80;
constexpr int kStoryLineTop = 384;
constexpr int kStoryLineSpacing = 37;
constexpr int kIconHandle = 10;
constexpr unsigned int kFrameImageCycleFrames = 50;
constexpr unsigned int kShakeFrames = 10;
constexpr int kShakeRange = 10;  // RandomUpTo(10) - 5: -5..5 pixels
constexpr int kShakeCentre = 5;
constexpr int kFullCircle = 360;
constexpr int kEntryFadeStep = 5;  // 255 down to 0: 52 frames
constexpr int kEndFadeStep = 3;    // 0 up to 255: 86 frames
constexpr int kDarkenStep = 5;
constexpr int kDarkenAlpha = 150;  // the screen darkens to a little over half
constexpr int kLogoWaitMs = 3000;
constexpr int kPauseFrames = 2;
constexpr int kViewLeft = 0;  // the 3D view of play
constexpr int kViewTop = 0;
constexpr int kViewRight = 600;
constexpr int kViewBottom = 600;

static_assert(std::size(kFileStoryFrames) == kStoryFrameImageCount);
// The opening's backgrounds and lines fill images 74..89 without a gap; the ending's backgrounds
// take 74, 75 and its lines 80..91.
static_assert(kImageStoryBackgroundFirst + static_cast<int>(std::size(kFileOpeningBackgrounds)) ==
              kImageStoryTextFirst);
// These two checks keep kStoryImageLast the highest image number of either story, and the
// opening's block the longer set of backgrounds, so one removal loop covers both.
static_assert(std::size(kFileOpeningTexts) <= std::size(kFileEndingTexts));
static_assert(std::size(kFileEndingBackgrounds) <= std::size(kFileOpeningBackgrounds));
constexpr int kStoryImageLast = kImageStoryTextFirst + static_cast<int>(std::size(kFileEndingTexts)) - 1;

// What one keyframe changes. Lines are numbered 1..3; 0 means none.
struct Keyframe {
  int hideLineFirst;  // lines hideLineFirst..hideLineLast are hidden (0: none)
  int hideLineLast;
  int background;  // new background image (0: kept)
  int line;        // line that shows `lineImage` (0: none)
  int lineImage;
  bool hideIcon;
  int iconX;  // where the icon is placed and shown, when `line` is not 0
  int iconY;
};

constexpr Keyframe kOpeningKeyframes[] = {
    {0, 0, 0, 1, 80, false, 550, 402}, {1, 1, 75, 0, 0, true, 0, 0},      {0, 0, 0, 1, 81, false, 570, 402},
    {1, 1, 76, 0, 0, true, 0, 0},      {0, 0, 0, 1, 82, false, 280, 402}, {1, 1, 77, 0, 0, true, 0, 0},
    {0, 0, 0, 1, 83, false, 470, 402}, {0, 0, 0, 2, 84, false, 360, 439}, {1, 2, 78, 0, 0, true, 0, 0},
    {0, 0, 0, 1, 85, false, 560, 402}, {0, 0, 0, 2, 86, false, 390, 439}, {1, 2, 79, 0, 0, true, 0, 0},
    {0, 0, 0, 1, 87, false, 220, 402}, {0, 0, 0, 2, 88, false, 650, 439}, {0, 0, 0, 3, 89, false, 530, 476},
};
static_assert(std::size(kOpeningKeyframes) == kOpeningLastKeyframe + 1);

constexpr Keyframe kEndingKeyframes[] = {
    {0, 0, 0, 1, 80, false, 280, 402}, {0, 0, 0, 2, 81, false, 650, 439}, {0, 0, 0, 3, 82, false, 330, 476},
    {2, 3, 0, 1, 83, false, 610, 402}, {0, 0, 0, 2, 84, false, 710, 439}, {2, 2, 0, 1, 85, false, 650, 402},
    {0, 0, 0, 1, 86, false, 500, 402}, {0, 0, 0, 2, 87, false, 560, 439}, {1, 2, 75, 0, 0, true, 0, 0},
    {0, 0, 0, 1, 88, false, 360, 402}, {0, 0, 0, 1, 89, false, 530, 402}, {0, 0, 0, 1, 90, false, 465, 402},
    {0, 0, 0, 2, 91, false, 640, 439},
};
static_assert(std::size(kEndingKeyframes) == kEndingLastKeyframe + 1);

int LineSprite(int line) {
  return kSpriteStoryTextFirst + line - 1;
}

void LoadStoryImage(const char* file, int image) {
  LoadImageFileMode(file, image, kImageModeExact);
}

// Loads files[i] as image firstImage + i, in order.
void LoadStoryImages(std::span<const char* const> files, int firstImage) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    LoadStoryImage(files[i], firstImage + static_cast<int>(i));
  }
}

void LoadFrameImagesAndIcon() {
  for (int i = 0; i < kStoryFrameImageCount; ++i) {
    LoadStoryImage(kFileStoryFrames[i], kImageStoryFrameFirst + i);
  }
  LoadStoryImage(kFileSpinningIconImage, kImageSpinningIcon);
}

// Background, frame picture, three hidden text lines and the hidden icon, in drawing order.
void SetUpStorySprites() {
  // The first background is visible from frame 0, so no keyframe has to show it.
  PlaceSprite(kSpriteStoryBackground, 0, 0, kImageStoryBackgroundFirst);
  ShowSpriteNumber(kSpriteStoryBackground);

  PlaceSprite(kSpriteStoryFrame, kStoryFrameX, kStoryFrameY, kImageStoryFrameFirst);
  // With handle and position both at the screen centre, the picture scales about that point: at
  // 130 % its top-left corner lies at (-120, -90), at 100 % at (0, 0).
  SetSpriteHandle(kSpriteStoryFrame, kStoryFrameX, kStoryFrameY);
  SetSpriteModes(kSpriteStoryFrame, kSpriteBackgroundMode, kSpriteTransparencyOn);
  ScaleSpriteUniform(kSpriteStoryFrame, static_cast<float>(kStoryFrameStartScale));
  ShowSpriteNumber(kSpriteStoryFrame);

  for (int line = 1; line <= kStoryLineCount; ++line) {
    const int sprite = LineSprite(line);
    // The tops are 384, 421 and 458. The image is only a start value; a keyframe sets the real one
    // before it shows the line.
    PlaceSprite(sprite, kStoryLineX, kStoryLineTop + kStoryLineSpacing * (line - 1), kImageStoryTextFirst);
    SetSpriteModes(sprite, kSpriteBackgroundMode, kSpriteTransparencyOn);
    HideSpriteNumber(sprite);
  }

  PlaceSprite(kSpriteSpinningIcon, kStoryLineX, kStoryLineTop, kImageSpinningIcon);
  // The icon turns about this point, and a keyframe's iconX and iconY say where the point lies on
  // the screen.
  SetSpriteHandle(kSpriteSpinningIcon, kIconHandle, kIconHandle);
  SetSpriteModes(kSpriteSpinningIcon, kSpriteBackgroundMode, kSpriteTransparencyOn);
  HideSpriteNumber(kSpriteSpinningIcon);
}

void RemoveStorySpritesAndImages() {
  for (int sprite :
       {kSpriteStoryFrame, kSpriteSpinningIcon, LineSprite(1), LineSprite(2), LineSprite(3), kSpriteStoryBackground}) {
    RemoveSprite(sprite);
  }
  // The range spans both stories, so some numbers are empty: the opening loads nothing at 90 and
  // 91, the ending nothing at 76..79. Hence the ImageExists test.
  for (int image = kImageStoryFrameFirst; image <= kStoryImageLast; ++image) {
    if (ImageExists(image)) {
      RemoveImage(image);
    }
  }
  RemoveImage(kImageSpinningIcon);
}

void RemoveObjects(int first, int last) {
  for (int object = first; object <= last; ++object) {
    if (HasObject(object)) {
      RemoveObject(object);
    }
  }
}

void ApplyKeyframe(const Keyframe& keyframe) {
  for (int line = keyframe.hideLineFirst; line != 0 && line <= keyframe.hideLineLast; ++line) {
    HideSpriteNumber(LineSprite(line));
  }
  if (keyframe.background != 0) {
    SetSpriteImageNumber(kSpriteStoryBackground, keyframe.background);
  }
  // Hiding comes before showing, so an entry may clear a range of lines and then reuse one of
  // them.
  if (keyframe.line != 0) {
    SetSpriteImageNumber(LineSprite(keyframe.line), keyframe.lineImage);
    ShowSpriteNumber(LineSprite(keyframe.line));
    PlaceSprite(kSpriteSpinningIcon, keyframe.iconX, keyframe.iconY, kImageSpinningIcon);
    ShowSpriteNumber(kSpriteSpinningIcon);
  }
  if (keyframe.hideIcon) {
    HideSpriteNumber(kSpriteSpinningIcon);
  }
}

// Inverse of the division in RunStoryFrame: keyframe 0 gives 1000, keyframe 14 gives 15000.
unsigned int KeyframeValue(int keyframe) {
  return kStoryFramesPerPage * static_cast<unsigned int>(keyframe + 1);
}

// One story frame; true when a fresh press after the last keyframe ended the story (the
// caller then runs the story's end).
template <std::size_t KeyframeCount>
bool RunStoryFrame(const Keyframe (&keyframes)[KeyframeCount], std::uint8_t& held) {
  constexpr int lastKeyframe = static_cast<int>(KeyframeCount) - 1;
  const bool pressed = IsFireDown();
  // Only the change from released to down counts, so holding fire moves on by one keyframe, not
  // one per frame.
  if (pressed && held == 0) {
    // Leaves before the counters or the flag change; the caller replaces the scene.
    if (StoryKeyIndex >= lastKeyframe) {
      return true;
    }
    // From frame 4500, with keyframe 3 shown last, a press goes to 5000, the frame of keyframe 4.
    // Before the first keyframe the index is -1, which gives 1000.
    StoryFrame = KeyframeValue(StoryKeyIndex + 1);
    // A press right after frame 5 would otherwise leave the picture at 118 %, since frames 6..13
    // are skipped.
    ScaleSpriteUniform(kSpriteStoryFrame, static_cast<float>(kNaturalSizePercent));  // a jump ends the zoom
    held = 1;
  } else if (!pressed) {
    held = 0;
  }

  // Read after the jump, so the keyframe a press asks for appears in the same call.
  const unsigned int f = StoryFrame;
  if (f >= 1 && f <= static_cast<unsigned int>(kZoomFrames)) {
    // Frame 1 gives 276 tenths, cut to 27, so 127 %; frame 12 gives 12 tenths, so 101 %. Frame 13
    // gives -12, which the max below turns into exactly 100 %.
    const int zoomTenths = kZoomTenthsStart - kZoomTenthsPerFrame * static_cast<int>(f);
    const int extra = std::max(0, zoomTenths / kTenths);
    ScaleSpriteUniform(kSpriteStoryFrame, static_cast<float>(kNaturalSizePercent + extra));
  } else if (f != 0 && f % kStoryFramesPerPage == 0 &&
             f / kStoryFramesPerPage <= static_cast<unsigned int>(KeyframeCount)) {
    // Frame 3000 gives keyframe 2. Past the table, as at 16000 in the opening, the condition above
    // fails and the last page stays up.
    const int keyframe = static_cast<int>(f / kStoryFramesPerPage) - 1;
    ApplyKeyframe(keyframes[keyframe]);
    StoryKeyIndex = keyframe;
  }

  // 1000 is a multiple of both 50 and 10, so a jump also advances the frame picture and moves the
  // background.
  if (f > 0 && f % kFrameImageCycleFrames == 0) {
    StoryFrameImage = (StoryFrameImage + 1) % kStoryFrameImageCount;
    SetSpriteImageNumber(kSpriteStoryFrame, kImageStoryFrameFirst + StoryFrameImage);
  }
  if (f > 0 && f % kShakeFrames == 0) {
    const int a = RandomUpTo(kShakeRange);
    const int b = RandomUpTo(kShakeRange);
    // Moving the handle shifts the drawn background while its position stays (0, 0); the offset
    // holds until the next shake ten frames later.
    SetSpriteHandle(kSpriteStoryBackground, b - kShakeCentre, a - kShakeCentre);
  }
  SetSpriteAngle(kSpriteSpinningIcon, static_cast<float>(StoryIconAngle));
  StoryIconAngle = (StoryIconAngle + 1) % kFullCircle;
  ++StoryFrame;
  return false;
}

void ShowFrames(int count) {
  for (int i = 0; i < count; ++i) {
    ShowFrame();
  }
}

// The story's images go before the resources of play are loaded, and the stage scene and its music
// start only once loading is done.
void EndOpening() {
  LeaveOpening();
  LoadAllResources();
  PreloadStageModels(StageIndex, false);
  SetScene(SceneStage);
  PlayStageMusic();
}

// White, then the logo, fade in; a pause; the screen darkens; on to the bonus scene.
void EndEnding() {
  // This whole sequence runs inside one RunEnding call, drawing its own frames, so no input is
  // read until it is over.
  LoadImageFile(kFileWhiteCover, kImageCover);
  LoadImageFile(kFileLogoImage, kImageLogo);
  PlaceSprite(kSpriteCover, 0, 0, kImageCover);
  // Both sprites are made transparent before the first frame is drawn, or they would flash up at
  // once.
  SetSpriteAlphaValue(kSpriteCover, 0);
  PlaceSprite(kSpriteLogo, 0, 0, kImageLogo);
  SetSpriteAlphaValue(kSpriteLogo, 0);
  ShowFrames(kPauseFrames);
  FadeSprite(kSpriteCover, 0, kAlphaOpaque, kEndFadeStep);
  SetSpriteAlphaValue(kSpriteLogo, 0);
  ShowFrames(kPauseFrames);
  FadeSprite(kSpriteLogo, 0, kAlphaOpaque, kEndFadeStep);
  WaitMilliseconds(kLogoWaitMs);

  LoadImageFile(kFileBlackCover, kImageCover);
  // The white sprite is taken down before its number is reused for black, which then fades from 0
  // to 150 in steps of 5.
  RemoveSprite(kSpriteCover);
  PlaceSprite(kSpriteCover, 0, 0, kImageCover);
  FadeSprite(kSpriteCover, 0, kDarkenAlpha, kDarkenStep);

  // This removes only the story's own sprites; the logo and the black cover stay placed when the
  // bonus scene is set.
  LeaveEnding();
  RemoveObjects(0, kObjectLast);
  SetScene(SceneBonus);
}

}  // namespace

void EnterOpening() {
  ResetStoryState();
  OpeningKeyHeld = IsFireDown() ? 1 : 0;  // a fire still held from the menu is not a press
  RemoveSprite(kSpriteFullScreen);
  RemoveImage(kImageFullScreen);
  RemoveSprite(kSpriteTitleCursor);

  LoadFrameImagesAndIcon();
  LoadStoryImages(kFileOpeningBackgrounds, kImageStoryBackgroundFirst);
  LoadStoryImages(kFileOpeningTexts, kImageStoryTextFirst);
  SetUpStorySprites();
  PlayMusicTrack(kMusicOpening, true);
}

void RunOpening() {
  if (RunStoryFrame(kOpeningKeyframes, OpeningKeyHeld)) {
    EndOpening();
  }
}

void LeaveOpening() {
  RemoveStorySpritesAndImages();
}

void EnterEnding() {
  // Starts at 1, so object 0 lives on through the story; EndEnding removes it with the rest.
  RemoveObjects(1, kObjectLast);
  ResetStoryState();
  EndingKeyHeld = IsFireDown() ? 1 : 0;  // a fire still held from before is not a press

  LoadFrameImagesAndIcon();
  LoadStoryImages(kFileEndingBackgrounds, kImageStoryBackgroundFirst);
  LoadStoryImages(kFileEndingTexts, kImageStoryTextFirst);
  SetUpStorySprites();

  LoadImageFile(kFileWhiteCover, kImageCover);
  // The cover goes up after the story's sprites are ready, so the first page is revealed by the
  // fade from white, not built up in view.
  PlaceSprite(kSpriteCover, 0, 0, kImageCover);
  ShowFrame();
  FadeSprite(kSpriteCover, kAlphaOpaque, 0, kEntryFadeStep);
  RemoveSprite(kSpriteCover);
  RemoveImage(kImageCover);

  // The results music plays on through loading and the fade, and gives way only here.
  StopMusicTrack(kMusicResults);
  PlayMusicTrack(kMusicEnding, true);
}

// The frame call is kept apart from RunEnding, which like RunOpening draws no frame itself except
// during the closing sequence.
void RunEndingScene() {
  RunEnding();
  ShowFrame();
}

void RunEnding() {
  if (RunStoryFrame(kEndingKeyframes, EndingKeyHeld)) {
    EndEnding();
  }
}

void LeaveEnding() {
  SetViewRectangle(kViewLeft, kViewTop, kViewRight, kViewBottom);
  RemoveStorySpritesAndImages();
}
