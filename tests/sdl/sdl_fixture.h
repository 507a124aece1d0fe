// A started SDL back end under the offscreen video and dummy audio drivers, with picture read-back.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/sdl/sdl_harness.h"

// Starts the engine afresh for each test with a fixed camera and view, then lets the test put
// images straight into the engine's table, show frames and read pixels back as Rgba. PutImage
// feeds the state that ShowFrame draws from, and Presented reads what the last frame call left.
// Colours are compared through Near, because rendered values vary a little between drivers.
struct Rgba {
  int r = 0;
  int g = 0;
  int b = 0;
  int a = 0;
};

inline constexpr int kChannelTolerance = 24;  // Mesa builds differ in rounding and filtering
inline constexpr int kViewSize = 600;

class SdlBackEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ResetEngineState();
    LinkEngineModules();
    StartEngine(kStartWindowed, kScreenWidth, kScreenHeight, kScreenDepth, nullptr, "test");
    // The skip returns from SetUp and the test body is not run, but TearDown still is, so shutdown
    // also follows a failed start.
    if (Engine().errorWord == kErrorDeviceFailure)
      GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    SetFrameRateLimit(0);
    DisableBackdropClear();
    MoveCameraTo(0.0f, -155.0f, -270.0f);
    AimCameraAt(0.0f, 0.0f, 0.0f);
    SetFieldOfView(30.0f);
    SetViewRectangle(0, 0, kViewSize, kViewSize);
    SetViewAspect(1.0f);
    CapturePresentedPictures(true);
  }

  void TearDown() override {
    ShutdownSdlBackEnd();
    ResetEngineState();
  }

  // The pixel of the picture the last frame call presented.
  static Rgba Presented(int x, int y) {
    const std::vector<std::uint8_t>& picture = LastPresentedPicture();
    // Four bytes a pixel, rows from the top: (110, 60) at width 800 starts at byte 192440.
    std::size_t at = (static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)) * 4;
    // Before a picture exists, or past its end, the answer is all zeros. Only the buffer's end is
    // checked: x must stay below kScreenWidth, or the next row is read.
    if (at + 3 >= picture.size())
      return {};
    return {picture[at], picture[at + 1], picture[at + 2], picture[at + 3]};
  }

  // Puts a decoded picture under an image number, as a load would.
  static void PutImage(int image, int width, int height, const std::vector<Rgba>& pixels, bool exact = true) {
    auto decoded = std::make_shared<DecodedImage>();
    decoded->width = width;
    decoded->height = height;
    for (int i = 0; i < width * height; ++i) {
      // The list repeats until the image is full, so one colour makes a solid image and two make
      // stripes or a chequer. It must not be empty, as the remainder divides by its size.
      const Rgba& p = pixels[static_cast<std::size_t>(i) % pixels.size()];
      decoded->rgba.insert(decoded->rgba.end(), {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                                 static_cast<std::uint8_t>(p.b), static_cast<std::uint8_t>(p.a)});
    }
    ImageRecord record;
    record.mode = exact ? ImageMode::kExact : ImageMode::kMipMapped;
    record.pixels = std::move(decoded);
    // Each put takes a new serial, so a picture replaced under the same number can be told from
    // the old one.
    record.serial = Engine().nextSerial++;
    Engine().images[static_cast<std::size_t>(image)] = std::move(record);
  }

  static void PutSolidImage(int image, int width, int height, Rgba colour) { PutImage(image, width, height, {colour}); }

  // Two frame calls: the 3D picture of the state now is presented by the second.
  static void ShowTwoFrames() {
    ShowFrame();
    ShowFrame();
  }
};

// Alpha is not compared. The tolerance is inclusive: an expected 200 accepts 176 to 224.
inline bool Near(Rgba actual, Rgba expected) {
  return std::abs(actual.r - expected.r) <= kChannelTolerance && std::abs(actual.g - expected.g) <= kChannelTolerance &&
         std::abs(actual.b - expected.b) <= kChannelTolerance;
}

inline std::ostream& operator<<(std::ostream& out, Rgba c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
// Near cannot tell this from kBlack, since they differ only in alpha.
inline constexpr Rgba kClear{0, 0, 0, 0};
