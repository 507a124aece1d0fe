// The 2D layer through the SDL back end: sprites, draw order, pastes, the locked surface and text.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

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
  // Large enough to fill the view with red. The sprite covers 290 to 309 both ways, so 300 is
  // inside it and 250 outside.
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
  // The sprite is placed again at order 0. Had that counted as a new creation, it would now be
  // later than sprite 2 and show red.
  PlaceSprite(5, 100, 100, kRedPicture);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(110, 110), kBlue)) << "moving a sprite keeps its place in the order";
}

TEST_F(OverlayRender, SpriteHandleScaleAlphaTintAndHiding) {
  PutSolidImage(kRedPicture, 20, 20, kWhite);
  PlaceSprite(1, 400, 300, kRedPicture);
  SetSpriteHandle(1, 10, 10);
  // 20 pixels become 40, centred on the handle: the sprite covers 380 to 420 across and 280 to 320
  // down, so 382 is inside and 378 outside. The tint multiplies white to red.
  ScaleSpriteUniform(1, 200.0f);
  SetSpriteTint(1, MakeOpaqueColour(255, 0, 0));
  ShowFrame();
  EXPECT_TRUE(Near(Presented(400 - 18, 300 - 18), kRed)) << "handle centred, twice the size";
  EXPECT_TRUE(Near(Presented(400 - 22, 300), kBlack));
  // At 128 of 255 the red gives 128 and the blue behind it keeps 255 - 128 = 127.
  SetSpriteAlphaValue(1, 128);
  PutSolidImage(kBluePicture, kScreenWidth, kScreenHeight, kBlue);
  // The paste covers the whole screen yet lies under the sprite, whatever the order of the calls.
  DrawImageAt(kBluePicture, 0, 0);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(400, 300), (Rgba{128, 0, 127, 255}))) << Presented(400, 300);
  HideSpriteNumber(1);
  DrawImageAt(kBluePicture, 0, 0);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(400, 300), kBlue));
  ShowSpriteNumber(1);
  // The sprite is shown again first, so what hides it now is its height of 0 percent.
  StretchSpriteXY(1, 100, 0);
  DrawImageAt(kBluePicture, 0, 0);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(400, 300), kBlue)) << "stretched to height 0: invisible";
}

TEST_F(OverlayRender, SpriteTurnsAboutItsHandle) {
  // A 40 by 4 bar turned 90 degrees about its left end stands vertically.
  PutSolidImage(kRedPicture, 40, 4, kRed);
  PlaceSprite(1, 400, 300, kRedPicture);
  // The handle is the middle of the bar's left end. Turned, the bar covers rows 300 to 340 around
  // column 400; unturned it would cover column 430 at row 300, which has to be black.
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
  // The left five columns are clear and the right five red. Pasted at 610, column 612 falls in the
  // clear part and 617 in the red.
  PutImage(kDigit, 10, 10, pixels);
  DrawImageAt(kBluePicture, 600, 0);
  DrawImageAtKeyed(kDigit, 610, 10, kPasteKeyed);
  // The same picture pasted without the key, 40 rows lower: its clear half replaces the blue with
  // black.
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
  // Rows are longer than the visible width, so a pixel's address must use the pitch and not width
  // * 4.
  ASSERT_GT(pitch, kScreenWidth * 4);
  std::uint32_t white = MakeOpaqueColour(255, 255, 255);
  std::uint32_t red = MakeOpaqueColour(255, 0, 0);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      // The white block covers columns 610 to 617 and rows 258 to 265, the red one 700 to 707 and
      // 300 to 307. Copying bytes avoids writing 32-bit words through a byte pointer.
      std::memcpy(pixels + (258 + row) * pitch + (610 + column) * 4, &white, 4);
      std::memcpy(pixels + (300 + row) * pitch + (700 + column) * 4, &red, 4);
    }
  }
  UnlockDrawingSurface();
  DrawImageAtKeyed(kDigit, 695, 295, kPasteKeyed);  // the lamp goes over the radar
  ShowFrame();
  EXPECT_TRUE(Near(Presented(613, 261), kWhite));
  // Column 620 lies just right of the white block, at a word nothing was written to.
  EXPECT_TRUE(Near(Presented(620, 261), kBlue)) << "words left 0 are transparent";
  EXPECT_TRUE(Near(Presented(703, 303), kGreen)) << "a later paste covers the dots";
}

// A lone dot, at an edge or at an odd or even column, is composited in a frame of its own.
TEST_F(OverlayRender, ALoneSurfaceDotAnywhereIsComposited) {
  PutSolidImage(kPanel, kScreenWidth, kScreenHeight, kBlue);
  const std::uint32_t white = MakeOpaqueColour(255, 255, 255);
  const struct { int x, y; } dots[] = {{0, 0}, {799, 599}, {799, 0}, {0, 599}, {401, 300}, {402, 301}};
  for (const auto& dot : dots) {
    // The full blue paste covers the dot of the round before, so each round tests a single dot.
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
  // Counts the pixels brighter than half in red; right and bottom are not included.
  auto inkIn = [](int left, int top, int right, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x)
        ink += Presented(x, y).r > 128 ? 1 : 0;
    }
    return ink;
  };
  EXPECT_GT(inkIn(0, 0, 200, 32), 50);
  // The line ends above row 40, so ink below it would mean text drawn at the wrong place or size.
  EXPECT_EQ(inkIn(0, 40, 200, 100), 0);
  SetPrintPosition(300, 200);
  PrintLine("Pause");
  // An empty line has nothing to draw and must pass without trouble.
  PrintLine("");
  ShowFrame();
  EXPECT_GT(inkIn(300, 200, 400, 232), 20);
}

// Damaged forms of the first installed font, each written to a file: empty, cut inside its table
// directory, cut to a tenth and to a half (it opens but draws nothing), every table placed past
// the end by the directory, every byte flipped.
std::vector<std::pair<std::string, std::string>> DamagedFonts(const std::string& font) {
  std::ifstream stream(font, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  constexpr std::size_t kTableCountAt = 4, kDirectoryAt = 12, kRecordBytes = 16, kOffsetInRecord = 8;
  // The count is stored high byte first. The casts keep bytes from 128 up from turning negative
  // where char is signed.
  const std::size_t tables =
      (static_cast<unsigned char>(bytes[kTableCountAt]) << 8) | static_cast<unsigned char>(bytes[kTableCountAt + 1]);
  std::string lying = bytes;
  for (std::size_t table = 0; table < tables; ++table) {
    // Where a record keeps its table's offset: for the second record 12 + 16 + 8 = 36.
    const std::size_t at = kDirectoryAt + table * kRecordBytes + kOffsetInRecord;
    // The length is given because the text ends in a zero byte; without it three bytes would
    // replace four and shift the rest of the file.
    lying.replace(at, 4, std::string("\x7F\xFF\xFF\x00", 4));
  }
  std::string flipped = bytes;
  for (char& byte : flipped)
    byte = static_cast<char>(~byte);
  // The cut in the directory leaves 12 + 2 * 16 = 44 bytes, the header and two records.
  return {{"empty", ""},
          {"cut_in_directory", bytes.substr(0, kDirectoryAt + kRecordBytes * 2)},
          {"cut_to_a_tenth", bytes.substr(0, bytes.size() / 10)},
          {"cut_in_half", bytes.substr(0, bytes.size() / 2)},
          {"lying_directory", lying},
          {"flipped", flipped}};
}

TEST_F(OverlayRender, ADamagedFontIsNamedOnceAndTheNextInstalledFontPrints) {
  // Taken before the font list is changed below, since it serves both as the source of the damage
  // and as the font to fall back on.
  const std::string installed = FontFilePath();
  if (installed.empty())
    GTEST_SKIP() << "no font installed";
  const auto inkAtTheTop = [] {
    int ink = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 200; ++x)
        ink += Presented(x, y).r > 128 ? 1 : 0;
    }
    return ink;
  };
  constexpr int kBlackPanel = 3;
  // Covers the same 200 columns as the ink count and more than its 32 rows, so old text cannot be
  // counted.
  PutSolidImage(kBlackPanel, 200, 40, kBlack);
  const auto printFrame = [] {
    DrawImageAt(kBlackPanel, 0, 0);  // over the last frame's text
    SetTextPointSize(24);
    SetPrintPosition(0, 0);
    PrintLine("FPS=  66 Pause");
    ShowFrame();
  };
  for (const auto& [form, bytes] : DamagedFonts(installed)) {
    SCOPED_TRACE(form);
    const std::string damaged = (std::filesystem::temp_directory_path() / ("kestrovan_font_" + form + ".ttf")).string();
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
    // The damaged font comes first, so it is tried before the good one.
    UseFontFiles({damaged, installed});
    testing::internal::CaptureStderr();
    printFrame();
    SetTextPointSize(30);
    PrintLine("Pause");  // another size: the damaged font is not tried again
    printFrame();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.find("font file \"" + damaged + "\": damaged ("), 0u) << written;
    // Three prints at two sizes give one line in all.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    // Ink on the screen shows that the second font took over.
    EXPECT_GT(inkAtTheTop(), 50);
    // With no font left to try: no text, the font named once, nothing else.
    UseFontFiles({damaged});
    testing::internal::CaptureStderr();
    printFrame();
    printFrame();
    const std::string alone = testing::internal::GetCapturedStderr();
    // Setting the list again makes the font be named again, but once for the two frames.
    EXPECT_EQ(std::count(alone.begin(), alone.end(), '\n'), 1) << alone;
    EXPECT_EQ(inkAtTheTop(), 0);
    std::filesystem::remove(damaged);
  }
  // The font list outlives the test, and the last one set names a file that has been deleted.
  UseFontFiles({});
}

}  // namespace
