// Tests of the game-over scene: the banner timeline, the picture and its spinning icon, fire, the way to the title.
#include "game/scenes/game_over_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "game/scenes/scene.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"
#include "tests/game/media_folder.h"

namespace {

// The tests find the scene's objects, sprites and images by number, so these values must match the
// ones the scene uses. The frame constants are values of GameOverFrame: the call that runs frame
// 156 first shows the picture and icon, and the call that runs frame 600 goes to the title if no
// fire came before.
constexpr int kBanner = 886;
constexpr int kPictureFrame = 156;
constexpr int kTitleFrame = 600;
constexpr int kIconSprite = 85;
constexpr int kPictureSprite = 1;
constexpr int kPictureImage = 59;
constexpr int kIconImage = 42;
constexpr int kControllerFire = 0;

// The banner's state as the frame call of one game-over frame saw it.
struct BannerSeen {
  // Defaults differ from what frame 0 must show, so a frame the callback never recorded fails the
  // comparison.
  bool shown = false;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
};

class GameOverSceneTest : public ::testing::Test {
 protected:
  // Also called directly by the held-fire test to start again between its two inputs, so it must
  // rebuild everything from any state.
  void SetUp() override {
    ResetEngineAndGame();
    CreateHiddenObjects(kBanner, kBanner);
    media.emplace();
    media->Add("a0a.png");
    media->Add("op\\melonpan3.png");
    // The angle carries over from one game over to the next, so a test that expects the icon to
    // start upright needs it set to 0 here.
    GameOverIconAngle = 0;
    SetScene(SceneGameOver);
  }

  // Runs scene frames until GameOverFrame reaches `frame` (the next call runs that frame).
  static void RunUntilFrame(int frame) {
    while (GameOverFrame < frame && SceneCode == SceneGameOver) {
      RunGameOverScene();
    }
  }

  // Runs the scene to the title; gives the number of scene calls made.
  static int RunToTitle() {
    int calls = 0;
    // The cap of 1200 calls ends the loop if the scene never leaves; the caller's check of the
    // scene or of the count then fails instead of the test hanging.
    while (SceneCode == SceneGameOver && calls < 2 * kTitleFrame) {
      RunGameOverScene();
      ++calls;
    }
    return calls;
  }

  // Counts only one-shot plays of this sound number within a single frame, so a sound started
  // again on a later frame shows up in that frame's count.
  static int SoundPlays(const FrameRecord& frame, int sound) {
    int plays = 0;
    for (const AudioEvent& event : frame.audio) {
      plays += event.kind == AudioEventKind::kSoundOnce && event.number == sound ? 1 : 0;
    }
    return plays;
  }

  // Held in an optional so that SetUp can create it after the reset and a test can swap it for a
  // fresh folder; emplace destroys the old folder object before building the new one.
  std::optional<MediaFolder> media;
};

TEST_F(GameOverSceneTest, BannerOpensHoldsClosesAndHides) {
  std::vector<BannerSeen> seen(kPictureFrame);
  // Samples the banner inside the frame call, while GameOverFrame still names the frame being
  // shown; after the scene call returns it has already moved on. The range check keeps the index
  // inside `seen`.
  HarnessSetFrameCallback([&seen](const FrameRecord&) {
    const ObjectRecord& banner = *Engine().objects[kBanner];
    if (GameOverFrame >= 0 && GameOverFrame < kPictureFrame) {
      seen[static_cast<std::size_t>(GameOverFrame)] = {banner.shown, banner.scalePercent.x, banner.scalePercent.y};
    }
  });
  RunUntilFrame(kPictureFrame);
  // The callback holds a reference to the local `seen`, so it must be removed before this test
  // returns.
  HarnessSetFrameCallback(nullptr);

  const struct {
    int frame;
    bool shown;
    float scaleX;
    float scaleY;
  } cases[] = {
      {0, true, 100.0f, 0.0f},    {10, true, 100.0f, 30.0f},   {33, true, 100.0f, 99.0f},   {34, true, 100.0f, 100.0f},
      {35, true, 100.0f, 100.0f}, {134, true, 100.0f, 100.0f}, {135, true, 100.0f, 100.0f}, {140, true, 70.0f, 100.0f},
      {151, true, 4.0f, 100.0f},  {152, true, 0.0f, 100.0f},   {153, true, 0.0f, 100.0f},   {154, true, 0.0f, 100.0f},
      {155, false, 0.0f, 100.0f},
  };
  for (const auto& c : cases) {
    const BannerSeen& s = seen[static_cast<std::size_t>(c.frame)];
    EXPECT_EQ(s.shown, c.shown) << "frame " << c.frame;
    EXPECT_FLOAT_EQ(s.scaleX, c.scaleX) << "frame " << c.frame;
    EXPECT_FLOAT_EQ(s.scaleY, c.scaleY) << "frame " << c.frame;
  }
  // Frame 155 was the last one run, so neither sprite may exist yet.
  EXPECT_FALSE(SpriteExists(kPictureSprite));
  EXPECT_FALSE(SpriteExists(kIconSprite));
}

TEST_F(GameOverSceneTest, PictureAndSpinningIconComeAtFrame156WithTheSound) {
  RunUntilFrame(kPictureFrame);
  RunGameOverScene();
  const FrameRecord& frame = *HarnessLastFrame();

  const SpriteDrawn* picture = frame.Sprite(kPictureSprite);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->image, kPictureImage);
  EXPECT_EQ(picture->x, 0);
  EXPECT_EQ(picture->y, 0);
  const SpriteDrawn* icon = frame.Sprite(kIconSprite);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->image, kIconImage);
  EXPECT_EQ(icon->x, 750);
  EXPECT_EQ(icon->y, 550);
  EXPECT_EQ(icon->handleX, 10);
  EXPECT_EQ(icon->handleY, 10);
  EXPECT_FLOAT_EQ(icon->angle, 0.0f);
  EXPECT_EQ(SoundPlays(frame, kSoundGiveUp), 1);

  ASSERT_TRUE(Engine().images[kPictureImage].has_value());
  EXPECT_EQ(Engine().images[kPictureImage]->gamePath, "a0a.png");
  EXPECT_EQ(Engine().images[kPictureImage]->mode, ImageMode::kMipMapped);
  ASSERT_TRUE(Engine().images[kIconImage].has_value());
  EXPECT_EQ(Engine().images[kIconImage]->mode, ImageMode::kExact);

  // Frame 156 drew angle 0, so two more calls draw 1 and then 2. The sound must not start again on
  // the later frames.
  RunGameOverScene();
  RunGameOverScene();
  EXPECT_FLOAT_EQ(HarnessLastFrame()->Sprite(kIconSprite)->angle, 2.0f);
  EXPECT_EQ(SoundPlays(*HarnessLastFrame(), kSoundGiveUp), 0);
}

TEST_F(GameOverSceneTest, WithoutInputTheTitleComesAtFrame600AndThePictureIsGone) {
  RunUntilFrame(kTitleFrame);
  EXPECT_EQ(SceneCode, SceneGameOver);
  EXPECT_TRUE(SpriteExists(kIconSprite));
  // Frames 0 to 599 have run and the scene is still active; this call runs frame 600, which
  // changes the scene and removes its sprites and images.
  RunGameOverScene();
  EXPECT_EQ(SceneCode, SceneTitle);
  EXPECT_FALSE(SpriteExists(kIconSprite));
  EXPECT_FALSE(ImageExists(kIconImage));
  EXPECT_FALSE(ImageExists(kPictureImage));  // the title's own picture is not in the folder
  EXPECT_FALSE(IsObjectShown(kBanner));
}

TEST_F(GameOverSceneTest, FireDuringTheBannerDoesNothing) {
  RunUntilFrame(20);
  HoldKeyNow(kScanSpace);
  RunUntilFrame(140);
  ReleaseKeyNow(kScanSpace);
  EXPECT_EQ(GameOverFrame, 140);
  // Frames 140 to 600 are left, which makes 461 calls. A smaller count would mean the earlier
  // press had shortened the scene.
  EXPECT_EQ(RunToTitle(), kTitleFrame + 1 - 140);
}

TEST_F(GameOverSceneTest, FireHeldWhenThePictureShowsEndsItAfterTheRelease) {
  const struct {
    const char* name;
    bool controller;
  } inputs[] = {{"space", false}, {"button 0", true}};
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.name);
    // Each input needs a new run from frame 0, and gtest calls SetUp only once per test.
    SetUp();
    RunUntilFrame(kPictureFrame);
    constexpr std::uint32_t kHeldMs = 200;
    // The release is scripted before the scene call because that call waits inside itself for it;
    // code after the call could not let go of the fire input.
    const std::uint32_t release = HarnessElapsedMs() + kHeldMs;
    if (input.controller) {
      HarnessScriptControllers(0, {"pad"});
      HarnessSetButton(kControllerFire, true);
      ScriptButton(release, kControllerFire, false);
    } else {
      HoldKeyNow(kScanSpace);
      ScriptKey(release, kScanSpace, false);
    }
    const int framesBefore = FramesShown();
    RunGameOverScene();
    EXPECT_GE(HarnessElapsedMs(), release);      // the call waited for the release ...
    EXPECT_EQ(FramesShown(), framesBefore + 1);  // ... without frame calls
    // The press moves the counter past frame 600, so it is the following call that changes the
    // scene.
    EXPECT_EQ(GameOverFrame, kTitleFrame + 1);
    EXPECT_EQ(SceneCode, SceneGameOver);
    RunGameOverScene();
    EXPECT_EQ(SceneCode, SceneTitle);
  }
}

TEST_F(GameOverSceneTest, SecondGameOverSpinsOnFromWhereTheFirstStopped) {
  RunToTitle();
  constexpr int kSpinCalls = kTitleFrame - kPictureFrame + 1;  // frames 156..600
  // There are 600 - 156 + 1 = 445 spinning frames, and 445 % 360 leaves 85. The angle goes up
  // after it is drawn, so 85 is also the first angle the second game over draws.
  EXPECT_EQ(GameOverIconAngle, kSpinCalls % 360);

  SetScene(SceneGameOver);
  RunUntilFrame(kPictureFrame);
  RunGameOverScene();
  EXPECT_FLOAT_EQ(HarnessLastFrame()->Sprite(kIconSprite)->angle, static_cast<float>(kSpinCalls % 360));
}

TEST_F(GameOverSceneTest, AngleWrapsAt360) {
  // Frame 156 draws 359 and wraps the stored angle to 0; frame 157 draws 0 and leaves 1.
  GameOverIconAngle = 359;
  RunUntilFrame(kPictureFrame);
  RunGameOverScene();
  RunGameOverScene();
  EXPECT_FLOAT_EQ(HarnessLastFrame()->Sprite(kIconSprite)->angle, 0.0f);
  EXPECT_EQ(GameOverIconAngle, 1);
}

TEST_F(GameOverSceneTest, MissingPicturesLeaveBlankSpritesAndTheSceneRunsOn) {
  // Replaces the folder that SetUp filled, so the pictures cannot be found when the scene asks for
  // them.
  media.emplace();  // an empty working folder
  RunUntilFrame(kPictureFrame);
  RunGameOverScene();
  EXPECT_TRUE(SpriteExists(kIconSprite));
  EXPECT_FALSE(ImageExists(kPictureImage));
  RunToTitle();
  EXPECT_EQ(SceneCode, SceneTitle);
  EXPECT_FALSE(SpriteExists(kIconSprite));
}

}  // namespace
