// The window as the engine's window operations set it: caption, size, full screen, pointer, modes.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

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

// Full screen covers the display's bounds; a window asked for after it is centred again.
TEST_F(Window, FullScreenIsTheDesktopUnlessAWindowIsAskedFor) {
  SDL_Window* window = SdlMainWindow();
  ASSERT_NE(window, nullptr);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display), 0) << SDL_GetError();
  SetWindowClientSize(kScreenWidth, kScreenHeight);
  unsetenv("KESTROVAN_WINDOWED");
  SwitchToFullScreen();
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  int x = -1, y = -1, width = 0, height = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(x, display.x);
  EXPECT_EQ(y, display.y);
  EXPECT_EQ(width, display.w);
  EXPECT_EQ(height, display.h);
  setenv("KESTROVAN_WINDOWED", "1", 1);
  SetWindowClientSize(kScreenWidth, kScreenHeight);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, kScreenWidth);
  EXPECT_EQ(height, kScreenHeight);
  EXPECT_EQ(x, display.x + (display.w - kScreenWidth) / 2);
  EXPECT_EQ(y, display.y + (display.h - kScreenHeight) / 2);
  unsetenv("KESTROVAN_WINDOWED");
  // The picture is composed at 800 by 600 whatever the window's size.
  PutSolidImage(1, 10, 10, kRed);
  DrawImageAt(1, 790, 590);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(795, 595), kRed));
}

// The window's drawable as RGBA8 rows from the bottom, as the last frame call presented it.
std::vector<std::uint8_t> ReadWindowPixels(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  GLint readBinding = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
  return pixels;
}

// Gives the window a client area of `width` by `height` as a window (not full screen); false when
// its drawable did not take that size.
bool ResizeWindowed(SDL_Window* window, int width, int height) {
  setenv("KESTROVAN_WINDOWED", "1", 1);
  SetWindowClientSize(width, height);
  unsetenv("KESTROVAN_WINDOWED");
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  EXPECT_EQ(drawableWidth, width);
  EXPECT_EQ(drawableHeight, height);
  return drawableWidth == width && drawableHeight == height;
}

TEST_F(Window, AWindowOfAnotherSizeShowsTheComposedPictureScaled) {
  SDL_Window* window = SdlMainWindow();
  ASSERT_NE(window, nullptr);
  constexpr int kWidth = 400;  // half of 800 by 600: no bars
  constexpr int kHeight = 300;
  ASSERT_TRUE(ResizeWindowed(window, kWidth, kHeight));
  // A white sprite at alpha 128 over a blue paste, from (200, 100) to (600, 500).
  PutSolidImage(1, kScreenWidth, kScreenHeight, kBlue);
  PutSolidImage(2, 400, 400, kWhite);
  DrawImageAt(1, 0, 0);
  PlaceSprite(1, 200, 100, 2);
  SetSpriteAlphaValue(1, 128);
  ShowFrame();
  const Rgba composed = Presented(400, 300);
  ASSERT_TRUE(Near(composed, {128, 128, 255, 255})) << composed;
  const std::vector<std::uint8_t> shown = ReadWindowPixels(kWidth, kHeight);
  struct Point {
    int x, y;  // in the 800 by 600 picture, from the top
  };
  for (Point p : {Point{400, 300}, Point{250, 150}, Point{100, 300}, Point{700, 550}}) {
    const Rgba expected = Presented(p.x, p.y);
    const int wx = p.x * kWidth / kScreenWidth;
    const int wy = kHeight - 1 - p.y * kHeight / kScreenHeight;
    const std::size_t at = (static_cast<std::size_t>(wy) * kWidth + static_cast<std::size_t>(wx)) * 4;
    const Rgba actual{shown[at], shown[at + 1], shown[at + 2], shown[at + 3]};
    EXPECT_TRUE(Near(actual, expected)) << "(" << p.x << ", " << p.y << "): window " << actual << ", picture "
                                        << expected;
  }
}

// At the picture's own size the window shows it pixel for pixel, the right way up.
TEST_F(Window, AWindowOfThePictureSizeShowsTheComposedPictureUpright) {
  SDL_Window* window = SdlMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ResizeWindowed(window, kScreenWidth, kScreenHeight));
  PutSolidImage(1, kScreenWidth, kScreenHeight, kBlue);
  PutSolidImage(2, 10, 10, kRed);
  PutSolidImage(3, 10, 10, kWhite);
  DrawImageAt(1, 0, 0);
  DrawImageAt(2, 0, 0);      // the top-left corner
  DrawImageAt(3, 790, 590);  // the bottom-right corner
  ShowFrame();
  const std::vector<std::uint8_t> shown = ReadWindowPixels(kScreenWidth, kScreenHeight);
  int differing = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::size_t at =
          (static_cast<std::size_t>(kScreenHeight - 1 - y) * kScreenWidth + static_cast<std::size_t>(x)) * 4;
      const Rgba picture = Presented(x, y);
      const int expected[3] = {picture.r, picture.g, picture.b};
      for (std::size_t c = 0; c < 3; ++c)
        differing += shown[at + c] != expected[c] ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(Near(Presented(5, 5), kRed));
  EXPECT_TRUE(Near(Presented(795, 595), kWhite));
}

TEST_F(Window, The800By600By32ModeIsAvailableAndOtherDepthsAreNot) {
  EXPECT_TRUE(IsDisplayModeAvailable(kScreenWidth, kScreenHeight, kScreenDepth));
  EXPECT_FALSE(IsDisplayModeAvailable(800, 600, 16));
  EXPECT_FALSE(IsDisplayModeAvailable(0, 600, 32));
  EXPECT_EQ(GetDisplayDepth(), 32);
}
}  // namespace
