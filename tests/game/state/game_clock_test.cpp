// The pausable game clock and the debug print.
#include "game/state/game_clock.h"

#include <string>

#include <gtest/gtest.h>

#include "game/state/debug_print.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

// Checks that game time follows the millisecond clock, stands still during a pause and resumes
// without the paused span, and that DebugPrint formats and cuts its text. The clock tests start
// from SetUp's reset, step time with WaitMilliseconds and compare GetGameTime with a value read
// while frozen. The DebugPrint tests have no fixture, so they call the reset themselves.
class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineAndGame(); }
};

TEST_F(GameClockTest, StartsAsTheMillisecondClock) {
  EXPECT_EQ(GetGameTime(), MillisecondClock());
}

TEST_F(GameClockTest, PausedSpanNeverCounts) {
  WaitMilliseconds(100);
  SetClockPaused(1);
  const std::uint32_t frozen = GetGameTime();
  WaitMilliseconds(5000);
  EXPECT_EQ(GetGameTime(), frozen);
  SetClockPaused(0);
  EXPECT_EQ(GetGameTime(), frozen);
  WaitMilliseconds(250);
  EXPECT_EQ(GetGameTime(), frozen + 250);
}

TEST_F(GameClockTest, SettingTheStateItAlreadyHasDoesNothing) {
  SetClockPaused(0);
  EXPECT_EQ(GetGameTime(), MillisecondClock());
  SetClockPaused(1);
  const std::uint32_t frozen = GetGameTime();
  WaitMilliseconds(700);
  // A second pause must not take a new freeze point, or the 700 ms already waited would leak into
  // game time.
  SetClockPaused(1);
  EXPECT_EQ(GetGameTime(), frozen);
  SetClockPaused(0);
  SetClockPaused(0);
  WaitMilliseconds(10);
  EXPECT_EQ(GetGameTime(), frozen + 10);
}

TEST_F(GameClockTest, WorksAcrossTheClockWrap) {
  // This start is 256 ms short of the 32-bit wrap: the 100 ms wait leaves 156, so the 1000 ms
  // spent paused crosses zero.
  HarnessSetClockStart(0xFFFFFF00u);
  ResetEngineAndGame();
  HarnessSetClockStart(0xFFFFFF00u);
  WaitMilliseconds(100);
  SetClockPaused(1);
  const std::uint32_t frozen = GetGameTime();
  WaitMilliseconds(1000);  // the millisecond clock wraps meanwhile
  SetClockPaused(0);
  WaitMilliseconds(50);
  EXPECT_EQ(GetGameTime(), frozen + 50);
  EXPECT_EQ(ClockSince(GetGameTime(), static_cast<int>(frozen)), 50u);
  EXPECT_EQ(SignedClockSince(frozen, static_cast<int>(frozen + 50)), -50);
  HarnessSetClockStart(kHarnessDefaultClockStart);
}

TEST(DebugPrint, FormatsIntoTheDebugOutput) {
  ResetEngineAndGame();
  DebugPrint("%2d:%s\n", 3, "pad");
  ASSERT_EQ(HarnessDebugLines().size(), 1u);
  EXPECT_EQ(HarnessDebugLines()[0], " 3:pad\n");
}

TEST(DebugPrint, LongTextIsCutToTheBuffer) {
  ResetEngineAndGame();
  const std::string name(5000, 'x');
  DebugPrint("%2d:%s\n", 1, name.c_str());
  ASSERT_EQ(HarnessDebugLines().size(), 1u);
  // The last byte of the buffer holds the terminator, and the newline is lost with the cut text.
  EXPECT_EQ(HarnessDebugLines()[0].size(), static_cast<std::size_t>(kDebugPrintBufferSize - 1));
  EXPECT_EQ(HarnessDebugLines()[0].substr(0, 4), " 1:x");
}

}  // namespace
