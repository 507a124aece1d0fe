// Parsed model files, one per resolved path and run.
#include "platform/core/model_cache.h"

#include <string>
#include <unordered_map>

#include "platform/core/decoders/media_fault_code.h"

namespace {
// Holds the parsed models in a map built on first use, which LoadSharedModel consults before
// parsing and ForgetSharedModels empties.
std::unordered_map<std::string, std::shared_ptr<const ModelData>>& Models() {
  static std::unordered_map<std::string, std::shared_ptr<const ModelData>> models;
  return models;
}
}  // namespace

MediaFault LoadSharedModel(const OpenFile& file, std::shared_ptr<const ModelData>& model) {
  auto& models = Models();
  if (const auto found = models.find(file.Path().native()); found != models.end()) {
    model = found->second;
    return MediaFault::kNone;
  }
  auto parsed = std::make_shared<ModelData>();
  // Cleared before parsing, so a fault cannot leave the caller's earlier model in place.
  model = nullptr;
  if (const MediaFault fault = LoadOpenModel(file, *parsed); fault != MediaFault::kNone)
    return fault;
  // Only a fully parsed model gets here, so a failed path is parsed again next time.
  model = models.emplace(file.Path().native(), std::move(parsed)).first->second;
  return MediaFault::kNone;
}

void ForgetSharedModels() {
  Models().clear();
}
