// Condition lamp: the scanned level, the blinking pictures, the red hold and its ends.
#include "game/stage/condition_lamp.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/scene_state.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

// Checks UpdateCondition through what it leaves behind: the lamp picture in the frame's draw list
// and the globals ConditionLevel, PreviousCondition and RedStartTime. SetUp builds a stage at game
// time 100000 with only the player in the table; the tests then place enemies with Put, shift the
// game clock and call Update once per frame. The globals carry over from one Update to the next,
// so the order of calls within a test matters, above all for the red hold.
constexpr int kNoDriftPolls = 1 << 30;  // game clock reads never advance the virtual clock
constexpr int kNoLamp = 0;
constexpr int kGreen = 47;
constexpr int kYellowOn = 45;
constexpr int kYellowOff = 46;
constexpr int kRedOn = 43;
constexpr int kRedOff = 44;

class ConditionLampTest : public ::testing::Test {
 protected:
  // The camera has to stand before the first Put, whose on-screen check depends on it. At game
  // time 100000 both blinks show their On picture, which is why many tests expect kYellowOn or
  // kRedOn.
  void SetUp() override {
    ResetEngineAndGame();
    HarnessSetPollsPerMs(kNoDriftPolls);
    CreateAllGameObjects();
    for (int image = kImageLampFirst; image < kImageLampFirst + kLampImageCount; ++image) {
      LoadImageFile("images\\pattern.png", image);
    }
    // The game's camera over the player at the scene origin.
    MoveCameraTo(0.0f, -155.0f, -270.0f);
    AimCameraAt(0.0f, 0.0f, 0.0f);
    SetFieldOfView(30.0f);
    SetViewRectangle(0, 0, 600, 600);
    SetViewAspect(1.0f);
    Entity& player = EntityTable[kPlayerSlot];
    player.active = 1;
    player.type = EntityType::Player;
    player.object = kObjectPlayer;
    SceneCode = SceneStage;
    SetGameTime(100000);
  }

  // The subtraction is unsigned, so times close to the 32-bit wrap can be set too.
  static void SetGameTime(std::uint32_t ms) { GameClock.offset = static_cast<int>(MillisecondClock() - ms); }

  // Clears the whole slot first, so a second Put moves an entity without leaving its old
  // transformed flag. The assertion confirms that x 10 lies inside the view and 400 outside; its
  // failure returns from Put only, not from the test.
  static void Put(int slot, int type, int object, bool onScreen, bool transformed = false) {
    Entity& e = EntityTable[slot];
    e = {};
    e.active = 1;
    e.type = type;
    e.object = object;
    e.transformed = transformed ? 1 : 0;
    SetObjectPos(object, onScreen ? 10.0f : 400.0f, 5.0f, -10.0f);
    ASSERT_EQ(IsObjectOnScreen(object), onScreen);
  }

  // Starts at the first shared slot to keep the player, without whom no lamp is pasted.
  static void ClearEnemies() {
    std::memset(&EntityTable[kFirstSharedSlot], 0, sizeof(Entity) * (kEntitySlotCount - kFirstSharedSlot));
  }

  // Runs one call and gives the lamp it pasted at (611, 201), 0 for none.
  static int Update() {
    Engine().frame.draws.clear();
    UpdateCondition();
    int lamp = kNoLamp;
    for (const DrawCommand& d : Engine().frame.draws) {
      if (d.kind == DrawKind::kPaste && d.x == 611 && d.y == 201 && d.keyed) {
        lamp = d.image;
      }
    }
    return lamp;
  }
};

TEST_F(ConditionLampTest, ScannedLevelByWhatIsInView) {
  struct Case {
    const char* what;
    int type;
    int object;
    bool onScreen;
    bool transformed;
    int level;
  };
  // A grunt counts only in view, but a transformed scout is red only while out of view and drops
  // to yellow once seen. Of the bosses listed, BossFirst alone gives red.
  const Case cases[] = {
      {"grunt away", EntityType::Grunt, kObjectGruntFirst, false, false, 0},
      {"grunt in view", EntityType::Grunt, kObjectGruntFirst, true, false, 1},
      {"wreck in view", EntityType::Wreck, WreckObject(CoreObject(0)), true, false, 1},
      {"pod in view", EntityType::FortressPodFirst, PodObject(3, 0), true, false, 1},
      {"missile in view", EntityType::Missile, kObjectMissileFirst, true, false, 1},
      {"shot in view", EntityType::Shot, kObjectShotFirst, true, false, 0},
      {"bullet in view", EntityType::Bullet, kObjectBulletFirst, true, false, 0},
      {"beam in view", EntityType::BeamSegmentLast, BeamObject(0, 9), true, false, 0},
      {"item in view", EntityType::MelonPanItem, kObjectMelonPanItem, true, false, 0},
      {"first boss in view", EntityType::BossFirst, BossObject(1), true, false, 2},
      {"first boss away", EntityType::BossFirst, BossObject(1), false, false, 0},
      {"third boss in view", EntityType::BossLast, BossObject(3), true, false, 1},
      {"melon-pan boss in view", EntityType::MelonPanBoss, kObjectMelonPanBoss, true, false, 1},
      {"spotting scout away", EntityType::Scout, kObjectScout, false, true, 2},
      {"spotting scout in view", EntityType::Scout, kObjectScout, true, true, 1},
      {"scout away", EntityType::Scout, kObjectScout, false, false, 0},
  };
  const int steadyLamp[] = {kGreen, kYellowOn, kRedOn};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearEnemies();
    // Game time stands still in this loop, so without the reset a red case would still be held
    // during the next one.
    ConditionLevel = PreviousCondition = 0;
    Put(17, c.type, c.object, c.onScreen, c.transformed);
    EXPECT_EQ(Update(), steadyLamp[c.level]);
    EXPECT_EQ(ConditionLevel, c.level);
    EXPECT_EQ(PreviousCondition, c.level);
  }
}

TEST_F(ConditionLampTest, RedInViewOutranksLaterYellowAndEarlierOnes) {
  // Yellow sources sit in slots before and after the boss: keeping the first or the last level
  // found would give 1, and only the highest gives 2.
  Put(3, EntityType::Grunt, kObjectGruntFirst, true);
  Put(40, EntityType::BossFirst, BossObject(1), true);
  Put(90, EntityType::Leader, kObjectLeader, true);
  Update();
  EXPECT_EQ(ConditionLevel, 2);
}

TEST_F(ConditionLampTest, LampPicturesBlinkOnTheGameClock) {
  struct Case {
    std::uint32_t gameMs;
    int yellow;
    int red;
  };
  // Yellow swaps pictures every 1000 ms and red every 500, On at an even quotient: 100999 / 1000 =
  // 100 is On and 101000 / 1000 = 101 is Off, while for red 100500 / 500 = 201 is Off.
  const Case cases[] = {
      {100000, kYellowOn, kRedOn},  {100499, kYellowOn, kRedOn},  {100500, kYellowOn, kRedOff},
      {100999, kYellowOn, kRedOff}, {101000, kYellowOff, kRedOn}, {101999, kYellowOff, kRedOff},
  };
  Put(5, EntityType::Grunt, kObjectGruntFirst, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameMs);
    SetGameTime(c.gameMs);
    ConditionLevel = PreviousCondition = 0;
    EXPECT_EQ(Update(), c.yellow);
    // The grunt scans only yellow; red shows here because the presets put the lamp at the very
    // start of a hold.
    ConditionLevel = PreviousCondition = 2;
    RedStartTime = static_cast<int>(c.gameMs);
    EXPECT_EQ(Update(), c.red);
  }
  EntityTable[5].active = 0;
  ConditionLevel = PreviousCondition = 0;
  for (std::uint32_t t : {100000u, 100700u, 101300u}) {
    SetGameTime(t);
    EXPECT_EQ(Update(), kGreen);
  }
}

TEST_F(ConditionLampTest, RedHoldsThirtySecondsAfterOneFrameOfTheBoss) {
  Put(8, EntityType::BossFirst, BossObject(1), true);
  EXPECT_EQ(Update(), kRedOn);
  EXPECT_EQ(RedStartTime, 100000);
  Put(8, EntityType::BossFirst, BossObject(1), false);
  SetGameTime(115000);
  EXPECT_EQ(Update(), kRedOn);
  SetGameTime(130000);
  EXPECT_EQ(Update(), kRedOn);  // exactly 30 s: still held
  SetGameTime(130001);
  EXPECT_EQ(Update(), kGreen);
  EXPECT_EQ(ConditionLevel, 0);
}

TEST_F(ConditionLampTest, HoldLastsIntoTheClearSceneWhichOtherwiseScansGreen) {
  Put(8, EntityType::BossFirst, BossObject(1), true);
  SceneCode = SceneClear;
  EXPECT_EQ(Update(), kGreen);  // not red: nothing is scanned outside the stage
  SceneCode = SceneStage;
  EXPECT_EQ(Update(), kRedOn);
  SceneCode = SceneGameOver;
  // One millisecond before the hold ends; 129999 / 500 = 259 is odd, hence the Off picture.
  SetGameTime(129999);
  EXPECT_EQ(Update(), kRedOff);
  SetGameTime(130001);
  EXPECT_EQ(Update(), kGreen);
}

TEST_F(ConditionLampTest, LevelSetToZeroEndsTheHoldAtOnce) {
  Put(8, EntityType::Scout, kObjectScout, false, true);
  EXPECT_EQ(Update(), kRedOn);
  SetGameTime(105000);
  // PreviousCondition stays 2, so this shows that a zeroed ConditionLevel is enough to end a hold
  // only 5 s old.
  ConditionLevel = 0;  // the spotting scout was destroyed
  EntityTable[8].active = 0;
  EXPECT_EQ(Update(), kGreen);
  EXPECT_EQ(ConditionLevel, 0);
}

TEST_F(ConditionLampTest, RedScannedRightAfterTheLevelWasZeroedKeepsTheOldStart) {
  Put(8, EntityType::Scout, kObjectScout, false, true);
  Update();
  SetGameTime(105000);
  ConditionLevel = 0;  // a life was lost; the scout is still away
  EXPECT_EQ(Update(), kRedOn);
  // PreviousCondition was still 2, so the start does not move to 105000. The hold is over at
  // 130001, although red was scanned again 5 s after it began.
  EXPECT_EQ(RedStartTime, 100000);
  EntityTable[8].active = 0;
  SetGameTime(129000);
  EXPECT_EQ(Update(), kRedOn);
  SetGameTime(130001);
  EXPECT_EQ(Update(), kGreen);
}

TEST_F(ConditionLampTest, NoPlayerNoLampAndNoChange) {
  Put(8, EntityType::BossFirst, BossObject(1), true);
  EntityTable[kPlayerSlot].active = 0;
  // With both levels at 1, a scan of the boss (2) or a reset (0) would show up.
  ConditionLevel = 1;
  PreviousCondition = 1;
  EXPECT_EQ(Update(), kNoLamp);
  EXPECT_EQ(ConditionLevel, 1);
  EXPECT_EQ(PreviousCondition, 1);
  EXPECT_EQ(RedStartTime, 0);
}

TEST_F(ConditionLampTest, PauseFreezesTheHoldAndTheBlinking) {
  Put(8, EntityType::BossFirst, BossObject(1), true);
  Update();
  EntityTable[8].active = 0;
  SetClockPaused(1);
  // If paused time counted, 45 s would outlast the hold and the 700 ms steps would swap the red
  // picture. Game time is still 100000 afterwards, so 30001 ms more just passes the end.
  WaitMilliseconds(45000);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(Update(), kRedOn);
    WaitMilliseconds(700);
  }
  SetClockPaused(0);
  WaitMilliseconds(30001);
  EXPECT_EQ(Update(), kGreen);
}

TEST_F(ConditionLampTest, HoldSurvivesTheClockWrap) {
  SetGameTime(0xFFFFFF00u);
  Put(8, EntityType::BossFirst, BossObject(1), true);
  Update();
  EntityTable[8].active = 0;
  SetGameTime(0x00000100u);  // 512 ms later, past the wrap
  EXPECT_EQ(Update(), kRedOn);
  // The sum wraps to 29745, below the start time; only the wrapped difference gives 30001.
  SetGameTime(0xFFFFFF00u + 30001u);
  EXPECT_EQ(Update(), kGreen);
}

}  // namespace
