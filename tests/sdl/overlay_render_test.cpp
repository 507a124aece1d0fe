// The 2D layer through the SDL back end: sprites, draw order, pastes, the locked surface and text.
#include <cstring>

#include "platform/sdl/ttf_text.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
constexpr int kPanel = 20;
constexpr int kDigit = 30;
constexpr int kRedPicture = 1;
constexpr int kBluePicture = 2;

using OverlayRender = SdlBackEndTest;

TEST_F(OverlayRender, ASpriteIsDrawnOverTheThreeDView) {
  PutSolidImage(kRedPicture, 4, 4, kRed);
  PutSolidImage(kBluePicture, 20, 20, kBlue);
  BuildFlatObject(1, 3000.0f, 3000.0f);
  ApplyImageToObject(1, kRedPicture);
  SetObjectLighting(1, kLightingOff);
  PlaceSprite(1, 290, 290, kBluePicture);
  ShowTwoFrames();
  EXPECT_TRUE(Near(Presented(300, 300), kBlue));
  EXPECT_TRUE(Near(Presented(250, 250), kRed));
}

TEST_F(OverlayRender, SpritesDrawByOrderThenCreation) {
  PutSolidImage(kRedPicture, 20, 20, kRed);
  PutSolidImage(kBluePicture, 20, 20, kBlue);
  PlaceSprite(5, 100, 100, kRedPicture);   // created first
  PlaceSprite(2, 100, 100, kBluePicture);  // created later: on top at equal order
  ShowFrame();
  EXPECT_TRUE(Near(Presented(110, 110), kBlue));
  SetSpriteDrawOrder(5, 1);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(110, 110), kRed)) << "a higher order is drawn later";
  SetSpriteDrawOrder(5, 0);
  PlaceSprite(5, 100, 100, kRedPicture);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(110, 110), kBlue)) << "moving a sprite keeps its place in the order";
}

TEST_F(OverlayRender, SpriteHandleScaleAlphaTintAndHiding) {
  PutSolidImage(kRedPicture, 20, 20, kWhite);
  PlaceSprite(1, 400, 300, kRedPicture);
  SetSpriteHandle(1, 10, 10);
  ScaleSpriteUniform(1, 200.0f);
  SetSpriteTint(1, MakeOpaqueColour(255, 0, 0));
  ShowFrame();
  EXPECT_TRUE(Near(Presented(400 - 18, 300 - 18), kRed)) << "handle centred, twice the size";
  EXPECT_TRUE(Near(Presented(400 - 22, 300), kBlack));
  SetSpriteAlphaValue(1, 128);
  PutSolidImage(kBluePicture, kScreenWidth, kScreenHeight, kBlue);
  DrawImageAt(kBluePicture, 0, 0);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(400, 300), (Rgba{128, 0, 127, 255}))) << Presented(400, 300);
  HideSpriteNumber(1);
  DrawImageAt(kBluePicture, 0, 0);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(400, 300), kBlue));
  ShowSpriteNumber(1);
  StretchSpriteXY(1, 100, 0);
  DrawImageAt(kBluePicture, 0, 0);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(400, 300), kBlue)) << "stretched to height 0: invisible";
}

TEST_F(OverlayRender, SpriteTurnsAboutItsHandle) {
  // A 40 by 4 bar turned 90 degrees about its left end stands vertically.
  PutSolidImage(kRedPicture, 40, 4, kRed);
  PlaceSprite(1, 400, 300, kRedPicture);
  SetSpriteHandle(1, 0, 2);
  SetSpriteAngle(1, 90.0f);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(400, 330), kRed)) << Presented(400, 330);
  EXPECT_TRUE(Near(Presented(430, 300), kBlack));
}

TEST_F(OverlayRender, KeyedPastesLeaveKeyedPixelsOutAndOpaquePastesDoNot) {
  PutSolidImage(kBluePicture, 100, 100, kBlue);
  std::vector<Rgba> pixels;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x)
      pixels.push_back(x < 5 ? kClear : kRed);
  }
  PutImage(kDigit, 10, 10, pixels);
  DrawImageAt(kBluePicture, 600, 0);
  DrawImageAtKeyed(kDigit, 610, 10, kPasteKeyed);
  DrawImageAt(kDigit, 610, 50);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(612, 15), kBlue)) << "keyed pixel left out";
  EXPECT_TRUE(Near(Presented(617, 15), kRed));
  EXPECT_TRUE(Near(Presented(612, 55), kBlack)) << "an opaque paste copies every pixel";
  EXPECT_TRUE(Near(Presented(617, 55), kRed));
}

TEST_F(OverlayRender, LockedSurfaceDotsLayerBetweenThePastesOfTheFrame) {
  PutSolidImage(kPanel, 200, 600, kBlue);
  PutSolidImage(kDigit, 20, 20, kGreen);
  DrawImageAt(kPanel, 600, 0);
  LockDrawingSurface();
  std::uint8_t* pixels = GetLockedPixels();
  int pitch = GetLockedPitch();
  ASSERT_NE(pixels, nullptr);
  ASSERT_GT(pitch, kScreenWidth * 4);
  std::uint32_t white = MakeOpaqueColour(255, 255, 255);
  std::uint32_t red = MakeOpaqueColour(255, 0, 0);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      std::memcpy(pixels + (258 + row) * pitch + (610 + column) * 4, &white, 4);
      std::memcpy(pixels + (300 + row) * pitch + (700 + column) * 4, &red, 4);
    }
  }
  UnlockDrawingSurface();
  DrawImageAtKeyed(kDigit, 695, 295, kPasteKeyed);  // the lamp goes over the radar
  ShowFrame();
  EXPECT_TRUE(Near(Presented(613, 261), kWhite));
  EXPECT_TRUE(Near(Presented(620, 261), kBlue)) << "words left 0 are transparent";
  EXPECT_TRUE(Near(Presented(703, 303), kGreen)) << "a later paste covers the dots";
}

// A lone dot, at an edge or at an odd or even column, is composited in a frame of its own.
TEST_F(OverlayRender, ALoneSurfaceDotAnywhereIsComposited) {
  PutSolidImage(kPanel, kScreenWidth, kScreenHeight, kBlue);
  const std::uint32_t white = MakeOpaqueColour(255, 255, 255);
  const struct { int x, y; } dots[] = {{0, 0}, {799, 599}, {799, 0}, {0, 599}, {401, 300}, {402, 301}};
  for (const auto& dot : dots) {
    DrawImageAt(kPanel, 0, 0);
    LockDrawingSurface();
    std::uint8_t* pixels = GetLockedPixels();
    ASSERT_NE(pixels, nullptr);
    std::memcpy(pixels + dot.y * GetLockedPitch() + dot.x * 4, &white, 4);
    UnlockDrawingSurface();
    ShowFrame();
    EXPECT_TRUE(Near(Presented(dot.x, dot.y), kWhite)) << dot.x << ", " << dot.y;
  }
}

TEST_F(OverlayRender, PrintedTextHasInkAtThePrintPosition) {
  if (FontFilePath().empty())
    GTEST_SKIP() << "no font installed";
  SetTextPointSize(24);
  SetPrintPosition(0, 0);
  PrintLine("FPS=  66 Pause");
  ShowFrame();
  auto inkIn = [](int left, int top, int right, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x)
        ink += Presented(x, y).r > 128 ? 1 : 0;
    }
    return ink;
  };
  EXPECT_GT(inkIn(0, 0, 200, 32), 50);
  EXPECT_EQ(inkIn(0, 40, 200, 100), 0);
  SetPrintPosition(300, 200);
  PrintLine("Pause");
  PrintLine("");
  ShowFrame();
  EXPECT_GT(inkIn(300, 200, 400, 232), 20);
}
}  // namespace
