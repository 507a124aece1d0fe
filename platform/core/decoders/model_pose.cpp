// Poses a loaded model at a frame: node transforms and skinning matrices from its key frames.
#include "platform/core/decoders/model_pose.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this angle between two rotations slerp falls back to a linear blend (then normalised).
constexpr float kSlerpLinearThreshold = 1.0e-4f;

// Elements sit at m[column * 4 + row] and the product applies b first, then a. For example m[12],
// the x translation, is a.m[0] * b.m[12] + a.m[4] * b.m[13] + a.m[8] * b.m[14] + a.m[12] *
// b.m[15].
ModelMatrix Multiply(const ModelMatrix& a, const ModelMatrix& b) {
  ModelMatrix result;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        sum += a.m[k * 4 + row] * b.m[column * 4 + k];
      }
      result.m[column * 4 + row] = sum;
    }
  }
  return result;
}

// translate * rotate * scale
ModelMatrix Compose(const ModelVector3& position, const ModelQuaternion& rotation, const ModelVector3& scale) {
  // These formulas give a pure rotation only for a unit quaternion, so PoseModel normalises the
  // sampled value before passing it in.
  const float w = rotation.w, x = rotation.x, y = rotation.y, z = rotation.z;
  const float rotate[3][3] = {
      {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y)},
      {2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x)},
      {2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y)},
  };
  const float scales[3] = {scale.x, scale.y, scale.z};
  // Elements 3, 7, 11 and 15 are not written below and keep the values of a default ModelMatrix.
  ModelMatrix result;
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      // Scaling whole columns makes the scale act before the rotation, along the node's own axes.
      result.m[column * 4 + row] = rotate[row][column] * scales[column];
    }
  }
  result.m[12] = position.x;
  result.m[13] = position.y;
  result.m[14] = position.z;
  return result;
}

ModelVector3 Lerp(const ModelVector3& a, const ModelVector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

ModelQuaternion Normalised(const ModelQuaternion& q) {
  const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  // The negated test also catches a NaN length, so neither it nor a zero quaternion reaches the
  // division.
  if (!(length > 0.0f)) {
    return {};
  }
  return {q.w / length, q.x / length, q.y / length, q.z / length};
}

// Shortest-path spherical interpolation.
ModelQuaternion Slerp(const ModelQuaternion& a, ModelQuaternion b, float t) {
  float cosine = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  // q and -q are the same rotation; flipping b when the cosine is negative, say -0.8 to 0.8, takes
  // the shorter arc.
  if (cosine < 0.0f) {
    cosine = -cosine;
    b = {-b.w, -b.x, -b.y, -b.z};
  }
  float fromA = 1.0f - t;
  float fromB = t;
  // The threshold is compared with 1 - cosine, not with radians: 1e-4 is an angle of about 0.014
  // between the quaternions. Closer than that, the sine nears zero and the linear weights stay.
  if (1.0f - cosine > kSlerpLinearThreshold) {
    const float angle = std::acos(std::min(cosine, 1.0f));
    const float sine = std::sin(angle);
    fromA = std::sin(fromA * angle) / sine;
    fromB = std::sin(fromB * angle) / sine;
  }
  return Normalised(
      {a.w * fromA + b.w * fromB, a.x * fromA + b.x * fromB, a.y * fromA + b.y * fromB, a.z * fromA + b.z * fromB});
}

// The two Blend overloads let Sample choose linear or spherical interpolation by the key's value
// type.
ModelVector3 Blend(const ModelVector3& a, const ModelVector3& b, float t) {
  return Lerp(a, b, t);
}

ModelQuaternion Blend(const ModelQuaternion& a, const ModelQuaternion& b, float t) {
  return Slerp(a, b, t);
}

// The value of sorted keys at a frame: held before the first and after the last key, blended
// between the two keys around it.
template <typename Key, typename Value>
Value Sample(const std::vector<Key>& keys, float frame, const Value& fallback) {
  if (keys.empty()) {
    return fallback;
  }
  // Negated so that a NaN frame also returns the first key instead of reaching the search.
  if (!(frame > keys.front().frame)) {
    return keys.front().value;
  }
  if (frame >= keys.back().frame) {
    return keys.back().value;
  }
  // The keys must be sorted by frame. The returns above leave frame strictly between first and
  // last, so both iterators are valid. With keys at 0, 10 and 20, frame 15 gives before 10, after
  // 20 and t 0.5.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), frame, [](float f, const Key& key) { return f < key.frame; });
  const auto before = after - 1;
  const float span = after->frame - before->frame;
  const float t = span > 0.0f ? (frame - before->frame) / span : 0.0f;
  return Blend(before->value, after->value, t);
}

}  // namespace

void PoseModel(const ModelData& model, float frame, ModelPose& pose) {
  const std::size_t nodeCount = model.nodes.size();
  pose.nodeLocal.resize(nodeCount);
  pose.nodeGlobal.resize(nodeCount);
  // Nodes that no channel drives keep this local matrix.
  for (std::size_t n = 0; n < nodeCount; ++n) {
    pose.nodeLocal[n] = model.nodes[n].local;
  }
  for (const ModelChannel& channel : model.channels) {
    if (channel.node < 0 || static_cast<std::size_t>(channel.node) >= nodeCount) {
      continue;
    }
    const ModelNode& node = model.nodes[channel.node];
    // An empty track falls back to the node's own value. If two channels name one node, the later
    // replaces the earlier.
    pose.nodeLocal[channel.node] =
        Compose(Sample(channel.positions, frame, node.position),
                Normalised(Sample(channel.rotations, frame, node.rotation)), Sample(channel.scales, frame, node.scale));
  }
  for (std::size_t n = 0; n < nodeCount; ++n) {
    const int parent = model.nodes[n].parent;
    // Globals are built in index order, so only a parent with a lower index is ready; a node with
    // any other parent index is treated as a root.
    const bool hasParent = parent >= 0 && static_cast<std::size_t>(parent) < n;
    pose.nodeGlobal[n] = hasParent ? Multiply(pose.nodeGlobal[parent], pose.nodeLocal[n]) : pose.nodeLocal[n];
  }
  pose.boneMatrices.resize(model.meshes.size());
  for (std::size_t m = 0; m < model.meshes.size(); ++m) {
    std::vector<ModelMatrix>& bones = pose.boneMatrices[m];
    bones.clear();
    for (const ModelBone& bone : model.meshes[m].bones) {
      const bool validNode = bone.node >= 0 && static_cast<std::size_t>(bone.node) < nodeCount;
      // A bone with an invalid node still gets an entry, keeping indices in step with the mesh's
      // bones.
      bones.push_back(validNode ? Multiply(pose.nodeGlobal[bone.node], bone.offset) : bone.offset);
    }
  }
}
