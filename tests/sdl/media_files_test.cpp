// Real media files through the engine operations: a ".x" model naming its texture, a keyed PNG.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/decoders/media_path.h"
#include "platform/core/view_frustum.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
// The number after this one is used as well, where the same model is loaded twice.
constexpr int kModel = 5;
constexpr int kKeyedPicture = 40;

// A quad 40 units wide facing the camera, textured by "tex\Picture.PNG" (the file is lower case).
constexpr const char* kQuadModel = R"(xof 0303txt 0032
Material Plain {
 1.000000;1.000000;1.000000;1.000000;;
 0.000000;
 0.000000;0.000000;0.000000;;
 0.000000;0.000000;0.000000;;
 TextureFilename {
  "tex\\Picture.PNG";
 }
}
Frame Root {
 FrameTransformMatrix {
  1.000000,0.000000,0.000000,0.000000,
  0.000000,1.000000,0.000000,0.000000,
  0.000000,0.000000,1.000000,0.000000,
  0.000000,0.000000,0.000000,1.000000;;
 }
 Mesh Quad {
  4;
  -20.000000;20.000000;0.000000;,
  20.000000;20.000000;0.000000;,
  20.000000;-20.000000;0.000000;,
  -20.000000;-20.000000;0.000000;;
  2;
  3;0,1,2;,
  3;0,2,3;;
  MeshTextureCoords {
   4;
   0.000000;0.000000;,
   1.000000;0.000000;,
   1.000000;1.000000;,
   0.000000;1.000000;;
  }
  MeshMaterialList {
   1;
   2;
   0,
   0;;
   {Plain}
  }
 }
}
)";

// Writes a PNG whose left half is `left` and right half `right`.
void WriteHalvesPng(const std::filesystem::path& file, int width, int height, Rgba left, Rgba right) {
  // RGBA32 names the byte order in memory, so the four byte writes below hold on little and big
  // endian machines alike.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the pitch, which may be larger than width * 4.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      // With a width of 8, columns 0 to 3 are left and 4 to 7 right; an odd width gives its spare
      // column to the right.
      Rgba c = x < width / 2 ? left : right;
      row[x * 4] = static_cast<std::uint8_t>(c.r);
      row[x * 4 + 1] = static_cast<std::uint8_t>(c.g);
      row[x * 4 + 2] = static_cast<std::uint8_t>(c.b);
      row[x * 4 + 3] = static_cast<std::uint8_t>(c.a);
    }
  }
  ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

// Projects a point of the scene's x axis to a pixel column. At depth v.z the view reaches v.z *
// tan(15 degrees) to each side, so -half lands on column 0, the middle on kViewSize / 2 and +half
// on kViewSize. It uses the camera as it stands at the call, so call it once the frame under test
// is drawn.
int ScreenX(float sceneX) {
  Vector3 v = ToViewSpace(CameraBasis(Engine().camera), {sceneX, 0.0f, 0.0f});
  float half = v.z * std::tan(15.0f * std::numbers::pi_v<float> / 180.0f);
  return static_cast<int>(std::lround(kViewSize / 2.0f * (1.0f + v.x / half)));
}

// The row of the scene's origin, found in the same way; the sign is turned because screen rows
// count downward while view y points up.
int ScreenY() {
  Vector3 v = ToViewSpace(CameraBasis(Engine().camera), {0.0f, 0.0f, 0.0f});
  float half = v.z * std::tan(15.0f * std::numbers::pi_v<float> / 180.0f);
  return static_cast<int>(std::lround(kViewSize / 2.0f * (1.0f - v.y / half)));
}

// Gives each test a scratch media folder named after the process id, so test processes running
// side by side do not share files.
class MediaFiles : public SdlBackEndTest {
 protected:
  void SetUp() override {
    SdlBackEndTest::SetUp();
    if (IsSkipped())
      return;
    folder = std::filesystem::temp_directory_path() / ("kestrovan_sdl_media_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "tex");
    SetMediaRoot(folder);
  }
  void TearDown() override {
    SdlBackEndTest::TearDown();
    std::error_code error;
    // The form with an error code does not throw, so a folder that was never made, as after a
    // skip, cannot break the teardown.
    std::filesystem::remove_all(folder, error);
    // The media root outlives the test and would otherwise still name the deleted folder.
    SetMediaRoot(std::filesystem::current_path());
  }
  std::filesystem::path folder;
};

TEST_F(MediaFiles, AModelIsDrawnWithTheTextureItsFileNames) {
  // The model asks for "tex\Picture.PNG", so the load has to turn the backslash and find the name
  // despite its case.
  WriteHalvesPng(folder / "tex" / "picture.png", 8, 8, kGreen, kBlue);
  // The unnamed stream is closed at the end of this statement, so the whole file is on disk before
  // it is loaded.
  std::ofstream(folder / "quad.x", std::ios::binary) << kQuadModel;
  LoadObjectFile("quad.x", kModel);
  ASSERT_TRUE(HasObject(kModel));
  // With lighting off the picture's colours reach the screen unshaded and can be compared
  // directly.
  SetObjectLighting(kModel, kLightingOff);
  ShowTwoFrames();
  // The quad spans -20 to 20, so -10 and 10 are the middles of its halves, and 30 lies beside it
  // on the black background.
  EXPECT_TRUE(Near(Presented(ScreenX(-10.0f), ScreenY()), kGreen)) << "the picture's left on the screen's left";
  EXPECT_TRUE(Near(Presented(ScreenX(10.0f), ScreenY()), kBlue));
  EXPECT_TRUE(Near(Presented(ScreenX(30.0f), ScreenY()), kBlack));
}

// A texture that is missing, damaged or a FIFO: the model is drawn untextured and the texture
// named once, in the form of every media fault, however often the model is loaded and drawn.
TEST_F(MediaFiles, AModelWhoseTextureCannotBeUsedIsDrawnUntexturedAndTheTextureNamedOnce) {
  const struct {
    const char* texture;  // the name in the model, beside it under tex
    // Puts the file into its faulty state; for the missing one it does nothing. The FIFO has no
    // writer, so a plain blocking open for reading would hang the test: its type has to be found
    // out first.
    void (*make)(const std::filesystem::path& file);
    const char* why;
  } cases[] = {
      {"missing.png", [](const std::filesystem::path&) {}, "not found"},
      {"cut.png",
       [](const std::filesystem::path& file) {
         std::filesystem::copy_file(std::filesystem::path(KESTROVAN_FIXTURES) / "bad" / "truncated.png", file);
       },
       "truncated"},
      {"text.png", [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << "not a picture"; },
       "bad structure"},
      {"fifo.png", [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texture);
    c.make(folder / "tex" / c.texture);
    std::string model = kQuadModel;
    // The model text is a raw string and really holds two backslashes, hence four in this literal.
    // If the name were not found, replace would throw.
    const std::string named = "tex\\\\Picture.PNG";
    model.replace(model.find(named), named.size(), std::string("tex\\\\") + c.texture);
    const std::string file = std::string("quad_") + c.texture + ".x";
    std::ofstream(folder / file, std::ios::binary) << model;
    testing::internal::CaptureStderr();
    LoadObjectFile(file.c_str(), kModel);
    // A second load under another number and four frames in all give a repeated message its
    // chances to appear.
    LoadObjectFile(file.c_str(), kModel + 1);
    ASSERT_TRUE(HasObject(kModel));
    SetObjectLighting(kModel, kLightingOff);
    SetObjectLighting(kModel + 1, kLightingOff);
    ShowTwoFrames();
    ShowTwoFrames();
    const std::string written = testing::internal::GetCapturedStderr();
    // White is the diffuse colour of the model's material, which is what remains without a
    // texture.
    EXPECT_TRUE(Near(Presented(ScreenX(0.0f), ScreenY()), kWhite));
    const std::string line =
        std::string("media file \"tex/") + c.texture + "\" (looked for in " + MediaRoot().string() + "): " + c.why;
    // The message has to open the output, and the newline count below allows no other line.
    EXPECT_EQ(written.find(line), 0u) << written;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
  }
}

// A model's texture is read and decoded by the core when the model loads: the back end draws those
// pixels, the ones every back end holds, and never opens the file again (here swapped for a link
// out of the working folder after the load).
TEST_F(MediaFiles, AModelIsDrawnWithThePixelsTheCoreDecodedAtItsLoad) {
  // Lies beside the scratch folder and not in it, so the link made below leads out of the media
  // root.
  const std::filesystem::path outside =
      folder.parent_path() / ("kestrovan_sdl_outside_" + std::to_string(getpid()) + ".png");
  WriteHalvesPng(outside, 8, 8, kRed, kRed);
  WriteHalvesPng(folder / "tex" / "picture.png", 8, 8, kGreen, kBlue);
  std::ofstream(folder / "quad.x", std::ios::binary) << kQuadModel;
  LoadObjectFile("quad.x", kModel);
  ASSERT_TRUE(HasObject(kModel));
  // The old file has to go first: a link cannot be created over an existing name.
  std::filesystem::remove(folder / "tex" / "picture.png");
  std::filesystem::create_symlink(outside, folder / "tex" / "picture.png");
  SetObjectLighting(kModel, kLightingOff);
  // Capturing starts after the load, so any output here would come from drawing. A back end that
  // opened the file again would show red or complain about the link.
  testing::internal::CaptureStderr();
  ShowTwoFrames();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  ASSERT_EQ(Engine().objects[kModel]->textures.size(), 1u);
  const DecodedImage& held = Engine().objects[kModel]->textures[0]->pixels;
  ASSERT_EQ(held.width, 8);
  // Reads from the top row, four bytes to a pixel. Of the 8 columns, 1 lies in the green half and
  // 6 in the blue.
  const auto texel = [&held](int x) {
    const std::uint8_t* p = held.rgba.data() + static_cast<std::size_t>(x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  // The screen is compared with the held pixels first, and those with the colours written before
  // the load, which ties all three together.
  EXPECT_TRUE(Near(Presented(ScreenX(-10.0f), ScreenY()), texel(1)));
  EXPECT_TRUE(Near(Presented(ScreenX(10.0f), ScreenY()), texel(6)));
  EXPECT_TRUE(Near(texel(1), kGreen));
  EXPECT_TRUE(Near(texel(6), kBlue));
  // The teardown removes the scratch folder only, and this file is not in it.
  std::filesystem::remove(outside);
}

TEST_F(MediaFiles, TheColourKeyOfAPngLeavesItsPixelsOutOfKeyedPastes) {
  constexpr Rgba kMagenta{255, 0, 255, 255};
  WriteHalvesPng(folder / "icon.png", 20, 20, kMagenta, kRed);
  PutSolidImage(1, 200, 200, kBlue);
  // The key is set before the picture is loaded and equals the colour of its left half.
  SetTransparentColour(255, 0, 255);
  LoadImageFileMode("icon.png", kKeyedPicture, kImageModeExact);
  ASSERT_TRUE(ImageExists(kKeyedPicture));
  DrawImageAt(1, 600, 0);
  // The icon covers columns 611 to 630 and rows 1 to 20. Column 615 is in the keyed half, where
  // the blue below shows through, and 625 in the red half.
  DrawImageAtKeyed(kKeyedPicture, 611, 201 - 200, kPasteKeyed);
  ShowFrame();
  EXPECT_TRUE(Near(Presented(615, 10), kBlue)) << Presented(615, 10);
  EXPECT_TRUE(Near(Presented(625, 10), kRed)) << Presented(625, 10);
}
}  // namespace
