// The frame call's composition: 2D and sprites over the current picture, present, then the next 3D picture.
#include "platform/sdl/gl_renderer.h"

#include <cstdio>
#include <string>

#include <epoxy/gl.h>

#include "platform/core/device.h"
#include "platform/sdl/gl_meshes.h"
#include "platform/sdl/gl_overlay.h"
#include "platform/sdl/gl_scene.h"
#include "platform/sdl/gl_target.h"
#include "platform/sdl/gl_textures.h"
#include "platform/sdl/screenshot_file.h"
#include "platform/sdl/sdl_harness.h"
#include "platform/sdl/sdl_switches.h"
#include "platform/sdl/ttf_text.h"

namespace {
bool ready = false;
SDL_Window* presentWindow = nullptr;  // the window of the context the resources live in
bool capturing = false;
std::vector<std::uint8_t> presented;

// The screenshot the environment asks for: waiting for its frame call until it is written or has
// failed, then no frame is read back for it again.
enum class ScreenshotState { kWaiting, kWritten, kFailed };
ScreenshotState screenshot = ScreenshotState::kWaiting;

// Development aid: KESTROVAN_SCREENSHOT=file.png writes the picture of frame call
// KESTROVAN_SCREENSHOT_FRAME (default 300) as a PNG. The path, when this frame call is the one.
const char* ScreenshotAskedFor(std::uint64_t frame) {
  const char* file = ScreenshotFile();
  if (screenshot != ScreenshotState::kWaiting || file == nullptr)
    return nullptr;
  return ScreenshotFrame() == frame ? file : nullptr;
}
}  // namespace

bool InitGlRenderer(SDL_Window* window) {
  if (ready)
    return true;
  presentWindow = window;
  screenshot = ScreenshotState::kWaiting;
  if (epoxy_gl_version() < 33)
    return false;
  if (!InitCompositionTarget())
    return false;
  InitTextures();
  ready = InitSceneRenderer() && InitOverlayRenderer();
  if (!ready)
    ShutdownGlRenderer();
  return ready;
}

void ShutdownGlRenderer() {
  ShutdownText();
  ShutdownOverlayRenderer();
  ShutdownSceneRenderer();
  ShutdownMeshes();
  ShutdownTextures();
  ShutdownCompositionTarget();
  presented.clear();
  ready = false;
  presentWindow = nullptr;
}

void DevicePresentFrame() {
  if (!ready || presentWindow == nullptr)
    return;
  BindCompositionTarget();
  DrawFrameCommands();
  DrawSprites();
  if (capturing)
    presented = ReadCompositionTarget();
  if (const char* file = ScreenshotAskedFor(Engine().frameCount); file != nullptr) {
    const bool written =
        WriteScreenshotFile(file, capturing ? presented : ReadCompositionTarget(), kScreenWidth, kScreenHeight);
    screenshot = written ? ScreenshotState::kWritten : ScreenshotState::kFailed;
  }
  PresentCompositionTarget(presentWindow);
  RenderScene();
  // Hands the next picture's 3D pass to the driver now, so that a software renderer draws it
  // while the game runs its frame, not when the picture is presented.
  glFlush();
  SweepTextures();
  SweepObjectMeshes();
}

void CapturePresentedPictures(bool on) {
  capturing = on;
  if (!on)
    presented.clear();
}

const std::vector<std::uint8_t>& LastPresentedPicture() {
  return presented;
}

bool DeviceScreenshotFailed() {
  return screenshot == ScreenshotState::kFailed;
}
