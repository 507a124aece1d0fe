// The textures of model objects: decoded by the core when the model loads, inside the picture budget.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/decoders/image_file.h"
#include "platform/core/decoders/media_path.h"

namespace {

namespace fs = std::filesystem;

// A text ".x" model of one triangle per material, material i naming textures[i].
std::string ModelNaming(const std::vector<std::string>& textures) {
  const std::size_t count = textures.size();
  std::ostringstream x;
  x << "xof 0303txt 0032\n";
  for (std::size_t m = 0; m < count; ++m) {
    x << "Material M" << m << " {\n 1.0;1.0;1.0;1.0;;\n 0.0;\n 0.0;0.0;0.0;;\n 0.0;0.0;0.0;;\n"
      << " TextureFilename {\n  \"" << textures[m] << "\";\n }\n}\n";
  }
  x << "Mesh Plate {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n " << count << ";\n";
  for (std::size_t m = 0; m < count; ++m)
    x << " 3;0,1,2;" << (m + 1 < count ? "," : ";") << "\n";
  x << " MeshMaterialList {\n  " << count << ";\n  " << count << ";\n";
  for (std::size_t m = 0; m < count; ++m)
    x << "  " << m << (m + 1 < count ? "," : ";;") << "\n";
  for (std::size_t m = 0; m < count; ++m)
    x << "  {M" << m << "}\n";
  x << " }\n}\n";
  return x.str();
}

// An engine whose working folder is a scratch folder: tex\big0.png .. tex\big4.png are
// large_grey.png (15 KB of file, 64,000,000 bytes of pixels each), medium.png is medium_grey.png
// (16,000,000 bytes).
class ModelTextureTest : public ScratchEngineTest {
 protected:
  ModelTextureTest() : ScratchEngineTest("kestrovan_model_textures") {}

  void SetUp() override {
    ScratchEngineTest::SetUp();
    fs::create_directories(scratch_ / "tex");
    const fs::path images = fs::path(KESTROVAN_FIXTURES) / "images";
    for (int t = 0; t < 5; ++t)
      fs::copy_file(images / "large_grey.png", scratch_ / "tex" / ("big" + std::to_string(t) + ".png"));
    fs::copy_file(images / "medium_grey.png", scratch_ / "medium.png");
    fs::copy_file(images / "pattern.png", scratch_ / "small.png");
  }

  void WriteModel(const char* name, const std::vector<std::string>& textures) {
    std::ofstream(scratch_ / name, std::ios::binary) << ModelNaming(textures);
  }

  const ObjectRecord& Object(int object) { return *Engine().objects[static_cast<std::size_t>(object)]; }
};

// A model naming five pictures of 64 MB of pixels each: four fit the 256 MB budget, the fifth is
// refused (before its pixels are allocated) and named once per load however many materials name
// it, and the model loads with it untextured. A second object of the model shares the textures,
// counted once; they leave the budget with the last object that holds them.
TEST_F(ModelTextureTest, AModelsTexturesAreHeldToThePictureBudget) {
  WriteModel("many.x", {"tex\\\\big0.png", "tex\\\\big1.png", "tex\\\\big2.png", "tex\\\\big3.png", "tex\\\\big4.png",
                        "tex\\\\big4.png"});
  const std::string refused = "media file \"tex/big4.png\" (looked for in " + MediaRoot().string() +
                              "): pictures held at once would pass their 256 MB budget\n";
  testing::internal::CaptureStderr();
  LoadObjectFile("many.x", 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), refused);
  ASSERT_TRUE(HasObject(1));
  EXPECT_EQ(errorWord, kErrorNone);
  const std::vector<std::shared_ptr<const ModelTexture>>& textures = Object(1).textures;
  ASSERT_EQ(textures.size(), 6u);
  int held = 0;
  for (std::size_t m = 0; m < textures.size(); ++m) {
    const bool named4 = Object(1).model->materials[m].texturePath.filename() == "big4.png";
    EXPECT_EQ(textures[m] == nullptr, named4) << m;
    if (textures[m] != nullptr) {
      EXPECT_EQ(textures[m]->pixels.width, 4000);
      ++held;
    }
  }
  EXPECT_EQ(held, 4);

  LoadImageFile("medium.png", 1);
  EXPECT_FALSE(ImageExists(1)) << "the model's textures count in the budget of images";

  testing::internal::CaptureStderr();
  LoadObjectFile("many.x", 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), refused) << "tried again at the next load";
  ASSERT_TRUE(HasObject(2));
  for (std::size_t m = 0; m < textures.size(); ++m)
    EXPECT_EQ(Object(2).textures[m], Object(1).textures[m]) << m;
  ClearError();
  LoadImageFile("small.png", 2);
  EXPECT_TRUE(ImageExists(2)) << "textures that two objects hold count once";

  RemoveObject(1);
  LoadImageFile("medium.png", 1);
  EXPECT_FALSE(ImageExists(1)) << "still held by the second object";
  BuildBoxObject(2, 1.0f, 1.0f, 1.0f);  // replaces the second object
  ClearError();
  LoadImageFile("medium.png", 1);
  EXPECT_TRUE(ImageExists(1));
  EXPECT_EQ(errorWord, kErrorNone);
}

// A model load frees the textures of the object it replaces, so they leave room for its own; a
// texture refused for want of room is tried again at the next load, and loads when there is room.
TEST_F(ModelTextureTest, AModelLoadCountsNotTheTexturesItReplacesAndRetriesARefusedOne) {
  WriteModel("three.x", {"tex\\big0.png", "tex\\big1.png", "tex\\big2.png"});
  WriteModel("other.x", {"tex\\big3.png", "tex\\big4.png"});
  LoadObjectFile("three.x", 1);
  LoadObjectFile("other.x", 1);
  ASSERT_TRUE(HasObject(1));
  EXPECT_NE(Object(1).textures[0], nullptr);
  EXPECT_NE(Object(1).textures[1], nullptr) << "the replaced object's 192 MB are not counted";

  LoadObjectFile("three.x", 2);
  ASSERT_TRUE(HasObject(2));
  EXPECT_NE(Object(2).textures[1], nullptr);
  EXPECT_EQ(Object(2).textures[2], nullptr) << "five pictures of 64 MB do not fit";
  const std::shared_ptr<const ModelTexture> kept = Object(2).textures[0];
  RemoveObject(1);
  LoadObjectFile("three.x", 2);
  EXPECT_EQ(Object(2).textures[0], kept) << "held: shared, not decoded again";
  EXPECT_NE(Object(2).textures[2], nullptr) << "tried again, with room";
}

}  // namespace

// The pixels a model's textures decode to are those of the same files loaded as images, for every
// back end; the core reads them when the model loads.
TEST_F(EngineTest, AModelsTexturesAreDecodedWhenItLoads) {
  LoadObjectFile("models\\walker.x", 1);
  ASSERT_TRUE(HasObject(1));
  const ObjectRecord& walker = *Engine().objects[1];
  ASSERT_EQ(walker.textures.size(), walker.model->materials.size());
  const fs::path textures = fs::path(KESTROVAN_FIXTURES) / "models" / "textures";
  const struct {
    std::size_t material;
    const char* file;
  } expected[] = {{0, "skin.png"}, {1, "envmap.tga"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.file);
    DecodedImage picture;
    ASSERT_TRUE(DecodeImageFile(textures / e.file, picture));
    ASSERT_NE(walker.textures[e.material], nullptr);
    EXPECT_EQ(walker.textures[e.material]->pixels.width, picture.width);
    EXPECT_EQ(walker.textures[e.material]->pixels.height, picture.height);
    EXPECT_EQ(walker.textures[e.material]->pixels.rgba, picture.rgba);
  }
  DuplicateObject(2, 1);
  EXPECT_EQ(Engine().objects[2]->textures, walker.textures);
}
