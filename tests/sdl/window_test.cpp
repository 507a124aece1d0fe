// The window as the engine's window operations set it: caption, size, full screen, pointer, modes.
#include <SDL2/SDL.h>

#include "platform/sdl/sdl_window.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
using Window = SdlBackEndTest;

TEST_F(Window, CaptionSizeAndPointerFollowTheOperations) {
  SDL_Window* window = SdlMainWindow();
  ASSERT_NE(window, nullptr);
  SetWindowCaption("Kestrovan体験版");
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Kestrovan体験版");
  SetWindowClientSize(640, 480);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  HideMousePointer();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

// Every size the engine gives the window is centred on the display, as the first one was.
TEST_F(Window, EachNewSizeIsCentredOnTheDisplay) {
  SDL_Window* window = SdlMainWindow();
  ASSERT_NE(window, nullptr);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display), 0) << SDL_GetError();
  const struct {
    int width;
    int height;
  } sizes[] = {{640, 480}, {800, 600}, {320, 200}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.width);
    SetWindowClientSize(size.width, size.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, display.x + (display.w - size.width) / 2);
    EXPECT_EQ(y, display.y + (display.h - size.height) / 2);
  }
}

TEST_F(Window, FullScreenIsTheDesktopUnlessAWindowIsAskedFor) {
  SDL_Window* window = SdlMainWindow();
  ASSERT_NE(window, nullptr);
  unsetenv("KESTROVAN_WINDOWED");
  SwitchToFullScreen();
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  setenv("KESTROVAN_WINDOWED", "1", 1);
  SetWindowClientSize(kScreenWidth, kScreenHeight);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  unsetenv("KESTROVAN_WINDOWED");
  // The picture is composed at 800 by 600 whatever the window's size.
  PutSolidImage(1, 10, 10, kRed);
  DrawImageAt(1, 790, 590);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(795, 595), kRed));
}

TEST_F(Window, The800By600By32ModeIsAvailableAndOtherDepthsAreNot) {
  EXPECT_TRUE(IsDisplayModeAvailable(kScreenWidth, kScreenHeight, kScreenDepth));
  EXPECT_FALSE(IsDisplayModeAvailable(800, 600, 16));
  EXPECT_FALSE(IsDisplayModeAvailable(0, 600, 32));
  EXPECT_EQ(GetDisplayDepth(), 32);
}
}  // namespace
