// Loads DirectX ".x" model files (text and binary) into what a renderer and the animation need.
#include "platform/core/decoders/model_file.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/media_path.h"
#include "platform/core/decoders/model_file_check.h"
#include "platform/core/decoders/text_encoding.h"

namespace {

// Larger files are refused: no model comes near it.
constexpr std::uintmax_t kMaxModelFileBytes = 16u << 20;
constexpr std::string_view kFileMagic = "xof ";
constexpr std::size_t kFormatOffset = 8;
constexpr std::string_view kTextFormat = "txt ";
constexpr char kFormatHint[] = "x";
constexpr int kTriangleCorners = 3;
// Frame counts past this are clamped (a hostile key time must not overflow the count).
constexpr float kMaxLastFrame = 1.0e7f;

// The importer turns ".x" data into a right-handed scene with flipped v and winding; these steps
// turn it back into the file's own conventions.
constexpr unsigned kBackToFileConventions = aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder | aiProcess_FlipUVs;
}  // namespace

const unsigned kModelImportSteps = kBackToFileConventions | aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                   aiProcess_GenSmoothNormals | aiProcess_LimitBoneWeights;

namespace {

// Text ".x" data that is not valid UTF-8 is code page 932: convert it, since the importer's
// tokenizer would split names at the trail bytes '{', '}' and '\'.
void ConvertTextToUtf8(std::string& bytes) {
  const bool isText = bytes.size() >= kFormatOffset + kTextFormat.size() && bytes.starts_with(kFileMagic) &&
                      std::string_view(bytes).substr(kFormatOffset, kTextFormat.size()) == kTextFormat;
  if (!isText || IsValidUtf8(bytes)) {
    return;
  }
  if (std::optional<std::string> converted = Cp932ToUtf8(bytes)) {
    bytes = std::move(*converted);
  }
}

ModelMatrix ToModelMatrix(const aiMatrix4x4& source) {
  ModelMatrix result;
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) {
      result.m[column * 4 + row] = source[row][column];
    }
  }
  return result;
}

ModelVector3 ToVector3(const aiVector3D& v) {
  return {v.x, v.y, v.z};
}

ModelQuaternion ToQuaternion(const aiQuaternion& q) {
  return {q.w, q.x, q.y, q.z};
}

ModelColour ToColour(const aiColor4D& c) {
  return {c.r, c.g, c.b, c.a};
}

void CopyNodes(const aiNode* root, ModelData& model, std::unordered_map<std::string, int>& nodeByName) {
  // Depth-first, parents before children: (node, parent index) pairs, children pushed in reverse.
  std::vector<std::pair<const aiNode*, int>> pending{{root, -1}};
  while (!pending.empty()) {
    const auto [source, parent] = pending.back();
    pending.pop_back();
    const int index = static_cast<int>(model.nodes.size());
    ModelNode node;
    const std::string_view rawName(source->mName.C_Str(), source->mName.length);
    node.name = Utf8FromFileText(rawName).value_or(std::string(rawName));
    node.parent = parent;
    node.local = ToModelMatrix(source->mTransformation);
    aiVector3D scale;
    aiQuaternion rotation;
    aiVector3D position;
    source->mTransformation.Decompose(scale, rotation, position);
    node.position = ToVector3(position);
    node.rotation = ToQuaternion(rotation);
    node.scale = ToVector3(scale);
    node.meshes.assign(source->mMeshes, source->mMeshes + source->mNumMeshes);
    model.nodes.push_back(std::move(node));
    nodeByName.emplace(std::string(rawName), index);
    if (parent >= 0) {
      model.nodes[parent].children.push_back(index);
    }
    for (unsigned child = source->mNumChildren; child-- > 0;) {
      pending.emplace_back(source->mChildren[child], index);
    }
  }
}

bool CopyMesh(const aiMesh& source, const std::unordered_map<std::string, int>& nodeByName, ModelMesh& mesh) {
  const unsigned vertexCount = source.mNumVertices;
  for (unsigned v = 0; v < vertexCount; ++v) {
    mesh.positions.push_back(ToVector3(source.mVertices[v]));
    if (source.mNormals != nullptr) {
      mesh.normals.push_back(ToVector3(source.mNormals[v]));
    }
    if (source.mTextureCoords[0] != nullptr) {
      mesh.texCoords.push_back({source.mTextureCoords[0][v].x, source.mTextureCoords[0][v].y});
    }
  }
  for (unsigned f = 0; f < source.mNumFaces; ++f) {
    const aiFace& face = source.mFaces[f];
    // Faces of an ".x" mesh have three corners or more; fewer after triangulation means the
    // importer dropped a corner that named a missing vertex: the file is corrupt.
    if (face.mNumIndices != kTriangleCorners) {
      return false;
    }
    for (int corner = 0; corner < kTriangleCorners; ++corner) {
      if (face.mIndices[corner] >= vertexCount) {
        return false;
      }
    }
    mesh.indices.insert(mesh.indices.end(), face.mIndices, face.mIndices + kTriangleCorners);
  }
  mesh.material = static_cast<int>(source.mMaterialIndex);
  for (unsigned b = 0; b < source.mNumBones; ++b) {
    const aiBone& sourceBone = *source.mBones[b];
    const auto node = nodeByName.find(sourceBone.mName.C_Str());
    if (node == nodeByName.end()) {
      return false;
    }
    ModelBone bone;
    bone.node = node->second;
    bone.offset = ToModelMatrix(sourceBone.mOffsetMatrix);
    for (unsigned w = 0; w < sourceBone.mNumWeights; ++w) {
      const aiVertexWeight& weight = sourceBone.mWeights[w];
      if (weight.mVertexId >= vertexCount) {
        return false;
      }
      bone.weights.push_back({weight.mVertexId, weight.mWeight});
    }
    mesh.bones.push_back(std::move(bone));
  }
  return true;
}

void CopyMaterial(const aiMaterial& source, const std::filesystem::path& modelFile, ModelMaterial& material) {
  aiColor4D colour;
  if (source.Get(AI_MATKEY_COLOR_DIFFUSE, colour) == AI_SUCCESS) {
    material.diffuse = ToColour(colour);
  }
  if (source.Get(AI_MATKEY_COLOR_SPECULAR, colour) == AI_SUCCESS) {
    material.specular = ToColour(colour);
  }
  if (source.Get(AI_MATKEY_COLOR_EMISSIVE, colour) == AI_SUCCESS) {
    material.emissive = ToColour(colour);
  }
  float power = 0.0f;
  if (source.Get(AI_MATKEY_SHININESS, power) == AI_SUCCESS) {
    material.specularPower = power;
  }
  // A material's TextureFilename is its diffuse texture.
  aiString name;
  if (source.GetTextureCount(aiTextureType_DIFFUSE) == 0 ||
      source.GetTexture(aiTextureType_DIFFUSE, 0, &name) != AI_SUCCESS) {
    return;
  }
  const std::string_view bytes(name.C_Str(), name.length);
  if (std::optional<std::string> utf8 = Utf8FromFileText(bytes)) {
    material.textureName = std::move(*utf8);
  }
  if (bytes.empty()) {
    return;
  }
  material.textureFault = ResolveModelTexture(modelFile, bytes, material.texturePath);
  material.textureMediaPath = ModelTextureMediaPath(modelFile, bytes);
}

template <typename Key>
bool IsUsableTime(const Key& key) {
  return std::isfinite(key.mTime) && key.mTime >= 0.0;
}

void AddChannel(const aiNodeAnim& source, int node, ModelData& model) {
  ModelChannel channel;
  channel.node = node;
  for (unsigned k = 0; k < source.mNumPositionKeys; ++k) {
    if (IsUsableTime(source.mPositionKeys[k])) {
      channel.positions.push_back(
          {static_cast<float>(source.mPositionKeys[k].mTime), ToVector3(source.mPositionKeys[k].mValue)});
    }
  }
  for (unsigned k = 0; k < source.mNumRotationKeys; ++k) {
    if (IsUsableTime(source.mRotationKeys[k])) {
      channel.rotations.push_back(
          {static_cast<float>(source.mRotationKeys[k].mTime), ToQuaternion(source.mRotationKeys[k].mValue)});
    }
  }
  for (unsigned k = 0; k < source.mNumScalingKeys; ++k) {
    if (IsUsableTime(source.mScalingKeys[k])) {
      channel.scales.push_back(
          {static_cast<float>(source.mScalingKeys[k].mTime), ToVector3(source.mScalingKeys[k].mValue)});
    }
  }
  const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
  std::stable_sort(channel.positions.begin(), channel.positions.end(), byFrame);
  std::stable_sort(channel.rotations.begin(), channel.rotations.end(), byFrame);
  std::stable_sort(channel.scales.begin(), channel.scales.end(), byFrame);
  for (const auto* keys : {&channel.positions, &channel.scales}) {
    if (!keys->empty()) {
      model.lastFrame = std::max(model.lastFrame, keys->back().frame);
    }
  }
  if (!channel.rotations.empty()) {
    model.lastFrame = std::max(model.lastFrame, channel.rotations.back().frame);
  }
  model.channels.push_back(std::move(channel));
}

// Channels of every animation set; a node animated by an earlier set keeps that set's channel.
void CopyAnimations(const aiScene& scene, const std::unordered_map<std::string, int>& nodeByName, ModelData& model) {
  std::vector<bool> animated(model.nodes.size(), false);
  for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
    const aiAnimation& animation = *scene.mAnimations[a];
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
      const aiNodeAnim& source = *animation.mChannels[c];
      const auto node = nodeByName.find(source.mNodeName.C_Str());
      if (node == nodeByName.end() || animated[node->second]) {
        continue;
      }
      animated[node->second] = true;
      AddChannel(source, node->second, model);
    }
  }
  model.lastFrame = std::min(model.lastFrame, kMaxLastFrame);
  model.frameCount = static_cast<int>(model.lastFrame) + 1;
}

bool CopyScene(const aiScene& scene, const std::filesystem::path& modelFile, ModelData& model) {
  if (scene.mRootNode == nullptr) {
    return false;
  }
  std::unordered_map<std::string, int> nodeByName;
  CopyNodes(scene.mRootNode, model, nodeByName);
  for (const ModelNode& node : model.nodes) {
    for (const int mesh : node.meshes) {
      if (mesh < 0 || static_cast<unsigned>(mesh) >= scene.mNumMeshes) {
        return false;
      }
    }
  }
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    ModelMesh mesh;
    if (!CopyMesh(*scene.mMeshes[m], nodeByName, mesh) || mesh.material < 0 ||
        static_cast<unsigned>(mesh.material) >= scene.mNumMaterials) {
      return false;
    }
    model.meshes.push_back(std::move(mesh));
  }
  for (unsigned m = 0; m < scene.mNumMaterials; ++m) {
    ModelMaterial material;
    CopyMaterial(*scene.mMaterials[m], modelFile, material);
    model.materials.push_back(std::move(material));
  }
  CopyAnimations(scene, nodeByName, model);
  return true;
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTROVAN_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KESTROVAN_ADDRESS_SANITIZER)
// Leaks the leak checker of sanitizer builds ignores, all inside third-party libraries. It lives in
// this file because every program that links the engine core links this object.
// - Mesa's software OpenGL driver leaves allocations of a context that lives until the process
//   ends unreferenced at exit.
// - The sounds and music tracks the players' program holds until it ends (SDL's and the MP3
//   decoder's allocations) are unreferenced once static containers are destroyed at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:libmpg123.so\n";
}
#endif

MediaFault LoadOpenModel(const OpenFile& file, ModelData& model) {
  std::string bytes;
  if (const MediaFault fault = ReadOpenFile(file, kMaxModelFileBytes, bytes); fault != MediaFault::kNone) {
    return fault;
  }
  if (!bytes.starts_with(kFileMagic)) {
    return MediaFault::kBadStructure;
  }
  ConvertTextToUtf8(bytes);
  // The importer trusts counts, lengths and normal indices, and runs past the data or loops on
  // hostile ones: only files that pass the structure check reach it, and only as text (a binary
  // file as our own reader took it), so that no second reader of the binary form can take it
  // another way.
  std::string text;
  if (const MediaFault fault = XFileTextForm(std::move(bytes), text); fault != MediaFault::kNone) {
    return fault;
  }
  try {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(text.data(), text.size(), kModelImportSteps, kFormatHint);
    // The importer's consistency check refuses a scene without meshes, which a file of frames and
    // key frames only is; such a scene is checked by CopyScene alone.
    if (scene != nullptr && scene->mNumMeshes > 0) {
      scene = importer.ApplyPostProcessing(aiProcess_ValidateDataStructure);
    }
    if (scene == nullptr) {
      return MediaFault::kBadStructure;
    }
    ModelData result;
    if (!CopyScene(*scene, file.Path(), result)) {
      return MediaFault::kBadStructure;
    }
    model = std::move(result);
    return MediaFault::kNone;
  } catch (...) {
    return MediaFault::kBadStructure;  // the importer's own failures and allocation failures on hostile sizes
  }
}

bool LoadModelFile(const std::filesystem::path& file, ModelData& model) {
  OpenFile opened;
  return OpenForReading(file, opened) == MediaFault::kNone && LoadOpenModel(opened, model) == MediaFault::kNone;
}
