// Parsed model files, one per resolved path and run.
#include "platform/core/model_cache.h"

#include <string>
#include <unordered_map>

namespace {
std::unordered_map<std::string, std::shared_ptr<const ModelData>>& Models() {
  static std::unordered_map<std::string, std::shared_ptr<const ModelData>> models;
  return models;
}
}  // namespace

std::shared_ptr<const ModelData> LoadSharedModel(const std::filesystem::path& file) {
  auto& models = Models();
  if (const auto found = models.find(file.native()); found != models.end()) return found->second;
  auto model = std::make_shared<ModelData>();
  if (!LoadModelFile(file, *model)) return nullptr;
  return models.emplace(file.native(), std::move(model)).first->second;
}

void ForgetSharedModels() {
  Models().clear();
}
