// Sprites persist across frames; pastes, printed text and surface writes last one frame.
#include <cstring>
#include <vector>

#include "engine_fixture.h"

namespace {

constexpr int kPattern = 3;  // 3 by 2 picture
constexpr int kKeyed = 4;    // 4 by 4 picture

class DrawingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadImageFileMode("images\\pattern.bmp", kPattern, kImageModeExact);
    LoadImageFile("images\\keyed.bmp", kKeyed);
    ASSERT_TRUE(ImageExists(kPattern));
    ASSERT_TRUE(ImageExists(kKeyed));
  }
};

// Hidden sprites are left out. The numbers come in drawing order, the lowest sprite first, so
// comparing the list checks both visibility and stacking.
std::vector<int> DrawnNumbers(const FrameRecord& frame) {
  std::vector<int> numbers;
  for (const SpriteDrawn& s : frame.VisibleSprites())
    numbers.push_back(s.number);
  return numbers;
}

}  // namespace

TEST_F(DrawingTest, NewSpriteIsShownOpaqueAndPersistsUntilRemoved) {
  PlaceSprite(7, 10, 20, kPattern);
  // Placed once and shown three times: a sprite needs no new call for each frame.
  for (int i = 0; i < 3; ++i)
    ShowFrame();
  const SpriteDrawn* s = HarnessLastFrame()->Sprite(7);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->shown);
  EXPECT_EQ(s->alpha, 255);
  EXPECT_EQ(s->drawOrder, 0);
  EXPECT_EQ(s->image, kPattern);
  EXPECT_EQ(GetSpriteY(7), 20);
  EXPECT_EQ(GetSpriteWidth(7), 3);
  EXPECT_EQ(GetSpriteHeight(7), 2);
  HideSpriteNumber(7);
  ShowFrame();
  EXPECT_TRUE(HarnessLastFrame()->VisibleSprites().empty());
  // A hidden sprite keeps its entry in the frame record with shown false; only removal makes the
  // lookup give null.
  EXPECT_FALSE(HarnessLastFrame()->Sprite(7)->shown);
  RemoveSprite(7);
  ShowFrame();
  EXPECT_EQ(HarnessLastFrame()->Sprite(7), nullptr);
  EXPECT_FALSE(SpriteExists(7));
}

TEST_F(DrawingTest, PlacingAHiddenSpriteAgainMovesAndShowsItAndKeepsItsOtherProperties) {
  PlaceSprite(5, 0, 0, kPattern);  // created first: drawn beneath 6
  PlaceSprite(6, 0, 0, kPattern);
  SetSpriteAlphaValue(5, 90);
  SetSpriteTint(5, MakeOpaqueColour(255, 128, 128));
  StretchSpriteXY(5, 100, 40);
  SetSpriteHandle(5, 10, 12);
  SetSpriteAngle(5, 30.0f);
  SetSpriteModes(5, 1, 1);
  HideSpriteNumber(5);
  ShowFrame();
  ASSERT_EQ(DrawnNumbers(*HarnessLastFrame()), (std::vector<int>{6}));

  // Placing the sprite again changes position, picture and visibility only. It keeps its creation
  // place too, so 5 is still drawn beneath 6 although it was shown later.
  PlaceSprite(5, 40, 50, kKeyed);
  ShowFrame();
  EXPECT_EQ(DrawnNumbers(*HarnessLastFrame()), (std::vector<int>{5, 6}));
  const SpriteDrawn* s = HarnessLastFrame()->Sprite(5);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->shown);
  EXPECT_EQ(s->x, 40);
  EXPECT_EQ(s->y, 50);
  EXPECT_EQ(s->image, kKeyed);
  EXPECT_EQ(s->alpha, 90);
  EXPECT_EQ(s->tint, 0xFFFF8080u);
  EXPECT_EQ(s->scaleX, 100.0f);
  EXPECT_EQ(s->scaleY, 40.0f);
  EXPECT_EQ(s->handleX, 10);
  EXPECT_EQ(s->handleY, 12);
  EXPECT_EQ(s->angle, 30.0f);
  // The two modes are read from the engine's own sprite state, the other properties from the frame
  // record.
  EXPECT_EQ(Engine().sprites[5]->backgroundMode, 1);
  EXPECT_EQ(Engine().sprites[5]->transparency, 1);

  // A draw order set before the hide is kept too.
  SetSpriteDrawOrder(5, 2);
  HideSpriteNumber(5);
  PlaceSprite(5, 0, 0, kPattern);
  ShowFrame();
  // Draw order 2 beats the 0 of sprite 6, so 5 is now on top in spite of being created first.
  EXPECT_EQ(DrawnNumbers(*HarnessLastFrame()), (std::vector<int>{6, 5}));
  EXPECT_EQ(HarnessLastFrame()->Sprite(5)->drawOrder, 2);
}

// The numbers are chosen out of sequence: sorting by number would give 1, 105, 106, while creation
// order gives 106, 1, 105.
TEST_F(DrawingTest, EqualDrawOrdersDrawInCreationOrder) {
  PlaceSprite(106, 0, 0, kPattern);  // created first: beneath
  PlaceSprite(1, 0, 0, kPattern);
  PlaceSprite(105, 0, 0, kPattern);
  ShowFrame();
  EXPECT_EQ(DrawnNumbers(*HarnessLastFrame()), (std::vector<int>{106, 1, 105}));
  // Moving or changing the image keeps the place.
  PlaceSprite(106, 5, 5, kKeyed);
  SetSpriteImageNumber(1, kKeyed);
  ShowFrame();
  EXPECT_EQ(DrawnNumbers(*HarnessLastFrame()), (std::vector<int>{106, 1, 105}));
  // Removing and placing again puts it on top; a higher order goes above all.
  RemoveSprite(106);
  PlaceSprite(106, 0, 0, kPattern);
  ShowFrame();
  EXPECT_EQ(DrawnNumbers(*HarnessLastFrame()), (std::vector<int>{1, 105, 106}));
  // Draw order is compared before creation order, so 1 moves above 106 even though 106 is now the
  // newest.
  SetSpriteDrawOrder(1, 1);
  ShowFrame();
  EXPECT_EQ(DrawnNumbers(*HarnessLastFrame()), (std::vector<int>{105, 106, 1}));
}

// Only alpha is clamped, to 0..255: 300 becomes 255 and -4 becomes 0. Handles may be negative or
// far outside the 3 by 2 picture, and a scale of 0 is kept as it is.
TEST_F(DrawingTest, SpritePropertiesAreKeptAndClamped) {
  PlaceSprite(2, 400, 300, kPattern);
  SetSpriteHandle(2, -5, 300);
  SetSpriteAngle(2, 12.5f);
  StretchSpriteXY(2, 100, 0);
  SetSpriteAlphaValue(2, 300);
  SetSpriteTint(2, MakeOpaqueColour(255, 128, 128));
  // The properties of a hidden sprite are still recorded, so they can be checked without its being
  // drawn.
  HideSpriteNumber(2);
  ShowFrame();
  const SpriteDrawn* s = HarnessLastFrame()->Sprite(2);
  EXPECT_EQ(s->handleX, -5);
  EXPECT_EQ(s->handleY, 300);
  EXPECT_EQ(s->angle, 12.5f);
  EXPECT_EQ(s->scaleX, 100.0f);
  EXPECT_EQ(s->scaleY, 0.0f);
  EXPECT_EQ(s->alpha, 255);
  EXPECT_EQ(s->tint, 0xFFFF8080u);
  SetSpriteAlphaValue(2, -4);
  ScaleSpriteUniform(2, 110);
  ShowFrame();
  // Looked up again because the earlier pointer belongs to the record of the previous frame.
  s = HarnessLastFrame()->Sprite(2);
  EXPECT_EQ(s->alpha, 0);
  EXPECT_EQ(s->scaleX, 110.0f);
  EXPECT_EQ(s->scaleY, 110.0f);
}

// The sprite keeps the image number and its size is looked up at each call. Width goes from 0 to 3
// when image 50 is loaded, and height back to 0 when it is removed, with no call on the sprite.
// The placement succeeds even though it leaves an error code.
TEST_F(DrawingTest, SpriteOnAnEmptyImageIsBlankUntilTheImageExists) {
  PlaceSprite(9, 0, 0, 50);
  EXPECT_EQ(errorWord, kErrorNumberEmpty);
  EXPECT_TRUE(SpriteExists(9));
  EXPECT_EQ(GetSpriteImageNumber(9), 50);
  EXPECT_EQ(GetSpriteWidth(9), 0);
  LoadImageFile("images\\pattern.png", 50);
  EXPECT_EQ(GetSpriteWidth(9), 3);
  RemoveImage(50);
  EXPECT_EQ(GetSpriteHeight(9), 0);
}

TEST_F(DrawingTest, ABlankSpriteImageLeavesTheCodeOfItsNumber) {
  struct Case {
    int image;
    int code;
  };
  // Valid numbers run from 1 to kImageCapacity inclusive. The last one is merely empty, while 0
  // and the one after the end are out of range.
  const Case cases[] = {
      {kPattern, kErrorNone},
      {kImageCapacity, kErrorNumberEmpty},
      {kImageCapacity + 1, kErrorNumberOutOfRange},
      {0, kErrorNumberOutOfRange},
  };
  // The sprite must exist beforehand, so that the loop changes a placed sprite and a failed call
  // could be seen to lose the number it was given.
  PlaceSprite(9, 0, 0, kPattern);
  for (const Case& c : cases) {
    ClearError();
    PlaceSprite(9, 0, 0, c.image);
    EXPECT_EQ(errorWord, c.code) << "PlaceSprite, image " << c.image;
    ClearError();
    SetSpriteImageNumber(9, c.image);
    EXPECT_EQ(errorWord, c.code) << "SetSpriteImageNumber, image " << c.image;
    // Even a number out of range is stored in the sprite.
    EXPECT_EQ(GetSpriteImageNumber(9), c.image);
  }
}

TEST_F(DrawingTest, PastesAndTextLastOneFrameInCallOrder) {
  SetTextPointSize(24);
  DrawImageAt(kPattern, 600, 0);
  SetPrintPosition(0, 0);
  // An empty line still makes a draw entry and moves the print position down by the point size,
  // from 0 to 24. The paste that follows does not disturb that position, so the next text lands at
  // y 24.
  PrintLine("");
  DrawImageAtKeyed(kKeyed, 611, 201, kPasteKeyed);
  PrintLine("FPS=  66 Pause");
  ShowFrame();
  const FrameRecord& frame = *HarnessLastFrame();
  // Pastes and text share one list in call order: paste, text, paste, text.
  ASSERT_EQ(frame.draws.size(), 4u);
  EXPECT_EQ(frame.draws[0].kind, DrawKind::kPaste);
  EXPECT_FALSE(frame.draws[0].keyed);
  EXPECT_EQ(frame.draws[0].x, 600);
  EXPECT_EQ(frame.draws[1].kind, DrawKind::kText);
  EXPECT_EQ(frame.draws[1].text, "");
  EXPECT_EQ(frame.draws[1].pointSize, 24);
  EXPECT_TRUE(frame.draws[2].keyed);
  EXPECT_EQ(frame.PastesOf(kKeyed).size(), 1u);
  EXPECT_TRUE(frame.Printed("FPS=  66 Pause"));
  EXPECT_EQ(frame.draws[3].y, 24);  // the next line
  ShowFrame();
  EXPECT_TRUE(HarnessLastFrame()->draws.empty());
}

TEST_F(DrawingTest, LockedSurfaceIsAWideBufferInTheColourWordLayout) {
  EXPECT_EQ(GetDisplayDepth(), 32);
  // Without a lock there is no buffer to hand out: the call gives null and leaves an error code.
  EXPECT_EQ(GetLockedPixels(), nullptr);
  EXPECT_EQ(errorWord, kErrorNotLocked);
  DrawImageAt(kPattern, 600, 0);
  LockDrawingSurface();
  std::uint8_t* pixels = GetLockedPixels();
  int pitch = GetLockedPitch();
  ASSERT_NE(pixels, nullptr);
  // A row is longer than its 800 four-byte pixels, so a pixel must be addressed as y * pitch + x *
  // 4; using the width in place of the pitch would land in the wrong row.
  EXPECT_GT(pitch, 800 * 4);
  std::uint32_t colour = MakeOpaqueColour(10, 20, 30);
  // 255, 10, 20 and 30 are FF, 0A, 14 and 1E, with alpha in the top byte.
  EXPECT_EQ(colour, 0xFF0A141Eu);
  // The bottom right pixel (799, 599) is written before (2, 1), yet the record lists them row by
  // row from the top. memcpy stores the four-byte word without asking for an aligned address.
  std::memcpy(pixels + 599 * pitch + 799 * 4, &colour, sizeof colour);
  std::memcpy(pixels + 1 * pitch + 2 * 4, &colour, sizeof colour);
  UnlockDrawingSurface();
  DrawImageAtKeyed(kKeyed, 611, 201, kPasteKeyed);
  ShowFrame();
  const FrameRecord& frame = *HarnessLastFrame();
  // Only the written pixels are listed, not all of the 800 by 600 surface.
  ASSERT_EQ(frame.surfacePixels.size(), 2u);
  EXPECT_EQ(frame.surfacePixels[0].x, 2);
  EXPECT_EQ(frame.surfacePixels[0].y, 1);
  EXPECT_EQ(frame.surfacePixels[1].x, 799);
  EXPECT_EQ(frame.surfacePixels[1].y, 599);
  EXPECT_EQ(frame.surfacePixels[1].colour, colour);
  ASSERT_EQ(frame.draws.size(), 3u);
  EXPECT_EQ(frame.draws[1].kind, DrawKind::kSurface);  // between the panel and the lamp
  ShowFrame();
  EXPECT_TRUE(HarnessLastFrame()->surfacePixels.empty());  // cleared for the next frame
}

TEST_F(DrawingTest, MakeOpaqueColourClampsChannels) {
  EXPECT_EQ(MakeOpaqueColour(0, 0, 255), 0xFF0000FFu);
  EXPECT_EQ(MakeOpaqueColour(255, 0, 0), 0xFFFF0000u);
  // -3 is raised to 0 and 300 lowered to 255, giving 00, FF and 80 below the opaque alpha.
  EXPECT_EQ(MakeOpaqueColour(-3, 300, 128), 0xFF00FF80u);
}

TEST_F(DrawingTest, FrameCallEndsAForgottenLock) {
  LockDrawingSurface();
  // The frame call releases the lock itself, so the unlock that comes after finds nothing locked
  // and reports it.
  ShowFrame();
  EXPECT_FALSE(Engine().surface.locked);
  UnlockDrawingSurface();
  EXPECT_EQ(errorWord, kErrorNotLocked);
}

TEST_F(DrawingTest, OnlyDrawingBitmapZeroExists) {
  SelectDrawingBitmap(0);
  EXPECT_EQ(errorWord, kErrorNone);
  SelectDrawingBitmap(1);
  EXPECT_EQ(errorWord, kErrorNumberOutOfRange);
}
