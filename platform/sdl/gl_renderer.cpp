// The frame call's composition: 2D and sprites over the current picture, present, then the next 3D picture.
#include "platform/sdl/gl_renderer.h"

#include <cstdio>
#include <string>

#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include "platform/core/device.h"
#include "platform/sdl/gl_meshes.h"
#include "platform/sdl/gl_overlay.h"
#include "platform/sdl/gl_scene.h"
#include "platform/sdl/gl_target.h"
#include "platform/sdl/gl_textures.h"
#include "platform/sdl/sdl_harness.h"
#include "platform/sdl/sdl_switches.h"
#include "platform/sdl/ttf_text.h"

namespace {
constexpr int kBytesPerPixel = 4;

bool ready = false;
SDL_Window* presentWindow = nullptr;  // the window of the context the resources live in
bool capturing = false;
std::vector<std::uint8_t> presented;

// Development aid: KESTROVAN_SCREENSHOT=file.png writes the picture of frame call
// KESTROVAN_SCREENSHOT_FRAME (default 300) as a PNG.
void WriteScreenshotWhenAsked(std::uint64_t frame, const std::vector<std::uint8_t>& picture) {
  const char* file = ScreenshotFile();
  if (file == nullptr || ScreenshotFrame() != frame)
    return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.data()), kScreenWidth, kScreenHeight, 32,
                                         kScreenWidth * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr)
    return;
  if (IMG_SavePNG(surface, file) != 0)
    std::fprintf(stderr, "screenshot %s: %s\n", file, IMG_GetError());
  SDL_FreeSurface(surface);
}
}  // namespace

bool InitGlRenderer(SDL_Window* window) {
  if (ready)
    return true;
  presentWindow = window;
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
  if (capturing || ScreenshotFile() != nullptr) {
    presented = ReadCompositionTarget();
    WriteScreenshotWhenAsked(Engine().frameCount, presented);
  }
  PresentCompositionTarget(presentWindow);
  RenderScene();
  // Hands the next picture's 3D pass to the driver now, so that a software renderer draws it
  // while the game runs its frame, not when the picture is presented.
  glFlush();
  SweepImageTextures();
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
