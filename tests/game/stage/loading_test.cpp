// Tests of the loading screen, the per-stage preload and the player model loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/entities/entity_table.h"
#include "game/stage/loading.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/media_folder.h"

namespace {

// Drives LoadAllResources, PreloadStageModels, LoadFortressSet, LoadExtraBoss and LoadPlayerModel
// on the headless harness, then reads the results back from the recorded frames and from the
// engine's object and image tables. The fixture resets the harness and loads the progress icon; a
// test adds the media it needs before it calls a loader, because a file absent at that moment
// leaves its number empty. Mesh serials serve two purposes: equal serials show that nothing was
// built again, and their order gives the order of creation.
constexpr int kLoadingPicture = 56;
constexpr int kIcon = 40;
// One opening frame, one more without icons, then one frame for each of the 33 steps: 2 + 33 = 35.
constexpr int kFramesOfTheScreen = 35;

// Uses the object number directly as a table index, so it must lie inside the table; an empty slot
// gives null. The pointer leads into the engine's own table, so fetch it again after a loader or a
// reset has run instead of keeping it.
const ObjectRecord* Object(int number) {
  const auto& slot = Engine().objects[static_cast<std::size_t>(number)];
  return slot ? &*slot : nullptr;
}

// Gives 0 for an empty slot instead of failing, so a comparison of serials proves something only
// for numbers already known to exist.
std::uint64_t Serial(int number) {
  const ObjectRecord* object = Object(number);
  return object != nullptr ? object->meshSerial : 0;
}

// A fatal assertion leaves only the function it stands in, so a missing object ends this helper
// before the null is read, while the calling test is marked failed and goes on. The number is
// streamed into the messages because many calls share these lines.
void ExpectAt(int number, float x, float y, float z) {
  const ObjectRecord* object = Object(number);
  ASSERT_NE(object, nullptr) << number;
  EXPECT_FLOAT_EQ(object->position.x, x) << number;
  EXPECT_FLOAT_EQ(object->position.y, y) << number;
  EXPECT_FLOAT_EQ(object->position.z, z) << number;
}

// Same null guard as ExpectAt. The angles are compared one by one, so an equal rotation written
// differently, such as 360 for 0, does not pass.
void ExpectAngles(int number, float x, float y, float z) {
  const ObjectRecord* object = Object(number);
  ASSERT_NE(object, nullptr) << number;
  EXPECT_FLOAT_EQ(object->angles.x, x) << number;
  EXPECT_FLOAT_EQ(object->angles.y, y) << number;
  EXPECT_FLOAT_EQ(object->angles.z, z) << number;
}

// Every object number the loading screen creates.
std::vector<int> LoadingScreenObjects() {
  std::vector<int> numbers;
  // Both ends are included: range(2, 20) adds 19 numbers.
  auto range = [&](int first, int last) {
    for (int n = first; n <= last; ++n)
      numbers.push_back(n);
  };
  range(2, 20);
  // Only fortress sets 0 and 1 belong to the full load. Each takes every tenth number, so set 0
  // gives 21, 31 and so on to 161, which is 15 objects, and set 1 gives 22 to 162. The numbers
  // between them are left for sets 2 to 9.
  for (int set = 0; set < 2; ++set) {
    for (int n = 21 + set; n <= 161 + set; n += 10)
      numbers.push_back(n);  // core .. marker
  }
  range(171, 591);
  range(606, 876);
  range(881, 887);
  return numbers;
}

class LoadingTest : public ::testing::Test {
 protected:
  // The reset comes first, since objects and images are engine-wide state that an earlier test
  // would otherwise leave behind.
  void SetUp() override {
    HarnessReset();
    media.Add("score\\melonpan.png");
    // The icon is in its slot before any loading begins, so its pastes can be counted from the
    // first frame onwards.
    LoadImageFileMode("score\\melonpan.png", kIcon, kImageModeExact);
  }

  // GoogleTest builds a new fixture for each test, so each one starts with its own folder object
  // and must add its own files.
  MediaFolder media;
};

// The frames are read back after the whole load has finished. Numbering starts from the count
// taken before the call: frame first is the opening one and step s is frame first + 2 + s, so step
// 0 is the third frame and step 32 the last of the 35.
TEST_F(LoadingTest, ShowsThirtyFiveFramesWithTheProgressIconsOfEachStep) {
  media.Add("loading.bmp");
  const std::uint64_t first = HarnessFrameCount();
  LoadAllResources();
  ASSERT_EQ(HarnessFrameCount() - first, static_cast<std::uint64_t>(kFramesOfTheScreen));

  const FrameRecord* opening = HarnessFrame(first);
  ASSERT_NE(opening, nullptr);
  ASSERT_EQ(opening->PastesOf(kLoadingPicture).size(), 1u);
  EXPECT_TRUE(opening->PastesOf(kIcon).empty());
  EXPECT_TRUE(HarnessFrame(first + 1)->PastesOf(kIcon).empty());

  // Indexed by step. The count rises by at most one per step and may stay level: step 3 shows the
  // first icon, steps 23 to 25 show ten, and step 32 shows all 14.
  constexpr int kIconsAfterStep[33] = {0, 0, 0, 1, 1, 2, 2,  3,  3,  3,  4,  4,  5,  5,  6,  6, 7,
                                       7, 7, 8, 8, 9, 9, 10, 10, 10, 11, 11, 12, 12, 13, 13, 14};
  for (int step = 0; step < 33; ++step) {
    const FrameRecord* frame = HarnessFrame(first + 2 + static_cast<std::uint64_t>(step));
    ASSERT_NE(frame, nullptr);
    ASSERT_GE(frame->draws.size(), 1u) << "step " << step;
    // The picture has to be the first draw of the frame, because later draws cover earlier ones
    // and the icons must lie on top of it.
    const DrawCommand& picture = frame->draws[0];
    EXPECT_EQ(picture.image, kLoadingPicture) << "step " << step;
    EXPECT_EQ(picture.x, 0);
    EXPECT_EQ(picture.y, 0);
    EXPECT_FALSE(picture.keyed);
    const std::vector<DrawCommand> icons = frame->PastesOf(kIcon);
    // Fatal because the loop below indexes the icons by the expected count; a shorter list would
    // be read past its end.
    ASSERT_EQ(static_cast<int>(icons.size()), kIconsAfterStep[step]) << "step " << step;
    for (int i = 1; i <= kIconsAfterStep[step]; ++i) {
      const DrawCommand& icon = icons[static_cast<std::size_t>(i - 1)];
      EXPECT_TRUE(icon.keyed);
      // Two rows of seven, 110 apart, counted from 1. Icon 7 ends the upper row at 23 + 110 * 6 =
      // 683, icon 8 starts the lower row at 23 again, and icon 14 ends that one at 683.
      EXPECT_EQ(icon.x, i <= 7 ? 23 + 110 * (i - 1) : 23 + 110 * (i - 8)) << "icon " << i;
      EXPECT_EQ(icon.y, i <= 7 ? 26 : 485) << "icon " << i;
    }
  }
  // The picture is needed only while the screen runs, so its image number must be free again
  // afterwards.
  EXPECT_FALSE(ImageExists(kLoadingPicture));
  EXPECT_EQ(Engine().refresh, RefreshMode::kManual);
}

// A recorded frame holds the debug lines printed during it, so the step of a print is found by
// widening a window of frames and watching the number of lines grow.
TEST_F(LoadingTest, PrintsTheTwoLoadingTimesAtStepsFifteenAndEighteen) {
  const std::uint64_t first = HarnessFrameCount();
  LoadAllResources();
  // The window includes the given step: linesBefore(14) covers the two frames ahead of the steps
  // and steps 0 to 14, which makes 17 frames.
  auto linesBefore = [&](int step) {
    std::vector<std::string> lines;
    for (std::uint64_t f = first; f <= first + 2 + static_cast<std::uint64_t>(step); ++f) {
      for (const std::string& line : HarnessFrame(f)->debugLines)
        lines.push_back(line);
    }
    return lines;
  };
  const std::vector<std::string> upToStep14 = linesBefore(14);
  const std::vector<std::string> upToStep15 = linesBefore(15);
  const std::vector<std::string> upToStep18 = linesBefore(18);
  EXPECT_TRUE(upToStep14.empty());
  ASSERT_EQ(upToStep15.size(), 1u);
  ASSERT_EQ(upToStep18.size(), 2u);
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // that the line starts with this text.
  EXPECT_EQ(upToStep15[0].rfind("init time r2=", 0), 0u) << upToStep15[0];
  EXPECT_EQ(upToStep18[1].rfind("init time r1=", 0), 0u) << upToStep18[1];
  // "%8d" and the newline: the value is right-aligned in eight characters.
  EXPECT_EQ(upToStep15[0].size(), std::string("init time r2=").size() + 8 + 1);
  EXPECT_EQ(upToStep15[0].back(), '\n');
}

// Checks both directions: the listed numbers exist, and the total over the whole table equals the
// length of the list, so no further object can have been made. The list holds 19 + 30 + 421 + 271
// + 7 = 748 numbers.
TEST_F(LoadingTest, LeavesEveryObjectHiddenButTheStartBannerAndCreatesNothingElse) {
  media.AddAll(kLoadingScreenFiles);
  LoadAllResources();

  const std::vector<int> created = LoadingScreenObjects();
  for (int n : created) {
    ASSERT_TRUE(HasObject(n)) << n;
    EXPECT_EQ(IsObjectShown(n), n == 885) << n;
  }
  int existing = 0;
  for (int n = 1; n <= kObjectCapacity; ++n)
    existing += HasObject(n) ? 1 : 0;
  EXPECT_EQ(existing, static_cast<int>(created.size()));
  // A sample of the gaps that a wrong range would fill. 23 and 30 are the cores of fortress sets 2
  // and 9, 592 and 593 the extra boss bodies, 877 and 878 their cores. The total above already
  // rules them out, but a failure here names the number.
  for (int n : {1, 23, 30, 33, 90, 93, 160, 163, 170, 592, 593, 594, 603, 877, 878}) {
    EXPECT_FALSE(HasObject(n)) << n;
  }

  // 885 is the only one of the five banners turned by 180 degrees; the others share its place and
  // keep zero angles.
  ExpectAt(885, 0, 0, -20);
  ExpectAngles(885, 0, 180, 0);
  for (int banner : {883, 884, 886, 887}) {
    ExpectAt(banner, 0, 0, -20);
    ExpectAngles(banner, 0, 0, 0);
  }
  ExpectAt(2, 0, 0, -10);
  ExpectAngles(2, 90, 180, 0);
  // 50 is the rate a first load sets. The player model test uses another value to show that a
  // repeated load leaves it alone.
  EXPECT_EQ(Object(2)->animation.ratePercent, 50);
}

// What the loading screen gives one object: its shape, texture and size.
struct ShapeCase {
  int object;
  ObjectSource source;
  // Image number expected as the texture; 0 means that no image was applied.
  int texture;
  float width;  // sphere: diameter
  // Compared only for flats and boxes; the rows of spheres and models hold 0 here.
  float height;
};

// Rows sit mainly at the ends of each group, where an off-by-one shows. A billboard is 251 + 17 *
// slot + frame with texture 2 + frame, so slot 19, frame 16 is 251 + 323 + 16 = 590 with texture
// 18. A beam segment is 636 + 10 * chain + segment, so chain 23, segment 9 is 875. Segment 0 has
// texture 22, segment 9 has 24, the ones checked between have 23. Debris goes in tens from 606,
// with the two large spheres of a copy first.
TEST_F(LoadingTest, NumbersShapesAndTexturesFollowTheFormulasAtTheirEndPoints) {
  media.AddAll(kLoadingScreenFiles);
  LoadAllResources();
  const ShapeCase cases[] = {
      {201, ObjectSource::kFlat, 21, 8.0f, 21.5f},  // bullets
      {220, ObjectSource::kFlat, 21, 8.0f, 21.5f},
      {251, ObjectSource::kFlat, 2, 30.0f, 30.0f},   // billboard slot 0, frame 0
      {267, ObjectSource::kFlat, 18, 30.0f, 30.0f},  // slot 0, frame 16
      {268, ObjectSource::kFlat, 2, 30.0f, 30.0f},   // slot 1, frame 0
      {590, ObjectSource::kFlat, 18, 30.0f, 30.0f},  // slot 19, frame 16
      {636, ObjectSource::kBox, 22, 10.0f, 10.0f},   // beam chain 0, segment 0
      {637, ObjectSource::kBox, 23, 10.0f, 10.0f},
      {644, ObjectSource::kBox, 23, 10.0f, 10.0f},
      {645, ObjectSource::kBox, 24, 10.0f, 10.0f},  // segment 9
      {866, ObjectSource::kBox, 22, 10.0f, 10.0f},  // chain 23, segment 0
      {875, ObjectSource::kBox, 24, 10.0f, 10.0f},
      {606, ObjectSource::kSphere, 19, 120.0f, 0},  // debris of boss copy 1
      {607, ObjectSource::kSphere, 19, 120.0f, 0},
      {608, ObjectSource::kSphere, 19, 20.0f, 0},
      {615, ObjectSource::kSphere, 19, 20.0f, 0},
      {616, ObjectSource::kSphere, 19, 120.0f, 0},  // copy 2
      {617, ObjectSource::kSphere, 19, 120.0f, 0},
      {618, ObjectSource::kSphere, 19, 20.0f, 0},
      {626, ObjectSource::kSphere, 19, 120.0f, 0},  // copy 3
      {627, ObjectSource::kSphere, 19, 120.0f, 0},
      {635, ObjectSource::kSphere, 19, 20.0f, 0},
      {883, ObjectSource::kFlat, 49, 148.77f, 18.9f},  // banners
      {884, ObjectSource::kFlat, 50, 148.77f, 18.9f},
      {885, ObjectSource::kFlat, 51, 99.9f, 23.49f},
      {886, ObjectSource::kFlat, 52, 148.77f, 18.9f},
      {887, ObjectSource::kFlat, 53, 148.77f, 18.9f},
      {221, ObjectSource::kModel, 0, 0, 0},   // the missile keeps its own texture
      {222, ObjectSource::kModel, 58, 0, 0},  // its copies get image 58
      {250, ObjectSource::kModel, 58, 0, 0},
  };
  for (const ShapeCase& c : cases) {
    const ObjectRecord* object = Object(c.object);
    ASSERT_NE(object, nullptr) << c.object;
    EXPECT_EQ(object->source, c.source) << c.object;
    EXPECT_EQ(object->textureImage, c.texture) << c.object;
    // A model's size comes from its file, so size and blend mode are compared only for the shapes
    // built in code.
    if (c.source != ObjectSource::kModel) {
      EXPECT_FLOAT_EQ(object->size.x, c.width) << c.object;
      if (c.source != ObjectSource::kSphere) {
        EXPECT_FLOAT_EQ(object->size.y, c.height) << c.object;
      }
      EXPECT_EQ(object->blendMode, kBlendAlpha) << c.object;
    }
  }
  // First and last of the 30 debris spheres.
  for (int debris : {606, 635}) {
    EXPECT_EQ(Object(debris)->addressing, kAddressingWrap);
    EXPECT_EQ(Object(debris)->mipFilter, 0);
  }
  // 883 and 887 are the ends of the banner range. 881 and 882 come from the same folder yet
  // differ: 881 is unlit and alpha blended, 882 is lit, opaque and scaled to 200 percent in y.
  for (int banner : {883, 887, 881})
    EXPECT_FALSE(Object(banner)->lit) << banner;
  EXPECT_TRUE(Object(882)->lit);
  EXPECT_FLOAT_EQ(Object(882)->scalePercent.y, 200.0f);
  for (int blended : {171, 200, 591, 881})
    EXPECT_EQ(Object(blended)->blendMode, kBlendAlpha) << blended;
  for (int opaque : {3, 21, 876, 882})
    EXPECT_EQ(Object(opaque)->blendMode, kBlendOpaque) << opaque;
  EXPECT_TRUE(Object(171)->sphereCollision);
  EXPECT_TRUE(Object(200)->collision);
  ExpectAngles(221, 90, 180, 0);
  ExpectAngles(250, 90, 180, 0);
  ExpectAngles(876, 0, 0, 0);  // the boss core keeps the model's own angles
  ExpectAngles(591, 90, 180, 0);
}

TEST_F(LoadingTest, ModelsComeFromTheirFiles) {
  media.AddAll(kLoadingScreenFiles);
  LoadAllResources();
  // The full load stops at set 1, so set 9 is added to supply the upper ends 30, 90, 100, 160 and
  // 170. A pod of type t in set k is 10 * t + 1 + k, which makes type 8 in set 9 number 90. Its
  // file is numbered t - 2, so type 3 uses file 1 and type 8 uses file 6.
  LoadFortressSet(9);
  const struct {
    int object;
    const char* file;
  } cases[] = {
      {2, "ぽきるx\\ぽきる走り攻撃やられ00テクスチャ統合.x"},
      {3, "ザコTypeA\\ザコTypeA01.x"},
      {12, "ザコTypeA\\ザコTypeA01.x"},
      {13, "スカウト\\スカウト歩き変形戻り01.x"},
      {14, "リーダー\\リーダーテクスチャ統合.x"},
      {15, "ザコ2\\ザコTypeA01.x"},
      {19, "ザコ2\\ザコTypeA01.x"},
      {20, "ザコTypeC\\ザコTypeC.x"},
      {21, "要塞テクスチャ統合\\要塞新中央テクスチャ統合.x"},
      {30, "要塞テクスチャ統合\\要塞新中央テクスチャ統合.x"},
      {31, "要塞テクスチャ統合\\要塞テクスチャ統合1.x"},  // pod type 3, set 0
      {82, "要塞テクスチャ統合\\要塞テクスチャ統合6.x"},  // pod type 8, set 1
      {90, "要塞テクスチャ統合\\要塞テクスチャ統合6.x"},  // pod type 8, set 9
      {91, "要塞テクスチャ統合\\要塞コア残骸テクスチャ統合.x"},
      {100, "要塞テクスチャ統合\\要塞コア残骸テクスチャ統合.x"},
      {101, "要塞テクスチャ統合\\残骸テクスチャ統合1.x"},
      {160, "要塞テクスチャ統合\\残骸テクスチャ統合6.x"},
      {161, "要塞コア大\\要塞新コア大1.x"},
      {170, "要塞コア大\\要塞新コア大1.x"},
      {171, "剣風x\\剣風.x"},
      {200, "剣風x\\剣風.x"},
      {221, "ミサイル\\ミサイル01a.x"},
      {591, "ボスTypeC\\ボス_TypeC.x"},
      {876, "コア\\ボス_TypeCコア01.x"},
      {881, "メロンパン\\メロンパンボスやられ総合.x"},
      {882, "メロンパン\\メロンパン.x"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(Object(c.object), nullptr) << c.object;
    // Later objects of a group report the path too: 12 must name the same file as 3.
    EXPECT_EQ(Object(c.object)->gamePath, c.file) << c.object;
  }
  const struct {
    int image;
    const char* file;
  } images[] = {
      {1, "bg.bmp"},
      {2, "爆発０１\\爆発０２01.png"},
      {18, "爆発０１\\爆発０２17.png"},
      {19, "爆発テクスチャー01.tga"},
      {20, "panel.bmp"},
      {21, "laser\\laser256.tga"},
      {24, "ビームテクスチャ\\ビームテクスチャー02C.TGA"},
      {30, "score\\0.png"},
      {39, "score\\9.png"},
      {43, "score\\red01.bmp"},
      {48, "score\\green02.bmp"},
      {54, "white.bmp"},
      {55, "mppm.png"},
      {58, "ミサイル\\ミサイル統合.tga"},
      {60, "result.png"},
      {70, "allclear.png"},
  };
  for (const auto& c : images) {
    ASSERT_TRUE(Engine().images[static_cast<std::size_t>(c.image)]) << c.image;
    EXPECT_EQ(Engine().images[static_cast<std::size_t>(c.image)]->gamePath, c.file) << c.image;
  }
  // These samples cover both load modes, which the path check above cannot tell apart.
  EXPECT_EQ(Engine().images[1]->mode, ImageMode::kMipMapped);
  EXPECT_EQ(Engine().images[21]->mode, ImageMode::kMipMapped);
  EXPECT_EQ(Engine().images[20]->mode, ImageMode::kExact);
  EXPECT_EQ(Engine().images[58]->mode, ImageMode::kExact);
}

// The state left by the first load is disturbed before the second: everything is shown, two beam
// segments get image 1, and three objects are moved. Whatever is right again afterwards was set by
// the second run, while equal serials show that the meshes were kept.
TEST_F(LoadingTest, ASecondRunCreatesNothingButHidesRetexturesAndReplaces) {
  media.AddAll(kLoadingScreenFiles);
  LoadAllResources();
  const std::vector<int> created = LoadingScreenObjects();
  // Filled in the order of created, so index i means the same object in both lists.
  std::vector<std::uint64_t> serials;
  for (int n : created)
    serials.push_back(Serial(n));
  const std::uint64_t groundImageSerial = Engine().images[1]->serial;

  for (int n : created)
    SetObjectShown(n);
  ApplyImageToObject(636, 1);
  ApplyImageToObject(875, 1);
  SetObjectPos(883, 5, 6, 7);
  SetObjectPos(885, 5, 6, 7);
  SetObjectAngles(885, 1, 2, 3);
  SetObjectPos(2, 5, 6, 7);

  const std::uint64_t first = HarnessFrameCount();
  LoadAllResources();
  // Steps that find their objects present still draw a frame and count, so the length and the
  // final 14 icons match a first run.
  EXPECT_EQ(HarnessFrameCount() - first, static_cast<std::uint64_t>(kFramesOfTheScreen));
  EXPECT_EQ(HarnessLastFrame()->PastesOf(kIcon).size(), 14u);
  for (std::size_t i = 0; i < created.size(); ++i) {
    EXPECT_EQ(Serial(created[i]), serials[i]) << created[i];
    EXPECT_EQ(IsObjectShown(created[i]), created[i] == 885) << created[i];
  }
  EXPECT_EQ(Engine().images[1]->serial, groundImageSerial);
  // First segment of the first chain and last segment of the last chain. Their textures differ, so
  // applying one image to the whole range would fail here.
  EXPECT_EQ(Object(636)->textureImage, 22);
  EXPECT_EQ(Object(875)->textureImage, 24);
  ExpectAt(883, 0, 0, -20);
  ExpectAt(885, 0, 0, -20);
  ExpectAngles(885, 0, 180, 0);
  ExpectAt(2, 0, 0, -10);
}

// Three kinds of failure together: files that are absent, a corrupt model and a bitmap cut short.
// None may stop the run or leave an entry under its number.
TEST_F(LoadingTest, MissingOrCorruptFilesLeaveTheirNumbersFreeWhileTheStepsCount) {
  media.Add("loading.bmp");
  media.AddFixture("剣風x\\剣風.x", "bad/corrupt.x");
  media.AddFixture("panel.bmp", "bad/truncated.bmp");
  const std::uint64_t first = HarnessFrameCount();
  LoadAllResources();
  EXPECT_EQ(HarnessFrameCount() - first, static_cast<std::uint64_t>(kFramesOfTheScreen));
  EXPECT_EQ(HarnessLastFrame()->PastesOf(kIcon).size(), 14u);
  // The missile copies depend on the file of the first missile, so its absence empties 222 as well
  // as 221.
  for (int model : {2, 3, 13, 21, 91, 161, 171, 221, 222, 591, 876, 881, 882}) {
    EXPECT_FALSE(HasObject(model)) << model;
  }
  for (int image : {1, 2, 19, 20, 21, 51, 58})
    EXPECT_FALSE(ImageExists(image)) << image;
  // Shapes need no file: they stand, hidden and untextured.
  for (int shape : {201, 251, 606, 636, 883, 885}) {
    ASSERT_TRUE(HasObject(shape)) << shape;
    EXPECT_EQ(Object(shape)->textureImage, 0) << shape;
  }

  // The next run tries the loads again.
  media.Add("ザコTypeA\\ザコTypeA01.x");
  media.Add("ミサイル\\ミサイル01a.x");
  media.Add("ミサイル\\ミサイル統合.tga");
  // The files added since the first run can now fill their numbers, including the whole groups 3
  // to 12 and 221 to 250 from one model file each. The corrupt model fails again, so 171 stays
  // empty.
  LoadAllResources();
  for (int model = 3; model <= 12; ++model) {
    ASSERT_TRUE(HasObject(model)) << model;
    EXPECT_FALSE(IsObjectShown(model));
  }
  EXPECT_TRUE(HasObject(250));
  EXPECT_EQ(Object(250)->textureImage, 58);
  EXPECT_FALSE(IsObjectShown(221));
  EXPECT_FALSE(HasObject(171));
}

// The first object of each group a preload can create: fortress set k's core, boss copy c.
int SetCore(int set) {
  // Set 2 gives 23 and set 9 gives 30, the lowest and highest cores a preload can create.
  return 21 + set;
}
// Copy 1 would be 591, the body made by the full load; a preload adds copies 2 and 3 at 592 and
// 593.
int Boss(int copy) {
  return 590 + copy;
}

// Collects the group heads that exist and sorts them by mesh serial. Serials grow with each mesh
// made, so the result is the order of creation and not the order of the numbers.
std::vector<int> CreatedGroupsInOrder() {
  std::vector<int> groups;
  for (int set = 2; set <= 9; ++set) {
    if (HasObject(SetCore(set)))
      groups.push_back(SetCore(set));
  }
  for (int copy = 2; copy <= 3; ++copy) {
    if (HasObject(Boss(copy)))
      groups.push_back(Boss(copy));
  }
  std::sort(groups.begin(), groups.end(), [](int a, int b) { return Serial(a) < Serial(b); });
  return groups;
}

// With onlyThisStage false the work runs from the given stage downwards: from 14, boss copy 3
// comes first, then sets 9 and 8, then boss copy 2 of stage 9, then the lower sets. Stage 4 alone
// creates nothing, so sets 4, 3 and 2 in its other case come from the stages below it. Indices -1
// and 20 create nothing.
TEST_F(LoadingTest, PreloadRunsTheWorkOfTheStagesInFallingOrder) {
  media.AddAll(kLoadingScreenFiles);
  const struct {
    int stageIndex;
    bool onlyThisStage;
    std::vector<int> groups;
  } cases[] = {
      {14,
       false,
       {Boss(3), SetCore(9), SetCore(8), Boss(2), SetCore(7), SetCore(6), SetCore(5), SetCore(4), SetCore(3),
        SetCore(2)}},
      {14, true, {Boss(3)}},
      {4, false, {SetCore(4), SetCore(3), SetCore(2)}},
      {4, true, {}},
      {9, true, {Boss(2)}},
      {1, true, {SetCore(2)}},
      {19, true, {}},
      {0, false, {}},
      {0, true, {}},
      {20, false, {}},
      {-1, false, {}},
  };
  for (const auto& c : cases) {
    // Without the reset, objects of one case would still exist in the next and be counted among
    // its groups. The files added above serve all the cases.
    HarnessReset();
    PreloadStageModels(c.stageIndex, c.onlyThisStage);
    EXPECT_EQ(CreatedGroupsInOrder(), c.groups)
        << "stage " << c.stageIndex << (c.onlyThisStage ? " only" : " and below");
    // Walks the whole table, because the group list names only the first object of a group and the
    // rest must be hidden too.
    for (int n = 1; n <= kObjectCapacity; ++n) {
      if (HasObject(n)) {
        EXPECT_FALSE(IsObjectShown(n)) << n;
      }
    }
  }
}

// Members of set k stand ten apart from 21 + k. Set 9 has its core at 30, six pods at 40 to 90,
// the core wreck at 100, six pod wrecks at 110 to 160 and the marker at 170, fifteen in all.
TEST_F(LoadingTest, AFortressSetIsItsFifteenObjects) {
  media.AddAll(kLoadingScreenFiles);
  LoadFortressSet(9);
  std::vector<int> expected = {30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170};
  std::vector<int> existing;
  for (int n = 1; n <= kObjectCapacity; ++n) {
    if (HasObject(n))
      existing.push_back(n);
  }
  EXPECT_EQ(existing, expected);
  for (int n : expected) {
    EXPECT_FALSE(IsObjectShown(n)) << n;
    ExpectAngles(n, 90, 180, 0);
  }
  // In order: core, pods, core wreck, pod wrecks, marker.
  EXPECT_LT(Serial(30), Serial(40));
  EXPECT_LT(Serial(90), Serial(100));
  EXPECT_LT(Serial(160), Serial(170));

  // A second call only hides again.
  const std::uint64_t coreSerial = Serial(30);
  // Shown first, so that the hidden state afterwards can come only from the second call.
  SetObjectShown(30);
  LoadFortressSet(9);
  EXPECT_FALSE(IsObjectShown(30));
  EXPECT_EQ(Serial(30), coreSerial);

  // Sets run from 0 to 9, and extra bosses are copies 2 and 3. Copy 1, which the full load makes,
  // is refused like a number out of range.
  HarnessReset();
  for (int set : {-1, 10, 100})
    LoadFortressSet(set);
  for (int copy : {-1, 0, 1, 4})
    LoadExtraBoss(copy);
  for (int n = 1; n <= kObjectCapacity; ++n)
    EXPECT_FALSE(HasObject(n)) << n;
}

// Body and core of copy c are 590 + c and 875 + c, so copy 3 is 593 and 878. The body is turned by
// 90 and 180 degrees, while the core keeps zero angles.
TEST_F(LoadingTest, AnExtraBossIsItsBodyAndItsCore) {
  media.AddAll(kLoadingScreenFiles);
  LoadExtraBoss(2);
  LoadExtraBoss(3);
  for (int n : {592, 593, 877, 878}) {
    ASSERT_TRUE(HasObject(n)) << n;
    EXPECT_FALSE(IsObjectShown(n)) << n;
  }
  EXPECT_EQ(Object(592)->blendMode, kBlendAlpha);
  EXPECT_EQ(Object(593)->gamePath, "ボスTypeC\\ボス_TypeC.x");
  ExpectAngles(593, 90, 180, 0);
  EXPECT_EQ(Object(878)->gamePath, "コア\\ボス_TypeCコア01.x");
  ExpectAngles(878, 0, 0, 0);
  EXPECT_LT(Serial(592), Serial(877));
}

// The rate 70 differs from the 50 of a fresh load and must survive the second call, whereas
// position and visibility are set again. This tells a repeated call apart from a first load.
TEST_F(LoadingTest, ThePlayerModelIsOnlyPlacedAndHiddenWhenPresent) {
  media.AddAll(kLoadingScreenFiles);
  LoadPlayerModel();
  ASSERT_TRUE(HasObject(2));
  const std::uint64_t serial = Serial(2);
  SetObjectAnimRate(2, 70);
  SetObjectShown(2);
  SetObjectPos(2, 1, 2, 3);
  LoadPlayerModel();
  EXPECT_EQ(Serial(2), serial);
  EXPECT_EQ(Object(2)->animation.ratePercent, 70);
  EXPECT_FALSE(IsObjectShown(2));
  ExpectAt(2, 0, 0, -10);
}

}  // namespace
