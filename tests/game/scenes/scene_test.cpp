// The scene switch: the stage advance, kills, the clear scene's seconds left and enter actions.
#include "game/scenes/scene.h"

#include <gtest/gtest.h>

#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/scenes/clear_scene.h"
#include "game/scenes/game_over_scene.h"
#include "game/scenes/results_tally.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
    // In milliseconds: 250 seconds for a stage.
    StageTimeLimit = 250000;
  }

  // Counts over the whole table, so entities that a spawn brings along are included.
  static int ActiveCount() {
    int n = 0;
    for (const Entity& e : EntityTable) {
      n += e.active;
    }
    return n;
  }

  // The audio events since the last frame call, made visible by one.
  static const FrameRecord& FlushFrame() {
    // Sounds gather in the frame in progress and become part of a finished record with this call;
    // without it the last record would not hold them yet.
    ShowFrame();
    return *HarnessLastFrame();
  }
};

TEST_F(SceneTest, LeavingTheResultsForTheStageAdvancesTheStageIndex) {
  struct AdvanceCase {
    int from;
    int index;
    int loop;
    int expectedIndex;
    int expectedLoop;
  };
  // Index 19 is the last stage: the next one is 0 with the loop count raised by one, as in 19,
  // loop 2 to 0, loop 3. The clear, ending and bonus scenes advance the index, the title and game
  // over leave it.
  const AdvanceCase cases[] = {
      {SceneClear, 5, 0, 6, 0},      {SceneClear, 19, 0, 0, 1},  {SceneEnding, 14, 1, 15, 1},
      {SceneBonus, 19, 2, 0, 3},     {SceneTitle, 14, 0, 14, 0},  // the title starts the stage it was given
      {SceneGameOver, 14, 0, 14, 0},
  };
  for (const AdvanceCase& c : cases) {
    // Starts every case from a clean game, since the switch before it changed the scene, the
    // entities and the stage globals.
    SetUp();
    SceneCode = c.from;
    StageIndex = c.index;
    LoopCount = c.loop;
    SetScene(SceneStage);
    EXPECT_EQ(StageIndex, c.expectedIndex) << "from " << c.from;
    EXPECT_EQ(LoopCount, c.expectedLoop) << "from " << c.from;
    EXPECT_EQ(SceneCode, SceneStage);
  }
}

TEST_F(SceneTest, SwitchStoresTheSceneAndItsTime) {
  SceneCode = SceneGameOver;
  // Moves the clock on, so a start time left at its old value would not equal the present one.
  WaitMilliseconds(1234);
  SetScene(SceneTitle);
  EXPECT_EQ(SceneCode, SceneTitle);
  EXPECT_EQ(SceneStartTime, MillisecondClock());
}

TEST_F(SceneTest, TitleEntryKillsEveryEntity) {
  SpawnEntity(EntityType::Player, 1.0f, 1.0f, 0.0f, 0);
  SpawnEntity(EntityType::FortressCore, 500.0f, 500.0f, 0.0f, 0);
  // Two spawn calls give eight active entities, so a spawn can bring others with it. The count
  // proves there is something to kill before the title is entered.
  ASSERT_EQ(ActiveCount(), 8);
  SceneCode = SceneGameOver;
  SetScene(SceneTitle);
  EXPECT_EQ(ActiveCount(), 0);
  EXPECT_FALSE(IsObjectShown(kObjectPlayer));
}

TEST_F(SceneTest, LeavingTheTitleRemovesItsPictureAndEveryEntity) {
  LoadImageFile("images\\pattern.png", kImageFullScreen);
  ASSERT_TRUE(ImageExists(kImageFullScreen));
  const int grunt = SpawnEntity(EntityType::Grunt, 1.0f, 1.0f, 0.0f, 0);
  SceneCode = SceneTitle;
  SetScene(SceneGameOver);
  EXPECT_FALSE(ImageExists(kImageFullScreen));
  EXPECT_TRUE(EntityTable[grunt].active);  // only the way to the stage kills everything

  // Loaded again because the first switch removed it; otherwise the second check would pass
  // without any work done.
  LoadImageFile("images\\pattern.png", kImageFullScreen);
  SceneCode = SceneTitle;
  SetScene(SceneStage);
  EXPECT_FALSE(ImageExists(kImageFullScreen));
  // The running count has to fall with the entities, not just their active flags.
  EXPECT_EQ(GruntCount, 0);
}

TEST_F(SceneTest, ClearEntrySecondsLeft) {
  struct SecondsCase {
    int elapsedMs;
    unsigned expected;
  };
  // The time left is cut to whole seconds: 2500 ms gives 2, 999 ms gives 0, and an elapsed time of
  // -100 leaves 250100 ms, which gives 250.
  const SecondsCase cases[] = {
      {250000 - 2500, 2}, {0, 250},          {250000 - 999, 0},
      {250000, 0},        {250000 + 500, 0},  // a little overrun: no time left, not 4 million seconds
      {-100, 250},                            // the stage time restarts 100 ms ahead after a time-up
  };
  for (const SecondsCase& c : cases) {
    SetUp();
    // Keeps clock reads from moving the time on between the next line and the switch. One
    // millisecond more would turn the case with 250 seconds left into 249.
    HarnessSetPollsPerMs(1 << 30);
    StageStartTime = static_cast<int>(GetGameTime()) - c.elapsedMs;
    SetScene(SceneClear);
    EXPECT_EQ(ClearSecondsLeft, c.expected) << c.elapsedMs;
  }
}

TEST_F(SceneTest, ClearEntryShowsTheBannerAndEndsShotsItemsAndThePower) {
  const int shot = SpawnEntity(EntityType::Shot, 1.0f, 1.0f, 0.0f, 0);
  const int item = SpawnEntity(EntityType::MelonPanItem, 1.0f, 1.0f, 0.0f, 0);
  const int grunt = SpawnEntity(EntityType::Grunt, 1.0f, 1.0f, 0.0f, 0);
  PowerShot.on = 1;
  // Leftovers of an earlier clear scene. The entry must reset them, or the tally would begin at
  // frame 9 and count as done.
  TallyFrame = 9;
  TallyDone = AllClearDone = AllClearStarted = 1;
  BannerProgress = 300.0f;
  SetObjectPos(kObjectClearBanner, 5.0f, 6.0f, -20.0f);
  SetScene(SceneClear);
  EXPECT_FALSE(EntityTable[shot].active);
  EXPECT_FALSE(EntityTable[item].active);
  // Enemies stay on the field when the stage is cleared; shots and items go.
  EXPECT_TRUE(EntityTable[grunt].active);
  EXPECT_FALSE(PowerShot.on);
  EXPECT_EQ(TallyFrame, 0u);
  EXPECT_EQ(TallyDone + AllClearDone + AllClearStarted, 0);
  EXPECT_EQ(BannerProgress, 0.0f);
  EXPECT_TRUE(IsObjectShown(kObjectClearBanner));
  EXPECT_EQ(GetObjectPosZ(kObjectClearBanner), -20.0f);
  const FrameRecord& frame = FlushFrame();
  // None of these loops was started here, so the entry sends the stops without asking whether a
  // sound is running.
  EXPECT_TRUE(frame.HasAudio(AudioEventKind::kSoundStopped, kSoundBossLoop));
  EXPECT_TRUE(frame.HasAudio(AudioEventKind::kSoundStopped, kSoundMelonPanBossLoop));
  EXPECT_TRUE(frame.HasAudio(AudioEventKind::kSoundStopped, kSoundBossLaser));
}

TEST_F(SceneTest, ClearAndGameOverEntriesHideTheStartBanner) {
  for (const int scene : {SceneClear, SceneGameOver}) {
    SCOPED_TRACE(scene);
    // Set back in each round, because the switch below has left the scene code at the previous
    // case.
    SceneCode = SceneStage;
    SetObjectShown(kObjectStartBanner);
    SetScene(scene);
    EXPECT_FALSE(IsObjectShown(kObjectStartBanner));
  }
}

TEST_F(SceneTest, ResultsMusicStartsDirectlyAndLeavesTheTrackBookkeeping) {
  LoadMusicFile("sounds\\tone.mp3", kMusicResults);
  // A track other than the results music, so an entry that went through the track bookkeeping
  // would show up as a changed number.
  CurrentMusicTrack = kMusicBossStage;
  const std::uint32_t started = MusicStartTime;
  SetScene(SceneClear);
  EXPECT_TRUE(FlushFrame().HasAudio(AudioEventKind::kMusicOnce, kMusicResults));
  EXPECT_EQ(CurrentMusicTrack, kMusicBossStage);
  EXPECT_EQ(MusicStartTime, started);
}

TEST_F(SceneTest, GameOverEntryEndsShotsAndThePowerAndPlaysItsSound) {
  const int shot = SpawnEntity(EntityType::Shot, 1.0f, 1.0f, 0.0f, 0);
  PowerShot.on = 1;
  GameOverFrame = 40;
  SetScene(SceneGameOver);
  EXPECT_FALSE(EntityTable[shot].active);
  EXPECT_FALSE(PowerShot.on);
  EXPECT_EQ(GameOverFrame, 0);
  EXPECT_TRUE(FlushFrame().HasAudio(AudioEventKind::kSoundOnce, kSoundGameOver));
}

TEST_F(SceneTest, LeavingThePausedStageResumesTheClock) {
  // The flag and the clock are paused separately, and leaving must undo both: a clock still paused
  // would hold game time still in the next scene.
  PauseFlag = 1;
  SetClockPaused(1);
  SetScene(SceneGameOver);
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_EQ(GameClock.paused, 0);
}

}  // namespace
