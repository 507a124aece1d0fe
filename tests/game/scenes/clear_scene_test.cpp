// Tests of the clear scene: digit rows, the results page and its tally, fire, banners, eyecatch and the title.
#include "game/scenes/clear_scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/scenes/results_tally.h"
#include "game/scenes/scene.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"
#include "tests/game/media_folder.h"

namespace {

// Tests the clear scene from its digit helpers up to the complete run into the title. The lower
// tests call SetDigitSprites, CenterDigitRow and RunResultTally directly and read the engine's
// sprites; the upper ones step RunClearScene and watch the shown frames through a harness
// callback. Control passes from the banner to the results page, on a later pass of the last stage
// to the all-clear rows, then to the eyecatch, the white fade and the title. Waits are measured
// from TallyDoneTime, and fire counts on a new press, so a test must run a frame with the key up
// between two presses.
constexpr int kClearBanner = 883;
constexpr int kMessageBanner = 884;
constexpr int kDigitZero = 30;
constexpr int kTimesSign = 68;
constexpr int kEqualsSign = 69;
constexpr int kCgGetSprite = 80;
constexpr int kEyecatchImage = 59;
constexpr int kCoverSprite = 106;
constexpr int kTitleCursorSprite = 105;
// Steps of 3 from alpha 0 to 255 make 86 frames.
constexpr int kFadeFrames = 86;
// The last row starts at frame 400 and opens over 20 frames, so 421 is the first frame after its
// last step.
constexpr int kTallyDoneFrame = 421;  // clear scene: R7 + F + 1
constexpr int kFrameMs = 15;

// Every sprite of the results page.
std::vector<int> PageSprites() {
  std::vector<int> sprites;
  // The gaps 47 to 55 and 73 to 74 are numbers the page does not place. The all-clear rows use 40
  // to 48 and 64 to 72 again, so those numbers alone do not tell which of the two is on screen.
  const int ranges[][2] = {{1, 20}, {21, 39}, {40, 46}, {56, 63}, {64, 72}, {75, 79}, {80, 80}};
  for (const auto& range : ranges) {
    for (int s = range[0]; s <= range[1]; ++s)
      sprites.push_back(s);
  }
  return sprites;
}

// The sprite must exist, since the slot is dereferenced without a check; tests assert SpriteExists
// first where it may be gone.
const SpriteRecord& SpriteState(int sprite) {
  return *Engine().sprites[static_cast<std::size_t>(sprite)];
}

// The row's cells as text: digits, 'x', '=', and '.' for a hidden cell.
std::string RowText(int first, int count) {
  std::string text;
  for (int s = first; s < first + count; ++s) {
    const SpriteRecord& sprite = SpriteState(s);
    const int image = sprite.image;
    // Hidden is tested before the image, so a hidden leading zero reads as a dot and not as 0. An
    // unexpected image gives a question mark, which makes the comparison fail visibly.
    text += !sprite.shown                                    ? '.'
            : image == kTimesSign                            ? 'x'
            : image == kEqualsSign                           ? '='
            : image >= kDigitZero && image < kDigitZero + 10 ? static_cast<char>('0' + image - kDigitZero)
                                                             : '?';
  }
  return text;
}

// x of the first shown cell of a row, or -1.
int FirstShownX(int first, int count) {
  for (int s = first; s < first + count; ++s) {
    if (SpriteState(s).shown)
      return SpriteState(s).x;
  }
  return -1;
}

// Each test begins at the first frame of the clear scene with the same inputs, from which the
// expected numbers are worked out.
class ClearSceneTest : public ::testing::Test {
 protected:
  // The work is in Start, so that a test with several cases can begin afresh for each one, with
  // another clock if it needs one.
  void SetUp() override { Start(kHarnessDefaultClockStart); }

  void Start(std::uint32_t clockStart) {
    ResetEngineAndGame();
    // The clock goes in before SetScene, because scene time is the difference between the clock
    // and the scene's start time.
    HarnessSetClockStart(clockStart);
    // The objects are made while the media root still points at the fixtures; the new folder below
    // does not hold their model.
    CreateHiddenObjects(kClearBanner, kMessageBanner);
    // Destroys the folder of an earlier Start, makes an empty one and moves the media root to it,
    // so a picture left out here counts as missing for the scene.
    media.emplace();
    media->Add("white.png");
    for (int i = 1; i <= 5; ++i)
      media->Add("a" + std::to_string(i) + "a.png");
    media->Add("sound\\pure.mp3");
    LoadMusicFile("sound\\pure.mp3", kMusicResults);
    TallyDoneTime = 0;
    ClearFireHeld = 0;
    EyecatchIndex = 0;
    TimeBonus = MelonPanBonus = NoMissAward = TallyTotal = 0;
    for (int& start : RowStartFrames)
      start = 0;
    StageIndex = kNewGameStageIndex;
    LoopCount = 0;
    SetScene(SceneClear);
    // These give the sums used throughout: 12 seconds x 15 x pass 1 = 180, 3 melon pans x 15 x
    // pass 1 = 45, and 1000 for no miss, together 1225.
    ClearSecondsLeft = 12;
    StageMelonPans = 3;
    NoMissFlag = 1;
    NoMissBonus = 1000;
  }

  // Runs scene frames while the scene is on and `more` holds; at most `limit` frames.
  template <typename Condition>
  static int RunWhile(Condition more, int limit = 5000) {
    int frames = 0;
    // The scene code is checked first, so the loop stops by itself when the title takes over. At
    // the limit it ends without a failure and leaves the report to the caller's checks.
    while (SceneCode == SceneClear && more() && frames < limit) {
      RunClearScene();
      ++frames;
    }
    return frames;
  }

  // Scene ms since the clear scene began.
  static std::int32_t SceneMs() { return static_cast<std::int32_t>(MillisecondClock() - SceneStartTime); }

  // Optional, because a folder is made in its constructor and Start has to replace it in the
  // middle of a test.
  std::optional<MediaFolder> media;
};

// ---- Digit rows

TEST_F(ClearSceneTest, DigitRowsShowTheLowDigitsAndCentreWithoutLeadingZeros) {
  // The first x follows from 24-pixel cells centred on 300, or on 400 in the bonus layout: 1000
  // has four digits, 96 pixels, so it starts at 300 - 48 = 252. A value too long for its row keeps
  // its low digits, a negative one reads as zero, and zero keeps one digit visible.
  const struct {
    int count;
    int value;
    const TallyLayout* layout;
    const char* placed;   // after SetDigitSprites
    const char* centred;  // after CenterDigitRow
    int firstX;
  } cases[] = {
      {6, 1000, &kClearSceneTally, "001000", "..1000", 252},
      {6, 0, &kClearSceneTally, "000000", ".....0", 288},
      {6, -25, &kClearSceneTally, "000000", ".....0", 288},
      {4, 1234567, &kClearSceneTally, "4567", "4567", 252},
      {8, 2147483647, &kClearSceneTally, "47483647", "47483647", 204},
      {7, 180, &kClearSceneTally, "0000180", "....180", 264},
      {8, 0, &kBonusSceneTally, "00000000", ".......0", 388},
      {1, 0, &kClearSceneTally, "0", "0", 288},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    constexpr int kFirst = 41;
    constexpr int kRowY = 295;
    for (int i = 0; i < c.count; ++i) {
      // The cells start as nines at uncentred places, so a cell the helper fails to rewrite shows
      // up in the text.
      PlaceSprite(kFirst + i, 236 + 24 * i, kRowY, kDigitZero + 9);
    }
    SetDigitSprites(kFirst, c.count, c.value);
    EXPECT_EQ(RowText(kFirst, c.count), c.placed);
    CenterDigitRow(*c.layout, kFirst, c.count);
    EXPECT_EQ(RowText(kFirst, c.count), c.centred);
    EXPECT_EQ(FirstShownX(kFirst, c.count), c.firstX);
    const std::string centred = c.centred;
    // The dots in front are the hidden cells: ..1000 has two, which leaves four shown, and the
    // last cell stands three steps of 24 beyond the first.
    const int shown = static_cast<int>(centred.size() - centred.find_first_not_of('.'));
    EXPECT_EQ(SpriteState(kFirst + c.count - 1).x, c.firstX + 24 * (shown - 1));
    EXPECT_EQ(SpriteState(kFirst + c.count - 1).y, kRowY);
    for (int i = 0; i < c.count; ++i)
      RemoveSprite(kFirst + i);
  }
}

// ---- Set-up of the page

TEST_F(ClearSceneTest, SetUpBuildsTheRowsHiddenWithTheirFactorsAndBonuses) {
  Score = 5000;
  StageStartScore = 3000;
  MelonPanTotal = 7;
  RunResultTally(kClearSceneTally, 0);

  // The row holds three digits, a sign, two digits, a sign, three digits, a sign and seven digits:
  // 12 x 15 x 1 = 180.
  EXPECT_EQ(RowText(3, 18), "012x15x001=0000180");
  EXPECT_EQ(RowText(22, 18), "003x15x001=0000045");
  EXPECT_EQ(TimeBonus, 180);
  EXPECT_EQ(MelonPanBonus, 45);
  EXPECT_EQ(RowText(41, 6), "..1000");
  EXPECT_EQ(NoMissAward, 1000);
  // The award just given was 1000; the bonus waiting for the next stage without a miss is 1000
  // higher.
  EXPECT_EQ(NoMissBonus, 2000);
  EXPECT_EQ(RowText(57, 7), "...3225");  // 5000 + 1225 - 3000
  EXPECT_EQ(RowText(65, 8), "....6225");
  EXPECT_EQ(TallyTotal, 6225);
  EXPECT_EQ(RowText(76, 4), "...7");
  EXPECT_EQ(FirstShownX(76, 4), 288);
  EXPECT_EQ(Score, 5000);  // bonuses come as the rows open
  EXPECT_FALSE(SpriteState(kCgGetSprite).shown);
  EXPECT_EQ(TallyFrame, 1u);

  const struct {
    int sprite;
    int image;
    int x;
    int y;
  } placed[] = {
      {1, 60, 188, 20},   {2, 61, 188, 100},  {3, kDigitZero, 92, 135}, {20, 30, 92 + 24 * 17, 135},
      {21, 62, 188, 180}, {40, 63, 188, 260}, {56, 64, 188, 330},       {64, 65, 188, 400},
      {75, 66, 120, 470}, {80, 67, 89, 550},  {22, 30, 92, 215},        {6, kTimesSign, 164, 135},
  };
  for (const auto& p : placed) {
    SCOPED_TRACE(p.sprite);
    EXPECT_EQ(SpriteState(p.sprite).image, p.image);
    EXPECT_EQ(SpriteState(p.sprite).x, p.x);
    EXPECT_EQ(SpriteState(p.sprite).y, p.y);
  }
  for (int sprite : PageSprites()) {
    // Closed means no height at full width; the rows open upwards and downwards without changing
    // their width.
    EXPECT_FLOAT_EQ(SpriteState(sprite).scaleY, 0.0f) << sprite;
    EXPECT_FLOAT_EQ(SpriteState(sprite).scaleX, 100.0f) << sprite;
  }
  EXPECT_EQ(RowStartFrames[0], 40);
  EXPECT_EQ(RowStartFrames[6], 400);
}

// A miss costs the saved-up 3000: nothing is awarded and the bonus goes back to 1000 for the next
// stage. With no seconds left the time row still shows its factors, with a zero product.
TEST_F(ClearSceneTest, AfterAMissTheAwardIsZeroAndTheBonusStartsAgain) {
  NoMissFlag = 0;
  NoMissBonus = 3000;
  ClearSecondsLeft = 0;
  RunResultTally(kClearSceneTally, 0);
  EXPECT_EQ(NoMissAward, 0);
  EXPECT_EQ(NoMissBonus, 1000);
  EXPECT_EQ(RowText(41, 6), ".....0");
  EXPECT_EQ(FirstShownX(41, 6), 288);
  EXPECT_EQ(TimeBonus, 0);
  EXPECT_EQ(RowText(3, 18), "000x15x001=0000000");
}

// LoopCount 2 is the third pass: 12 x 15 x 3 = 540 and 3 x 15 x 3 = 135.
TEST_F(ClearSceneTest, PassNumberMultipliesTheFactorBonuses) {
  LoopCount = 2;
  RunResultTally(kClearSceneTally, 0);
  EXPECT_EQ(RowText(3, 18), "012x15x003=0000540");
  EXPECT_EQ(MelonPanBonus, 135);
}

// The inputs push each sum past int: 4000000000 seconds do not fit one, the pass number would be
// INT_MAX + 1, and the very low start score makes the stage score overflow as a difference.
TEST_F(ClearSceneTest, HugeFactorsSaturateInsteadOfOverflowing) {
  ClearSecondsLeft = 4000000000u;
  LoopCount = INT_MAX;
  StageMelonPans = INT_MAX;
  NoMissBonus = INT_MAX - 10;
  Score = INT_MAX - 5;
  StageStartScore = INT_MIN + 1;
  RunResultTally(kClearSceneTally, 0);
  EXPECT_EQ(TimeBonus, INT_MAX);
  EXPECT_EQ(MelonPanBonus, INT_MAX);
  EXPECT_EQ(NoMissBonus, INT_MAX);
  EXPECT_EQ(TallyTotal, INT_MAX);
  // The factors are limited to 2147483647 before their low digits are taken, hence 647 in three
  // cells and 7483647 in seven; the unlimited 4000000000 would show 000.
  EXPECT_EQ(RowText(3, 18), "647x15x647=7483647");
  EXPECT_EQ(RowText(57, 7), "7483647");
  while (!TallyDone)
    RunResultTally(kClearSceneTally, 0);
  EXPECT_EQ(Score, INT_MAX);
}

TEST_F(ClearSceneTest, AtMostOnePictureIsUnlockedPerTally) {
  const struct {
    int total;
    int unlocked;
    bool caption;
    int unlockedAfter;
  } cases[] = {
      {12, 0, true, 1},  {35, 0, true, 1},   {35, 1, true, 2},    {9, 0, false, 0},
      {310, 4, true, 5}, {309, 4, false, 4}, {5000, 5, false, 5}, {5000, -1, false, -1},
  };
  for (const auto& c : cases) {
    // Packs both inputs into one number for the failure message: total 35 with 1 unlocked reads
    // 351.
    SCOPED_TRACE(c.total * 10 + c.unlocked);
    MelonPanTotal = c.total;
    UnlockedPictures = c.unlocked;
    // Frame 0 lets the next call run the set-up again, which is where a picture is unlocked.
    TallyFrame = 0;
    RunResultTally(kClearSceneTally, 0);
    EXPECT_EQ(SpriteState(kCgGetSprite).shown, c.caption);
    EXPECT_EQ(UnlockedPictures, c.unlockedAfter);
  }
}

// ---- The tally's reveal

TEST_F(ClearSceneTest, TallyOpensRowByRowAndAddsEachBonusOnce) {
  Score = 1000;
  RunResultTally(kClearSceneTally, 0);  // set-up
  // Indexed by tally frame, with one place more than the last frame, so that 421 itself is a valid
  // index.
  std::vector<int> scoreAt(kTallyDoneFrame + 1);
  std::vector<float> headingAt(kTallyDoneFrame + 1);
  std::vector<float> cgGetAt(kTallyDoneFrame + 1);
  int calls = 0;
  while (!TallyDone && calls < 1000) {
    // Read before the call, which advances the counter; the values stored under d are those after
    // frame d was handled.
    const unsigned d = TallyFrame;
    RunResultTally(kClearSceneTally, 0);
    scoreAt[d] = Score;
    headingAt[d] = SpriteState(1).scaleY;
    cgGetAt[d] = SpriteState(kCgGetSprite).scaleY;
    ++calls;
  }
  // The set-up took frame 0 before the loop, so frames 1 to 421 are left.
  EXPECT_EQ(calls, kTallyDoneFrame);
  EXPECT_EQ(TallyFrame, static_cast<unsigned>(kTallyDoneFrame));  // no step after completion
  // An element opens over 20 frames, 5 percent in each.
  EXPECT_FLOAT_EQ(headingAt[1], 5.0f);
  EXPECT_FLOAT_EQ(headingAt[20], 100.0f);
  EXPECT_EQ(scoreAt[60], 1000);
  // The first digit row starts at 40: its heading opens on 41 to 60 and its digits from 61, when
  // the 180 is added. The next two bonuses follow in the same way at 121 and 181.
  EXPECT_EQ(scoreAt[61], 1180);
  EXPECT_EQ(scoreAt[121], 1225);
  EXPECT_EQ(scoreAt[180], 1225);
  EXPECT_EQ(scoreAt[181], 2225);
  EXPECT_EQ(scoreAt[420], TallyTotal);
  EXPECT_FLOAT_EQ(cgGetAt[401], 5.0f);
  EXPECT_FLOAT_EQ(cgGetAt[420], 100.0f);
  for (int sprite : PageSprites()) {
    EXPECT_FLOAT_EQ(SpriteState(sprite).scaleY, 100.0f) << sprite;
  }
  EXPECT_EQ(RowText(41, 6), "..1000");  // hidden cells opened with the rest stay hidden
  EXPECT_EQ(TallyDoneTime, static_cast<int>(MillisecondClock()));
}

// At frame 70 the time bonus is in the score, added at 61, and the others are not. The skip must
// therefore end at the total, 1225, and not add the full sum on top of the 180.
TEST_F(ClearSceneTest, SkipOpensThePageAndSetsTheTotalAfterSomeBonusesWereAdded) {
  // High enough to unlock a picture, so that its caption is shown and can be checked after the
  // skip.
  MelonPanTotal = 40;
  RunResultTally(kClearSceneTally, 0);
  while (TallyFrame < 70)
    RunResultTally(kClearSceneTally, 0);
  ASSERT_EQ(Score, TimeBonus);
  RunResultTally(kClearSceneTally, 1);
  EXPECT_EQ(TallyDone, 1);
  // One past the completing frame 421, so a later call cannot come upon that frame again.
  EXPECT_EQ(TallyFrame, 422u);
  EXPECT_EQ(Score, TallyTotal);
  EXPECT_EQ(Score, 180 + 45 + 1000);
  for (int sprite : PageSprites()) {
    EXPECT_FLOAT_EQ(SpriteState(sprite).scaleY, 100.0f) << sprite;
  }
  EXPECT_TRUE(SpriteState(kCgGetSprite).shown);
  EXPECT_EQ(RowText(41, 6), "..1000");
}

// Against the clear scene an element takes 10 frames instead of 20, and x values lie 100 further
// right: 188 becomes 288, 92 becomes 192 and 252 becomes 352.
TEST_F(ClearSceneTest, BonusSceneTallyOpensFasterAndFurtherRight) {
  RunResultTally(kBonusSceneTally, 0);
  EXPECT_EQ(SpriteState(1).x, 288);
  EXPECT_EQ(SpriteState(3).x, 192);
  EXPECT_EQ(FirstShownX(41, 6), 352);  // centred on the 800-pixel screen
  EXPECT_EQ(RowStartFrames[1], 70);
  int calls = 0;
  while (!TallyDone && calls < 1000) {
    RunResultTally(kBonusSceneTally, 0);
    ++calls;
  }
  // The set-up call before the loop is not counted.
  EXPECT_EQ(calls, 221);
  EXPECT_EQ(kBonusSceneTally.elementFrames, 10);
  EXPECT_EQ(kBonusSceneTally.shiftX, 100);
}

// ---- The scene

TEST_F(ClearSceneTest, BannerSlidesHoldsGrowsAndIsGoneBeforeTheResults) {
  struct Seen {
    float progress;
    float y;
    float scale;
    float opacity;
    bool shown;
  };
  std::vector<Seen> seen;
  // Samples the banner at each shown frame, because by the time the loop below returns it is
  // already hidden.
  HarnessSetFrameCallback([&seen](const FrameRecord&) {
    const ObjectRecord& banner = *Engine().objects[kClearBanner];
    seen.push_back({BannerProgress, banner.position.y, banner.scalePercent.x, banner.opacityPercent, banner.shown});
  });
  // Sprite 1 is the page's first heading, so the loop stops as soon as the results page has been
  // set up.
  RunWhile([] { return !SpriteExists(1); });
  // The callback refers to a local variable, so it has to be taken off before the test returns.
  HarnessSetFrameCallback(nullptr);

  ASSERT_GT(seen.size(), 200u);
  EXPECT_NEAR(seen[0].y, 310.4f, 0.01f);
  // Index 33 is the 34th frame: the slide has ended and the banner rests at height 0.
  EXPECT_FLOAT_EQ(seen[33].progress, 100.0f);
  EXPECT_FLOAT_EQ(seen[33].y, 0.0f);
  std::size_t hiddenAt = 0;
  // The size check ends the search if the banner is still shown in the last sample.
  while (hiddenAt < seen.size() && seen[hiddenAt].shown)
    ++hiddenAt;
  EXPECT_NEAR(static_cast<double>(hiddenAt), 192.0, 2.0);
  // Three samples back lies just before the banner is hidden, when it has grown to one and a half
  // times its size and faded out completely.
  EXPECT_FLOAT_EQ(seen[hiddenAt - 3].scale, 150.0f);
  EXPECT_FLOAT_EQ(seen[hiddenAt - 3].opacity, 0.0f);
  EXPECT_FALSE(IsObjectShown(kMessageBanner));
  EXPECT_GE(SceneMs(), 4000);
  EXPECT_LT(SceneMs(), 4000 + 2 * kFrameMs);
}

// The second clock start lies 5 s before the 32-bit millisecond counter wraps, so the wrap falls
// inside the 17 s wait. Elapsed times must come from unsigned differences to give the same result
// in both cases.
TEST_F(ClearSceneTest, WithoutInputTheEyecatchComesAt17sThenTheFadeAndTheTitle) {
  for (const std::uint32_t clockStart : {kHarnessDefaultClockStart, 0xFFFFFFFFu - 5000u}) {
    SCOPED_TRACE(clockStart);
    Start(clockStart);
    // Works although the media root has moved to the test's own folder, since the source model was
    // loaded in Start and is copied here.
    CreateHiddenObjects(1, 10);
    for (int slot = 0; slot < 5; ++slot)
      SpawnEntity(EntityType::Grunt, 100.0f, 100.0f, 0.0f, 0);
    Score = 100;
    const std::uint32_t sceneStart = SceneStartTime;
    std::optional<std::uint32_t> eyecatchAt;
    std::string eyecatchFile;
    int fadeFrames = 0;
    bool soundAfterEyecatch = false;  // in the frame after the picture's first frame
    bool musicStopped = false;
    int framesSinceEyecatch = -1;
    HarnessSetFrameCallback([&](const FrameRecord& frame) {
      const SpriteDrawn* picture = frame.Sprite(1);
      // Counts before the picture is looked for, so the frame that first shows it is 0 and the
      // next one is 1.
      if (framesSinceEyecatch >= 0)
        ++framesSinceEyecatch;
      // Sprite 1 is the page's heading earlier on, so the image number decides whether this is the
      // eyecatch.
      if (!eyecatchAt && picture != nullptr && picture->image == kEyecatchImage && Engine().images[kEyecatchImage]) {
        eyecatchAt = MillisecondClock() - sceneStart;
        eyecatchFile = Engine().images[kEyecatchImage]->gamePath;
        framesSinceEyecatch = 0;
      }
      // Sound calls made after a frame was shown are recorded with the following frame, hence the
      // look at frame 1.
      if (framesSinceEyecatch == 1) {
        musicStopped = frame.HasAudio(AudioEventKind::kMusicStopped, kMusicResults);
        soundAfterEyecatch = frame.HasAudio(AudioEventKind::kSoundOnce, kSoundEyecatch);
      }
      // The title's own fade places its cursor sprite; the clear scene's does not.
      if (frame.Sprite(kCoverSprite) != nullptr && !SpriteExists(kTitleCursorSprite))
        ++fadeFrames;
    });
    const int frames = RunWhile([] { return true; });
    HarnessSetFrameCallback(nullptr);

    EXPECT_EQ(SceneCode, SceneTitle);
    ASSERT_TRUE(eyecatchAt.has_value());
    EXPECT_GE(*eyecatchAt, 17000u);
    EXPECT_LT(*eyecatchAt, 17000u + 2 * kFrameMs);
    EXPECT_EQ(eyecatchFile, "a1a.png");
    EXPECT_EQ(EyecatchIndex, 1);
    EXPECT_TRUE(musicStopped);
    EXPECT_TRUE(soundAfterEyecatch);
    // One frame more than the fade has steps, because the cover is first shown once at alpha 0
    // before the 86 steps begin.
    EXPECT_EQ(fadeFrames, kFadeFrames + 1);
    EXPECT_GT(frames, 1000);
    EXPECT_EQ(Score, 100 + 180 + 45 + 1000);
    for (const Entity& e : EntityTable)
      EXPECT_FALSE(e.active);
    for (int sprite = 2; sprite <= kCgGetSprite; ++sprite)
      EXPECT_FALSE(SpriteExists(sprite)) << sprite;
    EXPECT_FALSE(ImageExists(kEyecatchImage));  // the title's own picture is not in the folder
  }
}

// A cover drawn opaque before its alpha is set would flash white. The samples must therefore read
// 0, 0, 3, 6 and so on up to 255 at index 86.
TEST_F(ClearSceneTest, WhiteFadeRisesFromClearWithoutAWhiteFrameFirst) {
  for (const int stage : {kNewGameStageIndex, 19}) {  // with and without the eyecatch
    SCOPED_TRACE(stage);
    Start(kHarnessDefaultClockStart);
    // At stage 19 on the first pass the scene shows neither results nor eyecatch, so the fade is
    // reached by the other path.
    StageIndex = stage;
    std::vector<int> alphas;
    HarnessSetFrameCallback([&alphas](const FrameRecord& frame) {
      const SpriteDrawn* cover = frame.Sprite(kCoverSprite);
      // The title's own fade places its cursor sprite; the clear scene's does not.
      if (cover != nullptr && !SpriteExists(kTitleCursorSprite))
        alphas.push_back(cover->alpha);
    });
    RunWhile([] { return true; });
    HarnessSetFrameCallback(nullptr);
    ASSERT_EQ(alphas.size(), static_cast<std::size_t>(kFadeFrames + 1));
    EXPECT_EQ(alphas[0], 0);
    for (std::size_t i = 1; i < alphas.size(); ++i) {
      EXPECT_EQ(alphas[i], 3 * static_cast<int>(i - 1)) << i;
    }
  }
}

TEST_F(ClearSceneTest, EyecatchSoundIsHeardOverTheFadeAndStoppedBeforeTheTitle) {
  std::vector<bool> stoppedInFrame;
  bool started = false;
  HarnessSetFrameCallback([&](const FrameRecord& frame) {
    // Latched before the line below uses it, so the frame in which the sound starts is entry 0 of
    // the list.
    started = started || frame.HasAudio(AudioEventKind::kSoundOnce, kSoundEyecatch);
    if (started)
      stoppedInFrame.push_back(frame.HasAudio(AudioEventKind::kSoundStopped, kSoundEyecatch));
  });
  RunWhile([] { return true; });
  ShowFrame();  // makes the audio of the scene's last call visible
  HarnessSetFrameCallback(nullptr);
  ASSERT_TRUE(started);
  // Makes sure that entries 0 to 86 exist before the loop reads them.
  ASSERT_GT(stoppedInFrame.size(), static_cast<std::size_t>(kFadeFrames));
  for (std::size_t i = 0; i <= static_cast<std::size_t>(kFadeFrames); ++i) {
    EXPECT_FALSE(stoppedInFrame[i]) << i;
  }
}

TEST_F(ClearSceneTest, FreshFireSkipsTheTallyAndTheEyecatchNeedsANewPressAfter3s) {
  // Frame 100 lies well inside the tally, so completion in the next frame can come from the press
  // alone.
  RunWhile([] { return TallyFrame < 100; });
  HoldKeyNow(kScanSpace);
  RunClearScene();
  EXPECT_EQ(TallyDone, 1);
  EXPECT_EQ(Score, TallyTotal);
  const std::uint32_t doneAt = MillisecondClock();
  // The completion time is taken inside the scene frame and the clock read after it, so they may
  // differ by one frame.
  EXPECT_LE(doneAt - static_cast<std::uint32_t>(TallyDoneTime), static_cast<std::uint32_t>(kFrameMs));

  // Held on: not fresh. Released and pressed again within 3000 ms: nothing.
  RunWhile([&] { return MillisecondClock() - doneAt < 1000; });
  ReleaseKeyNow(kScanSpace);
  RunClearScene();
  HoldKeyNow(kScanSpace);
  RunClearScene();
  ReleaseKeyNow(kScanSpace);
  // Runs out the rest of the 3000 ms with the key up, so the next press is both fresh and late
  // enough.
  RunWhile([&] { return MillisecondClock() - doneAt < 3000; });
  EXPECT_EQ(SceneCode, SceneClear);
  EXPECT_TRUE(SpriteExists(57));

  HoldKeyNow(kScanSpace);
  // The release is scripted ahead because the coming call enters the title and does not return
  // until the key is up; nothing after that call could release it.
  ScriptKey(HarnessElapsedMs() + 500, kScanSpace, false);  // the title waits for the release
  RunClearScene();
  EXPECT_EQ(SceneCode, SceneTitle);
  // Shows that the press ended the page, since the scene would not have moved on by itself before
  // 17 s.
  EXPECT_LT(SceneMs(), 17000);
}

// The key goes down before the first frame and is still down when the tally runs, so it must not
// skip the tally. One frame with the key up is enough to make the next press count.
TEST_F(ClearSceneTest, FireHeldFromTheBannerIsNotFreshAtTheResults) {
  HoldKeyNow(kScanSpace);
  RunWhile([] { return TallyFrame < 50; });
  EXPECT_EQ(TallyDone, 0);
  EXPECT_EQ(Score, 0);
  ReleaseKeyNow(kScanSpace);
  RunClearScene();
  HoldKeyNow(kScanSpace);
  RunClearScene();
  EXPECT_EQ(TallyDone, 1);
}

// Button 0 of a scripted controller has to act like the space key.
TEST_F(ClearSceneTest, ControllerButtonIsFireToo) {
  HarnessScriptControllers(0, {"pad"});
  RunWhile([] { return TallyFrame < 10; });
  HarnessSetButton(0, true);
  RunClearScene();
  EXPECT_EQ(TallyDone, 1);
}

// The press meets the frame in which the tally finishes by itself. It must be used up there and
// not also end the page in the same frame.
TEST_F(ClearSceneTest, FireInTheFrameTheTallyCompletesKeepsThePage) {
  RunWhile([] { return TallyFrame < static_cast<unsigned>(kTallyDoneFrame); });
  ASSERT_EQ(TallyDone, 0);
  HoldKeyNow(kScanSpace);
  RunClearScene();
  EXPECT_EQ(TallyDone, 1);
  // On this stage no all-clear rows are due, so they count as done together with the tally.
  EXPECT_EQ(AllClearDone, 1);
  // Still 421 and not 422: the tally completed in the ordinary way, not through the skip.
  EXPECT_EQ(TallyFrame, static_cast<unsigned>(kTallyDoneFrame));
  for (int sprite : PageSprites())
    EXPECT_TRUE(SpriteExists(sprite)) << sprite;
  EXPECT_EQ(SceneCode, SceneClear);

  ReleaseKeyNow(kScanSpace);
  const std::uint32_t doneAt = MillisecondClock();
  // The page has to stay for the whole 3000 ms after such a press.
  RunWhile([&] { return MillisecondClock() - doneAt < 3000; });
  for (int sprite : PageSprites())
    EXPECT_TRUE(SpriteExists(sprite)) << sprite;
}

TEST_F(ClearSceneTest, SuccessiveClearsCycleTheEyecatchPictures) {
  std::vector<std::string> files;
  HarnessSetFrameCallback([&files](const FrameRecord& frame) {
    const SpriteDrawn* picture = frame.Sprite(1);
    // The cover must still be absent and the scene still be the clear scene, which holds for one
    // frame in each clear; the list below therefore has one entry per clear.
    if (SceneCode == SceneClear && picture != nullptr && picture->image == kEyecatchImage &&
        Engine().images[kEyecatchImage] && frame.Sprite(kCoverSprite) == nullptr) {
      files.push_back(Engine().images[kEyecatchImage]->gamePath);
    }
  });
  // Starting at the third picture brings the wrap from the fifth to the first within four clears.
  EyecatchIndex = 2;
  for (int clear = 0; clear < 4; ++clear) {
    // The first round uses the scene begun by Start; the later ones have to begin it again,
    // because the run before ended in the title.
    if (clear > 0)
      SetScene(SceneClear);
    RunWhile([] { return true; });
  }
  HarnessSetFrameCallback(nullptr);
  EXPECT_EQ(files, (std::vector<std::string>{"a3a.png", "a4a.png", "a5a.png", "a1a.png"}));
  EXPECT_EQ(EyecatchIndex, 1);
}

TEST_F(ClearSceneTest, LastStageFirstPassShowsTheMessageBannerAndNoResults) {
  StageIndex = 19;
  // The scene must set opacity and scale itself; otherwise a second clear of this stage would show
  // an invisible message.
  SetObjectOpacity(kMessageBanner, 0.0f);  // left faded by an earlier clear of this stage
  SetObjectScalePercent(kMessageBanner, 150.0f, 150.0f, 100.0f);
  Score = 777;
  bool pageSeen = false;
  bool eyecatchSeen = false;
  // Values outside the possible range, so the checks fail if the progress window below is not met.
  float messageOpacityWhileOpen = -1.0f;
  float clearHeightWhileMessage = -1.0f;
  HarnessSetFrameCallback([&](const FrameRecord& frame) {
    pageSeen = pageSeen || frame.Sprite(2) != nullptr;
    eyecatchSeen = eyecatchSeen || frame.HasAudio(AudioEventKind::kSoundOnce, kSoundEyecatch) ||
                   Engine().images[kEyecatchImage].has_value();
    // A stretch of the banner's progress in which the message is fully visible and the clear
    // banner has been squeezed to no height.
    if (BannerProgress >= 450.0f && BannerProgress < 500.0f) {
      messageOpacityWhileOpen = Engine().objects[kMessageBanner]->opacityPercent;
      clearHeightWhileMessage = Engine().objects[kClearBanner]->scalePercent.y;
    }
  });
  const int frames = RunWhile([] { return true; });
  HarnessSetFrameCallback(nullptr);

  EXPECT_EQ(SceneCode, SceneTitle);
  EXPECT_FALSE(pageSeen);
  EXPECT_FALSE(eyecatchSeen);
  EXPECT_FLOAT_EQ(messageOpacityWhileOpen, 100.0f);
  EXPECT_FLOAT_EQ(clearHeightWhileMessage, 0.0f);
  EXPECT_FALSE(IsObjectShown(kClearBanner));
  EXPECT_FALSE(IsObjectShown(kMessageBanner));
  EXPECT_EQ(Score, 777);
  // Unchanged from Start: a tally would have raised it to 2000, so this shows that none was run.
  EXPECT_EQ(NoMissBonus, 1000);
  EXPECT_EQ(EyecatchIndex, 0);
  EXPECT_GT(frames, 300);  // both banners ran their course
  EXPECT_LT(frames, 500);
}

// The last stage has a factor of 20 and this is pass 2, so 12 x 20 x 2 = 480. AllClearDone stays 0
// because the rows are still to come.
TEST_F(ClearSceneTest, LastStageOnALaterPassWantsTheAllClearRows) {
  StageIndex = 19;
  LoopCount = 1;
  RunWhile([] { return !TallyDone; });
  RunClearScene();
  EXPECT_EQ(TallyDone, 1);
  EXPECT_EQ(AllClearDone, 0);
  EXPECT_EQ(RowText(3, 18), "012x20x002=0000480");
}

TEST_F(ClearSceneTest, AllClearRowsStart3sAfterTheResultsAndTheEyecatchFollowsThem) {
  StageIndex = 19;
  LoopCount = 1;
  RunWhile([] { return !TallyDone; });
  // Copied now, because the all-clear rows write their own completion time into the same variable.
  const std::uint32_t resultsDoneAt = static_cast<std::uint32_t>(TallyDoneTime);
  const int resultsTotal = TallyTotal;
  ASSERT_EQ(Score, resultsTotal);

  RunWhile([] { return !AllClearStarted; });
  const std::uint32_t rowsStartedAt = MillisecondClock();
  EXPECT_GE(rowsStartedAt - resultsDoneAt, 3000u);
  EXPECT_LT(rowsStartedAt - resultsDoneAt, 3000u + 3 * kFrameMs);
  EXPECT_FALSE(SpriteExists(2)) << "the results page made way for the rows";
  // 100000 times the pass number, 2, in a row of eight cells with its leading zeros hidden.
  EXPECT_EQ(RowText(41, 8), "..200000");

  RunWhile([] { return !AllClearDone; });
  EXPECT_EQ(TallyFrame, 102u);  // completed at frame 101, then counted on
  EXPECT_EQ(Score, resultsTotal + 200000);
  const std::uint32_t rowsDoneAt = static_cast<std::uint32_t>(TallyDoneTime);

  std::optional<std::uint32_t> eyecatchAt;
  HarnessSetFrameCallback([&](const FrameRecord& frame) {
    const SpriteDrawn* picture = frame.Sprite(1);
    if (!eyecatchAt && picture != nullptr && picture->image == kEyecatchImage) {
      eyecatchAt = MillisecondClock();
    }
  });
  // The next wait counts from the end of the rows and not from the end of the results page.
  RunWhile([] { return true; });
  HarnessSetFrameCallback(nullptr);
  EXPECT_EQ(SceneCode, SceneTitle);
  ASSERT_TRUE(eyecatchAt.has_value());
  EXPECT_GE(*eyecatchAt - rowsDoneAt, 3000u);
  EXPECT_EQ(Score, resultsTotal + 200000);
  EXPECT_EQ(EyecatchIndex, 1);
}

TEST_F(ClearSceneTest, FreshFireDuringTheAllClearRowsCompletesThemAndAddsTheBonusOnce) {
  // By the tally frame the press meets: the caption opening, the digits opened with the bonus
  // added, and the frame of the last opening step.
  for (const unsigned pressAt : {5u, 30u, 100u}) {
    SCOPED_TRACE(pressAt);
    // A fresh start for each case, since the one before ran on into the title.
    Start(kHarnessDefaultClockStart);
    StageIndex = 19;
    LoopCount = 1;
    RunWhile([] { return !TallyDone; });
    const int resultsTotal = TallyTotal;
    // Both conditions are needed: the counter from the results page runs on during the wait and is
    // already above these values before the rows start.
    RunWhile([&] { return !(AllClearStarted && TallyFrame >= pressAt); });
    ASSERT_EQ(AllClearDone, 0);
    HoldKeyNow(kScanSpace);
    RunClearScene();
    ReleaseKeyNow(kScanSpace);
    EXPECT_EQ(AllClearDone, 1);
    EXPECT_EQ(Score, resultsTotal + 200000);
    EXPECT_NE(TallyFrame, 0u) << "the rows are not started again";
    // The captions with the first and last cell of both rows, as samples for the whole rows.
    for (int sprite : {40, 41, 48, 64, 65, 72}) {
      ASSERT_TRUE(SpriteExists(sprite)) << sprite;
      EXPECT_EQ(SpriteState(sprite).scaleY, 100.0f) << sprite;
    }
    RunWhile([] { return true; });
    EXPECT_EQ(SceneCode, SceneTitle);
    EXPECT_EQ(Score, resultsTotal + 200000);
  }
}

// The press falls on the frame in which the 3000 ms wait ends. Removing the page, setting up the
// rows, completing them and adding 200000 to the 6600 all have to happen in that one frame.
TEST_F(ClearSceneTest, FreshFireAsTheWaitAfterTheResultsEndsCompletesTheAllClearRowsAtOnce) {
  StageIndex = 19;
  LoopCount = 1;
  Score = 5000;  // with the page's 480 + 120 + 1000: 6,600
  RunWhile([] { return !TallyDone; });
  ASSERT_EQ(TallyTotal, 6600);
  // Up to the frame that reads 3000 ms since the page completed; the rows still wait.
  RunWhile([] { return MillisecondClock() - static_cast<std::uint32_t>(TallyDoneTime) < 3000; });
  ASSERT_EQ(AllClearStarted, 0);
  ASSERT_GT(TallyFrame, 100u);  // counting on while the rows wait

  HoldKeyNow(kScanSpace);
  RunClearScene();
  EXPECT_EQ(AllClearStarted, 1);
  EXPECT_EQ(AllClearDone, 1);
  EXPECT_EQ(Score, 206600);
  EXPECT_EQ(AllClearTotal, 206600);
  // The time is stored before the frame is shown, and showing it moves the clock on by one frame
  // of 15 ms.
  EXPECT_EQ(static_cast<std::uint32_t>(TallyDoneTime), MillisecondClock() - kFrameMs);
  // The frame of the press shows both rows whole, in place of the results page.
  const FrameRecord& shown = *HarnessLastFrame();
  EXPECT_EQ(shown.Sprite(2), nullptr);
  ASSERT_NE(shown.Sprite(40), nullptr);
  EXPECT_EQ(shown.Sprite(40)->image, kImageResultAllClear);
  EXPECT_EQ(RowText(41, 8), "..200000");
  EXPECT_EQ(RowText(65, 8), "..206600");
  for (int sprite : {40, 41, 48, 64, 65, 72}) {
    ASSERT_NE(shown.Sprite(sprite), nullptr) << sprite;
    EXPECT_EQ(shown.Sprite(sprite)->scaleY, 100.0f) << sprite;
  }

  ReleaseKeyNow(kScanSpace);
  RunWhile([] { return true; });
  EXPECT_EQ(SceneCode, SceneTitle);
  EXPECT_EQ(Score, 206600) << "the bonus is added once";
}

// During the wait a press does not complete the rows but shortens the wait: this frame clears the
// page and sets the counter to 0, and the next one runs the set-up. The key is still down then,
// which must not complete them.
TEST_F(ClearSceneTest, FreshFireWhileTheAllClearRowsWaitStartsThemAtOnce) {
  StageIndex = 19;
  LoopCount = 1;
  RunWhile([] { return !TallyDone; });
  const std::uint32_t resultsDoneAt = static_cast<std::uint32_t>(TallyDoneTime);
  RunWhile([&] { return MillisecondClock() - resultsDoneAt < 1000; });
  HoldKeyNow(kScanSpace);
  RunClearScene();
  EXPECT_EQ(TallyFrame, 0u);
  for (int sprite : PageSprites())
    EXPECT_FALSE(SpriteExists(sprite)) << sprite;
  RunClearScene();
  EXPECT_EQ(AllClearStarted, 1);
  EXPECT_EQ(AllClearDone, 0) << "a held fire is not a fresh one";
  // Proves that the press started the rows, since the wait alone would have lasted 3000 ms.
  EXPECT_LT(MillisecondClock() - resultsDoneAt, 3000u);
}

TEST_F(ClearSceneTest, MissingPicturesLeaveBlankSpritesAndTheSceneRunsOn) {
  // Deletes the folder filled by Start, so the pictures the scene loads later are missing. Score
  // and picture counter must come out as if they were there.
  media.emplace();  // an empty working folder
  RunWhile([] { return true; });
  EXPECT_EQ(SceneCode, SceneTitle);
  EXPECT_EQ(Score, 180 + 45 + 1000);
  EXPECT_EQ(EyecatchIndex, 1);
}

}  // namespace
