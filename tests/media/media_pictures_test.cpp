// What the generated pictures show: lettering that fits its picture, a ground that reads as
// ground when magnified, and story frames that frame the whole screen.
#include <algorithm>
#include <cstdlib>

#include "media_fixture.h"
#include "media_list.h"

namespace {

constexpr std::uint8_t kTransparent = 0;
constexpr int kKeyRed = 255, kKeyGreen = 0, kKeyBlue = 255;

// The picture as the game loads it: after the colour key when its entry says so.
const DecodedImage& Loaded(const PictureEntry& p, int& errorWord) {
  if (p.afterKey) {
    SetTransparentColour(kKeyRed, kKeyGreen, kKeyBlue);
  }
  errorWord = 0;
  if (p.exact) {
    LoadImageFileMode(p.path.c_str(), p.image, kImageModeExact);
  } else {
    LoadImageFile(p.path.c_str(), p.image);
  }
  EXPECT_EQ(errorWord, kErrorNone) << p.path;
  static const DecodedImage kNone;
  if (!ImageExists(p.image)) {
    ADD_FAILURE() << p.path << " did not load";
    return kNone;
  }
  return *Engine().images[static_cast<std::size_t>(p.image)]->pixels;
}

bool Inked(const DecodedImage& image, int x, int y) {
  return image
             .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
                       4 +
                   3] != kTransparent;
}

PictureEntry EntryOf(const std::string& path) {
  for (const PictureEntry& p : Pictures()) {
    if (p.path == path) {
      return p;
    }
  }
  throw std::runtime_error("no such picture " + path);
}

}  // namespace

TEST_F(MediaTest, LetteringStaysClearOfItsPicturesSides) {
  int lettered = 0;
  for (const PictureEntry& p : Pictures()) {
    if (!p.lettered) {
      continue;
    }
    ++lettered;
    SCOPED_TRACE(p.path);
    HarnessReset();
    HarnessSetMediaRoot(kMediaRoot);
    const DecodedImage& image = Loaded(p, errorWord);
    ASSERT_GT(image.width, 2);
    int touching = 0;
    for (int y = 0; y < image.height; ++y) {
      touching += Inked(image, 0, y) + Inked(image, image.width - 1, y);
    }
    EXPECT_EQ(touching, 0);
  }
  EXPECT_GT(lettered, 0);
}

TEST_F(MediaTest, TheGroundHoldsNoBrightOrPinkSpeckThatCouldPassForABullet) {
  // The field magnifies the ground about twelve times: a pixel that stands out from its
  // neighbourhood becomes a blurred square the size of a bullet.
  constexpr int kBrightest = 200;            // no channel reaches the bullets' brightness
  constexpr int kNeighbourhood = 2;          // pixels on each side: a 5 x 5 window
  constexpr float kLargestContrast = 24.0f;  // luminance against the window's mean
  const DecodedImage& ground = Loaded(EntryOf("bg.bmp"), errorWord);
  ASSERT_GT(ground.width, 0);
  const auto at = [&](int x, int y, int channel) {
    const int wx = (x + ground.width) % ground.width, wy = (y + ground.height) % ground.height;
    return static_cast<int>(ground.rgba[(static_cast<std::size_t>(wy) * static_cast<std::size_t>(ground.width) +
                                         static_cast<std::size_t>(wx)) *
                                            4 +
                                        static_cast<std::size_t>(channel)]);
  };
  const auto luminance = [&](int x, int y) {
    return 0.299f * static_cast<float>(at(x, y, 0)) + 0.587f * static_cast<float>(at(x, y, 1)) +
           0.114f * static_cast<float>(at(x, y, 2));
  };
  int bright = 0, pink = 0, specks = 0;
  float largest = 0.0f;
  for (int y = 0; y < ground.height; ++y) {
    for (int x = 0; x < ground.width; ++x) {
      const int r = at(x, y, 0), g = at(x, y, 1), b = at(x, y, 2);
      bright += std::max({r, g, b}) >= kBrightest;
      pink += b > g;
      float sum = 0.0f;
      for (int dy = -kNeighbourhood; dy <= kNeighbourhood; ++dy) {
        for (int dx = -kNeighbourhood; dx <= kNeighbourhood; ++dx) {
          sum += luminance(x + dx, y + dy);
        }
      }
      constexpr float kWindow = (2 * kNeighbourhood + 1) * (2 * kNeighbourhood + 1);
      const float contrast = std::abs(luminance(x, y) - sum / kWindow);
      largest = std::max(largest, contrast);
      specks += contrast > kLargestContrast;
    }
  }
  EXPECT_EQ(bright, 0);
  EXPECT_EQ(pink, 0);
  EXPECT_EQ(specks, 0) << "largest contrast " << largest;
}

TEST_F(MediaTest, StoryFramesFrameTheWholeScreenAndLeaveThePageAndItsLinesInView) {
  // Lines from (80, 384), 37 pixels apart and 34 high, up to 640 wide; the icon turns about
  // points up to (710, 476) with a 20-pixel picture.
  constexpr int kTextLeft = 80, kTextTop = 384, kTextRight = 730, kTextBottom = 500;
  constexpr float kLeastWindow = 0.8f;  // share of the screen the page shows through
  for (int i = 1; i <= 3; ++i) {
    const std::string path = "op\\waku0" + std::to_string(i) + ".png";
    SCOPED_TRACE(path);
    const DecodedImage& frame = Loaded(EntryOf(path), errorWord);
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);
    int openEdge = 0, coveredText = 0, window = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const bool inked = Inked(frame, x, y);
        const bool edge = x == 0 || y == 0 || x == frame.width - 1 || y == frame.height - 1;
        openEdge += edge && !inked;
        coveredText += inked && x >= kTextLeft && x < kTextRight && y >= kTextTop && y < kTextBottom;
        window += !inked;
      }
    }
    EXPECT_EQ(openEdge, 0);
    EXPECT_EQ(coveredText, 0);
    EXPECT_GT(static_cast<float>(window), kLeastWindow * static_cast<float>(frame.width * frame.height));
  }
}
