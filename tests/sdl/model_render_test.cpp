// Models drawn through the SDL back end: node transforms, key-frame poses at fractional frames, skinning.
#include <cmath>
#include <numbers>

#include "platform/core/view_frustum.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
constexpr int kModel = 7;
// The quad reaches 8 units to each side of its node, 16 in all.
constexpr float kQuadHalf = 8.0f;
constexpr float kKeyOffset = 60.0f;  // the node's x at frame 0 is -60, at frame 10 +60

// Pixel column of a point on the scene's x axis for a view reaching 15 degrees to each side of its
// centre. The camera is read at the call, so ask after the frame is drawn.
int ScreenX(float sceneX) {
  Vector3 v = ToViewSpace(CameraBasis(Engine().camera), {sceneX, 0.0f, 0.0f});
  float half = v.z * std::tan(15.0f * std::numbers::pi_v<float> / 180.0f);
  return static_cast<int>(std::lround(kViewSize / 2.0f * (1.0f + v.x / half)));
}

// Pixel row of the scene's origin, at which the moving quad is centred.
int ScreenY() {
  Vector3 v = ToViewSpace(CameraBasis(Engine().camera), {0.0f, 0.0f, 0.0f});
  float half = v.z * std::tan(15.0f * std::numbers::pi_v<float> / 180.0f);
  return static_cast<int>(std::lround(kViewSize / 2.0f * (1.0f - v.y / half)));
}

// A quad facing the camera (clockwise as seen from -z) under node 1, whose x is keyed.
std::shared_ptr<ModelData> KeyedQuadModel(bool skinned) {
  auto model = std::make_shared<ModelData>();
  ModelMesh mesh;
  mesh.positions = {{-kQuadHalf, kQuadHalf, 0.0f},
                    {kQuadHalf, kQuadHalf, 0.0f},
                    {kQuadHalf, -kQuadHalf, 0.0f},
                    {-kQuadHalf, -kQuadHalf, 0.0f}};
  mesh.normals.assign(4, ModelVector3{0.0f, 0.0f, -1.0f});
  mesh.texCoords = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  ModelMaterial material;
  material.diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
  model->materials.push_back(material);
  ModelNode root;
  root.name = "root";
  root.children = {1};
  ModelNode part;
  part.name = "part";
  part.parent = 0;
  // The skinned form hangs the mesh on the root and ties all four corners with weight 1 to node 1;
  // the rigid form hangs it on node 1 itself. Both must give the same picture, so the tests share
  // their expected values.
  if (skinned) {
    ModelBone bone;
    bone.node = 1;
    for (std::uint32_t v = 0; v < 4; ++v)
      bone.weights.push_back({v, 1.0f});
    mesh.bones.push_back(bone);
    root.meshes = {0};
  } else {
    part.meshes = {0};
  }
  model->meshes.push_back(mesh);
  // The order matters: children, parent, bone and channel refer to nodes by index, root being 0
  // and part 1.
  model->nodes = {root, part};
  ModelChannel channel;
  channel.node = 1;
  channel.positions = {{0.0f, {-kKeyOffset, 0.0f, 0.0f}}, {10.0f, {kKeyOffset, 0.0f, 0.0f}}};
  model->channels.push_back(channel);
  model->lastFrame = 10.0f;
  // Frames 0 to 10 with both ends counted.
  model->frameCount = 11;
  return model;
}

void PutModel(int object, std::shared_ptr<ModelData> model) {
  ObjectRecord record;
  record.source = ObjectSource::kModel;
  // Read before the pointer is moved into the record, which leaves it null.
  record.animationLength = model->lastFrame;
  record.model = std::move(model);
  record.meshSerial = Engine().nextSerial++;
  Engine().objects[static_cast<std::size_t>(object)] = std::move(record);
}

// The parameter chooses between the rigid model (false) and the skinned one (true).
class ModelRender : public SdlBackEndTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Puts a large unlit black sheet at z 15, behind the quad at z 0, so the view around the quad
  // has a known colour.
  void ClearView() {
    PutSolidImage(9, 2, 2, kBlack);
    BuildFlatObject(9, 3000.0f, 3000.0f);
    ApplyImageToObject(9, 9);
    SetObjectLighting(9, kLightingOff);
    SetObjectPos(9, 0.0f, 0.0f, 15.0f);
  }
};

TEST_P(ModelRender, PosedAtFramesBeforeAtAndBetweenKeys) {
  ClearView();
  PutModel(kModel, KeyedQuadModel(GetParam()));
  SetObjectLighting(kModel, kLightingOff);
  struct Case {
    float frame;
    float expectedX;
  };
  // Frames outside the keys hold the nearest one: -5 gives -60 and 25 gives 60. Between them x
  // runs straight: frame 2.5 is a quarter of the way, -60 + 120 / 4 = -30.
  const Case cases[] = {{-5.0f, -kKeyOffset}, {0.0f, -kKeyOffset}, {2.5f, -kKeyOffset / 2.0f},
                        {5.0f, 0.0f},         {10.0f, kKeyOffset}, {25.0f, kKeyOffset}};
  for (const Case& c : cases) {
    JumpObjectToFrame(kModel, c.frame);
    ShowTwoFrames();
    int y = ScreenY();
    EXPECT_GT(Presented(ScreenX(c.expectedX), y).r, 200) << "frame " << c.frame;
    // 24 units to the right of the quad's centre, 16 past its edge, where a quad at the wrong
    // place or stretched would leave red.
    float elsewhere = c.expectedX + 3.0f * kQuadHalf;
    EXPECT_LT(Presented(ScreenX(elsewhere), y).r, 50) << "frame " << c.frame;
  }
}

TEST_P(ModelRender, ObjectPlacementAppliesOverTheNodeTree) {
  ClearView();
  PutModel(kModel, KeyedQuadModel(GetParam()));
  SetObjectLighting(kModel, kLightingOff);
  JumpObjectToFrame(kModel, 5.0f);  // node at x 0
  SetObjectPos(kModel, 40.0f, 0.0f, 0.0f);
  ShowTwoFrames();
  EXPECT_GT(Presented(ScreenX(40.0f), ScreenY()).r, 200);
  // The turn applies before the placement: 60 becomes -60, and 40 is added. The other way round
  // the quad would stand at -100.
  SetObjectAngles(kModel, 0.0f, 0.0f, 180.0f);
  JumpObjectToFrame(kModel, 10.0f);  // node at +60, turned half round: 40 - 60
  ShowTwoFrames();
  EXPECT_GT(Presented(ScreenX(-20.0f), ScreenY()).r, 200);
}

INSTANTIATE_TEST_SUITE_P(RigidAndSkinned, ModelRender, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Skinned" : "Rigid"; });
}  // namespace
