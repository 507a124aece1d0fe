// The game on these media, on the headless back end: from start-up through the splash, the title
// and the loading screen into a running stage, with no file the engine cannot find or read.
#include <set>

#include "game/run_game.h"
#include "game/scenes/scene.h"
#include "game/state/resource_numbers.h"
#include "media_fixture.h"
#include "platform/engine.h"

namespace {

constexpr int kTitleFramesBeforeFire = 60;  // the title has faded in and waits for fire
constexpr int kFireFrames = 5;
constexpr int kStageFramesToRun = 600;        // ten seconds of play
constexpr std::uint64_t kFrameLimit = 20000;  // a stalled start-up ends the run instead of the test

}  // namespace

TEST_F(MediaTest, TheGameStartsAndPlaysAStageOnTheseMedia) {
  HarnessSetFrameLimit(kFrameLimit);
  HarnessSetFrameHistory(1);
  std::set<int> errorCodes;
  int titleFrames = 0;
  int stageFrames = 0;
  bool loadedEverything = false;
  HarnessSetFrameCallback([&](const FrameRecord& frame) {
    errorCodes.insert(frame.errors.begin(), frame.errors.end());
    if (SceneCode == SceneTitle && stageFrames == 0) {
      ++titleFrames;
      HarnessSetKey(kScanSpace,
                    titleFrames > kTitleFramesBeforeFire && titleFrames <= kTitleFramesBeforeFire + kFireFrames);
    }
    if (SceneCode == SceneStage && titleFrames > 0) {    // the scene code is 0 before the title too
      HarnessSetKey(kScanSpace, stageFrames % 20 < 10);  // fire now and then
      if (++stageFrames == 1) {
        loadedEverything = HasObject(kObjectPlayer) && HasObject(BossObject(1)) && HasObject(kObjectMelonPanBoss) &&
                           ImageExists(kImagePanel) && ImageExists(ExplosionImage(kExplosionFrameCount - 1));
      }
      if (stageFrames >= kStageFramesToRun) {
        HarnessCloseWindow();
      }
    }
  });
  StartGameEngine();
  RunGame();
  HarnessSetFrameCallback(nullptr);

  EXPECT_GT(titleFrames, kTitleFramesBeforeFire);
  EXPECT_GE(stageFrames, kStageFramesToRun);
  EXPECT_TRUE(loadedEverything);
  EXPECT_EQ(errorCodes.count(kErrorFileMissing), 0u);
  EXPECT_EQ(errorCodes.count(kErrorFileUnreadable), 0u);
  // Every model, texture and picture of the loading screen is in place.
  for (int object :
       {kObjectPlayer, kObjectGruntFirst, kObjectScout, kObjectLeader, kObjectGruntBFirst, kObjectGruntC, CoreObject(0),
        PodObject(8, 1), WreckObject(CoreObject(1)), MarkerObject(CoreObject(0)), kObjectShotFirst, kObjectMissileFirst,
        BossObject(1), BossCoreObject(1), kObjectMelonPanBoss, kObjectMelonPanItem}) {
    EXPECT_TRUE(HasObject(object)) << object;
  }
  for (int image = kImageGround; image <= kImageBeamTail; ++image) {
    EXPECT_TRUE(ImageExists(image)) << image;
  }
  for (int image = kImageDigitFirst; image < kImageDigitFirst + kDigitCount; ++image) {
    EXPECT_TRUE(ImageExists(image)) << image;
  }
}
