// The screenshot KESTROVAN_SCREENSHOT asks for: the frame call's picture saved whole and once, or
// refused and remembered for the program's ending status.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/decoders/image_file.h"
#include "tests/sdl/sdl_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test draws through the inherited back end, sets the two environment variables and then
// counts calls to ShowFrame, since the save happens inside a frame call. The outcome is read from
// the file on disk, from stderr and from ScreenshotFailed.
class ScreenshotTest : public SdlBackEndTest {
 protected:
  void TearDown() override {
    // The environment belongs to the whole process, so a leftover request would reach the next
    // test's frames.
    unsetenv("KESTROVAN_SCREENSHOT");
    unsetenv("KESTROVAN_SCREENSHOT_FRAME");
    SdlBackEndTest::TearDown();
  }

  // The screenshot is asked of the frame call `callsFromNow` calls after the next one.
  static void AskForScreenshot(const fs::path& file, int callsFromNow) {
    setenv("KESTROVAN_SCREENSHOT", file.c_str(), 1);
    // With frameCount at 7 and callsFromNow 1 this sets 8: the next ShowFrame passes and the one
    // after saves.
    setenv("KESTROVAN_SCREENSHOT_FRAME", std::to_string(Engine().frameCount + callsFromNow).c_str(), 1);
  }
};

TEST_F(ScreenshotTest, TheAskedFrameCallIsSavedWholeOverALongerFileAndOnlyOnce) {
  const fs::path shot = fs::temp_directory_path() / ("kestrovan_shot_" + std::to_string(::getpid()) + ".png");
  // Longer than the raw 800 by 600 RGBA picture (1,920,000 bytes), so a leftover tail would show
  // in the size.
  const std::string longer(3'000'000, 'x');
  std::ofstream(shot, std::ios::binary) << longer;
  PutSolidImage(1, 64, 32, {200, 40, 90, 255});
  PlaceSprite(1, 100, 50, 1);
  AskForScreenshot(shot, 1);
  ShowFrame();
  EXPECT_EQ(fs::file_size(shot), longer.size()) << "not the frame call asked for";
  ShowFrame();
  ASSERT_LT(fs::file_size(shot), longer.size());
  DecodedImage saved;
  ASSERT_TRUE(DecodeImageFile(shot, saved));
  EXPECT_EQ(saved.width, kScreenWidth);
  EXPECT_EQ(saved.height, kScreenHeight);
  EXPECT_EQ(saved.rgba, LastPresentedPicture());
  EXPECT_TRUE(Near(Presented(110, 60), {200, 40, 90, 255}));
  EXPECT_FALSE(ScreenshotFailed());

  fs::remove(shot);
  // Asks for the very next call, so only the earlier save can keep the file from reappearing.
  AskForScreenshot(shot, 0);
  ShowFrame();
  EXPECT_FALSE(fs::exists(shot)) << "a screenshot is taken once";
}

TEST_F(ScreenshotTest, ARefusedScreenshotIsNamedOnceAndRemembered) {
  AskForScreenshot("/dev/full", 0);
  testing::internal::CaptureStderr();
  ShowFrame();
  AskForScreenshot("/dev/full", 0);
  ShowFrame();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "screenshot \"/dev/full\": not a regular file\n");
  EXPECT_TRUE(ScreenshotFailed());
  // TearDown shuts down again, so the call has to bear repeating.
  ShutdownSdlBackEnd();
  EXPECT_TRUE(ScreenshotFailed()) << "still known when the game has ended";
}

}  // namespace
