// Fuzz harness: the model loader (structure check, importer and copy), with the loaded model's
// index contracts checked.
#include <cstddef>
#include <cstdint>

#include "platform/core/decoders/media_path.h"
#include "platform/core/decoders/model_file.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Feeds the input to the model loader as a file and, when it loads, checks that the indices inside
// the model point at existing elements. A file the loader refuses ends the run quietly; a broken
// contract aborts it. The media root is set once, before the first load.
bool InRange(int index, std::size_t count) {
  // The sign is tested first, since a negative index cast to size_t would become a huge number.
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

void CheckModel(const ModelData& model) {
  FuzzCheck(model.frameCount >= 1);
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    const ModelNode& node = model.nodes[n];
    // Node 0 is the sole root, and other nodes come after their parent, so one forward pass can
    // build world transforms.
    FuzzCheck(n == 0 ? node.parent == -1 : (node.parent >= 0 && static_cast<std::size_t>(node.parent) < n));
    for (int child : node.children) {
      FuzzCheck(InRange(child, model.nodes.size()));
    }
    for (int mesh : node.meshes) {
      FuzzCheck(InRange(mesh, model.meshes.size()));
    }
  }
  for (const ModelMesh& mesh : model.meshes) {
    FuzzCheck(mesh.indices.size() % 3 == 0);
    for (std::uint32_t index : mesh.indices) {
      FuzzCheck(index < mesh.positions.size());
    }
    // Normals and texture coordinates are optional, but when present there is one for each
    // position.
    FuzzCheck(mesh.normals.empty() || mesh.normals.size() == mesh.positions.size());
    FuzzCheck(mesh.texCoords.empty() || mesh.texCoords.size() == mesh.positions.size());
    // Without materials the mesh's material index has nothing to point at and is not checked.
    FuzzCheck(model.materials.empty() || InRange(mesh.material, model.materials.size()));
    for (const ModelBone& bone : mesh.bones) {
      FuzzCheck(InRange(bone.node, model.nodes.size()));
      for (const ModelVertexWeight& weight : bone.weights) {
        FuzzCheck(weight.vertex < mesh.positions.size());
      }
    }
  }
  for (const ModelChannel& channel : model.channels) {
    FuzzCheck(InRange(channel.node, model.nodes.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Texture names resolve inside the input's own folder.
  static const bool rooted = (SetMediaRoot(FuzzFolder()), true);
  (void)rooted;
  ModelData model;
  if (LoadModelFile(WriteFuzzInput("model.x", data, size), model)) {
    CheckModel(model);
  }
  return 0;
}
