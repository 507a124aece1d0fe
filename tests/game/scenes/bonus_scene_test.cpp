// Tests of the bonus scene after the ending: the all-clear rows in both scenes and the scene's sequence.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

#include "game/scenes/bonus_scene.h"
#include "game/scenes/clear_scene.h"
#include "game/scenes/results_tally.h"
#include "game/scenes/scene.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/media_folder.h"

namespace {

// Checks the all-clear rows at two levels. Some tests call RunAllClearTally directly, where one
// call is one tally frame and the opening can be checked step by step; others run whole frames of
// RunBonusScene, where the harness clock decides when the rows start and when the scene ends. Both
// share the game's globals: TallyFrame 0 asks for the set-up, AllClearStarted and AllClearDone
// mark the progress, and Score takes the bonus once. The fixture starts with the results page
// already complete, so a test that wants the page's own tally clears TallyDone first.
constexpr int kBonusCaption = 40;
constexpr int kBonusCellFirst = 41;
constexpr int kTotalCaption = 64;
constexpr int kTotalCellFirst = 65;
constexpr int kFrameLimit = 5000;

// The expectation is not fatal, so a missing sprite is reported and the caller goes on with a
// blank record instead of an empty optional. For an existing sprite the reference is to the
// engine's own slot, so it holds until that sprite is removed.
const SpriteRecord& Sprite(int number) {
  const std::optional<SpriteRecord>& sprite = Engine().sprites[number];
  EXPECT_TRUE(sprite.has_value()) << "sprite " << number;
  static const SpriteRecord kNone{};
  return sprite ? *sprite : kNone;
}

// Rows open by height: 0 is closed, 100 is fully open.
float Opened(int sprite) {
  return Sprite(sprite).scaleY;
}

class BonusSceneTest : public ::testing::Test {
 protected:
  // A finished results page and a first pass (LoopCount 0) put the next tally call at the set-up
  // of the rows. The score of 12345 gives a different digit in each of the last five cells of the
  // total.
  void SetUp() override {
    HarnessReset();
    ResetGame();
    SceneCode = SceneBonus;
    TallyFrame = 0;
    TallyDone = 1;
    AllClearDone = 0;
    AllClearStarted = 0;
    BonusFireHeld = 0;
    Score = 12345;
    LoopCount = 0;
  }

  // All-clear calls until the rows complete; the number of calls made.
  int RunRowsToTheEnd() const {
    // The limit keeps a tally that does not complete from hanging the run; the returned count then
    // fails the comparison.
    int calls = 0;
    while (!AllClearDone && calls < kFrameLimit) {
      RunAllClearTally(*layout, 0);
      ++calls;
    }
    return calls;
  }

  // Scene frames while the scene is on and `more` holds; at most kFrameLimit frames in a test.
  template <typename Condition>
  void RunSceneWhile(Condition more) {
    // The counter belongs to the fixture and runs on across calls. Reaching the limit ends the
    // loop without a failure, so the assertions after each call are what reports a scene that is
    // stuck.
    while (SceneCode == SceneBonus && more() && sceneFrames < kFrameLimit) {
      RunBonusScene();
      ++sceneFrames;
    }
  }

  int sceneFrames = 0;
  // A pointer, so that a test can switch the same helpers to the clear scene's layout.
  const TallyLayout* layout = &kBonusSceneTally;  // the layout the bonus scene passes
  MediaFolder media;
};

// The set-up clears the sprites of the page, with 2 and 105 as samples, but must leave 106. The
// expected digits follow from the eight-cell rows: the bonus is 00100000, so cell 2 shows 1, and
// the total is 00112345, so cell 7 shows 5.
TEST_F(BonusSceneTest, SetUpReplacesTheResultsPageWithTwoClosedRows) {
  PlaceSprite(2, 0, 0, 0);
  PlaceSprite(105, 0, 0, 0);
  PlaceSprite(106, 0, 0, 0);
  RunAllClearTally(*layout, 0);
  EXPECT_FALSE(SpriteExists(2));
  EXPECT_FALSE(SpriteExists(105));
  EXPECT_TRUE(SpriteExists(106));
  EXPECT_EQ(AllClearStarted, 1);
  EXPECT_EQ(AllClearRowStart, 30);
  EXPECT_EQ(AllClearBonus, 100000);
  EXPECT_EQ(AllClearTotal, 112345);
  EXPECT_EQ(Score, 12345) << "the bonus is added when its digits open";
  EXPECT_EQ(Sprite(kBonusCaption).x, 240);
  EXPECT_EQ(Sprite(kBonusCaption).y, 300);
  EXPECT_EQ(Sprite(kBonusCaption).image, kImageResultFirst + 10);
  EXPECT_EQ(Sprite(kTotalCaption).x, 288);
  EXPECT_EQ(Sprite(kTotalCaption).image, kImageResultFirst + 5);
  EXPECT_EQ(Sprite(kTotalCellFirst + 7).y, 435);
  EXPECT_EQ(Sprite(kTotalCellFirst + 7).image, kImageDigitFirst + 5);
  EXPECT_EQ(Sprite(kBonusCellFirst + 2).image, kImageDigitFirst + 1);  // 00100000
  for (int sprite : {kBonusCaption, kBonusCellFirst, kTotalCaption, kTotalCellFirst + 7}) {
    EXPECT_FLOAT_EQ(Opened(sprite), 0.0f) << sprite;
  }
  // The set-up call uses up tally frame 0; the next call draws the first opening step.
  EXPECT_EQ(TallyFrame, 1u);
}

TEST_F(BonusSceneTest, BonusGrowsWithEachPass) {
  struct Case {
    int loopCount;
    int bonus;
  };
  // The bonus is 100000 times the pass number, which is LoopCount + 1. For 30000 that would be
  // 3000100000, beyond the range of int, so it stops at INT_MAX.
  for (const Case& c : {Case{0, 100000}, Case{1, 200000}, Case{4, 500000}, Case{30000, INT_MAX}}) {
    // Frame 0 makes the next call run the set-up again with the new LoopCount.
    TallyFrame = 0;
    LoopCount = c.loopCount;
    RunAllClearTally(*layout, 0);
    EXPECT_EQ(AllClearBonus, c.bonus) << c.loopCount;
  }
}

// With 10 frames per element the first caption opens on frames 1 to 10 and its digits on 11 to 20.
// The second row starts at 30: its caption opens on 31 to 40, its digits on 41 to 50, and frame 51
// completes the tally. One opening frame adds 10 percent.
TEST_F(BonusSceneTest, RowsOpenInTurnAndCompleteAtFrame51InThisScene) {
  RunAllClearTally(*layout, 0);
  RunAllClearTally(*layout, 0);  // frame 1
  EXPECT_FLOAT_EQ(Opened(kBonusCaption), 10.0f);
  for (int d = 2; d <= 10; ++d)
    RunAllClearTally(*layout, 0);
  EXPECT_FLOAT_EQ(Opened(kBonusCaption), 100.0f);
  EXPECT_FLOAT_EQ(Opened(kBonusCellFirst), 0.0f);
  RunAllClearTally(*layout, 0);  // frame 11
  EXPECT_FLOAT_EQ(Opened(kBonusCellFirst + 7), 10.0f);
  // The bonus enters the score with the first opening step of its digits, at frame 11, not when
  // they are fully open.
  EXPECT_EQ(Score, 112345);
  for (int d = 12; d <= 30; ++d)
    RunAllClearTally(*layout, 0);
  EXPECT_EQ(Score, 112345) << "added once";
  EXPECT_FLOAT_EQ(Opened(kTotalCaption), 0.0f);
  RunAllClearTally(*layout, 0);  // frame 31
  EXPECT_FLOAT_EQ(Opened(kTotalCaption), 10.0f);
  for (int d = 32; d <= 50; ++d)
    RunAllClearTally(*layout, 0);
  EXPECT_FLOAT_EQ(Opened(kTotalCellFirst + 7), 100.0f);
  EXPECT_EQ(AllClearDone, 0);
  // Read before the call; no frame is shown inside it, so the completion time must equal this
  // value exactly.
  const std::uint32_t now = MillisecondClock();
  RunAllClearTally(*layout, 0);  // frame 51
  EXPECT_EQ(AllClearDone, 1);
  EXPECT_EQ(static_cast<std::uint32_t>(TallyDoneTime), now);
}

// Here an element takes 20 frames: the first row opens on 1 to 40, the second starts at 60 and
// opens on 61 to 100, and 101 completes it. The caption stands at 140 instead of 240, which is the
// bonus scene's shift of 100.
TEST_F(BonusSceneTest, ClearSceneRowsOpenOverTwentyFramesWithoutTheShift) {
  SceneCode = SceneClear;
  layout = &kClearSceneTally;
  EXPECT_EQ(RunRowsToTheEnd(), 102);  // set-up, then frames 1 .. 101
  EXPECT_EQ(AllClearRowStart, 60);
  EXPECT_EQ(Sprite(kBonusCaption).x, 140);
  EXPECT_EQ(Score, 112345);
}

TEST_F(BonusSceneTest, SkipCompletesTheRowsAndAddsTheBonusOnce) {
  // Three calls reach frame 2, so the skip itself has to add the bonus. Fifteen calls reach frame
  // 14, past the addition at frame 11, so the skip must not add it again.
  for (int calls : {3, 15}) {  // before and after the bonus digits start to open
    TallyFrame = 0;
    AllClearDone = 0;
    Score = 12345;
    for (int i = 0; i < calls; ++i)
      RunAllClearTally(*layout, 0);
    RunAllClearTally(*layout, 1);
    EXPECT_EQ(Score, 112345) << calls;
    EXPECT_EQ(AllClearDone, 1);
    // The skip leaves the counter beyond the completing frame 51, at the same value from both
    // starting points.
    EXPECT_EQ(TallyFrame, 72u);
    for (int sprite : {kBonusCaption, kBonusCellFirst, kTotalCaption, kTotalCellFirst + 7}) {
      EXPECT_FLOAT_EQ(Opened(sprite), 100.0f) << sprite;
    }
  }
}

// The score has room for 10 more points but the bonus is 100000, so both the announced total and
// the score must stop at INT_MAX.
TEST_F(BonusSceneTest, AScoreNearTheLimitStopsAtItInsteadOfWrapping) {
  Score = INT_MAX - 10;
  RunRowsToTheEnd();
  EXPECT_EQ(AllClearTotal, INT_MAX);
  EXPECT_EQ(Score, INT_MAX);
}

// Follows the scene through its four stretches: results tally, 3 s wait, rows, 3.5 s wait. Each
// loop stops at the flag that ends its stretch, so the times are measured between those points.
TEST_F(BonusSceneTest, SceneRunsTheTallyThenTheRowsThenStartsTheNextPass) {
  media.AddAll(kTitleFiles);
  TallyDone = 0;
  StageIndex = 19;
  LoopCount = 0;
  RunSceneWhile([] { return !TallyDone; });
  ASSERT_EQ(TallyDone, 1);
  // Kept after the results tally, which adds bonuses of its own, so the later check isolates the
  // 100000 of the rows.
  const int resultsTotal = Score;
  const std::uint32_t doneMs = HarnessElapsedMs();
  RunSceneWhile([] { return !AllClearStarted; });
  EXPECT_GE(HarnessElapsedMs() - doneMs, 3000u) << "the rows wait 3 s after the results";
  EXPECT_FALSE(SpriteExists(2)) << "the results page is gone";
  RunSceneWhile([] { return !AllClearDone; });
  ASSERT_EQ(AllClearDone, 1);
  EXPECT_EQ(Score, resultsTotal + 100000);
  const std::uint32_t rowsDoneMs = HarnessElapsedMs();
  // Placed after the rows are complete, so its absence at the end comes from leaving the scene and
  // not from the rows' set-up.
  PlaceSprite(107, 0, 0, 0);
  RunSceneWhile([] { return true; });
  EXPECT_GE(HarnessElapsedMs() - rowsDoneMs, 3500u);
  EXPECT_EQ(SceneCode, SceneStage);
  EXPECT_EQ(StageIndex, 0);
  EXPECT_EQ(LoopCount, 1);
  EXPECT_FALSE(SpriteExists(107)) << "the ending's logo is removed";
  EXPECT_FALSE(SpriteExists(kBonusCaption));
}

TEST_F(BonusSceneTest, FreshFireStartsTheWaitingRowsAtOnceAndCompletesOpeningOnes) {
  TallyDone = 0;
  RunSceneWhile([] { return !TallyDone; });
  // One more frame after completion, with fire up, shows that the rows are still waiting before
  // the key goes down.
  RunBonusScene();
  ASSERT_EQ(AllClearStarted, 0);
  HarnessSetKey(kScanSpace, true);
  RunBonusScene();  // TallyFrame is above 100: the rows start at the next frame
  EXPECT_EQ(TallyFrame, 0u);
  RunBonusScene();
  EXPECT_EQ(AllClearStarted, 1);
  EXPECT_EQ(AllClearDone, 0) << "a held fire is not a fresh one";
  // The rows have had their set-up alone, so this score is still without the bonus.
  const int before = Score;
  HarnessSetKey(kScanSpace, false);
  // A frame with the key up has to run in between: fire counts as fresh when the frame before saw
  // it released.
  RunBonusScene();
  HarnessSetKey(kScanSpace, true);
  RunBonusScene();
  EXPECT_EQ(AllClearDone, 1);
  EXPECT_EQ(Score, before + 100000);
  EXPECT_EQ(Score, AllClearTotal);
}

// The press falls on the frame in which the wait runs out, so one scene frame has to remove the
// page, set the rows up, open them and add the bonus.
TEST_F(BonusSceneTest, FreshFireAsTheWaitAfterTheResultsEndsCompletesTheRowsAtOnce) {
  media.AddAll(kTitleFiles);
  TallyDone = 0;
  StageIndex = 19;
  RunSceneWhile([] { return !TallyDone; });
  const int resultsTotal = Score;
  // Up to the frame that reads 3000 ms since the page completed; the rows still wait.
  RunSceneWhile([] { return MillisecondClock() - static_cast<std::uint32_t>(TallyDoneTime) < 3000; });
  ASSERT_EQ(AllClearStarted, 0);
  ASSERT_GT(TallyFrame, 100u);  // counting on while the rows wait

  HarnessSetKey(kScanSpace, true);
  RunBonusScene();
  EXPECT_EQ(AllClearStarted, 1);
  EXPECT_EQ(AllClearDone, 1);
  EXPECT_EQ(Score, resultsTotal + 100000);
  EXPECT_EQ(Score, AllClearTotal);
  // The frame of the press shows the all-clear caption as sprite 40, not the no-miss one.
  const FrameRecord& shown = *HarnessLastFrame();
  // Sprite 2 belongs to the results page; its absence shows that the page was removed before this
  // frame was drawn and not one frame later.
  EXPECT_EQ(shown.Sprite(2), nullptr);
  for (int sprite : {kBonusCaption, kBonusCellFirst + 7, kTotalCaption, kTotalCellFirst + 7}) {
    ASSERT_NE(shown.Sprite(sprite), nullptr) << sprite;
    EXPECT_EQ(shown.Sprite(sprite)->scaleY, 100.0f) << sprite;
  }
  EXPECT_EQ(shown.Sprite(kBonusCaption)->image, kImageResultAllClear);

  HarnessSetKey(kScanSpace, false);
  // Runs on to the next pass, where a second addition of the bonus would show in the score.
  RunSceneWhile([] { return true; });
  EXPECT_EQ(SceneCode, SceneStage);
  EXPECT_EQ(Score, resultsTotal + 100000) << "the bonus is added once";
}

}  // namespace
