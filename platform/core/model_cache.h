// Parsed model files shared by every object loaded from them: each file is read, checked and
// parsed once per run, keyed by its resolved path (a file that changes later is not read again).
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/model_file.h"

// The model in file (a resolved path): parsed at its first successful load of the run, then the
// same read-only model for every later load. Null when the file cannot be loaded (nothing kept).
std::shared_ptr<const ModelData> LoadSharedModel(const std::filesystem::path& file);

// Empties the cache (program-start state); objects keep the models they hold.
void ForgetSharedModels();
