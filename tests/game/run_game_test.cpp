// The start-up: display check, splash frames and fades, controller list, new game, scene loop.
#include "game/run_game.h"

#include <gtest/gtest.h>

#include "game/scenes/scene.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

// Runs the whole start-up against the headless engine and checks the recorded frames, the engine
// state and the game globals it leaves behind. The frame limit makes the harness report a closed
// window, which lets RunGame return after the splash instead of looping in the title. The sum
// gives 401 splash frames, numbered 0 to 400, and the frame numbers in the tests follow from its
// terms. The fixture resets engine and game first, so a test sets its script and its frame limit
// before it calls RunGame.
constexpr int kSplashFrames = 1 + 86 + 1 + 86 + 1 + 86 + 1 + 86 + 1 + 52;

class RunGameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineAndGame(); }
};

// The display check comes before the other set-up: the window keeps its old size, no frame is
// shown and the new-game values are not written, yet the return value is 0 as for a normal end.
TEST_F(RunGameTest, MissingDisplayModeEndsAtOnceWithNothingShown) {
  HarnessSetDisplayModeAvailable(false);
  EXPECT_EQ(RunGame(), 0);
  EXPECT_EQ(FramesShown(), 0);
  EXPECT_EQ(Engine().message, "800*600 32bit画面モードに切り替え失敗");
  EXPECT_EQ(Engine().messageCaption, "Kestrovan");
  EXPECT_FALSE(Engine().window.fullScreen);
  EXPECT_EQ(Engine().window.displayWidth, 0);
  EXPECT_NE(Engine().window.clientWidth, 800);
  EXPECT_EQ(StageIndex, 0);  // no new game was set up
  EXPECT_TRUE(HarnessDebugLines().empty());
}

TEST_F(RunGameTest, StartUpRunsTheSplashThenEntersTheTitle) {
  HarnessSetFrameLimit(kSplashFrames);
  // Values of an earlier game, chosen to differ from the expected ones, so that the checks below
  // prove that start-up rewrites them.
  Score = 777;
  HighScore = 5000;
  UnlockedPictures = 2;
  EXPECT_EQ(RunGame(), 0);                  // the window "closes" after the splash: the loop's first pass ends it
  EXPECT_GE(FramesShown(), kSplashFrames);  // the splash, then the title's own entry
  EXPECT_EQ(SceneCode, SceneTitle);
  EXPECT_EQ(StageIndex, kNewGameStageIndex);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Lives, kNewGameLives);
  EXPECT_EQ(NextExtendScore, kFirstExtendScore);
  EXPECT_EQ(HighScore, 0);
  EXPECT_EQ(UnlockedPictures, 0);
  // The splash's logo and notice are gone before the title's first frame.
  const FrameRecord* afterSplash = HarnessFrame(kSplashFrames);
  // Frames count from 0, so number 401 is the first after the splash. It is checked if the title's
  // entry showed it.
  if (afterSplash != nullptr) {
    EXPECT_EQ(afterSplash->Sprite(kSpriteLogo), nullptr);
    EXPECT_EQ(afterSplash->Sprite(kSpriteTrialInfo), nullptr);
  }
  EXPECT_FALSE(ImageExists(kImageLogo));
  EXPECT_FALSE(ImageExists(kImageTrialInfo));
  // Two 3000 ms holds and the 15 ms frames.
  EXPECT_GE(HarnessElapsedMs(), 6000u + 15u * (kSplashFrames - 1));
}

TEST_F(RunGameTest, LogoFadeOutWaitsUntil3000msAfterTheCover) {
  // Frame 348 is the last of the white cover; the hold from it ends 3000 ms later, and the
  // logo's fade-out starts with the frame after it.
  HarnessSetFrameLimit(kSplashFrames);
  RunGame();
  const FrameRecord* covered = HarnessFrame(348);
  const FrameRecord* fadeStart = HarnessFrame(349);
  ASSERT_NE(covered, nullptr);
  ASSERT_NE(fadeStart, nullptr);
  ASSERT_NE(fadeStart->Sprite(kSpriteLogo), nullptr);
  EXPECT_EQ(fadeStart->Sprite(kSpriteLogo)->alpha, 255);
  // The hold lies between two neighbouring frames, so their time difference is the hold itself,
  // plus at most one 15 ms frame.
  const std::uint32_t held = fadeStart->timeMs - covered->timeMs;
  EXPECT_GE(held, 3000u);
  EXPECT_LE(held, 3000u + 15u);
}

// Reads the engine after RunGame has returned, so these are the settings still in force when the
// title has been entered.
TEST_F(RunGameTest, StartUpSetsUpTheDisplayViewAndLight) {
  HarnessSetFrameLimit(kSplashFrames);
  RunGame();
  const EngineState& engine = Engine();
  EXPECT_EQ(engine.window.displayWidth, 800);
  EXPECT_EQ(engine.window.displayHeight, 600);
  EXPECT_EQ(engine.window.displayDepth, 32);
  EXPECT_EQ(engine.window.clientWidth, 800);
  EXPECT_EQ(engine.window.clientHeight, 600);
  EXPECT_TRUE(engine.window.border);
  EXPECT_TRUE(engine.window.captionBar);
  EXPECT_FALSE(engine.window.icon);
  EXPECT_EQ(engine.window.caption, "Kestrovan体験版");
  EXPECT_TRUE(engine.window.fullScreen);
  EXPECT_TRUE(engine.window.pointerHidden);
  EXPECT_EQ(engine.frameRate, 60);
  EXPECT_FALSE(engine.backdropClear);
  EXPECT_FALSE(engine.autoFraming);
  EXPECT_EQ(engine.textPointSize, 24);
  EXPECT_TRUE(engine.colourKeySet);
  EXPECT_EQ(engine.keyRed, 255);
  EXPECT_EQ(engine.keyGreen, 0);
  EXPECT_EQ(engine.keyBlue, 255);
  EXPECT_EQ(engine.camera.position.y, -155.0f);
  EXPECT_EQ(engine.camera.position.z, -270.0f);
  EXPECT_EQ(engine.camera.target.z, 0.0f);
  EXPECT_EQ(engine.view.right, 600);
  EXPECT_EQ(engine.view.bottom, 600);
  EXPECT_EQ(engine.view.fieldOfView, 30.0f);
  EXPECT_EQ(engine.view.aspect, 1.0f);
  ASSERT_TRUE(engine.lights[kLightMain].has_value());
  EXPECT_EQ(engine.lights[kLightMain]->position.z, -270.0f);
}

TEST_F(RunGameTest, SplashFadesInWhiteThenLogoThenNoticeThenCoversThemAll) {
  HarnessSetFrameLimit(kSplashFrames);
  RunGame();
  struct AlphaCase {
    std::uint64_t frame;
    int sprite;
    int alpha;
  };
  // The numbers follow from the terms of kSplashFrames: frame 0, the cover on 1 to 86, one frame,
  // the logo on 88 to 173, one frame, the notice on 175 to 260, one frame, the second cover on 262
  // to 347, one frame, and the logo's fade-out on 349 to 400. An 86-frame fade fits steps of 3
  // from 0 to 255, the 52-frame one steps of 5.
  const AlphaCase cases[] = {
      {0, kSpriteCover, 0},     {1, kSpriteCover, 0},       {86, kSpriteCover, 255},      {88, kSpriteLogo, 0},
      {173, kSpriteLogo, 255},  {175, kSpriteTrialInfo, 0}, {260, kSpriteTrialInfo, 255}, {261, kSpriteCover, 0},
      {348, kSpriteCover, 255}, {349, kSpriteLogo, 255},    {400, kSpriteLogo, 0},
  };
  for (const AlphaCase& c : cases) {
    const FrameRecord* frame = HarnessFrame(c.frame);
    ASSERT_NE(frame, nullptr) << c.frame;
    const SpriteDrawn* sprite = frame->Sprite(c.sprite);
    ASSERT_NE(sprite, nullptr) << "frame " << c.frame << " sprite " << c.sprite;
    EXPECT_EQ(sprite->alpha, c.alpha) << "frame " << c.frame << " sprite " << c.sprite;
  }
  // From the second cover on, the white cover is drawn on top of the logo.
  const FrameRecord* covered = HarnessFrame(300);
  ASSERT_NE(covered, nullptr);
  ASSERT_FALSE(covered->sprites.empty());
  // The sprite list is in drawing order, so the last entry lies on top.
  EXPECT_EQ(covered->sprites.back().number, kSpriteCover);
}

TEST_F(RunGameTest, ControllersAreListedFromOne) {
  HarnessScriptControllers(0, {"Pad A", "Stick B"});
  HarnessSetFrameLimit(kSplashFrames);
  RunGame();
  const auto& lines = HarnessDebugLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], " 1:Pad A\n");
  EXPECT_EQ(lines[1], " 2:Stick B\n");
}

TEST_F(RunGameTest, NoControllerPrintsNothing) {
  HarnessSetFrameLimit(kSplashFrames);
  RunGame();
  // Looks for the colon of a controller line instead of an empty list, so other debug output would
  // not fail the test.
  for (const std::string& line : HarnessDebugLines()) {
    EXPECT_EQ(line.find(":"), std::string::npos) << line;
  }
}

// The close comes at 1000 ms, in the middle of the splash, yet the full number of splash frames is
// still shown: the request takes effect when the scene loop makes its first pass.
TEST_F(RunGameTest, WindowClosedDuringTheSplashEndsAtTheFirstPass) {
  HarnessScriptWindowClose(1000);
  EXPECT_EQ(RunGame(), 0);
  EXPECT_GE(FramesShown(), kSplashFrames);
  EXPECT_EQ(SceneCode, SceneTitle);  // the switch to the title still happens; then the loop ends
}

// Starts the loop directly in a scene, without the start-up, so the frame count is that of the
// loop alone.
TEST_F(RunGameTest, SceneLoopEndsWhenTheWindowCloses) {
  SceneCode = SceneGameOver;
  HarnessSetFrameLimit(5);
  EXPECT_EQ(RunSceneLoop(), 0);
  EXPECT_EQ(FramesShown(), 5);
}

}  // namespace
