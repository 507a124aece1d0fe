// Model poses at frames before, at, between and after key frames; node hierarchy and bone matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/decoders/media_path.h"
#include "platform/core/decoders/model_file.h"
#include "platform/core/decoders/model_pose.h"

namespace fs = std::filesystem;

namespace {

const fs::path kModels = fs::path(KESTROVAN_FIXTURES) / "models";
constexpr float kTolerance = 1.0e-4f;
constexpr float kPi = 3.14159265358979f;

int NodeNamed(const ModelData& model, const std::string& name) {
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    if (model.nodes[n].name == name) {
      return static_cast<int>(n);
    }
  }
  return -1;
}

ModelVector3 Translation(const ModelMatrix& matrix) {
  return {matrix.m[12], matrix.m[13], matrix.m[14]};
}

// Where the matrix sends the point (x, y, z): M * p with column vectors.
ModelVector3 Transform(const ModelMatrix& matrix, const ModelVector3& p) {
  const auto& m = matrix.m;
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

void ExpectNear(const ModelVector3& actual, const ModelVector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class ModelPoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMediaRoot(kModels);
    ASSERT_TRUE(LoadModelFile(kModels / "walker.x", walker_));
    arm_ = NodeNamed(walker_, "Arm");
    leg_ = NodeNamed(walker_, "Leg");
    root_ = NodeNamed(walker_, "Root");
    ASSERT_GE(arm_, 0);
    ASSERT_GE(leg_, 0);
    ASSERT_GE(root_, 0);
  }
  void TearDown() override { SetMediaRoot("."); }

  ModelData walker_;
  int arm_ = -1;
  int leg_ = -1;
  int root_ = -1;
};

struct PoseCase {
  float frame;
  ModelVector3 armPosition;  // position keys (0,1,0) at 10, (10,1,0) at 20, (10,5,0) at 40
  float armTurn;             // rotation keys: none at 0, a quarter turn about y at 40; fraction of it
  float legScaleX;           // scale keys 1 at 0, 3 at 60
};

TEST_F(ModelPoseTest, KeysAreHeldOutsideAndBlendedBetween) {
  const PoseCase cases[] = {
      {-5.0f, {0, 1, 0}, 0.0f, 1.0f},  // before every key: the first keys hold
      {0.0f, {0, 1, 0}, 0.0f, 1.0f},   // before the first position key
      {10.0f, {0, 1, 0}, 0.25f, 4.0f / 3.0f},
      {15.0f, {5, 1, 0}, 0.375f, 1.5f},                       // between keys
      {20.0f, {10, 1, 0}, 0.5f, 5.0f / 3.0f},                 // at a key
      {20.5f, {10, 1.1f, 0}, 0.5125f, 1.0f + 41.0f / 60.0f},  // fractional frame
      {40.0f, {10, 5, 0}, 1.0f, 7.0f / 3.0f},
      {50.0f, {10, 5, 0}, 1.0f, 8.0f / 3.0f},  // past the arm's last keys, inside the leg's
      {1000.0f, {10, 5, 0}, 1.0f, 3.0f},       // past every key: the last keys hold
  };
  ModelPose pose;
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.frame);
    PoseModel(walker_, c.frame, pose);
    ASSERT_EQ(pose.nodeLocal.size(), walker_.nodes.size());
    ASSERT_EQ(pose.nodeGlobal.size(), walker_.nodes.size());
    ExpectNear(Translation(pose.nodeLocal[arm_]), c.armPosition);
    // The file's key (cos 45°, 0, sin 45°, 0) turns +x toward +z: slerp turns by a share of the angle.
    const float angle = c.armTurn * kPi / 2.0f;
    ExpectNear(Transform(pose.nodeLocal[arm_], {1, 0, 0}),
               {c.armPosition.x + std::cos(angle), c.armPosition.y, c.armPosition.z + std::sin(angle)});
    EXPECT_NEAR(pose.nodeLocal[leg_].m[0], c.legScaleX, kTolerance);
    EXPECT_NEAR(pose.nodeLocal[leg_].m[5], 1.0f, kTolerance);
    // An unanimated node keeps the file's transform; children follow their parents.
    EXPECT_EQ(pose.nodeLocal[root_].m, walker_.nodes[root_].local.m);
    ExpectNear(Translation(pose.nodeGlobal[arm_]), {c.armPosition.x + 1, c.armPosition.y + 2, c.armPosition.z + 3});
    ExpectNear(Translation(pose.nodeGlobal[leg_]), {1, 1, 3});
  }
}

TEST_F(ModelPoseTest, ModelWithoutNodesOrKeysPosesToNothing) {
  ModelData empty;
  ModelPose pose;
  PoseModel(walker_, 10.0f, pose);
  PoseModel(empty, 10.0f, pose);  // a reused pose shrinks to the model
  EXPECT_TRUE(pose.nodeLocal.empty());
  EXPECT_TRUE(pose.nodeGlobal.empty());
  EXPECT_TRUE(pose.boneMatrices.empty());
}

TEST_F(ModelPoseTest, OutOfRangeIndicesInAHandMadeModelAreIgnored) {
  ModelData model = walker_;
  model.channels.push_back({static_cast<int>(model.nodes.size()) + 5, {}, {}, {}});
  model.meshes[0].bones.push_back({-3, {}, {}});
  ModelPose pose;
  PoseModel(model, 5.0f, pose);
  ASSERT_EQ(pose.boneMatrices.size(), model.meshes.size());
  ASSERT_EQ(pose.boneMatrices[0].size(), 1u);
  EXPECT_EQ(pose.boneMatrices[0][0].m, ModelMatrix{}.m);
}

TEST(ModelPoseMatrixKeyTest, MatrixKeysPoseAsTheFileMatrices) {
  // Key 20 is the file's row-vector matrix: a quarter turn sending +x to -z, scale 2, then (4, 0, 0).
  SetMediaRoot(kModels);
  ModelData model;
  ASSERT_TRUE(LoadModelFile(kModels / "matrix_keys.x", model));
  SetMediaRoot(".");
  EXPECT_EQ(model.frameCount, 21);
  ModelPose pose;
  struct {
    float frame;
    ModelVector3 xAxisEnd;  // where (1, 0, 0) goes
  } const cases[] = {
      {0.0f, {1, 0, 0}},
      {10.0f, {2 + 1.5f * std::cos(kPi / 4), 0, -1.5f * std::sin(kPi / 4)}},
      {20.0f, {4, 0, -2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    PoseModel(model, c.frame, pose);
    ASSERT_EQ(pose.nodeLocal.size(), 1u);
    ExpectNear(Transform(pose.nodeLocal[0], {1, 0, 0}), c.xAxisEnd);
  }
}

TEST(ModelPoseSkinTest, BoneMatricesMoveSkinnedVerticesWithTheirBone) {
  SetMediaRoot(kModels);
  ModelData model;
  ASSERT_TRUE(LoadModelFile(kModels / "skinned.x", model));
  SetMediaRoot(".");
  ASSERT_EQ(model.meshes.size(), 1u);
  ASSERT_EQ(model.meshes[0].bones.size(), 1u);
  const ModelBone& bone = model.meshes[0].bones[0];
  EXPECT_EQ(model.nodes[bone.node].name, "Bone");
  EXPECT_EQ(bone.weights.size(), 3u);
  EXPECT_EQ(model.frameCount, 11);
  ModelPose pose;
  struct {
    float frame;
    float lift;  // the bone rises from y = 1 at frame 0 to y = 3 at frame 10
  } const cases[] = {{0.0f, 0.0f}, {5.0f, 1.0f}, {10.0f, 2.0f}, {30.0f, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    PoseModel(model, c.frame, pose);
    ASSERT_EQ(pose.boneMatrices.size(), 1u);
    ASSERT_EQ(pose.boneMatrices[0].size(), 1u);
    ExpectNear(Transform(pose.boneMatrices[0][0], {1, 0, 0}), {1, c.lift, 0});
  }
}

}  // namespace
