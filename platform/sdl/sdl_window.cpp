// The SDL window with its OpenGL 3.3 core context: opening it and applying the engine's window state.
#include "platform/sdl/sdl_window.h"

#include <cstdio>
#include <string>

#include "platform/core/device.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/render_threads.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_switches.h"

namespace {
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr int kDepthBits = 24;
constexpr int kFallbackWidth = 640;
constexpr int kFallbackHeight = 480;
constexpr int kLargestSide = 16384;

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool rendererReady = false;
int appliedWidth = 0;  // the windowed client size last applied; 0 before any and after full screen
int appliedHeight = 0;

int OrFallback(int value, int fallback) {
  return value > 0 ? value : fallback;
}

// Desktop full screen, the window covering its display's bounds. The window takes those bounds
// itself before full screen is asked for, since only a window manager carries that request out:
// without one, the window would stay at its windowed size.
void CoverDisplay() {
  constexpr Uint32 kDesktop = SDL_WINDOW_FULLSCREEN_DESKTOP;
  if ((SDL_GetWindowFlags(window) & kDesktop) != kDesktop) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) == 0) {
      SDL_SetWindowPosition(window, bounds.x, bounds.y);
      SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
  }
  SDL_SetWindowFullscreen(window, kDesktop);
  appliedWidth = appliedHeight = 0;  // a window after it is centred again
}

void ApplyState(const WindowState& state) {
  if (window == nullptr)
    return;
  SDL_SetWindowTitle(window, state.caption.c_str());
  SDL_SetWindowBordered(window, state.border || state.captionBar ? SDL_TRUE : SDL_FALSE);
  bool fullScreen = state.fullScreen && !WindowedModeRequested();
  if (fullScreen) {
    CoverDisplay();
  } else {
    SDL_SetWindowFullscreen(window, 0);
    int width = OrFallback(state.clientWidth, kFallbackWidth);
    int height = OrFallback(state.clientHeight, kFallbackHeight);
    SDL_SetWindowSize(window, width, height);
    // A new size is centred again (without a window manager nobody else places the window); the
    // same size leaves a window the player moved where it is.
    if (width != appliedWidth || height != appliedHeight) {
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      appliedWidth = width;
      appliedHeight = height;
    }
  }
  SDL_ShowCursor(state.pointerHidden ? SDL_DISABLE : SDL_ENABLE);
}

// One line for a start-up that found no display to open the window on.
void ReportNoDisplay() {
  std::string tried;
  for (const std::string& driver : SdlVideoDriversTried())
    tried += (tried.empty() ? "" : ", ") + driver;
  if (tried.empty()) {
    std::fprintf(stderr, "kestrovan: no display found (no video driver that shows a picture on a display)\n");
  } else {
    std::fprintf(stderr, "kestrovan: no display found (video drivers tried: %s)\n", tried.c_str());
  }
}

void CloseWindow() {
  if (context != nullptr)
    SDL_GL_DeleteContext(context);
  context = nullptr;
  if (window != nullptr)
    SDL_DestroyWindow(window);
  window = nullptr;
}
}  // namespace

SDL_Window* SdlMainWindow() {
  return window;
}

bool WindowedModeRequested() {
  return SwitchOn(kWindowedSwitch);
}

bool DeviceOpenWindow() {
  if (window != nullptr && rendererReady)
    return true;
  if (window != nullptr) {
    SDL_GL_MakeCurrent(window, context);
    rendererReady = InitGlRenderer(window);
    if (rendererReady)
      ApplyState(Engine().window);
    return rendererReady;
  }
  ChooseSoftwareRenderThreads();
  if (!EnsureSdlVideo()) {
    ReportNoDisplay();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
  const WindowState& state = Engine().window;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window = SDL_CreateWindow(state.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            OrFallback(state.clientWidth, kFallbackWidth),
                            OrFallback(state.clientHeight, kFallbackHeight), flags);
  if (window == nullptr) {
    std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
    return false;
  }
  context = SDL_GL_CreateContext(window);
  rendererReady = context != nullptr && InitGlRenderer(window);
  if (!rendererReady) {
    std::fprintf(stderr, "OpenGL %d.%d core context: %s\n", kGlMajor, kGlMinor, SDL_GetError());
    CloseWindow();
    return false;
  }
  // The frame call paces itself; presenting must not wait for the display on top of it.
  SDL_GL_SetSwapInterval(0);
  ApplyState(state);
  return true;
}

void DeviceApplyWindow() {
  if (window == nullptr || !rendererReady)
    return;
  ApplyState(Engine().window);
}

bool DeviceWindowOpen() {
  PumpSdlEvents();
  return window != nullptr && rendererReady && !SdlWindowClosed();
}

bool DeviceDisplayModeAvailable(int width, int height, int depth) {
  // The picture is composed at its own size and scaled to the window or the desktop, so every
  // sensible size is available at 32 bits whenever a display exists.
  if (depth != kScreenDepth || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
    return false;
  }
  return EnsureSdlVideo() && SDL_GetNumVideoDisplays() > 0;
}

void ReleaseSdlWindow() {
  if (rendererReady)
    ShutdownGlRenderer();
  rendererReady = false;
  appliedWidth = appliedHeight = 0;
}
