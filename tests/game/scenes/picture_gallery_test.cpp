// Tests of the picture gallery and viewer: slide-in and spread, selection, locked pictures, scrolling.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>

#include "game/scenes/picture_gallery.h"
#include "game/scenes/title_scene.h"
#include "game/state/game_state.h"
#include "game/state/sound.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"

namespace {

// Sprite numbers run without gaps: five thumbnails at 89 to 93, nine letters at 94 to 102, the
// exit at 103 and the opened picture at 104. Several loops below rely on this order.
constexpr int kThumbFirst = 89;
constexpr int kLetterFirst = 94;
constexpr int kExitSprite = 103;
constexpr int kPictureSprite = 104;
constexpr int kPictureImage = 107;
// Frames count from 0 at entry, and the opening animation is over by this one, so a test must run
// 274 frames to have passed it.
constexpr int kInputFrame = 273;

// Fifteen files for images 92 to 106. There are nine letter sprites but only eight letter files,
// because the last letter shows the image of the sixth.
constexpr const char* kGalleryFiles[] = {
    "cg\\cgback.png", "cg\\cg1.png", "cg\\cg2.png", "cg\\cg3.png", "cg\\cg4.png",
    "cg\\cg5.png",    "cg\\シ.png",  "cg\\ー.png",  "cg\\ク.png",  "cg\\レ.png",
    "cg\\ッ.png",     "cg\\ト.png",  "cg\\フ.png",  "cg\\ォ.png",  "cg\\cgexit.png",
};

// Gives a reference to the engine's own record, so a later frame can change what it shows. For a
// sprite that does not exist it records a failure and returns a blank record, which lets the test
// go on without reading an empty optional; the record is static so that the reference stays valid.
const SpriteRecord& Sprite(int number) {
  const std::optional<SpriteRecord>& sprite = Engine().sprites[number];
  EXPECT_TRUE(sprite.has_value()) << "sprite " << number;
  static const SpriteRecord kNone{};
  return sprite ? *sprite : kNone;
}

// A plain 24-bit picture of that size (the decoder judges by content, so any name will do).
void WriteBmp(const std::filesystem::path& file, int width, int height) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16, while
  // a width of 16 takes exactly 48.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
  // The 14-byte file header and the 40-byte info header come before the pixels, so a 16 by 16
  // picture takes 54 + 768 = 822 bytes. Zero filling makes the pixels black and leaves the
  // compression field at 0, meaning uncompressed.
  std::string bytes(54 + pixelBytes, '\0');
  // BMP numbers are stored lowest byte first whatever the host's byte order: 822 becomes 0x36,
  // 0x03, 0, 0.
  auto put32 = [&bytes](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, 54 + pixelBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  // One colour plane and 24 bits per pixel are 16-bit fields; both values fit the low byte, and
  // the high byte is already 0.
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, pixelBytes);
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a scene can read it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Sets the whole key state rather than adding to it: the four directions and fire are released
// first, so Hold({}) lets go of them all. No frame runs in between, so the scene never sees the
// gap when one direction replaces another.
void Hold(std::initializer_list<int> keys) {
  for (int key : {kScanUp, kScanDown, kScanLeft, kScanRight, kScanSpace})
    HarnessSetKey(key, false);
  for (int key : keys)
    HarnessSetKey(key, true);
}

class PictureGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessReset();
    static int serial = 0;
    // Process id and serial number keep the folders of parallel test processes and of successive
    // tests apart. The removal below clears anything left by an earlier process that had the same
    // id.
    root = std::filesystem::temp_directory_path() /
           ("kestrovan-gallery-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(root);
    HarnessSetMediaRoot(root);
    for (const char* file : kGalleryFiles) {
      std::string path = file;
      // The game's names use backslashes, which std::filesystem on a POSIX system takes as part of
      // a file name, so they become slashes to give a real "cg" folder.
      std::replace(path.begin(), path.end(), '\\', '/');
      WriteBmp(root / path, 16, 16);
    }
    // These are globals that outlive a test, so each one starts from the same values: nothing
    // unlocked, the gallery as sub-state, no key held.
    UnlockedPictures = 0;
    TitleSubState = kTitleSubStateGallery;
    TitleKeyHeld = 0;
    CurrentMusicTrack = 0;
    MusicStartTime = 0;
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // SetUp writes no full pictures, so a test that needs one adds it here. The viewer opens variant
  // 's' first and 'l' after another press.
  void AddPicture(int picture, char variant, int width, int height) {
    WriteBmp(root / "cg" / ("pokiru" + std::to_string(picture) + variant + ".png"), width, height);
  }
  // Goes through the title scene, which picks the gallery or the viewer by TitleSubState, so the
  // same helper drives both.
  static void Frames(int count) {
    for (int i = 0; i < count; ++i)
      RunTitleScene();
  }
  // Enters the gallery and runs its first input frame with no direction held.
  static void EnterAndWaitForInput() {
    EnterGallery();
    Frames(kInputFrame + 1);
  }
  // One fire press of 100 ms, then a frame without it.
  static void Press() {
    const std::uint32_t now = HarnessElapsedMs();
    HarnessHoldKey(kScanSpace, now, now + 100);
    RunTitleScene();
    RunTitleScene();
  }

  std::filesystem::path root;
};

TEST_F(PictureGalleryTest, EntryLoadsThePicturesAndTintsTheLockedThumbnails) {
  UnlockedPictures = 2;
  EnterGallery();
  EXPECT_EQ(GalleryFrame, 0u);
  EXPECT_EQ(GallerySelection, 0);
  EXPECT_EQ(TitleKeyHeld, 1);
  EXPECT_EQ(CurrentMusicTrack, kMusicGallery);
  for (int image = 92; image <= 106; ++image) {
    ASSERT_TRUE(Engine().images[image].has_value()) << image;
    EXPECT_EQ(Engine().images[image]->mode, ImageMode::kMipMapped);
  }
  EXPECT_EQ(Engine().images[103]->gamePath, "cg\\ト.png");
  EXPECT_EQ(Sprite(kLetterFirst + 8).image, 103) << "the ninth letter repeats the sixth";
  EXPECT_EQ(Sprite(kLetterFirst + 7).image, 105);
  const std::uint32_t locked = MakeOpaqueColour(255, 128, 128);
  // With two pictures unlocked, the first two thumbnails stay white and the other three get the
  // locked tint.
  const std::uint32_t tints[] = {kWhiteColour, kWhiteColour, locked, locked, locked};
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(Sprite(kThumbFirst + j).tint, tints[j]) << j;
    EXPECT_EQ(Sprite(kThumbFirst + j).y, -133);
  }
  EXPECT_EQ(Sprite(kExitSprite).alpha, 0);
  EXPECT_EQ(Sprite(kExitSprite).x, 682);
}

TEST_F(PictureGalleryTest, ThumbnailsSlideInSpreadIntoARowAndTheExitFadesIn) {
  EnterGallery();
  Frames(1);
  // The first frame places the thumbnail 960 pixels above its resting place. Frame 120 must have
  // it at 126, an average of 8 pixels a frame.
  EXPECT_EQ(Sprite(kThumbFirst).y, 126 - 960);
  Frames(120);
  for (int j = 0; j < 5; ++j)
    EXPECT_EQ(Sprite(kThumbFirst + j).y, 126);
  EXPECT_EQ(Sprite(kLetterFirst).y, 452);
  Frames(100);  // through frame 220
  // At the end of the spread the thumbnails stand 110 pixels apart starting at 23, and the letters
  // 78 apart starting at 78.
  const int thumbX[] = {23, 133, 243, 353, 463};
  for (int j = 0; j < 5; ++j)
    EXPECT_EQ(Sprite(kThumbFirst + j).x, thumbX[j]) << j;
  const int letterX[] = {78, 156, 234, 312, 390, 468, 546, 624, 702};
  for (int j = 0; j < 9; ++j)
    EXPECT_EQ(Sprite(kLetterFirst + j).x, letterX[j]) << j;
  EXPECT_EQ(Sprite(kThumbFirst + 2).image, 95) << "moving keeps the image";
  Frames(11);  // frame 231
  // The two alpha checks fit an even fade over 50 frames from frame 221: 10 / 50 of 255 is 51 at
  // frame 231, and the full 255 comes at frame 271.
  EXPECT_EQ(Sprite(kExitSprite).alpha, 51);
  Frames(40);  // frame 271
  EXPECT_EQ(Sprite(kExitSprite).alpha, 255);
  EXPECT_FLOAT_EQ(Sprite(kThumbFirst).scaleX, 100.0f);
  Frames(1);  // frame 272
  // The selected entry is enlarged only from frame 272, once the exit has faded in.
  EXPECT_FLOAT_EQ(Sprite(kThumbFirst).scaleX, 110.0f);
}

TEST_F(PictureGalleryTest, SelectionWrapsAndHoldingADirectionStepsOnce) {
  EnterAndWaitForInput();
  // Entries 0 to 4 are pictures and 5 is the exit, so left from 0 wraps to 5. Thirty frames of
  // holding must still count as one step.
  Hold({kScanLeft});
  Frames(30);
  EXPECT_EQ(GallerySelection, 5);
  EXPECT_FLOAT_EQ(Sprite(kExitSprite).scaleX, 110.0f);
  EXPECT_FLOAT_EQ(Sprite(kThumbFirst).scaleX, 100.0f);
  Hold({kScanRight});  // still a direction held: no step
  Frames(5);
  EXPECT_EQ(GallerySelection, 5);
  // One frame without a direction arms the next step; right from 5 then wraps back to 0.
  Hold({});
  Frames(1);
  Hold({kScanRight});
  Frames(1);
  EXPECT_EQ(GallerySelection, 0);
  EXPECT_FLOAT_EQ(Sprite(kThumbFirst).scaleX, 110.0f);
  EXPECT_FLOAT_EQ(Sprite(kExitSprite).scaleX, 100.0f);
}

TEST_F(PictureGalleryTest, LockedPicturesDoNotOpenAndTheExitReturnsToTheMenu) {
  EnterAndWaitForInput();
  // UnlockedPictures is 0, so none of the five entries may open. Each round ends with one step
  // right, which leaves the selection on the exit after the fifth.
  for (int entry = 0; entry < 5; ++entry) {
    Press();
    EXPECT_EQ(TitleSubState, kTitleSubStateGallery) << entry;
    EXPECT_FALSE(SpriteExists(kPictureSprite));
    Hold({kScanRight});
    Frames(1);
    Hold({});
    Frames(1);
  }
  ASSERT_EQ(GallerySelection, 5);
  Press();
  EXPECT_EQ(TitleSubState, kTitleSubStateMenu);
  for (int sprite = 88; sprite <= 103; ++sprite)
    EXPECT_FALSE(SpriteExists(sprite)) << sprite;
  for (int image = 92; image <= 106; ++image)
    EXPECT_FALSE(ImageExists(image)) << image;
  EXPECT_EQ(CurrentMusicTrack, kMusicTitle);
}

TEST_F(PictureGalleryTest, HoldingFireKeepsFramesRunningUntilItIsReleased) {
  UnlockedPictures = 1;
  EnterAndWaitForInput();
  const std::uint32_t now = HarnessElapsedMs();
  HarnessHoldKey(kScanSpace, now, now + 500);
  const std::uint64_t first = HarnessFrameCount();
  // Calls the gallery directly, so the frames counted all belong to one call that waits through
  // the 500 ms of fire. Had the viewer seen the same press, PictureLarge would be set.
  RunGallery();
  EXPECT_GT(HarnessFrameCount() - first, 5u);
  EXPECT_FALSE(SpaceBarDown());
  EXPECT_EQ(TitleSubState, kTitleSubStateViewer);
  EXPECT_FALSE(PictureLarge) << "one press makes one choice";
}

TEST_F(PictureGalleryTest, FireHeldWhenTheWindowClosesEndsTheWait) {
  UnlockedPictures = 1;
  EnterAndWaitForInput();
  // This key has no scripted release, so only the window closing 200 ms later can end the wait.
  // The choice is still carried out.
  Hold({kScanSpace});
  HarnessScriptWindowClose(HarnessElapsedMs() + 200);
  RunGallery();
  EXPECT_EQ(IsWindowOpen(), 0);
  EXPECT_EQ(TitleSubState, kTitleSubStateViewer);
}

TEST_F(PictureGalleryTest, SmallPictureIsCentredAndTheLargeOneScrollsWithinItsEdges) {
  UnlockedPictures = 2;
  AddPicture(2, 's', 640, 480);
  AddPicture(2, 'l', 1000, 800);
  EnterAndWaitForInput();
  Hold({kScanRight});
  Frames(1);
  Hold({});
  Frames(1);
  ASSERT_EQ(GallerySelection, 1);
  Press();
  ASSERT_EQ(TitleSubState, kTitleSubStateViewer);
  EXPECT_EQ(Engine().images[kPictureImage]->gamePath, "cg\\pokiru2s.png");
  // Centred on an 800 by 600 screen: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
  EXPECT_EQ(Sprite(kPictureSprite).x, 80);
  EXPECT_EQ(Sprite(kPictureSprite).y, 60);
  // The gallery's sprites are hidden, not deleted, while the viewer is open, so closing it only
  // has to show them again.
  for (int sprite = kThumbFirst; sprite <= kExitSprite; ++sprite)
    EXPECT_FALSE(Sprite(sprite).shown);
  Hold({kScanRight});
  Frames(10);
  EXPECT_EQ(Sprite(kPictureSprite).x, 80) << "a picture smaller than the screen does not scroll";

  // Directions are released before the press so that scrolling does not disturb the position
  // checked next.
  Hold({});
  Press();
  EXPECT_TRUE(PictureLarge);
  EXPECT_EQ(Engine().images[kPictureImage]->gamePath, "cg\\pokiru2l.png");
  EXPECT_EQ(PictureWidth, 1000);
  EXPECT_EQ(PictureHeight, 800);
  EXPECT_EQ(Sprite(kPictureSprite).x, 0);
  EXPECT_EQ(Sprite(kPictureSprite).y, 0);
  Hold({kScanRight});
  Frames(1);
  // Scrolling moves the picture 2 pixels a frame. The limit is the screen size minus the picture
  // size: 800 - 1000 = -200 across and 600 - 800 = -200 down, so 200 further frames stop at -200
  // instead of reaching -402.
  EXPECT_EQ(PictureX, -2);
  Frames(200);
  EXPECT_EQ(PictureX, -200);
  Hold({kScanDown});
  Frames(200);
  EXPECT_EQ(PictureY, -200);
  EXPECT_EQ(Sprite(kPictureSprite).y, -200);
  Hold({kScanUp});
  Frames(1);
  EXPECT_EQ(PictureY, -198);
  Hold({kScanUp, kScanLeft});  // diagonals do nothing
  Frames(3);
  EXPECT_EQ(PictureY, -198);
  EXPECT_EQ(PictureX, -200);

  Hold({});
  Press();
  EXPECT_EQ(TitleSubState, kTitleSubStateGallery);
  EXPECT_FALSE(SpriteExists(kPictureSprite));
  EXPECT_FALSE(ImageExists(kPictureImage));
  for (int sprite = kThumbFirst; sprite <= kExitSprite; ++sprite)
    EXPECT_TRUE(Sprite(sprite).shown);
  // The selection was kept at 1 while the viewer was open and the opening animation does not run
  // again, so a single frame steps to 2.
  Hold({kScanRight});  // the gallery takes input again at once
  Frames(1);
  EXPECT_EQ(GallerySelection, 2);
}

TEST_F(PictureGalleryTest, AMissingPictureFileOpensBlankAndClosesCleanly) {
  UnlockedPictures = 1;
  EnterAndWaitForInput();
  Press();
  ASSERT_EQ(TitleSubState, kTitleSubStateViewer);
  EXPECT_FALSE(ImageExists(kPictureImage));
  EXPECT_EQ(PictureWidth, 0);
  // Runs the scrolling code with a picture size of 0.
  Hold({kScanRight});
  Frames(5);
  Hold({});
  // Closing takes two presses even without a file: the first moves from the small to the large
  // variant, the second returns to the gallery.
  Press();
  Press();
  EXPECT_EQ(TitleSubState, kTitleSubStateGallery);
  EXPECT_FALSE(SpriteExists(kPictureSprite));
}

}  // namespace
