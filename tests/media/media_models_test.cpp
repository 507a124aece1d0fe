// Models load through the engine with the frames the game's rules watch, textures named in
// Shift-JIS beside them, animations that move and loops that close, and pods where they stand.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "media_fixture.h"
#include "media_list.h"
#include "platform/core/decoders/model_pose.h"
#include "platform/core/decoders/text_encoding.h"

namespace {

constexpr float kSamePose = 1.0e-3f;  // model units
constexpr float kMovedPose = 0.5f;
constexpr float kOffsetTolerance = 3.0f;

const ModelData& LoadedModel(const std::string& path, int object, int& errorWord) {
  errorWord = 0;
  LoadObjectFile(path.c_str(), object);
  EXPECT_EQ(errorWord, kErrorNone) << path;
  static const ModelData kNone;
  if (!HasObject(object)) {
    ADD_FAILURE() << path << " did not load";
    return kNone;
  }
  return *Engine().objects[static_cast<std::size_t>(object)]->model;
}

ModelVector3 Transform(const ModelMatrix& matrix, const ModelVector3& p) {
  const auto& m = matrix.m;
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// The vertices of node n's meshes in a pose, in model space, added to `out`.
void AddPosedVertices(const ModelData& model, const ModelPose& pose, std::size_t n, std::vector<ModelVector3>& out) {
  for (int mesh : model.nodes[n].meshes) {
    for (const ModelVector3& p : model.meshes[static_cast<std::size_t>(mesh)].positions) {
      out.push_back(Transform(pose.nodeGlobal[n], p));
    }
  }
}

// Every vertex of the model posed at a frame, in model space.
std::vector<ModelVector3> PosedVertices(const ModelData& model, float frame) {
  ModelPose pose;
  PoseModel(model, frame, pose);
  std::vector<ModelVector3> out;
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    AddPosedVertices(model, pose, n, out);
  }
  return out;
}

ModelVector3 Centroid(const std::vector<ModelVector3>& points) {
  ModelVector3 sum{0.0f, 0.0f, 0.0f};
  for (const ModelVector3& p : points) {
    sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
  }
  const float n = static_cast<float>(std::max<std::size_t>(points.size(), 1));
  return {sum.x / n, sum.y / n, sum.z / n};
}

float LargestMove(const ModelData& model, float a, float b) {
  const auto pa = PosedVertices(model, a), pb = PosedVertices(model, b);
  float largest = 0.0f;
  for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
    largest =
        std::max({largest, std::fabs(pa[i].x - pb[i].x), std::fabs(pa[i].y - pb[i].y), std::fabs(pa[i].z - pb[i].z)});
  }
  return largest;
}

ModelVector3 BoxCentre(const std::vector<ModelVector3>& points) {
  ModelVector3 low = points.front(), high = points.front();
  for (const ModelVector3& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  return {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
}

// The quoted names of the TextureFilename blocks of a text ".x" file, as raw bytes.
std::vector<std::string> TextureNameBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> names;
  for (std::size_t at = text.find("TextureFilename"); at != std::string::npos;
       at = text.find("TextureFilename", at + 1)) {
    const std::size_t open = text.find('"', at);
    const std::size_t close = text.find('"', open + 1);
    names.push_back(text.substr(open + 1, close - open - 1));
  }
  return names;
}

const ModelEntry& EntryOf(const std::string& path) {
  static const std::vector<ModelEntry> kModels = Models();
  for (const ModelEntry& m : kModels) {
    if (m.path == path) {
      return m;
    }
  }
  throw std::runtime_error("no such model " + path);
}

}  // namespace

TEST_F(MediaTest, ModelsLoadWithTheFramesTheGameWatchesAndTheirTextures) {
  for (const ModelEntry& m : Models()) {
    SCOPED_TRACE(m.path);
    const ModelData& model = LoadedModel(m.path, m.object, errorWord);
    ASSERT_FALSE(model.meshes.empty());
    EXPECT_GE(model.lastFrame, static_cast<float>(m.lastFrame));
    EXPECT_EQ(Engine().objects[static_cast<std::size_t>(m.object)]->animationLength, model.lastFrame);
    for (const ModelMaterial& material : model.materials) {
      EXPECT_FALSE(material.texturePath.empty()) << material.textureName;
      EXPECT_EQ(material.texturePath.parent_path(), OnDisk(m.path).parent_path());
    }
  }
}

TEST_F(MediaTest, ModelsWhoseRangesAreFixedEndOnTheirLastWatchedFrame) {
  // A range played once stops at its last frame: a model with fewer frames would stall the rule.
  for (const auto& [path, last] : {std::pair{"ぽきるx\\ぽきる走り攻撃やられ00テクスチャ統合.x", 65},
                                   {"スカウト\\スカウト歩き変形戻り01.x", 70},
                                   {"要塞テクスチャ統合\\要塞新中央テクスチャ統合.x", 149},
                                   {"要塞テクスチャ統合\\要塞テクスチャ統合3.x", 119},
                                   {"剣風x\\剣風.x", 29},
                                   {"ミサイル\\ミサイル01a.x", 29},
                                   {"ボスTypeC\\ボス_TypeC.x", 860}}) {
    SCOPED_TRACE(path);
    const ModelData& model = LoadedModel(path, EntryOf(path).object, errorWord);
    EXPECT_EQ(model.lastFrame, static_cast<float>(last));
    EXPECT_EQ(model.frameCount, last + 1);
  }
}

TEST_F(MediaTest, TextureNamesInsideModelsAreShiftJisAndResolveBesideTheModel) {
  for (const ModelEntry& m : Models()) {
    SCOPED_TRACE(m.path);
    const ModelData& model = LoadedModel(m.path, m.object, errorWord);
    const std::vector<std::string> names = TextureNameBytes(OnDisk(m.path));
    ASSERT_FALSE(names.empty());
    for (const std::string& bytes : names) {
      EXPECT_FALSE(IsValidUtf8(bytes));
      const auto utf8 = Cp932ToUtf8(bytes);
      ASSERT_TRUE(utf8.has_value());
      bool named = false;
      for (const ModelMaterial& material : model.materials) {
        named = named || (material.textureName == *utf8 && !material.texturePath.empty());
      }
      EXPECT_TRUE(named) << *utf8;
    }
  }
}

TEST_F(MediaTest, AnimatedStatesMoveTheModelAndLoopsClose) {
  struct Motion {
    const char* path;
    float from;
    float to;
    bool moves;  // true: the pose changes between the frames; false: it is the same (a closed loop)
  };
  const Motion motions[] = {
      {"ぽきるx\\ぽきる走り攻撃やられ00テクスチャ統合.x", 1, 4, true},    // running
      {"ぽきるx\\ぽきる走り攻撃やられ00テクスチャ統合.x", 1, 14, false},  // run loop
      {"ぽきるx\\ぽきる走り攻撃やられ00テクスチャ統合.x", 16, 23, true},  // attack
      {"ぽきるx\\ぽきる走り攻撃やられ00テクスチャ統合.x", 35, 65, true},  // death
      {"スカウト\\スカウト歩き変形戻り01.x", 1, 4, true},                 // walking
      {"スカウト\\スカウト歩き変形戻り01.x", 1, 15, false},
      {"スカウト\\スカウト歩き変形戻り01.x", 16, 45, true},               // transform
      {"スカウト\\スカウト歩き変形戻り01.x", 0, 70, false},               // transformed back
      {"要塞テクスチャ統合\\要塞新中央テクスチャ統合.x", 1, 59, true},    // opening
      {"要塞テクスチャ統合\\要塞新中央テクスチャ統合.x", 60, 90, false},  // open loop
      {"要塞テクスチャ統合\\要塞新中央テクスチャ統合.x", 1, 149, false},  // closed again
      {"要塞テクスチャ統合\\要塞テクスチャ統合1.x", 1, 59, false},        // idle loop
      {"要塞テクスチャ統合\\要塞テクスチャ統合1.x", 60, 80, true},        // launch
      {"ボスTypeC\\ボス_TypeC.x", 1, 90, false},                          // idle loop
      {"ボスTypeC\\ボス_TypeC.x", 1, 390, true},                          // change of form
      {"ボスTypeC\\ボス_TypeC.x", 400, 490, false},                       // changed idle loop
      {"ボスTypeC\\ボス_TypeC.x", 101, 106, true},                        // attack piece
      {"ボスTypeC\\ボス_TypeC.x", 670, 790, true},                        // death
      {"ボスTypeC\\ボス_TypeC.x", 1, 860, false},                         // changed back
      {"剣風x\\剣風.x", 0, 15, true},
      {"剣風x\\剣風.x", 10, 29, false},
      {"ミサイル\\ミサイル01a.x", 1, 10, true},
      {"ミサイル\\ミサイル01a.x", 1, 29, false},
      {"メロンパン\\メロンパンボスやられ総合.x", 0, 29, false},  // still before it sinks
      {"メロンパン\\メロンパンボスやられ総合.x", 29, 60, true},
  };
  for (const Motion& motion : motions) {
    SCOPED_TRACE(std::string(motion.path) + " " + std::to_string(motion.from) + ".." + std::to_string(motion.to));
    const ModelData& model = LoadedModel(motion.path, EntryOf(motion.path).object, errorWord);
    const float moved = LargestMove(model, motion.from, motion.to);
    if (motion.moves) {
      EXPECT_GT(moved, kMovedPose);
    } else {
      EXPECT_LT(moved, kSamePose);
    }
  }
}

TEST_F(MediaTest, PodsAndTheirWrecksStandAtTheirOffsetFromTheCore) {
  // Pods and wrecks are drawn at the core's position, turned (90, 180, 0): a field offset
  // (dx, dz) is the model point (-dx, y, dz).
  constexpr float kFieldOffsets[6][2] = {{52, 0}, {37, 37}, {-37, 37}, {-52, 0}, {-37, -37}, {37, -37}};
  for (int k = 1; k <= 6; ++k) {
    for (const char* format :
         {"要塞テクスチャ統合\\要塞テクスチャ統合%1d.x", "要塞テクスチャ統合\\残骸テクスチャ統合%1d.x"}) {
      char path[128];
      std::snprintf(path, sizeof path, format, k);
      SCOPED_TRACE(path);
      const ModelData& model = LoadedModel(path, EntryOf(path).object, errorWord);
      const ModelVector3 centre = BoxCentre(PosedVertices(model, 1.0f));
      EXPECT_NEAR(centre.x, -kFieldOffsets[k - 1][0], kOffsetTolerance);
      EXPECT_NEAR(centre.z, kFieldOffsets[k - 1][1], kOffsetTolerance);
      EXPECT_GT(centre.y, 0.0f);  // above the field, not beneath it
    }
  }
  for (const char* centred :
       {"要塞テクスチャ統合\\要塞新中央テクスチャ統合.x", "要塞テクスチャ統合\\要塞コア残骸テクスチャ統合.x"}) {
    SCOPED_TRACE(centred);
    const ModelVector3 centre =
        BoxCentre(PosedVertices(LoadedModel(centred, EntryOf(centred).object, errorWord), 1.0f));
    EXPECT_NEAR(centre.x, 0.0f, kOffsetTolerance);
    EXPECT_NEAR(centre.z, 0.0f, kOffsetTolerance);
  }
}

TEST_F(MediaTest, TheFortressCoreOpensItsFourPetalsFourWays) {
  // Posed open, each petal's mesh lies further from the core's upright (y) axis than when closed,
  // and the four point away from the axis a quarter turn apart.
  constexpr float kClosedFrame = 1.0f;
  constexpr float kOpenFrame = 60.0f;
  constexpr float kQuarterTurn = 90.0f;  // degrees
  constexpr float kTurnTolerance = 10.0f;
  constexpr float kOpensOutward = 1.0f;  // model units the petals move off the axis at least
  const std::string path = "要塞テクスチャ統合\\要塞新中央テクスチャ統合.x";
  const ModelData& model = LoadedModel(path, EntryOf(path).object, errorWord);
  const ModelVector3 axis = BoxCentre(PosedVertices(model, kClosedFrame));
  ModelPose closed, open;
  PoseModel(model, kClosedFrame, closed);
  PoseModel(model, kOpenFrame, open);
  const auto offAxis = [&](const ModelVector3& p) { return std::hypot(p.x - axis.x, p.z - axis.z); };

  std::vector<float> headings;  // degrees about the axis, in [0, 360)
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    if (model.nodes[n].name.rfind("Petal", 0) != 0) {
      continue;
    }
    SCOPED_TRACE(model.nodes[n].name);
    std::vector<ModelVector3> closedPoints, openPoints;
    AddPosedVertices(model, closed, n, closedPoints);
    AddPosedVertices(model, open, n, openPoints);
    ASSERT_FALSE(openPoints.empty());
    const ModelVector3 c = Centroid(openPoints);
    EXPECT_GT(offAxis(c), offAxis(Centroid(closedPoints)) + kOpensOutward);
    const float degrees = std::atan2(c.z - axis.z, c.x - axis.x) * 180.0f / std::numbers::pi_v<float>;
    headings.push_back(std::fmod(degrees + 360.0f, 360.0f));
  }
  ASSERT_EQ(headings.size(), 4u);
  std::sort(headings.begin(), headings.end());
  for (std::size_t i = 0; i < headings.size(); ++i) {
    const float next = i + 1 < headings.size() ? headings[i + 1] : headings.front() + 360.0f;
    EXPECT_NEAR(next - headings[i], kQuarterTurn, kTurnTolerance) << "petals " << i << " and " << (i + 1) % 4;
  }
}

TEST_F(MediaTest, ModelsOnTheFieldStayBetweenTheBannersAndTheGroundInEveryFrame) {
  // Turned (90, 180, 0) into the scene, a model's +y points at the camera. Objects on the field
  // stand at height -10, the banners at -20 and the ground at +15, so each model keeps within
  // 10 units of its origin toward the camera and 25 away from it, at the game's scale.
  constexpr float kTowardTheBanners = 10.0f;
  constexpr float kTowardTheGround = 25.0f;
  constexpr float kPercent = 100.0f;
  for (const ModelEntry& m : Models()) {
    if (!m.passesUnderBanners) {
      continue;
    }
    SCOPED_TRACE(m.path);
    const ModelData& model = LoadedModel(m.path, m.object, errorWord);
    const float scale = static_cast<float>(m.scalePercent) / kPercent;
    float nearest = 0.0f, farthest = 0.0f;
    for (int frame = 0; frame <= static_cast<int>(model.lastFrame); ++frame) {
      for (const ModelVector3& p : PosedVertices(model, static_cast<float>(frame))) {
        nearest = std::max(nearest, p.y * scale);
        farthest = std::min(farthest, p.y * scale);
      }
    }
    EXPECT_LT(nearest, kTowardTheBanners);
    EXPECT_GT(farthest, -kTowardTheGround);
  }
}
