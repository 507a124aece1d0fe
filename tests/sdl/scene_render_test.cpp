// The 3D view through the SDL back end: camera maths, the one-frame lag, blending, ghosts, scales.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <epoxy/gl.h>

#include "platform/core/view_frustum.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
constexpr float kHalfFieldOfView = 15.0f;
constexpr int kTexture = 1;
constexpr int kBackdropTexture = 2;
constexpr int kFlat = 1;
constexpr int kBackdrop = 2;
constexpr float kBackdropHeight = 15.0f;  // the ground plane's height: beneath everything
constexpr float kFlatSize = 40.0f;

struct ScreenPoint {
  int x;
  int y;
};

// Where a scene point lands in the 600 by 600 view, by the camera's own basis.
ScreenPoint Project(Vector3 point) {
  Vector3 v = ToViewSpace(CameraBasis(Engine().camera), point);
  float half = v.z * std::tan(kHalfFieldOfView * std::numbers::pi_v<float> / 180.0f);
  return {static_cast<int>(std::lround(kViewSize / 2.0f * (1.0f + v.x / half))),
          static_cast<int>(std::lround(kViewSize / 2.0f * (1.0f - v.y / half)))};
}

class SceneRender : public SdlBackEndTest {
 protected:
  void MakeFlat(int object, int texture, Vector3 position) {
    BuildFlatObject(object, kFlatSize, kFlatSize);
    ApplyImageToObject(object, texture);
    SetObjectLighting(object, kLightingOff);
    SetObjectPos(object, position.x, position.y, position.z);
  }

  void MakeBackdrop(Rgba colour) {
    PutSolidImage(kBackdropTexture, 4, 4, colour);
    BuildFlatObject(kBackdrop, 3000.0f, 3000.0f);
    ApplyImageToObject(kBackdrop, kBackdropTexture);
    SetObjectLighting(kBackdrop, kLightingOff);
    SetObjectPos(kBackdrop, 0.0f, 0.0f, kBackdropHeight);
  }
};

TEST_F(SceneRender, TexturedFlatLandsWhereTheCameraMathsSays) {
  PutSolidImage(kTexture, 4, 4, kRed);
  struct Case {
    Vector3 position;
    const char* where;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, -10.0f}, "the player's place"},
      {{50.0f, 0.0f, -10.0f}, "right of the player: scene x runs right"},
      {{0.0f, 50.0f, -10.0f}, "above the player: scene y runs up the screen"},
      {{-40.0f, -30.0f, -10.0f}, "down and left"},
      {{0.0f, 0.0f, -60.0f}, "nearer the camera"},
  };
  for (const Case& c : cases) {
    MakeFlat(kFlat, kTexture, c.position);
    ShowTwoFrames();
    ScreenPoint at = Project(c.position);
    EXPECT_TRUE(Near(Presented(at.x, at.y), kRed))
        << c.where << " at " << at.x << ", " << at.y << ": " << Presented(at.x, at.y);
    // Past the flat's edge the picture is still the black it started as.
    float side = c.position.x > 0.0f ? -1.0f : 1.0f;
    ScreenPoint away = Project({c.position.x + side * 0.75f * kFlatSize, c.position.y, c.position.z});
    EXPECT_TRUE(Near(Presented(away.x, away.y), kBlack)) << c.where;
    RemoveObject(kFlat);
    MakeBackdrop(kBlack);
    ShowTwoFrames();
    RemoveObject(kBackdrop);
  }
}

TEST_F(SceneRender, AFlatWhoseCentreIsOutOfViewIsDrawnWhereItReachesIn) {
  PutSolidImage(kTexture, 4, 4, kRed);
  // The scene x where the view's left edge crosses the player's row.
  float edge = 0.0f;
  while (Project({edge, 0.0f, -10.0f}).x >= 0)
    edge -= 0.5f;
  const Vector3 centre{edge - kFlatSize / 4.0f, 0.0f, -10.0f};
  MakeFlat(kFlat, kTexture, centre);
  ShowTwoFrames();
  ScreenPoint inside = Project({edge + kFlatSize / 8.0f, 0.0f, -10.0f});
  ASSERT_GE(inside.x, 0);
  EXPECT_TRUE(Near(Presented(inside.x, inside.y), kRed))
      << inside.x << ", " << inside.y << ": " << Presented(inside.x, inside.y);
}

TEST_F(SceneRender, ThePictureLagsTheStateByOneFrame) {
  PutSolidImage(kTexture, 4, 4, kGreen);
  MakeFlat(kFlat, kTexture, {0.0f, 0.0f, -10.0f});
  ScreenPoint at = Project({0.0f, 0.0f, -10.0f});
  ShowFrame();
  EXPECT_TRUE(Near(Presented(at.x, at.y), kBlack)) << "made in this frame, drawn for the next";
  ShowFrame();
  EXPECT_TRUE(Near(Presented(at.x, at.y), kGreen));
}

TEST_F(SceneRender, OutsideTheViewRectangleNothingIsDrawn) {
  PutSolidImage(kTexture, 4, 4, kRed);
  MakeBackdrop(kRed);
  ShowTwoFrames();
  EXPECT_TRUE(Near(Presented(300, 300), kRed));
  EXPECT_TRUE(Near(Presented(700, 300), kBlack)) << "the panel's side stays as it was";
}

TEST_F(SceneRender, AlphaZeroPixelsAreLeftOutAndAFlatTurnedAroundReadsCorrectly) {
  // Left half of the picture transparent, right half red.
  std::vector<Rgba> pixels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x)
      pixels.push_back(x < 2 ? kClear : kRed);
  }
  PutImage(kTexture, 4, 4, pixels);
  MakeBackdrop(kBlue);
  MakeFlat(kFlat, kTexture, {0.0f, 0.0f, -10.0f});
  SetObjectBlendMode(kFlat, kBlendAlpha);
  SetObjectAngles(kFlat, 0.0f, 180.0f, 0.0f);
  ShowTwoFrames();
  ScreenPoint left = Project({-kFlatSize / 4.0f, 0.0f, -10.0f});
  ScreenPoint right = Project({kFlatSize / 4.0f, 0.0f, -10.0f});
  EXPECT_TRUE(Near(Presented(left.x, left.y), kBlue)) << Presented(left.x, left.y);
  EXPECT_TRUE(Near(Presented(right.x, right.y), kRed)) << Presented(right.x, right.y);
}

// A mipmapped flat seen small averages its picture's fine detail; seen large it shows it. The
// cheaper plain filter it is drawn with where it can only be magnified must not reach the first.
TEST_F(SceneRender, AMipmappedFlatSeenSmallAveragesItsDetailAndSeenLargeShowsIt) {
  // Columns one texel wide, white and black by turns, several texels to a pixel.
  constexpr int kColumns = 1024;
  constexpr int kRows = 4;
  std::vector<Rgba> stripes;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x)
      stripes.push_back(x % 2 == 0 ? kWhite : kBlack);
  }
  PutImage(kTexture, kColumns, kRows, stripes, false);
  MakeFlat(kFlat, kTexture, {0.0f, 0.0f, -10.0f});
  ShowTwoFrames();
  ScreenPoint left = Project({-kFlatSize / 4.0f, 0.0f, -10.0f});
  ScreenPoint right = Project({kFlatSize / 4.0f, 0.0f, -10.0f});
  ASSERT_LT(right.x - left.x, kColumns / 8) << "the flat must be seen at 4 texels a pixel or more";
  for (int x = left.x; x <= right.x; ++x) {
    Rgba seen = Presented(x, left.y);
    EXPECT_NEAR(seen.r, 128, 40) << "at " << x << ", " << left.y << ": " << seen;
  }
  // A 2 by 2 picture seen large: the middle of each texel is its own colour (its left column is
  // drawn at scene -x, as the camera looks).
  PutImage(kTexture, 2, 2, {kWhite, kBlack, kBlack, kWhite}, false);
  ShowTwoFrames();
  ScreenPoint topLeft = Project({-kFlatSize / 4.0f, kFlatSize / 4.0f, -10.0f});
  ScreenPoint topRight = Project({kFlatSize / 4.0f, kFlatSize / 4.0f, -10.0f});
  EXPECT_TRUE(Near(Presented(topLeft.x, topLeft.y), kWhite)) << Presented(topLeft.x, topLeft.y);
  EXPECT_TRUE(Near(Presented(topRight.x, topRight.y), kBlack)) << Presented(topRight.x, topRight.y);
}

TEST_F(SceneRender, ABuiltFlatReadsTheRightWayRoundFromEitherSide) {
  // Red top left, green top right, blue bottom left, white bottom right.
  PutImage(kTexture, 2, 2, {kRed, kGreen, kBlue, kWhite});
  struct Case {
    float turn;  // degrees about y
    int lit;
    const char* what;
  };
  const Case cases[] = {
      {0.0f, 0, "unturned: its back faces the camera"},
      {180.0f, 0, "turned round: its front faces the camera"},
      {0.0f, 1, "unturned and lit: the back is lit as its own front"},
      {180.0f, 1, "turned round and lit"},
  };
  const Vector3 at{0.0f, 0.0f, -10.0f};
  const float quarter = kFlatSize / 4.0f;
  for (const Case& c : cases) {
    MakeBackdrop(kBlack);
    MakeFlat(kFlat, kTexture, at);
    SetObjectLighting(kFlat, c.lit);
    SetObjectAngles(kFlat, 0.0f, c.turn, 0.0f);
    ShowTwoFrames();
    const struct {
      Vector3 point;
      Rgba colour;
    } quadrants[] = {{{at.x - quarter, at.y + quarter, at.z}, kRed},
                     {{at.x + quarter, at.y + quarter, at.z}, kGreen},
                     {{at.x - quarter, at.y - quarter, at.z}, kBlue},
                     {{at.x + quarter, at.y - quarter, at.z}, kWhite}};
    for (const auto& q : quadrants) {
      ScreenPoint p = Project(q.point);
      EXPECT_TRUE(Near(Presented(p.x, p.y), q.colour))
          << c.what << " at " << p.x << ", " << p.y << ": " << Presented(p.x, p.y) << " for " << q.colour;
    }
    RemoveObject(kFlat);
    RemoveObject(kBackdrop);
  }
}

TEST_F(SceneRender, NearlyTransparentBlendedPixelsHideNothingBehindThem) {
  // Flat A, made first and so drawn first at the same depth, is turned about y: on one side of
  // its centre it stands in front of flat B (red, opaque), on the other behind it.
  constexpr int kNear = 3;  // A
  constexpr int kFar = 5;   // B
  constexpr int kNearTexture = 3;
  constexpr float kTurn = 40.0f;
  const Vector3 at{0.0f, 0.0f, -10.0f};
  struct Case {
    int alpha;        // of A's every pixel
    int greenPoints;  // of the two sample points, where A's green shows over B
    const char* what;
  };
  const Case cases[] = {
      {8, 0, "nearly transparent: B shows through on both sides"},
      {128, 0, "half transparent: B shows through, tinted, on both sides"},
      {255, 1, "opaque: A hides B where it stands in front"},
  };
  for (const Case& c : cases) {
    MakeBackdrop(kBlack);
    PutSolidImage(kNearTexture, 4, 4, {0, 255, 0, c.alpha});
    MakeFlat(kNear, kNearTexture, at);
    SetObjectBlendMode(kNear, kBlendAlpha);
    SetObjectAngles(kNear, 0.0f, kTurn, 0.0f);
    PutSolidImage(kTexture, 4, 4, kRed);
    MakeFlat(kFar, kTexture, at);
    SetObjectBlendMode(kFar, kBlendAlpha);
    ShowTwoFrames();
    int green = 0;
    for (float side : {-1.0f, 1.0f}) {
      ScreenPoint p = Project({at.x + side * kFlatSize / 4.0f, at.y, at.z});
      Rgba seen = Presented(p.x, p.y);
      if (Near(seen, kGreen)) {
        ++green;
      } else {
        EXPECT_GT(seen.r, 255 - kChannelTolerance - c.alpha / 2)
            << c.what << ": B is seen at " << p.x << ", " << p.y << ": " << seen;
      }
    }
    EXPECT_EQ(green, c.greenPoints) << c.what;
    RemoveObject(kNear);
    RemoveObject(kFar);
    RemoveObject(kBackdrop);
  }
}

// Flat A, drawn first, has bands of alpha 0, 64, 192 and 255 across it (green, over a blue
// backdrop or over nothing). Flat B, half-transparent red, lies flat through A's centre (so it
// comes second at the same depth): behind A below the centre, in front of it above. Every band's
// pixel blends A once and B once over what stands there, and only A's opaque band in front hides
// B. The fillers, blended flats hidden behind the backdrop and drawn before both (the first over
// A's place, the others aside), leave A or B the first blended draw after many others.
TEST_F(SceneRender, ASoftEdgedFlatAndOneBehindItDrawnLaterEachBlendOnce) {
  constexpr int kA = 3;
  constexpr int kB = 5;
  constexpr int kATexture = 3;
  constexpr int kFillerTexture = 4;
  constexpr int kFirstFiller = 10;
  constexpr int kBAlpha = 128;
  constexpr int kBandAlpha[4] = {0, 64, 192, 255};
  const Vector3 at{0.0f, 0.0f, -10.0f};
  std::vector<Rgba> bands;
  for (int y = 0; y < 4; ++y) {
    for (int alpha : kBandAlpha)
      bands.push_back({0, 255, 0, alpha});
  }
  PutImage(kATexture, 4, 4, bands);
  PutSolidImage(kTexture, 4, 4, {255, 0, 0, kBAlpha});
  std::vector<Rgba> filler(16, kWhite);
  filler[0].a = kBAlpha;
  PutImage(kFillerTexture, 4, 4, filler);
  const Vector3 camera = Engine().camera.position;
  struct Case {
    int fillers;
    bool backdrop;  // else the view is cleared to black, depth at its far end
  };
  const Case cases[] = {{0, true}, {0, false}, {254, true}, {255, true}};
  for (const Case& c : cases) {
    const int fillers = c.fillers;
    Engine().backdropClear = !c.backdrop;
    if (c.backdrop)
      MakeBackdrop(kBlue);
    for (int f = 0; f < fillers; ++f) {
      float size = f == 0 ? kFlatSize * 2.0f : kFlatSize / 4.0f;
      BuildFlatObject(kFirstFiller + f, size, size);
      ApplyImageToObject(kFirstFiller + f, kFillerTexture);
      SetObjectLighting(kFirstFiller + f, kLightingOff);
      SetObjectBlendMode(kFirstFiller + f, kBlendAlpha);
      SetObjectPos(kFirstFiller + f, f == 0 ? at.x : at.x - 1.25f * kFlatSize, at.y, kBackdropHeight + 10.0f);
    }
    MakeFlat(kA, kATexture, at);
    SetObjectBlendMode(kA, kBlendAlpha);
    MakeFlat(kB, kTexture, at);
    SetObjectBlendMode(kB, kBlendAlpha);
    SetObjectAngles(kB, 90.0f, 0.0f, 0.0f);
    ShowTwoFrames();
    for (int band = 0; band < 4; ++band) {
      for (float rise : {-5.0f, 5.0f}) {
        // The band's point on A, and where the ray to it from the camera meets B's plane.
        const Vector3 onA{at.x + (static_cast<float>(band) - 1.5f) * kFlatSize / 4.0f, at.y + rise, at.z};
        float t = (at.y - camera.y) / (onA.y - camera.y);
        const Vector3 onB{camera.x + t * (onA.x - camera.x), at.y, camera.z + t * (onA.z - camera.z)};
        ASSERT_LT(std::abs(onB.x - at.x), kFlatSize / 2.0f);
        ASSERT_LT(std::abs(onB.z - at.z), kFlatSize / 2.0f);
        bool bInFront = t < 1.0f;
        float a = static_cast<float>(kBandAlpha[band]) / 255.0f;
        float b = static_cast<float>(kBAlpha) / 255.0f;
        float under = c.backdrop ? 255.0f : 0.0f;  // the blue there before A
        Rgba expected{0, 255, 0, 255};
        if (bInFront || kBandAlpha[band] < 255) {
          expected = {static_cast<int>(std::lround(255.0f * b)), static_cast<int>(std::lround(255.0f * a * (1.0f - b))),
                      static_cast<int>(std::lround(under * (1.0f - a) * (1.0f - b))), 255};
        }
        ScreenPoint p = Project(onA);
        Rgba seen = Presented(p.x, p.y);
        EXPECT_TRUE(Near(seen, expected))
            << fillers << " fillers, " << (c.backdrop ? "backdrop" : "none") << ", band of alpha " << kBandAlpha[band]
            << (bInFront ? ", B in front" : ", B behind") << " at " << p.x << ", " << p.y << ": " << seen << " for "
            << expected;
      }
    }
    for (int f = 0; f < fillers; ++f)
      RemoveObject(kFirstFiller + f);
    RemoveObject(kA);
    RemoveObject(kB);
    RemoveObject(kBackdrop);
  }
  Engine().backdropClear = false;
}

TEST_F(SceneRender, GhostDrawingIsBrighterThanNormal) {
  constexpr Rgba kGrey{100, 100, 100, 255};
  PutSolidImage(kTexture, 4, 4, kGrey);
  MakeBackdrop(kGrey);
  constexpr int kGhost = 3;
  MakeFlat(kFlat, kTexture, {-50.0f, 0.0f, -10.0f});
  MakeFlat(kGhost, kTexture, {50.0f, 0.0f, -10.0f});
  EnableObjectGhost(kGhost);
  ShowTwoFrames();
  ScreenPoint normal = Project({-50.0f, 0.0f, -10.0f});
  ScreenPoint ghost = Project({50.0f, 0.0f, -10.0f});
  EXPECT_TRUE(Near(Presented(normal.x, normal.y), kGrey));
  EXPECT_GT(Presented(ghost.x, ghost.y).r, Presented(normal.x, normal.y).r + 50);
  DisableObjectGhost(kGhost);
  ShowTwoFrames();
  EXPECT_TRUE(Near(Presented(ghost.x, ghost.y), kGrey)) << "ghost off draws normally again";
}

TEST_F(SceneRender, OpacityAndTintChangeTheColour) {
  PutSolidImage(kTexture, 4, 4, kWhite);
  MakeBackdrop(kBlack);
  MakeFlat(kFlat, kTexture, {0.0f, 0.0f, -10.0f});
  ScreenPoint at = Project({0.0f, 0.0f, -10.0f});
  TintObject(kFlat, MakeOpaqueColour(0, 0, 255));
  ShowTwoFrames();
  EXPECT_TRUE(Near(Presented(at.x, at.y), kBlue));
  SetObjectOpacity(kFlat, 50.0f);
  ShowTwoFrames();
  EXPECT_TRUE(Near(Presented(at.x, at.y), (Rgba{0, 0, 128, 255})));
  SetObjectOpacity(kFlat, -20.0f);
  ShowTwoFrames();
  EXPECT_TRUE(Near(Presented(at.x, at.y), kBlack)) << "opacity below 0 counts as 0";
}

TEST_F(SceneRender, HiddenObjectsAreNotDrawn) {
  PutSolidImage(kTexture, 4, 4, kRed);
  MakeBackdrop(kBlack);
  MakeFlat(kFlat, kTexture, {0.0f, 0.0f, -10.0f});
  SetObjectHidden(kFlat);
  ShowTwoFrames();
  ScreenPoint at = Project({0.0f, 0.0f, -10.0f});
  EXPECT_TRUE(Near(Presented(at.x, at.y), kBlack));
}

TEST_F(SceneRender, ZeroAndNegativeScalesRenderWithoutFault) {
  PutSolidImage(kTexture, 4, 4, kRed);
  MakeBackdrop(kBlack);
  ScreenPoint at = Project({0.0f, 0.0f, -10.0f});
  constexpr int kSphere = 4;
  struct Case {
    bool sphere;
    Vector3 scale;
    bool drawn;
  };
  const Case cases[] = {{false, {100, 0, 100}, false},     {false, {0, 0, 0}, false},
                        {false, {-100, -100, -100}, true}, {false, {-100, 100, 100}, true},
                        {true, {0, 0, 0}, false},          {true, {-100, -100, -100}, true},
                        {true, {-100, 100, 100}, true},    {true, {200, 200, 200}, true}};
  for (const Case& c : cases) {
    RemoveObject(kSphere);
    if (c.sphere) {
      BuildSphereObject(kSphere, 40.0f);
    } else {
      BuildFlatObject(kSphere, 40.0f, 40.0f);
    }
    ApplyImageToObject(kSphere, kTexture);
    SetObjectLighting(kSphere, kLightingOff);
    SetObjectPos(kSphere, 0.0f, 0.0f, -10.0f);
    SetObjectScalePercent(kSphere, c.scale.x, c.scale.y, c.scale.z);
    ShowTwoFrames();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(Near(Presented(at.x, at.y), kRed), c.drawn)
        << c.sphere << ": " << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    RemoveObject(kSphere);
    ShowTwoFrames();  // the black backdrop covers the view again
  }
}

TEST_F(SceneRender, LitObjectsFaceTheLightAndUnlitOnesAreFullyBright) {
  PutSolidImage(kTexture, 4, 4, kWhite);
  MakeBackdrop(kBlack);
  CreateLight(2);
  PlacePointLight(2, 0.0f, -155.0f, -270.0f);
  constexpr int kSphere = 4;
  BuildSphereObject(kSphere, 60.0f);
  ApplyImageToObject(kSphere, kTexture);
  SetObjectPos(kSphere, 0.0f, 0.0f, -10.0f);
  ShowTwoFrames();
  ScreenPoint centre = Project({0.0f, 0.0f, -10.0f});
  Rgba lit = Presented(centre.x, centre.y);
  EXPECT_GT(lit.r, 150) << lit;
  SetObjectLighting(kSphere, kLightingOff);
  ShowTwoFrames();
  EXPECT_TRUE(Near(Presented(centre.x, centre.y), kWhite));
}

// A lit flat has one normal: each pixel gets the ambient level plus, per light, the cosine between
// that normal and the direction to the light from the pixel's own scene point.
TEST_F(SceneRender, ALitFlatIsLitPerPixelByTheDirectionToTheLight) {
  constexpr float kAmbient = 0.3f;
  const Vector3 at{0.0f, 0.0f, -10.0f};
  // The face seen is the one toward the camera; the light stands off to one side of it, low, so
  // that the level changes across the flat and stays below full.
  const float facing = Engine().camera.position.z > at.z ? 1.0f : -1.0f;
  const Vector3 light{200.0f, 0.0f, at.z + facing * 30.0f};
  PutSolidImage(kTexture, 4, 4, kWhite);
  MakeBackdrop(kBlack);
  MakeFlat(kFlat, kTexture, at);
  SetObjectLighting(kFlat, 1);
  CreateLight(2);
  PlacePointLight(2, light.x, light.y, light.z);
  ShowTwoFrames();
  for (Vector3 point : {at, Vector3{at.x - kFlatSize * 0.4f, at.y + kFlatSize * 0.4f, at.z},
                        Vector3{at.x + kFlatSize * 0.4f, at.y - kFlatSize * 0.4f, at.z}}) {
    Vector3 toLight{light.x - point.x, light.y - point.y, light.z - point.z};
    float distance = std::sqrt(toLight.x * toLight.x + toLight.y * toLight.y + toLight.z * toLight.z);
    float level = std::min(1.0f, kAmbient + std::max(facing * toLight.z / distance, 0.0f));
    int expected = static_cast<int>(std::lround(level * 255.0f));
    ScreenPoint p = Project(point);
    Rgba seen = Presented(p.x, p.y);
    EXPECT_NEAR(seen.r, expected, 2) << "at " << p.x << ", " << p.y;
    EXPECT_NEAR(seen.b, expected, 2) << "at " << p.x << ", " << p.y;
  }
}

TEST_F(SceneRender, ParticlesOfAShownEmitterAreDrawn) {
  MakeBackdrop(kBlack);
  constexpr int kEmitter = 1;
  CreateParticleEmitter(kEmitter, 0, 10, 20.0f);
  PlaceParticleEmitter(kEmitter, 0.0f, 0.0f, -10.0f);
  SetParticleColour(kEmitter, 255, 255, 0);
  SetParticleLaunchSpeed(kEmitter, 0.0f);
  SetParticleSpawnCount(kEmitter, 7);
  SetParticleLifetime(kEmitter, 100);
  ShowParticleEmitter(kEmitter);
  ShowTwoFrames();
  ShowFrame();
  ScreenPoint at = Project({0.0f, 0.0f, -10.0f});
  Rgba burst = Presented(at.x, at.y);
  EXPECT_GT(burst.r, 128) << burst;
  EXPECT_GT(burst.g, 128) << burst;
  EXPECT_LT(burst.b, 64) << burst;
}
}  // namespace
