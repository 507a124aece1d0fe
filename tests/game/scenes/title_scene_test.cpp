// Tests of the title scene: its entry and fade, the menu's cursor and items, and the start of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/entities/entity_table.h"
#include "game/run_game.h"
#include "game/scenes/scene.h"
#include "game/scenes/title_scene.h"
#include "game/stage/loading.h"
#include "game/stage/stage_table.h"
#include "game/state/game_state.h"
#include "game/state/sound.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/media_folder.h"

namespace {

constexpr int kTitlePicture = 59;
constexpr int kCursorImage = 41;
constexpr int kCover = 108;
// Alpha rises by 3 a frame, so 0 to 255 takes 255 / 3 + 1 = 86 frames.
constexpr int kFadeFrames = 86;

// Releases the four direction keys first, so the list is the full set held afterwards. Fire is not
// touched, and an empty list lets go of every direction.
void SetKeys(std::initializer_list<int> held) {
  for (int key : {kScanUp, kScanDown, kScanLeft, kScanRight})
    HarnessSetKey(key, false);
  for (int key : held)
    HarnessSetKey(key, true);
}

// Searches the frame still being built, not the last finished one. It suits sounds started since
// the last ShowFrame, such as those of a direct RunTitleMenu call.
bool FrameHasAudio(AudioEventKind kind, int number) {
  for (const AudioEvent& event : Engine().frame.audio) {
    if (event.kind == kind && event.number == number)
      return true;
  }
  return false;
}

// Gives a number and not a yes or no, so a sound played twice in one frame is noticed.
int Plays(int sound) {
  int plays = 0;
  for (const AudioEvent& event : Engine().frame.audio) {
    plays += event.kind == AudioEventKind::kSoundOnce && event.number == sound ? 1 : 0;
  }
  return plays;
}

class TitleSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessReset();
    media.AddAll(kTitleFiles);
    media.Add("sound\\happypop.mp3");
    media.Add("sound\\tobuga.mp3");
    media.Add("sound\\敵弾発射.WAV");
    // The tests call the title's functions without the program's start-up, so the images and
    // sounds it relies on are loaded here, after their files have been added.
    LoadImageFileMode("score\\melonpan.png", 40, kImageModeExact);
    LoadImageFileMode("op\\melonpan2.png", kCursorImage, kImageModeExact);
    LoadSounds();
    TitleSubState = 0;
    TitleCursor = 0;
    TitleKeyHeld = 0;
    OpeningPending = 0;
    CurrentMusicTrack = 0;
    MusicStartTime = 0;
    SceneCode = SceneTitle;
  }

  MediaFolder media;
};

TEST_F(TitleSceneTest, EnteringFadesThePictureAndCursorInOverTheWhiteCover) {
  TitleCursor = 2;
  const std::uint64_t first = HarnessFrameCount();
  EnterTitle();
  // An assertion, because the loop below reads that many frame records and must not run past them.
  ASSERT_EQ(HarnessFrameCount() - first, static_cast<std::uint64_t>(kFadeFrames));
  for (int i = 0; i < kFadeFrames; ++i) {
    const FrameRecord* frame = HarnessFrame(first + static_cast<std::uint64_t>(i));
    // The sprites come in drawing order, which is not the order of their numbers: 106, then 1,
    // then 105.
    ASSERT_EQ(frame->sprites.size(), 3u) << i;
    // The cover lies under the picture and the cursor, which fade in over it.
    EXPECT_EQ(frame->sprites[0].number, 106);
    EXPECT_EQ(frame->sprites[0].image, kCover);
    EXPECT_EQ(frame->sprites[0].alpha, 255);
    EXPECT_EQ(frame->sprites[1].number, 1);
    EXPECT_EQ(frame->sprites[1].image, kTitlePicture);
    // Starts at 0 in the first frame and reaches 3 * 85 = 255 in the last, so the fade ends fully
    // opaque.
    EXPECT_EQ(frame->sprites[1].alpha, 3 * i);
    EXPECT_EQ(frame->sprites[2].number, 105);
    EXPECT_EQ(frame->sprites[2].alpha, 3 * i);
    EXPECT_EQ(frame->sprites[2].x, 55);
    // The items are 53 pixels apart from 384 on, so cursor 2 stands at 384 + 2 * 53 = 490.
    EXPECT_EQ(frame->sprites[2].y, 490);
  }
  EXPECT_FALSE(SpriteExists(106));
  EXPECT_FALSE(ImageExists(kCover));
  EXPECT_TRUE(ImageExists(kTitlePicture));
  EXPECT_EQ(Engine().images[kTitlePicture]->mode, ImageMode::kExact);
  EXPECT_EQ(TitleSubState, 0);
  EXPECT_EQ(TitleCursor, 2);
  // The track starts after the last frame call of the fade, so it is found in the frame in
  // progress.
  EXPECT_TRUE(FrameHasAudio(AudioEventKind::kMusicLooped, kMusicTitle));
  EXPECT_EQ(CurrentMusicTrack, kMusicTitle);
}

TEST_F(TitleSceneTest, AFireStillHeldOnEntryIsWaitedOutBeforeTheMusic) {
  constexpr std::uint32_t kReleaseMs = 3000;  // well after the fade's frames
  HarnessHoldKey(kScanSpace, 0, kReleaseMs);
  const std::uint64_t first = HarnessFrameCount();
  EnterTitle();
  // The entry goes on making frame calls while it waits for the key, so the frame count passes
  // that of the fade.
  EXPECT_GT(HarnessFrameCount() - first, static_cast<std::uint64_t>(kFadeFrames));
  EXPECT_GE(HarnessElapsedMs(), kReleaseMs);
  // Looks through every finished frame, fade and wait alike, as the music may start only after the
  // release.
  for (std::uint64_t f = first; f < HarnessFrameCount(); ++f) {
    EXPECT_FALSE(HarnessFrame(f)->HasAudio(AudioEventKind::kMusicLooped, kMusicTitle)) << f;
  }
  EXPECT_TRUE(FrameHasAudio(AudioEventKind::kMusicLooped, kMusicTitle));

  // Once released, the menu reads fire again.
  TitleCursor = 1;
  HarnessSetKey(kScanSpace, true);
  RunTitleMenu();
  EXPECT_EQ(Plays(kSoundMenuClick), 1);
}

TEST_F(TitleSceneTest, TheCursorMovesOncePerPressAndWraps) {
  using Keys = std::vector<int>;
  // Only up or down alone moves the cursor, and only a frame with no direction at all ends the
  // hold. Up, left, up from item 2 therefore gives 1, 1, 1, while up, none, up gives 1, 1, 0.
  const Keys up = {kScanUp}, down = {kScanDown}, left = {kScanLeft}, right = {kScanRight},
             upLeft = {kScanUp, kScanLeft}, downRight = {kScanDown, kScanRight}, none = {};
  const struct {
    const char* name;
    int start;
    std::vector<Keys> frames;
    std::vector<int> cursor;  // after each frame
  } cases[] = {
      {"held up moves once", 2, {up, up, up}, {1, 1, 1}},
      {"release and press again", 2, {up, none, up}, {1, 1, 0}},
      {"up from the first wraps", 0, {up}, {3}},
      {"down from the last wraps", 3, {down}, {0}},
      {"down steps", 0, {down, none, down, none, down}, {1, 1, 2, 2, 3}},
      {"left and right do not move", 1, {left, right}, {1, 1}},
      {"left does not release", 2, {up, left, up}, {1, 1, 1}},
      {"right does not release", 2, {down, right, down}, {3, 3, 3}},
      {"diagonals neither move nor release", 2, {upLeft, downRight, up, none, up}, {2, 2, 1, 1, 0}},
      {"a diagonal after a step holds it", 1, {down, downRight, down, none, down}, {2, 2, 2, 2, 3}},
  };
  for (const auto& c : cases) {
    TitleCursor = c.start;
    // The hold flag carries over between calls, so each case clears it; a leftover 1 would swallow
    // the first press.
    TitleKeyHeld = 0;
    CurrentMusicTrack = kMusicTitle;
    // Marks the title track as just started, so the menu's music check has nothing to restart.
    MusicStartTime = MillisecondClock();
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      // The keys are set one by one after this, since SetKeys takes a braced list and not a
      // vector.
      SetKeys({});
      for (int key : c.frames[f])
        HarnessSetKey(key, true);
      EXPECT_EQ(RunTitleMenu(), 0);
      EXPECT_EQ(TitleCursor, c.cursor[f]) << c.name << ", frame " << f;
    }
  }
}

TEST_F(TitleSceneTest, TheCursorSpriteFollowsTheCursorWhileItExists) {
  // Placed at 0, 0, so the position read below must come from the menu: one step down is 384 + 53
  // = 437.
  PlaceSprite(105, 0, 0, kCursorImage);
  TitleCursor = 0;
  SetKeys({kScanDown});
  RunTitleMenu();
  EXPECT_EQ(Engine().sprites[105]->x, 55);
  EXPECT_EQ(Engine().sprites[105]->y, 437);
  RemoveSprite(105);
  SetKeys({});
  // With the sprite gone, the menu must neither fail nor place it anew.
  RunTitleMenu();
  EXPECT_FALSE(SpriteExists(105));
}

TEST_F(TitleSceneTest, TheMiddleItemsClickOnEveryFrameWhileFireIsHeld) {
  for (int item : {1, 2}) {
    TitleCursor = item;
    HarnessSetKey(kScanSpace, true);
    for (int frame = 0; frame < 3; ++frame) {
      // Drops the events so far, so that the finished frame shows what this round alone has
      // played.
      Engine().frame.audio.clear();
      EXPECT_EQ(RunTitleScene(), 0);
      EXPECT_EQ(TitleCursor, item);
    }
    // The menu runs before the frame call, so its click is already in the finished record. It is
    // there on the third held frame too: fire is not limited to one action per press here.
    EXPECT_EQ(HarnessLastFrame()->audio.size(), 1u);
    EXPECT_TRUE(HarnessLastFrame()->HasAudio(AudioEventKind::kSoundOnce, kSoundMenuClick));
    HarnessSetKey(kScanSpace, false);
    Engine().frame.audio.clear();
    RunTitleMenu();
    EXPECT_EQ(Plays(kSoundMenuClick), 0);
  }
  HarnessScriptControllers(0, {"pad"});
  HarnessSetButton(0, true);  // controller button 0 is fire too
  Engine().frame.audio.clear();
  RunTitleMenu();
  EXPECT_EQ(Plays(kSoundMenuClick), 1);
}

TEST_F(TitleSceneTest, TheQuitItemEndsWithinTheFrameAfterItsFrameCall) {
  TitleCursor = 3;
  PlaceSprite(105, 0, 0, kCursorImage);
  CurrentMusicTrack = 0;  // the music check would restart the title track
  HarnessSetKey(kScanSpace, true);
  const std::uint64_t frames = HarnessFrameCount();
  // 1 tells the caller to end the program; the other items give 0.
  EXPECT_EQ(RunTitleScene(), 1);
  EXPECT_EQ(HarnessFrameCount(), frames + 1);
  // Item 3 would put the cursor at y 543, so 0 shows that the menu returned before moving the
  // sprite.
  EXPECT_EQ(Engine().sprites[105]->y, 0);  // the cursor was not placed again
  EXPECT_FALSE(HarnessLastFrame()->HasAudio(AudioEventKind::kMusicLooped, kMusicTitle));
  EXPECT_EQ(CurrentMusicTrack, 0);
}

TEST_F(TitleSceneTest, TheMenuStartsTheTitleTrackAgainOnceItsLengthHasPassed) {
  PlayMusicTrack(kMusicTitle, true);
  // One millisecond short of the 137000 after which the track counts as over; the next wait
  // reaches it exactly.
  WaitMilliseconds(136999);
  // Removes the start event of the first play, which would otherwise be taken for a restart.
  Engine().frame.audio.clear();
  RunTitleMenu();
  EXPECT_FALSE(FrameHasAudio(AudioEventKind::kMusicLooped, kMusicTitle));
  WaitMilliseconds(1);
  RunTitleMenu();
  EXPECT_TRUE(FrameHasAudio(AudioEventKind::kMusicLooped, kMusicTitle));
  EXPECT_EQ(MusicStartTime, MillisecondClock());
}

TEST_F(TitleSceneTest, AnUnknownSubStateOnlyMakesTheFrameCall) {
  TitleSubState = 7;
  // With the cursor on the quit item and fire down, a menu run by mistake would return 1.
  TitleCursor = 3;
  HarnessSetKey(kScanSpace, true);
  const std::uint64_t frames = HarnessFrameCount();
  EXPECT_EQ(RunTitleScene(), 0);
  EXPECT_EQ(HarnessFrameCount(), frames + 1);
}

TEST_F(TitleSceneTest, TheFirstItemStartsAGameThroughTheLoadingScreen) {
  media.AddAll(kLoadingScreenFiles);
  EnterTitle();
  ASSERT_TRUE(SpriteExists(1));
  // What a first game of this run left behind.
  Score = 900;
  Lives = 1;
  StageIndex = 3;
  LoopCount = 1;
  MelonPanTotal = 25;
  NextExtendScore = 70000;
  NoMissBonus = 4000;
  HighScore = 45000;
  UnlockedPictures = 2;
  TitleCursor = 0;
  HarnessSetKey(kScanSpace, true);
  const std::uint64_t frames = HarnessFrameCount();

  EXPECT_EQ(RunTitleScene(), 0);

  EXPECT_EQ(HarnessFrameCount() - frames, 36u);  // the loading screen and the title's frame call
  EXPECT_EQ(SceneCode, SceneStage);
  // A new game starts at index 14, not at 0, so the 3 left by the earlier game must be replaced.
  EXPECT_EQ(StageIndex, 14);
  EXPECT_EQ(LoopCount, 0);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(MelonPanTotal, 0);
  EXPECT_EQ(NextExtendScore, kFirstExtendScore);
  EXPECT_EQ(NoMissBonus, kFirstNoMissBonus);
  EXPECT_EQ(HighScore, 45000);  // the second game keeps the run's records
  EXPECT_EQ(UnlockedPictures, 2);
  EXPECT_FALSE(SpriteExists(1));
  EXPECT_FALSE(SpriteExists(105));
  EXPECT_FALSE(ImageExists(kTitlePicture));
  int active = 0;
  for (const Entity& entity : EntityTable)
    active += entity.active ? 1 : 0;
  // Counts what the start of the stage has spawned; the full run below expects the same number
  // after 120 frames.
  EXPECT_EQ(active, 57);
  // Every stage up to 14 was preloaded: fortress sets 2..9 and boss copies 2 and 3.
  for (int object : {23, 30, 170, 592, 593, 877, 878})
    EXPECT_TRUE(HasObject(object)) << object;
  EXPECT_EQ(CurrentMusicTrack, kMusicBossStage);
  // The stage music starts before the title's own frame call, so it is in the finished record.
  EXPECT_TRUE(HarnessLastFrame()->HasAudio(AudioEventKind::kMusicOnce, kMusicBossStage));
  EXPECT_EQ(TitleCursor, 0);
}

int ActiveEntities() {
  int active = 0;
  for (const Entity& entity : EntityTable)
    active += entity.active ? 1 : 0;
  return active;
}

// Ends a run whose quit or close never comes: the window reads as closed after this many frames.
constexpr std::uint64_t kSafetyFrameLimit = 20000;

// Frames of the title menu seen by the frame callback: the title track has been started.
bool MenuIsRunning() {
  // The scene code alone is not enough: the track starts after the entry's fade and its wait for
  // fire, so this holds back input until the menu reads it.
  return SceneCode == SceneTitle && TitleSubState == 0 && CurrentMusicTrack == kMusicTitle;
}

TEST_F(TitleSceneTest, AGameStartedFromTheTitleReachesARunningStageFifteen) {
  media.AddAll(kLoadingScreenFiles);
  constexpr int kMenuFramesBeforeFire = 5;
  constexpr int kStageFramesToRun = 120;
  int menuFrames = 0;
  int stageFrames = 0;
  int activeAtEnd = 0;
  bool loadingScreenShown = false;
  // Drives the game from inside RunGame, which does not return until the run ends, so input,
  // counting and closing all happen per frame here.
  HarnessSetFrameCallback([&](const FrameRecord& frame) {
    loadingScreenShown = loadingScreenShown || !frame.PastesOf(56).empty();
    if (MenuIsRunning()) {
      ++menuFrames;
      // Fire goes down on the sixth menu frame; the five before it show the menu idle.
      HarnessSetKey(kScanSpace, menuFrames > kMenuFramesBeforeFire);
    }
    if (SceneCode == SceneStage) {
      HarnessSetKey(kScanSpace, false);
      // Closes the window on stage frame 120 exactly. The count is checked after the run, so a
      // frame made after the close would fail the test.
      if (++stageFrames == kStageFramesToRun) {
        activeAtEnd = ActiveEntities();
        HarnessCloseWindow();
      }
    }
  });
  HarnessSetFrameLimit(kSafetyFrameLimit);
  EXPECT_EQ(RunGame(), 0);
  // The callback refers to this test's local variables, so it must be gone before they are.
  HarnessSetFrameCallback(nullptr);
  EXPECT_TRUE(loadingScreenShown);
  EXPECT_EQ(stageFrames, kStageFramesToRun);
  EXPECT_EQ(activeAtEnd, 57);
  EXPECT_EQ(StageIndex, 14);
  // The number shown to the player is the index plus one.
  EXPECT_EQ(ShownStageNumber(), 15);
  EXPECT_EQ(FortressCount, 8);
}

TEST_F(TitleSceneTest, TheQuitItemEndsTheProgram) {
  int menuFrames = 0;
  HarnessSetFrameCallback([&](const FrameRecord&) {
    if (!MenuIsRunning())
      return;
    ++menuFrames;
    // True for the third menu frame alone, so the key counts as one press and takes the cursor
    // from 0 to 3.
    HarnessSetKey(kScanUp, menuFrames == 3);  // up from the first item wraps to quit
    HarnessSetKey(kScanSpace, menuFrames >= 6);
  });
  HarnessSetFrameLimit(kSafetyFrameLimit);
  // Quitting from the menu returns 1, whereas closing the window in the run above returned 0.
  EXPECT_EQ(RunGame(), 1);
  HarnessSetFrameCallback(nullptr);
  EXPECT_EQ(TitleCursor, 3);
  EXPECT_EQ(SceneCode, SceneTitle);
}

}  // namespace
