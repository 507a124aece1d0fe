// Keyboard and controller input through injected SDL events and a virtual joystick.
#include <SDL2/SDL.h>

#include "tests/sdl/sdl_fixture.h"

namespace {
using Input = SdlBackEndTest;

// The event is only queued here, and the tests read a key straight after without drawing a frame,
// so the key functions have to take waiting events themselves. An ASSERT needs a void function,
// and its failure ends this helper but not the test that called it.
void SendKey(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The key symbol stays 0, so a lookup by symbol, which follows the keyboard layout, would find
  // nothing.
  event.key.keysym.scancode = key;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

TEST_F(Input, EveryKeyTheGameReadsFollowsItsPhysicalKey) {
  struct Case {
    SDL_Scancode key;
    // Null for a key that is read by number alone; the loop then skips the getter checks.
    int (*getter)();
    // The game's own number, which differs from SDL's: the up arrow is 200 here and 82 in SDL.
    int scanCode;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, EscapeKeyDown, 1}, {SDL_SCANCODE_SPACE, SpaceBarDown, 57},
      {SDL_SCANCODE_UP, UpArrowDown, 200},     {SDL_SCANCODE_DOWN, DownArrowDown, 208},
      {SDL_SCANCODE_LEFT, LeftArrowDown, 203}, {SDL_SCANCODE_RIGHT, RightArrowDown, 205},
      {SDL_SCANCODE_F1, nullptr, 59},          {SDL_SCANCODE_F5, nullptr, 63},
      {SDL_SCANCODE_F7, nullptr, 65},          {SDL_SCANCODE_KP_8, nullptr, 72},
      {SDL_SCANCODE_KP_2, nullptr, 80},        {SDL_SCANCODE_KP_4, nullptr, 75},
      {SDL_SCANCODE_KP_6, nullptr, 77},
  };
  for (const Case& c : cases) {
    // Read before the press, so a code that reads as down all the time fails here. The release at
    // the end of each round leaves no key held for the next.
    EXPECT_EQ(KeyDownByScanCode(c.scanCode), 0) << c.scanCode;
    SendKey(c.key, true);
    EXPECT_EQ(KeyDownByScanCode(c.scanCode), 1) << c.scanCode;
    if (c.getter != nullptr) {
      EXPECT_EQ(c.getter(), 1) << c.scanCode;
    }
    SendKey(c.key, false);
    EXPECT_EQ(KeyDownByScanCode(c.scanCode), 0) << c.scanCode;
    if (c.getter != nullptr) {
      EXPECT_EQ(c.getter(), 0) << c.scanCode;
    }
  }
}

TEST_F(Input, EscapeIsAnOrdinaryKey) {
  SendKey(SDL_SCANCODE_ESCAPE, true);
  EXPECT_EQ(EscapeKeyDown(), 1);
  EXPECT_EQ(IsWindowOpen(), 1);
  ShowFrame();
  EXPECT_EQ(IsWindowOpen(), 1);
}

TEST_F(Input, UnknownScanCodesReadReleased) {
  // Takes in both sides of 128 and of 256, a negative number and one far past a table of 256
  // entries; an unchecked index would read out of bounds.
  for (int code : {0, 84, 127, 128, 255, 256, -1, 100000})
    EXPECT_EQ(KeyDownByScanCode(code), 0) << code;
}

TEST_F(Input, AClosedWindowStaysClosedAndReadsEveryKeyReleased) {
  SendKey(SDL_SCANCODE_SPACE, true);
  EXPECT_EQ(SpaceBarDown(), 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(IsWindowOpen(), 0);
  // No key-up was sent for the space bar, so this 0 comes from the closing alone. The second press
  // below shows that later key events are ignored too.
  EXPECT_EQ(SpaceBarDown(), 0);
  SendKey(SDL_SCANCODE_SPACE, true);
  EXPECT_EQ(SpaceBarDown(), 0);
  ShowFrame();
  EXPECT_EQ(IsWindowOpen(), 0);
}

TEST_F(Input, WithoutAControllerAxesAndButtonsReadZero) {
  EXPECT_EQ(JoystickX(), 0);
  EXPECT_EQ(JoystickY(), 0);
  EXPECT_EQ(JoystickButton0Down(), 0);
  EXPECT_EQ(JoystickButton2Down(), 0);
  ListGameControllers();
  EXPECT_EQ(GetQueryListCount(), 0);
}

class VirtualController : public SdlBackEndTest {
 protected:
  void SetUp() override {
    // The offscreen window never has focus; SDL ignores controller input without it otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlBackEndTest::SetUp();
    // A skip in the base SetUp returns from that function only, so without this check the joystick
    // would be attached although the test is not going to run.
    if (IsSkipped())
      return;
    // Two axes, four buttons and no hats. The result is a device index, negative on failure.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // TearDown also runs after a skip or a failed attach, when the pointer is still null. The
    // handle is closed before its device is detached, and both before the base shuts down.
    if (joystick != nullptr) {
      SDL_JoystickClose(joystick);
      SDL_JoystickDetachVirtual(0);
    }
    SdlBackEndTest::TearDown();
  }
  SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualController, AxesScaleToPlusMinusOneThousand) {
  struct Case {
    Sint16 raw;
    int scaled;
  };
  // The result is raw * 1000 / 32767 cut toward zero: 16384 gives 500.01 and so 500, 26181 gives
  // 799.005 and so 799. The range is lopsided, and -32768 still has to end at -1000.
  const Case cases[] = {{0, 0}, {32767, 1000}, {-32768, -1000}, {16384, 500}, {-26215, -800}, {26181, 799}};
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualAxis(joystick, 0, c.raw);
    // The second axis gets a different value, so swapped axes show up. The negation is done in
    // int: -32768 becomes 16384, which fits, and 32767 becomes -16383, which scales to -499.
    SDL_JoystickSetVirtualAxis(joystick, 1, static_cast<Sint16>(-c.raw / 2));
    EXPECT_EQ(JoystickX(), c.scaled) << c.raw;
    EXPECT_EQ(JoystickY(), std::clamp(static_cast<int>(-c.raw / 2) * 1000 / 32767, -1000, 1000)) << c.raw;
  }
}

TEST_F(VirtualController, ButtonsZeroAndTwoAreReadAfresh) {
  SDL_JoystickSetVirtualButton(joystick, 0, SDL_PRESSED);
  EXPECT_EQ(JoystickButton0Down(), 1);
  EXPECT_EQ(JoystickButton2Down(), 0);
  SDL_JoystickSetVirtualButton(joystick, 2, SDL_PRESSED);
  // Both buttons change before the next read, so a value kept from the reads above would fail.
  SDL_JoystickSetVirtualButton(joystick, 0, SDL_RELEASED);
  EXPECT_EQ(JoystickButton0Down(), 0);
  EXPECT_EQ(JoystickButton2Down(), 1);
}

TEST_F(VirtualController, NamesFillTheQueryList) {
  ListGameControllers();
  ASSERT_EQ(GetQueryListCount(), 1);
  const char* name = SDL_JoystickNameForIndex(0);
  // The list counts from 1 while SDL counts devices from 0. SDL may have no name for a device, and
  // the list then holds an empty string, as it also gives past its end.
  EXPECT_STREQ(GetQueryListString(1), name != nullptr ? name : "");
  EXPECT_STREQ(GetQueryListString(2), "");
}
}  // namespace
