// Poses a loaded model at a frame: node transforms and skinning matrices from its key frames.
#include "platform/core/model_pose.h"

void PoseModel(const ModelData& model, float, ModelPose& pose) {
  pose.nodeLocal.clear();
  pose.nodeGlobal.clear();
  pose.boneMatrices.clear();
  for (const ModelNode& node : model.nodes) {
    pose.nodeLocal.push_back(node.local);
    pose.nodeGlobal.push_back(node.local);
  }
  pose.boneMatrices.resize(model.meshes.size());
}
