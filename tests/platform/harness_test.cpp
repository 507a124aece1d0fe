// The headless harness: scripted input by virtual time, the window, limits, callbacks and reset.
#include <cstdlib>
#include <vector>

#include "engine_fixture.h"

TEST_F(EngineTest, KeysFollowTheScriptAndAreReadAfresh) {
  struct Named {
    int (*getter)();
    int scanCode;
  };
  const Named keys[] = {{EscapeKeyDown, 1},   {SpaceBarDown, 57},   {UpArrowDown, 200},
                        {DownArrowDown, 208}, {LeftArrowDown, 203}, {RightArrowDown, 205}};
  // The reset puts virtual time back to 0 and drops the previous key's script, so the same times
  // serve for each key.
  for (const Named& k : keys) {
    HarnessReset();
    // The hold includes its start and excludes its end: the key reads down at 15 ms and up again
    // at 30 ms.
    HarnessHoldKey(k.scanCode, 15, 30);
    EXPECT_EQ(k.getter(), 0);
    EXPECT_EQ(KeyDownByScanCode(k.scanCode), 0);
    // The first frame falls at 0 ms and the second at 15 ms, so two calls are needed to reach the
    // key press.
    ShowFrame();
    ShowFrame();  // 15 ms
    EXPECT_EQ(k.getter(), 1) << k.scanCode;
    EXPECT_EQ(KeyDownByScanCode(k.scanCode), 1);
    ShowFrame();  // 30 ms
    EXPECT_EQ(k.getter(), 0);
  }
  // Codes outside the keyboard's range read as released, whether negative or too large.
  EXPECT_EQ(KeyDownByScanCode(-1), 0);
  EXPECT_EQ(KeyDownByScanCode(100000), 0);
}

TEST_F(EngineTest, EscapeIsAnOrdinaryKey) {
  // Takes effect at once, without a frame in between, unlike scripted events, which wait for their
  // time.
  HarnessSetKey(kScanEscape, true);
  EXPECT_EQ(EscapeKeyDown(), 1);
  ShowFrame();
  ShowFrame();
  EXPECT_EQ(HarnessElapsedMs(), 15u);  // pacing goes on
  EXPECT_EQ(IsWindowOpen(), 1);
}

TEST_F(EngineTest, ControllerInputNeedsAController) {
  // These events are due at 0 ms, before a controller exists. They read as 0 until one is attached
  // at 10 ms, and then show up without being scripted again.
  HarnessScriptAxis(0, 0, -800);
  HarnessScriptAxis(0, 1, 5000);
  HarnessScriptButton(0, 0, true);
  HarnessScriptButton(0, 2, true);
  EXPECT_EQ(JoystickX(), 0);
  EXPECT_EQ(JoystickButton0Down(), 0);
  HarnessScriptControllers(10, {"Gamepad"});
  // Waiting moves virtual time as a frame does, so the controller is attached without a frame
  // being shown.
  WaitMilliseconds(10);
  EXPECT_EQ(JoystickX(), -800);
  EXPECT_EQ(JoystickY(), 1000);  // clamped
  EXPECT_EQ(JoystickButton0Down(), 1);
  EXPECT_EQ(JoystickButton2Down(), 1);
  HarnessSetButton(2, false);
  EXPECT_EQ(JoystickButton2Down(), 0);
  ListGameControllers();
  EXPECT_EQ(GetQueryListCount(), 1);
}

TEST_F(EngineTest, WindowCloseAndFrameLimitEndTheLoop) {
  HarnessScriptWindowClose(30);
  int passes = 0;
  while (IsWindowOpen() != 0) {
    ShowFrame();
    ++passes;
  }
  EXPECT_EQ(passes, 3);  // frames at 0, 15 and 30 ms
  ShowFrame();
  EXPECT_EQ(IsWindowOpen(), 0);  // closed for good

  // The reset opens the window again and drops the scripted close; without it the second loop
  // would make no pass at all.
  HarnessReset();
  HarnessSetFrameLimit(5);
  passes = 0;
  while (IsWindowOpen() != 0) {
    ShowFrame();
    ++passes;
  }
  EXPECT_EQ(passes, 5);
  EXPECT_EQ(HarnessFrameCount(), 5u);
}

// Every wait of a program ends once its window is closed: held input reads as released.
TEST_F(EngineTest, AClosedWindowReadsAsEveryKeyAndButtonReleased) {
  // A lambda because the script is needed twice: the reset between the two halves wipes it.
  auto holdEverything = [] {
    HarnessScriptControllers(0, {"Gamepad"});
    HarnessScriptKey(0, kScanSpace, true);
    HarnessScriptKey(0, kScanF5, true);
    HarnessScriptButton(0, 0, true);
    HarnessScriptAxis(0, 0, -800);
  };
  auto expectHeld = [](bool held) {
    EXPECT_EQ(SpaceBarDown(), held ? 1 : 0);
    EXPECT_EQ(KeyDownByScanCode(kScanF5), held ? 1 : 0);
    EXPECT_EQ(JoystickButton0Down(), held ? 1 : 0);
    EXPECT_EQ(JoystickX(), held ? -800 : 0);
  };
  // Closed by the frame limit.
  holdEverything();
  // With a limit of 2 the first frame leaves the window open and the second closes it. The
  // scripted close at 15 ms further down falls on the second frame too, so both halves follow the
  // same steps.
  HarnessSetFrameLimit(2);
  ShowFrame();
  expectHeld(true);
  ShowFrame();
  EXPECT_EQ(IsWindowOpen(), 0);
  expectHeld(false);
  // Closed by the script.
  HarnessReset();
  holdEverything();
  HarnessScriptWindowClose(15);
  ShowFrame();
  expectHeld(true);
  ShowFrame();
  EXPECT_EQ(IsWindowOpen(), 0);
  expectHeld(false);
  int polls = 0;
  // The cap of 1000 turns a key that stays down into a failed check instead of an endless loop.
  while (SpaceBarDown() != 0 && polls < 1000)
    ++polls;  // a wait for the key's release ends at once
  EXPECT_EQ(polls, 0);
}

TEST_F(EngineTest, AFramelessWaitOnAKeyHeldForGoodEndsUnderAFrameLimit) {
  HarnessScriptKey(0, kScanF1, true);  // held and never released
  // Just one frame is made before the wait, so the limit of 100 is not reached by counting frames.
  // The window has to close because of the time spent polling.
  HarnessSetFrameLimit(100);
  ShowFrame();
  const std::uint32_t waitStartMs = MillisecondClock();
  std::uint64_t polls = 0;
  constexpr std::uint64_t kPollCap = 200'000'000;  // far beyond the bound: a hang fails instead
  // Polling the key moves virtual time on, which is what lets this loop end without a frame. The
  // key is not released by its script, so leaving through the cap is the failing outcome.
  while (KeyDownByScanCode(kScanF1) != 0 && IsWindowOpen() != 0 && polls < kPollCap)
    ++polls;
  EXPECT_LT(polls, kPollCap);
  EXPECT_EQ(IsWindowOpen(), 0);
  EXPECT_EQ(KeyDownByScanCode(kScanF1), 0);
  // The window may not close early: at least kLongestFramelessWaitMs must have passed on the clock
  // since the wait began.
  EXPECT_GE(MillisecondClock() - waitStartMs, kLongestFramelessWaitMs);
  ShowFrame();
  EXPECT_EQ(IsWindowOpen(), 0);  // closed for good, also once frames are made again

  // Without a frame limit the same wait is the program's own business: the window stays open.
  HarnessReset();
  HarnessScriptKey(0, kScanF1, true);
  ShowFrame();
  // One poll now stands for one virtual millisecond, so the loop below, which polls
  // kLongestFramelessWaitMs + 1 times, goes just past the bound that closed the window above.
  HarnessSetPollsPerMs(1);
  for (std::uint32_t ms = 0; ms <= kLongestFramelessWaitMs; ++ms)
    KeyDownByScanCode(kScanF1);
  EXPECT_EQ(IsWindowOpen(), 1);
}

TEST_F(EngineTest, FrameCallbackSeesEveryRecordAndCanScriptInput) {
  std::vector<std::uint64_t> seen;
  // The callback runs inside ShowFrame and holds seen by reference, so seen must outlive the
  // frames shown. The key it sets during frame 1 can be read as soon as that ShowFrame returns.
  HarnessSetFrameCallback([&seen](const FrameRecord& frame) {
    seen.push_back(frame.index);
    if (frame.index == 1)
      HarnessSetKey(kScanSpace, true);
  });
  ShowFrame();
  ShowFrame();
  EXPECT_EQ(SpaceBarDown(), 1);
  ShowFrame();
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{0, 1, 2}));
  EXPECT_EQ(HarnessFrame(1)->index, 1u);
  EXPECT_EQ(HarnessFrame(1)->timeMs, 15u);
  EXPECT_EQ(HarnessFrame(3), nullptr);
}

TEST_F(EngineTest, FrameHistoryKeepsTheLatestRecords) {
  // Of the five frames, 0 to 4, the last two are kept. Records are looked up by frame index and
  // not by place in the history, so 4 is found, 2 gives null, and the frame count still runs to 5.
  HarnessSetFrameHistory(2);
  for (int i = 0; i < 5; ++i)
    ShowFrame();
  EXPECT_EQ(HarnessFrames().size(), 2u);
  EXPECT_EQ(HarnessFrame(2), nullptr);
  EXPECT_EQ(HarnessFrame(4)->index, 4u);
  EXPECT_EQ(HarnessFrameCount(), 5u);
}

// The players' back end refuses a bad screenshot frame; the headless one reads no switch at all.
TEST_F(EngineTest, NoSwitchIsRefused) {
  ::setenv("KESTROVAN_SCREENSHOT_FRAME", "abc", 1);
  ::setenv("KESTROVAN_WINDOWED", "2", 1);
  EXPECT_EQ(RefusedSwitch(), std::nullopt);
  ::unsetenv("KESTROVAN_SCREENSHOT_FRAME");
  ::unsetenv("KESTROVAN_WINDOWED");
}

TEST_F(EngineTest, DisplayModeAvailabilityIsSettable) {
  EXPECT_TRUE(IsDisplayModeAvailable(kScreenWidth, kScreenHeight, kScreenDepth));
  HarnessSetDisplayModeAvailable(false);
  EXPECT_FALSE(IsDisplayModeAvailable(kScreenWidth, kScreenHeight, kScreenDepth));
  // A refused mode reports an error and leaves the recorded display width at its initial 0.
  ChangeDisplayMode(kScreenWidth, kScreenHeight, kScreenDepth);
  EXPECT_EQ(errorWord, kErrorBadArgument);
  EXPECT_EQ(Engine().window.displayWidth, 0);
}

TEST_F(EngineTest, WindowSettingsAndMessagesAreRecorded) {
  GetEngineCoreBlock();
  LinkEngineModules();
  // Starts at 640 by 480 on purpose: the 800 by 600 checks below then prove that the later size
  // calls replaced these values.
  StartEngine(kStartWindowed, 640, 480, kScreenDepth, nullptr, "");
  SelectManualRefresh();
  DisableBackdropClear();
  DisableAutoFraming();
  ChangeDisplayMode(kScreenWidth, kScreenHeight, kScreenDepth);
  SetWindowClientSize(kScreenWidth, kScreenHeight);
  SetWindowFrameStyle(1, 1, 0);
  SetWindowCaption("Kestrovan体験版");
  SwitchToFullScreen();
  HideMousePointer();
  // A reference to the live state, not a copy, so the same name also shows the refresh mode and
  // the message changed further down.
  const EngineState& e = Engine();
  EXPECT_TRUE(e.window.started);
  EXPECT_EQ(e.window.clientWidth, 800);
  EXPECT_EQ(e.window.displayHeight, 600);
  EXPECT_FALSE(e.window.icon);
  EXPECT_EQ(e.window.caption, "Kestrovan体験版");
  EXPECT_TRUE(e.window.fullScreen);
  EXPECT_TRUE(e.window.pointerHidden);
  EXPECT_FALSE(e.backdropClear);
  EXPECT_FALSE(e.autoFraming);
  EXPECT_EQ(e.refresh, RefreshMode::kManual);
  SelectAutoRefresh();
  EXPECT_EQ(e.refresh, RefreshMode::kAuto);
  StoreMessageAndCaption("800*600 32bit画面モードに切り替え失敗", "Kestrovan");
  EXPECT_EQ(e.message, "800*600 32bit画面モードに切り替え失敗");
  EXPECT_EQ(e.messageCaption, "Kestrovan");
  DebugOutput(" 1:Gamepad\n");
  ShowFrame();
  // A debug line goes both into the record of the next frame and into the harness's overall list,
  // with its newline kept.
  EXPECT_EQ(HarnessLastFrame()->debugLines, std::vector<std::string>{" 1:Gamepad\n"});
  EXPECT_EQ(HarnessDebugLines(), std::vector<std::string>{" 1:Gamepad\n"});
  EXPECT_EQ(errorWord, kErrorNone);
}

TEST_F(EngineTest, ResetReturnsToTheProgramStart) {
  // The first draw after the program start. Drawing the same value after the reset shows that the
  // random sequence begins again.
  int first = RandomUpTo(1000);
  PlaceSprite(1, 0, 0, 0);
  BuildFlatObject(3, 1, 1);
  HarnessSetKey(kScanSpace, true);
  ShowFrame();
  HarnessReset();
  EXPECT_EQ(RandomUpTo(1000), first);
  EXPECT_FALSE(SpriteExists(1));
  EXPECT_FALSE(HasObject(3));
  EXPECT_EQ(SpaceBarDown(), 0);
  EXPECT_EQ(HarnessFrameCount(), 0u);
  EXPECT_EQ(HarnessLastFrame(), nullptr);
  EXPECT_EQ(MillisecondClock(), kHarnessDefaultClockStart);
}
