// Core, frame call, clock, window and display operations.
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/core/animation_step.h"
#include "platform/core/device.h"
#include "platform/core/engine_errors.h"
#include "platform/core/frame_pacing.h"
#include "platform/core/particle_update.h"
#include "platform/engine.h"

namespace {
constexpr std::size_t kCoreBlockSize = 4096;
std::array<std::uint8_t, kCoreBlockSize> coreBlock{};

// Counts every change in the serial but calls the device only after StartEngine. Settings made
// earlier just wait in the window state, which DeviceOpenWindow reads when it opens the window.
void WindowChanged() {
  EngineState& engine = Engine();
  ++engine.window.serial;
  if (engine.window.started)
    DeviceApplyWindow();
}

// Ends the frame's 2D record: the surface, pastes and text of this frame are over.
void StartEmptyFrame(EngineState& engine) {
  // A fresh log drops the draws, audio events, errors and debug lines together, so whatever needs
  // them must read them before this point.
  engine.frame = FrameLog{};
  if (engine.surface.written) {
    std::memset(engine.surface.bytes.data(), 0, engine.surface.bytes.size());
    engine.surface.written = false;
  }
}
}  // namespace

void* GetEngineCoreBlock() {
  return coreBlock.data();
}

// Zeroes the block in place: pointers from GetEngineCoreBlock stay valid, but anything written
// through them is lost.
void LinkEngineModules() {
  coreBlock.fill(0);
}

// The pointer is borrowed and LeaveEngineError writes through it on each error, so the int must
// outlive its registration. Null ends the copying.
void SetEngineErrorRecord(int* errorWord) {
  Engine().errorRecord = errorWord;
}

void StartEngine(int, int width, int height, int depth, void*, const char* caption) {
  EngineState& engine = Engine();
  engine.window.clientWidth = width;
  engine.window.clientHeight = height;
  engine.window.displayDepth = depth;
  engine.window.caption = caption != nullptr ? caption : "";
  engine.window.started = true;
  ++engine.window.serial;
  if (!DeviceOpenWindow())
    LeaveEngineError(kErrorDeviceFailure);
}

void SelectManualRefresh() {
  Engine().refresh = RefreshMode::kManual;
}

void SelectAutoRefresh() {
  Engine().refresh = RefreshMode::kAuto;
}

void SetFrameRateLimit(int rate) {
  Engine().frameRate = rate;
}

void DisableBackdropClear() {
  Engine().backdropClear = false;
}

void DisableAutoFraming() {
  Engine().autoFraming = false;
}

void ShowFrame() {
  EngineState& engine = Engine();
  // The first frame has no predecessor to be paced against and is shown without a wait.
  if (engine.anyFrameShown)
    DeviceWaitUntil(engine.lastFrameMs + FramePeriodMs(engine.frameRate));
  // Read after the wait, so the next deadline counts from when this frame really began. With a 16
  // ms period, a frame due at 1016 that starts at 1030 makes the next one due at 1046, with no
  // rush to catch up.
  std::uint32_t now = DeviceClockMs();
  CountFrameForRate(engine, now);
  engine.anyFrameShown = true;
  engine.lastFrameMs = now;

  // A surface still locked is unlocked here because unlocking is what queues its draw command, and
  // that must be in the list before DevicePresentFrame reads it.
  if (engine.surface.locked)
    UnlockDrawingSurface();
  DevicePresentFrame();
  ++engine.frameCount;

  // Stepping follows presenting, so a frame number set by JumpObjectToFrame is used for rendering
  // once before the animation moves it on.
  for (std::optional<ObjectRecord>& object : engine.objects) {
    if (object)
      StepAnimation(object->animation);
  }
  for (std::optional<EmitterRecord>& emitter : engine.emitters) {
    if (emitter && emitter->shown)
      UpdateParticleEmitter(*emitter);
  }
  StartEmptyFrame(engine);
}

void WaitMilliseconds(int ms) {
  // Negative waits must stop here: cast to unsigned, -1 would become 4294967295 ms. The sum below
  // may wrap at 2^32, which DeviceWaitUntil allows for.
  if (ms <= 0)
    return;
  DeviceWaitUntil(DeviceClockMs() + static_cast<std::uint32_t>(ms));
}

std::uint32_t MillisecondClock() {
  // Polling first keeps window messages moving in a game loop that does nothing but watch the
  // clock.
  DeviceBusyPoll();
  return DeviceClockMs();
}

int GetMeasuredFrameRate() {
  return Engine().measuredFrameRate;
}

int IsWindowOpen() {
  DeviceBusyPoll();
  return DeviceWindowOpen() ? 1 : 0;
}

bool ScreenshotFailed() {
  return DeviceScreenshotFailed();
}

bool IsDisplayModeAvailable(int width, int height, int depth) {
  return DeviceDisplayModeAvailable(width, height, depth);
}

void ChangeDisplayMode(int width, int height, int depth) {
  // Checked before anything is stored, so a refused mode leaves the current display settings as
  // they were.
  if (!DeviceDisplayModeAvailable(width, height, depth)) {
    LeaveEngineError(kErrorBadArgument);
    return;
  }
  EngineState& engine = Engine();
  engine.window.displayWidth = width;
  engine.window.displayHeight = height;
  engine.window.displayDepth = depth;
  WindowChanged();
}

void SetWindowClientSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    LeaveEngineError(kErrorBadArgument);
    return;
  }
  EngineState& engine = Engine();
  engine.window.clientWidth = width;
  engine.window.clientHeight = height;
  WindowChanged();
}

void SetWindowFrameStyle(int border, int caption, int icon) {
  EngineState& engine = Engine();
  engine.window.border = border != 0;
  engine.window.captionBar = caption != 0;
  engine.window.icon = icon != 0;
  WindowChanged();
}

void SetWindowCaption(const char* caption) {
  Engine().window.caption = caption != nullptr ? caption : "";
  WindowChanged();
}

void SwitchToFullScreen() {
  Engine().window.fullScreen = true;
  WindowChanged();
}

void HideMousePointer() {
  Engine().window.pointerHidden = true;
  WindowChanged();
}

int GetDisplayDepth() {
  return kScreenDepth;
}
