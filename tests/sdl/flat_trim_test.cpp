// The part of a flat drawn: bounded by its picture's texels of alpha above 0 (or 255) as filtered
// at the mip levels the draw can sample, never short of them.
#include <vector>

#include "platform/sdl/gl_flat_trim.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
constexpr int kTexture = 1;
constexpr int kSize = 64;           // texels a side
constexpr float kFlatSize = 40.0f;  // scene units a side
constexpr float kPixelFocal = 1120.0f;

// The eye at the origin looking along +z.
FlatView ViewAlongZ() {
  FlatView view;
  view.basis = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  view.pixelFocal = kPixelFocal;
  return view;
}

// A kSize-square picture: `inside` over texels x0..x1, y0..y1 (inclusive), clear elsewhere.
std::vector<Rgba> BlockPicture(int x0, int x1, int y0, int y1, Rgba inside) {
  std::vector<Rgba> pixels;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x)
      pixels.push_back(x >= x0 && x <= x1 && y >= y0 && y <= y1 ? inside : kClear);
  }
  return pixels;
}

// The eye at the origin looking along +z at a flat facing it `distance` away.
TexRect PartAt(float distance, FlatReach reach, SamplerFilter filter, bool wrap) {
  FlatView view = ViewAlongZ();
  Mat4 model = ObjectTransform({0.0f, 0.0f, distance}, {0.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 100.0f});
  const GlTexture* texture = ImageTexture(kTexture);
  EXPECT_NE(texture, nullptr);
  return texture == nullptr ? TexRect{}
                            : FlatDrawnPart(*texture, reach, filter, wrap, {kFlatSize, kFlatSize, 0.0f}, model, view);
}

using FlatTrim = SdlBackEndTest;

TEST_F(FlatTrim, ANearFlatIsTrimmedToItsPictureAndAFarOneReachesWhatItsCoarseLevelsSpread) {
  PutImage(kTexture, kSize, kSize, BlockPicture(24, 39, 20, 35, kRed), false);
  const float blockU0 = 24.0f / kSize, blockU1 = 40.0f / kSize, blockV0 = 20.0f / kSize, blockV1 = 36.0f / kSize;
  TexRect nearPart = PartAt(100.0f, FlatReach::kVisible, SamplerFilter::kLinearMipmapped, false);
  EXPECT_GT(nearPart.u0, 0.0f);
  EXPECT_LT(nearPart.u1, 1.0f);
  EXPECT_GT(nearPart.v0, 0.0f);
  EXPECT_LT(nearPart.v1, 1.0f);
  EXPECT_LE(nearPart.u0, blockU0);
  EXPECT_GE(nearPart.u1, blockU1);
  EXPECT_LE(nearPart.v0, blockV0);
  EXPECT_GE(nearPart.v1, blockV1);
  // Seen from afar the 1 by 1 level, which every texel feeds, can be sampled anywhere.
  TexRect farPart = PartAt(100000.0f, FlatReach::kVisible, SamplerFilter::kLinearMipmapped, false);
  EXPECT_EQ(farPart.u0, 0.0f);
  EXPECT_EQ(farPart.v0, 0.0f);
  EXPECT_EQ(farPart.u1, 1.0f);
  EXPECT_EQ(farPart.v1, 1.0f);
  // Without mipmapped filtering only the picture's own level is read, at any distance.
  TexRect unfiltered = PartAt(100000.0f, FlatReach::kVisible, SamplerFilter::kLinear, false);
  EXPECT_GT(unfiltered.u0, 0.0f);
  EXPECT_LE(unfiltered.u0, blockU0);
  EXPECT_GE(unfiltered.u1, blockU1);
}

// The back end stopped and started again in one process, as the tests do, after a mipmapped
// picture was drawn: a new picture's coarse levels are read once the driver has made them.
TEST_F(FlatTrim, AfterARestartANewPicturesCoarseLevelsAreReadAsMade) {
  constexpr int kDrawnTexture = 2;
  constexpr int kDrawnFlat = 1;
  PutImage(kDrawnTexture, kSize, kSize, BlockPicture(24, 39, 20, 35, kRed), false);
  BuildFlatObject(kDrawnFlat, kFlatSize, kFlatSize);
  ApplyImageToObject(kDrawnFlat, kDrawnTexture);
  ShowTwoFrames();
  TearDown();
  SetUp();
  PutImage(kTexture, kSize, kSize, BlockPicture(24, 39, 20, 35, kRed), false);
  TexRect farPart = PartAt(100000.0f, FlatReach::kVisible, SamplerFilter::kLinearMipmapped, false);
  EXPECT_EQ(farPart.u0, 0.0f);
  EXPECT_EQ(farPart.v0, 0.0f);
  EXPECT_EQ(farPart.u1, 1.0f);
  EXPECT_EQ(farPart.v1, 1.0f);
}

TEST_F(FlatTrim, WrappedAddressingKeepsAnAxisWholeWhereThePictureTouchesAnEdge) {
  PutImage(kTexture, kSize, kSize, BlockPicture(0, 7, 20, 35, kRed));
  TexRect wrapped = PartAt(100.0f, FlatReach::kVisible, SamplerFilter::kNearest, true);
  EXPECT_EQ(wrapped.u0, 0.0f);
  EXPECT_EQ(wrapped.u1, 1.0f);
  EXPECT_GT(wrapped.v0, 0.0f);
  EXPECT_LT(wrapped.v1, 1.0f);
  TexRect clamped = PartAt(100.0f, FlatReach::kVisible, SamplerFilter::kNearest, false);
  EXPECT_EQ(clamped.u0, 0.0f);
  EXPECT_LT(clamped.u1, 0.5f);
}

TEST_F(FlatTrim, APictureWithoutTheTexelsAReachNeedsDrawsNothingThere) {
  PutImage(kTexture, kSize, kSize, BlockPicture(24, 39, 20, 35, {255, 0, 0, 128}), false);
  EXPECT_TRUE(PartAt(100.0f, FlatReach::kOpaque, SamplerFilter::kLinearMipmapped, false).empty());
  EXPECT_FALSE(PartAt(100.0f, FlatReach::kVisible, SamplerFilter::kLinearMipmapped, false).empty());
  PutSolidImage(kTexture, kSize, kSize, kClear);
  EXPECT_TRUE(PartAt(100.0f, FlatReach::kVisible, SamplerFilter::kLinearMipmapped, false).empty());
  // A picture with no transparent texel is drawn whole.
  PutSolidImage(kTexture, kSize, kSize, kRed);
  TexRect whole = PartAt(100.0f, FlatReach::kVisible, SamplerFilter::kLinearMipmapped, false);
  EXPECT_EQ(whole.u0, 0.0f);
  EXPECT_EQ(whole.u1, 1.0f);
}
// A mipmapped filter is known to read level 0 only where every pixel of the flat in view spans at
// most half a texel: near enough, and judged on the part the view's planes keep, so that a wide
// ground seen from above counts only what is on screen.
TEST(FlatMagnified, OnlyThePartOfTheFlatInViewCounts) {
  constexpr float kHalfRoot2 = 0.70710678f;
  FlatView clipped = ViewAlongZ();
  // 45 degrees either way of the view axis, between the near and far planes.
  clipped.planes = {{{kHalfRoot2, 0.0f, kHalfRoot2, 0.0f},
                     {-kHalfRoot2, 0.0f, kHalfRoot2, 0.0f},
                     {0.0f, kHalfRoot2, kHalfRoot2, 0.0f},
                     {0.0f, -kHalfRoot2, kHalfRoot2, 0.0f},
                     {0.0f, 0.0f, 1.0f, -kNearPlane},
                     {0.0f, 0.0f, -1.0f, kFarPlane}}};
  const FlatView unclipped = ViewAlongZ();
  struct Case {
    int texels;      // a side of the picture
    float side;      // scene units a side of the flat
    float distance;  // along the view axis
    const FlatView* view;
    bool magnified;
    const char* what;
  };
  const Case cases[] = {
      {kSize, kFlatSize, 100.0f, &clipped, true, "near: at most 0.41 texels a pixel"},
      {kSize, kFlatSize, 200.0f, &clipped, false, "twice as far: up to 0.81 texels a pixel"},
      {1024, 4000.0f, 300.0f, &clipped, true, "a wide ground, judged on what the view shows of it"},
      {1024, 4000.0f, 300.0f, &unclipped, false, "the same ground judged whole, out to its far corners"},
      {kSize, kFlatSize, -100.0f, &clipped, false, "behind the eye: nothing in view"},
  };
  for (const Case& c : cases) {
    GlTexture texture;
    texture.width = texture.height = c.texels;
    Mat4 model = ObjectTransform({0.0f, 0.0f, c.distance}, {0.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 100.0f});
    EXPECT_EQ(FlatMagnifiedInView(texture, {c.side, c.side, 0.0f}, model, *c.view), c.magnified) << c.what;
  }
}
}  // namespace
