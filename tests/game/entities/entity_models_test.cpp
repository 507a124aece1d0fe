// Tests of the per-frame model guard: a hidden model shown, a missing one reloaded by entity type.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/entities/entity_models.h"
#include "game/entities/entity_table.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/media_folder.h"

namespace {

// Only the engine is reset here and no game objects are created, so a number holds an object only
// if the test or the guard loaded it.
class EntityModelsTest : public ::testing::Test {
 protected:
  void SetUp() override { HarnessReset(); }

  // Each test gets a new fixture and with it a new folder, so a file is missing until that test
  // adds it.
  MediaFolder media;
};

TEST_F(EntityModelsTest, TheModelGuardShowsAnExistingObjectWithoutReloadingIt) {
  media.AddAll(kLoadingScreenFiles);
  LoadObjectFile("ザコTypeA\\ザコTypeA01.x", 3);
  SetObjectHidden(3);
  // A reload would change this serial, so it separates showing the old mesh from loading the same
  // file again.
  const std::uint64_t serial = Engine().objects[3]->meshSerial;
  EnsureEntityModel(3, 10, Entity{});
  EXPECT_TRUE(IsObjectShown(3));
  EXPECT_EQ(Engine().objects[3]->meshSerial, serial);
}

// Each row loads and then removes its object, leaving a number with nothing in it, and checks that
// the type alone brings back the file, blend mode, lighting, frame and angles.
TEST_F(EntityModelsTest, TheModelGuardReloadsADeletedModelByType) {
  media.AddAll(kLoadingScreenFiles);
  const struct {
    int object;
    int type;
    bool transformed;
    const char* file;
    int blend;
    bool lit;
    float frame;
  } cases[] = {
      {21, 2, false, "要塞テクスチャ統合\\要塞新中央テクスチャ統合.x", kBlendOpaque, true, 0},
      {31, 3, false, "要塞テクスチャ統合\\要塞テクスチャ統合1.x", kBlendOpaque, true, 0},
      {81, 8, false, "要塞テクスチャ統合\\要塞テクスチャ統合6.x", kBlendOpaque, true, 0},
      {3, 10, false, "ザコTypeA\\ザコTypeA01.x", kBlendOpaque, true, 0},
      {4, 15, false, "ザコTypeA\\ザコTypeA01.x", kBlendOpaque, true, 0},
      {13, 11, true, "スカウト\\スカウト歩き変形戻り01.x", kBlendOpaque, true, 0},
      {14, 12, false, "リーダー\\リーダーテクスチャ統合.x", kBlendOpaque, true, 0},
      {15, 13, false, "ザコ2\\ザコTypeA01.x", kBlendOpaque, true, 0},
      {20, 14, false, "ザコTypeC\\ザコTypeC.x", kBlendOpaque, true, 0},
      {591, 16, false, "ボスTypeC\\ボス_TypeC.x", kBlendAlpha, true, 0},
      {592, 17, true, "ボスTypeC\\ボス_TypeC.x", kBlendAlpha, true, 390},
      {593, 18, true, "ボスTypeC\\ボス_TypeC.x", kBlendAlpha, true, 390},
      {881, 41, false, "メロンパン\\メロンパンボスやられ総合.x", kBlendAlpha, false, 0},
  };
  for (const auto& c : cases) {
    LoadObjectFile(c.file, c.object);
    RemoveObject(c.object);
    Entity entity{};
    entity.transformed = c.transformed ? 1 : 0;
    EnsureEntityModel(c.object, c.type, entity);
    const auto& object = Engine().objects[static_cast<std::size_t>(c.object)];
    // Must stop the test here: the checks below read through the pointer.
    ASSERT_TRUE(object) << "type " << c.type;
    EXPECT_EQ(object->gamePath, c.file) << "type " << c.type;
    EXPECT_TRUE(object->shown) << "type " << c.type;
    EXPECT_EQ(object->blendMode, c.blend) << "type " << c.type;
    EXPECT_EQ(object->lit, c.lit) << "type " << c.type;
    // A transformed boss comes back on frame 390, where its transformation ends, instead of on 0.
    // The transformed scout row still expects 0, so the flag alone doesn't decide it.
    EXPECT_FLOAT_EQ(object->animation.frame, c.frame) << "type " << c.type;
    EXPECT_FLOAT_EQ(object->angles.x, 90) << "type " << c.type;
    EXPECT_FLOAT_EQ(object->angles.y, 180) << "type " << c.type;
    EXPECT_FLOAT_EQ(object->angles.z, 0) << "type " << c.type;
  }
}

TEST_F(EntityModelsTest, TheModelGuardReloadsNothingForTypesWithoutAModel) {
  media.AddAll(kLoadingScreenFiles);
  const struct {
    int object;
    int type;
  } cases[] = {{2, 0},    {171, 1},  {91, 9},   {594, 19}, {603, 28}, {201, 29}, {636, 30},
               {645, 39}, {221, 40}, {882, 42}, {3, 43},   {3, -1},   {3, 1000}};
  for (const auto& c : cases) {
    // Clears the error word for each row; otherwise one early error would satisfy the check for
    // all later rows. It also empties object 3, which several rows share.
    HarnessReset();
    EnsureEntityModel(c.object, c.type, Entity{});
    EXPECT_FALSE(HasObject(c.object)) << "type " << c.type;
    EXPECT_NE(Engine().errorWord, kErrorNone) << "type " << c.type;
  }
}

// No file is added at first, so two calls fail in a row. The third works once the file exists,
// which shows that a failed load isn't remembered.
TEST_F(EntityModelsTest, TheModelGuardTriesAMissingFileAgainOnEveryCall) {
  EnsureEntityModel(14, 12, Entity{});
  EXPECT_FALSE(HasObject(14));
  EnsureEntityModel(14, 12, Entity{});
  EXPECT_FALSE(HasObject(14));
  media.Add("リーダー\\リーダーテクスチャ統合.x");
  EnsureEntityModel(14, 12, Entity{});
  ASSERT_TRUE(HasObject(14));
  EXPECT_TRUE(IsObjectShown(14));
}

}  // namespace
