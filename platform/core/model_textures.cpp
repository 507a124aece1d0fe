// The textures of a model object's materials, decoded when the object loads.
#include "platform/core/model_textures.h"

#include <string>
#include <unordered_map>

#include "platform/core/decoders/image_file.h"
#include "platform/core/decoders/media_path.h"
#include "platform/core/load_failures.h"
#include "platform/core/media_fault.h"
#include "platform/core/picture_budget.h"

namespace {
// The texture each resolved file decoded to, while some object holds it.
std::unordered_map<std::string, std::weak_ptr<const ModelTexture>>& HeldTextures() {
  static std::unordered_map<std::string, std::weak_ptr<const ModelTexture>> held;
  return held;
}

// Decodes the texture file of a material within the pixel bytes allowed; null on a fault, which is
// remembered when it is the bytes' and named.
std::shared_ptr<const ModelTexture> DecodeTexture(const ModelMaterial& material, std::uint64_t pixelBytesAllowed) {
  OpenFile file;
  MediaFault fault = OpenResolvedMediaFile(material.texturePath, file);
  auto texture = std::make_shared<ModelTexture>();
  if (fault == MediaFault::kNone) {
    RefuseKnownLoadFailure(file);
    fault = DecodeOpenImage(file, texture->pixels, pixelBytesAllowed);
    RememberLoadFailure(file, fault);
  }
  if (fault != MediaFault::kNone) {
    ReportMediaFault(material.textureMediaPath, fault);
    return nullptr;
  }
  texture->serial = Engine().nextSerial++;
  return texture;
}
}  // namespace

std::vector<std::shared_ptr<const ModelTexture>> LoadModelTextures(const ModelData& model, int object) {
  auto& held = HeldTextures();
  std::vector<std::shared_ptr<const ModelTexture>> textures(model.materials.size());
  std::unordered_map<std::string, std::shared_ptr<const ModelTexture>> loaded;  // this load's, by file
  for (std::size_t m = 0; m < model.materials.size(); ++m) {
    const ModelMaterial& material = model.materials[m];
    if (material.textureFault != MediaFault::kNone)
      ReportMediaFault(material.textureMediaPath, material.textureFault);
    if (material.texturePath.empty())
      continue;
    const std::string key = material.texturePath.native();
    auto [found, first] = loaded.try_emplace(key);
    if (first) {
      if (const auto shared = held.find(key); shared != held.end())
        found->second = shared->second.lock();
      if (found->second == nullptr) {
        found->second = DecodeTexture(material, PictureBytesLeft(Engine(), {.object = object}, textures));
        if (found->second != nullptr)
          held[key] = found->second;
      }
    }
    textures[m] = found->second;
  }
  std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });
  return textures;
}

void ForgetModelTextures() {
  HeldTextures().clear();
}
