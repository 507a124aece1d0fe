// The headless device back end: a virtual clock, scripted input and a record of every frame.
#include <algorithm>
#include <cstring>

#include "platform/core/device.h"
#include "platform/core/frame_pacing.h"
#include "platform/core/sprite_order.h"
#include "platform/headless/headless_state.h"

namespace {
constexpr int kPixelsPerProbe = 16;  // pixels tested at once for being all zero
static_assert(kScreenWidth % kPixelsPerProbe == 0);

constexpr int kBitsPerByte = 8;

// The little-endian colour word at p.
std::uint32_t PixelWord(const std::uint8_t* p) {
  std::uint32_t word = 0;
  for (int i = kSurfaceBytesPerPixel - 1; i >= 0; --i)
    word = (word << kBitsPerByte) | p[i];
  return word;
}

constexpr std::size_t kBlockBytes = 4 * sizeof(std::uint64_t);  // read as four words side by side
static_assert(kSurfacePitch % kBlockBytes == 0);

std::uint64_t WordAt(const std::uint8_t* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// True when every byte of the row (its padding too) is 0.
bool RowIsBlank(const std::uint8_t* row) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::uint64_t any0 = 0;
  std::uint64_t any1 = 0;
  std::uint64_t any2 = 0;
  std::uint64_t any3 = 0;
  for (const std::uint8_t* p = row; p < row + kSurfacePitch; p += kBlockBytes) {
    any0 |= WordAt(p);
    any1 |= WordAt(p + kWord);
    any2 |= WordAt(p + 2 * kWord);
    any3 |= WordAt(p + 3 * kWord);
  }
  return (any0 | any1 | any2 | any3) == 0;
}

// Moves every non-zero word of the surface into pixels, row by row, and leaves the surface all 0
// and unwritten: only rows that hold something are listed and cleared.
void TakeWrittenPixels(DrawingSurface& surface, std::vector<SurfacePixel>& pixels) {
  for (int y = 0; y < kScreenHeight; ++y) {
    std::uint8_t* row = surface.bytes.data() + static_cast<std::size_t>(y) * kSurfacePitch;
    if (RowIsBlank(row))
      continue;
    for (int x = 0; x < kScreenWidth; x += kPixelsPerProbe) {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * kSurfaceBytesPerPixel;
      std::uint64_t probe[kPixelsPerProbe * kSurfaceBytesPerPixel / sizeof(std::uint64_t)];
      std::memcpy(probe, p, sizeof probe);
      std::uint64_t any = 0;
      for (std::uint64_t word : probe)
        any |= word;
      if (any == 0)
        continue;
      for (int i = 0; i < kPixelsPerProbe; ++i) {
        std::uint32_t word = PixelWord(p + i * kSurfaceBytesPerPixel);
        if (word != 0)
          pixels.push_back(SurfacePixel{x + i, y, word});
      }
    }
    std::memset(row, 0, kSurfacePitch);
  }
  surface.written = false;
}

// The frame record of what Engine() holds at a frame call; the surface is left cleared.
FrameRecord RecordFrame(EngineState& engine) {
  FrameRecord record;
  record.index = engine.frameCount;
  record.timeMs = ElapsedMs();
  for (int number : SpritesInDrawOrder(engine)) {
    const SpriteRecord& s = *engine.sprites[static_cast<std::size_t>(number)];
    record.sprites.push_back(SpriteDrawn{number, s.image, s.x, s.y, s.shown, s.alpha, s.drawOrder, s.handleX, s.handleY,
                                         s.angle, s.scaleX, s.scaleY, s.tint});
  }
  record.draws = engine.frame.draws;
  if (engine.surface.written)
    TakeWrittenPixels(engine.surface, record.surfacePixels);
  record.audio = engine.frame.audio;
  record.debugLines = engine.frame.debugLines;
  record.errors = engine.frame.errors;
  record.errorWord = engine.errorWord;
  for (const SoundVoice& voice : engine.voices) {
    if (voice.sound != 0 && voice.looped)
      record.loopingSounds.push_back(voice.sound);
  }
  std::sort(record.loopingSounds.begin(), record.loopingSounds.end());
  record.music = engine.musicPlaying;
  return record;
}
}  // namespace

std::uint32_t DeviceClockMs() {
  return Headless().clockMs;
}

void DeviceBusyPoll() {
  HeadlessState& h = Headless();
  if (++h.pollsSinceWait >= h.pollsPerMs) {
    ++h.clockMs;
    h.pollsSinceWait = 0;
  }
}

void DeviceWaitUntil(std::uint32_t deadlineMs) {
  HeadlessState& h = Headless();
  if (!ClockReached(h.clockMs, deadlineMs))
    h.clockMs = deadlineMs;
  h.pollsSinceWait = 0;
}

bool DeviceOpenWindow() {
  return true;
}

void DeviceApplyWindow() {}

// Closed once a scripted close has come or the frame limit is reached; a closed window reads as
// every key and button released and every axis centred, so every wait of the program ends. With a
// frame limit, a wait that makes no frame call for kLongestFramelessWaitMs of virtual time (the
// game waiting for good on a key the script never releases) also closes it, so the limit holds.
bool DeviceWindowOpen() {
  HeadlessState& h = Headless();
  if (h.closeScripted && ElapsedMs() >= h.closeAtMs)
    return false;
  if (h.frameLimit == 0)
    return true;
  if (ElapsedMs() - h.lastFrameMs >= kLongestFramelessWaitMs) {
    h.closeScripted = true;  // closed for good, as by a scripted close
    h.closeAtMs = ElapsedMs();
    return false;
  }
  return Engine().frameCount < h.frameLimit;
}

bool DeviceDisplayModeAvailable(int, int, int) {
  return Headless().displayModeAvailable;
}

bool DeviceKeyDown(int scanCode) {
  if (!DeviceWindowOpen())
    return false;
  const auto& keys = Headless().keys;
  auto found = keys.find(scanCode);
  return found != keys.end() && found->second.At(ElapsedMs()) != 0;
}

int DeviceControllerAxis(int axis) {
  if (!DeviceWindowOpen() || ControllersNow().empty())
    return 0;
  const auto& axes = Headless().axes;
  auto found = axes.find(axis);
  return found != axes.end() ? found->second.At(ElapsedMs()) : 0;
}

bool DeviceControllerButton(int button) {
  if (!DeviceWindowOpen() || ControllersNow().empty())
    return false;
  const auto& buttons = Headless().buttons;
  auto found = buttons.find(button);
  return found != buttons.end() && found->second.At(ElapsedMs()) != 0;
}

std::vector<std::string> DeviceControllerNames() {
  return ControllersNow();
}

void DevicePresentFrame() {
  HeadlessState& h = Headless();
  h.lastFrameMs = ElapsedMs();
  if (h.fixedFrameRate > 0)
    Engine().measuredFrameRate = h.fixedFrameRate;
  h.frames.push_back(RecordFrame(Engine()));
  ++h.framesMade;
  while (h.frames.size() > h.frameHistory)
    h.frames.pop_front();
  if (h.frameCallback && !h.frames.empty()) {
    FrameRecord latest = h.frames.back();  // the callback may reset the harness
    h.frameCallback(latest);
  }
}

bool DeviceLoadSound(int) {
  return true;
}

void DeviceStartVoice(int) {}

void DeviceStopVoice(int) {}

bool DeviceLoadMusic(int) {
  return true;
}

void DevicePlayMusic(int) {}

void DeviceStopMusic(int) {}

void DeviceDebugOutput(const char* text) {
  Headless().debugLines.emplace_back(text);
}

void DeviceMessageStored(const char*, const char*) {}

bool DeviceScreenshotFailed() {
  return false;  // no picture to save
}
