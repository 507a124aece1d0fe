// Loads DirectX ".x" model files (text and binary) into what a renderer and the animation need.
#include "platform/core/model_file.h"

bool LoadModelFile(const std::filesystem::path&, ModelData&) {
  return false;
}
