// The picture gallery: thumbnails that slide in and spread, selection, and the scrolling viewer.
#include "game/scenes/picture_gallery.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game/scenes/sprite_fade.h"
#include "game/scenes/title_state.h"
#include "game/state/game_state.h"
#include "game/state/player_input.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"

// Runs the title's picture gallery and its full-screen viewer as two sub-states switched through
// TitleSubState. EnterGallery loads the images and places the sprites; RunGallery then plays an
// opening animation driven by GalleryFrame before it reads input. Choosing an unlocked picture
// opens the viewer, which shows the small version, then the large one, then returns to the
// gallery. The gallery's sprites are only hidden meanwhile and GalleryFrame stands still, so the
// animation does not replay. GallerySelection is shared by both sub-states and picks the file the
// viewer loads.
unsigned int GalleryFrame;
int GallerySelection;
std::uint8_t PictureLarge;
int PictureX;
int PictureY;
int PictureWidth;
int PictureHeight;

void ResetGalleryState() {
  GalleryFrame = 0;
  GallerySelection = 0;
  PictureLarge = 0;
  PictureX = 0;
  PictureY = 0;
  PictureWidth = 0;
  PictureHeight = 0;
}

namespace {

constexpr int kLetterImageCount = 8;  // the ninth letter repeats the sixth
constexpr int kRepeatedLetter = 5;

constexpr int kThumbX = 23;
constexpr int kThumbStartY = -133;
constexpr int kThumbY = 126;
constexpr int kLetterX = 702;
constexpr int kLetterStartY = -76;
constexpr int kLetterY = 452;
constexpr int kExitX = 682;
constexpr int kExitY = 537;

constexpr unsigned int kSlideEndFrame = 120;
constexpr int kSlidePixelsPerFrame = 8;
constexpr unsigned int kSpreadEndFrame = 220;
constexpr int kSpreadPixelsPerFrame = 2;
constexpr int kThumbSpacing = 110;
constexpr int kLetterSpacing = 78;
constexpr unsigned int kExitFadeFirstFrame = 221;
constexpr unsigned int kExitFadeLastFrame = 271;
constexpr int kExitFadeTenthsPerFrame = 51;  // 5.1 alpha per frame
constexpr int kTenths = 10;
constexpr unsigned int kHighlightFrame = 272;

constexpr float kHighlightScale = 110.0f;
constexpr int kLockedRed = 255;
constexpr int kLockedGreen = 128;
constexpr int kLockedBlue = 128;
constexpr int kScrollStep = 2;  // pixels per viewer frame

// EnterGallery indexes both file tables up to these counts, so a shorter table would be read past
// its end.
static_assert(std::size(kFileGalleryThumbs) == kGalleryPictureCount);
static_assert(std::size(kFileGalleryLetters) == kLetterImageCount);

void KeepGalleryMusic() {
  if (!IsMusicPlaying()) {
    PlayMusicTrack(kMusicGallery, true);
  }
}

// Moves the sprite and keeps the image it shows.
void MoveSprite(int sprite, int x, int y) {
  PlaceSprite(sprite, x, y, GetSpriteImageNumber(sprite));
}

int EntrySprite(int entry) {
  return entry == kGalleryExitEntry ? kSpriteGalleryExit : kSpriteGalleryThumbFirst + entry;
}

int LetterImage(int letter) {
  return kImageGalleryLetterFirst + (letter < kLetterImageCount ? letter : kRepeatedLetter);
}

// Thumbnails and letters drop in as two stacks, each entry at the same spot. The offset shrinks
// from 960 pixels at frame 0 to 0 at frame 120, so thumbnails go from y -834 to 126.
void SlideIn(int frame) {
  const int offset = (static_cast<int>(kSlideEndFrame) - frame) * kSlidePixelsPerFrame;
  for (int j = 0; j < kGalleryPictureCount; ++j) {
    MoveSprite(kSpriteGalleryThumbFirst + j, kThumbX, kThumbY - offset);
  }
  for (int j = 0; j < kGalleryLetterSpriteCount; ++j) {
    MoveSprite(kSpriteGalleryLetterFirst + j, kLetterX, kLetterY - offset);
  }
}

// Fans both stacks out from their resting places: thumbnails to the right with the first one
// fixed, letters to the left with the last one fixed. The gap grows 2 pixels per frame until its
// cap, so thumbnails stop at 110 on frame 175 and letters at 78 on frame 159.
void Spread(int frame) {
  const int travel = kSpreadPixelsPerFrame * (frame - static_cast<int>(kSlideEndFrame));
  const int thumbStep = std::min(travel, kThumbSpacing);
  for (int j = 1; j < kGalleryPictureCount; ++j) {
    MoveSprite(kSpriteGalleryThumbFirst + j, kThumbX + j * thumbStep, kThumbY);
  }
  const int letterStep = std::min(travel, kLetterSpacing);
  const int lastLetter = kGalleryLetterSpriteCount - 1;
  for (int j = 0; j < lastLetter; ++j) {
    MoveSprite(kSpriteGalleryLetterFirst + j, kLetterX - (lastLetter - j) * letterStep, kLetterY);
  }
}

void StepSelection(int step) {
  constexpr int entryCount = kGalleryExitEntry + 1;
  UnhighlightGalleryItem(GallerySelection);
  // Adding entryCount before the remainder keeps a left step from entry 0 from going negative: it
  // wraps to the exit entry, and a right step from there wraps to 0.
  GallerySelection = (GallerySelection + step + entryCount) % entryCount;
  HighlightGalleryItem(GallerySelection);
  // One step per key press: no further step is taken until SelectAndChoose has seen no direction
  // held.
  TitleKeyHeld = 1;
}

void SelectAndChoose() {
  const int direction = ReadDirection();
  if (TitleKeyHeld == 0 && direction == Direction::Left) {
    StepSelection(-1);
  } else if (TitleKeyHeld == 0 && direction == Direction::Right) {
    StepSelection(1);
  } else if (direction == Direction::None) {
    TitleKeyHeld = 0;
  }

  if (IsFireDown()) {
    if (GallerySelection == kGalleryExitEntry) {
      LeaveGallery();
      TitleSubState = kTitleSubStateMenu;
    } else if (GallerySelection < UnlockedPictures) {
      TitleSubState = kTitleSubStateViewer;
      OpenPicture();
    }
    // Without this wait the same press would reach the viewer's first frame and switch straight to
    // the large picture.
    WaitForRelease(IsFireDown, ReleaseWait::ShowFrames);
  }
}

// Relies on the thumbnail, letter and exit sprites having consecutive numbers. The background lies
// outside the range and stays up behind the picture.
void SetGallerySpritesShown(bool shown) {
  for (int sprite = kSpriteGalleryThumbFirst; sprite <= kSpriteGalleryExit; ++sprite) {
    if (shown) {
      ShowSpriteNumber(sprite);
    } else {
      HideSpriteNumber(sprite);
    }
  }
}

}  // namespace

void EnterGallery() {
  GalleryFrame = 0;
  GallerySelection = 0;
  // A direction still held from the menu must not move the selection; it counts only after a
  // release.
  TitleKeyHeld = 1;

  LoadImageFile(kFileGalleryBackground, kImageGalleryBackground);
  for (int j = 0; j < kGalleryPictureCount; ++j) {
    LoadImageFile(kFileGalleryThumbs[j], kImageGalleryThumbFirst + j);
  }
  for (int j = 0; j < kLetterImageCount; ++j) {
    LoadImageFile(kFileGalleryLetters[j], kImageGalleryLetterFirst + j);
  }
  LoadImageFile(kFileGalleryExit, kImageGalleryExit);

  PlaceSprite(kSpriteGalleryBackground, 0, 0, kImageGalleryBackground);
  for (int j = 0; j < kGalleryPictureCount; ++j) {
    PlaceSprite(kSpriteGalleryThumbFirst + j, kThumbX, kThumbStartY, kImageGalleryThumbFirst + j);
    if (j >= UnlockedPictures) {
      SetSpriteTint(kSpriteGalleryThumbFirst + j, MakeOpaqueColour(kLockedRed, kLockedGreen, kLockedBlue));
    }
  }
  for (int j = 0; j < kGalleryLetterSpriteCount; ++j) {
    PlaceSprite(kSpriteGalleryLetterFirst + j, kLetterX, kLetterStartY, LetterImage(j));
  }
  PlaceSprite(kSpriteGalleryExit, kExitX, kExitY, kImageGalleryExit);
  // Invisible until RunGallery fades it in from frame 221.
  SetSpriteAlphaValue(kSpriteGalleryExit, 0);

  PlayMusicTrack(kMusicGallery, true);
}

void LeaveGallery() {
  for (int sprite = kSpriteGalleryBackground; sprite <= kSpriteGalleryExit; ++sprite) {
    RemoveSprite(sprite);
  }
  for (int image = kImageGalleryBackground; image <= kImageGalleryExit; ++image) {
    RemoveImage(image);
  }
  PlayMusicTrack(kMusicTitle, true);
}

// One gallery frame. Input is first read at frame 273, after the slide, the spread, the exit fade
// and the first highlight.
void RunGallery() {
  const unsigned int frame = GalleryFrame;
  if (frame <= kSlideEndFrame) {
    SlideIn(static_cast<int>(frame));
  } else if (frame <= kSpreadEndFrame) {
    Spread(static_cast<int>(frame));
  } else if (frame <= kExitFadeLastFrame) {
    // Frame 221 gives 0 and frame 271 gives 50 * 51 / 10 = 255.
    const int alpha = static_cast<int>(frame - kExitFadeFirstFrame) * kExitFadeTenthsPerFrame / kTenths;
    SetSpriteAlphaValue(kSpriteGalleryExit, std::min(alpha, kAlphaOpaque));
  } else if (frame == kHighlightFrame) {
    HighlightGalleryItem(GallerySelection);
  } else {
    SelectAndChoose();
  }
  KeepGalleryMusic();
  ++GalleryFrame;
}

void OpenPicture() {
  PictureLarge = 0;
  ShowPicture();
  SetGallerySpritesShown(false);
}

// Uses GallerySelection and PictureLarge, so both must be set before the call. File numbers start
// at 1, hence the + 1.
void ShowPicture() {
  char file[32];
  std::snprintf(file, sizeof file, kFileGalleryPictureFormat, GallerySelection + 1,
                PictureLarge ? kGalleryLargeLetter : kGallerySmallLetter);
  LoadImageFileMode(file, kImageViewedPicture, kImageModeExact);
  // Placed first only so that its size can be read; the final position is set below.
  PlaceSprite(kSpriteGalleryPicture, PictureX, PictureY, kImageViewedPicture);
  PictureWidth = GetSpriteWidth(kSpriteGalleryPicture);
  PictureHeight = GetSpriteHeight(kSpriteGalleryPicture);

  PictureX = 0;
  PictureY = 0;
  // A smaller picture is centred: 640 pixels on an 800 pixel screen start at x 80. A larger one
  // starts at 0, its left or top edge in view.
  if (PictureWidth < kScreenWidth) {
    PictureX = (kScreenWidth - PictureWidth) / 2;
  }
  if (PictureHeight < kScreenHeight) {
    PictureY = (kScreenHeight - PictureHeight) / 2;
  }
  PlaceSprite(kSpriteGalleryPicture, PictureX, PictureY, kImageViewedPicture);
}

void ClosePicture() {
  RemoveImage(kImageViewedPicture);
  RemoveSprite(kSpriteGalleryPicture);
  SetGallerySpritesShown(true);
}

void RunPictureViewer() {
  const int direction = ReadDirection();
  // Only an axis that overflows the screen scrolls; the clamp to 0 would otherwise pull a centred
  // picture off its place. A height of 900 on a 600 pixel screen lets PictureY run from 0 to -300.
  if (PictureHeight > kScreenHeight) {
    if (direction == Direction::Up) {
      PictureY = std::min(PictureY + kScrollStep, 0);
    } else if (direction == Direction::Down) {
      PictureY = std::max(PictureY - kScrollStep, kScreenHeight - PictureHeight);
    }
  }
  if (PictureWidth > kScreenWidth) {
    if (direction == Direction::Left) {
      PictureX = std::min(PictureX + kScrollStep, 0);
    } else if (direction == Direction::Right) {
      PictureX = std::max(PictureX - kScrollStep, kScreenWidth - PictureWidth);
    }
  }
  PlaceSprite(kSpriteGalleryPicture, PictureX, PictureY, kImageViewedPicture);

  if (IsFireDown()) {
    // The first press loads the large version, the second returns to the gallery.
    if (PictureLarge) {
      ClosePicture();
      TitleSubState = kTitleSubStateGallery;
    } else {
      PictureLarge = 1;
      ShowPicture();
    }
    WaitForRelease(IsFireDown, ReleaseWait::ShowFrames);
  }
  KeepGalleryMusic();
}

void HighlightGalleryItem(int entry) {
  // Outside this range EntrySprite would give the number of an unrelated sprite.
  if (entry >= 0 && entry <= kGalleryExitEntry) {
    ScaleSpriteUniform(EntrySprite(entry), kHighlightScale);
  }
}

void UnhighlightGalleryItem(int entry) {
  if (entry >= 0 && entry <= kGalleryExitEntry) {
    ScaleSpriteUniform(EntrySprite(entry), kNaturalSizePercent);
  }
}
