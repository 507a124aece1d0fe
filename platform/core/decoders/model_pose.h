// Poses a loaded model at a frame: node transforms and skinning matrices from its key frames.
#pragma once

#include <vector>

#include "platform/core/decoders/model_file.h"

// Matrices follow ModelMatrix: column-major, column vectors, the file's left-handed scene.
struct ModelPose {
  std::vector<ModelMatrix> nodeLocal;   // per node: local transform at the frame
  std::vector<ModelMatrix> nodeGlobal;  // per node: model space = nodeGlobal[parent] * nodeLocal
  // Per mesh, per bone: mesh space in the bind pose to model space at the frame
  // (nodeGlobal[bone.node] * bone.offset); a skinned mesh is drawn with these in place of its
  // node's transform. Empty for a mesh without bones.
  std::vector<std::vector<ModelMatrix>> boneMatrices;
};

// The pose at a frame (fractional allowed). Between two keys positions and scales are interpolated
// linearly and rotations by slerp; before the first key a channel holds the first key, after the
// last the last.
void PoseModel(const ModelData& model, float frame, ModelPose& pose);
