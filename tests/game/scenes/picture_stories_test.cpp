// Tests of the opening and ending picture stories: set-up, pages by time and by fire, the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "game/scenes/picture_stories.h"
#include "game/scenes/scene.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/media_folder.h"

namespace {

// The six story sprites have consecutive numbers and the tests rely on it: ExpectPage reaches a
// line as kLine1 + line, and the removal check after the opening loops from kFrameSprite to
// kBackground.
constexpr int kFrameSprite = 81;
constexpr int kLine1 = 82;
constexpr int kLine2 = 83;
constexpr int kLine3 = 84;
constexpr int kIcon = 85;
constexpr int kBackground = 86;
constexpr int kCoverSprite = 106;
constexpr int kLogoSprite = 107;
constexpr int kIconImage = 42;
// The fade drops by 5 a frame, so 255 down to 0 takes 255 / 5 + 1 = 52 frames, 53 with the one
// before it.
constexpr int kEndingEntryFrames = 1 + 52;  // one frame, then the 255 .. 0 fade
// Adds up to 207 frames, all made inside the one RunEnding call that follows the last page.
constexpr int kEndingEndFrames = 2 + 86 + 2 + 86 + 31;

// Pictures of both stories in one list: SetUp adds it whole, and the last test of the fixture
// takes it whole away again.
constexpr const char* kStoryFiles[] = {
    "op\\waku01.png", "op\\waku02.png", "op\\waku03.png", "op\\melonpan3.png", "op\\op_a.bmp",   "op\\op_b.bmp",
    "op\\op_c.bmp",   "op\\op_d.bmp",   "op\\op_e.bmp",   "op\\op_f.bmp",      "op\\o_a_01.png", "op\\o_b_01.png",
    "op\\o_c_01.png", "op\\o_d_01.png", "op\\o_d_02.png", "op\\o_e_01.png",    "op\\o_e_02.png", "op\\o_f_01.png",
    "op\\o_f_02.png", "op\\o_f_03.png", "op\\ed_a.bmp",   "op\\ed_b.bmp",      "op\\e_a_01.png", "op\\e_a_02.png",
    "op\\e_a_03.png", "op\\e_a_04.png", "op\\e_a_05.png", "op\\e_a_06.png",    "op\\e_a_07.png", "op\\e_a_08.png",
    "op\\e_b_01.png", "op\\e_b_02.png", "op\\e_b_03.png", "op\\e_b_04.png",    "white.png",      "quv.png",
    "black.png",
};

// Hands out the engine's own record, not a copy, so the reference must not be used after the
// sprite is removed. An absent sprite fails the test but yields a blank record, so the following
// checks run on instead of reading an empty optional.
const SpriteRecord& Sprite(int number) {
  const std::optional<SpriteRecord>& sprite = Engine().sprites[number];
  EXPECT_TRUE(sprite.has_value()) << "sprite " << number;
  // Static, because the function returns a reference that has to outlive the call.
  static const SpriteRecord kNone{};
  return sprite ? *sprite : kNone;
}

// An absent image gives an empty string, so a path check fails with a readable message instead of
// reading an empty optional.
std::string ImagePath(int image) {
  const std::optional<ImageRecord>& record = Engine().images[image];
  return record ? record->gamePath : std::string();
}

// Sets the level of the key, which stays as it is until the next call. The stories react to the
// change from up to down, so two page turns need a frame with fire up between them.
void Fire(bool down) {
  HarnessSetKey(kScanSpace, down);
}

// What a page shows once its keyframe has run.
struct StoryPage {
  int background;
  int lineImages[3];  // of lines 1..3; 0: the line is hidden
  bool iconShown;
  // The default lets a page without an icon leave its position out. Where it is shown, iconY is
  // the y of the lowest visible line plus 18: 384 + 18 = 402, 421 + 18 = 439, 458 + 18 = 476.
  int iconX = 0;  // where the icon stands, when shown
  int iconY = 0;
};

// Checks the sprites against one row of a page table. The image of a hidden line is not compared,
// since such a sprite may still carry the text of an earlier page.
void ExpectPage(const StoryPage& page, int index) {
  EXPECT_EQ(Sprite(kBackground).image, page.background) << "page " << index;
  for (int line = 0; line < 3; ++line) {
    const SpriteRecord& sprite = Sprite(kLine1 + line);
    EXPECT_EQ(sprite.shown, page.lineImages[line] != 0) << "page " << index << ", line " << line + 1;
    if (page.lineImages[line] != 0) {
      EXPECT_EQ(sprite.image, page.lineImages[line]) << "page " << index << ", line " << line + 1;
    }
  }
  EXPECT_EQ(Sprite(kIcon).shown, page.iconShown) << "page " << index;
  if (page.iconShown) {
    EXPECT_EQ(Sprite(kIcon).x, page.iconX) << "page " << index;
    EXPECT_EQ(Sprite(kIcon).y, page.iconY) << "page " << index;
  }
}

class PictureStoriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessReset();
    media.AddAll(kStoryFiles);
    media.AddAll(kTitleFiles);
    // These globals outlive a test, so each test starts them afresh. StoryFrame and StoryKeyIndex
    // need no line here because entering a story sets them.
    OpeningKeyHeld = 0;
    EndingKeyHeld = 0;
    CurrentMusicTrack = 0;
    MusicStartTime = 0;
  }

  // Runs opening frames, each followed by the frame call, as the title scene does.
  static void RunOpeningFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      RunOpening();
      ShowFrame();
    }
  }

  MediaFolder media;
};

TEST_F(PictureStoriesTest, OpeningReplacesTheTitleWithTheFirstPage) {
  LoadImageFileMode(kFileTitlePicture, kImageFullScreen, kImageModeExact);
  PlaceSprite(kSpriteFullScreen, 0, 0, kImageFullScreen);
  PlaceSprite(kSpriteTitleCursor, 55, 384, kImageFullScreen);
  // Values no fresh story has, so the checks for 0 and -1 below can pass only if the entry resets
  // both.
  StoryKeyIndex = 7;
  StoryFrame = 1234;

  EnterOpening();

  EXPECT_FALSE(SpriteExists(kSpriteFullScreen));
  EXPECT_FALSE(SpriteExists(kSpriteTitleCursor));
  EXPECT_FALSE(ImageExists(kImageFullScreen));
  EXPECT_EQ(StoryFrame, 0u);
  // -1 stands for no keyframe run yet; the first page is index 0.
  EXPECT_EQ(StoryKeyIndex, -1);
  EXPECT_EQ(CurrentMusicTrack, kMusicOpening);

  EXPECT_EQ(ImagePath(71), "op\\waku01.png");
  // Checking the first and last number of a block shows that its pictures were loaded in list
  // order: backgrounds in 74 to 79, text lines in 80 to 89.
  EXPECT_EQ(ImagePath(74), "op\\op_a.bmp");
  EXPECT_EQ(ImagePath(79), "op\\op_f.bmp");
  EXPECT_EQ(ImagePath(80), "op\\o_a_01.png");
  EXPECT_EQ(ImagePath(89), "op\\o_f_03.png");
  EXPECT_EQ(ImagePath(kIconImage), "op\\melonpan3.png");
  EXPECT_EQ(Engine().images[74]->mode, ImageMode::kExact);

  const SpriteRecord& frame = Sprite(kFrameSprite);
  // Position and handle are both the middle of an 800 by 600 picture, so the zoom grows and
  // shrinks around the centre and the natural size fits from 0, 0.
  EXPECT_EQ(frame.x, 400);
  EXPECT_EQ(frame.y, 300);
  EXPECT_EQ(frame.handleX, 400);
  EXPECT_EQ(frame.handleY, 300);
  EXPECT_FLOAT_EQ(frame.scaleX, 130.0f);
  EXPECT_EQ(frame.image, 71);
  EXPECT_TRUE(frame.shown);
  EXPECT_EQ(frame.transparency, 1);
  EXPECT_EQ(Sprite(kBackground).image, 74);
  // The background has the higher sprite number, 86 against 81, so the layering rests on the order
  // of creation: placing the frame first would hide it behind the background.
  EXPECT_LT(Sprite(kBackground).creation, frame.creation) << "background drawn below the frame";
  const int lineY[] = {384, 421, 458};
  for (int line = 0; line < 3; ++line) {
    const SpriteRecord& text = Sprite(kLine1 + line);
    EXPECT_EQ(text.x, 80);
    EXPECT_EQ(text.y, lineY[line]);
    EXPECT_FALSE(text.shown);
  }
  EXPECT_FALSE(Sprite(kIcon).shown);
  EXPECT_EQ(Sprite(kIcon).handleX, 10);
}

TEST_F(PictureStoriesTest, FramePictureZoomsFrom130To100OverTheFirst13Frames) {
  EnterOpening();
  // The values fit a drop of 2.4 a frame with the fraction cut off: frame 1 gives 130 - 2.4 =
  // 127.6, so 127, and frame 5 gives exactly 118. At frame 13 the sum would be 98.8, below the
  // natural size, and 100 is expected instead.
  const float expected[] = {127, 125, 122, 120, 118, 115, 113, 110, 108, 106, 103, 101, 100};
  RunOpeningFrames(1);  // frame 0 changes nothing
  EXPECT_FLOAT_EQ(Sprite(kFrameSprite).scaleX, 130.0f);
  for (float scale : expected) {
    RunOpeningFrames(1);
    // StoryFrame has already moved past the frame just run, hence the - 1 in the message.
    EXPECT_FLOAT_EQ(Sprite(kFrameSprite).scaleX, scale) << "frame " << StoryFrame - 1;
  }
}

TEST_F(PictureStoriesTest, WithoutFireEachPageComesAThousandFramesAfterTheLast) {
  EnterOpening();
  // Runs frames 0 to 999. The first keyframe sits on frame 1000, so it takes the 1001st call to
  // show the page.
  RunOpeningFrames(1000);
  EXPECT_EQ(StoryKeyIndex, -1);
  EXPECT_FALSE(Sprite(kLine1).shown);
  RunOpeningFrames(1);
  EXPECT_EQ(StoryKeyIndex, 0);
  EXPECT_TRUE(Sprite(kLine1).shown);
  EXPECT_EQ(Sprite(kLine1).image, 80);
  EXPECT_TRUE(Sprite(kIcon).shown);
  EXPECT_EQ(Sprite(kIcon).x, 550);
  EXPECT_EQ(Sprite(kIcon).y, 402);

  RunOpeningFrames(1000);
  EXPECT_EQ(StoryKeyIndex, 1);
  EXPECT_FALSE(Sprite(kLine1).shown);
  EXPECT_FALSE(Sprite(kIcon).shown);
  EXPECT_EQ(Sprite(kBackground).image, 75);
}

TEST_F(PictureStoriesTest, FireJumpsOnePageAndHoldingItAdvancesNoFurther) {
  EnterOpening();
  RunOpeningFrames(5);
  Fire(true);
  // The press moves the counter from 5 to 1000 and runs that keyframe in the same call, which
  // leaves it at 1001.
  RunOpeningFrames(1);
  EXPECT_EQ(StoryKeyIndex, 0);
  EXPECT_EQ(StoryFrame, 1001u);
  // Brings the counter to 1301, still short of the keyframe at 2000, so a page turned here could
  // come only from the held key.
  RunOpeningFrames(300);  // still held
  EXPECT_EQ(StoryKeyIndex, 0);
  Fire(false);
  // One frame must see the key up, or the next press would count as the same hold.
  RunOpeningFrames(1);
  Fire(true);
  RunOpeningFrames(1);
  EXPECT_EQ(StoryKeyIndex, 1);
  EXPECT_EQ(Sprite(kBackground).image, 75);
}

TEST_F(PictureStoriesTest, PagesShowTheirLinesAndTheLastPressEndsTheOpening) {
  media.AddAll(kLoadingScreenFiles);
  StageIndex = kNewGameStageIndex;
  EnterOpening();
  // Set after the entry so that the checks below can tell whether the opening itself changed the
  // scene.
  SceneCode = SceneTitle;
  // One row per keyframe. Rows without lines or icon are those where a new background comes in;
  // the text follows with the next keyframe.
  const StoryPage pages[] = {
      {74, {80, 0, 0}, true, 550, 402},
      {75, {0, 0, 0}, false},
      {75, {81, 0, 0}, true, 570, 402},
      {76, {0, 0, 0}, false},
      {76, {82, 0, 0}, true, 280, 402},
      {77, {0, 0, 0}, false},
      {77, {83, 0, 0}, true, 470, 402},
      {77, {83, 84, 0}, true, 360, 439},
      {78, {0, 0, 0}, false},
      {78, {85, 0, 0}, true, 560, 402},
      {78, {85, 86, 0}, true, 390, 439},
      {79, {0, 0, 0}, false},
      {79, {87, 0, 0}, true, 220, 402},
      {79, {87, 88, 0}, true, 650, 439},
      {79, {87, 88, 89}, true, 530, 476},
  };
  // Ties the table to the game's count: a keyframe added to the story stops the build until its
  // row is added here.
  static_assert(std::size(pages) == kOpeningLastKeyframe + 1);
  for (int page = 0; page <= kOpeningLastKeyframe; ++page) {
    // Each round is one press and one release, both seen by a frame. Keyframe n lies on frame 1000
    // * (n + 1), so two frames are far too few for time to turn a page as well.
    Fire(true);
    RunOpeningFrames(1);
    Fire(false);
    RunOpeningFrames(1);
    ASSERT_EQ(StoryKeyIndex, page);
    ExpectPage(pages[page], page);
  }
  EXPECT_EQ(SceneCode, SceneTitle);

  // The last keyframe is on frame 15000, and these frames take the counter past 18000. The opening
  // must not end by time at any of the thousands in between.
  RunOpeningFrames(3000);  // waits for a press after the last page
  EXPECT_EQ(SceneCode, SceneTitle);
  Fire(true);
  // Called without ShowFrame, since this press ends the opening and the checks look at the state
  // right after it.
  RunOpening();
  EXPECT_EQ(SceneCode, SceneStage);
  // Every stage up to 14 was preloaded, as from the title: fortress sets and boss copies.
  for (int object : {23, 30, 170, 592, 593, 877, 878})
    EXPECT_TRUE(HasObject(object)) << object;
  for (int sprite = kFrameSprite; sprite <= kBackground; ++sprite) {
    EXPECT_FALSE(SpriteExists(sprite)) << sprite;
  }
  // The opening fills 71 to 89; the range runs on to 91, the highest number the ending uses.
  for (int image = 71; image <= 91; ++image) {
    EXPECT_FALSE(ImageExists(image)) << image;
  }
  // Checked apart because the icon's number, 42, lies outside the block of story images.
  EXPECT_FALSE(ImageExists(kIconImage));
}

TEST_F(PictureStoriesTest, FramePictureCyclesEvery50FramesAndTheBackgroundShakesEvery10) {
  EnterOpening();
  // Frames 0 to 49 keep the first picture; frame 50 is the 51st call and brings the second, frame
  // 100 the third and frame 150 the first again.
  RunOpeningFrames(50);
  EXPECT_EQ(Sprite(kFrameSprite).image, 71);
  RunOpeningFrames(1);
  EXPECT_EQ(Sprite(kFrameSprite).image, 72);
  RunOpeningFrames(50);
  EXPECT_EQ(Sprite(kFrameSprite).image, 73);
  RunOpeningFrames(50);
  EXPECT_EQ(Sprite(kFrameSprite).image, 71);
  // A jump to a keyframe lands on a multiple of 50 too.
  Fire(true);
  // The jump lands on frame 1000, which divides by 50, so the picture changes at once although the
  // last change was one frame ago.
  RunOpeningFrames(1);
  EXPECT_EQ(Sprite(kFrameSprite).image, 72);
  const SpriteRecord& background = Sprite(kBackground);
  // The test holds the shake to its range and not to an exact offset.
  EXPECT_GE(background.handleX, -5);
  EXPECT_LE(background.handleX, 5);
  EXPECT_GE(background.handleY, -5);
  EXPECT_LE(background.handleY, 5);
  // 152 frames have run by now, so the angle follows the frames really run and not StoryFrame,
  // which the jump took to 1000.
  EXPECT_FLOAT_EQ(Sprite(kIcon).angle, 151.0f);  // the icon turns one degree per frame
}

TEST_F(PictureStoriesTest, AFireHeldFromBeforeKeepsTheStoryFromAdvancing) {
  // The menu's press, still held at the entry, is not a fresh one, whatever the flag held.
  OpeningKeyHeld = 0;
  // Pressed before EnterOpening, so the entry has to read the key itself: with the flag left at 0,
  // the first frame would take the hold for a new press.
  Fire(true);
  EnterOpening();
  RunOpeningFrames(10);
  EXPECT_EQ(StoryKeyIndex, -1);
  // Frames 0 to 9 have run: 130 - 9 * 2.4 = 108.4, cut to 108.
  EXPECT_FLOAT_EQ(Sprite(kFrameSprite).scaleX, 108.0f) << "the zoom runs on";
  Fire(false);
  RunOpeningFrames(1);
  Fire(true);
  RunOpeningFrames(1);
  EXPECT_EQ(StoryKeyIndex, 0);
}

TEST_F(PictureStoriesTest, AFireReleasedAtTheEntryLetsTheFirstPressTurnThePage) {
  OpeningKeyHeld = 1;  // left set by an earlier story
  Fire(false);
  EnterOpening();
  // No frame sees the key up between the entry and this press. If the entry kept the old flag, the
  // press would be swallowed.
  Fire(true);
  RunOpeningFrames(1);
  EXPECT_EQ(StoryKeyIndex, 0);
}

TEST_F(PictureStoriesTest, AFireHeldIntoTheEndingKeepsItFromAdvancing) {
  EndingKeyHeld = 0;
  Fire(true);
  EnterEnding();
  for (int i = 0; i < 10; ++i)
    RunEndingScene();
  EXPECT_EQ(StoryKeyIndex, -1);
  Fire(false);
  RunEndingScene();
  Fire(true);
  RunEndingScene();
  EXPECT_EQ(StoryKeyIndex, 0);
}

TEST_F(PictureStoriesTest, AJumpDuringTheZoomSetsTheFramePictureToItsNaturalSize) {
  // The jump comes after frame 0, 4 or 12, when the scale is 130, 120 or 101. It skips the rest of
  // the zoom, so without a reset the picture would stay too large for good.
  for (const int frames : {1, 5, 13}) {
    SCOPED_TRACE(frames);
    EnterOpening();
    RunOpeningFrames(frames);
    Fire(true);
    RunOpeningFrames(1);
    Fire(false);
    EXPECT_EQ(StoryKeyIndex, 0);
    EXPECT_FLOAT_EQ(Sprite(kFrameSprite).scaleX, 100.0f);
    EXPECT_FLOAT_EQ(Sprite(kFrameSprite).scaleY, 100.0f);
    RunOpeningFrames(20);
    EXPECT_FLOAT_EQ(Sprite(kFrameSprite).scaleX, 100.0f);
    // Clears the story away so that the next round enters it from the start.
    LeaveOpening();
  }
}

TEST_F(PictureStoriesTest, EndingEntryClearsTheFieldFadesFromWhiteAndPlaysTheEndingMusic) {
  // The field is cleared over a range of object numbers, so the test puts one object near its
  // start and one at its end.
  BuildBoxObject(2, 1, 1, 1);
  BuildBoxObject(kObjectLast, 1, 1, 1);
  const std::uint64_t first = HarnessFrameCount();
  EnterEnding();
  EXPECT_EQ(HarnessFrameCount() - first, static_cast<std::uint64_t>(kEndingEntryFrames));
  EXPECT_FALSE(HasObject(2));
  EXPECT_FALSE(HasObject(kObjectLast));
  EXPECT_EQ(HarnessFrame(first)->Sprite(kCoverSprite)->alpha, 255);
  // The first frame comes before the fade and the second is the fade's own start, so 255 is seen
  // twice before the first step to 250.
  EXPECT_EQ(HarnessFrame(first + 1)->Sprite(kCoverSprite)->alpha, 255);
  EXPECT_EQ(HarnessFrame(first + 2)->Sprite(kCoverSprite)->alpha, 250);
  // The lookup gives a pointer that may be null, so the test stops here rather than read through
  // it on the next line.
  ASSERT_NE(HarnessLastFrame()->Sprite(kCoverSprite), nullptr);
  EXPECT_EQ(HarnessLastFrame()->Sprite(kCoverSprite)->alpha, 0);
  // The cover is still in the last frame, at alpha 0, and is removed after that frame call.
  EXPECT_FALSE(SpriteExists(kCoverSprite));
  EXPECT_FALSE(ImageExists(kImageCover));
  EXPECT_EQ(CurrentMusicTrack, kMusicEnding);
  EXPECT_EQ(ImagePath(75), "op\\ed_b.bmp");
  EXPECT_EQ(ImagePath(80), "op\\e_a_01.png");
  EXPECT_EQ(ImagePath(91), "op\\e_b_04.png");
  EXPECT_EQ(Sprite(kBackground).image, 74);
}

TEST_F(PictureStoriesTest, EndingPagesAndTheClosingFadesLeadToTheBonusScene) {
  EnterEnding();
  SceneCode = SceneEnding;
  // A view unlike the full field, so the check for 600 by 600 at the end shows that RunEnding sets
  // it back.
  SetViewRectangle(10, 10, 20, 20);
  const StoryPage pages[] = {
      {74, {80, 0, 0}, true, 280, 402},  {74, {80, 81, 0}, true, 650, 439}, {74, {80, 81, 82}, true, 330, 476},
      {74, {83, 0, 0}, true, 610, 402},  {74, {83, 84, 0}, true, 710, 439}, {74, {85, 0, 0}, true, 650, 402},
      {74, {86, 0, 0}, true, 500, 402},  {74, {86, 87, 0}, true, 560, 439}, {75, {0, 0, 0}, false},
      {75, {88, 0, 0}, true, 360, 402},  {75, {89, 0, 0}, true, 530, 402},  {75, {90, 0, 0}, true, 465, 402},
      {75, {90, 91, 0}, true, 640, 439},
  };
  static_assert(std::size(pages) == kEndingLastKeyframe + 1);
  for (int page = 0; page <= kEndingLastKeyframe; ++page) {
    Fire(true);
    RunEndingScene();
    Fire(false);
    RunEndingScene();
    ASSERT_EQ(StoryKeyIndex, page);
    ExpectPage(pages[page], page);
  }

  BuildBoxObject(1, 1, 1, 1);
  Fire(true);
  const std::uint64_t first = HarnessFrameCount();
  const std::uint32_t startMs = HarnessElapsedMs();
  // This one call runs the whole closing: it makes its frames itself and returns with the next
  // scene already chosen.
  RunEnding();
  EXPECT_EQ(HarnessFrameCount() - first, static_cast<std::uint64_t>(kEndingEndFrames));
  // Only a lower bound, as the frames may add time of their own.
  EXPECT_GE(HarnessElapsedMs() - startMs, 3000u);
  EXPECT_EQ(SceneCode, SceneBonus);
  EXPECT_FALSE(HasObject(1));
  EXPECT_EQ(Engine().view.right, 600);
  EXPECT_EQ(Engine().view.bottom, 600);
  EXPECT_FALSE(SpriteExists(kFrameSprite));
  EXPECT_FALSE(ImageExists(91));
  // The logo stays under the darkening black cover; the next scene removes both.
  EXPECT_EQ(ImagePath(kImageCover), "black.png");
  EXPECT_EQ(ImagePath(kImageLogo), "quv.png");
  EXPECT_EQ(Sprite(kLogoSprite).alpha, 255);
  EXPECT_EQ(Sprite(kCoverSprite).alpha, 150);
}

TEST_F(PictureStoriesTest, MissingStoryPicturesLeaveBlankSpritesAndTheStoryStillRuns) {
  for (const char* file : kStoryFiles)
    media.Remove(file);
  EnterOpening();
  // Sprites are placed even when their image could not be loaded, so the story's later changes to
  // them still have a target.
  EXPECT_TRUE(SpriteExists(kFrameSprite));
  EXPECT_FALSE(ImageExists(71));
  Fire(true);
  RunOpeningFrames(1);
  EXPECT_EQ(StoryKeyIndex, 0);
  LeaveOpening();
  EXPECT_FALSE(SpriteExists(kBackground));
}

}  // namespace
