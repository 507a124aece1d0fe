// The virtual clock: frame pacing, waits, the busy-poll rule, wrap-around and the measured rate.
#include "engine_fixture.h"

TEST_F(EngineTest, ClockStartsAtTheDefaultStartValue) {
  EXPECT_EQ(MillisecondClock(), kHarnessDefaultClockStart);
  EXPECT_EQ(HarnessElapsedMs(), 0u);
}

// The period is 900 / rate cut to whole milliseconds: 900 / 60 = 15, 900 / 7 = 128.57 gives 128,
// and 900 / 1000 gives 0. A rate of zero or below means no wait at all. Three frames contain two
// waits, so rate 7 must end at 256 ms.
TEST_F(EngineTest, FrameCallWaitsOutNineHundredOverRateWholeMs) {
  struct Case {
    int rate;
    std::uint32_t period;
  };
  const Case cases[] = {{60, 15}, {30, 30}, {7, 128}, {1000, 0}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) {
    // Puts elapsed time back to 0 and makes the next frame a first frame again, which does not
    // wait.
    HarnessReset();
    SetFrameRateLimit(c.rate);
    ShowFrame();  // the first frame does not wait
    EXPECT_EQ(HarnessElapsedMs(), 0u);
    ShowFrame();
    ShowFrame();
    EXPECT_EQ(HarnessElapsedMs(), 2 * c.period) << "rate " << c.rate;
  }
}

TEST_F(EngineTest, FrameThatTookLongerDoesNotWait) {
  SetFrameRateLimit(60);
  ShowFrame();
  WaitMilliseconds(40);
  ShowFrame();
  EXPECT_EQ(HarnessElapsedMs(), 40u);
  WaitMilliseconds(5);
  ShowFrame();
  EXPECT_EQ(HarnessElapsedMs(), 55u);  // 40 + 15, the 5 ms counted in
  // Zero and negative waits must leave the clock where it is.
  WaitMilliseconds(0);
  WaitMilliseconds(-3);
  EXPECT_EQ(HarnessElapsedMs(), 55u);
}

TEST_F(EngineTest, BusyPollsLetTimePassSoWaitsEnd) {
  std::uint32_t t0 = MillisecondClock();
  // The body is empty on purpose: reading the clock is what moves it, and without that the loop
  // would never end. It moves in steps small enough to stop at exactly 3000 ms.
  while (MillisecondClock() - t0 < 3000) {
  }
  EXPECT_EQ(HarnessElapsedMs(), 3000u);
  // Key polls count too: a release scripted later is seen.
  HarnessHoldKey(kScanF7, 0, 3100);
  while (KeyDownByScanCode(kScanF7) != 0) {
  }
  EXPECT_EQ(HarnessElapsedMs(), 3100u);
}

// With four polls to the millisecond, three polls before a frame move nothing. Had they been
// carried over the frame, the next three would make six and the clock would read 16 instead of 15;
// only the fourth poll after the frame may add that millisecond.
TEST_F(EngineTest, AFrameCallResetsThePollCount) {
  HarnessSetPollsPerMs(4);
  SetFrameRateLimit(60);
  ShowFrame();
  for (int i = 0; i < 3; ++i)
    MillisecondClock();
  ShowFrame();
  for (int i = 0; i < 3; ++i)
    MillisecondClock();
  EXPECT_EQ(HarnessElapsedMs(), 15u);
  MillisecondClock();
  EXPECT_EQ(HarnessElapsedMs(), 16u);
}

TEST_F(EngineTest, ClockWrapsAndPacingFollowsIt) {
  // 0xFFFFFFF5 + 15 passes 2^32 and comes out as 4. The unsigned difference after - before is
  // still 15, which is the arithmetic pacing has to rely on.
  HarnessSetClockStart(0xFFFFFFF5u);
  SetFrameRateLimit(60);
  ShowFrame();
  std::uint32_t before = MillisecondClock();
  ShowFrame();
  std::uint32_t after = MillisecondClock();
  EXPECT_LT(after, before);
  EXPECT_EQ(after - before, 15u);
  EXPECT_EQ(after, 0x00000004u);
  EXPECT_EQ(HarnessElapsedMs(), 15u);
}

TEST_F(EngineTest, MeasuredFrameRateIsZeroUntilAFullSecond) {
  SetFrameRateLimit(60);
  // Frame 0 falls at 0 ms and frame 66 at 66 x 15 = 990 ms, so the first measuring window is still
  // open through the whole loop.
  for (int i = 0; i < 67; ++i) {
    ShowFrame();
    EXPECT_EQ(GetMeasuredFrameRate(), 0) << "frame " << i;
  }
  ShowFrame();  // 67 periods of 15 ms = 1005 ms
  // 67 intervals in 1005 ms are 66.7 a second, cut to 66.
  EXPECT_EQ(GetMeasuredFrameRate(), 66);
  for (int i = 0; i < 200; ++i)
    ShowFrame();
  EXPECT_EQ(GetMeasuredFrameRate(), 66);
  SetFrameRateLimit(30);
  // The window open at the change mixes 15 ms and 30 ms frames. 80 frames last 2400 ms, enough to
  // close it and then a window of 30 ms frames alone: 34 intervals in 1020 ms, cut to 33.
  for (int i = 0; i < 80; ++i)
    ShowFrame();
  EXPECT_EQ(GetMeasuredFrameRate(), 33);
}

TEST_F(EngineTest, MeasuredFrameRateUpdatesAtExactlyOneSecond) {
  SetFrameRateLimit(0);  // frames do not wait: the test sets every interval
  ShowFrame();           // opens the measuring window at 0 ms
  WaitMilliseconds(499);
  ShowFrame();
  WaitMilliseconds(500);
  ShowFrame();  // 999 ms: not yet a second
  EXPECT_EQ(GetMeasuredFrameRate(), 0);
  WaitMilliseconds(1);
  ShowFrame();  // 1000 ms: 3 intervals in 1000 ms
  EXPECT_EQ(HarnessElapsedMs(), 1000u);
  EXPECT_EQ(GetMeasuredFrameRate(), 3);
  // A new window opened at 1000 ms and closes at exactly 2000 ms.
  WaitMilliseconds(999);
  ShowFrame();
  EXPECT_EQ(GetMeasuredFrameRate(), 3);
  WaitMilliseconds(1);
  ShowFrame();
  // Two intervals fell in this window, 999 ms and 1 ms.
  EXPECT_EQ(GetMeasuredFrameRate(), 2);
}

TEST_F(EngineTest, SameScriptGivesTheSameRun) {
  // The reset has to restart the random numbers along with the clock, or the second run would
  // differ. Twenty frames at 15 ms sample up to 285 ms, so the key held from 100 to 130 ms is seen
  // both up and down.
  auto run = [] {
    HarnessReset();
    SetFrameRateLimit(60);
    HarnessHoldKey(kScanSpace, 100, 130);
    std::vector<int> seen;
    for (int i = 0; i < 20; ++i) {
      seen.push_back(SpaceBarDown());
      seen.push_back(RandomUpTo(99));
      seen.push_back(static_cast<int>(MillisecondClock()));
      ShowFrame();
    }
    return seen;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(EngineTest, TestsCanFixTheMeasuredFrameRate) {
  HarnessFixMeasuredFrameRate(60);
  EXPECT_EQ(GetMeasuredFrameRate(), 60);
  for (int i = 0; i < 150; ++i)
    ShowFrame();
  EXPECT_EQ(GetMeasuredFrameRate(), 60);
  // Fixing the rate at 0 hands it back to measurement. The 150 frames that follow span more than
  // two windows of real frames.
  HarnessFixMeasuredFrameRate(0);
  for (int i = 0; i < 150; ++i)
    ShowFrame();
  EXPECT_EQ(GetMeasuredFrameRate(), 66);
}

TEST_F(EngineTest, MovingTheClockStartMidRunKeepsThePacing) {
  SetFrameRateLimit(60);
  ShowFrame();
  ShowFrame();
  // Elapsed time stays 15 ms while the clock jumps to 0xFFFFFFFF, so the next frame also crosses
  // zero. It must still wait one period of 15 ms, neither skipping the wait nor stretching it by
  // the size of the jump.
  HarnessSetClockStart(0xFFFFFFF0u);
  EXPECT_EQ(MillisecondClock(), 0xFFFFFFF0u + 15u);
  ShowFrame();
  EXPECT_EQ(HarnessElapsedMs(), 30u);
  for (int i = 0; i < 100; ++i)
    ShowFrame();
  EXPECT_EQ(HarnessElapsedMs(), 30u + 100u * 15u);
  EXPECT_EQ(GetMeasuredFrameRate(), 66);
}
