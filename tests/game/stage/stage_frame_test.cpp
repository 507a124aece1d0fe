// The stage frame: directions, running with wrap, fire, power shot, death, time-up, respawn
// blink, the START banner, pause and the function keys, clear and extra lives.
#include "game/scenes/stage_scene.h"

#include <gtest/gtest.h>

#include "game/behaviours/stage_bosses.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/scenes/game_over_scene.h"
#include "game/scenes/scene.h"
#include "game/stage/condition_lamp.h"
#include "game/stage/hud.h"
#include "game/stage/stage_events.h"
#include "game/stage/stage_table.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/player_input.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

constexpr int kAxisXIndex = 0;
constexpr int kAxisYIndex = 1;
constexpr int kFireButton = 0;
constexpr int kPauseButton = 2;
constexpr int kNoDriftPolls = 1 << 30;  // polls never move the clock within a test frame

class StageFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
    StageIndex = 14;  // a boss stage: not cleared while no boss has arrived
    SceneCode = SceneStage;
    Lives = 3;
    NextExtendScore = kFirstExtendScore;
    ASSERT_EQ(SpawnEntity(EntityType::Player, 500.0f, 500.0f, 0.0f, 0), kPlayerSlot);
    StageTimeLimit = 250000;
    StageStartTime = static_cast<int>(GetGameTime());
  }

  static Entity& Player() { return EntityTable[kPlayerSlot]; }

  static void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      RunStageFrame();
    }
  }

  static int ActiveShots() {
    int n = 0;
    for (const Entity& e : EntityTable) {
      n += e.active && e.type == EntityType::Shot;
    }
    return n;
  }

  static std::uint32_t Now() { return HarnessElapsedMs(); }
};

// ---- ReadDirection ----

struct DirectionCase {
  const char* what;
  std::vector<int> keys;
  int axisX;
  int axisY;
  int expected;
};

TEST(ReadDirection, KeysAxesAndTheirPriority) {
  const DirectionCase cases[] = {
      {"nothing", {}, 0, 0, Direction::None},
      {"up arrow", {kScanUp}, 0, 0, Direction::Up},
      {"pad 2", {kScanPad2}, 0, 0, Direction::Down},
      {"pad 4", {kScanPad4}, 0, 0, Direction::Left},
      {"right arrow", {kScanRight}, 0, 0, Direction::Right},
      {"pad 8 and pad 4", {kScanPad8, kScanPad4}, 0, 0, Direction::UpLeft},
      {"up and right", {kScanUp, kScanRight}, 0, 0, Direction::UpRight},
      {"down and left", {kScanDown, kScanLeft}, 0, 0, Direction::DownLeft},
      {"pad 2 and pad 6", {kScanPad2, kScanPad6}, 0, 0, Direction::DownRight},
      {"up wins over down", {kScanUp, kScanDown}, 0, 0, Direction::Up},
      {"left wins over right", {kScanLeft, kScanRight}, 0, 0, Direction::Left},
      {"up, down and left", {kScanUp, kScanDown, kScanLeft}, 0, 0, Direction::UpLeft},
      {"axis up at -800", {}, 0, -800, Direction::Up},
      {"axis -799 is nothing", {}, 0, -799, Direction::None},
      {"axis down at 800", {}, 0, 800, Direction::Down},
      {"axis 799 is nothing", {}, 799, 799, Direction::None},
      {"axis left at -1000", {}, -1000, 0, Direction::Left},
      {"axis right at 800", {}, 800, 0, Direction::Right},
      {"axes down-right", {}, 900, 900, Direction::DownRight},
      {"axis left with right arrow", {kScanRight}, -800, 0, Direction::Left},
  };
  for (const DirectionCase& c : cases) {
    ResetEngineAndGame();
    HarnessScriptControllers(0, {"pad"});
    for (int key : c.keys) {
      HoldKeyNow(key);
    }
    HarnessSetAxis(kAxisXIndex, c.axisX);
    HarnessSetAxis(kAxisYIndex, c.axisY);
    EXPECT_EQ(ReadDirection(), c.expected) << c.what;
  }
}

// ---- Running ----

struct RunCase {
  std::vector<int> keys;
  int direction;
  float x;
  float z;
  float heading;
};

TEST_F(StageFrameTest, RunsOneUnitPerAxisInEightDirectionsWithWrap) {
  const RunCase cases[] = {
      {{kScanUp}, Direction::Up, 0.0f, 999.0f, 0.0f},
      {{kScanDown}, Direction::Down, 0.0f, 1.0f, 180.0f},
      {{kScanLeft}, Direction::Left, 999.0f, 0.0f, 90.0f},
      {{kScanRight}, Direction::Right, 1.0f, 0.0f, 270.0f},
      {{kScanUp, kScanLeft}, Direction::UpLeft, 999.0f, 999.0f, 45.0f},
      {{kScanUp, kScanRight}, Direction::UpRight, 1.0f, 999.0f, 315.0f},
      {{kScanDown, kScanLeft}, Direction::DownLeft, 999.0f, 1.0f, 135.0f},
      {{kScanDown, kScanRight}, Direction::DownRight, 1.0f, 1.0f, 225.0f},
  };
  for (const RunCase& c : cases) {
    SetUp();
    Player().x = 0.0f;
    Player().z = 0.0f;
    for (int key : c.keys) {
      HoldKeyNow(key);
    }
    RunFrames(1);
    EXPECT_EQ(Player().direction, c.direction);
    EXPECT_EQ(Player().x, c.x) << "direction " << c.direction;
    EXPECT_EQ(Player().z, c.z) << "direction " << c.direction;
    EXPECT_EQ(GetObjectAngleZ(kObjectPlayer), c.heading) << "direction " << c.direction;
    EXPECT_EQ(Player().animState, AnimState::Move);
  }
}

TEST_F(StageFrameTest, KeepsRunningInTheLastDirection) {
  Player().x = 998.5f;
  HoldKeyNow(kScanRight);
  RunFrames(1);
  ReleaseKeyNow(kScanRight);
  RunFrames(2);
  EXPECT_EQ(Player().x, 1.5f);  // 998.5 -> 999.5 -> 0.5 -> 1.5
  EXPECT_EQ(Player().direction, Direction::Right);
}

TEST_F(StageFrameTest, StandsStillUntilADirectionIsFirstHeld) {
  RunFrames(3);
  EXPECT_EQ(Player().x, 500.0f);
  EXPECT_EQ(Player().z, 500.0f);
  EXPECT_EQ(Player().animState, AnimState::Idle);
}

TEST_F(StageFrameTest, DirectionIgnoredWhileDyingAndKeptAfterRespawn) {
  Player().direction = Direction::Up;
  SetEntityAnimation(kPlayerSlot, AnimState::Death);
  PlayerStateTime = static_cast<int>(GetGameTime());
  HoldKeyNow(kScanLeft);
  RunFrames(2);
  EXPECT_EQ(Player().x, 500.0f);
  EXPECT_EQ(Player().z, 500.0f);
  EXPECT_EQ(Player().direction, Direction::Up);

  // The death ends: removed and respawned in the same frame, running on upward.
  ReleaseKeyNow(kScanLeft);
  JumpObjectToFrame(kObjectPlayer, 65.0f);
  PlayerStateTime = static_cast<int>(GetGameTime()) - 2000;
  RunFrames(1);
  EXPECT_TRUE(Player().active);
  EXPECT_EQ(RespawnBlink, 1);
  EXPECT_EQ(Player().direction, Direction::Up);
  RunFrames(1);
  EXPECT_EQ(Player().z, 499.0f);
}

// ---- Fire ----

TEST_F(StageFrameTest, FireNeedsAFreshPressAndFiftyMilliseconds) {
  HarnessSetPollsPerMs(kNoDriftPolls);
  HoldKeyNow(kScanSpace);
  RunFrames(1);
  EXPECT_EQ(ActiveShots(), 1);
  EXPECT_EQ(Player().animState, AnimState::Attack);
  ASSERT_NE(HarnessLastFrame(), nullptr);
  EXPECT_TRUE(HarnessLastFrame()->HasAudio(AudioEventKind::kSoundOnce, kSoundPlayerShot));
  RunFrames(5);
  EXPECT_EQ(ActiveShots(), 1);  // held: no second shot

  ReleaseKeyNow(kScanSpace);
  RunFrames(1);
  Player().lastAttackTime = static_cast<int>(GetGameTime()) - 49;
  HoldKeyNow(kScanSpace);
  RunFrames(1);
  EXPECT_EQ(ActiveShots(), 1);  // 49 ms is too soon, and the press is used up
  EXPECT_EQ(FireHeld, 1);

  ReleaseKeyNow(kScanSpace);
  RunFrames(1);
  Player().lastAttackTime = static_cast<int>(GetGameTime()) - 50;
  HarnessScriptControllers(Now(), {"pad"});
  HarnessSetButton(kFireButton, true);  // controller button 0 fires too
  RunFrames(1);
  EXPECT_EQ(ActiveShots(), 2);
  EXPECT_EQ(static_cast<std::uint32_t>(Player().lastAttackTime), GetGameTime() - 15);
}

TEST_F(StageFrameTest, ShotLeavesAtThePlayersPositionAndHeading) {
  HoldKeyNow(kScanRight);
  HoldKeyNow(kScanSpace);
  RunFrames(1);
  ASSERT_TRUE(EntityTable[1].active);
  EXPECT_EQ(EntityTable[1].type, EntityType::Shot);
  EXPECT_EQ(EntityTable[1].x, 503.0f);  // left at 501, then flew 2 in the same frame's update
  EXPECT_EQ(EntityTable[1].heading, 270.0f);
  EXPECT_FALSE(PowerShot.on);
}

TEST_F(StageFrameTest, NoFireWhileDyingOrInactive) {
  SetEntityAnimation(kPlayerSlot, AnimState::Death);
  PlayerStateTime = static_cast<int>(GetGameTime());
  HoldKeyNow(kScanSpace);
  RunFrames(1);
  EXPECT_EQ(ActiveShots(), 0);
}

TEST_F(StageFrameTest, ArmedPowerStartsWithTheNextShotWhichIsAlreadyThreeWay) {
  PowerPending = 1;
  PowerShot.duration = kPowerShotDurationMs;
  HoldKeyNow(kScanSpace);
  RunFrames(1);
  EXPECT_TRUE(PowerShot.on);
  EXPECT_EQ(PowerPending, 0);
  ASSERT_EQ(ActiveShots(), 3);
  EXPECT_EQ(EntityTable[1].heading, 0.0f);
  EXPECT_EQ(EntityTable[2].heading, 340.0f);
  EXPECT_EQ(EntityTable[3].heading, 20.0f);
  int shotSounds = 0;
  for (const AudioEvent& a : HarnessLastFrame()->audio) {
    shotSounds += a.kind == AudioEventKind::kSoundOnce && a.number == kSoundPlayerShot;
  }
  EXPECT_EQ(shotSounds, 1);
}

TEST_F(StageFrameTest, PowerTricklesAPointEveryTenthFrame) {
  PowerPending = 1;
  PowerShot.duration = kPowerShotDurationMs;
  HoldKeyNow(kScanSpace);
  RunFrames(10);  // frame counts 0..9
  EXPECT_EQ(Score, 0);
  RunFrames(1);  // count 10
  EXPECT_EQ(Score, 1);
  RunFrames(10);  // count 20
  EXPECT_EQ(Score, 2);
  EXPECT_EQ(PowerFrameCount, 21u);
}

TEST_F(StageFrameTest, PowerTricklesFasterWhileMoreThanFiftySecondsRemain) {
  PowerShot.on = 1;
  PowerShot.start = static_cast<int>(GetGameTime());
  PowerShot.duration = 60000;
  RunFrames(11);  // counts 0..10: points at 5 and 10
  EXPECT_EQ(Score, 2);
}

TEST_F(StageFrameTest, PowerEndsAfterItsDuration) {
  PowerShot.on = 1;
  PowerShot.start = static_cast<int>(GetGameTime()) - 50000;
  PowerShot.duration = 55000;
  MelonPanCount = 7;
  RunFrames(1);
  EXPECT_TRUE(PowerShot.on);
  PowerShot.start -= 5000;
  RunFrames(1);
  EXPECT_FALSE(PowerShot.on);
  EXPECT_EQ(MelonPanCount, 0);
  EXPECT_EQ(PowerShot.duration, kPowerShotDurationMs);
}

// ---- Death, time-up, respawn ----

TEST_F(StageFrameTest, DeathEndsAtFrame65After2000Ms) {
  SetEntityAnimation(kPlayerSlot, AnimState::Death);
  JumpObjectToFrame(kObjectPlayer, 64.0f);
  StopObjectAnim(kObjectPlayer);
  PlayerStateTime = static_cast<int>(GetGameTime()) - 3000;
  RunFrames(1);
  EXPECT_FALSE(RespawnBlink);  // frame 64: not yet
  JumpObjectToFrame(kObjectPlayer, 65.0f);
  PlayerStateTime = static_cast<int>(GetGameTime()) - 1990;
  RunFrames(1);
  EXPECT_FALSE(RespawnBlink);  // 1990 ms: not yet
  PlayerStateTime = static_cast<int>(GetGameTime()) - 2000;
  RunFrames(1);
  EXPECT_TRUE(RespawnBlink);
  EXPECT_EQ(Player().animState, AnimState::Idle);
  EXPECT_EQ(SceneCode, SceneStage);
}

TEST_F(StageFrameTest, DeathOnTheLastLifeEndsTheGameWithoutAFrameCall) {
  Lives = 0;
  SetEntityAnimation(kPlayerSlot, AnimState::Death);
  JumpObjectToFrame(kObjectPlayer, 65.0f);
  PlayerStateTime = static_cast<int>(GetGameTime()) - 2000;
  const int frames = FramesShown();
  RunFrames(1);
  EXPECT_EQ(SceneCode, SceneGameOver);
  EXPECT_EQ(FramesShown(), frames);
  EXPECT_FALSE(Player().active);
}

TEST_F(StageFrameTest, TimeUpWithLivesLeftKillsThePlayerAndRestartsTheTime) {
  int bannerShown = 0;
  int framesSeen = 0;
  std::vector<DrawCommand> timeUpFrameTimeDigits;  // pastes at the time counter's first digit
  HarnessSetFrameCallback([&](const FrameRecord& frame) {
    bannerShown += IsObjectShown(kObjectTimeUpBanner);
    if (++framesSeen == 156 + 1) {
      for (const DrawCommand& draw : frame.draws) {
        if (draw.x == 261 && draw.y == 0) {
          timeUpFrameTimeDigits.push_back(draw);
        }
      }
    }
  });
  for (int digit = 0; digit < kDigitCount; ++digit) {
    LoadImageFile("images\\pattern.png", kImageDigitFirst + digit);  // a paste of an empty number draws nothing
  }
  StageStartTime = static_cast<int>(GetGameTime()) - StageTimeLimit;
  ConditionLevel = 2;
  RedStartTime = static_cast<int>(GetGameTime());  // red, and held for 30 s
  RunFrames(1);
  EXPECT_EQ(FramesShown(), 156 + 1 + 1);
  EXPECT_EQ(bannerShown, 155);
  // The frame of the death shows the restarted time, 250 s: its first digit is a 2.
  ASSERT_EQ(timeUpFrameTimeDigits.size(), 1u);
  EXPECT_EQ(timeUpFrameTimeDigits[0].image, kImageDigitFirst + 2);
  EXPECT_FALSE(IsObjectShown(kObjectTimeUpBanner));
  EXPECT_EQ(Lives, 2);
  EXPECT_EQ(Player().animState, AnimState::Death);
  EXPECT_EQ(NoMissFlag, 0);
  EXPECT_EQ(ConditionLevel, 0);
  EXPECT_EQ(SceneCode, SceneStage);
  const int ahead = -SignedClockSince(GetGameTime(), StageStartTime);
  EXPECT_GT(ahead, 0);
  EXPECT_LE(ahead, 100);
}

TEST_F(StageFrameTest, TimeUpBannerOpensHoldsAndClosesOverItsFrames) {
  std::vector<Vector3> scales;
  std::vector<bool> shown;
  HarnessSetFrameCallback([&](const FrameRecord&) {
    const auto& banner = Engine().objects[kObjectTimeUpBanner];
    scales.push_back(banner->scalePercent);
    shown.push_back(banner->shown);
  });
  StageStartTime = static_cast<int>(GetGameTime()) - StageTimeLimit;
  RunFrames(1);
  ASSERT_GE(scales.size(), 156u);
  struct ScaleCase {
    int frame;
    float x;
    float y;
  };
  const ScaleCase cases[] = {
      {0, 100, 0},     {1, 100, 3},    {33, 100, 99}, {34, 100, 100}, {35, 100, 100}, {134, 100, 100},
      {135, 100, 100}, {136, 94, 100}, {151, 4, 100}, {152, 0, 100},  {153, 0, 100},  {154, 0, 100},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(scales[c.frame].x, c.x) << "frame " << c.frame;
    EXPECT_EQ(scales[c.frame].y, c.y) << "frame " << c.frame;
    EXPECT_TRUE(shown[c.frame]) << "frame " << c.frame;
  }
  EXPECT_FALSE(shown[155]);
}

TEST_F(StageFrameTest, TimeUpOnTheLastLifeGoesToGameOverAfterTheBanner) {
  Lives = 1;
  StageStartTime = static_cast<int>(GetGameTime()) - StageTimeLimit - 5;
  RunFrames(1);
  EXPECT_EQ(FramesShown(), 156);
  EXPECT_EQ(SceneCode, SceneGameOver);
}

TEST_F(StageFrameTest, TimeUpWhileDyingOnTheLastLifeDiesAnewThenGameOverAfter2000Ms) {
  HarnessSetPollsPerMs(kNoDriftPolls);
  Lives = 0;  // hit on the last life: dying, not yet removed
  SetEntityAnimation(kPlayerSlot, AnimState::Death);
  PlayerStateTime = static_cast<int>(GetGameTime());
  NoMissFlag = 1;
  StageStartTime = static_cast<int>(GetGameTime()) - StageTimeLimit;
  RunFrames(1);
  ASSERT_EQ(SceneCode, SceneStage) << "a life count below 0 is not the time-up's game over";
  EXPECT_EQ(Lives, -1);
  EXPECT_EQ(Player().animState, AnimState::Death);
  EXPECT_EQ(NoMissFlag, 0);
  const int ahead = -SignedClockSince(GetGameTime(), StageStartTime);
  EXPECT_GT(ahead, 0);
  EXPECT_LE(ahead, 100);
  // The new death is stamped after the banner's 156 frames: two frame calls ago, not at the hit.
  const std::int32_t sinceStamp = SignedClockSince(GetGameTime(), PlayerStateTime);
  EXPECT_GE(sinceStamp, 0);
  EXPECT_LE(sinceStamp, 2 * 15);
  const int stamp = PlayerStateTime;
  std::int32_t lastStageFrameAt = -1;
  std::int32_t gameOverAt = -1;
  for (int i = 0; i < 200 && gameOverAt < 0; ++i) {
    const std::int32_t at = SignedClockSince(GetGameTime(), stamp);
    RunFrames(1);
    (SceneCode == SceneStage ? lastStageFrameAt : gameOverAt) = at;
  }
  EXPECT_EQ(SceneCode, SceneGameOver);
  EXPECT_LT(lastStageFrameAt, 2000);
  EXPECT_GE(gameOverAt, 2000);
  EXPECT_FALSE(Player().active);
}

TEST_F(StageFrameTest, NoTimeUpBeforeTheStageTimeStarts) {
  HarnessSetPollsPerMs(kNoDriftPolls);
  for (int startAheadMs : {100, 0}) {  // ahead, or starting this very millisecond
    StageStartTime = static_cast<int>(GetGameTime()) + startAheadMs;
    StageTimeLimit = 0;
    const int frames = FramesShown();
    RunFrames(1);
    EXPECT_EQ(FramesShown(), frames + 1) << startAheadMs;
    EXPECT_EQ(Lives, 3) << startAheadMs;
  }
}

TEST_F(StageFrameTest, TimeUpAcrossTheClockWrap) {
  // The stage time started before the 32-bit clock wrapped and ran out after it.
  constexpr std::uint32_t kBeforeWrapMs = 0xFFFFFFFFu - 1000u;
  HarnessSetClockStart(kBeforeWrapMs);
  StageTimeLimit = 2000;
  StageStartTime = static_cast<int>(GetGameTime());
  while (GetGameTime() >= kBeforeWrapMs || GetGameTime() < 1500u) {
    WaitMilliseconds(100);
  }
  RunFrames(1);
  EXPECT_EQ(Lives, 2) << "the time limit ran out after the wrap";
}

struct BlinkCase {
  int elapsedMs;
  bool shown;
  bool blinking;
};

TEST_F(StageFrameTest, RespawnBlinkHidesOnOddTwentiethsAndEndsAt3000) {
  HarnessSetPollsPerMs(kNoDriftPolls);
  const BlinkCase cases[] = {
      {0, true, true},  {19, true, true},    {20, false, true},   {39, false, true},
      {40, true, true}, {2999, false, true}, {3000, true, false}, {-20, false, true},
  };
  RespawnTimeLeft = StageTimeLimit;  // the stage time held while blinking
  for (const BlinkCase& c : cases) {
    RespawnBlink = 1;
    PlayerStateTime = static_cast<int>(GetGameTime()) - c.elapsedMs;
    RunFrames(1);
    EXPECT_EQ(IsObjectShown(kObjectPlayer), c.shown) << c.elapsedMs;
    EXPECT_EQ(RespawnBlink != 0, c.blinking) << c.elapsedMs;
  }
}

TEST_F(StageFrameTest, RespawnKeepsTheStageTimeLeft) {
  HarnessSetPollsPerMs(kNoDriftPolls);
  KillEntity(kPlayerSlot);
  StageStartTime = static_cast<int>(GetGameTime()) - 10000;
  RunFrames(1);
  EXPECT_TRUE(Player().active);
  EXPECT_EQ(Player().x, 500.0f);
  EXPECT_EQ(RespawnTimeLeft, 240000);
}

// ---- START banner ----

TEST_F(StageFrameTest, StartBannerOpensHoldsClosesThenStartsTheStageTime) {
  SetObjectShown(kObjectStartBanner);
  FreezeStageClock();
  const auto bannerScale = [] { return Engine().objects[kObjectStartBanner]->scalePercent; };
  RunFrames(1);
  EXPECT_EQ(bannerScale().y, 3.0f);
  RunFrames(33);
  EXPECT_EQ(BannerProgress, 100.0f);
  EXPECT_EQ(bannerScale().y, 100.0f);
  RunFrames(34);
  EXPECT_EQ(BannerProgress, 200.0f);
  RunFrames(1);
  EXPECT_EQ(bannerScale().x, 94.0f);
  RunFrames(16);
  EXPECT_EQ(BannerProgress, 300.0f);
  EXPECT_EQ(bannerScale().x, 0.0f);
  EXPECT_TRUE(IsObjectShown(kObjectStartBanner));
  EXPECT_TRUE(StageClockFrozen);
  RunFrames(1);
  EXPECT_FALSE(IsObjectShown(kObjectStartBanner));
  EXPECT_FALSE(StageClockFrozen);
  EXPECT_EQ(StageStartTime, static_cast<int>(GetGameTime()) - 15);
}

TEST_F(StageFrameTest, StartBannerRunsWhilePaused) {
  SetObjectShown(kObjectStartBanner);
  PauseFlag = 1;
  SetClockPaused(1);
  RunFrames(86);
  EXPECT_FALSE(IsObjectShown(kObjectStartBanner));
}

TEST_F(StageFrameTest, NoRunningOrFireDuringTheBannerAndFireHeldShootsAfterIt) {
  SetObjectShown(kObjectStartBanner);
  HoldKeyNow(kScanRight);
  HoldKeyNow(kScanSpace);
  RunFrames(86);
  EXPECT_EQ(Player().x, 500.0f);
  EXPECT_EQ(ActiveShots(), 0);
  RunFrames(1);
  EXPECT_EQ(ActiveShots(), 1);
  EXPECT_EQ(Player().x, 501.0f);
}

TEST_F(StageFrameTest, OpeningBannerRemovesTheActiveMelonPanItem) {
  const int grunt = SpawnEntity(EntityType::Grunt, 100.0f, 100.0f, 0.0f, 0);
  const int item = SpawnEntity(EntityType::MelonPanItem, 100.0f, 100.0f, 0.0f, 0);
  ASSERT_LT(grunt, item);
  KillEntity(grunt);
  EntityTable[grunt].type = EntityType::MelonPanItem;  // a stale, freed item record below it
  SetObjectShown(kObjectStartBanner);
  RunFrames(1);
  EXPECT_FALSE(EntityTable[item].active);
  EXPECT_FALSE(IsObjectShown(kObjectMelonPanItem));
}

// ---- Pause and function keys ----

TEST_F(StageFrameTest, PauseFreezesTheGameClockAndStopsThePlayer) {
  HarnessHoldKey(kScanF5, Now(), Now() + 40);
  RunFrames(1);
  EXPECT_EQ(PauseFlag, 1);
  const std::uint32_t frozen = GetGameTime();
  HoldKeyNow(kScanRight);
  RunFrames(10);
  EXPECT_EQ(GetGameTime(), frozen);
  EXPECT_EQ(Player().x, 500.0f);
  EXPECT_TRUE(HarnessLastFrame()->Printed("Pause"));

  ReleaseKeyNow(kScanRight);
  HarnessScriptControllers(Now(), {"pad"});
  HarnessScriptButton(Now(), kPauseButton, true);
  HarnessScriptButton(Now() + 30, kPauseButton, false);
  RunFrames(1);
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_GE(GetGameTime(), frozen);
  EXPECT_LT(GetGameTime(), frozen + 100);
}

TEST_F(StageFrameTest, GiveUpWhilePausedLeavesTheClockRunning) {
  HarnessHoldKey(kScanF5, Now(), Now() + 40);
  RunFrames(1);
  ASSERT_EQ(PauseFlag, 1);
  const int frames = FramesShown();
  HarnessHoldKey(kScanF7, Now(), Now() + 40);
  RunFrames(1);
  EXPECT_EQ(SceneCode, SceneGameOver);
  EXPECT_EQ(FramesShown(), frames);
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_EQ(GameClock.paused, 0);
  const std::uint32_t before = GetGameTime();
  WaitMilliseconds(100);
  EXPECT_EQ(GetGameTime(), before + 100);
}

TEST_F(StageFrameTest, GiveUpWaitsForF7ToBeReleasedBeforeTheGameOverSceneRuns) {
  constexpr std::uint32_t kHeldMs = 500;
  const std::uint32_t released = Now() + kHeldMs;
  HarnessHoldKey(kScanF7, Now(), released);
  const int frames = FramesShown();
  RunFrames(1);
  EXPECT_EQ(SceneCode, SceneGameOver);
  EXPECT_EQ(FramesShown(), frames) << "no frame call while F7 is held";
  EXPECT_GE(Now(), released);
  EXPECT_LT(Now(), released + 5) << "the wait ends as the key is released";
  EXPECT_EQ(KeyDownByScanCode(kScanF7), 0);
  EXPECT_EQ(GameOverFrame, 0);

  RunGameOverScene();  // the scene loop's next pass
  ASSERT_EQ(FramesShown(), frames + 1);
  EXPECT_GE(HarnessLastFrame()->timeMs, released) << "the first game-over frame follows the release";
  EXPECT_EQ(GameOverFrame, 1);
}

TEST_F(StageFrameTest, GiveUpDuringTheStartBannerTakesTheBannerDown) {
  SetObjectShown(kObjectStartBanner);
  RunFrames(3);
  ASSERT_TRUE(IsObjectShown(kObjectStartBanner));
  HarnessHoldKey(kScanF7, Now(), Now() + 40);
  RunFrames(1);
  EXPECT_EQ(SceneCode, SceneGameOver);
  EXPECT_FALSE(IsObjectShown(kObjectStartBanner));
}

TEST_F(StageFrameTest, FunctionKeysIgnoredWhileEscapeIsHeld) {
  HoldKeyNow(kScanEscape);
  HarnessHoldKey(kScanF7, Now(), Now() + 40);
  HarnessHoldKey(kScanF1, Now(), Now() + 40);
  RunFrames(1);
  EXPECT_EQ(SceneCode, SceneStage);
  EXPECT_EQ(ShowFps, 0);
}

TEST_F(StageFrameTest, F1TogglesTheFrameRateText) {
  HarnessHoldKey(kScanF1, Now(), Now() + 40);
  RunFrames(1);
  EXPECT_EQ(ShowFps, 1);
  const FrameRecord* frame = HarnessLastFrame();
  ASSERT_NE(frame, nullptr);
  bool printedFps = false;
  for (const DrawCommand& d : frame->draws) {
    printedFps = printedFps || d.text.rfind("FPS=", 0) == 0;
  }
  EXPECT_TRUE(printedFps);
  HarnessHoldKey(kScanF1, Now(), Now() + 40);
  RunFrames(1);
  EXPECT_EQ(ShowFps, 0);
}

// ---- Clear and extra lives ----

TEST_F(StageFrameTest, ClearedStageSwitchesToTheClearScene) {
  FirstBossArrived = 1;
  BossDestroyed[0] = 1;
  Score = kFirstExtendScore;
  SetEntityAnimation(kPlayerSlot, AnimState::Idle);
  JumpObjectToFrame(kObjectPlayer, 7.0f);
  RunFrames(1);
  EXPECT_EQ(SceneCode, SceneClear);
  EXPECT_EQ(FramesShown(), 1);
  EXPECT_EQ(Player().animState, AnimState::Idle);
  EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(kObjectPlayer)), 1);  // idle applied afresh
  EXPECT_EQ(Lives, 3);                                                // no extra life in that frame
}

TEST_F(StageFrameTest, ExtraLifeAt20000AndEvery50000AfterOnePerFrame) {
  Score = 19999;
  RunFrames(1);
  EXPECT_EQ(Lives, 3);
  Score = 20000;
  RunFrames(1);
  EXPECT_EQ(Lives, 4);
  EXPECT_EQ(NextExtendScore, 70000);
  Score = 120000;  // past two thresholds: one life per frame
  RunFrames(1);
  EXPECT_EQ(Lives, 5);
  RunFrames(1);
  EXPECT_EQ(Lives, 6);
  RunFrames(1);
  EXPECT_EQ(Lives, 6);
  EXPECT_EQ(NextExtendScore, 170000);
}

}  // namespace
