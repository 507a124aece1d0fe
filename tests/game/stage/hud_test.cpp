// Heads-up display: counters and their limits, the stage time, the power counter and the radar.
#include "game/stage/hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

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

// Draws the display on the headless engine and reads it back in two ways: counters from the pastes
// in the frame's draw list, radar marks from the raw words of the drawing surface. SetUp starts a
// stage with 250 seconds on its clock, and tests change the game's globals directly before calling
// a draw function. NewFrame empties both records between draws, so that a check sees only the
// latest frame. Time passes through WaitMilliseconds, or a test shifts StageStartTime instead.
constexpr int kNoDriftPolls = 1 << 30;  // game clock reads never advance the virtual clock

struct Pixel {
  int x;
  int y;
  std::uint32_t colour;
};

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineAndGame();
    HarnessSetPollsPerMs(kNoDriftPolls);
    LoadPictures();
    SceneCode = SceneStage;
    StageStartTime = static_cast<int>(GetGameTime());
    StageTimeLimit = 250000;
  }

  // Any picture will do: a paste of an empty number draws nothing.
  static void LoadPictures() {
    for (int image : {kImagePanel, kImagePowerIcon}) {
      LoadImageFile("images\\pattern.png", image);
    }
    for (int digit = 0; digit < kDigitCount; ++digit) {
      LoadImageFile("images\\pattern.png", kImageDigitFirst + digit);
    }
  }

  // Forgets this frame's pastes and surface writes.
  static void NewFrame() {
    Engine().frame.draws.clear();
    std::fill(Engine().surface.bytes.begin(), Engine().surface.bytes.end(), 0);
  }

  static const std::vector<DrawCommand>& Draws() { return Engine().frame.draws; }

  // The digits pasted from (x, y) on, 26 pixels apart, read as a string ('?' for a non-digit).
  static std::string DigitsAt(int x, int y, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      // A place without a paste stays '-', so a counter that was not drawn reads as dashes. If
      // several pastes share a place, the last one counts, as it would on the screen.
      char digit = '-';
      for (const DrawCommand& d : Draws()) {
        if (d.kind == DrawKind::kPaste && d.x == x + 26 * i && d.y == y) {
          const int n = d.image - kImageDigitFirst;
          digit = n >= 0 && n < kDigitCount && d.keyed ? static_cast<char>('0' + n) : '?';
        }
      }
      text += digit;
    }
    return text;
  }

  static std::string Time() { return DigitsAt(261, 0, 3); }
  static std::string Power() { return DigitsAt(742, 454, 2); }

  static void Put(int slot, int type, float x, float z) {
    Entity& e = EntityTable[slot];
    e.active = 1;
    e.type = type;
    e.x = x;
    e.z = z;
  }

  // Every non-zero word of the surface within the 800-pixel rows, row by row.
  static std::vector<Pixel> Written() {
    std::vector<Pixel> pixels;
    const std::uint8_t* bytes = Engine().surface.bytes.data();
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        std::uint32_t word = 0;
        // Rows are a pitch apart, which may be more than 800 pixels. A pixel written as 0 cannot
        // be told from the cleared surface, so marks need a non-zero colour.
        std::memcpy(&word, bytes + y * kSurfacePitch + x * kSurfaceBytesPerPixel, sizeof word);
        if (word != 0) {
          pixels.push_back({x, y, word});
        }
      }
    }
    return pixels;
  }

  // True when a byte past the 800th pixel of some row is not 0.
  static bool PaddingWritten() {
    // Catches a mark that runs over the right edge of a row into the padding, which Written does
    // not scan.
    const std::uint8_t* bytes = Engine().surface.bytes.data();
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int b = kScreenWidth * kSurfaceBytesPerPixel; b < kSurfacePitch; ++b) {
        if (bytes[y * kSurfacePitch + b] != 0) {
          return true;
        }
      }
    }
    return false;
  }
};

TEST_F(HudTest, PanelThenCountersWithLeadingZerosAndLimits) {
  struct Case {
    int score, highScore, stageIndex, loopCount, lives;
    const char* scoreShown;
    const char* highShown;
    int highAfter;
    const char* stageShown;
    const char* livesShown;
  };
  // The stage shown is LoopCount * 20 + StageIndex + 1: loop 1, index 3 gives 24, and loop 5,
  // index 19 gives 120, cut to 99. A score of 10000000 shows as 9999999, yet HighScore takes the
  // full value. Lives are held between 0 and 99 on the display.
  const Case cases[] = {
      {345, 1000, 14, 0, 3, "0000345", "0001000", 1000, "15", "03"},
      {10000000, 500, 3, 1, 0, "9999999", "9999999", 10000000, "24", "00"},
      {2500, 2000, 19, 5, 120, "0002500", "0002500", 2500, "99", "99"},
      {0, 0, 0, 0, -1, "0000000", "0000000", 0, "01", "00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    NewFrame();
    Score = c.score;
    HighScore = c.highScore;
    StageIndex = c.stageIndex;
    LoopCount = c.loopCount;
    Lives = c.lives;
    DrawHud();
    ASSERT_FALSE(Draws().empty());
    // The panel has to be the first paste, and an unkeyed one, because the counters lie on top of
    // it.
    EXPECT_EQ(Draws()[0].image, kImagePanel);
    EXPECT_EQ(Draws()[0].x, 600);
    EXPECT_EQ(Draws()[0].y, 0);
    EXPECT_FALSE(Draws()[0].keyed);
    EXPECT_EQ(DigitsAt(615, 122, 7), c.scoreShown);
    EXPECT_EQ(DigitsAt(615, 42, 7), c.highShown);
    EXPECT_EQ(HighScore, c.highAfter);
    EXPECT_EQ(DigitsAt(742, 553, 2), c.stageShown);
    EXPECT_EQ(DigitsAt(742, 504, 2), c.livesShown);
    EXPECT_EQ(Engine().errorWord, 0);
  }
}

TEST_F(HudTest, CountersArePastedMostSignificantFirst) {
  Score = 1234567;
  DrawScore();
  // DigitsAt finds digits by place and cannot see their order, so this test walks the draw list
  // itself.
  std::vector<int> xs;
  std::string digits;
  for (const DrawCommand& d : Draws()) {
    if (d.kind == DrawKind::kPaste && d.y == 122) {
      xs.push_back(d.x);
      digits += static_cast<char>('0' + d.image - kImageDigitFirst);
    }
  }
  EXPECT_EQ(xs, (std::vector<int>{615, 641, 667, 693, 719, 745, 771}));
  EXPECT_EQ(digits, "1234567");
}

TEST_F(HudTest, TimeShowsTheFullLimitWhileFrozenThenCountsDown) {
  FreezeStageClock();
  DrawHud();
  EXPECT_EQ(Time(), "250");
  WaitMilliseconds(7000);  // the START banner is up
  NewFrame();
  DrawHud();
  EXPECT_EQ(Time(), "250");

  ResumeStageClock();
  // The 7000 ms spent frozen do not count: 250000 - 1500 = 248500 ms are left, and the part second
  // is dropped, giving 248.
  WaitMilliseconds(1500);
  NewFrame();
  DrawTimeLeft();
  EXPECT_EQ(Time(), "248");

  // Leaves 1 ms, which already shows as 000; the later case, far past the limit, must stay at 000
  // and not go negative.
  StageStartTime = static_cast<int>(GetGameTime()) - (StageTimeLimit - 1);  // last ms
  NewFrame();
  DrawTimeLeft();
  EXPECT_EQ(Time(), "000");
  StageStartTime = static_cast<int>(GetGameTime()) - 900000;  // long past
  NewFrame();
  DrawTimeLeft();
  EXPECT_EQ(Time(), "000");
}

TEST_F(HudTest, TimeStandsStillDuringTheRespawnBlink) {
  StageStartTime = static_cast<int>(GetGameTime()) - 40000;
  RespawnBlink = 1;
  RespawnTimeLeft = 120400;
  DrawTimeLeft();
  EXPECT_EQ(Time(), "120");
  WaitMilliseconds(2900);
  NewFrame();
  DrawTimeLeft();
  EXPECT_EQ(Time(), "120");
  // While the blink runs, drawing the time moves the limit so that the time left stays at
  // RespawnTimeLeft. When it ends, the countdown goes on from there: 163300 - 43900 = 119400 ms,
  // shown as 119.
  EXPECT_EQ(StageTimeLimit, 40000 + 2900 + 120400);
  RespawnBlink = 0;
  WaitMilliseconds(1000);
  NewFrame();
  DrawTimeLeft();
  EXPECT_EQ(Time(), "119");
}

TEST_F(HudTest, TimeRestartAheadOfTheClockShowsTheWholeLimit) {
  // After a time-up the stage restarts 100 ms ahead; a limit lengthened by an earlier respawn
  // blink need not be whole seconds, and the 100 ms must not count as extra time.
  StageTimeLimit = 249950;
  // Counting the lead as extra time would give 249950 + 100 = 250050 ms and show 250, and 60 ms
  // would do the same. Elapsed time therefore has to stop at 0.
  for (const int ahead : {100, 60, 1, 0}) {
    SCOPED_TRACE(ahead);
    NewFrame();
    StageStartTime = static_cast<int>(GetGameTime()) + ahead;
    DrawTimeLeft();
    EXPECT_EQ(Time(), "249");
  }
  StageStartTime = static_cast<int>(GetGameTime() + 100);
  StageTimeLimit = 250000;
  NewFrame();
  DrawTimeLeft();
  EXPECT_EQ(Time(), "250");
  StageTimeLimit = 1500000;
  NewFrame();
  DrawTimeLeft();
  EXPECT_EQ(Time(), "999");
}

TEST_F(HudTest, TimeIsLeftOutOfTheClearAndGameOverScenes) {
  for (int scene : {SceneClear, SceneGameOver}) {
    NewFrame();
    SceneCode = scene;
    DrawHud();
    // Dashes mean that no time was pasted at all, while the score and the closing surface step are
    // still drawn in these scenes.
    EXPECT_EQ(Time(), "---") << scene;
    EXPECT_EQ(DigitsAt(615, 122, 7), "0000000") << scene;
    EXPECT_EQ(Draws().back().kind, DrawKind::kSurface) << scene;
  }
}

TEST_F(HudTest, PowerCounterShowsMelonPansOrTheSecondsOfThePower) {
  struct Case {
    bool on;
    int startAgoMs;
    int durationMs;
    int melonPans;
    const char* shown;
  };
  // With the power off the counter shows melon pans, at most 5. With it on it shows whole seconds
  // left, from 0 to 99: 50000 - 10500 = 39500 ms gives 39, and 250 s gives 99.
  const Case cases[] = {
      {false, 0, 0, 0, "00"},        {false, 0, 0, 3, "03"},
      {false, 0, 0, 6, "05"},                                     // a sixth while the power is pending
      {true, 0, 50000, 5, "50"},                                  // just on
      {true, 10500, 50000, 0, "39"}, {true, 0, 250000, 0, "99"},  // extended many times
      {true, 60000, 50000, 0, "00"},                              // past its end, not yet switched off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    NewFrame();
    PowerShot = {.on = static_cast<std::uint8_t>(c.on),
                 .start = static_cast<int>(GetGameTime()) - c.startAgoMs,
                 .duration = c.durationMs};
    MelonPanCount = c.melonPans;
    DrawPowerCounter();
    EXPECT_EQ(Power(), c.shown);
    bool icon = false;
    for (const DrawCommand& d : Draws()) {
      icon = icon || (d.image == kImagePowerIcon && d.x == 605 && d.y == 446 && d.keyed);
    }
    EXPECT_EQ(icon, c.on);
  }
}

TEST_F(HudTest, RadarDotsByTypeOverTheWholeField) {
  Put(kPlayerSlot, EntityType::Player, 500.0f, 500.0f);
  Put(1, EntityType::BossFirst, 0.0f, 0.0f);
  Put(2, EntityType::Grunt, 999.0f, 999.0f);
  Put(3, EntityType::FortressPodFirst, 200.0f, 200.0f);  // no dot
  Put(4, EntityType::Shot, 300.0f, 300.0f);              // no dot
  Put(5, EntityType::Wreck, 400.0f, 100.0f);             // no dot
  Put(6, EntityType::Missile, 100.0f, 400.0f);           // no dot
  Put(7, EntityType::FortressCore, 100.0f, 700.0f);
  DrawHud();

  // The 8-pixel dots start at 610 + 0.18 * x and 258 + 0.18 * z, fractions dropped: 999 gives 789
  // and 437. The 16-pixel boss mark starts 8 pixels further left and up, so field position 0 gives
  // 602 and 250.
  std::vector<Pixel> expected;
  const auto block = [&](int x, int y, int size, std::uint32_t colour) {
    for (int r = 0; r < size; ++r) {
      for (int c = 0; c < size; ++c) {
        expected.push_back({x + c, y + r, colour});
      }
    }
  };
  block(602, 250, 16, MakeOpaqueColour(255, 100, 64));
  block(700, 348, 8, MakeOpaqueColour(255, 255, 255));
  block(628, 384, 8, MakeOpaqueColour(0, 255, 0));
  block(789, 437, 8, MakeOpaqueColour(255, 0, 0));
  std::vector<Pixel> written = Written();
  // Equal counts plus a match for each expected pixel rule out stray dots, including those of the
  // four types that have none.
  ASSERT_EQ(written.size(), expected.size());
  for (const Pixel& p : expected) {
    bool found = false;
    for (const Pixel& w : written) {
      found = found || (w.x == p.x && w.y == p.y && w.colour == p.colour);
    }
    EXPECT_TRUE(found) << p.x << "," << p.y;
  }
  EXPECT_FALSE(PaddingWritten());
}

TEST_F(HudTest, LaterSlotsCoverEarlierOnesAndEveryMarkedTypeHasItsColour) {
  struct Case {
    int type;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {EntityType::Scout, MakeOpaqueColour(255, 255, 0)},
      {EntityType::Leader, MakeOpaqueColour(255, 0, 255)},
      {EntityType::GruntB, MakeOpaqueColour(255, 0, 0)},
      {EntityType::GruntC, MakeOpaqueColour(255, 0, 0)},
      {EntityType::Wingman, MakeOpaqueColour(255, 0, 0)},
      {EntityType::MelonPanItem, MakeOpaqueColour(255, 140, 91)},
      {EntityType::MelonPanBoss, MakeOpaqueColour(255, 255, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    NewFrame();
    std::memset(EntityTable, 0, sizeof EntityTable);
    Put(kPlayerSlot, EntityType::Player, 500.0f, 500.0f);
    // Slot 9 shares the player's position and is drawn later. A correct result holds no white
    // pixel: an 8-pixel dot covers the player's exactly, and the 16-pixel mark reaches over it as
    // well.
    Put(9, c.type, 500.0f, 500.0f);
    DrawHud();
    const std::vector<Pixel> written = Written();
    const std::size_t side = c.type == EntityType::MelonPanBoss ? 16 : 8;
    ASSERT_EQ(written.size(), side * side);
    for (const Pixel& p : written) {
      EXPECT_EQ(p.colour, c.colour);
    }
  }
}

TEST_F(HudTest, MarksOffTheFieldAreCutAtTheRadarsEdge) {
  // Spawns may put an entity off the field for a frame or two.
  const float far = 1281.0f;
  Put(kPlayerSlot, EntityType::Player, -far, -far);
  Put(1, EntityType::Grunt, far, far);
  Put(2, EntityType::BossFirst, -far, 500.0f);
  Put(3, EntityType::MelonPanBoss, 500.0f, far);
  Put(4, EntityType::Scout, 1035.0f, 500.0f);  // pixel 796: two columns left inside
  Put(5, EntityType::Leader, -40.0f, 500.0f);  // pixel 602: whole
  // 1e30 does not fit an int, and converting such a float is undefined in C++, so the position
  // must be bounded before it becomes a pixel.
  Put(6, EntityType::Leader, 500.0f, 1e30f);
  Put(7, EntityType::Scout, 500.0f, -1e30f);
  Put(8, EntityType::BossLast, 999.9f, 0.0f);  // the field's far edge: whole
  const float lastOnField = std::nextafter(1000.0f, 0.0f);
  // The dot spans 790 to 797 and 438 to 445, so its last pixel is the radar's far corner, counted
  // below as farCornerPixels.
  Put(9, EntityType::GruntB, lastOnField, lastOnField);  // pixel (790, 438): whole
  DrawHud();

  int scoutPixels = 0;
  int leaderPixels = 0;
  int bossPixels = 0;
  int gruntPixels = 0;
  int farCornerPixels = 0;
  for (const Pixel& p : Written()) {
    EXPECT_GE(p.x, 602);
    EXPECT_LE(p.x, 797);
    EXPECT_GE(p.y, 250);
    EXPECT_LE(p.y, 445);
    // Each comparison adds 0 or 1. The marks that stay inside do not overlap, so the totals are
    // exact: two columns of 8 rows make 16 for the scout, and the slot 1 grunt adds nothing to the
    // 64 red pixels.
    scoutPixels += p.colour == MakeOpaqueColour(255, 255, 0) && p.x >= 796;
    leaderPixels += p.colour == MakeOpaqueColour(255, 0, 255);
    bossPixels += p.colour == MakeOpaqueColour(255, 100, 64);
    gruntPixels += p.colour == MakeOpaqueColour(255, 0, 0);
    farCornerPixels += p.colour == MakeOpaqueColour(255, 0, 0) && p.x == 797 && p.y == 445;
  }
  EXPECT_EQ(scoutPixels, 16);
  EXPECT_EQ(leaderPixels, 64);
  EXPECT_EQ(bossPixels, 256);
  EXPECT_EQ(gruntPixels, 64);
  EXPECT_EQ(farCornerPixels, 1);
  EXPECT_FALSE(PaddingWritten());
}

TEST_F(HudTest, DotsOutsideALockWriteNothing) {
  DrawRadarDot(700, 300, MakeOpaqueColour(1, 2, 3));
  DrawRadarBlip(700, 300, MakeOpaqueColour(1, 2, 3));
  EXPECT_TRUE(Written().empty());

  // Now the surface is locked, so only the clipping can keep these marks out.
  LockDrawingSurface();
  DrawRadarBlip(-1000000, 2000000000, MakeOpaqueColour(1, 2, 3));
  // The largest and smallest int: adding the dot's size to the first before checking the edge
  // would overflow. The smallest is written as a subtraction because 2147483648 is no int literal.
  DrawRadarDot(2147483647, -2147483647 - 1, MakeOpaqueColour(1, 2, 3));
  UnlockDrawingSurface();
  EXPECT_TRUE(Written().empty());
}

}  // namespace
