// How the 800 by 600 picture fits a window or desktop of any size.
#include <gtest/gtest.h>

#include "platform/sdl/gl_target.h"

namespace {
TEST(Letterbox, FitsAtFourByThreeCentredWithBars) {
  struct Case {
    int width, height;
    LetterboxRect expected;
  };
  // At 1920 by 1080 the height limits: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 = 240
  // each side. At 800 by 800 the width limits, with bars of 100. One pixel of width gives height
  // 0, and an empty or negative size an empty rectangle.
  const Case cases[] = {
      {800, 600, {0, 0, 800, 600}},   {1024, 768, {0, 0, 1024, 768}}, {1920, 1080, {240, 0, 1440, 1080}},
      {800, 800, {0, 100, 800, 600}}, {640, 480, {0, 0, 640, 480}},   {1, 1, {0, 0, 1, 0}},
      {0, 0, {0, 0, 0, 0}},           {-5, 600, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    LetterboxRect r = FitPicture(c.width, c.height);
    EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(r.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(r.height, c.expected.height) << c.width << "x" << c.height;
  }
}
}  // namespace
